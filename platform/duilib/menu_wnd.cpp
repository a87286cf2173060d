/*
 * Shows a popup menu built from a layout and posts the chosen command to the window it was opened
 * for. A submenu is a further CMenuWnd that loads the same layout and keeps just the items below
 * its owner element. A click either opens a submenu or goes through PostCommand and then closes
 * the chain of menus up to the top. Losing the activation closes menus too, depending on which
 * window gets it. Open menus are listed in OpenMenus from Init until their window's final message.
 */
#include "platform/duilib/menu_wnd.h"

#include <algorithm>

#include "platform/duilib/render_engine.h"

namespace {

// Sizes before DPI scaling; InitWindow adds them up and scales the total once.
constexpr int DEFAULT_MENU_WIDTH = 150;
constexpr int DEFAULT_ITEM_HEIGHT = 30;
constexpr int SEPARATOR_HEIGHT = 9;
// The check mark and the submenu arrow sit in the item's side margins.
constexpr int MARK_SIZE = 8;

CMenuElementUI* AsMenuElement(CControlUI* control)
{
    return control != nullptr ? static_cast<CMenuElementUI*>(control->GetInterface(L"MenuElement")) : nullptr;
}

// The element of that name among the items and, depth first, their submenus.
CMenuElementUI* FindMenuElement(CContainerUI& menu, const CDuiString& name)
{
    for (int i = 0; i < menu.GetCount(); ++i) {
        CMenuElementUI* item = AsMenuElement(menu.GetItemAt(i));
        if (item == nullptr) {
            continue;
        }
        // An item is compared before its own submenu, and that submenu before the next item, so
        // with equal names the first in layout order is found.
        if (item->GetName() == name) {
            return item;
        }
        if (CMenuElementUI* found = FindMenuElement(item->GetSubMenu(), name)) {
            return found;
        }
    }
    return nullptr;
}

void DrawLine(HDC hdc, POINT from, POINT to, DWORD colour)
{
    // Colours are stored as 0xAARRGGBB, while GDI wants red in the lowest byte. 0xFFD0E0F0 is
    // taken apart into red D0, green E0 and blue F0; the alpha byte is dropped.
    HPEN pen = ::CreatePen(PS_SOLID, 1, RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF));
    // The old pen has to be selected again before DeleteObject, because GDI does not free a pen
    // that is still in use by a device context.
    HGDIOBJ old = ::SelectObject(hdc, pen);
    ::MoveToEx(hdc, from.x, from.y, nullptr);
    ::LineTo(hdc, to.x, to.y);
    ::SelectObject(hdc, old);
    ::DeleteObject(pen);
}

}  // namespace

CMenuUI::CMenuUI()
{
    SetBkColor(0xFFFFFFFF);
    SetBorderColor(0xFF808080);
    SetBorderSize(1);
}

LPCTSTR CMenuUI::GetClass() const
{
    return L"Menu";
}

LPVOID CMenuUI::GetInterface(LPCTSTR name)
{
    return CDuiString(name) == L"Menu" ? this : CVerticalLayoutUI::GetInterface(name);
}

CMenuElementUI::CMenuElementUI()
{
    // SetSeparator compares against this height to tell whether the layout has given another one.
    SetFixedHeight(DEFAULT_ITEM_HEIGHT);
    SetHotBkColor(0xFFD0E0F0);
    SetTextColor(0xFF000000);
    SetTextPadding(RECT{10, 0, 10, 0});
    SetTextStyle(DT_SINGLELINE | DT_VCENTER | DT_LEFT);
}

LPCTSTR CMenuElementUI::GetClass() const
{
    return L"MenuElement";
}

LPVOID CMenuElementUI::GetInterface(LPCTSTR name)
{
    const CDuiString wanted(name);
    if (wanted == L"MenuElement") {
        return this;
    }
    if (wanted == DUI_CTR_CONTAINER) {
        // Whoever asks the element for its container gets the submenu, so children added that way
        // become submenu items and not parts of the button.
        return &m_subItems;
    }
    return CButtonUI::GetInterface(name);
}

void CMenuElementUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    const CDuiString attribute(name);
    if (attribute.CompareNoCase(L"checked") == 0) {
        m_bChecked = ParseBool(value);
    } else if (attribute.CompareNoCase(L"line") == 0) {
        SetSeparator(ParseBool(value));
    } else if (attribute.CompareNoCase(L"linecolor") == 0) {
        m_dwLineColor = ParseColor(value);
    } else {
        CButtonUI::SetAttribute(name, value);
    }
}

CControlUI* CMenuElementUI::FindFirst(const std::function<bool(CControlUI*)>& visitor)
{
    if (CControlUI* found = CButtonUI::FindFirst(visitor)) {
        return found;
    }
    // The sub items live in a container of their own, so the search has to be led into them; the
    // first match ends it.
    for (int i = 0; i < m_subItems.GetCount(); ++i) {
        if (CControlUI* found = m_subItems.GetItemAt(i)->FindFirst(visitor)) {
            return found;
        }
    }
    return nullptr;
}

void CMenuElementUI::SetChecked(bool checked)
{
    m_bChecked = checked;
    Invalidate();
}

// A separator takes no input; its height is the layout's when it gives one.
void CMenuElementUI::SetSeparator(bool separator)
{
    m_bSeparator = separator;
    SetMouseEnabled(!separator);
    SetKeyboardEnabled(!separator);
    // A height from the layout holds in either attribute order: 20 set before "line" differs from
    // the default and is kept, and 20 set after it replaces the separator height.
    if (separator && GetFixedHeight() == DEFAULT_ITEM_HEIGHT) {
        SetFixedHeight(SEPARATOR_HEIGHT);
    }
}

void CMenuElementUI::PaintText(HDC hdc)
{
    const RECT& item = GetPos();
    // A separator draws its line and no text, check mark or arrow.
    if (m_bSeparator) {
        const int middle = (item.top + item.bottom) / 2;
        DrawLine(hdc, POINT{item.left + 4, middle}, POINT{item.right - 4, middle}, m_dwLineColor);
        return;
    }
    CButtonUI::PaintText(hdc);
    // The marks share the text's enabled or disabled colour.
    const DWORD colour = IsEnabled() ? GetTextColor() : GetDisabledTextColor();
    if (m_bChecked) {
        PaintCheckMark(hdc, colour);
    }
    if (HasSubMenu()) {
        PaintSubMenuArrow(hdc, colour);
    }
}

void CMenuElementUI::PaintCheckMark(HDC hdc, DWORD colour) const
{
    const RECT& item = GetPos();
    // Without a manager there is no DPI scale, so the plain size is used. For size 8, an item
    // starting at x 0 and middle 15, the strokes run from (2,15) to (4,17) and on to (10,11).
    const int size = m_pManager != nullptr ? m_pManager->Scale(MARK_SIZE) : MARK_SIZE;
    const int left = item.left + 2;
    const int middle = (item.top + item.bottom) / 2;
    DrawLine(hdc, POINT{left, middle}, POINT{left + size / 3, middle + size / 3}, colour);
    DrawLine(hdc, POINT{left + size / 3, middle + size / 3}, POINT{left + size, middle - size / 2}, colour);
}

void CMenuElementUI::PaintSubMenuArrow(HDC hdc, DWORD colour) const
{
    const RECT& item = GetPos();
    const int size = m_pManager != nullptr ? m_pManager->Scale(MARK_SIZE) : MARK_SIZE;
    // For size 8, a right edge of 150 and middle 15, the arrow runs from (142,11) to its tip at
    // (146,15) and back to (142,19).
    const int right = item.right - 4;
    const int middle = (item.top + item.bottom) / 2;
    DrawLine(hdc, POINT{right - size / 2, middle - size / 2}, POINT{right, middle}, colour);
    DrawLine(hdc, POINT{right, middle}, POINT{right - size / 2, middle + size / 2}, colour);
}

std::vector<CMenuWnd*>& CMenuWnd::OpenMenus()
{
    // One list shared by top menus and submenus, which lets DestroyMenu reach them all.
    static std::vector<CMenuWnd*> menus;
    return menus;
}

CMenuWnd::~CMenuWnd()
{
    // The window must not outlive the object that handles its messages. It is false here if the
    // menu was never created or has already closed.
    if (::IsWindow(m_hWnd)) {
        ::DestroyWindow(m_hWnd);
    }
}

bool CMenuWnd::Init(CMenuElementUI* owner, LPCTSTR layout, POINT point, CPaintManagerUI* mainManager,
                    std::map<CDuiString, bool>* checks, DWORD alignment)
{
    // Refuses to open without a main window to post to, or while this menu's window still exists.
    if (mainManager == nullptr || mainManager->GetPaintWindow() == nullptr || ::IsWindow(m_hWnd)) {
        return false;
    }
    // Stored before Create, because InitWindow reads the owner name, the checks, the point and the
    // alignment. The checks map is kept by pointer and must outlive the menu.
    m_layout = layout;
    m_ownerName = owner != nullptr ? owner->GetName() : CDuiString();
    m_point = point;
    m_alignment = alignment;
    m_mainManager = mainManager;
    m_checks = checks;
    m_notifyWindow = mainManager->GetPaintWindow();
    // The window starts at 1 by 1; InitWindow gives it its real size and place.
    if (Create(m_notifyWindow, L"menu", WS_POPUP | WS_CLIPCHILDREN, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, 0, 0, 1, 1) ==
        nullptr) {
        return false;
    }
    // Entered after creation has succeeded, since it is the window's final message that takes the
    // entry out again.
    OpenMenus().push_back(this);
    ::ShowWindow(m_hWnd, SW_SHOW);
    ::SetForegroundWindow(m_hWnd);
    return true;
}

void CMenuWnd::DestroyMenu()
{
    // A copy, because closing a menu leads to OnFinalMessage, which erases from the shared list
    // and would upset a loop over it.
    const std::vector<CMenuWnd*> menus = OpenMenus();
    for (CMenuWnd* menu : menus) {
        menu->Close(IDCANCEL);
    }
}

CControlUI* CMenuWnd::CreateControl(LPCTSTR className)
{
    const CDuiString name(className);
    if (name == L"Menu") {
        return new CMenuUI;
    }
    if (name == L"MenuElement") {
        return new CMenuElementUI;
    }
    return nullptr;
}

// The menu is as wide as its layout says and as high as its shown items.
void CMenuWnd::InitWindow()
{
    CControlUI* root = m_pm.GetRoot();
    // Summed in unscaled units. Two items of 30 and a separator of 9 give 2 + 30 + 9 + 30 = 71,
    // with the default width 150; at a scale of 200% the window becomes 300 by 142.
    SIZE size = {root->GetFixedWidth() > 0 ? root->GetFixedWidth() : DEFAULT_MENU_WIDTH, 2};
    if (auto* menu = static_cast<CMenuUI*>(root->GetInterface(L"Menu"))) {
        // An empty owner name stands for a top menu, which keeps all its items. The owner's items
        // are taken before the checks and the height, as both work on the items finally shown.
        if (!m_ownerName.IsEmpty()) {
            TakeOwnerItems(*menu);
        }
        ApplyChecks(*menu);
        for (int i = 0; i < menu->GetCount(); ++i) {
            CControlUI* item = menu->GetItemAt(i);
            if (item->IsOwnVisible()) {
                size.cy += item->GetFixedHeight() > 0 ? item->GetFixedHeight() : DEFAULT_ITEM_HEIGHT;
            }
        }
    }
    const RECT place = PlaceAt(m_pm.GetDpiScale().Scale(size));
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, place.left, place.top, place.right - place.left, place.bottom - place.top,
                   SWP_NOACTIVATE);
}

void CMenuWnd::TakeOwnerItems(CMenuUI& root)
{
    // The items sit inside the owner, which itself sits inside root, so they are detached before
    // RemoveAll clears root. Taking them from the front keeps their order. If no element has the
    // name, the menu ends up empty.
    std::vector<CControlUI*> items;
    if (CMenuElementUI* owner = FindMenuElement(root, m_ownerName)) {
        CMenuUI& subMenu = owner->GetSubMenu();
        while (subMenu.GetCount() > 0) {
            items.push_back(subMenu.GetItemAt(0));
            subMenu.RemoveAt(0, true);
        }
    }
    root.RemoveAll();
    for (CControlUI* item : items) {
        root.Add(item);
    }
}

void CMenuWnd::ApplyChecks(CContainerUI& menu)
{
    if (m_checks == nullptr) {
        return;
    }
    for (int i = 0; i < menu.GetCount(); ++i) {
        CMenuElementUI* item = AsMenuElement(menu.GetItemAt(i));
        if (item == nullptr) {
            continue;
        }
        auto found = m_checks->find(item->GetName());
        // An item whose name is not in the map keeps the check state from the layout.
        if (found != m_checks->end()) {
            item->SetChecked(found->second);
        }
    }
}

RECT CMenuWnd::PlaceAt(SIZE size) const
{
    RECT place = {m_point.x, m_point.y, m_point.x + size.cx, m_point.y + size.cy};
    // Without flags the point is the top left corner; the right and bottom flags put the menu to
    // the left of the point or above it.
    if ((m_alignment & eMenuAlignment_Right) != 0) {
        place.left = m_point.x - size.cx;
        place.right = m_point.x;
    }
    if ((m_alignment & eMenuAlignment_Bottom) != 0) {
        place.top = m_point.y - size.cy;
        place.bottom = m_point.y;
    }
    // Kept on the monitor's work area.
    MONITORINFO monitor = {};
    // GetMonitorInfoW fails unless the size is filled in; on failure the place stays as computed.
    monitor.cbSize = sizeof(monitor);
    if (::GetMonitorInfoW(::MonitorFromPoint(m_point, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const RECT& work = monitor.rcWork;
        // Shifts left on overflow at the right, otherwise right by what sticks out at the left,
        // otherwise not at all. With a work area up to 1920, a menu from 1900 to 2050 moves by
        // -130 to 1770.
        const LONG dx = place.right > work.right ? work.right - place.right : std::max(0L, work.left - place.left);
        const LONG dy = place.bottom > work.bottom ? work.bottom - place.bottom : std::max(0L, work.top - place.top);
        ::OffsetRect(&place, dx, dy);
    }
    return place;
}

void CMenuWnd::Notify(TNotifyUI& msg)
{
    CMenuElementUI* item = AsMenuElement(msg.pSender);
    if (msg.sType != DUI_MSGTYPE_CLICK || item == nullptr) {
        WindowImplBase::Notify(msg);
        return;
    }
    // A click on a separator is dropped and the menu stays open.
    if (item->IsSeparator()) {
        return;
    }
    if (item->HasSubMenu()) {
        OpenSubMenu(*item);
        return;
    }
    // Posted before closing, since the item belongs to this window's controls and is read for the
    // record.
    PostCommand(*item);
    CloseWithParents();
}

void CMenuWnd::OpenSubMenu(CMenuElementUI& item)
{
    const RECT& place = item.GetPos();
    POINT corner = {place.right, place.top};
    ::ClientToScreen(m_hWnd, &corner);
    // Replaces an earlier submenu, whose destructor destroys its window. m_subMenu is set before
    // Init because showing the submenu deactivates this menu, and HandleCustomMessage must then
    // recognise the new window as its own.
    m_subMenu = std::make_unique<CMenuWnd>();
    m_subMenu->m_parentMenu = this;
    // Gets the main manager and not this menu's, so commands from any depth reach the same window,
    // and the same map, so checks agree between levels.
    if (!m_subMenu->Init(&item, m_layout, corner, m_mainManager, m_checks)) {
        m_subMenu.reset();
    }
}

void CMenuWnd::PostCommand(CMenuElementUI& item)
{
    // Names in the map act as toggles: a stored false becomes true in the caller's map, on the
    // item and in the record. Other items report their state unchanged.
    if (m_checks != nullptr) {
        auto found = m_checks->find(item.GetName());
        if (found != m_checks->end()) {
            found->second = !found->second;
            item.SetChecked(found->second);
        }
    }
    // The record must come from IssueMenuCmd, or the release later would not know it and would
    // leave it alone.
    MenuCmd* record = IssueMenuCmd();
    record->name = item.GetName();
    record->userData = item.GetUserData();
    record->text = item.GetText();
    record->checked = item.IsChecked();
    // A successful post hands the record to the receiver; after a failed one nobody else would
    // free it.
    if (!::PostMessageW(m_notifyWindow, WM_MENUCLICK, reinterpret_cast<WPARAM>(record), 0)) {
        CPaintManagerUI::DeleteMenuCmd(record);
    }
}

void CMenuWnd::CloseWithParents()
{
    // Works upwards from this menu through m_parentMenu; the top menu has none, which ends the
    // loop.
    for (CMenuWnd* menu = this; menu != nullptr; menu = menu->m_parentMenu) {
        menu->Close(IDOK);
    }
}

// The activation going to this menu's own submenu keeps it open; going
// back to the parent menu closes only this one; going anywhere else closes
// the whole chain.
LRESULT CMenuWnd::HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled)
{
    // Stays FALSE on every path, so the message still gets its usual processing.
    handled = FALSE;
    if (message != WM_ACTIVATE || LOWORD(wParam) != WA_INACTIVE) {
        return 0;
    }
    // On deactivation lParam names the window being activated, and it can be null.
    const HWND next = reinterpret_cast<HWND>(lParam);
    // The null test keeps a submenu without a window from matching an activation that names no
    // window.
    if (m_subMenu != nullptr && next == m_subMenu->GetHWND() && next != nullptr) {
        return 0;
    }
    if (m_parentMenu != nullptr && next == m_parentMenu->GetHWND()) {
        Close(IDCANCEL);
        return 0;
    }
    CloseWithParents();
    return 0;
}

void CMenuWnd::OnFinalMessage(HWND window)
{
    WindowImplBase::OnFinalMessage(window);
    auto& menus = OpenMenus();
    // Once the window is gone the entry must go too, or DestroyMenu would call Close on a finished
    // menu. Without an entry, as when Init failed, this changes nothing.
    menus.erase(std::remove(menus.begin(), menus.end(), this), menus.end());
}
