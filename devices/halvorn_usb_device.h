#pragma once
// The base of every device class: at once the model of one attached device
// and the container of its page. It owns the device's command channel and
// notification channel, its key and LED state, its live light state and light
// buffers, its light thread and device-sync threads, and points to the panels,
// the selector entry, the power indicator and the main window without owning
// them. The shell and the selector entry drive a device only through the
// virtual operations below; an operation a class does not override does
// nothing and returns 0 or false.

#include <atomic>
#include <functional>
#include <vector>

#include "device_link/command_report.h"
#include "device_link/critical_section.h"
#include "device_link/device_identity.h"
#include "device_link/hid_protocol.h"
#include "device_link/json_file_helper.h"
#include "device_link/key_code.h"
#include "device_link/light_info_record.h"
#include "device_link/mouse_profile_data.h"
#include "device_link/system_words.h"
#include "devices/device_request_queue.h"
#include "devices/device_worker_thread.h"
#include "devices/function_type.h"
#include "devices/led_color.h"
#include "devices/light/area_lights.h"
#include "devices/light/frame_backoff.h"
#include "devices/light/step_list_player.h"
#include "devices/light_pacing.h"
#include "devices/tick_clock.h"
#include "panels/power/device_power_view.h"
#include "platform/duilib/layouts.h"

class CBasicProfiledata;
class CDeviceKeyButtonUI;
class CDeviceOptionUI;
class CDeviceProfileUI;
class CKeySetControlUI;
class CLightControlUI;
class CMacroControlUI;
class CSelectPanelUI;
class CShootControlUI;

// Posted to the main window when a device-sync thread has queued requests;
// wParam is the device, whose DrainSyncRequests the handler calls.
constexpr UINT MSG_DEVICE_SYNC_REQUEST = 3332;

// The selector entry's timers, armed on the entry for its device.
constexpr UINT TIMER_LIGHT_FRAME = 1000;
constexpr UINT TIMER_DEVICE_SYNC = 1001;
constexpr UINT TIMER_READ_ACTIVE_PROFILE = 1002;
constexpr UINT TIMER_DEVICE_STATUS = 1005;
constexpr UINT TIMER_WIRELESS_WATCH = 1007;

constexpr int SYNC_LINK_COUNT = 2;

// What a device is given when its page is made, for CHalvornUSBDevice::SetUp.
struct DeviceSetUp {
    CDuiString pageLayout;
    HWND mainWindow = nullptr;
    int keyCount = 0;
    int ledCount = 0;
    int deviceIndex = -1;
    int powerState = 0;
    CDuiString profileName;
    CDuiString modelFolder;
    IDevicePowerView* powerControl = nullptr;
    DeviceIdentity identity;
    int defaultLightIndex = 0;
    CDuiString configName;
};

class CHalvornUSBDevice : public CHorizontalLayoutUI {
public:
    CHalvornUSBDevice();
    ~CHalvornUSBDevice() override;
    CHalvornUSBDevice(const CHalvornUSBDevice&) = delete;
    CHalvornUSBDevice& operator=(const CHalvornUSBDevice&) = delete;

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;

    // Set-up, once per device when its page is made: every value in the
    // order the later ones rely on (the counts before the identity, the
    // identity before the default light index), then InitDevicePage.
    void SetUp(const DeviceSetUp& setUp);
    void SetPageLayout(const CDuiString& layout) { m_pageLayout = layout; }
    CDuiString GetPageLayout() const { return m_pageLayout; }
    void SetMainWindow(HWND window) { m_mainWindow = window; }
    HWND GetMainWindow() const { return m_mainWindow; }
    void SetKeyCount(int count);
    int GetKeyCount() const { return m_keyCount; }
    // Also clears every LED colour and area record, whether or not the count
    // changed. Only while no light thread runs.
    void SetLedCount(int count);
    int GetLedCount() const { return m_ledCount; }
    void SetDeviceIndex(int index) { m_deviceIndex = index; }
    int GetDeviceIndex() const { return m_deviceIndex; }
    // The power display flag; the power control, when attached, shows
    // itself only for a device with a power display.
    void SetPowerState(int state);
    int GetPowerState() const { return m_powerState; }
    void SetProfileName(const CDuiString& name) { m_profileName = name; }
    CDuiString GetProfileName() const { return m_profileName; }
    void SetModelFolder(const CDuiString& folder) { m_modelFolder = folder; }
    CDuiString GetModelFolder() const { return m_modelFolder; }
    void SetPowerControl(IDevicePowerView* control);
    IDevicePowerView* GetPowerControl() const { return m_powerControl; }
    void SetDeviceIdentity(const DeviceIdentity& identity);
    DeviceIdentity GetDeviceIdentity() const { return m_identity; }
    void SetConfigName(const CDuiString& name) { m_configName = name; }
    CDuiString GetConfigName() const { return m_configName; }

    void SetDeviceType(int type, int subType);
    int GetDeviceType() const { return m_deviceType; }
    void SetDeviceSubType(int subType);
    int GetDeviceSubType() const { return m_deviceSubType; }
    CSelectPanelUI* GetSelectPanel() const { return m_selectPanel; }
    void SetOptionControl(CDeviceOptionUI* option) { m_optionControl = option; }
    CDeviceOptionUI* GetOptionControl() const { return m_optionControl; }
    void SetLightPanel(CLightControlUI* panel) { m_lightPanel = panel; }
    CLightControlUI* GetLightPanel() const { return m_lightPanel; }
    void SetProfilePanel(CDeviceProfileUI* panel) { m_profilePanel = panel; }
    CDeviceProfileUI* GetProfilePanel() const { return m_profilePanel; }
    // Keyboards and mice have one; the devices without a key table none.
    void SetKeyPanel(CKeySetControlUI* panel) { m_keyPanel = panel; }
    CKeySetControlUI* GetKeyPanel() const { return m_keyPanel; }
    // Keyboards and mice have a macro panel too.
    void SetMacroPanel(CMacroControlUI* panel) { m_macroPanel = panel; }
    CMacroControlUI* GetMacroPanel() const { return m_macroPanel; }
    // Mice have the shooting-pattern editor.
    void SetShootPanel(CShootControlUI* panel) { m_shootPanel = panel; }
    CShootControlUI* GetShootPanel() const { return m_shootPanel; }
    int GetDefaultLightIndex() const { return m_defaultLightIndex; }

    // The keyboard takes host-driven frames only after the direct-lighting
    // command, sent again each time output is switched on. UI thread: output
    // switched on restarts the selector entry's frame timer.
    void SetLightOutput(int output);
    bool IsLightOutput() const { return m_lightOutput.load() != 0; }
    // Whether the LED colours reach anything: the frames streamed to the
    // device or a picture on view. The selector entry's frame timer says so
    // on each turn; the light thread sleeps while they reach nothing.
    void SetLightWatched(bool watched);
    bool IsLightWatched() const { return m_lightWatched.load(); }
    // Whether SendLightFrame carries the LED colours to the device.
    virtual bool StreamsLightFrames() const { return !m_mainChannel.IsWireless(); }
    void SetLightPreview(int preview) { m_lightPreview.store(preview); }
    bool IsLightPreview() const { return m_lightPreview.load() != 0; }
    // Whether the device's picture can be seen at all: its window shown and
    // its entry the selected one. UI thread: the selector entry's frame timer
    // says so before each frame, and the picture's LED states are kept only
    // while it can be seen.
    void SetPictureShown(bool shown) { m_pictureShown = shown; }
    bool IsPictureShown() const { return m_pictureShown; }

    // Data folders of this device kind (each ending in a backslash).
    CDuiString GetUserDataFolder() const;
    CDuiString GetDefaultDataFolder() const;
    CDuiString GetDefaultProfilePath() const;

    CHidProtocol& MainChannel() { return m_mainChannel; }
    CHidProtocol& SecondChannel() { return m_secondChannel; }
    const DeviceInfo& GetDeviceInfo() const { return m_deviceInfo; }

    LedColor GetLedColor(int index) const;
    const std::vector<CDeviceKeyButtonUI*>& GetKeyButtons() const { return m_keyButtons; }
    const std::vector<CDeviceKeyButtonUI*>& GetLedButtons() const { return m_ledButtons; }
    const std::vector<LightInfoRecord>& GetAreaRecords() const { return m_areaRecords; }

    const std::vector<CDuiString>& GetMacroNames() const { return m_macroNames; }
    const std::vector<CDuiString>& GetLightModeNames() const { return m_lightModeNames; }
    const std::vector<int>& GetLightModeVisible() const { return m_lightModeVisible; }
    const std::vector<CDuiString>& GetCustomLightNames() const { return m_customLightNames; }

    // Worker threads. The light thread computes the effect into the LED
    // colours; one device-sync thread per notification interface turns the
    // device's reports into requests for the UI thread.
    void StartLightThread();
    void StopLightThread();
    bool IsLightThreadRunning() const { return m_lightThread.IsRunning(); }
    // The clock the light thread and the frame sender read; set while no
    // light thread runs.
    void SetTickClock(ITickClock& clock) { m_clock = &clock; }
    ITickClock& GetTickClock() const { return *m_clock; }
    // interfaceType is the notification interface row's device type.
    bool OpenSyncInterface(const wchar_t* path, int interfaceType);
    void CloseSyncInterface(int interfaceType);
    bool ReopenSyncInterface(const wchar_t* path, int interfaceType);
    bool IsSyncInterfaceOpen(int interfaceType) const;
    // Where the sync requests go; by default a MSG_DEVICE_SYNC_REQUEST
    // posted to the main window.
    void SetSyncRequestWake(std::function<void()> wake);
    // UI thread: carries out every queued request in arrival order.
    void DrainSyncRequests();

    // Virtual operations, in slot order.
    virtual void InitDevicePage();
    virtual int ApplyLightSettings() { return 0; }
    virtual void SendLightFrame();
    virtual void SetLedColor(int index, uint32_t value);
    virtual void OnDeviceAttached() {}
    virtual void SyncFromDevice() {}
    // Reads the status and shows it on the power control, its wireless byte
    // the channel's own link; a failed read leaves the control as it was.
    virtual void RequestDeviceStatus();
    virtual bool IsDeviceReachable() { return true; }
    virtual int LoadProfile() { return 0; }
    virtual void UpdatePage() {}
    virtual void ValidateMacroKeys() {}
    virtual void ResetProfile() {}
    virtual int WriteKeyAssignments(int /*profile*/, const std::vector<KeyAssignment>& /*keys*/)
    {
        return 0;
    }
    // WriteKeyAssignments with a copy of the device's own list.
    virtual int WriteCurrentKeyAssignments(int profile);
    // The key list of a keyboard or mouse; empty for the other devices.
    virtual std::vector<KeyAssignment> GetKeyAssignments() const { return {}; }
    virtual void SetKeyAssignments(const std::vector<KeyAssignment>& /*keys*/) {}
    // Replaces the selected key's entry; nothing while no key is selected.
    virtual void SetKeyAssignment(const KeyAssignment& /*key*/) {}
    virtual int UploadMacros() { return 0; }
    // The four shooting patterns to a mouse: 0 when written (or nothing to
    // write), -1 when they did not reach the device.
    virtual int UploadShootData() { return 0; }
    virtual int WriteProfileSettings(int /*profile*/, int /*value*/, int /*flag*/,
                                     int /*screenWidth*/, int /*screenHeight*/)
    {
        return 0;
    }
    virtual void LoadNameLists() {}
    virtual void SetFunctionType(int type);
    virtual int GetFunctionType() const { return m_functionType; }
    // The profile files of the class's profile data object (nothing, "" and
    // false without one): the profile document and the light list document
    // in the device's data folder, the template among the default documents.
    virtual void InitProfileFiles();
    virtual CDuiString GetProfilePath();
    // True when the profile document was written.
    virtual bool SaveProfile();
    // Every device keeps its settings in element 0 of the profile's "Device"
    // array, whatever its entry in the light documents.
    virtual void SetDefaultLightIndex(int index);
    virtual void SetLightState(const LightInfoRecord& record) { m_lightState = record; }
    // While a game's light shows, the profile document keeps the user's
    // own mode (see CBasicProfiledata::HoldOwnLightMode).
    void HoldOwnLightMode(uint8_t gameMode, uint8_t ownMode);
    void ReleaseOwnLightMode();
    virtual void SelectKey(int index) { m_selectedKey = index; }
    virtual LightInfoRecord GetLightState() const { return m_lightState; }
    int GetSelectedKey() const { return m_selectedKey; }

    // The profile-switch handlers of the keyboard and the mouse.
    virtual void OnProfileSwitched(int /*usage*/) {}
    virtual void OnDeviceNotify(int /*usage*/) {}

    // The mouse's settings and its settings page, which the main window's
    // rows read and store; every other class has none of them.
    virtual std::vector<DpiStageRecord> GetDpiStages() const { return {}; }
    virtual void SetDpiStages(const std::vector<DpiStageRecord>& /*stages*/) {}
    virtual SystemWords GetSystemSettings() const { return {}; }
    virtual void SetSystemSettings(const SystemWords& /*words*/) {}
    virtual void SetDpiStageEnables(int /*stage*/, int /*flag*/) {}
    virtual bool GetDpiStageEnables(int /*stage*/) { return false; }
    virtual void SetDpiSliders(int /*stage*/, int /*steps*/) {}
    virtual int GetDpiSliders(int /*stage*/) { return 0; }
    virtual int GetDpiEdits(int /*stage*/) { return 0; }
    virtual void SetPollingRate(int /*index*/) {}
    virtual int GetPointerSpeed() { return 0; }
    virtual bool GetPointerPrecision() { return false; }
    virtual void SetScrollSettings(int /*scrollsPage*/, int /*lines*/) {}
    virtual bool GetScrollsPage() { return false; }
    virtual int GetScrollSpeed() { return 0; }
    virtual int GetDoubleClickSpeed() { return 0; }
    virtual void BuildSettingTabs(int /*tab*/) {}

protected:
    // The light thread's pass in the class's current mode: the step of the
    // mode when the pacer says it is due, the light-step list, the area
    // lights. Runs on the light thread.
    virtual void RunLightPass(LightPacer& /*pacer*/) {}
    // The light thread's tick clock, in milliseconds.
    DWORD LightTick() const { return m_clock->Now(); }
    // Found by the class's own page wiring.
    void SetSelectPanel(CSelectPanelUI* panel) { m_selectPanel = panel; }
    // What the device said of itself when it came online.
    void SetDeviceInfo(const DeviceInfo& info) { m_deviceInfo = info; }
    // Begin, the command when the begin succeeded, and end in any case: the
    // first failing result, or success.
    int RunInSession(const std::function<int()>& command);
    // Whether the main channel is open on the receiver and the device
    // answers the receiver's online query (the keyboard's and the mouse's
    // reachability).
    bool AnswersOnReceiver();
    // A new light-step list, played from its first step at the next pass.
    void SetLightSteps(std::vector<LedEffectStep> steps);
    // Light thread: the light-step list, paced for a flash step by the
    // device's own speed setting.
    void PlayLightSequence(uint8_t liveSpeed);
    // Light thread: the area lights over the LED colours, under the frame lock.
    void FlushLightFrame();
    // The profile panel's reset of the selected profile, asked for by the
    // wired keyboard's notification interface.
    virtual void ResetSelectedProfile() {}

    // The class's profile data object, given by its constructor; the
    // object is the class's member and outlives every use here.
    void UseProfileData(CBasicProfiledata& profile) { m_profileData = &profile; }
    // Reads the macro names (when the class has macros), the light-mode
    // names and flags and the custom light names.
    void LoadNameListsFrom(bool withMacroNames);
    // Key buttons by the name "key_" + N and LED buttons by the user data
    // "light_" + N (and, with lightsByName, by that name on a button that is
    // no key button); every LED button starts white, full, lit.
    void WirePageButtons(CContainerUI* picture, bool lightsByName);
    // Every visible LED button shows its LED's colour.
    void RepaintLedButtons();
    // A light button of the picture starts white, full, lit.
    static void StartLightButton(CDeviceKeyButtonUI* button);
    // The page's panels, each only where the page holds it: the profile
    // panel loads the profile list and names the device's profile, the light
    // panel gets the mode list, the macro panel the data folder, the key
    // panel the macro names. panelType is the device type the panels are
    // told.
    void WireProfilePanel(int panelType);
    void WireLightPanel(int panelType);
    void WireMacroPanel();
    void WireKeyPanel(int panelType);

    // The LED colours the class's light modes draw into; each LED is one
    // 4-byte value, so the light thread, the light sync and the UI thread
    // share it without a lock.
    LedColorFrame& LedColors() { return m_ledColors; }
    const LedColorFrame& LedColors() const { return m_ledColors; }
    // The live light state, read by the class's light pass under the class's
    // own lock (the one its SetLightState takes).
    const LightInfoRecord& LiveLight() const { return m_lightState; }
    // New area records, one per area of the page (missing ones empty), and
    // their animations start over; under the frame lock.
    void SetAreaRecords(const std::vector<LightInfoRecord>& records);

private:
    void RunLightThread(const WorkerStop& stop);
    // An idle turn of the light thread, until a wake or the time-out; true
    // when it was stopped.
    bool IdleLightTurnStopped(const WorkerStop& stop, DWORD waitMs);
    void RunSyncThread(const WorkerStop& stop, int interfaceType, int linkIndex,
                       std::vector<BYTE>& readBuffer);
    HidLink& SyncLink(int linkIndex);
    void StartSyncThread(int interfaceType, int linkIndex);
    void StopSyncThread(int linkIndex, DWORD stopWaitMs);
    void CloseSyncLink(int linkIndex, DWORD stopWaitMs);
    void HandleSyncRequest(const DeviceSyncRequest& request);
    bool FindFunctionTabs();
    void WireLedButton(CDeviceKeyButtonUI* button, int ledIndex);

    CBasicProfiledata* m_profileData = nullptr;
    CHidProtocol m_mainChannel;
    CHidProtocol m_secondChannel;
    DeviceInfo m_deviceInfo;
    CLightControlUI* m_lightPanel = nullptr;
    CDeviceProfileUI* m_profilePanel = nullptr;
    CKeySetControlUI* m_keyPanel = nullptr;
    CMacroControlUI* m_macroPanel = nullptr;
    CShootControlUI* m_shootPanel = nullptr;
    CSelectPanelUI* m_selectPanel = nullptr;
    int m_selectedKey = -1;
    LedColorFrame m_ledColors;
    LightInfoRecord m_lightState = {};
    CCriticalSection m_frameLock;
    std::vector<LightInfoRecord> m_areaRecords;
    std::vector<CDeviceKeyButtonUI*> m_keyButtons;
    std::vector<CDeviceKeyButtonUI*> m_ledButtons;
    CDuiString m_pageLayout;
    HWND m_mainWindow = nullptr;
    int m_deviceType = 0;
    int m_ledCount = 0;
    CCriticalSection m_stepListLock;
    std::vector<LedEffectStep> m_lightSteps;
    int m_stepCount = 0;
    int m_stepIndex = 0;
    // Set with a new list: its first step's time starts at the next pass.
    bool m_stepListFresh = true;
    std::vector<CDuiString> m_macroNames;
    std::vector<CDuiString> m_lightModeNames;
    std::vector<int> m_lightModeVisible;
    int m_defaultLightIndex = 0;
    CDeviceOptionUI* m_optionControl = nullptr;
    IDevicePowerView* m_powerControl = nullptr;
    CTabLayoutUI* m_functionTabs = nullptr;
    CTabLayoutUI* m_keyFunctionTabs = nullptr;
    CDuiString m_profileName;
    CDuiString m_configName;
    CDuiString m_modelFolder;
    int m_deviceSubType = 0;
    int m_keyCount = 0;
    int m_deviceIndex = -1;
    int m_functionType = FUNCTION_LIGHTING;
    CJsonFileHelper m_jsonFile;
    std::atomic<int> m_lightOutput{1};
    std::atomic<bool> m_lightWatched{true};
    std::atomic<int> m_lightPreview{1};
    bool m_pictureShown = true;
    std::vector<CDuiString> m_customLightNames;
    int m_powerState = 0;
    DeviceIdentity m_identity;
    CDeviceWorkerThread m_lightThread;
    // Ends an idle turn of the light thread early when its colours are
    // wanted again (auto-reset).
    HANDLE m_lightWake = nullptr;
    CDeviceWorkerThread m_syncThreads[SYNC_LINK_COUNT];
    std::atomic<bool> m_syncLinkOpen[SYNC_LINK_COUNT] = {};
    CDeviceRequestQueue m_syncRequests;
    ITickClock* m_clock = &SystemTickClock();
    FrameBackoff m_frameBackoff;
    // Light-thread state that lives on from one ApplyLightSettings to the next.
    StepPlayerState m_stepPlayer;
    AreaLightState m_areaLights;
};
