/*
 * Runs the main window as a live window and sends it the messages that Windows, the tray, other
 * programs and its own code would send, then checks its state, its visibility and its worker
 * slots. The fixture makes a new window for each test; those that need it on screen first start
 * the workers and wait for the scanner to bring it up. No message loop runs in the background. A
 * send from the test's own thread takes effect at once, while posted messages, timers and sends
 * from other threads are handled only when the test pumps the queue or the window's own code does.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "devices/device_option.h"
#include "devices/halvorn_usb_device.h"
#include "devices/ui_thread_message.h"
#include "platform/duilib/duilib.h"
#include "platform/duilib/menu_cmd.h"
#include "platform/duilib/reflected_messages.h"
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
        // PeekMessage hands out WM_QUIT like any other message, so it is picked out by hand. The
        // loop goes on after it, so that nothing stays in the thread's queue for the next test.
        if (message.message == WM_QUIT) {
            quit = true;
            continue;
        }
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return quit;
}

// Runs the queue as the program's message loop does, through the windows'
// filters of queued messages.
void PumpThroughMessageLoop()
{
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // True means that a filter has dealt with the message, so it must not be dispatched as
        // well.
        if (!CPaintManagerUI::TranslateMessage(&message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
}

// Runs the work on another thread, answering what it sends to this thread's
// windows until it is done.
void OnAnotherThread(const std::function<void()>& work)
{
    std::atomic<bool> done{false};
    std::thread other([&] {
        work();
        done = true;
    });
    // Joining straight away would deadlock: a SendMessage from the other thread blocks until this
    // thread takes it, and PeekMessage is where such sends are delivered.
    while (!done.load()) {
        PumpMessages();
        ::Sleep(1);
    }
    other.join();
}

// A window that notes what the main window sends it: a close, the companion
// program's device list, or a reflected command. A top-level window unless
// a parent is given.
class RecordingWindow {
public:
    explicit RecordingWindow(const wchar_t* title, HWND parent = nullptr)
    {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = Procedure;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        // One class serves all the recorders. Registering it again fails, and the result is
        // ignored because the first registration still stands.
        windowClass.lpszClassName = L"QorantRecordingWindow";
        ::RegisterClassW(&windowClass);
        m_window = ::CreateWindowExW(0, windowClass.lpszClassName, title, parent != nullptr ? WS_CHILD : WS_POPUP,
                                     0, 0, 10, 10, parent, nullptr, windowClass.hInstance, nullptr);
        ::SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~RecordingWindow() { ::DestroyWindow(m_window); }

    HWND Window() const { return m_window; }
    int Closes() const { return m_closes; }
    ULONG_PTR DataId() const { return m_dataId; }
    const std::vector<uint8_t>& Data() const { return m_data; }
    int CopyDataCount() const { return m_copyDataCount; }
    int ReflectedCommands() const { return m_reflectedCommands; }
    // Called inside each WM_COPYDATA, as a companion that asks again would.
    std::function<void()> OnCopyData;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // Null for the messages sent during creation, before the constructor has stored the
        // pointer; these get the default handling.
        auto* self = reinterpret_cast<RecordingWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self != nullptr && message == WM_CLOSE) {
            ++self->m_closes;
            // The default handling would destroy the window. Kept alive, it can count a second
            // close too.
            return 0;
        }
        if (self != nullptr && message == WM_COPYDATA) {
            const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
            self->m_dataId = data->dwData;
            const auto* bytes = static_cast<const uint8_t*>(data->lpData);
            // The block belongs to the sender and is valid only during this message, so its bytes
            // are copied.
            self->m_data.assign(bytes, bytes + data->cbData);
            ++self->m_copyDataCount;
            // The count has gone up by now, so a callback that sends a new query sees this answer
            // already counted.
            if (self->OnCopyData) {
                self->OnCopyData();
            }
            return TRUE;
        }
        if (self != nullptr && message == REFLECTED_COMMAND) {
            ++self->m_reflectedCommands;
            return 0;
        }
        return ::DefWindowProcW(window, message, wParam, lParam);
    }

    HWND m_window = nullptr;
    int m_closes = 0;
    ULONG_PTR m_dataId = 0;
    std::vector<uint8_t> m_data;
    int m_copyDataCount = 0;
    int m_reflectedCommands = 0;
};

// Gives each test its own main window on the test's thread. Tests may destroy that window
// themselves; the teardown copes with both cases.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SetupResourcesAndControls());
        RegisterInstanceMessage();
        RegisterAppMessages();
        window = std::make_unique<CMainWnd>();
        // Without WS_VISIBLE the window starts hidden, so its becoming visible later is the
        // program's own doing.
        ASSERT_NE(window->Create(nullptr, L"QORANT test", WS_POPUP, 0, 0, 0, 800, 572), nullptr);
    }

    void TearDown() override
    {
        if (::IsWindow(window->GetHWND())) {
            ::DestroyWindow(window->GetHWND());
        }
        // Takes the WM_QUIT posted by the destruction out of the queue. The tests share one
        // thread, so the next one would find it otherwise.
        PumpMessages();
        // The object goes only after its window, whose procedure uses it until the last message.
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
        // On the window's own thread SendMessage calls the window procedure directly, so the
        // effect can be checked without pumping.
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
        // The tag is matched in any case, but the class name comes back in one fixed spelling:
        // SELECTPANEL gives SelectPanel. The caller owns the new control.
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
        // The entry is not added to the page, so its controls are looked up below it and not by
        // the page's own name search.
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
    for (int slot = 0; slot < WORKER_SLOT_COUNT; ++slot) {
        // Every slot is checked, so a worker in an unexpected slot fails as well. Two are expected
        // to run: the scanner and the light sync.
        EXPECT_EQ(window->IsWorkerRunning(slot), slot == SCAN_THREAD_SLOT || slot == LIGHT_SYNC_THREAD_SLOT) << slot;
    }
    EXPECT_EQ(window->GetScreenWidth(), ::GetSystemMetrics(SM_CXSCREEN));
    ASSERT_TRUE(WaitFor([&] {
        PumpMessages();
        return IsShown();
    }));
    ASSERT_NE(Find(L"No_device_Link"), nullptr);
    EXPECT_TRUE(Find(L"No_device_Link")->IsVisible());
    // Coming up must not leave the window pinned above those of other programs.
    EXPECT_EQ(::GetWindowLongPtrW(window->GetHWND(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
}

TEST_F(MainWindow, ASecondWindowInitStartsNothingMore)
{
    window->OnWindowInit();
    window->OnWindowInit();
    EXPECT_TRUE(window->IsWorkerRunning(SCAN_THREAD_SLOT));
    EXPECT_FALSE(window->IsWorkerRunning(LIGHT_SYNC_THREAD_SLOT + 1));
}

TEST_F(MainWindow, ACloseRightAfterTheStartEndsTheScannerWithoutForce)
{
    DebugLogCapture log;
    // There is no wait for the window to show, so the stop may reach the scanner while it is still
    // in its first pass.
    window->OnWindowInit();
    ::DestroyWindow(window->GetHWND());
    EXPECT_FALSE(window->IsWorkerRunning(SCAN_THREAD_SLOT));
    EXPECT_FALSE(window->IsWorkerRunning(LIGHT_SYNC_THREAD_SLOT));
    // The text means "timed out"; without it in the log, no wait for a worker was given up.
    EXPECT_FALSE(log.Contains(L"超时"));
    EXPECT_TRUE(log.Contains(L"同步灯光线程设定退出"));
    const auto lines = log.Lines();
    // The line says that all waited objects are signalled. It is expected once for each worker
    // stopped: scanner and light sync make 2.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::wstring(L"所有对象处于激发状态")), 2);
}

TEST_F(MainWindow, DestructionStopsTheWorkersAndEndsTheLoop)
{
    StartAndWaitUntilShown();
    ::DestroyWindow(window->GetHWND());
    EXPECT_FALSE(window->IsWorkerRunning(SCAN_THREAD_SLOT));
    EXPECT_TRUE(window->IsStopping());
    // True means that WM_QUIT was in the queue, which is what ends the program's message loop.
    EXPECT_TRUE(PumpMessages());
}

// A slot the window gives no thread of its own.
constexpr int SPARE_SLOT = LIGHT_SYNC_THREAD_SLOT + 1;

// A worker that, told to stop, still reports a device removal to the window
// synchronously, as the scanner may.
DWORD WINAPI SendsWhileStopping(LPVOID param)
{
    // After the stop event the send blocks until the UI thread answers it. If that thread waited
    // for the worker without taking sent messages, each would wait for the other.
    auto* worker = static_cast<WorkerThreadParam*>(param);
    ::WaitForSingleObject(worker->stopEvent, INFINITE);
    ::SendMessageW(worker->owner->GetHWND(), MSG_DEVICE_REMOVED, 0, 0);
    return 0;
}

TEST_F(MainWindow, AWorkerSendingToTheWindowWhileItStopsEndsWithoutForce)
{
    StartAndWaitUntilShown();
    window->StartWorkerThread(SPARE_SLOT, SendsWhileStopping);
    ASSERT_TRUE(window->IsWorkerRunning(SPARE_SLOT));
    // Capturing starts only now, so that the lines counted below come from the stop and not from
    // the start.
    DebugLogCapture log;
    ::DestroyWindow(window->GetHWND());
    EXPECT_FALSE(window->IsWorkerRunning(SPARE_SLOT));
    EXPECT_FALSE(log.Contains(L"超时"));
    const auto lines = log.Lines();
    // One line more than for a plain close: scanner, light sync and the spare worker make 3.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::wstring(L"所有对象处于激发状态")), 3);
}

TEST_F(MainWindow, TheDpiCheckSizesTheWindowForItsScreen)
{
    StartAndWaitUntilShown();
    // The timer message is sent by hand, so the check runs now and not when the real timer is due.
    Send(WM_TIMER, TIMER_DPI_CHECK);
    // The first field is the structure's size, which GetMonitorInfo needs filled in; without it
    // the call fails.
    MONITORINFO monitor = {sizeof(monitor)};
    ::GetMonitorInfoW(::MonitorFromWindow(window->GetHWND(), MONITOR_DEFAULTTONEAREST), &monitor);
    const int dpi = ChooseDpi(monitor.rcMonitor.right - monitor.rcMonitor.left,
                              monitor.rcMonitor.bottom - monitor.rcMonitor.top);
    EXPECT_EQ(window->GetDPI(), dpi);
    RECT place = {};
    ::GetWindowRect(window->GetHWND(), &place);
    // The size is 1000 x 640 at 96 dpi and is scaled with whole-number division: 120 dpi gives
    // 1250 x 800.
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
    // In these rows the light is controlled when the two parameters are equal, and not when they
    // differ. The third row also shows that control comes back after having been off.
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

TEST_F(MainWindow, LightControlAndSuspendSwitchTheLightOutputOfEveryDeviceButTheHeadsets)
{
    window->OnWindowInit();
    const DeviceLists& devices = window->GetDevices();
    // With empty lists the ForEach below would check nothing and the test would pass.
    ASSERT_FALSE(devices.ListOfType(DEVICE_TYPE_KEYBOARD)->empty());
    struct Step {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool output;
    };
    // Output needs both light control and a system that is awake. The third step resumes with
    // control still off, so the lights stay off; the last resumes with control on, so they come
    // back.
    const Step steps[] = {
        {MSG_LIGHT_CONTROL, 1, 0, false},
        {WM_POWERBROADCAST, PBT_APMSUSPEND, 0, false},
        {WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, 0, false},
        {MSG_LIGHT_CONTROL, 1, 1, true},
        {WM_POWERBROADCAST, PBT_APMSUSPEND, 0, false},
        {WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0, true},
    };
    for (const Step& step : steps) {
        Send(step.message, step.wParam, step.lParam);
        devices.ForEach([&](CHalvornUSBDevice& device) {
            // A headset is expected to keep its output on through all the steps.
            const bool expected = device.GetDeviceType() == DEVICE_TYPE_HEADSET || step.output;
            EXPECT_EQ(device.IsLightOutput(), expected)
                << "message " << step.message << "," << step.wParam << " type " << device.GetDeviceType();
        });
    }
}

TEST_F(MainWindow, WhileSuspendedPrivateMessagesAreIgnoredButTheTrayStillWorks)
{
    StartAndWaitUntilShown();
    CControlUI* progress = Find(L"setting_progress");
    ASSERT_NE(progress, nullptr);
    // The progress control has to start hidden, or its staying hidden below would prove nothing.
    ASSERT_FALSE(progress->IsVisible());

    Send(WM_POWERBROADCAST, PBT_APMSUSPEND);
    EXPECT_FALSE(window->IsAwake());
    SendUiThreadMessage(window->GetHWND(), MSG_SHOW_PROGRESS, 0, 0);
    EXPECT_FALSE(progress->IsVisible());
    // The first click hides the visible window and the second shows it again, so both directions
    // of the toggle work while suspended.
    Send(MSG_TRAY_ICON, 0, WM_LBUTTONUP);
    EXPECT_FALSE(IsShown());
    Send(MSG_TRAY_ICON, 0, WM_LBUTTONUP);
    EXPECT_TRUE(IsShown());

    // Either notice has to wake the window. Windows sends the automatic one at each resume and the
    // other only when a user is there, so waiting for just one could leave the program asleep.
    for (WPARAM resume : {static_cast<WPARAM>(PBT_APMRESUMESUSPEND), static_cast<WPARAM>(PBT_APMRESUMEAUTOMATIC)}) {
        Send(WM_POWERBROADCAST, PBT_APMSUSPEND);
        Send(WM_POWERBROADCAST, resume);
        EXPECT_TRUE(window->IsAwake()) << resume;
    }
    // The same call that did nothing during the suspend now works, so it was the suspend that held
    // it back.
    SendUiThreadMessage(window->GetHWND(), MSG_SHOW_PROGRESS, 0, 0);
    EXPECT_TRUE(progress->IsVisible());
}

// Timer 1032 is the tray menu's: a missed resume must not leave the
// program without its exit item.
TEST_F(MainWindow, WhileSuspendedARightClickOnTheTrayStillOpensTheMenu)
{
    StartAndWaitUntilShown();
    Send(WM_POWERBROADCAST, PBT_APMSUSPEND);
    Send(MSG_TRAY_ICON, 0, WM_RBUTTONUP);
    // The menu comes from a timer and not from the click itself, so both the tray message and the
    // WM_TIMER have to get through during the suspend.
    EXPECT_TRUE(WaitFor([&] {
        PumpMessages();
        return window->GetTrayMenu() != nullptr;
    }, std::chrono::seconds(5)));
}

TEST_F(MainWindow, TheTrayToggleClosesTheChildWindowsFirst)
{
    StartAndWaitUntilShown();
    RecordingWindow settings(L"settings");
    RecordingWindow about(L"about");
    window->SetChildWindows(settings.Window(), about.Window());
    Send(MSG_TRAY_ICON, 0, WM_LBUTTONUP);
    EXPECT_FALSE(IsShown());
    // The recorder outlives the close it is sent, so a window closed twice would show 2 here.
    EXPECT_EQ(settings.Closes(), 1);
    EXPECT_EQ(about.Closes(), 1);
}

TEST_F(MainWindow, TheCompanionProgramGetsTheDeviceListBlock)
{
    // No companion window exists yet, so this query has nobody to answer and must simply pass.
    Send(MSG_BENCHAPP_QUERY);
    // The window class is the recorder's own, so the title is what the companion is found by.
    RecordingWindow companion(L"BenchApp");
    Send(MSG_BENCHAPP_QUERY);
    EXPECT_EQ(companion.DataId(), BENCH_APP_LIST_DATA_ID);
    const BenchAppDeviceList expected = BuildBenchAppDeviceList(window->GetDeviceKindRows());
    ASSERT_EQ(companion.Data().size(), BENCH_APP_LIST_BYTES);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), companion.Data().begin()));
    // The comparison above takes its expected block from the program's own builder and would
    // follow any change in it. These literal bytes hold the layout in place for the other program
    // that reads it.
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
    // A second firing with the menu already open may keep it or replace it, but one live menu has
    // to be left.
    Send(WM_TIMER, TIMER_TRAY_MENU);
    EXPECT_NE(window->GetTrayMenu(), nullptr);
    EXPECT_TRUE(::IsWindow(window->GetTrayMenu()->GetHWND()));
    // The search starts behind the current menu in the window order, so null means that no second
    // menu lies below it.
    EXPECT_EQ(::FindWindowExW(nullptr, window->GetTrayMenu()->GetHWND(), L"QorantMenuWnd", nullptr), nullptr);
}

// Counts the timer events that reach a control through the paint manager, then passes each event
// on to the base class.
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
    // Once added, the control belongs to the root container, which deletes it with the page, so
    // the test must not.
    auto* control = new CountingTimerControl;
    auto* root = static_cast<CContainerUI*>(window->GetPaintManager().GetRoot()->GetInterface(DUI_CTR_CONTAINER));
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(root->Add(control));
    ASSERT_TRUE(window->GetPaintManager().SetTimer(control, 7, 10));
    // Three ticks show that the timer repeats. They arrive as WM_TIMER, so they come only while
    // the queue is pumped.
    EXPECT_TRUE(WaitFor([&] {
        PumpMessages();
        return control->ticks >= 3;
    }));
    window->GetPaintManager().KillTimer(control);
}

TEST_F(MainWindow, ADeviceSyncRequestNamingNoDeviceOfOursIsIgnored)
{
    CHalvornUSBDevice stranger;
    // The parameter is a bare pointer from the sender. The first send names a real device that is
    // not in the window's lists. The second holds an address that Windows never maps, so reading
    // through it before comparing it with the lists would crash.
    Send(MSG_DEVICE_SYNC_REQUEST, reinterpret_cast<WPARAM>(&stranger));
    Send(MSG_DEVICE_SYNC_REQUEST, 0x1234);
    EXPECT_TRUE(::IsWindow(window->GetHWND()));
}

// The selector entry sends this on the UI thread; the same number sent by
// another thread or program, or posted, must not take a device away or
// bring one up.
TEST_F(MainWindow, AWirelessLinkMessageCountsOnlyWhenOurOwnUiThreadCodeSentIt)
{
    window->OnWindowInit();
    const std::vector<CHalvornUSBDevice*>& keyboards =
        *window->GetDevices().ListOfType(DEVICE_TYPE_KEYBOARD);
    ASSERT_FALSE(keyboards.empty());
    const WPARAM keyboard = static_cast<WPARAM>(keyboards[0]->GetDeviceIndex());
    HWND target = window->GetHWND();
    ASSERT_EQ(window->FindFirstConnectedDevice(), 0);

    // Three ways that must not count: the helper called on another thread, a posted message, and a
    // plain send from the UI thread that bypasses the helper.
    OnAnotherThread([&] { SendUiThreadMessage(target, MSG_WIRELESS_LINK, keyboard, 1); });
    ::PostMessageW(target, MSG_WIRELESS_LINK, keyboard, 1);
    // Posted messages are run through the windows' filters here, as in the program, because a
    // filter sees them before the window procedure does.
    PumpThroughMessageLoop();
    Send(MSG_WIRELESS_LINK, keyboard, 1);
    EXPECT_EQ(window->FindFirstConnectedDevice(), 0);

    SendUiThreadMessage(target, MSG_WIRELESS_LINK, keyboard, 1);
    EXPECT_EQ(window->FindFirstConnectedDevice(), 1);
    // With the link now up, the opposite case is tried: another thread must not be able to take
    // the device away.
    OnAnotherThread([&] { ::SendMessageW(target, MSG_WIRELESS_LINK, keyboard, 0); });
    EXPECT_EQ(window->FindFirstConnectedDevice(), 1);
    SendUiThreadMessage(target, MSG_WIRELESS_LINK, keyboard, 0);
    EXPECT_EQ(window->FindFirstConnectedDevice(), 0);
}

TEST_F(MainWindow, ADpiChangeIsTakenOnlyFromTheWindowsOwnThreadWithAnAcceptedDpi)
{
    HWND target = window->GetHWND();
    const int before = window->GetPaintManager().GetDPI();
    RECT place = {};
    ::GetWindowRect(target, &place);
    // A pointer that means nothing in this process, as another program sends it.
    const LPARAM foreign = 0x10;
    // Reading the rectangle through this pointer would crash, so the sender has to be checked
    // before the pointer is used.
    OnAnotherThread([&] { ::SendMessageW(target, WM_DPICHANGED, MAKEWPARAM(120, 120), foreign); });
    ::PostMessageW(target, WM_DPICHANGED, MAKEWPARAM(120, 120), foreign);
    PumpThroughMessageLoop();
    RECT suggested = {10, 20, 1210, 788};
    // Values of 100 and 216 are not accepted, 120 with 144 differs between x and y, and zero is no
    // resolution at all. The rectangle is valid each time, so only the dpi can be the reason for
    // refusing.
    for (WPARAM refused : {MAKEWPARAM(100, 100), MAKEWPARAM(120, 144), MAKEWPARAM(0, 0), MAKEWPARAM(216, 216)}) {
        Send(WM_DPICHANGED, refused, reinterpret_cast<LPARAM>(&suggested));
    }
    EXPECT_EQ(window->GetPaintManager().GetDPI(), before);
    RECT after = {};
    ::GetWindowRect(target, &after);
    EXPECT_TRUE(::EqualRect(&place, &after));

    Send(WM_DPICHANGED, MAKEWPARAM(120, 120), reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(window->GetPaintManager().GetDPI(), 120);
    ::GetWindowRect(target, &after);
    // 1210 - 10 = 1200: the width comes from the suggested rectangle, not from scaling, which
    // would give 1000 * 120 / 96 = 1250.
    EXPECT_EQ(after.right - after.left, 1200);
}

TEST_F(MainWindow, ACommandIsReflectedOnlyToAChildWindowOfOurs)
{
    RecordingWindow child(L"child", window->GetHWND());
    RecordingWindow stranger(L"stranger");
    // The same command names three senders in turn: a child, an unrelated top-level window, and
    // the main window itself, which is not its own child. Only the first may raise a count.
    Send(WM_COMMAND, MAKEWPARAM(7, EN_CHANGE), reinterpret_cast<LPARAM>(child.Window()));
    Send(WM_COMMAND, MAKEWPARAM(7, EN_CHANGE), reinterpret_cast<LPARAM>(stranger.Window()));
    Send(WM_COMMAND, MAKEWPARAM(7, EN_CHANGE), reinterpret_cast<LPARAM>(window->GetHWND()));
    EXPECT_EQ(child.ReflectedCommands(), 1);
    EXPECT_EQ(stranger.ReflectedCommands(), 0);
}

// However many queries come, the companion gets one answer at a time: the
// queued ones are answered by it, and one asked while it is being sent is
// dropped.
TEST_F(MainWindow, AFloodOfCompanionQueriesGetsOneAnswer)
{
    RecordingWindow companion(L"BenchApp");
    for (int query = 0; query < 1000; ++query) {
        ::PostMessageW(window->GetHWND(), MSG_BENCHAPP_QUERY, 0, 0);
    }
    // The 1000 posts stay below the default limit of 10,000 messages in a queue, so all of them
    // are waiting when the pump starts.
    PumpMessages();
    EXPECT_EQ(companion.CopyDataCount(), 1);

    companion.OnCopyData = [&] {
        // The limit keeps a failure finite: if nested queries were answered, the count would climb
        // from 2 to 5 and stop, instead of recursing until the stack ran out.
        if (companion.CopyDataCount() < 5) {
            Send(MSG_BENCHAPP_QUERY);
        }
    };
    Send(MSG_BENCHAPP_QUERY);
    // One answer from the flood and one for the query just sent; the query made inside that answer
    // adds none.
    EXPECT_EQ(companion.CopyDataCount(), 2);
}

TEST_F(MainWindow, ActivationFollowsTheLowWordOnly)
{
    Send(WM_ACTIVATE, WA_ACTIVE);
    EXPECT_TRUE(window->IsWindowActive());
    EXPECT_TRUE(window->IsMouseInside());
    // A minimised window being deactivated carries its state in the high word.
    Send(WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 1));
    // The parameter was 0x10000, which is not zero as a whole, so reading more than the low word
    // would take the window for active.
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
    // A close that was only posted would take effect here, before the window is checked.
    PumpMessages();
    EXPECT_TRUE(::IsWindow(window->GetHWND()));
    EXPECT_FALSE(IsShown());
}

TEST_F(MainWindow, OnlyAMenuRecordOfOurOwnIsActedOn)
{
    // This record lives on the test's stack and was not issued by the program, so the window must
    // neither act on it nor take it over.
    MenuCmd forged;
    forged.name = L"exit";
    Send(WM_MENUCLICK, reinterpret_cast<WPARAM>(&forged));
    PumpMessages();
    EXPECT_TRUE(::IsWindow(window->GetHWND()));
    // An unchanged name shows that the refused record was left alone.
    EXPECT_EQ(forged.name, CDuiString(L"exit"));

    MenuCmd* issued = IssueMenuCmd();
    issued->name = L"exit";
    Send(WM_MENUCLICK, reinterpret_cast<WPARAM>(issued));
    // Handling the click withdraws the record, so the same pointer would not pass as an issued one
    // a second time.
    EXPECT_FALSE(IsIssuedMenuCmd(issued));
    // The exit may finish through queued messages, so the queue is pumped until the window is
    // gone.
    ASSERT_TRUE(WaitFor([&] {
        PumpMessages();
        return !::IsWindow(window->GetHWND());
    }));
}

}  // namespace
