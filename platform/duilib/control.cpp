/*
 * Keeps a control's state and turns changes to it into repaint or layout requests on the manager
 * it is joined to. Setters for looks store the value and call Invalidate; setters for size,
 * padding and floating go through NeedParentUpdate, so that the parent, or the control itself at
 * the root, is marked for layout. Attributes given by name are looked up in a table that calls
 * these same setters. The manager pointer is tested before use, so a control can be filled in
 * before SetManager joins it.
 */
#include "platform/duilib/control.h"

#include "platform/duilib/paint_manager.h"
#include "platform/duilib/resource_manager.h"

namespace {

// Base attributes, compared without case: a table keeps the list in one place.
struct BaseAttribute {
    const wchar_t* name;
    // Lambdas that capture nothing convert to this plain pointer, so an entry has to reach what it
    // needs through the two parameters.
    void (*apply)(CControlUI& control, LPCTSTR value);
};

const BaseAttribute BASE_ATTRIBUTES[] = {
    {L"name", [](CControlUI& c, LPCTSTR v) { c.SetName(v); }},
    {L"text", [](CControlUI& c, LPCTSTR v) { c.SetText(v); }},
    {L"tooltip", [](CControlUI& c, LPCTSTR v) { c.SetToolTip(v); }},
    {L"tooltipwidth", [](CControlUI& c, LPCTSTR v) { c.SetToolTipWidth(ParseInt(v)); }},
    {L"userdata", [](CControlUI& c, LPCTSTR v) { c.SetUserData(v); }},
    {L"virtualwnd", [](CControlUI& c, LPCTSTR v) { c.SetVirtualWnd(v); }},
    {L"resourcetext", [](CControlUI& c, LPCTSTR v) { c.SetResourceText(ParseBool(v)); }},
    {L"visible", [](CControlUI& c, LPCTSTR v) { c.SetVisible(ParseBool(v)); }},
    {L"enabled", [](CControlUI& c, LPCTSTR v) { c.SetEnabled(ParseBool(v)); }},
    {L"mouse", [](CControlUI& c, LPCTSTR v) { c.SetMouseEnabled(ParseBool(v)); }},
    {L"keyboard", [](CControlUI& c, LPCTSTR v) { c.SetKeyboardEnabled(ParseBool(v)); }},
    {L"menu", [](CControlUI& c, LPCTSTR v) { c.SetContextMenuUsed(ParseBool(v)); }},
    {L"float", [](CControlUI& c, LPCTSTR v) { c.SetFloat(ParseBool(v)); }},
    {L"pos", [](CControlUI& c, LPCTSTR v) { c.SetFloatPos(ParseRect(v)); }},
    {L"padding", [](CControlUI& c, LPCTSTR v) { c.SetPadding(ParseRect(v)); }},
    {L"width", [](CControlUI& c, LPCTSTR v) { c.SetFixedWidth(ParseInt(v)); }},
    {L"height", [](CControlUI& c, LPCTSTR v) { c.SetFixedHeight(ParseInt(v)); }},
    {L"bkcolor", [](CControlUI& c, LPCTSTR v) { c.SetBkColor(ParseColor(v)); }},
    {L"bordercolor", [](CControlUI& c, LPCTSTR v) { c.SetBorderColor(ParseColor(v)); }},
    {L"bordersize", [](CControlUI& c, LPCTSTR v) { c.SetBorderSize(ParseInt(v)); }},
    {L"bkimage", [](CControlUI& c, LPCTSTR v) { c.SetBkImage(v); }},
    {L"style", [](CControlUI& c, LPCTSTR v) { c.ApplyStyle(v); }},
};

}  // namespace

CControlUI::CControlUI() = default;

CControlUI::~CControlUI()
{
    // Derived parts are already destroyed here, so a virtual call made through this pointer
    // reaches the CControlUI version.
    if (m_pManager != nullptr) {
        m_pManager->ReapObjects(this);
    }
}

CDuiString CControlUI::GetName() const
{
    return m_sName;
}

void CControlUI::SetName(LPCTSTR name)
{
    m_sName = name;
}

CDuiString CControlUI::GetVirtualWnd() const
{
    // The walk starts at the control itself, so its own name wins; an empty result means that
    // nothing up to the root names one.
    for (const CControlUI* control = this; control != nullptr; control = control->GetParent()) {
        if (!control->m_sVirtualWnd.IsEmpty()) {
            return control->m_sVirtualWnd;
        }
    }
    return CDuiString();
}

LPCTSTR CControlUI::GetClass() const
{
    return L"Control";
}

LPVOID CControlUI::GetInterface(LPCTSTR name)
{
    // The address leaves as a void pointer made from a CControlUI pointer, so a caller has to cast
    // it back to that type before going on to a derived one.
    return CDuiString(name) == DUI_CTR_CONTROL ? this : nullptr;
}

UINT CControlUI::GetControlFlags() const
{
    return m_cursor != 0 ? UIFLAG_SETCURSOR : 0;
}

bool CControlUI::Activate()
{
    return IsVisible() && IsEnabled();
}

CControlUI* CControlUI::GetParent() const
{
    return m_pParent;
}

CPaintManagerUI* CControlUI::GetManager() const
{
    return m_pManager;
}

void CControlUI::SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init)
{
    // Both pointers are stored before Init, so that DoInit can already use the manager and the
    // parent. A null manager detaches the control and runs no Init.
    m_pManager = manager;
    m_pParent = parent;
    if (init && manager != nullptr) {
        Init();
    }
}

void CControlUI::Init()
{
    // A control built inside a window is joined while it is built and again
    // when the window attaches the tree; its DoInit must run only once.
    if (!m_bInited) {
        // Set before the call, so that an Init reached again from inside DoInit returns at once.
        m_bInited = true;
        DoInit();
    }
}

void CControlUI::DoInit() {}

CDuiString CControlUI::GetText() const
{
    // The lookup runs at each call and its result is not kept, so GetRawText is the way to the key
    // itself.
    return m_bResourceText ? CResourceManager::GetInstance()->GetText(m_sText, GetClass()) : m_sText;
}

void CControlUI::SetText(LPCTSTR text)
{
    // Compares the stored string, which may be a key, and not the text shown for it.
    if (m_sText == CDuiString(text)) {
        return;
    }
    m_sText = text;
    Invalidate();
}

void CControlUI::SetResourceText(bool resourceText)
{
    if (m_bResourceText != resourceText) {
        m_bResourceText = resourceText;
        Invalidate();
    }
}

CDuiString CControlUI::GetToolTip() const
{
    return m_bResourceText ? CResourceManager::GetInstance()->GetText(m_sToolTip, GetClass()) : m_sToolTip;
}

void CControlUI::SetToolTip(LPCTSTR toolTip)
{
    m_sToolTip = toolTip;
}

bool CControlUI::IsVisible() const
{
    return m_bVisible && m_bInternVisible;
}

void CControlUI::SetVisible(bool visible)
{
    if (m_bVisible == visible) {
        return;
    }
    // Taken before the flag changes, to compare what is seen and not the own flag alone. If the
    // parent has hidden the control, turning the own flag from false to true leaves IsVisible
    // false, and no layout is requested.
    bool wasVisible = IsVisible();
    m_bVisible = visible;
    if (m_bFocused && !visible && m_pManager != nullptr) {
        m_pManager->SetFocus(nullptr);
    }
    if (IsVisible() != wasVisible) {
        NeedParentUpdate();
    }
}

void CControlUI::SetInternVisible(bool visible)
{
    // Requests neither layout nor repaint, so a caller that needs one has to ask for it.
    m_bInternVisible = visible;
    if (!visible && m_bFocused && m_pManager != nullptr) {
        m_pManager->SetFocus(nullptr);
    }
}

bool CControlUI::IsEnabled() const
{
    // Climbs to the root and stops at the first disabled control: a button with its own flag set
    // still reports false inside a disabled layout.
    return m_bEnabled && (m_pParent == nullptr || m_pParent->IsEnabled());
}

void CControlUI::SetEnabled(bool enabled)
{
    if (m_bEnabled == enabled) {
        return;
    }
    // Stored before the focus is moved, so that code run by that change already sees the control
    // as disabled.
    m_bEnabled = enabled;
    if (!enabled && m_pManager != nullptr) {
        // Disabling a layout disables whatever inside it has the focus.
        for (CControlUI* at = m_pManager->GetFocus(); at != nullptr; at = at->GetParent()) {
            if (at == this) {
                m_pManager->SetFocus(nullptr);
                break;
            }
        }
    }
    Invalidate();
}

bool CControlUI::IsMouseEnabled() const
{
    return m_bMouseEnabled;
}

void CControlUI::SetMouseEnabled(bool enabled)
{
    m_bMouseEnabled = enabled;
}

void CControlUI::SetFocus()
{
    if (m_pManager != nullptr) {
        m_pManager->SetFocus(this);
    }
}

const RECT& CControlUI::GetPos() const
{
    return m_rcItem;
}

void CControlUI::SetPos(RECT rect, bool needInvalidate)
{
    // An inverted rectangle collapses to zero size at its left or top edge: left 50 with right 40
    // becomes right 50.
    if (rect.right < rect.left) {
        rect.right = rect.left;
    }
    if (rect.bottom < rect.top) {
        rect.bottom = rect.top;
    }
    // Invalidate uses m_rcItem, so it is called once for the area being left and again below for
    // the new one; without the first call the old image could stay on screen.
    if (needInvalidate) {
        Invalidate();
    }
    m_rcItem = rect;
    m_bUpdateNeeded = false;
    if (needInvalidate) {
        Invalidate();
    }
}

void CControlUI::SetPadding(RECT padding)
{
    m_rcPadding = padding;
    NeedParentUpdate();
}

void CControlUI::SetFixedWidth(int width)
{
    m_cxyFixed.cx = width < 0 ? 0 : width;
    NeedParentUpdate();
}

void CControlUI::SetFixedHeight(int height)
{
    m_cxyFixed.cy = height < 0 ? 0 : height;
    NeedParentUpdate();
}

void CControlUI::SetFloat(bool isFloat)
{
    m_bFloat = isFloat;
    NeedParentUpdate();
}

void CControlUI::SetFloatPos(RECT pos)
{
    m_rcFloat = pos;
    // The size of the rectangle also becomes the fixed size: {10, 20, 110, 50} gives 100 by 30.
    // The width and height attributes write the same fields, so the later one in a list wins.
    m_cxyFixed.cx = RectWidth(pos) > 0 ? RectWidth(pos) : 0;
    m_cxyFixed.cy = RectHeight(pos) > 0 ? RectHeight(pos) : 0;
    NeedParentUpdate();
}

void CControlUI::SetBkColor(DWORD color)
{
    m_dwBackColor = color;
    Invalidate();
}

void CControlUI::SetBorderColor(DWORD color)
{
    m_dwBorderColor = color;
    Invalidate();
}

void CControlUI::SetBorderSize(int size)
{
    m_nBorderSize = size;
    Invalidate();
}

void CControlUI::SetBkImage(LPCTSTR image)
{
    m_sBkImage = image;
    Invalidate();
}

void CControlUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    CDuiString attribute(name);
    for (const BaseAttribute& known : BASE_ATTRIBUTES) {
        if (attribute.CompareNoCase(known.name) == 0) {
            // The first match ends the search, and a name that is not in the table is ignored
            // without a report.
            known.apply(*this, value);
            return;
        }
    }
}

void CControlUI::SetAttributeList(const AttributeList& attributes)
{
    for (const auto& attribute : attributes) {
        // Goes through the virtual SetAttribute in list order, so derived classes see their own
        // names and a later entry overrides an earlier one.
        SetAttribute(attribute.first, attribute.second);
    }
}

void CControlUI::ApplyStyle(LPCTSTR styleName)
{
    // A control that has no manager yet takes its style from the shared ones. An unknown style
    // leaves the control as it was.
    const AttributeList* style =
        m_pManager != nullptr ? m_pManager->GetStyle(styleName) : CPaintManagerUI::GetSharedStyle(styleName);
    if (style != nullptr) {
        SetAttributeList(*style);
    }
}

void CControlUI::Invalidate()
{
    // A hidden control requests nothing, which is why SetVisible turns to the parent to clear the
    // area of a control just hidden.
    if (m_pManager != nullptr && IsVisible()) {
        m_pManager->Invalidate(m_rcItem);
    }
}

void CControlUI::InvalidateChanged()
{
    Invalidate();
}

void CControlUI::NeedUpdate()
{
    // Stays set until SetPos gives the control its place.
    m_bUpdateNeeded = true;
    Invalidate();
    if (m_pManager != nullptr) {
        m_pManager->NeedUpdate();
    }
}

void CControlUI::NeedParentUpdate()
{
    if (m_pParent != nullptr) {
        m_pParent->NeedUpdate();
    } else {
        NeedUpdate();
    }
}

void CControlUI::Event(TEventUI& event)
{
    DoEvent(event);
}

void CControlUI::DoEvent(TEventUI& event)
{
    switch (event.Type) {
    case UIEVENT_SETFOCUS:
        // SetFocus leaves this flag alone; it follows the focus events that arrive here.
        m_bFocused = true;
        Invalidate();
        break;
    case UIEVENT_KILLFOCUS:
        m_bFocused = false;
        Invalidate();
        break;
    case UIEVENT_CONTEXTMENU:
        if (m_bMenuUsed) {
            Notify(DUI_MSGTYPE_MENU, event.wParam, event.lParam);
        }
        break;
    case UIEVENT_SCROLLWHEEL:
        // A wheel over a plain control scrolls whatever contains it.
        if (m_pParent != nullptr) {
            // The same event climbs from parent to parent until an override handles it or the root
            // is reached.
            m_pParent->DoEvent(event);
        }
        break;
    default:
        // Timers reach their control only; a frame timer must not flood the
        // window's notification handler.
        break;
    }
}

CControlUI* CControlUI::FindFirst(const std::function<bool(CControlUI*)>& visitor)
{
    return visitor(this) ? this : nullptr;
}

CControlUI* CControlUI::FindControlAt(POINT point)
{
    // The enabled state is not tested, so a disabled control is still found under the point.
    return IsVisible() && IsMouseEnabled() && IsInside(point) ? this : nullptr;
}

bool CControlUI::IsInPaint(HDC hdc, const RECT& paint) const
{
    // The clip holds the window's update region: a control outside it is
    // not drawn only to be clipped away.
    return RectsOverlap(paint, m_rcItem) && ::RectVisible(hdc, &m_rcItem) != FALSE;
}

bool CControlUI::DoPaint(HDC hdc, const RECT& paint, CControlUI*)
{
    // True is returned here as well, so the result does not tell a caller whether anything was
    // drawn.
    if (!IsInPaint(hdc, paint)) {
        return true;
    }
    // Above the paint's cover, the control's own drawing would be hidden.
    if (m_pManager != nullptr && m_pManager->PaintCoverChildOf(this) != nullptr) {
        return true;
    }
    // The order is the stacking: each step draws over the ones before it, with the border on top.
    PaintBkColor(hdc);
    PaintBkImage(hdc);
    PaintStatusImage(hdc);
    PaintText(hdc);
    PaintBorder(hdc);
    return true;
}


void CControlUI::Notify(LPCTSTR type, WPARAM wParam, LPARAM lParam)
{
    if (m_pManager != nullptr) {
        m_pManager->SendNotify(this, type, wParam, lParam);
    }
}

int CControlUI::ScaleForDpi(int value) const
{
    // Without a manager there is no window DPI to go by, and the value stays at 96 DPI.
    return m_pManager != nullptr ? m_pManager->Scale(value) : value;
}

RECT CControlUI::ScaleForDpi(const RECT& area) const
{
    return m_pManager != nullptr ? m_pManager->GetDpiScale().Scale(area) : area;
}
