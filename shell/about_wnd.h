#pragma once
// The about window with the program's version. Lives for one modal showing
// on its caller's stack; its close button, Esc and the system close close
// only this window.

#include "platform/duilib/window_impl_base.h"

// Sent by the main window to its open child windows after the language
// changed, so that they show the new texts.
constexpr UINT MSG_LANGUAGE_CHANGED = 3089;

class CAboutWnd : public WindowImplBase {
public:
    // Shows the language's "software_rev_text" followed by the version,
    // again in the new language after a language change.
    void SetVersionText(LPCTSTR version);

protected:
    const wchar_t* GetWindowClassName() const override;
    CDuiString GetSkinFile() override;
    LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;

private:
    CDuiString m_version;
};
