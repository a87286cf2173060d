/*
 * Runs a light-only device: it reads and writes the device's settings block, loads the light from
 * the profile and steps the LED colours. The host's copy of the block and the live light record
 * are guarded by m_blockLock, because RunLightPass needs a matching pair of them. On attach the
 * block is read first, the profile's light is then laid over it, and the light thread starts last.
 * Writes send the whole block, so it must have been read once beforehand.
 */
#include "devices/pad/halvorn_light_only_device.h"

#include <cstring>
#include <utility>

#include "devices/device_kind.h"
#include "devices/page_controls.h"
#include "panels/controls/select_panel.h"
#include "panels/light_control.h"

namespace {

const wchar_t SELECT_PANEL_CLASS[] = L"SelectPanel";

// Mode numbers as the block stores them. 5 has no entry, so RunLightPass plays the light-step list
// for it.
enum LightOnlyMode : uint8_t {
    MODE_WAVE = 0,
    MODE_SPECTRUM_CYCLE = 1,
    MODE_BREATHING = 2,
    MODE_STATIC = 3,
    MODE_FLASH = 4,
    MODE_MARQUEE = 6,
    MODE_PAIR_MARQUEE = 7,
    MODE_LIGHTS_OFF = 8,
};

}  // namespace

CHalvornLightOnlyDevice::CHalvornLightOnlyDevice(CBasicProfiledata& profile,
                                                 const wchar_t* pictureName, WaveShape waveShape)
    : m_profile(profile), m_pictureName(pictureName), m_waveShape(waveShape)
{
    UseProfileData(profile);
}

CHalvornLightOnlyDevice::~CHalvornLightOnlyDevice()
{
    // Stops the thread while the lock, block and step state it works on still exist.
    StopLightThread();
}

// ---- Page -------------------------------------------------------------------

void CHalvornLightOnlyDevice::InitDevicePage()
{
    // Without a page layout the base class does all the page work, and none of the wiring below
    // runs.
    if (GetPageLayout().IsEmpty()) {
        CHalvornUSBDevice::InitDevicePage();
        return;
    }
    m_profile.SetDefaultProfilePath(GetDefaultProfilePath());
    auto* picture = FindPageControlAs<CContainerUI>(this, m_pictureName, L"Container");
    if (picture == nullptr) {
        return;
    }
    WirePageButtons(picture, true);
    // A select panel that is already set is kept.
    if (GetSelectPanel() == nullptr) {
        SetSelectPanel(static_cast<CSelectPanelUI*>(picture->GetInterface(SELECT_PANEL_CLASS)));
    }
    WireProfilePanel(GetDeviceType());
    WireLightPanel(GetDeviceType());
}

void CHalvornLightOnlyDevice::UpdatePage()
{
    // The names are loaded before the panel shows a record that may need them.
    LoadNameLists();
    if (GetLightPanel() != nullptr) {
        GetLightPanel()->ShowLightRecord(GetLightState());
    }
}

// ---- Attach and the settings block -------------------------------------------

void CHalvornLightOnlyDevice::OnDeviceAttached()
{
    int profile = 0;
    // Must come before LoadProfile: the read replaces the whole block, and LoadProfile then puts
    // the profile's light into it. The other way round, the device's light would win. A failed
    // read does not stop the attach.
    ReadSettingsBlock(profile);
    LoadProfile();
    ReadAttachedState();
    UpdatePage();
    StartLightThread();
}

void CHalvornLightOnlyDevice::SyncFromDevice()
{
    int profile = 0;
    // The result is dropped; a failed read leaves the previous block in place.
    ReadSettingsBlock(profile);
}

int CHalvornLightOnlyDevice::ReadSettingsBlock(int& profile)
{
    MainChannel().SetLightSync(false);
    // Gives the caller the last known profile on the failure paths; the number just read replaces
    // it on success.
    profile = GetSettingsBlock().Profile();
    if (!MainChannel().IsOpen()) {
        return CMD_RESULT_NO_REPLY;
    }
    uint8_t current = 0;
    // The single byte at offset 0 is the current profile, which decides where the second read
    // starts.
    int result = MainChannel().ReadSettings(&current, 1, 0);
    if (result != CMD_RESULT_OK) {
        return result;
    }
    uint8_t window[LIGHT_SETTINGS_READ_WINDOW] = {};
    result = MainChannel().ReadSettings(window, static_cast<int>(sizeof(window)),
                                          LightSettingsOffset(current));
    if (result != CMD_RESULT_OK) {
        return result;
    }
    {
        // Locked just for the swap, after both device reads, so a slow device does not hold up a
        // light pass.
        CCriticalSectionGuard guard(m_blockLock);
        m_block = DecodeLightSettingsBlock(current, window);
        m_blockRead = true;
    }
    profile = current;
    return CMD_RESULT_OK;
}

LightSettingsBlock CHalvornLightOnlyDevice::GetSettingsBlock() const
{
    // Returns a copy, so callers can work on it without the lock.
    CCriticalSectionGuard guard(m_blockLock);
    return m_block;
}

int CHalvornLightOnlyDevice::WriteProfileSettings(int profile, int /*value*/, int /*flag*/,
                                                  int /*screenWidth*/, int /*screenHeight*/)
{
    if (!MainChannel().IsOpen()) {
        return CMD_RESULT_NO_REPLY;
    }
    // The write covers the full block, so the parts the host does not set must first come from the
    // device. If that read fails, nothing is written.
    if (!m_blockRead) {
        int current = 0;
        const int read = ReadSettingsBlock(current);
        if (read != CMD_RESULT_OK) {
            return read;
        }
        // The read brought the device's light; the host's stays in charge.
        CCriticalSectionGuard guard(m_blockLock);
        PutLightIntoBlock(GetLightState(), m_block);
    }
    // The guard above ended with its block, so GetSettingsBlock takes the lock afresh. The block
    // goes to the given profile's offset, whichever profile it was read from.
    return WriteBlockInSession(profile, GetSettingsBlock());
}

int CHalvornLightOnlyDevice::WriteBlockInSession(int profile, const LightSettingsBlock& block)
{
    uint8_t wire[LIGHT_SETTINGS_BLOCK_SIZE];
    // Encoded before the session starts, so the session holds nothing but the write.
    EncodeLightSettingsBlock(block, wire);
    return RunInSession([&]() {
        return MainChannel().WriteSettings(wire, static_cast<int>(sizeof(wire)), LightSettingsOffset(profile));
    });
}

// ---- Profile and light ---------------------------------------------------------

int CHalvornLightOnlyDevice::LoadProfile()
{
    InitProfileFiles();
    m_profile.LoadDevice(m_profile.GetProfilePath());
    ApplyLightSettings();
    return 1;
}

void CHalvornLightOnlyDevice::ResetProfile()
{
    m_profile.LoadDevice(GetDefaultProfilePath());
    // Applied and then saved, so the defaults also replace the saved profile before the page is
    // redrawn.
    ApplyLightSettings();
    SaveProfile();
    UpdatePage();
}

int CHalvornLightOnlyDevice::ApplyLightSettings()
{
    const LightInfoRecord live = m_profile.GetLightInfo();
    {
        // The live record and the block change under one lock, so a light pass cannot pair a new
        // mode with old colours.
        CCriticalSectionGuard guard(m_blockLock);
        // Calls the base version on purpose: this class's own would take the lock again and write
        // the record back to the profile it came from.
        CHalvornUSBDevice::SetLightState(live);
        PutLightIntoBlock(live, m_block);
    }
    SetAreaRecords(m_profile.GetLightList());
    m_profile.LoadLightList(m_profile.GetLightListPath());
    // Follows LoadLightList, so the steps are picked after the list has been loaded.
    SetLightSteps(m_profile.GetCustomLightEffects(GetDefaultLightIndex()));
    return 1;
}

void CHalvornLightOnlyDevice::SetLightState(const LightInfoRecord& record)
{
    {
        CCriticalSectionGuard guard(m_blockLock);
        CHalvornUSBDevice::SetLightState(record);
    }
    // The profile is updated too, but m_block is not: the mode and speed RunLightPass uses stay
    // until the light is put into the block.
    m_profile.SetLightInfo(record);
}

// The block's mode and speed pick and pace the step; the live record gives
// colour, brightness and direction. Modes without a step play the
// light-step list.
void CHalvornLightOnlyDevice::RunLightPass(LightPacer& pacer)
{
    uint8_t mode = 0;
    uint8_t speed = 0;
    LightInfoRecord light;
    {
        // Copies what the pass needs and releases the lock before any colours are computed.
        CCriticalSectionGuard guard(m_blockLock);
        mode = m_block.Mode();
        speed = m_block.Speed();
        light = LiveLight();
    }
    switch (mode) {
    case MODE_WAVE:
    case MODE_SPECTRUM_CYCLE:
    case MODE_BREATHING:
    case MODE_STATIC:
    case MODE_FLASH:
    case MODE_MARQUEE:
    case MODE_PAIR_MARQUEE:
    case MODE_LIGHTS_OFF:
        // When no step is due the colours stay as they are, but the frame is still flushed below.
        if (pacer.StepDue(STANDARD_LIGHT_THRESHOLDS, speed)) {
            RunModeStep(mode, light);
        }
        break;
    default:
        // Paced by the live record's speed, unlike the modes above, which use the block's.
        PlayLightSequence(light.speed);
        break;
    }
    FlushLightFrame();
}

void CHalvornLightOnlyDevice::RunModeStep(uint8_t mode, const LightInfoRecord& light)
{
    switch (mode) {
    case MODE_WAVE:
        // m_steps carries the animation's progress from one call to the next and is shared by the
        // moving modes; static and lights-off do not use it.
        StepWave(m_steps, light, m_waveShape, LedColors());
        break;
    case MODE_SPECTRUM_CYCLE:
        StepSpectrumCycle(m_steps, light, LedColors());
        break;
    case MODE_BREATHING:
        StepBreathing(m_steps, light, LedColors());
        break;
    case MODE_STATIC:
        StepStatic(light, LedColors());
        break;
    case MODE_FLASH:
        StepFlash(m_steps, light, LightTick(), LedColors());
        break;
    case MODE_MARQUEE:
        StepStripMarquee(m_steps, light, LedColors());
        break;
    case MODE_PAIR_MARQUEE:
        StepPairMarquee(m_steps, light, LedColors());
        break;
    // Reached from RunLightPass for MODE_LIGHTS_OFF, the one listed mode without its own case
    // here.
    default:
        StepLightsOff(LedColors());
        break;
    }
}

// ---- Name lists ------------------------------------------------------------------

void CHalvornLightOnlyDevice::LoadNameLists()
{
    LoadNameListsFrom(false);
}
