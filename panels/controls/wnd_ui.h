#pragma once
// Keeps a window of its own over the control's rectangle: the hosted window
// moves, shows and hides with the control. The control does not own it.

#include "platform/duilib/control.h"

class CWndUI : public CControlUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
    void SetPos(RECT rect, bool needInvalidate = true) override;
    void SetVisible(bool visible = true) override;
    void SetInternVisible(bool visible = true) override;

    // Hosts the window (null hosts none) and places it at once.
    void Attach(HWND window);
    // Stops hosting and hands the window back.
    HWND Detach();
    HWND GetHostedWindow() const { return m_hWnd; }

private:
    void FollowControl();

    HWND m_hWnd = nullptr;
};

CControlUI* CreateWndUI();
