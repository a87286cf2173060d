#include "shell/about_wnd.h"

#include "platform/duilib/control.h"

const wchar_t* CAboutWnd::GetWindowClassName() const
{
    return L"AboutWnd";
}

CDuiString CAboutWnd::GetSkinFile()
{
    return L"AboutWnd.xml";
}

void CAboutWnd::SetVersionText(LPCTSTR version)
{
    m_version = version;
    CControlUI* resolver = m_pm.FindControl(L"text_test");
    CControlUI* label = m_pm.FindControl(L"software_ver_label");
    if (resolver == nullptr || label == nullptr) {
        return;
    }
    // The hidden label resolves the key in the current language.
    resolver->SetResourceText(true);
    resolver->SetText(L"software_rev_text");
    label->SetText(resolver->GetText() + CDuiString(version));
}

LRESULT CAboutWnd::HandleCustomMessage(UINT message, WPARAM, LPARAM, BOOL& handled)
{
    if (message != MSG_LANGUAGE_CHANGED) {
        handled = FALSE;
        return 0;
    }
    // The version line is composed, not a key: it is composed again.
    SetVersionText(CDuiString(m_version));
    if (CControlUI* root = m_pm.GetRoot()) {
        root->NeedUpdate();
    }
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    handled = TRUE;
    return 0;
}
