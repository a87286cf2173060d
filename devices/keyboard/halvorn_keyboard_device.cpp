/*
 * Keeps the keyboard, its page and the profile document in step. On attach the device tables are
 * read first, then the profile is loaded, the page is refreshed and the light thread starts.
 * m_profile sits in the middle: setters store into it, settings writes build their record from it,
 * and a read-back is merged into it and saved. Key writes also need the tables from a good read,
 * because they patch the last known key table. The light thread shares the effect state, the
 * mirror and the live light with the UI thread, so m_effectLock guards their changes.
 */
#include "devices/keyboard/halvorn_keyboard_device.h"

#include <cstring>
#include <utility>

#include "device_link/debug_log.h"
#include "devices/device_kind.h"
#include "devices/function_type.h"
#include "devices/images/image_upload.h"
#include "devices/keyboard/keyboard_color_table.h"
#include "devices/keyboard/keyboard_key_maps.h"
#include "devices/light/keyboard_light_modes.h"
#include "devices/light/light_tables.h"
#include "devices/page_controls.h"
#include "devices/profile_switch_usage.h"
#include "panels/controls/device_key_button.h"
#include "panels/key_set_control.h"
#include "panels/light_control.h"
#include "panels/profile/device_profile.h"

namespace {

const wchar_t KEYBOARD_CLASS[] = L"HalvornKeyboardDevice";
const wchar_t KEY_LIGHT_PICTURE[] = L"keyboard_device_key_light";
const wchar_t SELECT_PANEL_CLASS[] = L"SelectPanel";
// A key takes three bytes in the key table, in the order type, parameter, code. Position 10
// therefore occupies bytes 30 to 32.
constexpr size_t KEY_CODE_BYTES = 3;
// The key button that only the first function page may use.
constexpr size_t FIRST_PAGE_ONLY_KEY = 110;
constexpr DWORD FAILED_COLOR_TABLE_PAUSE_MS = 200;

}  // namespace

CHalvornKeyboardDevice::CHalvornKeyboardDevice()
{
    SetDeviceType(DEVICE_TYPE_KEYBOARD, 0);
    // The base class works on this class's own profile object, which is already constructed when
    // the constructor body runs.
    UseProfileData(m_profile);
}

CHalvornKeyboardDevice::~CHalvornKeyboardDevice()
{
    // The light thread must end before anything else goes. It runs this class's RunLightPass on
    // m_effect and m_effectLock, and both are destroyed once this body returns.
    StopLightThread();
    CloseSyncInterface(DEVICE_TYPE_KEYBOARD);
    CloseSyncInterface(DEVICE_TYPE_KEYBOARD_RECEIVER);
}

LPCTSTR CHalvornKeyboardDevice::GetClass() const
{
    return KEYBOARD_CLASS;
}

LPVOID CHalvornKeyboardDevice::GetInterface(LPCTSTR name)
{
    return CHalvornUSBDevice::GetInterface(name);
}

// ---- Page -----------------------------------------------------------------

void CHalvornKeyboardDevice::InitDevicePage()
{
    // Without a page layout there is nothing to wire, so the base class's page setup is all that
    // runs.
    if (GetPageLayout().IsEmpty()) {
        CHalvornUSBDevice::InitDevicePage();
        return;
    }
    m_profile.SetDefaultProfilePath(GetDefaultProfilePath());
    auto* picture = FindPageControlAs<CContainerUI>(this, KEY_LIGHT_PICTURE, L"Container");
    // The picture holds the key and LED buttons' container, so without it no panel is wired at all
    // and the later panel getters have to be checked for null.
    if (picture == nullptr) {
        return;
    }
    SetSelectPanel(static_cast<CSelectPanelUI*>(picture->GetInterface(SELECT_PANEL_CLASS)));
    WirePageButtons(picture, true);
    WireProfilePanel(GetDeviceType());
    WireLightPanel(GetDeviceType());
    WireMacroPanel();
    WireKeyPanel(GetDeviceType());
}

void CHalvornKeyboardDevice::FollowPanelProfile()
{
    // Without a profile panel the document stays on the profile it already names. With one, the
    // name has to be set before the files are initialised for it.
    if (GetProfilePanel() != nullptr) {
        SetProfileName(GetProfilePanel()->GetCurrentProfileId());
        InitProfileFiles();
    }
}

void CHalvornKeyboardDevice::SelectKey(int index)
{
    CHalvornUSBDevice::SelectKey(index);
    CKeySetControlUI* panel = GetKeyPanel();
    if (panel == nullptr) {
        return;
    }
    // An index outside the key list hides the assignment layout. ShowSelectedKeyAgain later reads
    // that visibility to tell whether a key is being edited.
    if (!m_keys.Has(index)) {
        panel->ShowKeysetLayout(false);
        return;
    }
    panel->ShowKeysetLayout(true);
    panel->SetKey(m_keys.At(index));
}

void CHalvornKeyboardDevice::SendLightFrame()
{
    // The keyboard drives its own LEDs from the settings record and the
    // colour table; only the page shows the computed colours.
    if (IsLightOutput()) {
        RepaintLedButtons();
    }
}

void CHalvornKeyboardDevice::SetFunctionType(int type)
{
    CHalvornUSBDevice::SetFunctionType(type);
    const std::vector<CDeviceKeyButtonUI*>& keys = GetKeyButtons();
    // A page with fewer than 111 key buttons, or with an empty entry at index 110, has no such key
    // to switch.
    if (FIRST_PAGE_ONLY_KEY >= keys.size() || keys[FIRST_PAGE_ONLY_KEY] == nullptr) {
        return;
    }
    // Only these two function types change the button: lighting enables it and keys disables it.
    // Any other type leaves it as the last of the two set it.
    if (type == FUNCTION_LIGHTING || type == FUNCTION_KEYS) {
        keys[FIRST_PAGE_ONLY_KEY]->SetEnabled(type == FUNCTION_LIGHTING);
    }
}

void CHalvornKeyboardDevice::UpdatePage()
{
    // The name lists come first because the captions are built from the macro names they load.
    LoadNameLists();
    RefreshKeyCaptions();
    if (GetLightPanel() != nullptr) {
        GetLightPanel()->ShowLightRecord(GetLightState());
    }
    ShowSystemSettings();
    ShowSelectedKeyAgain();
}

// A key being edited shows what the loaded profile holds for it, not what
// the previous profile held.
void CHalvornKeyboardDevice::ShowSelectedKeyAgain()
{
    if (GetKeyPanel() == nullptr || !GetKeyPanel()->IsKeysetLayoutVisible()) {
        return;
    }
    if (m_keys.Has(GetSelectedKey())) {
        GetKeyPanel()->SetKey(m_keys.At(GetSelectedKey()));
    }
}

// ---- Attach and device tables ---------------------------------------------

void CHalvornKeyboardDevice::OnDeviceAttached()
{
    ReadDeviceTables();
    LoadProfile();
    UpdatePage();
    StartLightThread();
}

int CHalvornKeyboardDevice::ReadDeviceTables()
{
    // A closed channel returns before the valid flag is touched, so tables from an earlier good
    // read remain usable.
    if (!MainChannel().IsOpen()) {
        return CMD_RESULT_NO_REPLY;
    }
    DeviceInfo info;
    // The reads go into local buffers, and the members are overwritten only after the whole
    // session has succeeded. A failure halfway can't leave a new key table beside an old LED map.
    uint8_t keyTable[KEYBOARD_TABLE_SIZE] = {};
    uint8_t ledMap[KEYBOARD_TABLE_SIZE] = {};
    const int read = ReadTablesInSession(info, keyTable, ledMap);
    // The session is ended even when a read failed, and the earlier failure takes precedence over
    // the result of ending it. A failed end alone also makes the tables invalid.
    const int result = FirstFailure(read, MainChannel().EndSession());
    m_tableReadResult = result;
    m_tablesValid = result == CMD_RESULT_OK;
    if (!m_tablesValid) {
        DebugLogFormat(L"keyboard tables not read (%d); key writes refused\n", result);
        return result;
    }
    SetDeviceInfo(info);
    std::memcpy(m_keyTable, keyTable, sizeof(m_keyTable));
    std::memcpy(m_ledMapTable, ledMap, sizeof(m_ledMapTable));
    m_tablePositions = info.KeyCount();
    BuildKeyMaps();
    return result;
}

int CHalvornKeyboardDevice::ReadTablesInSession(DeviceInfo& info, uint8_t* keyTable,
                                                uint8_t* ledMap)
{
    int result = MainChannel().BeginSession();
    if (result != CMD_RESULT_OK) {
        return result;
    }
    result = MainChannel().ReadDeviceInfo(info);
    if (result != CMD_RESULT_OK) {
        return result;
    }
    // The size comes from the count the keyboard has just reported and is set before the tables
    // are read. With 104 positions it is 104 * 3 = 312 bytes; a 512-byte table has room for 170
    // whole positions.
    if (!MainChannel().SetConfigSize(static_cast<uint16_t>(info.KeyCount() * KEY_CODE_BYTES))) {
        // More positions than a table holds: counted as a failed read.
        return CMD_RESULT_NO_REPLY;
    }
    result = MainChannel().ReadKeyTable(keyTable);
    if (result != CMD_RESULT_OK) {
        return result;
    }
    return MainChannel().ReadLedMap(ledMap);
}

// A key's position is found once per keyboard and then kept: the key table
// the keyboard reports after a remap holds the user's codes, and matching
// those against the factory codes again would move the remapped keys.
void CHalvornKeyboardDevice::BuildKeyMaps()
{
    // The positions are searched again only when the position count differs from the one they were
    // found for, or when no map exists yet.
    if (m_mapPositions != m_tablePositions || m_keyPositions.empty()) {
        m_keyPositions = FindKeyPositions(m_keyTable, m_tablePositions);
        m_mapPositions = m_tablePositions;
    }
    // The colour slots have no such restriction. They are rebuilt after each good read from the
    // kept positions and the LED map just received.
    m_keyLeds = FindKeyColorSlots(m_keyPositions, m_ledMapTable, m_tablePositions);
}

// ---- Writes ----------------------------------------------------------------

int CHalvornKeyboardDevice::WriteKeyAssignments(int profile, const std::vector<KeyAssignment>& keys)
{
    if (!MainChannel().IsOpen()) {
        return CMD_RESULT_NO_REPLY;
    }
    // Without known tables a write would have no base for the positions no page key covers, so it
    // is refused with the result of the read that failed.
    if (!m_tablesValid) {
        return m_tableReadResult;
    }
    DeviceInfo info;
    // The information read here only has to succeed. The layout of the write still follows
    // m_tablePositions, the count that m_keyTable was read with.
    const int infoResult = MainChannel().ReadDeviceInfo(info);
    if (infoResult != CMD_RESULT_OK) {
        return infoResult;
    }
    uint8_t table[KEYBOARD_TABLE_SIZE] = {};
    // The last known table is the starting point, so positions that belong to no key of the page
    // are sent back with the codes they had.
    std::memcpy(table, m_keyTable, m_tablePositions * KEY_CODE_BYTES);
    for (const auto& entry : m_keyPositions) {
        const int position = entry.second;
        // A key the device has no position for, a position past the table, or a key without an
        // assignment is skipped and keeps its bytes from the base table.
        if (position == NO_KEY_POSITION || static_cast<size_t>(position) >= m_tablePositions ||
            static_cast<size_t>(entry.first) >= keys.size()) {
            continue;
        }
        const KeyCode& code = keys[static_cast<size_t>(entry.first)].current;
        uint8_t* bytes = table + static_cast<size_t>(position) * KEY_CODE_BYTES;
        bytes[0] = code.type;
        bytes[1] = code.parameter;
        bytes[2] = code.code;
    }
    const int result = RunInSession([&]() { return MainChannel().WriteKeyTable(table, profile); });
    if (result == CMD_RESULT_OK) {
        // What the keyboard now holds is the base of the next write.
        std::memcpy(m_keyTable, table, sizeof(m_keyTable));
    }
    return result;
}

int CHalvornKeyboardDevice::WriteProfileSettings(int profile, int value, int /*flag*/,
                                                 int /*screenWidth*/, int /*screenHeight*/)
{
    if (!MainChannel().IsOpen()) {
        return CMD_RESULT_NO_REPLY;
    }
    // The profile number becomes an offset into the settings memory, so it is checked before any
    // record is built.
    if (profile < 0 || profile >= KEYBOARD_PROFILE_COUNT) {
        return CMD_RESULT_NO_REPLY;
    }
    // The record is built from the profile document, not from the live light or the mirror. A
    // change has to reach m_profile, as SetLightState and SetSystemSettings see to, before this
    // call can send it. The flag and screen arguments are not used.
    KeyboardSettingsWindow record;
    BuildKeyboardSettingsWindow(static_cast<uint8_t>(value), m_profile.GetLightInfo(),
                                m_profile.GetSystemStages(), record);
    return RunInSession([&]() {
        // Each profile has its own window, one stride apart: profile 2 starts at twice
        // KEYBOARD_SETTINGS_WINDOW_STRIDE.
        return MainChannel().WriteSettings(record, static_cast<int>(sizeof(record)),
                                             profile * KEYBOARD_SETTINGS_WINDOW_STRIDE);
    });
}

// ---- Settings read-back -----------------------------------------------------

void CHalvornKeyboardDevice::SyncFromDevice()
{
    int profile = 0;
    // The result is dropped because a failed read changes neither the settings nor the document;
    // the page is then refreshed from what is already held.
    ReadDeviceProfile(profile);
    UpdatePage();
}

int CHalvornKeyboardDevice::ReadDeviceProfile(int& profile)
{
    MainChannel().SetLightSync(false);
    // The caller gets the last known profile on every failure path. The number read from the
    // device replaces it only after its record has been read too.
    profile = m_mirror.profile;
    if (!MainChannel().IsOpen()) {
        return CMD_RESULT_NO_REPLY;
    }
    uint8_t active = 0;
    // A single byte at offset 0 names the active profile. It is range-checked before it selects
    // which window to read.
    int result = MainChannel().ReadSettings(&active, 1, 0);
    if (result != CMD_RESULT_OK) {
        return result;
    }
    if (active >= KEYBOARD_PROFILE_COUNT) {
        DebugLogFormat(L"keyboard reports profile %d, ignored\n", static_cast<int>(active));
        return CMD_RESULT_NO_REPLY;
    }
    KeyboardSettingsWindow record = {};
    result = MainChannel().ReadSettings(record, static_cast<int>(sizeof(record)),
                                          active * KEYBOARD_SETTINGS_WINDOW_STRIDE);
    if (result != CMD_RESULT_OK) {
        return result;
    }
    profile = active;
    ApplyReadBack(active, ReadKeyboardSettingsWindow(record));
    return CMD_RESULT_OK;
}

void CHalvornKeyboardDevice::OnProfileSwitched(int usage)
{
    if (!MainChannel().IsOpen() || !IsProfileSwitchUsage(usage)) {
        return;
    }
    // The low four bits carry the profile number, so usage 0x113 selects profile 3. Only the
    // mirror's number changes here; no settings are read from the device.
    m_mirror.profile = static_cast<uint8_t>(usage & 0x0F);
    UpdatePage();
}

void CHalvornKeyboardDevice::ApplyReadBack(int profile, const KeyboardSettingsReadBack& readBack)
{
    const LightInfoRecord previous = GetLightState();
    m_mirror.profile = static_cast<uint8_t>(profile);
    // The live record starts as a copy of the previous one, so light fields that are not copied
    // from the read-back below keep their values.
    LightInfoRecord live = previous;
    const LightInfoRecord& read = readBack.light;
    live.mode = read.mode;
    live.brightness = read.brightness;
    live.speed = read.speed;
    live.direction = read.direction;
    live.colorful = read.colorful;
    live.red = read.red;
    live.green = read.green;
    live.blue = read.blue;
    live.quvaMode = read.quvaMode;
    live.customGroup = read.customGroup;
    // The switch comes before the group is loaded, because SendCustomColors does nothing unless
    // the live mode is already the custom-colour mode.
    SwitchLight(readBack.light, live, live.mode != previous.mode);
    // Colours are loaded on entering custom mode or on changing group within it. Staying in custom
    // mode while the group goes from 1 to 2 loads them; the same group change in another mode does
    // not.
    const bool customGroupChanged =
        live.mode == KEYBOARD_CUSTOM_COLOR_MODE &&
        (live.mode != previous.mode || live.customGroup != previous.customGroup);
    if (customGroupChanged) {
        SetCustomLightGroup(live.customGroup);
        FollowPanelProfile();
        LoadCustomLightGroup();
    }
    // The flags read are merged into the settings already held. The merged settings and the live
    // light then go into the document together, and one save covers both.
    m_systemSettings = WithReadBackFlags(m_systemSettings, readBack);
    m_profile.SetSystemStages(m_systemSettings);
    m_profile.SetLightInfo(live);
    m_profile.Save();
}

// ---- Profile -----------------------------------------------------------------

void CHalvornKeyboardDevice::LoadNameLists()
{
    LoadNameListsFrom(true);
}

int CHalvornKeyboardDevice::LoadProfile()
{
    // The files are initialised before the path is asked for, and the document is loaded before
    // the key list and settings are taken from it.
    InitProfileFiles();
    m_profile.LoadDevice(m_profile.GetProfilePath());
    m_keys.LoadFromProfile();
    ApplyLightSettings();
    m_systemSettings = m_profile.GetSystemStages();
    return 1;
}

void CHalvornKeyboardDevice::ResetProfile()
{
    // The defaults are loaded into the same document and applied as in a normal load. They are
    // then saved, so the reset outlasts this session.
    m_profile.LoadDevice(GetDefaultProfilePath());
    m_keys.LoadFromProfile();
    ApplyLightSettings();
    m_systemSettings = m_profile.GetSystemStages();
    SaveProfile();
    UpdatePage();
}

void CHalvornKeyboardDevice::ResetSelectedProfile()
{
    if (GetProfilePanel() != nullptr) {
        GetProfilePanel()->ResetProfile();
    }
}

int CHalvornKeyboardDevice::ApplyLightSettings()
{
    const LightInfoRecord live = ClampedLight(m_profile.GetLightInfo());
    // The mirror still holds the mode last applied, and comparing with it shows whether the effect
    // must restart. SetLightState changes the live light but not the mirror, so a mode picked
    // there is still seen as new here.
    SwitchLight(live, live, live.mode != m_mirror.light.mode);
    if (live.mode == KEYBOARD_CUSTOM_COLOR_MODE) {
        LoadCustomLightGroup();
    }
    std::vector<LightInfoRecord> areas = m_profile.GetLightList();
    for (LightInfoRecord& area : areas) {
        area = ClampedLight(area);
    }
    SetAreaRecords(areas);
    {
        // The light thread steps m_effect under this lock, so hues and counter are reset between
        // two passes and never in the middle of one.
        CCriticalSectionGuard guard(m_effectLock);
        // The row wave starts every key from the wheel's first entry.
        if (LiveLight().mode == KEYBOARD_ROW_WAVE_MODE) {
            std::memset(m_effect.keyHues, 0, sizeof(m_effect.keyHues));
        }
        m_effect.steps.counter = 0;
    }
    m_profile.LoadLightList(m_profile.GetLightListPath());
    // The step list is read after the light list has been loaded, and its records are clamped like
    // the main light and the areas before the light thread can play them.
    std::vector<LedEffectStep> steps = m_profile.GetCustomLightEffects(GetDefaultLightIndex());
    for (LedEffectStep& step : steps) {
        step.light = ClampedLight(step.light);
    }
    SetLightSteps(std::move(steps));
    return 1;
}

void CHalvornKeyboardDevice::SetLightState(const LightInfoRecord& record)
{
    {
        // The lock covers only the live state that RunLightPass reads. The document is updated
        // after its release, and is not saved here. The mirror keeps the old mode, so the running
        // effect does not change until the settings are applied.
        CCriticalSectionGuard guard(m_effectLock);
        CHalvornUSBDevice::SetLightState(record);
    }
    m_profile.SetLightInfo(record);
}

// The light thread never steps the new mode on the old mode's state. The
// custom-colour group loads after this: the mode start leaves the LED
// colours alone.
void CHalvornKeyboardDevice::SwitchLight(const LightInfoRecord& mirror, const LightInfoRecord& live,
                                         bool modeChanged)
{
    // Mirror, live state and mode start change under one hold of the lock, so a light pass sees
    // either all of the old mode or all of the new one. The base setter is called directly because
    // this class's override would also write the document.
    CCriticalSectionGuard guard(m_effectLock);
    m_mirror.light = mirror;
    CHalvornUSBDevice::SetLightState(live);
    if (modeChanged) {
        StartKeyboardLightMode(m_effect, live.mode);
    }
}

// The mirror's mode picks the step and its pace; the live state gives
// brightness, colour and direction. Modes without a step play the light-step
// list.
void CHalvornKeyboardDevice::RunLightPass(LightPacer& pacer)
{
    bool playsStepList = false;
    uint8_t liveSpeed = 0;
    {
        CCriticalSectionGuard guard(m_effectLock);
        const KeyboardModeStep* mode = FindKeyboardModeStep(m_mirror.light.mode);
        playsStepList = mode == nullptr;
        liveSpeed = LiveLight().speed;
        // The pacer is asked only for a mode that has a step. A step that is not yet due draws
        // nothing, but the frame is still flushed below.
        if (mode != nullptr && pacer.StepDue(mode->thresholds, m_mirror.light.speed)) {
            mode->step(m_effect, LiveLight(), LightTick(), LedColors());
        }
    }
    // The step list and the area lights take their own locks; drawing them
    // under the effect lock would only hold up the UI thread. The areas
    // paint over whatever the mode drew; the shipped profiles' areas are
    // empty entries, which leave every LED to the mode.
    if (playsStepList) {
        PlayLightSequence(liveSpeed);
    }
    FlushLightFrame();
}

// ---- Keys and system settings -------------------------------------------------

void CHalvornKeyboardDevice::SetSystemSettings(const SystemWords& settings)
{
    // The member answers GetSystemSettings and the document feeds the settings record, so both
    // must take the same value. Nothing is saved or sent here.
    m_systemSettings = settings;
    m_profile.SetSystemStages(settings);
}

void CHalvornKeyboardDevice::SetKeyAssignments(const std::vector<KeyAssignment>& keys)
{
    m_keys.Set(keys);
}

void CHalvornKeyboardDevice::SetKeyAssignment(const KeyAssignment& key)
{
    // The assignment goes to the key selected on the page, so the selection has to be right before
    // the call.
    m_keys.SetAt(GetSelectedKey(), key);
}

void CHalvornKeyboardDevice::ValidateMacroKeys()
{
    // The name list is loaded first because its size decides which macro keys count as missing.
    // The captions are rebuilt only when an assignment really changed.
    LoadNameLists();
    const bool changed = m_keys.RestoreMissingMacroKeys(GetMacroNames().size());
    LoadNameLists();
    if (changed) {
        RefreshKeyCaptions();
    }
}

int CHalvornKeyboardDevice::UploadMacros()
{
    // The upload works on a copy of the device information, which is stored back whatever the
    // result.
    DeviceInfo info = GetDeviceInfo();
    const int result = UploadMacroImage(MainChannel(), GetUserDataFolder(), info, ReachGuard::None);
    SetDeviceInfo(info);
    return result;
}

// ---- Custom colours -------------------------------------------------------------

void CHalvornKeyboardDevice::SetCustomLightGroup(int group)
{
    if (GetLightPanel() != nullptr) {
        GetLightPanel()->SelectCustomMode(group);
    }
    m_profile.SetCustomLightGroupIndex(group);
}

void CHalvornKeyboardDevice::LoadCustomLightGroup()
{
    const std::vector<CustomLightColor> colors =
        m_profile.GetCustomLightColors(m_profile.GetCustomLightGroupIndex(), GetLedCount());
    // All LEDs of the group get one brightness level from the live light. It does not alter the
    // stored colours; SendCustomColors applies it when the table is built.
    const uint8_t level = LightLevel(LiveLight().brightness);
    for (size_t index = 0; index < colors.size(); ++index) {
        LedColor led;
        led.red = colors[index].red;
        led.green = colors[index].green;
        led.blue = colors[index].blue;
        led.brightness = level;
        LedColors().Set(index, led);
    }
    // In any other mode this sends nothing, and the loaded colours stay in the LED frame.
    SendCustomColors();
}

void CHalvornKeyboardDevice::FillCustomLightColors(bool fill)
{
    // An empty record has red, green and blue at 0, so clearing takes the same path as filling,
    // with black.
    const LightInfoRecord light = fill ? LiveLight() : LightInfoRecord{};
    for (size_t index = 0; index < LedColors().Count(); ++index) {
        LedColors().SetRgb(index, light.red, light.green, light.blue);
    }
    SendCustomColors();
    // Without a light panel the group is -1, and the colours are neither stored nor saved.
    const int group = GetLightPanel() != nullptr ? GetLightPanel()->GetCustomMode() : -1;
    if (group >= 0) {
        StoreLedColorsAsGroup(group);
    }
}

void CHalvornKeyboardDevice::StoreLedColorsAsGroup(int group)
{
    // The whole LED frame replaces the group, not just the LEDs that changed. The frame must
    // therefore already hold the group's other colours when a few keys are painted.
    std::vector<CustomLightColor> colors(LedColors().Count());
    for (size_t index = 0; index < colors.size(); ++index) {
        const LedColor led = LedColors().Get(index);
        colors[index] = {led.red, led.green, led.blue, 0};
    }
    m_profile.SetCustomLightColors(colors, group);
    SaveProfile();
}

int CHalvornKeyboardDevice::PaintCustomKeys(const std::vector<int>& ledIndexes)
{
    if (LiveLight().mode != KEYBOARD_CUSTOM_COLOR_MODE) {
        return CMD_RESULT_NO_REPLY;
    }
    bool painted = false;
    for (const int index : ledIndexes) {
        // Indexes outside the LED range are skipped. If none is left, the call ends without saving
        // or writing anything.
        if (index >= 0 && index < GetLedCount()) {
            LedColors().SetRgb(static_cast<size_t>(index), LiveLight().red, LiveLight().green,
                               LiveLight().blue);
            painted = true;
        }
    }
    if (!painted) {
        return CMD_RESULT_NO_REPLY;
    }
    // One gesture is one change: one save and one table, however many keys.
    StoreLedColorsAsGroup(m_profile.GetCustomLightGroupIndex());
    // On a wireless channel the colours are saved but no table is sent, so the result tells only
    // that the paint was accepted.
    if (MainChannel().IsWireless()) {
        return CMD_RESULT_OK;
    }
    return WriteCustomColorTable(ColorScaling::Unscaled);
}

int CHalvornKeyboardDevice::PaintCustomKey(int keyIndex)
{
    const std::vector<CDeviceKeyButtonUI*>& keys = GetKeyButtons();
    if (keyIndex < 0 || static_cast<size_t>(keyIndex) >= keys.size() || keys[keyIndex] == nullptr) {
        return CMD_RESULT_NO_REPLY;
    }
    const std::vector<CDeviceKeyButtonUI*>& leds = GetLedButtons();
    for (size_t index = 0; index < leds.size(); ++index) {
        // Key and LED buttons are separate lists with their own numbering. The LED index is found
        // by looking for the same button object, and a key without an LED paints nothing.
        if (leds[index] == keys[static_cast<size_t>(keyIndex)]) {
            return PaintCustomKeys({static_cast<int>(index)});
        }
    }
    return CMD_RESULT_NO_REPLY;
}

int CHalvornKeyboardDevice::PaintBandSelectedKeys()
{
    std::vector<int> ledIndexes;
    const std::vector<CDeviceKeyButtonUI*>& leds = GetLedButtons();
    for (size_t index = 0; index < leds.size(); ++index) {
        // The band leaves its choice in the buttons' select flags. The indexes are collected first
        // so that the whole gesture goes through PaintCustomKeys once.
        if (leds[index] != nullptr && leds[index]->GetSelectFlag() != 0) {
            ledIndexes.push_back(static_cast<int>(index));
        }
    }
    return PaintCustomKeys(ledIndexes);
}

int CHalvornKeyboardDevice::SendCustomColors()
{
    if (LiveLight().mode != KEYBOARD_CUSTOM_COLOR_MODE) {
        return CMD_RESULT_NO_REPLY;
    }
    return WriteCustomColorTable(ColorScaling::ByBrightness);
}

int CHalvornKeyboardDevice::WriteCustomColorTable(ColorScaling scaling)
{
    uint8_t table[KEYBOARD_COLOR_GROUP_BYTES];
    // The slots come from the LED map, so the table follows the keyboard's order and not the
    // page's. The table needs no initial value because BuildColorTable clears it.
    const size_t length = BuildColorTable(LedColors(), m_keyLeds, scaling, table);
    const int result = MainChannel().WriteColorTable(table, static_cast<int>(length),
                                                     m_profile.GetCustomLightGroupIndex(),
                                                     static_cast<int>(KEYBOARD_COLOR_GROUP_BYTES));
    if (result != CMD_RESULT_OK) {
        // A failed write holds the calling thread for 200 ms before the result is returned; a
        // successful one returns at once.
        Sleep(FAILED_COLOR_TABLE_PAUSE_MS);
    }
    return result;
}
