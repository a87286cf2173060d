/*
 * Builds the mouse's page, keeps its settings in step with the profile document, and exchanges key
 * table and settings with the mouse over MainChannel. Coming online reads the key table, loads the
 * profile, fills the page and then starts the light thread. Writes take the settings from the
 * profile document and the keys from the table last read, so setters that change a member update
 * the document too. The light state, the mirror and the effect's step state are shared with the
 * light thread and are changed under m_effectLock. Device commands are preceded by the reach
 * query, since a mouse behind its receiver can drop out between two of them.
 */
#include "devices/mouse/halvorn_mouse_device.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "device_link/debug_log.h"
#include "device_link/text_utils.h"
#include "devices/device_kind.h"
#include "devices/function_type.h"
#include "devices/images/image_upload.h"
#include "devices/mouse/mouse_system_values.h"
#include "devices/page_controls.h"
#include "panels/controls/device_key_button.h"
#include "panels/controls/select_panel.h"
#include "panels/key_set_control.h"
#include "panels/light_control.h"
#include "panels/macro/macro_control.h"
#include "panels/profile/device_profile.h"
#include "panels/shoot/shoot_control.h"

namespace {

const wchar_t MOUSE_CLASS[] = L"HalvornMouseDevice";
// These names are compared with control names, class names and tool tips at run time, so a changed
// spelling here compiles but leaves the control unfound.
const wchar_t PICTURE_TABS[] = L"mouse_device_seting_layout";
const wchar_t SELECT_PANEL_CLASS[] = L"SelectPanel";
const wchar_t KEY_BUTTON_CLASS[] = L"DeviceKeyButton";
const wchar_t AREA_LIGHT_PREFIX[] = L"light_0_";
const wchar_t LOGO_TOOL_TIP[] = L"logo";
const wchar_t TIP_CONTROL[] = L"device_tishi_info";
const wchar_t SHOOT_PANEL_NAME[] = L"ShootControlItem";
const wchar_t SHOOT_PANEL_INTERFACE[] = L"ShootControl";
// Each key position takes three bytes of the key table, so 16 positions fill 48 bytes.
constexpr size_t KEY_CODE_BYTES = 3;
// Modes 0-8 are the mouse's own effects; later ones play the light-step list.
constexpr uint8_t LAST_MOUSE_MODE = 8;

void RunMouseStep(uint8_t mode, LightStepState& steps, const LightInfoRecord& light, DWORD now,
                  LedColorFrame& leds)
{
    // The caller holds m_effectLock, as the steps change state that the UI thread can reset. Only
    // the flash modes, 4 and 7, are given the clock. Mode 8 has no case of its own and falls to
    // the default, which turns the lights off.
    switch (mode) {
    case 0: StepWave(steps, light, WaveShape::MouseAndPad, leds); break;
    case 1: StepSpectrumCycle(steps, light, leds); break;
    case 2: StepBreathing(steps, light, leds); break;
    case 3: StepStatic(light, leds); break;
    case 4: StepFlash(steps, light, now, leds); break;
    case 5: StepMouseMarquee(steps, light, leds); break;
    case 6: StepBreathingPresetColors(steps, light, leds); break;
    case 7: StepFlashPresetColors(steps, light, now, leds); break;
    default: StepLightsOff(leds); break;
    }
}

}  // namespace

CHalvornMouseDevice::CHalvornMouseDevice()
{
    SetDeviceType(DEVICE_TYPE_MOUSE, 0);
    UseProfileData(m_profile);
    ResetLightBuffers(m_steps);
    // The seed must follow the reset. ApplyLightSettings repeats the same pair when the mode
    // changes, so keep the two places alike.
    m_steps.ring[0] = 1;
    m_settingsPage.Bind(this, &m_profile);
    // There is no logo button before the page is built; BuildDevicePage binds the list again once
    // it has looked for one.
    m_keyInfoList.Bind(this, &GetKeyButtons(), nullptr);
}

CHalvornMouseDevice::~CHalvornMouseDevice()
{
    // The thread has to end first: its passes call this class's RunLightPass and use m_steps and
    // m_effectLock, which are destroyed before the base class's destructor runs.
    StopLightThread();
    // The mouse may have been reached by cable or through the receiver, so the interfaces of both
    // types are closed.
    CloseSyncInterface(DEVICE_TYPE_MOUSE);
    CloseSyncInterface(DEVICE_TYPE_MOUSE_RECEIVER);
}

LPCTSTR CHalvornMouseDevice::GetClass() const
{
    return MOUSE_CLASS;
}

LPVOID CHalvornMouseDevice::GetInterface(LPCTSTR name)
{
    // Wrapping the name in CDuiString compares the text; comparing the two pointers would fail for
    // an equal name stored elsewhere.
    if (CDuiString(name) == MOUSE_CLASS) {
        return this;
    }
    return CHalvornUSBDevice::GetInterface(name);
}

// ---- Page -----------------------------------------------------------------

void CHalvornMouseDevice::InitDevicePage()
{
    BuildDevicePage();
}

void CHalvornMouseDevice::BuildDevicePage()
{
    // Without a layout of its own the page is left to the base class, and none of the wiring below
    // takes place.
    if (GetPageLayout().IsEmpty()) {
        CHalvornUSBDevice::InitDevicePage();
        return;
    }
    m_profile.SetDefaultProfilePath(GetDefaultProfilePath());
    auto* pictures = FindPageControlAs<CContainerUI>(this, PICTURE_TABS, L"Container");
    if (pictures == nullptr) {
        return;
    }
    CSelectPanelUI* firstPanel = nullptr;
    for (int index = 0; index < pictures->GetCount(); ++index) {
        CControlUI* child = pictures->GetItemAt(index);
        // The class name is checked before the cast because GetInterface returns an untyped
        // pointer, which static_cast accepts whatever it points to.
        if (CDuiString(child->GetClass()) != SELECT_PANEL_CLASS) {
            continue;
        }
        auto* panel = static_cast<CSelectPanelUI*>(child->GetInterface(SELECT_PANEL_CLASS));
        if (firstPanel == nullptr) {
            firstPanel = panel;
        }
        WirePictureButtons(panel);
    }
    // Every select panel has been wired by now, but the first one found is the one selected. With
    // none found the selection is set to null and the remaining wiring is skipped.
    SetSelectPanel(firstPanel);
    if (firstPanel == nullptr) {
        return;
    }
    // This must come after the loop, since m_logoButton is found while the pictures are wired.
    m_keyInfoList.Bind(this, &GetKeyButtons(), m_logoButton);
    WirePanels();
    m_settingsPage.BuildSettingTabs(0);
}

// Key and LED buttons as every device wires them; then the area lights by
// their own prefix ("light_0_9" is an area light, not LED 9) and the logo
// by its tool tip.
void CHalvornMouseDevice::WirePictureButtons(CContainerUI* picture)
{
    WirePageButtons(picture, true);
    for (int index = 0; index < picture->GetCount(); ++index) {
        CControlUI* child = picture->GetItemAt(index);
        if (CDuiString(child->GetClass()) != KEY_BUTTON_CLASS) {
            continue;
        }
        auto* button = static_cast<CDeviceKeyButtonUI*>(child->GetInterface(KEY_BUTTON_CLASS));
        WireAreaButton(button, picture);
        // If several buttons carry this tool tip, in one picture or across pictures, the last one
        // wired is kept.
        if (button->GetToolTip().CompareNoCase(LOGO_TOOL_TIP) == 0) {
            m_logoButton = button;
        }
    }
}

void CHalvornMouseDevice::WireAreaButton(CDeviceKeyButtonUI* button, CContainerUI* picture)
{
    CDuiString prefix;
    int index = 0;
    // "light_0_9" splits into the prefix "light_0_" and the index 9; a name that does not split
    // this way is not an area light.
    if (!SplitNameIndex(button->GetName(), prefix, index) || prefix.CompareNoCase(AREA_LIGHT_PREFIX) != 0 ||
        index < 0) {
        return;
    }
    // An index already in the list replaces that button, as when a second picture repeats the
    // area. A higher index is appended at the end, so slot and number agree when the buttons
    // arrive in ascending order from 0. SendLightFrame relies on this, since it uses the slot as
    // the LED index.
    if (static_cast<size_t>(index) < m_areaButtons.size()) {
        m_areaButtons[static_cast<size_t>(index)] = button;
    } else {
        m_areaButtons.push_back(button);
    }
    StartLightButton(button);
    // The first picture with an area light becomes the one SendLightFrame repaints.
    if (m_areaPanel == nullptr) {
        m_areaPanel = picture;
    }
}

// The mouse's panels are told the mouse's type, on the cable or through
// the receiver alike.
void CHalvornMouseDevice::WirePanels()
{
    WireProfilePanel(DEVICE_TYPE_MOUSE);
    WireLightPanel(DEVICE_TYPE_MOUSE);
    WireMacroPanel();
    WireShootPanel();
    WireKeyPanel(DEVICE_TYPE_MOUSE);
}

void CHalvornMouseDevice::WireShootPanel()
{
    auto* panel = FindPageControlAs<CShootControlUI>(this, SHOOT_PANEL_NAME, SHOOT_PANEL_INTERFACE);
    // The result is stored even when it is null, so the base class is also told that the page has
    // no such panel.
    SetShootPanel(panel);
    if (panel == nullptr) {
        return;
    }
    panel->SetUserFolder(GetUserDataFolder());
    panel->SetDefaultFolder(GetDefaultDataFolder());
    panel->Init();
    panel->SelectGun(0);
    panel->SelectBullet(0);
}

void CHalvornMouseDevice::SelectKey(int index)
{
    CHalvornUSBDevice::SelectKey(index);
    CKeySetControlUI* panel = GetKeyPanel();
    if (panel == nullptr) {
        return;
    }
    panel->ShowKeysetLayout(true);
    // The panel is given an assignment only for an index the key list holds; for any other index
    // it just shows its layout.
    if (m_keys.Has(index)) {
        panel->SetKey(m_keys.At(index));
    }
}

void CHalvornMouseDevice::SetFunctionType(int type)
{
    CHalvornUSBDevice::SetFunctionType(type);
    // The control is looked up once and then kept; while it is not found, each call tries again.
    if (m_tipControl == nullptr) {
        m_tipControl = FindPageControl(this, TIP_CONTROL);
    }
    if (m_tipControl != nullptr) {
        m_tipControl->SetVisible(false);
    }
}

void CHalvornMouseDevice::SendLightFrame()
{
    // The mouse sends nothing: the frame is its picture alone.
    if (!IsPictureShown()) {
        return;
    }
    for (size_t index = 0; index < m_areaButtons.size(); ++index) {
        CDeviceKeyButtonUI* button = m_areaButtons[index];
        if (button != nullptr && button->IsVisible()) {
            const LedColor color = GetLedColor(static_cast<int>(index));
            button->SetLedState(color.ButtonColorWord(), color.brightness, true);
        }
    }
    if (m_areaPanel != nullptr && IsLightPreview()) {
        m_areaPanel->Invalidate();
    }
    // The logo has its own LED index, which starts at -1. Until SetLogoLedIndex gives one below
    // the LED count, the button's colour is left alone.
    if (m_logoButton != nullptr && m_logoButton->IsVisible() && m_logoLedIndex >= 0 &&
        m_logoLedIndex < GetLedCount()) {
        const LedColor color = GetLedColor(m_logoLedIndex);
        m_logoButton->SetLedState(color.ButtonColorWord(), color.brightness, true);
    }
}

void CHalvornMouseDevice::UpdatePage()
{
    // The names come first, because the key list below shows macros and light modes by name.
    LoadNameLists();
    const LightInfoRecord live = GetLightState();
    m_keyInfoList.FillKeyInfoList(m_keys.Keys(), GetMacroNames(),
                                  {live.mode, GetLightModeNames(), GetCustomLightNames()});
    if (GetLightPanel() != nullptr) {
        GetLightPanel()->ShowLightRecord(live);
    }
    // The loop stops at the shorter of the profile's list and the page's stage count; stages the
    // profile lacks keep what their controls showed.
    for (size_t stage = 0; stage < m_dpiStages.size() && stage < MOUSE_DPI_STAGE_COUNT; ++stage) {
        const DpiStageRecord& record = m_dpiStages[stage];
        m_settingsPage.SetDpiStageEnables(static_cast<int>(stage), 1);
        // The shift binds before the or, so the high byte lands above the low one: low 0x20 and
        // high 0x03 give 0x320, which is 800.
        m_settingsPage.SetDpiSliders(static_cast<int>(stage), record.dpiXLow | record.dpiXHigh << 8);
    }
    m_settingsPage.SetPointerSpeed(MouseSettingValue(m_systemSettings, MouseSetting::PointerSpeed));
    m_settingsPage.SetPointerPrecision(MouseSettingValue(m_systemSettings, MouseSetting::PointerPrecision));
    m_settingsPage.SetDoubleClickSpeed(MouseSettingValue(m_systemSettings, MouseSetting::DoubleClick));
    m_settingsPage.SetScrollSettings(MouseSettingValue(m_systemSettings, MouseSetting::ScrollsPage),
                                     MouseSettingValue(m_systemSettings, MouseSetting::ScrollSpeed));
    m_settingsPage.SetPollingRate(MouseSettingValue(m_systemSettings, MouseSetting::PollingRate));
}

// ---- Coming online ---------------------------------------------------------

void CHalvornMouseDevice::OnDeviceAttached()
{
    // The order matters: the key table gives the button map, the profile gives the state that
    // UpdatePage shows, and the light thread starts last so that its first pass finds the
    // profile's light settings in place.
    InitDpiRanges();
    LoadProfile();
    UpdatePage();
    StartLightThread();
}

bool CHalvornMouseDevice::PassesWirelessGuard()
{
    // The answer is asked for anew on each call and not kept, as it may change from one command to
    // the next.
    return MainChannel().QueryWirelessOnline();
}

void CHalvornMouseDevice::InitDpiRanges()
{
    if (!MainChannel().IsOpen() || !PassesWirelessGuard()) {
        return;
    }
    DeviceInfo info;
    // The read goes into local copies, so that a failure part-way leaves m_keyTable and the stored
    // device information as they were.
    uint8_t table[MOUSE_KEY_TABLE_SIZE] = {};
    const int read = ReadKeyTableInSession(info, table);
    // The session is ended here whether or not the read succeeded, because ReadKeyTableInSession
    // returns without ending it.
    if (PassesWirelessGuard()) {
        MainChannel().EndSession();
    }
    if (read != CMD_RESULT_OK) {
        m_keyTableValid = false;
        DebugLogFormat(L"mouse key table not read (%d); key writes refused\n", read);
        return;
    }
    SetDeviceInfo(info);
    std::memcpy(m_keyTable, table, sizeof(m_keyTable));
    m_keyPositionCount = info.KeyCount();
    m_keyTableValid = true;
    // A new map is made only for the first table or for a different number of positions; a mouse
    // coming back with the same count keeps its map.
    if (m_buttonMap.empty() || m_mapPositionCount != m_keyPositionCount) {
        MapKeyFunctions();
    }
    m_settingsPage.SetDeviceInfo(info);
    m_settingsPage.SetDpiRanges();
}

int CHalvornMouseDevice::ReadKeyTableInSession(DeviceInfo& info, uint8_t* table)
{
    // The caller ends the session on every path. The device information has to be read before the
    // table, since its key count sets the transfer size: 20 positions make 60 bytes. The table
    // needs room for MOUSE_KEY_TABLE_SIZE bytes.
    int result = MainChannel().BeginSession();
    if (result != CMD_RESULT_OK) {
        return result;
    }
    if (!PassesWirelessGuard()) {
        return CMD_RESULT_NO_REPLY;
    }
    result = MainChannel().ReadDeviceInfo(info);
    if (result != CMD_RESULT_OK) {
        return result;
    }
    if (!MainChannel().SetConfigSize(static_cast<uint16_t>(info.KeyCount() * KEY_CODE_BYTES))) {
        return CMD_RESULT_NO_REPLY;
    }
    if (!PassesWirelessGuard()) {
        return CMD_RESULT_NO_REPLY;
    }
    return MainChannel().ReadKeyTable(table);
}

void CHalvornMouseDevice::MapKeyFunctions()
{
    // The leading :: is needed: inside the class the plain name means this method, which takes no
    // arguments.
    m_buttonMap = ::MapKeyFunctions(m_keyTable, m_keyPositionCount);
    m_mapPositionCount = m_keyPositionCount;
}

// ---- Writes ----------------------------------------------------------------

int CHalvornMouseDevice::WriteInSession(const std::function<int()>& write)
{
    if (!PassesWirelessGuard()) {
        return CMD_RESULT_NO_REPLY;
    }
    const int begin = MainChannel().BeginSession();
    // Starting from the result of begin lets one return serve both cases: after a failed begin the
    // write is skipped, and begin's result is still the first failure, whatever the end returns.
    int written = begin;
    if (begin == CMD_RESULT_OK) {
        if (!PassesWirelessGuard()) {
            return CMD_RESULT_NO_REPLY;
        }
        written = write();
    }
    if (!PassesWirelessGuard()) {
        return CMD_RESULT_NO_REPLY;
    }
    return FirstFailure(written, MainChannel().EndSession());
}

int CHalvornMouseDevice::WriteKeyAssignments(int profile, const std::vector<KeyAssignment>& keys)
{
    if (!MainChannel().IsOpen() || !PassesWirelessGuard()) {
        return CMD_RESULT_NO_REPLY;
    }
    if (!m_keyTableValid) {
        return CMD_RESULT_NO_REPLY;
    }
    DeviceInfo info;
    const int infoResult = MainChannel().ReadDeviceInfo(info);
    if (infoResult != CMD_RESULT_OK) {
        return infoResult;
    }
    // The positions the mouse has, over zeros to the full table size.
    uint8_t table[MOUSE_KEY_TABLE_SIZE] = {};
    // The minimum keeps a large key count from running past the table. The assignments go into
    // this copy and m_keyTable stays as read, so each write starts from the mouse's last reported
    // table and not from the previous write.
    const size_t known = std::min(m_keyPositionCount * KEY_CODE_BYTES, sizeof(table));
    std::memcpy(table, m_keyTable, known);
    PutKeyAssignments(table, m_buttonMap, keys);
    // Capturing by reference works because WriteInSession calls the function before it returns,
    // while the table still exists.
    return WriteInSession([&]() { return MainChannel().WriteKeyTable(table, profile); });
}

int CHalvornMouseDevice::UploadMacros()
{
    DeviceInfo info = GetDeviceInfo();
    const int result = UploadMacroImage(MainChannel(), GetUserDataFolder(), info, ReachGuard::AskReceiver);
    // The upload works on a copy of the device information, which is stored back whatever the
    // result, so that any change made to it is kept.
    SetDeviceInfo(info);
    return result;
}

int CHalvornMouseDevice::UploadShootData()
{
    return UploadShootImage(MainChannel(), GetUserDataFolder(), ReachGuard::AskReceiver);
}

int CHalvornMouseDevice::WriteProfileSettings(int profile, int value, int flag, int screenWidth,
                                              int screenHeight)
{
    MouseSettingsSource source;
    // Everything but the arguments comes from the profile document, so a change must have reached
    // the document before this call to be written.
    source.light = m_profile.GetLightInfo();
    source.stages = m_profile.GetDpiStages();
    source.activeStage = m_profile.GetActiveStage();
    source.system = m_profile.GetSystemStages();
    source.correction = m_profile.GetCorrectInfo();
    // Only the low byte is kept: 256 would be written as 0.
    source.first = static_cast<uint8_t>(value);
    source.flag = static_cast<uint8_t>(flag);
    source.screenWidth = screenWidth;
    source.screenHeight = screenHeight;
    const MouseSettingsBlock block = BuildMouseSettingsBlock(source);
    if (!MainChannel().IsOpen()) {
        return CMD_RESULT_OK;
    }
    return WriteInSession([&]() {
        // The profiles' records lie one stride apart, so profile 2 is written two strides from the
        // start.
        return MainChannel().WriteSettings(block.Bytes, static_cast<int>(MOUSE_SETTINGS_WRITE_SIZE),
                                           profile * MOUSE_SETTINGS_STRIDE);
    });
}

// ---- Settings read-back -----------------------------------------------------

void CHalvornMouseDevice::SyncFromDevice()
{
    int profile = 0;
    // The result is not needed: a failed read changes none of the settings, and the page then
    // shows them as they were.
    ReadSettingsBlock(profile);
    UpdatePage();
}

int CHalvornMouseDevice::ReadSettingsBlock(int& profile)
{
    MainChannel().SetLightSync(false);
    if (!MainChannel().IsOpen()) {
        profile = m_mirror.profile;
        return CMD_RESULT_OK;
    }
    // The first byte of the settings says which profile is active, and only then is the offset of
    // its record known: with 1 active, it starts one stride in. Nothing is stored until both reads
    // have succeeded.
    uint8_t active = 0;
    if (!PassesWirelessGuard() || MainChannel().ReadSettings(&active, 1, 0) != CMD_RESULT_OK) {
        return CMD_RESULT_NO_REPLY;
    }
    MouseSettingsBlock block;
    if (!PassesWirelessGuard() ||
        MainChannel().ReadSettings(block.Bytes, static_cast<int>(MOUSE_SETTINGS_READ_SIZE),
                                   active * MOUSE_SETTINGS_STRIDE) != CMD_RESULT_OK) {
        return CMD_RESULT_NO_REPLY;
    }
    profile = active;
    m_settingsCopy = block;
    ApplyReadBack(active, ReadMouseSettingsBlock(block));
    return CMD_RESULT_OK;
}

void CHalvornMouseDevice::ApplyReadBack(int profile, const MouseSettingsReadBack& readBack)
{
    // The record is declared outside the locked block so that the profile can be updated and saved
    // after the lock is released, without holding up the light thread.
    LightInfoRecord live;
    {
        CCriticalSectionGuard guard(m_effectLock);
        m_mirror.profile = static_cast<uint8_t>(profile);
        m_mirror.activeStage = readBack.activeStage;
        m_mirror.light = readBack.light;
        // Starting from the live record keeps those of its fields that are not copied from the
        // mouse below.
        live = LiveLight();
        const LightInfoRecord& read = readBack.light;
        live.mode = read.mode;
        live.brightness = read.brightness;
        live.speed = read.speed;
        live.colorful = read.colorful;
        live.red = read.red;
        live.green = read.green;
        live.blue = read.blue;
        // The base version is called directly, because this class's own also writes the profile,
        // which is done below outside the lock.
        CHalvornUSBDevice::SetLightState(live);
    }
    m_profile.SetActiveStage(readBack.activeStage);
    m_profile.SetLightInfo(live);
    m_profile.Save();
}

void CHalvornMouseDevice::OnDeviceNotify(int usage)
{
    // The notification is applied to a copy, and a usage that is not accepted leaves everything
    // unchanged. Only the profile and the stage are copied back, so the mirror's light record is
    // untouched.
    MouseSettingsMirror mirror = GetSettingsMirror();
    if (!ApplyMouseDeviceNotify(usage, MainChannel().IsOpen(), mirror)) {
        return;
    }
    {
        CCriticalSectionGuard guard(m_effectLock);
        m_mirror.profile = mirror.profile;
        m_mirror.activeStage = mirror.activeStage;
    }
    // Byte 12 of the settings copy holds the active stage, so it is kept equal to the mirror.
    m_settingsCopy.Bytes[12] = mirror.activeStage;
    UpdatePage();
}

MouseSettingsMirror CHalvornMouseDevice::GetSettingsMirror() const
{
    // The guard takes a lock it can change, hence the cast in this const method. Returning a copy
    // lets the caller use the values after the lock is released.
    CCriticalSectionGuard guard(const_cast<CCriticalSection&>(m_effectLock));
    return m_mirror;
}

// ---- Profile -----------------------------------------------------------------

void CHalvornMouseDevice::LoadNameLists()
{
    LoadNameListsFrom(true);
}

void CHalvornMouseDevice::LoadDeviceParts()
{
    // The profile document must already be loaded, as all these parts are taken from it.
    // LoadProfile and ResetProfile share this step after loading from their own paths.
    m_keys.LoadFromProfile();
    ApplyLightSettings();
    m_dpiStages = m_profile.GetDpiStages();
    m_systemSettings = m_profile.GetSystemStages();
}

int CHalvornMouseDevice::LoadProfile()
{
    InitProfileFiles();
    m_profile.LoadDevice(m_profile.GetProfilePath());
    LoadDeviceParts();
    return 1;
}

void CHalvornMouseDevice::ResetProfile()
{
    m_profile.LoadDevice(GetDefaultProfilePath());
    LoadDeviceParts();
    SaveProfile();
    UpdatePage();
}

int CHalvornMouseDevice::ApplyLightSettings()
{
    const LightInfoRecord live = ClampedLight(m_profile.GetLightInfo());
    {
        CCriticalSectionGuard guard(m_effectLock);
        // The old mode is read before the mirror is overwritten. The effect starts afresh only
        // when the mode changes; a new colour or speed lets the running effect go on from where it
        // is.
        const uint8_t previousMode = m_mirror.light.mode;
        CHalvornUSBDevice::SetLightState(live);
        m_mirror.light = live;
        if (live.mode != previousMode) {
            ResetLightBuffers(m_steps);
            m_steps.ring[0] = 1;
        }
    }
    std::vector<LightInfoRecord> areas = m_profile.GetLightList();
    for (LightInfoRecord& area : areas) {
        area = ClampedLight(area);
    }
    SetAreaRecords(areas);
    // The light list must be loaded before the custom steps are taken from it.
    m_profile.LoadLightList(m_profile.GetLightListPath());
    std::vector<LedEffectStep> steps = m_profile.GetCustomLightEffects(GetDefaultLightIndex());
    for (LedEffectStep& step : steps) {
        // Steps come from a file, so their levels are limited as well: a speed of 9 becomes 4.
        step.light = ClampedLight(step.light);
    }
    SetLightSteps(std::move(steps));
    return 1;
}

void CHalvornMouseDevice::SetLightState(const LightInfoRecord& record)
{
    {
        CCriticalSectionGuard guard(m_effectLock);
        // This changes the live record but not the mirror. RunLightPass takes the mode and the
        // pace from the mirror, so those stay as they are until ApplyLightSettings or a read-back
        // sets them.
        CHalvornUSBDevice::SetLightState(record);
    }
    m_profile.SetLightInfo(record);
}

void CHalvornMouseDevice::RunLightPass(LightPacer& pacer)
{
    bool playsStepList = false;
    uint8_t liveSpeed = 0;
    {
        CCriticalSectionGuard guard(m_effectLock);
        const uint8_t mode = m_mirror.light.mode;
        playsStepList = mode > LAST_MOUSE_MODE;
        liveSpeed = LiveLight().speed;
        // StepDue sets the count back to 0 when it returns true, so it is asked only when a step
        // of the mouse's own would follow; mode 9 or above leaves the count alone. At speed 2 a
        // step runs once 18 ticks have been counted.
        if (!playsStepList && pacer.StepDue(STANDARD_LIGHT_THRESHOLDS, m_mirror.light.speed)) {
            RunMouseStep(mode, m_steps, LiveLight(), LightTick(), LedColors());
        }
    }
    // The list is played after m_effectLock is released, which is why the choice and the speed
    // were copied out under it.
    if (playsStepList) {
        PlayLightSequence(liveSpeed);
    }
}

// ---- Keys, stages and system settings -------------------------------------------

void CHalvornMouseDevice::SetKeyAssignments(const std::vector<KeyAssignment>& keys)
{
    m_keys.Set(keys);
}

void CHalvornMouseDevice::SetKeyAssignment(const KeyAssignment& key)
{
    m_keys.SetAt(GetSelectedKey(), key);
}

void CHalvornMouseDevice::SetDpiStages(const std::vector<DpiStageRecord>& stages)
{
    m_dpiStages = stages;
    // Both copies are set, as UpdatePage shows the member while WriteProfileSettings sends what
    // the document holds.
    m_profile.SetDpiStages(stages);
}

void CHalvornMouseDevice::SetSystemSettings(const SystemWords& settings)
{
    m_systemSettings = settings;
    m_profile.SetSystemStages(settings);
}

void CHalvornMouseDevice::ValidateMacroKeys()
{
    LoadNameLists();
    // The names are reloaded first because their number decides which macro keys no longer have a
    // macro. The list is filled again only when a key was restored.
    if (m_keys.RestoreMissingMacroKeys(GetMacroNames().size())) {
        m_keyInfoList.FillKeyInfoList(m_keys.Keys(), GetMacroNames(),
                                      {GetLightState().mode, GetLightModeNames(), GetCustomLightNames()});
    }
}
