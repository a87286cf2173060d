/*
 * Holds the set-up, light switches and function tabs that every device page shares. SetUp feeds
 * the values through the setters and ends with InitDevicePage, where a class builds its page.
 * Light state is shared with the light thread: the step list and the area records change under
 * their own locks, output and watched flags are atomics, and m_lightWake cuts an idle turn short
 * when colours are wanted again. Sync threads reach the UI thread through a message posted to the
 * main window.
 */
#include "devices/halvorn_usb_device.h"

#include <cassert>
#include <utility>

#include "devices/data_folders.h"
#include "devices/device_kind.h"
#include "devices/device_option.h"
#include "devices/function_type.h"
#include "platform/duilib/paint_manager.h"

namespace {

const wchar_t FUNCTION_TABS_NAME[] = L"device_function_switch";
const wchar_t KEY_FUNCTION_TABS_NAME[] = L"device_key_function_switch";
// Marks a row that leaves the key function tabs on whatever item they show.
constexpr int TAB_UNCHANGED = -1;
constexpr DWORD SYNC_FALLBACK_STOP_WAIT_MS = 1000;

struct FunctionTabRow {
    int functionTab;
    int keyFunctionTab;
};

// The system function is the key page of a kind that has one and the light
// page of every other kind.
FunctionTabRow FunctionTabsFor(int functionType, const DeviceKind& kind)
{
    switch (functionType) {
    case FUNCTION_LIGHTING:
        return {0, 0};
    case FUNCTION_KEYS:
    case FUNCTION_HEADSET_SOUND:
        return {0, 1};
    case FUNCTION_MACROS:
    case FUNCTION_VIRTUAL_SURROUND:
        return {1, TAB_UNCHANGED};
    case FUNCTION_SYSTEM:
        if (kind.HasKeyPage) {
            return {3, TAB_UNCHANGED};
        }
        // For a kind without a key page, FUNCTION_SYSTEM gives {0, 2}: first function tab, third
        // key function tab. With a key page it gives {3, TAB_UNCHANGED} instead.
        return {0, 2};
    case FUNCTION_POINTER:
        return {2, TAB_UNCHANGED};
    case FUNCTION_VOICE_CHANGER:
        return {0, 2};
    default:
        return {0, 0};
    }
}

// Searches below root first, so the device's own tabs win over a control of the same name
// elsewhere in the window; the manager is asked only when that finds nothing. The result is null
// when no control has the name.
CTabLayoutUI* FindTabLayout(CControlUI* root, CPaintManagerUI* manager, const wchar_t* name)
{
    CControlUI* found = root->FindFirst([name](CControlUI* control) {
        return control->GetName() == name;
    });
    if (found == nullptr && manager != nullptr) {
        found = manager->FindControl(name);
    }
    return found != nullptr ? static_cast<CTabLayoutUI*>(found->GetInterface(L"TabLayout"))
                            : nullptr;
}

}  // namespace

CHalvornUSBDevice::CHalvornUSBDevice() : m_lightWake(CreateEventW(nullptr, FALSE, FALSE, nullptr))
{
    // Posting returns without waiting for the UI thread, so the thread that queues a request is
    // not held up. Without a main window nothing is posted.
    m_syncRequests.SetWake([this]() {
        if (m_mainWindow != nullptr) {
            PostMessageW(m_mainWindow, MSG_DEVICE_SYNC_REQUEST, reinterpret_cast<WPARAM>(this), 0);
        }
    });
}

CHalvornUSBDevice::~CHalvornUSBDevice()
{
    // The classes stop their threads first, since a light pass is theirs;
    // this only makes sure no thread outlives the members it reads.
    StopLightThread();
    for (int linkIndex = 0; linkIndex < SYNC_LINK_COUNT; ++linkIndex) {
        CloseSyncLink(linkIndex, SYNC_FALLBACK_STOP_WAIT_MS);
    }
    // Closed only after the light thread was stopped, since its idle turns wait on this handle.
    if (m_lightWake != nullptr) {
        CloseHandle(m_lightWake);
    }
}

LPCTSTR CHalvornUSBDevice::GetClass() const
{
    return L"HalvornUSBDevice";
}

LPVOID CHalvornUSBDevice::GetInterface(LPCTSTR name)
{
    return CHorizontalLayoutUI::GetInterface(name);
}

void CHalvornUSBDevice::SetKeyCount(int count)
{
    if (count < 0) {
        count = 0;
    }
    if (count != m_keyCount) {
        // Growing adds null entries until the page is wired, and shrinking drops the last ones;
        // the buttons themselves are not owned here.
        m_keyButtons.resize(static_cast<size_t>(count), nullptr);
    }
    m_keyCount = count;
}

void CHalvornUSBDevice::SetPowerState(int state)
{
    m_powerState = state;
    if (m_powerControl != nullptr) {
        m_powerControl->SetPowerVisible(state != 0);
    }
}

void CHalvornUSBDevice::SetPowerControl(IDevicePowerView* control)
{
    m_powerControl = control;
    // Applies the stored flag to the new control, so the state and the control may be set in
    // either order, as in SetUp, where the state comes first.
    SetPowerState(m_powerState);
}

void CHalvornUSBDevice::SetUp(const DeviceSetUp& setUp)
{
    SetPageLayout(setUp.pageLayout);
    SetMainWindow(setUp.mainWindow);
    SetKeyCount(setUp.keyCount);
    SetLedCount(setUp.ledCount);
    SetDeviceIndex(setUp.deviceIndex);
    SetPowerState(setUp.powerState);
    SetProfileName(setUp.profileName);
    SetModelFolder(setUp.modelFolder);
    SetPowerControl(setUp.powerControl);
    SetDeviceIdentity(setUp.identity);
    SetDefaultLightIndex(setUp.defaultLightIndex);
    SetConfigName(setUp.configName);
    InitDevicePage();
}

void CHalvornUSBDevice::SetLightSteps(std::vector<LedEffectStep> steps)
{
    // List, count, index and fresh flag change under one lock, so a pass that takes it can't pair
    // a new list with the old position.
    CCriticalSectionGuard guard(m_stepListLock);
    m_lightSteps = std::move(steps);
    m_stepCount = static_cast<int>(m_lightSteps.size());
    m_stepIndex = 0;
    m_stepListFresh = true;
}

void CHalvornUSBDevice::SetLedCount(int count)
{
    // The light thread reads these vectors without a lock.
    assert(!m_lightThread.IsRunning());
    if (count < 0) {
        count = 0;
    }
    const size_t size = static_cast<size_t>(count);
    if (count != m_ledCount) {
        m_ledButtons.resize(size, nullptr);
    }
    // Runs even for an unchanged count, so a repeated call still clears the colours.
    m_ledColors.Reset(size);
    {
        CCriticalSectionGuard guard(m_frameLock);
        m_areaRecords.assign(size, LightInfoRecord{});
    }
    m_ledCount = count;
}

void CHalvornUSBDevice::SetDeviceIdentity(const DeviceIdentity& identity)
{
    m_identity = identity;
    // The 0 is only a placeholder; the next line stores the identity's own subtype.
    SetDeviceType(identity.DeviceType, 0);
    SetDeviceSubType(identity.SubType);
}

void CHalvornUSBDevice::SetDeviceType(int type, int subType)
{
    m_deviceType = type;
    m_deviceSubType = subType;
}

void CHalvornUSBDevice::SetDeviceSubType(int subType)
{
    if (subType != m_deviceSubType) {
        m_deviceSubType = subType;
    }
}

void CHalvornUSBDevice::SetLightOutput(int output)
{
    // Stored before the event is set, so a light thread woken by it already reads the new value.
    // Switching off ends here: it needs neither the command nor a wake.
    m_lightOutput.store(output);
    if (output == 0) {
        return;
    }
    if (DeviceKindOrDefault(m_deviceType).DirectLightingOnOutput) {
        m_mainChannel.EnableDirectLighting();
    }
    SetEvent(m_lightWake);
    if (m_optionControl != nullptr) {
        m_optionControl->ResumeLightFrames();
    }
}

void CHalvornUSBDevice::SetLightWatched(bool watched)
{
    // Only a change from unwatched to watched sets the event. The frame timer repeats the same
    // value on each turn, and those calls must not keep waking the light thread.
    if (m_lightWatched.exchange(watched) != watched && watched) {
        SetEvent(m_lightWake);
    }
}

CDuiString CHalvornUSBDevice::GetUserDataFolder() const
{
    return DeviceDataFolder(m_modelFolder);
}

CDuiString CHalvornUSBDevice::GetDefaultDataFolder() const
{
    return DefaultDataFolder();
}

CDuiString CHalvornUSBDevice::GetDefaultProfilePath() const
{
    return DefaultProfilePath(m_modelFolder);
}

LedColor CHalvornUSBDevice::GetLedColor(int index) const
{
    // A negative index is caught before the cast, which would turn it into a huge unsigned one.
    return index >= 0 ? m_ledColors.Get(static_cast<size_t>(index)) : LedColor();
}

void CHalvornUSBDevice::SetLedColor(int index, uint32_t value)
{
    // Indexes outside 0 to m_ledCount - 1 are ignored; with 10 LEDs, 9 is stored and 10 is
    // dropped.
    if (index >= 0 && index < m_ledCount) {
        m_ledColors.SetValue(static_cast<size_t>(index), value);
    }
}

// EndSession runs even when BeginSession failed, and the earliest failure is returned. If begin
// succeeds, the command returns -1 and the end succeeds, the result is -1; if only the end fails,
// its result is returned.
int CHalvornUSBDevice::RunInSession(const std::function<int()>& command)
{
    const int begin = m_mainChannel.BeginSession();
    const int result = begin == CMD_RESULT_OK ? command() : begin;
    return FirstFailure(result, m_mainChannel.EndSession());
}

bool CHalvornUSBDevice::AnswersOnReceiver()
{
    // The order matters: the online query goes out only on an open channel that is wireless, so a
    // wired device gives false without being asked.
    return m_mainChannel.IsOpen() && m_mainChannel.IsWireless() && m_mainChannel.QueryWirelessOnline();
}

int CHalvornUSBDevice::WriteCurrentKeyAssignments(int profile)
{
    return WriteKeyAssignments(profile, GetKeyAssignments());
}

// Found tabs are kept for later calls, while a missing one is looked up again each time, so a call
// made before the page is built does no lasting harm.
bool CHalvornUSBDevice::FindFunctionTabs()
{
    if (m_functionTabs == nullptr) {
        m_functionTabs = FindTabLayout(this, m_pManager, FUNCTION_TABS_NAME);
    }
    if (m_keyFunctionTabs == nullptr) {
        m_keyFunctionTabs = FindTabLayout(this, m_pManager, KEY_FUNCTION_TABS_NAME);
    }
    return m_functionTabs != nullptr && m_keyFunctionTabs != nullptr;
}

void CHalvornUSBDevice::SetFunctionType(int type)
{
    // Kept even when the page has no tabs, so GetFunctionType still reports the last choice.
    m_functionType = type;
    if (!FindFunctionTabs()) {
        return;
    }
    const FunctionTabRow row = FunctionTabsFor(type, DeviceKindOrDefault(m_deviceType));
    m_functionTabs->SelectItem(row.functionTab);
    if (row.keyFunctionTab != TAB_UNCHANGED) {
        m_keyFunctionTabs->SelectItem(row.keyFunctionTab);
    }
}
