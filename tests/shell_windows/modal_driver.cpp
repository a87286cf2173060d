/*
 * Closes or clicks modal windows from a thread timer: the static Tick hands each call through
 * g_driver to OnTick, which looks for the window and runs the action. Create the driver on the
 * thread that runs the modal loop and before that loop starts, since the timer fires only while
 * that thread dispatches messages. g_driver holds one pointer, so only one driver may be alive at
 * a time.
 */
#include "tests/shell_windows/modal_driver.h"

#include "platform/duilib/control.h"

namespace {

const UINT TICK_MS = 20;
const DWORD BOUND_MS = 20000;
CModalDriver* g_driver = nullptr;

}  // namespace

CModalDriver::CModalDriver(const wchar_t* windowClass, std::function<bool(HWND)> action)
    : m_windowClass(windowClass), m_action(std::move(action)), m_started(::GetTickCount())
{
    g_driver = this;
    m_timer = ::SetTimer(nullptr, 0, TICK_MS, Tick);
}

CModalDriver::~CModalDriver()
{
    ::KillTimer(nullptr, m_timer);
    g_driver = nullptr;
}

void CALLBACK CModalDriver::Tick(HWND, UINT, UINT_PTR timer, DWORD)
{
    // Comparing ids keeps a late tick of an earlier timer away from the current driver.
    if (g_driver != nullptr && g_driver->m_timer == timer) {
        g_driver->OnTick();
    }
}

void CModalDriver::OnTick()
{
    HWND window = ::FindWindowW(m_windowClass, nullptr);
    if (window == nullptr || !::IsWindowVisible(window)) {
        return;
    }
    // Time counts from construction, not from the window's appearance; the unsigned subtraction
    // stays right when the tick count wraps.
    if (::GetTickCount() - m_started > BOUND_MS) {
        m_timedOut = true;
        ::KillTimer(nullptr, m_timer);
        ::DestroyWindow(window);
        return;
    }
    if (!m_acted && m_action(window)) {
        m_acted = true;
        ::KillTimer(nullptr, m_timer);
    }
}

CPaintManagerUI* ManagerOf(HWND window)
{
    for (CPaintManagerUI* manager : CPaintManagerUI::GetAllManagers()) {
        if (manager->GetPaintWindow() == window) {
            return manager;
        }
    }
    return nullptr;
}

bool ClickControl(HWND window, LPCTSTR name)
{
    CPaintManagerUI* manager = ManagerOf(window);
    CControlUI* control = manager != nullptr ? manager->FindControl(name) : nullptr;
    // An empty rectangle means the layout has not run yet, so its centre would be meaningless.
    if (control == nullptr || !control->IsVisible() || IsRectEmptyUI(control->GetPos())) {
        return false;
    }
    const RECT& area = control->GetPos();
    const LPARAM centre = MAKELPARAM((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    ::PostMessageW(window, WM_MOUSEMOVE, 0, centre);
    ::PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    ::PostMessageW(window, WM_LBUTTONUP, 0, centre);
    return true;
}
