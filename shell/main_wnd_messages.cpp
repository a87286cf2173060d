#include <windowsx.h>

#include "device_link/debug_log.h"
#include "devices/device_kind.h"
#include "devices/device_option.h"
#include "devices/halvorn_usb_device.h"
#include "devices/ui_thread_message.h"
#include "platform/duilib/menu_cmd.h"
#include "shell/about_wnd.h"
#include "shell/app_messages.h"
#include "shell/main_wnd.h"
#include "shell/monitor_dpi.h"
#include "shell/set_aside_notice_box.h"
#include "shell/skin_frame.h"

namespace {

constexpr UINT COMPANION_SEND_TIMEOUT_MS = 500;
constexpr int LAYOUT_WIDTH = 1000;
constexpr int LAYOUT_HEIGHT = 640;
constexpr DWORD DEFAULT_MENU_ALIGNMENT = eMenuAlignment_Left | eMenuAlignment_Top;

// The private messages that only the program's own code on the UI thread
// sends; from anywhere else they are refused.
bool IsUiThreadOnlyMessage(UINT message)
{
    return message == MSG_SHOW_PROGRESS || message == MSG_UPDATE_CHECKED || message == MSG_WIRELESS_LINK ||
           message == MSG_INPUT_HOOK;
}

bool IsShownAndNotMinimised(HWND window)
{
    return ::IsWindowVisible(window) && !::IsIconic(window);
}

}  // namespace

LRESULT CMainWnd::HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled)
{
    handled = FALSE;
    if (message == WM_DESTROY) {
        DebugLog(L"退出测试");
        StopWorkerThreads();
        ::PostQuitMessage(0);
        handled = TRUE;
        return 0;
    }
    if (HandleOutsideMessage(message, wParam, lParam) || HandlePowerBroadcast(message, wParam)) {
        return 0;
    }
    // The tray icon and its menu work while suspended, so the program can
    // always be shown or ended.
    if (message == MSG_TRAY_ICON) {
        OnTrayIcon(lParam);
        return 0;
    }
    if (message == WM_TIMER && wParam == TIMER_TRAY_MENU) {
        OnTimer(wParam);
        return 0;
    }
    if (message == WM_MENUCLICK) {
        OnMenuClick(wParam);
        handled = TRUE;
        return 0;
    }
    if (!m_awake) {
        return 0;
    }
    if (!HandleHookMessage(message, wParam, lParam)) {
        HandlePrivateMessage(message, wParam, lParam);
    }
    return 0;
}

bool CMainWnd::HandleOutsideMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ACTIVATE) {
        OnActivate(wParam, reinterpret_cast<HWND>(lParam));
    } else if (message == WM_MOUSELEAVE || message == WM_MOUSEHOVER) {
        const bool inside = message == WM_MOUSEHOVER;
        DebugLog(inside ? L"鼠标移入" : L"鼠标移出");
        if (!m_windowActive) {
            m_mouseInside = inside;
            SetDevicesForeground(inside ? 1 : 0);
        }
    } else if (message == MSG_INSTANCE) {
        DebugLogFormat(L"软件标示 %d，%xd%xd", static_cast<int>(message), static_cast<unsigned>(wParam),
                       static_cast<unsigned>(lParam));
        BringToFront();
    } else if (message == MSG_UPDATE_PROGRESS) {
        if (m_hSettingsWnd != nullptr) {
            ::PostMessageW(m_hSettingsWnd, message, wParam, lParam);
        }
    } else if (message == MSG_LIGHT_CONTROL) {
        OnLightControlMessage(wParam, lParam);
    } else if (message == MSG_BENCHAPP_QUERY) {
        SendDeviceListToBenchApp();
    } else {
        return false;
    }
    return true;
}

// A deactivation of a minimised window carries the minimised state in the
// high word: only the low word tells activation. The skin frame closes when
// the activation goes anywhere but to the frame itself.
void CMainWnd::OnActivate(WPARAM wParam, HWND other)
{
    const bool active = LOWORD(wParam) != WA_INACTIVE;
    CSkinFrame* frame = CSkinFrame::GetOpen();
    if (!active && frame != nullptr && frame->GetHWND() != other) {
        frame->RequestClose();
    }
    if (!active) {
        ReleaseSingleKeyHook();
    }
    m_windowActive = active;
    m_mouseInside = active;
    SetDevicesForeground(active ? 1 : 0);
}

void CMainWnd::OnLightControlMessage(WPARAM wParam, LPARAM lParam)
{
    if (wParam != 1 || (lParam != 0 && lParam != 1)) {
        return;
    }
    ApplyLightControl(static_cast<int>(lParam));
}

void CMainWnd::ApplyLightControl(int enabled)
{
    m_lightControl = enabled;
    CControlUI* status = m_pm.FindControl(L"control_light_status");
    if (status != nullptr) {
        status->SetText(enabled != 0 ? L"控制灯光" : L"不控制灯光");
    }
    SetLightControlEnabled(enabled);
}

// A kind that lights itself (the headset) keeps its own light.
void CMainWnd::SetLightControlEnabled(int enabled)
{
    m_devices.ForEach([enabled](CHalvornUSBDevice& device) {
        if (DeviceKindOrDefault(device.GetDeviceType()).FollowsLightControl) {
            device.SetLightOutput(enabled);
        }
    });
}

// Both resume broadcasts end the suspended state, so a missed one cannot
// leave the program deaf.
bool CMainWnd::HandlePowerBroadcast(UINT message, WPARAM wParam)
{
    if (message != WM_POWERBROADCAST) {
        return false;
    }
    if (wParam == PBT_APMRESUMEAUTOMATIC || wParam == PBT_APMRESUMESUSPEND) {
        m_awake = true;
        SetLightControlEnabled(m_lightControl);
    } else if (wParam == PBT_APMSUSPEND) {
        m_awake = false;
        SetLightControlEnabled(0);
    }
    return true;
}

void CMainWnd::HandlePrivateMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (IsUiThreadOnlyMessage(message) && !TakeOwnUiThreadMessage(message, wParam, lParam)) {
        return;
    }
    switch (message) {
    case WM_DISPLAYCHANGE:
        DebugLog(L"显示器分辨率发生变化");
        m_displayChanged = true;
        OnDisplayChange();
        break;
    case WM_TIMER: OnTimer(wParam); break;
    case WM_DPICHANGED: OnDpiChanged(wParam, lParam); break;
    case MSG_SHOW_PROGRESS:
        if (CControlUI* progress = m_pm.FindControl(L"setting_progress")) {
            progress->SetVisible(true);
        }
        break;
    case MSG_DEVICE_ARRIVED:
    case MSG_DEVICE_REMOVED:
        // While the workers stop, the scanner's last sends are answered and dropped.
        if (!m_stopping) {
            message == MSG_DEVICE_ARRIVED ? OnDeviceArrived(wParam, lParam) : OnDeviceRemoved(wParam, lParam);
        }
        break;
    case MSG_INPUT_HOOK: OnInputHookSwitch(wParam); break;
    case MSG_SHOW_SETTINGS: ShowSettingsWindow(1); break;
    case MSG_UPDATE_CHECKED:
        if (CControlUI* settings = m_pm.FindControl(L"setbtn")) {
            settings->SetAttribute(L"foreimage", L"");
        }
        break;
    case MSG_WIRELESS_LINK: OnDeviceOptionCommand(wParam, lParam); break;
    // Any program can post it: ChangeLanguage takes only a position of the list.
    // The key captions are language texts too.
    case MSG_LANGUAGE_CHANGED:
        ChangeLanguage(static_cast<int>(wParam));
        RefreshKeyCaptions();
        break;
    case MSG_DEVICE_SYNC_REQUEST:
        if (CHalvornUSBDevice* device = FindOwnDevice(wParam)) {
            device->DrainSyncRequests();
        }
        break;
    default: break;
    }
}

// Only the window's own timers are killed here: the controls' timers share
// the window and must keep running.
// The message carries a pointer that any process could send: only a device
// of our own lists is acted on.
CHalvornUSBDevice* CMainWnd::FindOwnDevice(WPARAM wParam) const
{
    const auto* named = reinterpret_cast<const CHalvornUSBDevice*>(wParam);
    CHalvornUSBDevice* found = nullptr;
    m_devices.ForEach([&](CHalvornUSBDevice& device) {
        if (&device == named) {
            found = &device;
        }
    });
    return found;
}

void CMainWnd::OnTimer(UINT_PTR timerId)
{
    if (timerId != TIMER_DPI_CHECK && timerId != TIMER_TRAY_MENU && timerId != TIMER_PROFILE_SWITCH &&
        timerId != TIMER_GAME_LIGHT_END && timerId != TIMER_SET_ASIDE_NOTICE) {
        return;
    }
    ::KillTimer(m_hWnd, timerId);
    if (timerId == TIMER_SET_ASIDE_NOTICE) {
        ShowSetAsideNotices(m_hWnd, m_dpi);
    } else if (timerId == TIMER_DPI_CHECK) {
        ApplyMonitorDpi();
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    } else if (timerId == TIMER_TRAY_MENU) {
        ShowTrayMenu();
    } else if (timerId == TIMER_PROFILE_SWITCH) {
        OnProfileSelected();
    } else if (timerId == TIMER_GAME_LIGHT_END) {
        RestoreLightAfterGameEvent();
    }
}

void CMainWnd::OnTrayIcon(LPARAM lParam)
{
    if (lParam == WM_LBUTTONUP) {
        ToggleFromTray();
    } else if (lParam == WM_RBUTTONUP) {
        ::SetTimer(m_hWnd, TIMER_TRAY_MENU, 10, nullptr);
    }
}

void CMainWnd::ToggleFromTray()
{
    ShowNoDeviceHint();
    const bool wasShown = IsShownAndNotMinimised(m_hWnd);
    CloseChildWindows();
    if (wasShown) {
        ShowWindow(false, false);
        return;
    }
    ShowWindow(true);
    ApplyMonitorDpi();
    SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    RaiseWithoutStayingOnTop();
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    if (m_pm.GetRoot() != nullptr) {
        m_pm.GetRoot()->NeedUpdate();
    }
    m_pm.NeedUpdate();
}

// Only a record our own menu issued is read and freed: another process can
// send this message with any value.
void CMainWnd::OnMenuClick(WPARAM wParam)
{
    auto* record = reinterpret_cast<MenuCmd*>(wParam);
    if (record == nullptr || !IsIssuedMenuCmd(record)) {
        return;
    }
    const CDuiString name = record->name;
    CPaintManagerUI::DeleteMenuCmd(record);
    if (name == L"exit") {
        CloseChildWindows();
        Close(IDOK);
        return;
    }
    OnMenuCommand(name);
}

void CMainWnd::ApplyMonitorDpi()
{
    const bool wasShown = IsShownAndNotMinimised(m_hWnd);
    if (!wasShown) {
        SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    }
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    ::GetMonitorInfoW(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor);
    int dpi = ChooseDpi(monitor.rcMonitor.right - monitor.rcMonitor.left,
                        monitor.rcMonitor.bottom - monitor.rcMonitor.top);
    if (!IsAcceptedDpi(dpi)) {
        DebugLog(L"MAIN_WND DPI SET ERROR");
        dpi = 96;
    }
    m_dpi = dpi;
    CPaintManagerUI::SetAllDPI(96);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, LAYOUT_WIDTH, LAYOUT_HEIGHT,
                   SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER | SWP_FRAMECHANGED);
    CPaintManagerUI::SetAllDPI(dpi);
    CenterWindow();
    ShowWindow(wasShown, false);
}

void CMainWnd::OnDisplayChange()
{
    ApplyMonitorDpi();
}

// The system sends this on the window's own thread, with a rectangle of its
// own in lParam; the same number sent by another thread or program carries
// a pointer that means nothing here, and a posted one never reaches this
// handler (see MessageHandler).
void CMainWnd::OnDpiChanged(WPARAM wParam, LPARAM lParam)
{
    const int dpi = LOWORD(wParam);
    if (::InSendMessage() || dpi != HIWORD(wParam) || !IsAcceptedDpi(dpi)) {
        return;
    }
    m_pm.SetDPI(dpi);
    m_pm.ResetDPIAssets();
    const auto* suggested = reinterpret_cast<const RECT*>(lParam);
    if (suggested != nullptr) {
        ::SetWindowPos(m_hWnd, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                       suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CenterWindow();
    if (m_pm.GetRoot() != nullptr) {
        m_pm.GetRoot()->NeedUpdate();
    }
    DebugLog(L"界面 DPI 发生变化");
}

// The loop's look at queued messages: the system only ever sends a DPI
// change, so a posted one comes from another program.
LRESULT CMainWnd::MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    if (message == WM_DPICHANGED) {
        handled = true;
        return 0;
    }
    return WindowImplBase::MessageHandler(message, wParam, lParam, handled);
}

void CMainWnd::CloseChildWindows()
{
    for (HWND child : {m_hSettingsWnd, m_hAboutWnd}) {
        if (child != nullptr) {
            ::SendMessageW(child, WM_CLOSE, 0, 0);
        }
    }
}

void CMainWnd::ShowTrayMenu()
{
    delete m_pTrayMenu;
    m_pTrayMenu = new CMenuWnd;
    POINT point = {};
    ::GetCursorPos(&point);
    DWORD alignment = DEFAULT_MENU_ALIGNMENT;
    HWND taskbar = ::FindWindowW(L"Shell_TrayWnd", nullptr);
    RECT taskbarRect = {};
    const bool hasTaskbar = taskbar != nullptr && ::GetWindowRect(taskbar, &taskbarRect);
    GetTrayMenuPosition(hasTaskbar ? &taskbarRect : nullptr, point, alignment);
    m_pTrayMenu->Init(nullptr, L"menu.xml", point, &m_pm, nullptr, alignment);
}

void CMainWnd::GetTrayMenuPosition(const RECT* taskbar, POINT& point, DWORD& alignment)
{
    if (taskbar == nullptr) {
        return;
    }
    const LONG width = taskbar->right - taskbar->left;
    const LONG height = taskbar->bottom - taskbar->top;
    if (taskbar->left == 0 && taskbar->top == 0 && width > height) {
        point.y = height + 1;
        alignment = eMenuAlignment_Top | eMenuAlignment_Right;
    } else if (taskbar->left == 0 && taskbar->top == 0 && height > width) {
        point.x = width + 1;
        alignment = eMenuAlignment_Left | eMenuAlignment_Bottom;
    } else if (taskbar->left == 0 && taskbar->top > 0) {
        point.y = taskbar->top - 20;
        alignment = eMenuAlignment_Right | eMenuAlignment_Bottom;
    } else if (taskbar->left >= 1 && taskbar->top == 0) {
        point.x = taskbar->left - 1;
        alignment = eMenuAlignment_Right | eMenuAlignment_Bottom;
    }
}

// A hung or hostile window of that title must not stop the UI thread, nor
// may a flood of queries: a query that comes while an answer is being sent
// (the send lets sent messages in) is dropped, and the queries already
// queued are answered by this one answer.
void CMainWnd::SendDeviceListToBenchApp()
{
    if (m_answeringCompanion) {
        return;
    }
    HWND companion = ::FindWindowW(nullptr, L"BenchApp");
    if (companion == nullptr) {
        return;
    }
    m_answeringCompanion = true;
    BenchAppDeviceList block = BuildBenchAppDeviceList(GetDeviceKindRows());
    COPYDATASTRUCT data = {};
    data.dwData = BENCH_APP_LIST_DATA_ID;
    data.cbData = static_cast<DWORD>(block.size());
    data.lpData = block.data();
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(companion, WM_COPYDATA, reinterpret_cast<WPARAM>(m_hWnd),
                          reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, COMPANION_SEND_TIMEOUT_MS, &result);
    MSG queued;
    while (::PeekMessageW(&queued, m_hWnd, MSG_BENCHAPP_QUERY, MSG_BENCHAPP_QUERY, PM_REMOVE)) {
    }
    m_answeringCompanion = false;
}
