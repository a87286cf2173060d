// Every message box the main window's handlers show: a language key, or a
// language text with a number put in; a recorder can stand in for the box.

#include "platform/duilib/resource_manager.h"
#include "shell/device_write_check.h"
#include "shell/main_wnd.h"
#include "shell/msg_wnd.h"

namespace {

const wchar_t kTextResolver[] = L"str_test";

}  // namespace

int CMainWnd::ShowUserMessage(LPCTSTR key, int mode, bool owned)
{
    return ShowMessageText(owned ? m_hWnd : nullptr, key, 1, mode);
}

void CMainWnd::ShowUserNumberMessage(LPCTSTR key, int number)
{
    ShowMessageText(m_hWnd, ReplaceNumberToken(ResolveLanguageText(key), number), 0, kMsgConfirmOnly);
}

int CMainWnd::ShowMessageText(HWND owner, const CDuiString& text, int isKey, int mode)
{
    if (m_showUserMessage) {
        return m_showUserMessage(owner, text, isKey, mode);
    }
    return ShowMessageBox(owner, nullptr, text, m_dpi, isKey, mode);
}

CDuiString CMainWnd::ResolveLanguageText(LPCTSTR key)
{
    CControlUI* resolver = m_pm.FindControl(kTextResolver);
    if (resolver == nullptr) {
        return CResourceManager::GetInstance()->GetText(key);
    }
    resolver->SetResourceText(true);
    resolver->SetText(key);
    return resolver->GetText();
}
