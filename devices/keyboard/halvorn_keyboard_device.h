#pragma once
// The keyboard: reads its tables when it comes online, finds from them the
// device position and the colour-table slot of every key of its page, keeps
// key assignments, light state and system settings in step with the profile
// document, and writes them to the keyboard: the key table, the settings
// record and, in custom light mode, the colour table. Every operation runs on
// the UI thread except the light pass.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "device_link/keyboard_profile_data.h"
#include "device_link/system_words.h"
#include "devices/halvorn_usb_device.h"
#include "devices/key_assignment_list.h"
#include "devices/keyboard/keyboard_color_table.h"
#include "devices/keyboard/keyboard_settings_window.h"
#include "devices/light/keyboard_effect.h"

constexpr size_t KEYBOARD_TABLE_SIZE = 512;

// The light fields of the last settings read or light apply; the light
// thread takes mode and speed from here.
struct KeyboardSettingsMirror {
    uint8_t profile = 0;
    LightInfoRecord light = {};
};

class CHalvornKeyboardDevice : public CHalvornUSBDevice {
public:
    CHalvornKeyboardDevice();
    ~CHalvornKeyboardDevice() override;

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;

    void InitDevicePage() override;
    int ApplyLightSettings() override;
    void SendLightFrame() override;
    bool StreamsLightFrames() const override { return false; }
    void OnDeviceAttached() override;
    void SyncFromDevice() override;
    bool IsDeviceReachable() override { return AnswersOnReceiver(); }
    int LoadProfile() override;
    void UpdatePage() override;
    void ValidateMacroKeys() override;
    void ResetProfile() override;
    // Refused with the failed read's result while the tables are not known;
    // otherwise the first failing command's result, or 1.
    int WriteKeyAssignments(int profile, const std::vector<KeyAssignment>& keys) override;
    // The macros of the data folder as one image in the keyboard's memory;
    // the results of UploadMacroImage. No reachability check, even on the
    // receiver.
    int UploadMacros() override;
    // The first failing command's result, or 1.
    int WriteProfileSettings(int profile, int value, int flag, int screenWidth,
                             int screenHeight) override;
    void LoadNameLists() override;
    void SetFunctionType(int type) override;
    void SetLightState(const LightInfoRecord& record) override;
    // The key assignment panel shows the key (nothing outside the key list).
    void SelectKey(int index) override;
    // The keyboard's own profile keys (usages 0x10p and 0x11p) make on-device
    // profile p current and refresh the page; anything else does nothing.
    void OnProfileSwitched(int usage) override;

    // Reads device information, key table and LED map and finds the key
    // maps. Any failed read keeps the previous tables and maps and refuses
    // key writes until a good read; returns the first failure, or 1.
    int ReadDeviceTables();
    // Reads the active profile's settings record into the live light state
    // and the profile document. A failed read, or an active-profile byte
    // outside 0-15, changes nothing and returns the failure.
    int ReadDeviceProfile(int& profile);
    void BuildKeyMaps();

    void SetSystemSettings(const SystemWords& settings) override;
    SystemWords GetSystemSettings() const override { return m_systemSettings; }
    std::vector<KeyAssignment> GetKeyAssignments() const override { return m_keys.Keys(); }
    void SetKeyAssignments(const std::vector<KeyAssignment>& keys) override;
    void SetKeyAssignment(const KeyAssignment& key) override;

    // Selects the group in the light panel's custom combo and keeps it in
    // the profile data.
    void SetCustomLightGroup(int group);
    void LoadCustomLightGroup();
    // Every LED takes the live colour (fill) or black and goes to the
    // keyboard; with a group chosen in the light panel the colours become
    // that group's and the profile is saved.
    void FillCustomLightColors(bool fill);
    // Paints the LEDs with the current colour as one change: the group is
    // saved once and its table written once; the result is the write's.
    int PaintCustomKeys(const std::vector<int>& ledIndexes);
    // The rubber band's gesture: every LED button the band covered.
    int PaintBandSelectedKeys();
    // The custom-mode pick of one key on the picture: its own LED.
    int PaintCustomKey(int keyIndex);
    // Mode 20 only (else 0): the active group's colour table, scaled by
    // each LED's brightness.
    int SendCustomColors();

    // Key captions: each key button's tool tip names the key and what it
    // does now, and its mark tells whether that is the key's own function.
    // Rebuilt after every change of assignments, macros or language.
    void RefreshKeyCaptions();
    void SetKeyCaption(int keyIndex, const CDuiString& functionText);

    // The settings page's controls. Setting an option raises no
    // notification; a missing control makes a setter do nothing and a
    // getter answer 0 or false.
    // Report rates 0-3; any other index shows 0.
    void SetPollingRate(int index) override;
    // The flags: the option is selected when the low byte is not 0.
    void SetWinLock(int value);
    bool GetWinLock();
    void SetWFlag(int value);
    bool GetWFlag();
    void SetSixKeyFlag(int value);
    bool GetSixKeyFlag();
    void SetRepeatRate(int value);
    int GetRepeatRate();
    // Delays 0-3 (250 ms steps); any other index shows 0.
    void SetRepeatDelay(int index);
    void ShowRepeatDelay(int index);
    void ClearRepeatInput();
    void ShowRepeatInputHint();

    bool AreDeviceTablesValid() const { return m_tablesValid; }
    const std::map<int, int>& GetKeyPositions() const { return m_keyPositions; }
    const std::map<int, int>& GetKeyColorSlots() const { return m_keyLeds; }
    KeyboardSettingsMirror GetSettingsMirror() const { return m_mirror; }
    CKeyboardProfiledata& ProfileData() { return m_profile; }

protected:
    void RunLightPass(LightPacer& pacer) override;
    void ResetSelectedProfile() override;

private:
    int ReadTablesInSession(DeviceInfo& info, uint8_t* keyTable, uint8_t* ledMap);
    void ApplyReadBack(int profile, const KeyboardSettingsReadBack& readBack);
    void StoreLedColorsAsGroup(int group);
    void ShowSelectedKeyAgain();
    // The stored system settings in the settings page's controls.
    void ShowSystemSettings();
    // The profile document is the panel's current profile's.
    void FollowPanelProfile();
    int WriteCustomColorTable(ColorScaling scaling);

    CKeyboardProfiledata m_profile;
    CKeyAssignmentList m_keys{m_profile};
    SystemWords m_systemSettings = {};
    uint8_t m_keyTable[KEYBOARD_TABLE_SIZE] = {};
    uint8_t m_ledMapTable[KEYBOARD_TABLE_SIZE] = {};
    // Device positions of the tables above; 0 before the first good read.
    size_t m_tablePositions = 0;
    // Positions the key position map was found for; see BuildKeyMaps.
    size_t m_mapPositions = 0;
    std::map<int, int> m_keyPositions;  // key index -> device position
    std::map<int, int> m_keyLeds;       // key index -> colour-table slot
    bool m_tablesValid = false;
    int m_tableReadResult = CMD_RESULT_NO_REPLY;
    KeyboardSettingsMirror m_mirror;
    // Mirror and live light state together, and the mode start on a change.
    void SwitchLight(const LightInfoRecord& mirror, const LightInfoRecord& live, bool modeChanged);

    KeyboardEffectState m_effect;
    // A mode start on the UI thread and a step on the light thread must not
    // interleave; the live light state changes under it too.
    CCriticalSection m_effectLock;
};
