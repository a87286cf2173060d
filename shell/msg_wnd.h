#pragma once
// The program's message box: every failure or question the user must see.
// Its texts are usually language keys. Made per message, shown modally; it
// deletes itself when its window goes.

#include "platform/duilib/window_impl_base.h"

// Button modes of a message box.
constexpr int MSG_CONFIRM_ONLY = 0;
constexpr int MSG_CANCEL_AND_CONFIRM = 1;

class CMsgWnd : public WindowImplBase {
public:
    CMsgWnd() = default;
    ~CMsgWnd() override;

    // An empty title keeps the layout's.
    void SetTitle(LPCTSTR title);
    // With a non-zero key flag the text is a language key of the current language.
    void SetMessageText(LPCTSTR text, int keyFlag);
    // One of 48, 72, 96, 120, 144, 168, 192; anything else is taken as 96.
    // Applied to every window of the program.
    void SetDPI(int dpi);
    int GetDPI() const { return m_dpi; }
    // MSG_CONFIRM_ONLY, MSG_CANCEL_AND_CONFIRM; any other mode keeps the layout's buttons.
    void SetButtonMode(int mode);
    // Cleared when the object is deleted, so that whoever made it can tell.
    void WatchLifetime(bool* alive) { m_alive = alive; }

protected:
    const wchar_t* GetWindowClassName() const override;
    CDuiString GetSkinFile() override;
    void InitWindow() override;
    void OnClick(TNotifyUI& msg) override;
    LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
    void OnFinalMessage(HWND window) override;

private:
    void OnDpiChanged(WPARAM wParam, LPARAM lParam);

    int m_dpi = 96;
    CControlUI* m_pCloseButton = nullptr;
    bool* m_alive = nullptr;
};

// Shows a modal message box over `parent` (or none) and returns 1 when the
// user confirmed, 0 for every other way it closed. A null or empty title
// keeps the layout's.
int ShowMessageBox(HWND parent, LPCTSTR title, LPCTSTR text, int dpi, int isKey, int mode);
