#pragma once
// Pop-up menus built from a layout: a `Menu` element holding
// `MenuElement` items (name, text, userdata, height). A click on an item
// posts WM_MENUCLICK to the window of the manager given to Init, with a
// MenuCmd record that the receiver frees, and closes the menu. The menu
// also closes when it loses the activation or on Esc.

#include <map>
#include <vector>

#include "platform/duilib/button.h"
#include "platform/duilib/layouts.h"
#include "platform/duilib/menu_cmd.h"
#include "platform/duilib/window_impl_base.h"

// Where the menu sits against its point: its left or right edge, and its
// top or bottom edge, at the point.
enum MenuAlignment : DWORD {
    eMenuAlignment_Left = 1 << 1,
    eMenuAlignment_Top = 1 << 2,
    eMenuAlignment_Right = 1 << 3,
    eMenuAlignment_Bottom = 1 << 4,
};

class CMenuUI : public CVerticalLayoutUI {
public:
    CMenuUI();
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
};

class CMenuElementUI : public CButtonUI {
public:
    CMenuElementUI();
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;
    bool IsChecked() const { return m_bChecked; }

private:
    bool m_bChecked = false;
};

class CMenuWnd : public WindowImplBase {
public:
    CMenuWnd() = default;
    ~CMenuWnd() override;

    // Builds and shows the menu; false when the layout cannot be built or
    // there is no window to tell of clicks.
    bool Init(CMenuElementUI* owner, LPCTSTR layout, POINT point, CPaintManagerUI* mainManager,
              std::map<CDuiString, bool>* checks = nullptr,
              DWORD alignment = eMenuAlignment_Left | eMenuAlignment_Top);
    // Closes every open menu.
    static void DestroyMenu();

    void Notify(TNotifyUI& msg) override;
    CControlUI* CreateControl(LPCTSTR className) override;

protected:
    const wchar_t* GetWindowClassName() const override { return L"QorantMenuWnd"; }
    CDuiString GetSkinFile() override { return m_layout; }
    void InitWindow() override;
    LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
    void OnFinalMessage(HWND window) override;

private:
    static std::vector<CMenuWnd*>& OpenMenus();
    RECT PlaceAt(SIZE size) const;

    CDuiString m_layout;
    POINT m_point = {0, 0};
    DWORD m_alignment = eMenuAlignment_Left | eMenuAlignment_Top;
    HWND m_notifyWindow = nullptr;
};
