// The audio start and the read-back of the chip's state.

#include <windows.h>
#include <dbt.h>

#include "devices/audio/audio_devices.h"
#include "devices/audio/audio_property.h"
#include "devices/audio/headset_audio.h"
#include "devices/audio/windows_version.h"

namespace {

// The device interface class of audio devices (KSCATEGORY_AUDIO).
const GUID AUDIO_DEVICE_CLASS = {0x6994AD04, 0x93EF, 0x11D0, {0xA3, 0xCC, 0x00, 0xA0, 0xC9, 0x22, 0x31, 0x96}};

// The chip counts the effects 0-3, the settings 1-4.
const int MAGIC_VOICE_EFFECTS = 4;

}  // namespace

void CHeadsetAudio::InitAudio()
{
    if (!IsVistaOrLater()) {
        OpenMixer();
        RegisterAudioNotification();
        ::RegisterWindowMessageW(L"winmm_devicechange");
    }
    // Everything below calls through the library's function pointers, so a failed load ends the
    // start here and leaves the settings as they were.
    if (!LoadAudioConfigLibrary(m_system)) {
        return;
    }
    const CAudioConfigLibrary& library = m_system.library;
    if (library.ConfLibInit() != 0) {
        m_showMessage(L"ConfLibInit called failed!");
    }
    library.CreateDeviceList();
    int outputCount = 0;
    library.GetDeviceCount(OSCONF_FLOW_OUTPUT, outputCount);
    if (outputCount == 0) {
        return;
    }
    // The devices are chosen first because both later steps address them. The defaults come before
    // the read-back, so that a property just given its default can be read as well.
    FindAudioDevices(m_system, outputCount, m_showMessage);
    EnsureAudioDefaults();
    ReadVolumeState();
}

// Each value is taken over only when its read succeeds; after a failed read the setting keeps what
// it had, normally the profile's value.
void CHeadsetAudio::ReadVolumeState()
{
    const CAudioConfigLibrary& library = m_system.library;
    const AudioDeviceRecord& input = m_system.input;
    int value = 0;
    double scalar = 0;
    if (ReadAudioInt(library, {input, L"MuteControl", nullptr}, value)) {
        m_inputMute = value;
        // The chip stores "muted" and the option stores "on", so the value is inverted: 0 from the
        // chip selects the microphone.
        m_settings.micInSelect = value == 0 ? 1 : 0;
    }
    if (ReadAudioReal(library, {input, L"VolumeScalarControl", &CHANNEL_ALL_PARAM}, scalar)) {
        m_settings.micInValue = LevelOfScalar(scalar);
    }
    // Monitoring is there only where the chip reports its maximum.
    if (ReadAudioInt(library, {input, L"GetAAMaxVol", nullptr}, value)) {
        // The maximum itself is not used; value is overwritten here.
        if (ReadAudioInt(library, {input, L"AAMuteControl", nullptr}, value)) {
            m_monitorMute = value;
            m_settings.micMonitorSelect = value == 0 ? 1 : 0;
        }
        if (ReadAudioReal(library, {input, L"AAVolumeScalarControl", &CHANNEL_FIRST_PARAM}, scalar)) {
            m_settings.micMonitorValue = LevelOfScalar(scalar);
        }
    }
    // A successful read is not enough: the input device must also carry the voice changer feature
    // bit, otherwise the stored on/off setting stays.
    if (ReadAudioInt(library, {input, L"Enable_MAGICVOICE", nullptr}, value) &&
        (input.features[0] & AUDIO_FEATURE_VOICE_CHANGER) != 0) {
        m_settings.magicEnable = value;
    }
    // The range check keeps magicType within 1-4: a 2 from the chip becomes effect 3, while a 4 is
    // ignored. SelectMagicVoice does the reverse and sends effect - 1.
    if (ReadAudioInt(library, {input, L"MagicVoice_Selection", nullptr}, value) && value >= 0 &&
        value < MAGIC_VOICE_EFFECTS) {
        m_settings.magicType = value + 1;
    }
}

int CHeadsetAudio::OpenMixer()
{
    // A mixer left from an earlier call is closed first, or its handle would be lost when
    // mixerOpen overwrites it.
    CloseMixer();
    if (::mixerGetNumDevs() == 0) {
        return 0;
    }
    if (::mixerOpen(&m_mixer, 0, reinterpret_cast<DWORD_PTR>(m_mainWindow), 0, CALLBACK_WINDOW) != MMSYSERR_NOERROR) {
        // Null means "not open" to CloseMixer, so a failed open must not leave anything else in
        // the handle.
        m_mixer = nullptr;
        return 0;
    }
    ::mixerGetDevCapsW(reinterpret_cast<UINT_PTR>(m_mixer), &m_mixerCaps, sizeof(m_mixerCaps));
    return 1;
}

int CHeadsetAudio::CloseMixer()
{
    if (m_mixer != nullptr) {
        ::mixerClose(m_mixer);
        m_mixer = nullptr;
    }
    return 1;
}

int CHeadsetAudio::RegisterAudioNotification()
{
    // Only one registration is held. The old one is dropped before the member is overwritten, and
    // a failed registration leaves null there, so the destructor does not release the old handle
    // twice.
    if (m_audioNotification != nullptr) {
        ::UnregisterDeviceNotification(m_audioNotification);
    }
    DEV_BROADCAST_DEVICEINTERFACE_W filter = {};
    filter.dbcc_size = sizeof(filter);
    filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    filter.dbcc_classguid = AUDIO_DEVICE_CLASS;
    // The notifications go to m_mainWindow, so SetMainWindow has to be called before this.
    m_audioNotification = ::RegisterDeviceNotificationW(m_mainWindow, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
    return m_audioNotification != nullptr ? 1 : 0;
}
