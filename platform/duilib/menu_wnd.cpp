#include "platform/duilib/menu_wnd.h"

#include <algorithm>

namespace {

constexpr int kDefaultMenuWidth = 150;
constexpr int kDefaultItemHeight = 30;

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
    SetFixedHeight(kDefaultItemHeight);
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
    return CDuiString(name) == L"MenuElement" ? this : CButtonUI::GetInterface(name);
}

void CMenuElementUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    if (CDuiString(name).CompareNoCase(L"checked") == 0) {
        m_bChecked = ParseBool(value);
    } else {
        CButtonUI::SetAttribute(name, value);
    }
}

std::vector<CMenuWnd*>& CMenuWnd::OpenMenus()
{
    static std::vector<CMenuWnd*> menus;
    return menus;
}

CMenuWnd::~CMenuWnd()
{
    if (::IsWindow(m_hWnd)) {
        ::DestroyWindow(m_hWnd);
    }
}

bool CMenuWnd::Init(CMenuElementUI*, LPCTSTR layout, POINT point, CPaintManagerUI* mainManager,
                    std::map<CDuiString, bool>*, DWORD alignment)
{
    if (mainManager == nullptr || mainManager->GetPaintWindow() == nullptr || ::IsWindow(m_hWnd)) {
        return false;
    }
    m_layout = layout;
    m_point = point;
    m_alignment = alignment;
    m_notifyWindow = mainManager->GetPaintWindow();
    if (Create(m_notifyWindow, L"menu", WS_POPUP | WS_CLIPCHILDREN, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, 0, 0, 1, 1) ==
        nullptr) {
        return false;
    }
    OpenMenus().push_back(this);
    ::ShowWindow(m_hWnd, SW_SHOW);
    ::SetForegroundWindow(m_hWnd);
    return true;
}

void CMenuWnd::DestroyMenu()
{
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
    SIZE size = {root->GetFixedWidth() > 0 ? root->GetFixedWidth() : kDefaultMenuWidth, 2};
    if (auto* menu = static_cast<CContainerUI*>(root->GetInterface(DUI_CTR_CONTAINER))) {
        for (int i = 0; i < menu->GetCount(); ++i) {
            CControlUI* item = menu->GetItemAt(i);
            if (item->IsOwnVisible()) {
                size.cy += item->GetFixedHeight() > 0 ? item->GetFixedHeight() : kDefaultItemHeight;
            }
        }
    }
    const RECT place = PlaceAt(m_pm.GetDpiScale().Scale(size));
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, place.left, place.top, place.right - place.left, place.bottom - place.top,
                   SWP_NOACTIVATE);
}

RECT CMenuWnd::PlaceAt(SIZE size) const
{
    RECT place = {m_point.x, m_point.y, m_point.x + size.cx, m_point.y + size.cy};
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
    monitor.cbSize = sizeof(monitor);
    if (::GetMonitorInfoW(::MonitorFromPoint(m_point, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const RECT& work = monitor.rcWork;
        const LONG dx = place.right > work.right ? work.right - place.right : std::max(0L, work.left - place.left);
        const LONG dy = place.bottom > work.bottom ? work.bottom - place.bottom : std::max(0L, work.top - place.top);
        ::OffsetRect(&place, dx, dy);
    }
    return place;
}

void CMenuWnd::Notify(TNotifyUI& msg)
{
    auto* item = msg.pSender != nullptr ? static_cast<CMenuElementUI*>(msg.pSender->GetInterface(L"MenuElement"))
                                        : nullptr;
    if (msg.sType != DUI_MSGTYPE_CLICK || item == nullptr) {
        WindowImplBase::Notify(msg);
        return;
    }
    MenuCmd* record = IssueMenuCmd();
    record->name = item->GetName();
    record->userData = item->GetUserData();
    record->text = item->GetText();
    record->checked = item->IsChecked();
    if (!::PostMessageW(m_notifyWindow, WM_MENUCLICK, reinterpret_cast<WPARAM>(record), 0)) {
        CPaintManagerUI::DeleteMenuCmd(record);
    }
    Close(IDOK);
}

LRESULT CMenuWnd::HandleCustomMessage(UINT message, WPARAM wParam, LPARAM, BOOL& handled)
{
    handled = FALSE;
    if (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE) {
        Close(IDCANCEL);
    }
    return 0;
}

void CMenuWnd::OnFinalMessage(HWND window)
{
    WindowImplBase::OnFinalMessage(window);
    auto& menus = OpenMenus();
    menus.erase(std::remove(menus.begin(), menus.end(), this), menus.end());
}
