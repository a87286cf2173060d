// The main window's language: the saved choice, the change with the shared
// font table that follows it, and the about window.

#include "device_link/debug_log.h"
#include "platform/duilib/resource_manager.h"
#include "shell/about_wnd.h"
#include "shell/language_fonts.h"
#include "shell/language_list.h"
#include "shell/main_wnd.h"

int CMainWnd::GetSavedLanguageIndex()
{
    DWORD id = 0;
    if (!ReadSavedLanguageId(id)) {
        return 0;
    }
    const int index = FindLanguageById(ReadLanguageList(), static_cast<int>(id));
    return index >= 0 ? index : 0;
}

void CMainWnd::SaveLanguageId(int id)
{
    if (WriteSavedLanguageId(static_cast<DWORD>(id))) {
        DebugLog(L"写成功！");
    }
}

// Only an entry of the list is applied and saved: an index from an
// unreadable list, or one past it (the change message can come from any
// program), would otherwise replace the saved choice with nothing.
void CMainWnd::ChangeLanguage(int index)
{
    if (index == m_languageIndex) {
        return;
    }
    const std::vector<LanguageEntry> languages = ReadLanguageList();
    if (index < 0 || static_cast<size_t>(index) >= languages.size()) {
        DebugLogFormat(L"language %d is not in the list", index);
        return;
    }
    if (LanguageChangeRebuildsFonts(m_languageIndex, index)) {
        SetFontFamily(LanguageFontFace(index));
    }
    m_languageIndex = index;
    const LanguageEntry& language = languages[static_cast<size_t>(index)];
    CResourceManager* resources = CResourceManager::GetInstance();
    resources->SetLanguage(language.name);
    resources->LoadLanguage(language.file);
    resources->ReloadText();
    SaveLanguageId(language.id);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    for (HWND child : {m_hSettingsWnd, m_hAboutWnd}) {
        if (child != nullptr) {
            ::SendMessageW(child, MSG_LANGUAGE_CHANGED, 0, 0);
        }
    }
    if (CControlUI* root = m_pm.GetRoot()) {
        root->NeedUpdate();
    }
    m_pm.NeedUpdate();
}

void CMainWnd::SetFontFamily(const wchar_t* face)
{
    ApplySharedFontTable(m_pm, face);
}

void CMainWnd::ShowAboutWindow()
{
    if (m_hAboutWnd != nullptr) {
        return;
    }
    CAboutWnd about;
    if (about.Create(m_hWnd, L"  ", WS_POPUP | WS_VISIBLE, WS_EX_TOOLWINDOW, 0, 0, 800, 572) == nullptr) {
        return;
    }
    // The last update row is the application's.
    if (m_tables->UpdateCount > 0) {
        about.SetVersionText(m_tables->Updates[m_tables->UpdateCount - 1].VersionText);
    }
    m_hAboutWnd = about.GetHWND();
    about.CenterWindow();
    about.ShowModal();
    m_hAboutWnd = nullptr;
}
