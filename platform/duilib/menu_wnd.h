#pragma once
// Pop-up menus built from a layout: a `Menu` element holding
// `MenuElement` items (name, text, userdata, height). An item with
// `line="true"` is a separator; an item holding items of its own opens them
// as a submenu beside it when clicked. A click on any other item posts
// WM_MENUCLICK to the window of the manager given to Init, with a MenuCmd
// record that the receiver frees, and closes the menu with its parents. A
// menu also closes when the activation leaves it for a window other than
// its own submenu, or on Esc. No menu deletes itself: whoever made it does.

#include <map>
#include <memory>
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
    // As a container it answers with its submenu's items, so that the
    // layout builder puts nested items there.
    LPVOID GetInterface(LPCTSTR name) override;
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;
    void PaintText(HDC hdc) override;
    // Lookups by name reach the submenu's items too.
    CControlUI* FindFirst(const std::function<bool(CControlUI*)>& visitor) override;

    bool IsChecked() const { return m_bChecked; }
    void SetChecked(bool checked);
    bool IsSeparator() const { return m_bSeparator; }
    void SetSeparator(bool separator);
    bool HasSubMenu() const { return m_subItems.GetCount() > 0; }
    CMenuUI& GetSubMenu() { return m_subItems; }

private:
    void PaintCheckMark(HDC hdc, DWORD colour) const;
    void PaintSubMenuArrow(HDC hdc, DWORD colour) const;

    bool m_bChecked = false;
    bool m_bSeparator = false;
    DWORD m_dwLineColor = 0xFFC0C0C0;
    CMenuUI m_subItems;
};

class CMenuWnd : public WindowImplBase {
public:
    CMenuWnd() = default;
    ~CMenuWnd() override;

    // Builds and shows the menu; false when the layout cannot be built or
    // there is no window to tell of clicks. With an owner the menu shows the
    // items that the owner's element of the layout holds. An item named in
    // the checks shows the mapped state; a click on it flips the entry.
    bool Init(CMenuElementUI* owner, LPCTSTR layout, POINT point, CPaintManagerUI* mainManager,
              std::map<CDuiString, bool>* checks = nullptr,
              DWORD alignment = eMenuAlignment_Left | eMenuAlignment_Top);
    // Closes every open menu.
    static void DestroyMenu();
    // The submenu opened last, or null.
    CMenuWnd* GetSubMenu() const { return m_subMenu.get(); }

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
    // A submenu's root takes the items of its owner's element.
    void TakeOwnerItems(CMenuUI& root);
    void ApplyChecks(CContainerUI& menu);
    void OpenSubMenu(CMenuElementUI& item);
    void PostCommand(CMenuElementUI& item);
    // Closes this menu and the menus it was opened from.
    void CloseWithParents();

    CDuiString m_layout;
    CDuiString m_ownerName;
    POINT m_point = {0, 0};
    DWORD m_alignment = eMenuAlignment_Left | eMenuAlignment_Top;
    HWND m_notifyWindow = nullptr;
    CPaintManagerUI* m_mainManager = nullptr;
    std::map<CDuiString, bool>* m_checks = nullptr;
    CMenuWnd* m_parentMenu = nullptr;
    std::unique_ptr<CMenuWnd> m_subMenu;
};
