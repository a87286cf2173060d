/*
 * Runs one window's control tree: it owns the root, tracks focus and mouse targets, relays
 * notifications, drives timers and gathers repaint requests. Layout is lazy: NeedUpdate sets a
 * flag and UpdateLayout does the work later. Controls are referred to by plain pointers in the
 * focus, mouse and timer state, so ReapObjects has to run for a subtree before it goes away. The
 * resource path, the shared styles and the list of live managers belong to the process, not to one
 * manager.
 */
#include "platform/duilib/paint_manager.h"

#include <algorithm>

#include "platform/duilib/control.h"

namespace {

HINSTANCE g_instance = nullptr;

// A function-local static is built on first use, so it is ready even for callers that run during
// static initialisation.
CDuiString& ResourcePath()
{
    static CDuiString path;
    return path;
}

std::vector<CPaintManagerUI*>& LiveManagers()
{
    static std::vector<CPaintManagerUI*> managers;
    return managers;
}

std::map<CDuiString, AttributeList>& SharedStyles()
{
    static std::map<CDuiString, AttributeList> styles;
    return styles;
}

bool IsAbsolutePath(const CDuiString& path)
{
    return (path.GetLength() >= 2 && path[1] == L':') || path[0] == L'\\' || path[0] == L'/';
}

RECT UnionRect(const RECT& first, const RECT& second)
{
    // An empty rectangle must not take part in the min and max: joining {0,0,0,0} with
    // {50,50,80,80} would otherwise give {0,0,80,80} instead of the second rectangle.
    if (IsRectEmptyUI(first)) {
        return second;
    }
    if (IsRectEmptyUI(second)) {
        return first;
    }
    return RECT{std::min(first.left, second.left), std::min(first.top, second.top), std::max(first.right, second.right),
                std::max(first.bottom, second.bottom)};
}

// A control counts as within itself. A null control or a null ancestor gives false, so callers
// need not test their pointers first.
bool IsWithin(const CControlUI* control, const CControlUI* ancestor)
{
    for (const CControlUI* at = control; at != nullptr; at = at->GetParent()) {
        if (at == ancestor) {
            return true;
        }
    }
    return false;
}

}  // namespace

CPaintManagerUI::CPaintManagerUI()
{
    m_fonts.SetFallback(&m_sharedFonts);
    LiveManagers().push_back(this);
}

CPaintManagerUI::~CPaintManagerUI()
{
    // Timers are stopped first, while the driver is still known. The root is deleted while this
    // manager's members still exist, since its controls were given a pointer to this manager.
    RemoveAllTimers();
    ReleaseWindow();
    delete m_pRoot;
    auto& managers = LiveManagers();
    managers.erase(std::remove(managers.begin(), managers.end(), this), managers.end());
}

void CPaintManagerUI::SetInstance(HINSTANCE instance)
{
    g_instance = instance;
}

HINSTANCE CPaintManagerUI::GetInstance()
{
    return g_instance;
}

CDuiString CPaintManagerUI::GetInstancePath()
{
    wchar_t module[MAX_PATH] = {};
    DWORD length = ::GetModuleFileNameW(g_instance, module, MAX_PATH);
    CDuiString path(module, static_cast<int>(length));
    // Keeps the trailing backslash: for "C:\app\run.exe" the last one is at index 6, so Left(7)
    // gives "C:\app\". Until SetInstance is called the module handle is null, which stands for the
    // executable itself.
    return path.Left(path.ReverseFind(L'\\') + 1);
}

bool CPaintManagerUI::SetResourceType(int type)
{
    return type == UILIB_FILE;
}

int CPaintManagerUI::GetResourceType()
{
    return UILIB_FILE;
}

void CPaintManagerUI::SetResourcePath(LPCTSTR path)
{
    ResourcePath() = path;
    int length = ResourcePath().GetLength();
    // ResolveResourcePath simply joins path and file name, so the separator has to be here. An
    // empty path stays empty, which leaves relative names as they are.
    if (length > 0 && ResourcePath()[length - 1] != L'\\' && ResourcePath()[length - 1] != L'/') {
        ResourcePath() += L'\\';
    }
}

const CDuiString& CPaintManagerUI::GetResourcePath()
{
    return ResourcePath();
}

CDuiString CPaintManagerUI::ResolveResourcePath(LPCTSTR path)
{
    CDuiString file(path);
    return IsAbsolutePath(file) ? file : ResourcePath() + file;
}

const std::vector<CPaintManagerUI*>& CPaintManagerUI::GetAllManagers()
{
    return LiveManagers();
}

bool CPaintManagerUI::AttachDialog(CControlUI* root)
{
    if (root == nullptr) {
        return false;
    }
    // The manager owns its root, so a replaced one is deleted here. Attaching the current root
    // again keeps it and only sets it up anew.
    if (m_pRoot != nullptr && m_pRoot != root) {
        delete m_pRoot;
    }
    m_pFocus = m_pEventHover = m_pEventCapture = nullptr;
    m_pRoot = root;
    m_bUpdateNeeded = true;
    return InitControls(root);
}

bool CPaintManagerUI::InitControls(CControlUI* control, CControlUI* parent)
{
    if (control == nullptr) {
        return false;
    }
    // Without an explicit parent the control keeps the one it already has.
    control->SetManager(this, parent != nullptr ? parent : control->GetParent(), true);
    return true;
}

// Call this while the subtree is still linked to its parents: IsWithin climbs the parent links to
// decide whether a tracked pointer lies inside it.
void CPaintManagerUI::ReapObjects(CControlUI* control)
{
    if (IsWithin(m_pFocus, control)) {
        m_pFocus = nullptr;
    }
    if (IsWithin(m_pEventHover, control)) {
        m_pEventHover = nullptr;
    }
    if (IsWithin(m_pEventCapture, control)) {
        m_pEventCapture = nullptr;
    }
    if (IsWithin(m_pEventClick, control)) {
        m_pEventClick = nullptr;
    }
    // Collected first because KillTimer erases from m_timers, which would invalidate the running
    // loop.
    std::vector<TimerEntry> dead;
    for (const TimerEntry& timer : m_timers) {
        if (IsWithin(timer.control, control)) {
            dead.push_back(timer);
        }
    }
    for (const TimerEntry& timer : dead) {
        KillTimer(timer.control, timer.id);
    }
}

CControlUI* CPaintManagerUI::FindControl(LPCTSTR name) const
{
    return FindSubControlByName(m_pRoot, name);
}

CControlUI* CPaintManagerUI::FindControl(POINT point) const
{
    return m_pRoot != nullptr ? m_pRoot->FindControlAt(point) : nullptr;
}

CControlUI* CPaintManagerUI::FindSubControlByName(CControlUI* parent, LPCTSTR name) const
{
    // An empty name is refused; it would otherwise match the first control that has no name.
    if (parent == nullptr || name == nullptr || *name == L'\0') {
        return nullptr;
    }
    CDuiString wanted(name);
    return parent->FindFirst([&](CControlUI* control) { return control->GetName() == wanted; });
}

// Compares addresses and does not read through the given pointer, so SetFocus can ask about a
// control that a handler may have deleted.
bool CPaintManagerUI::IsInTree(const CControlUI* control) const
{
    return control != nullptr && m_pRoot != nullptr &&
           m_pRoot->FindFirst([&](CControlUI* candidate) { return candidate == control; }) != nullptr;
}

bool CPaintManagerUI::AddNotifier(INotifyUI* notifier)
{
    return AddOnce(m_notifiers, notifier);
}

bool CPaintManagerUI::RemoveNotifier(INotifyUI* notifier)
{
    return RemoveIfPresent(m_notifiers, notifier);
}

void CPaintManagerUI::SendNotify(TNotifyUI& msg)
{
    msg.dwTimestamp = ::GetTickCount();
    msg.ptMouse = m_ptLastMouse;
    if (msg.pSender != nullptr) {
        // Overwrites whatever the caller had set: the sender decides the virtual window, and
        // CNotifyPump::NotifyPump routes by it.
        msg.sVirtualWnd = msg.pSender->GetVirtualWnd();
    }
    // A handler may add or remove notifiers; each one still registered gets the message once.
    const std::vector<INotifyUI*> notifiers = m_notifiers;
    for (INotifyUI* notifier : notifiers) {
        if (std::find(m_notifiers.begin(), m_notifiers.end(), notifier) != m_notifiers.end()) {
            notifier->Notify(msg);
        }
    }
}

void CPaintManagerUI::SendNotify(CControlUI* control, LPCTSTR type, WPARAM wParam, LPARAM lParam)
{
    TNotifyUI msg;
    msg.sType = type;
    msg.pSender = control;
    msg.wParam = wParam;
    msg.lParam = lParam;
    SendNotify(msg);
}

void CPaintManagerUI::SetFocus(CControlUI* control)
{
    if (control == m_pFocus) {
        return;
    }
    // Tested before the old focus is given up, so a refused target leaves the focus where it was.
    if (control != nullptr && (control->GetManager() != this || !control->IsVisible() || !control->IsEnabled())) {
        return;
    }
    if (CControlUI* losing = m_pFocus) {
        // Cleared before the handlers run, so that a non-null m_pFocus afterwards means a handler
        // has set the focus itself, and that choice then wins over this call.
        m_pFocus = nullptr;
        SendEvent(losing, UIEVENT_KILLFOCUS);
        SendNotify(losing, DUI_MSGTYPE_KILLFOCUS);
    }
    // A kill-focus handler may have moved the focus itself or removed the control.
    if (control == nullptr || m_pFocus != nullptr || !IsInTree(control)) {
        return;
    }
    m_pFocus = control;
    SendEvent(control, UIEVENT_SETFOCUS);
    SendNotify(control, DUI_MSGTYPE_SETFOCUS);
}

bool CPaintManagerUI::SetNextTabControl(bool forward)
{
    if (m_pRoot == nullptr) {
        return false;
    }
    std::vector<CControlUI*> stops;
    // The visitor never accepts a control, so the search covers the whole tree and the stops are
    // listed in its visiting order.
    m_pRoot->FindFirst([&stops](CControlUI* control) {
        if ((control->GetControlFlags() & UIFLAG_TABSTOP) != 0 && control->IsVisible() && control->IsEnabled()) {
            stops.push_back(control);
        }
        return false;
    });
    if (stops.empty()) {
        return false;
    }
    // Focus inside a stop (a list's row) counts as that stop's.
    auto current = stops.end();
    for (CControlUI* at = m_pFocus; at != nullptr && current == stops.end(); at = at->GetParent()) {
        current = std::find(stops.begin(), stops.end(), at);
    }
    const size_t count = stops.size();
    size_t next = forward ? 0 : count - 1;
    if (current != stops.end()) {
        const size_t index = static_cast<size_t>(current - stops.begin());
        // Wraps at both ends. With three stops, forward from index 2 gives 3 % 3 = 0, and back
        // from index 0 gives (0 + 3 - 1) % 3 = 2; adding count first keeps the unsigned value from
        // going below zero. With no current stop, forward starts at the first and back at the
        // last.
        next = forward ? (index + 1) % count : (index + count - 1) % count;
    }
    SetFocus(stops[next]);
    return true;
}

void CPaintManagerUI::SetTimerDriver(ITimerDriver* driver)
{
    // Has to come before the assignment, since KillTimer stops timers through the current driver.
    // Running timers are not carried over to the new one.
    RemoveAllTimers();
    m_pTimerDriver = driver;
}

bool CPaintManagerUI::SetTimer(CControlUI* control, UINT timerId, UINT elapseMs)
{
    if (control == nullptr || m_pTimerDriver == nullptr) {
        return false;
    }
    // A control has at most one timer per id, so setting it again restarts it. The old timer is
    // gone even if the driver then fails to start the new one.
    KillTimer(control, timerId);
    // Each start takes a new token, so a late tick from a killed or restarted timer finds no entry
    // in OnTimerTick and is ignored.
    TimerEntry timer{control, timerId, m_nextTimerToken++};
    if (!m_pTimerDriver->StartTimer(this, timer.token, elapseMs)) {
        return false;
    }
    m_timers.push_back(timer);
    return true;
}

bool CPaintManagerUI::KillTimer(CControlUI* control, UINT timerId)
{
    auto found = std::find_if(m_timers.begin(), m_timers.end(),
                              [&](const TimerEntry& timer) { return timer.control == control && timer.id == timerId; });
    if (found == m_timers.end()) {
        return false;
    }
    // Copied out because erase invalidates the iterator. The entry is gone before the driver is
    // told to stop.
    UINT_PTR token = found->token;
    m_timers.erase(found);
    if (m_pTimerDriver != nullptr) {
        m_pTimerDriver->StopTimer(this, token);
    }
    return true;
}

void CPaintManagerUI::KillTimer(CControlUI* control)
{
    std::vector<UINT> ids;
    for (const TimerEntry& timer : m_timers) {
        if (timer.control == control) {
            ids.push_back(timer.id);
        }
    }
    for (UINT id : ids) {
        KillTimer(control, id);
    }
}

void CPaintManagerUI::RemoveAllTimers()
{
    while (!m_timers.empty()) {
        // Each call erases one entry, so the loop comes to an end.
        KillTimer(m_timers.back().control, m_timers.back().id);
    }
}

void CPaintManagerUI::OnTimerTick(UINT_PTR token)
{
    auto found = std::find_if(m_timers.begin(), m_timers.end(), [&](const TimerEntry& timer) { return timer.token == token; });
    if (found == m_timers.end()) {
        return;
    }
    // Copied out: the control may kill or set timers while it handles the tick.
    CControlUI* control = found->control;
    TEventUI event = MakeEvent(control, UIEVENT_TIMER);
    event.wParam = found->id;
    // The driver's clock takes precedence over the tick count that MakeEvent filled in, so timer
    // events carry the time of the driver that fired them.
    event.dwTimestamp = m_pTimerDriver != nullptr ? m_pTimerDriver->NowMs() : event.dwTimestamp;
    control->Event(event);
}

void CPaintManagerUI::AddStyle(LPCTSTR name, const AttributeList& attributes, bool shared)
{
    (shared ? SharedStyles() : m_styles)[CDuiString(name)] = attributes;
}

void CPaintManagerUI::AddSharedStyle(LPCTSTR name, const AttributeList& attributes)
{
    SharedStyles()[CDuiString(name)] = attributes;
}

// A style of this window hides a shared one of the same name; the two are not merged. The result
// points into the map, so a shared style's pointer must not be kept across RemoveAllSharedStyles.
const AttributeList* CPaintManagerUI::GetStyle(LPCTSTR name) const
{
    auto found = m_styles.find(CDuiString(name));
    return found != m_styles.end() ? &found->second : GetSharedStyle(name);
}

const AttributeList* CPaintManagerUI::GetSharedStyle(LPCTSTR name)
{
    auto found = SharedStyles().find(CDuiString(name));
    return found != SharedStyles().end() ? &found->second : nullptr;
}

void CPaintManagerUI::RemoveAllSharedStyles()
{
    SharedStyles().clear();
}

void CPaintManagerUI::AddDefaultAttributeList(LPCTSTR controlClass, const AttributeList& attributes)
{
    m_defaultAttributes[CDuiString(controlClass)] = attributes;
}

const AttributeList* CPaintManagerUI::GetDefaultAttributeList(LPCTSTR controlClass) const
{
    auto found = m_defaultAttributes.find(CDuiString(controlClass));
    return found != m_defaultAttributes.end() ? &found->second : nullptr;
}

void CPaintManagerUI::UpdateLayout(const RECT& client)
{
    if (m_pRoot == nullptr || !m_bUpdateNeeded) {
        return;
    }
    // Cleared before SetPos, so a NeedUpdate raised during the layout sets it again and is served
    // by the next call rather than lost.
    m_bUpdateNeeded = false;
    m_pRoot->SetPos(client, false);
    Invalidate(client);
}

void CPaintManagerUI::Invalidate(const RECT& rect)
{
    m_rcInvalid = UnionRect(m_rcInvalid, rect);
    // A non-null region means InvalidateChanged is collecting. The area is then merged into the
    // region instead of going to the window, and the generation does not advance.
    if (m_changedRegion == nullptr) {
        ++m_drawingGeneration;
    }
    if (m_changedRegion != nullptr) {
        HRGN area = ::CreateRectRgnIndirect(&rect);
        ::CombineRgn(m_changedRegion, m_changedRegion, area, RGN_OR);
        ::DeleteObject(area);
    } else if (m_hWndPaint != nullptr && IsPaintWindowShown()) {
        // Each request is a round trip to the window system, and a hidden
        // window (one being built, or one in the tray) is painted whole
        // when it is shown.
        ::InvalidateRect(m_hWndPaint, &rect, FALSE);
    }
}

namespace {

// Pixels inside a region.
long long RegionArea(HRGN region)
{
    // The first call, without a buffer, returns the size needed; the second fills the buffer and
    // must report the same size. Any failure counts as area 0.
    const DWORD size = ::GetRegionData(region, 0, nullptr);
    std::vector<BYTE> bytes(size);
    auto* data = reinterpret_cast<RGNDATA*>(bytes.data());
    if (size < sizeof(RGNDATAHEADER) || ::GetRegionData(region, size, data) != size) {
        return 0;
    }
    const auto* rects = reinterpret_cast<const RECT*>(data->Buffer);
    long long area = 0;
    for (DWORD index = 0; index < data->rdh.nCount; ++index) {
        // The rectangles of a region do not overlap, so their areas can be added up. The width is
        // widened before the multiplication so that the product is computed in 64 bits.
        area += static_cast<long long>(RectWidth(rects[index])) * RectHeight(rects[index]);
    }
    return area;
}

}  // namespace

// Every repaint request is a round trip to the window system, so the
// changed areas go as one update. A light effect changes most keys of a
// picture at once: then the rectangle round them, which repaints little
// more, costs the window system and every drawing far less than a region of
// a hundred pieces.
void CPaintManagerUI::InvalidateChanged(CControlUI* control)
{
    if (control == nullptr || !IsPaintWindowShown()) {
        return;
    }
    // From here until the pointer is reset, the Invalidate calls made by the control's own
    // InvalidateChanged add to this region.
    m_changedRegion = ::CreateRectRgn(0, 0, 0, 0);
    control->InvalidateChanged();
    if (m_changedRegion == nullptr) {
        return;  // without a region each area went on its own
    }
    RECT bounds = {};
    // A region without any area is neither simple nor complex, so no repaint is requested. A
    // simple region is one rectangle and its box is exact.
    const int kind = ::GetRgnBox(m_changedRegion, &bounds);
    if (m_hWndPaint != nullptr && kind == SIMPLEREGION) {
        ::InvalidateRect(m_hWndPaint, &bounds, FALSE);
    } else if (m_hWndPaint != nullptr && kind == COMPLEXREGION) {
        const long long boundsArea = static_cast<long long>(RectWidth(bounds)) * RectHeight(bounds);
        // Tests whether the changed share of the box reaches NUMERATOR / DENOMINATOR,
        // cross-multiplied so that no integer division rounds the share down.
        const bool mostlyChanged = RegionArea(m_changedRegion) * DENSE_CHANGE_DENOMINATOR >=
                                   boundsArea * DENSE_CHANGE_NUMERATOR;
        if (mostlyChanged) {
            ::InvalidateRect(m_hWndPaint, &bounds, FALSE);
        } else {
            ::InvalidateRgn(m_hWndPaint, m_changedRegion, FALSE);
        }
    }
    ::DeleteObject(m_changedRegion);
    // Back to null, or later Invalidate calls would go on merging into a deleted region and never
    // reach the window.
    m_changedRegion = nullptr;
}

// Treats m_paintCover as a chain in which each entry is followed by the next control down. The
// last entry, or a control not in the chain, gives null. Writing index + 1 < size() also copes
// with an empty chain, where size() - 1 would wrap round.
const CControlUI* CPaintManagerUI::PaintCoverChildOf(const CControlUI* control) const
{
    for (size_t index = 0; index + 1 < m_paintCover.size(); ++index) {
        if (m_paintCover[index] == control) {
            return m_paintCover[index + 1];
        }
    }
    return nullptr;
}

bool CPaintManagerUI::IsPaintWindowShown() const
{
    // Having no window counts as shown, so InvalidateChanged still runs then and the areas still
    // gather in m_rcInvalid.
    return m_hWndPaint == nullptr || ::IsWindowVisible(m_hWndPaint) != FALSE;
}

void CPaintManagerUI::NeedUpdate()
{
    // Set even while the window is hidden, so the layout is still due at the next UpdateLayout;
    // only the repaint request is skipped.
    m_bUpdateNeeded = true;
    if (m_hWndPaint != nullptr && IsPaintWindowShown()) {
        ::InvalidateRect(m_hWndPaint, nullptr, FALSE);
    }
}

void CPaintManagerUI::SendEvent(CControlUI* control, int type, WPARAM wParam, LPARAM lParam)
{
    if (control == nullptr) {
        return;
    }
    TEventUI event = MakeEvent(control, type);
    event.wParam = wParam;
    event.lParam = lParam;
    control->Event(event);
}

TEventUI CPaintManagerUI::MakeEvent(CControlUI* control, int type) const
{
    TEventUI event;
    event.Type = type;
    event.pSender = control;
    event.dwTimestamp = ::GetTickCount();
    event.ptMouse = m_ptLastMouse;
    return event;
}

CImageCache& CPaintManagerUI::GetImageCache()
{
    // The resource path is process-wide and may change after this window was made.
    if (m_imageCache.GetResourcePath() != GetResourcePath()) {
        m_imageCache.SetResourcePath(GetResourcePath());
    }
    return m_imageCache;
}

const TImageInfo* CPaintManagerUI::GetImageEx(LPCTSTR name, LPCTSTR resourceType, DWORD mask)
{
    // Goes through GetImageCache rather than the member, so that a changed resource path is
    // noticed at each lookup.
    return GetImageCache().GetImageEx(name, resourceType, mask, GetInstance());
}
