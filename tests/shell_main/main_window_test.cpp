#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "devices/halvorn_usb_device.h"
#include "platform/duilib/duilib.h"
#include "platform/duilib/menu_cmd.h"
#include "shell/app_messages.h"
#include "shell/app_setup.h"
#include "shell/main_wnd.h"
#include "shell/monitor_dpi.h"
#include "tests/support/debug_log_capture.h"
#include "tests/support/wait_for.h"

namespace {

// Runs the window's queue the way the message loop would; notes the quit.
bool PumpMessages()
{
    bool quit = false;
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            quit = true;
            continue;
        }
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return quit;
}

// A top-level window that notes what the main window sends it: a close, or
// the companion program's device list.
class RecordingWindow {
public:
    explicit RecordingWindow(const wchar_t* title)
    {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = Procedure;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"QorantRecordingWindow";
        ::RegisterClassW(&windowClass);
        m_window = ::CreateWindowExW(0, windowClass.lpszClassName, title, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                     windowClass.hInstance, nullptr);
        ::SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~RecordingWindow() { ::DestroyWindow(m_window); }

    HWND Window() const { return m_window; }
    int Closes() const { return m_closes; }
    ULONG_PTR DataId() const { return m_dataId; }
    const std::vector<uint8_t>& Data() const { return m_data; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<RecordingWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self != nullptr && message == WM_CLOSE) {
            ++self->m_closes;
            return 0;
        }
        if (self != nullptr && message == WM_COPYDATA) {
            const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
            self->m_dataId = data->dwData;
            const auto* bytes = static_cast<const uint8_t*>(data->lpData);
            self->m_data.assign(bytes, bytes + data->cbData);
            return TRUE;
        }
        return ::DefWindowProcW(window, message, wParam, lParam);
    }

    HWND m_window = nullptr;
    int m_closes = 0;
    ULONG_PTR m_dataId = 0;
    std::vector<uint8_t> m_data;
};

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SetupResourcesAndControls());
        RegisterInstanceMessage();
        RegisterAppMessages();
        window = std::make_unique<CMainWnd>();
        ASSERT_NE(window->Create(nullptr, L"QORANT test", WS_POPUP, 0, 0, 0, 800, 572), nullptr);
    }

    void TearDown() override
    {
        if (::IsWindow(window->GetHWND())) {
            ::DestroyWindow(window->GetHWND());
        }
        PumpMessages();
        window.reset();
        CResourceManager::GetInstance()->Release();
    }

    // The first "windowinit", then the scanner's first pass brings it up.
    void StartAndWaitUntilShown()
    {
        window->OnWindowInit();
        ASSERT_TRUE(WaitFor([&] {
            PumpMessages();
            return ::IsWindowVisible(window->GetHWND()) != FALSE;
        }));
    }

    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return ::SendMessageW(window->GetHWND(), message, wParam, lParam);
    }

    CControlUI* Find(const wchar_t* name) { return window->GetPaintManager().FindControl(name); }

    bool IsShown() { return ::IsWindowVisible(window->GetHWND()) != FALSE; }

    std::unique_ptr<CMainWnd> window;
};

TEST_F(MainWindow, CreatesItsOwnControlsByTagInAnyCaseAndLeavesOtherTagsToTheFactory)
{
    struct Case {
        const wchar_t* tag;
        const wchar_t* className;
    };
    const Case cases[] = {
        {L"CircleProgress", L"CircleProgress"},     {L"circleprogress", L"CircleProgress"},
        {L"SELECTPANEL", L"SelectPanel"},           {L"DeviceKeyButton", L"DeviceKeyButton"},
        {L"HandImgButton", L"HandImgButton"},       {L"handImgSelectButton", L"HandImgSelectButton"},
        {L"RedioMacroButton", L"RedioMacroButton"}, {L"halvornkeyboarddevice", L"HalvornKeyboardDevice"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CControlUI> control(window->CreateControl(c.tag));
        ASSERT_NE(control, nullptr) << c.tag;
        EXPECT_EQ(control->GetClass(), CDuiString(c.className)) << c.tag;
    }
    EXPECT_EQ(window->CreateControl(L"NoSuchControl"), nullptr);
    EXPECT_EQ(window->CreateControl(L"Button"), nullptr);
    // A sub-layout tag whose file the skin does not have builds nothing.
    EXPECT_EQ(window->CreateControl(L"VirtualSetControlUI"), nullptr);
}

// The selector and power layouts hold registered classes only, so they are
// built as the page builder builds them, with the window's callback.
TEST_F(MainWindow, TheDeviceEntryAndPowerLayoutsBuildWithTheControlsTheirCodeFinds)
{
    CPaintManagerUI& manager = window->GetPaintManager();
    std::unique_ptr<CControlUI> entry(
        CDialogBuilder().Create(L"XML\\CustomControlXML\\DeviceOption.xml", nullptr, window.get(), &manager));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetClass(), CDuiString(L"DeviceOption"));
    for (const wchar_t* name : {L"device_select", L"synchro_device_select", L"device_select_name"}) {
        EXPECT_NE(manager.FindSubControlByName(entry.get(), name), nullptr) << name;
    }
    std::unique_ptr<CControlUI> power(
        CDialogBuilder().Create(L"XML\\CustomControlXML\\MpDevicePower.xml", nullptr, window.get(), &manager));
    EXPECT_NE(power, nullptr);
}

TEST_F(MainWindow, StartsHiddenWithTheScannerAloneThenComesUpShowingTheNoDeviceHint)
{
    window->OnWindowInit();
    EXPECT_FALSE(IsShown());
    EXPECT_TRUE(window->IsWorkerRunning(kScanThreadSlot));
    for (int slot = 1; slot < kWorkerSlotCount; ++slot) {
        EXPECT_FALSE(window->IsWorkerRunning(slot)) << slot;
    }
    EXPECT_EQ(window->GetScreenWidth(), ::GetSystemMetrics(SM_CXSCREEN));
    ASSERT_TRUE(WaitFor([&] {
        PumpMessages();
        return IsShown();
    }));
    ASSERT_NE(Find(L"No_device_Link"), nullptr);
    EXPECT_TRUE(Find(L"No_device_Link")->IsVisible());
    EXPECT_EQ(::GetWindowLongPtrW(window->GetHWND(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
}

TEST_F(MainWindow, ASecondWindowInitStartsNothingMore)
{
    window->OnWindowInit();
    window->OnWindowInit();
    EXPECT_TRUE(window->IsWorkerRunning(kScanThreadSlot));
    EXPECT_FALSE(window->IsWorkerRunning(kLightSyncThreadSlot + 1));
}

TEST_F(MainWindow, DestructionStopsTheWorkersAndEndsTheLoop)
{
    StartAndWaitUntilShown();
    ::DestroyWindow(window->GetHWND());
    EXPECT_FALSE(window->IsWorkerRunning(kScanThreadSlot));
    EXPECT_TRUE(window->IsStopping());
    EXPECT_TRUE(PumpMessages());
}

// A worker that, told to stop, still reports a device removal to the window
// synchronously, as the scanner may.
DWORD WINAPI SendsWhileStopping(LPVOID param)
{
    auto* worker = static_cast<WorkerThreadParam*>(param);
    ::WaitForSingleObject(worker->stopEvent, INFINITE);
    ::SendMessageW(worker->owner->GetHWND(), MSG_DEVICE_REMOVED, 0, 0);
    return 0;
}

TEST_F(MainWindow, AWorkerSendingToTheWindowWhileItStopsEndsWithoutForce)
{
    StartAndWaitUntilShown();
    window->StartWorkerThread(kLightSyncThreadSlot, SendsWhileStopping);
    ASSERT_TRUE(window->IsWorkerRunning(kLightSyncThreadSlot));
    DebugLogCapture log;
    ::DestroyWindow(window->GetHWND());
    EXPECT_FALSE(window->IsWorkerRunning(kLightSyncThreadSlot));
    EXPECT_FALSE(log.Contains(L"超时"));
    const auto lines = log.Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::wstring(L"所有对象处于激发状态")), 2);
}

TEST_F(MainWindow, TheDpiCheckSizesTheWindowForItsScreen)
{
    StartAndWaitUntilShown();
    Send(WM_TIMER, TIMER_DPI_CHECK);
    MONITORINFO monitor = {sizeof(monitor)};
    ::GetMonitorInfoW(::MonitorFromWindow(window->GetHWND(), MONITOR_DEFAULTTONEAREST), &monitor);
    const int dpi = ChooseDpi(monitor.rcMonitor.right - monitor.rcMonitor.left,
                              monitor.rcMonitor.bottom - monitor.rcMonitor.top);
    EXPECT_EQ(window->GetDPI(), dpi);
    RECT place = {};
    ::GetWindowRect(window->GetHWND(), &place);
    EXPECT_EQ(place.right - place.left, 1000 * dpi / 96);
    EXPECT_EQ(place.bottom - place.top, 640 * dpi / 96);
    EXPECT_TRUE(IsShown());
}

TEST_F(MainWindow, LightControlFromAnotherProgramSetsTheFlagAndItsLiteralText)
{
    struct Case {
        WPARAM wParam;
        LPARAM lParam;
        int flag;
        const wchar_t* text;
    };
    const Case cases[] = {
        {1, 0, 0, L"不控制灯光"},
        {2, 1, 0, L"不控制灯光"},
        {1, 1, 1, L"控制灯光"},
        {0, 0, 1, L"控制灯光"},
    };
    ASSERT_NE(Find(L"control_light_status"), nullptr);
    EXPECT_EQ(Find(L"control_light_status")->GetText(), CDuiString(L"控制灯光"));
    for (const Case& c : cases) {
        Send(MSG_LIGHT_CONTROL, c.wParam, c.lParam);
        EXPECT_EQ(window->GetLightControl(), c.flag) << c.wParam << "," << c.lParam;
        EXPECT_EQ(Find(L"control_light_status")->GetText(), CDuiString(c.text));
    }
}

TEST_F(MainWindow, WhileSuspendedPrivateMessagesAreIgnoredButTheTrayStillWorks)
{
    StartAndWaitUntilShown();
    CControlUI* progress = Find(L"setting_progress");
    ASSERT_NE(progress, nullptr);
    ASSERT_FALSE(progress->IsVisible());

    Send(WM_POWERBROADCAST, PBT_APMSUSPEND);
    EXPECT_FALSE(window->IsAwake());
    Send(MSG_SHOW_PROGRESS);
    EXPECT_FALSE(progress->IsVisible());
    Send(MSG_TRAY_ICON, 0, WM_LBUTTONUP);
    EXPECT_FALSE(IsShown());
    Send(MSG_TRAY_ICON, 0, WM_LBUTTONUP);
    EXPECT_TRUE(IsShown());

    for (WPARAM resume : {static_cast<WPARAM>(PBT_APMRESUMESUSPEND), static_cast<WPARAM>(PBT_APMRESUMEAUTOMATIC)}) {
        Send(WM_POWERBROADCAST, PBT_APMSUSPEND);
        Send(WM_POWERBROADCAST, resume);
        EXPECT_TRUE(window->IsAwake()) << resume;
    }
    Send(MSG_SHOW_PROGRESS);
    EXPECT_TRUE(progress->IsVisible());
}

TEST_F(MainWindow, TheTrayToggleClosesTheChildWindowsFirst)
{
    StartAndWaitUntilShown();
    RecordingWindow settings(L"settings");
    RecordingWindow about(L"about");
    window->SetChildWindows(settings.Window(), about.Window());
    Send(MSG_TRAY_ICON, 0, WM_LBUTTONUP);
    EXPECT_FALSE(IsShown());
    EXPECT_EQ(settings.Closes(), 1);
    EXPECT_EQ(about.Closes(), 1);
}

TEST_F(MainWindow, TheCompanionProgramGetsTheDeviceListBlock)
{
    Send(MSG_BENCHAPP_QUERY);
    RecordingWindow companion(L"BenchApp");
    Send(MSG_BENCHAPP_QUERY);
    EXPECT_EQ(companion.DataId(), kBenchAppListDataId);
    const BenchAppDeviceList expected = BuildBenchAppDeviceList(window->GetDeviceKindRows());
    ASSERT_EQ(companion.Data().size(), kBenchAppListBytes);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), companion.Data().begin()));
    EXPECT_EQ(companion.Data()[0], 2);
    EXPECT_EQ(companion.Data()[4], 3);
    EXPECT_EQ(companion.Data()[12], 2);
}

TEST_F(MainWindow, ARightClickOnTheTrayOpensOneTrayMenuThroughItsTimer)
{
    StartAndWaitUntilShown();
    Send(MSG_TRAY_ICON, 0, WM_RBUTTONUP);
    ASSERT_TRUE(WaitFor([&] {
        PumpMessages();
        return window->GetTrayMenu() != nullptr;
    }));
    CMenuWnd* first = window->GetTrayMenu();
    EXPECT_TRUE(::IsWindow(first->GetHWND()));
    Send(WM_TIMER, TIMER_TRAY_MENU);
    EXPECT_NE(window->GetTrayMenu(), nullptr);
    EXPECT_TRUE(::IsWindow(window->GetTrayMenu()->GetHWND()));
    EXPECT_EQ(::FindWindowExW(nullptr, window->GetTrayMenu()->GetHWND(), L"QorantMenuWnd", nullptr), nullptr);
}

class CountingTimerControl : public CControlUI {
public:
    void DoEvent(TEventUI& event) override
    {
        if (event.Type == UIEVENT_TIMER) {
            ++ticks;
        }
        CControlUI::DoEvent(event);
    }
    int ticks = 0;
};

TEST_F(MainWindow, TheControlsTimersKeepRunningBesideTheWindowsOwn)
{
    auto* control = new CountingTimerControl;
    auto* root = static_cast<CContainerUI*>(window->GetPaintManager().GetRoot()->GetInterface(DUI_CTR_CONTAINER));
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(root->Add(control));
    ASSERT_TRUE(window->GetPaintManager().SetTimer(control, 7, 10));
    EXPECT_TRUE(WaitFor([&] {
        PumpMessages();
        return control->ticks >= 3;
    }));
    window->GetPaintManager().KillTimer(control);
}

TEST_F(MainWindow, ADeviceSyncRequestNamingNoDeviceOfOursIsIgnored)
{
    CHalvornUSBDevice stranger;
    Send(MSG_DEVICE_SYNC_REQUEST, reinterpret_cast<WPARAM>(&stranger));
    Send(MSG_DEVICE_SYNC_REQUEST, 0x1234);
    EXPECT_TRUE(::IsWindow(window->GetHWND()));
}

TEST_F(MainWindow, ActivationFollowsTheLowWordOnly)
{
    Send(WM_ACTIVATE, WA_ACTIVE);
    EXPECT_TRUE(window->IsWindowActive());
    EXPECT_TRUE(window->IsMouseInside());
    // A minimised window being deactivated carries its state in the high word.
    Send(WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 1));
    EXPECT_FALSE(window->IsWindowActive());
    EXPECT_FALSE(window->IsMouseInside());
}

TEST_F(MainWindow, TheCloseButtonHidesTheWindowWithoutClosingIt)
{
    StartAndWaitUntilShown();
    TNotifyUI click;
    click.sType = DUI_MSGTYPE_CLICK;
    click.pSender = Find(L"closebtn");
    ASSERT_NE(click.pSender, nullptr);
    window->Notify(click);
    PumpMessages();
    EXPECT_TRUE(::IsWindow(window->GetHWND()));
    EXPECT_FALSE(IsShown());
}

TEST_F(MainWindow, OnlyAMenuRecordOfOurOwnIsActedOn)
{
    MenuCmd forged;
    forged.name = L"exit";
    Send(WM_MENUCLICK, reinterpret_cast<WPARAM>(&forged));
    PumpMessages();
    EXPECT_TRUE(::IsWindow(window->GetHWND()));
    EXPECT_EQ(forged.name, CDuiString(L"exit"));

    MenuCmd* issued = IssueMenuCmd();
    issued->name = L"exit";
    Send(WM_MENUCLICK, reinterpret_cast<WPARAM>(issued));
    EXPECT_FALSE(IsIssuedMenuCmd(issued));
    ASSERT_TRUE(WaitFor([&] {
        PumpMessages();
        return !::IsWindow(window->GetHWND());
    }));
}

}  // namespace
