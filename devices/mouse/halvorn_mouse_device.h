#pragma once
// The mouse, on its cable (type 2) or through its 2.4 GHz receiver (type 6):
// reads its device information and key table when it comes online, finds
// where its ten logical buttons sit in the key table, keeps key assignments,
// DPI stages, system settings and light state in step with the profile
// document and writes them to the mouse: the key table and the settings
// record. Through the receiver every command is preceded by the query
// whether the mouse is in reach. Every operation runs on the UI thread
// except the light pass.

#include <cstdint>
#include <functional>
#include <vector>

#include "device_link/mouse_profile_data.h"
#include "device_link/system_words.h"
#include "devices/halvorn_usb_device.h"
#include "devices/key_assignment_list.h"
#include "devices/light/light_steps.h"
#include "devices/mouse/mouse_button_map.h"
#include "devices/mouse/mouse_device_notify.h"
#include "devices/mouse/mouse_key_info_list.h"
#include "devices/mouse/mouse_settings_block.h"
#include "devices/mouse/mouse_settings_page.h"

class CHalvornMouseDevice : public CHalvornUSBDevice {
public:
    CHalvornMouseDevice();
    ~CHalvornMouseDevice() override;

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;

    void InitDevicePage() override;
    int ApplyLightSettings() override;
    // Shows the LED colours on the area buttons and the logo; the mouse
    // lights itself, so nothing is sent.
    void SendLightFrame() override;
    bool StreamsLightFrames() const override { return false; }
    void OnDeviceAttached() override;
    void SyncFromDevice() override;
    bool IsDeviceReachable() override { return AnswersOnReceiver(); }
    int LoadProfile() override;
    void UpdatePage() override;
    void ValidateMacroKeys() override;
    void ResetProfile() override;
    // 0 while closed, out of reach or before a good key-table read since the
    // mouse came online; otherwise the first failing command's result, or 1.
    int WriteKeyAssignments(int profile, const std::vector<KeyAssignment>& keys) override;
    // The macros of the data folder to the mouse: 0 done (or nothing to
    // write, or closed), -1 failed or out of reach, above 0 the events too
    // many plus one (nothing sent).
    int UploadMacros() override;
    // The four guns' shooting patterns: 0 done (or closed), -1 failed or
    // out of reach.
    int UploadShootData() override;
    // 1 on a closed channel (nothing sent), 0 out of reach, otherwise the
    // first failing command's result, or 1.
    int WriteProfileSettings(int profile, int value, int flag, int screenWidth,
                             int screenHeight) override;
    void LoadNameLists() override;
    // The tip beside the picture is hidden whatever the page.
    void SetFunctionType(int type) override;
    void SetLightState(const LightInfoRecord& record) override;
    void SelectKey(int index) override;
    // Usages 0x10p0 and 0x11sp: on-device profile p (and DPI stage s) made
    // current on the mouse; the page shows it.
    void OnDeviceNotify(int usage) override;

    // The page's buttons, panels and settings controls.
    void BuildDevicePage();
    // Device information and key table; a failed read keeps the previous
    // table and refuses key writes until a good one.
    void InitDpiRanges();
    // The button map from the key table as it is now.
    void MapKeyFunctions();
    // The active profile's record into the live light state, the active DPI
    // stage and the profile document. 1 done (on a closed channel the last
    // known profile and nothing read), 0 failed with nothing changed.
    int ReadSettingsBlock(int& profile);

    std::vector<KeyAssignment> GetKeyAssignments() const override { return m_keys.Keys(); }
    void SetKeyAssignments(const std::vector<KeyAssignment>& keys) override;
    void SetKeyAssignment(const KeyAssignment& key) override;
    std::vector<DpiStageRecord> GetDpiStages() const override { return m_dpiStages; }
    void SetDpiStages(const std::vector<DpiStageRecord>& stages) override;
    SystemWords GetSystemSettings() const override { return m_systemSettings; }
    void SetSystemSettings(const SystemWords& settings) override;

    // The settings page's controls, as the shell's rows reach them.
    void SetDpiStageEnables(int stage, int flag) override { m_settingsPage.SetDpiStageEnables(stage, flag); }
    bool GetDpiStageEnables(int stage) override { return m_settingsPage.GetDpiStageEnables(stage); }
    void SetDpiSliders(int stage, int steps) override { m_settingsPage.SetDpiSliders(stage, steps); }
    int GetDpiSliders(int stage) override { return m_settingsPage.GetDpiSliders(stage); }
    int GetDpiEdits(int stage) override { return m_settingsPage.GetDpiEdits(stage); }
    void SetPollingRate(int index) override { m_settingsPage.SetPollingRate(index); }
    int GetPointerSpeed() override { return m_settingsPage.GetPointerSpeed(); }
    bool GetPointerPrecision() override { return m_settingsPage.GetPointerPrecision(); }
    void SetScrollSettings(int scrollsPage, int lines) override { m_settingsPage.SetScrollSettings(scrollsPage, lines); }
    bool GetScrollsPage() override { return m_settingsPage.GetScrollsPage(); }
    int GetScrollSpeed() override { return m_settingsPage.GetScrollSpeed(); }
    int GetDoubleClickSpeed() override { return m_settingsPage.GetDoubleClickSpeed(); }
    void BuildSettingTabs(int tab) override { m_settingsPage.BuildSettingTabs(tab); }
    // The LED the logo button shows; -1 none.
    void SetLogoLedIndex(int index) { m_logoLedIndex = index; }

    const std::vector<int>& GetButtonMap() const { return m_buttonMap; }
    bool IsKeyTableValid() const { return m_keyTableValid; }
    MouseSettingsMirror GetSettingsMirror() const;
    const MouseSettingsBlock& GetSettingsCopy() const { return m_settingsCopy; }
    const std::vector<CDeviceKeyButtonUI*>& GetAreaButtons() const { return m_areaButtons; }
    CDeviceKeyButtonUI* GetLogoButton() const { return m_logoButton; }
    CMouseProfiledata& ProfileData() { return m_profile; }
    CMouseSettingsPage& SettingsPage() { return m_settingsPage; }

protected:
    void RunLightPass(LightPacer& pacer) override;

private:
    // Through the receiver: whether the mouse answers the reach query
    // (always on the cable).
    bool PassesWirelessGuard();
    // Begin, the write and end, each behind the guard: 0 when the guard
    // fails, else the first failing command's result.
    int WriteInSession(const std::function<int()>& write);
    int ReadKeyTableInSession(DeviceInfo& info, uint8_t* table);
    void WirePictureButtons(CContainerUI* picture);
    void WireAreaButton(CDeviceKeyButtonUI* button, CContainerUI* picture);
    void WirePanels();
    void WireShootPanel();
    void LoadDeviceParts();
    void ApplyReadBack(int profile, const MouseSettingsReadBack& readBack);

    CMouseProfiledata m_profile;
    CKeyAssignmentList m_keys{m_profile};
    std::vector<DpiStageRecord> m_dpiStages;
    SystemWords m_systemSettings = {};
    uint8_t m_keyTable[MOUSE_KEY_TABLE_SIZE] = {};
    size_t m_keyPositionCount = 0;
    bool m_keyTableValid = false;
    std::vector<int> m_buttonMap;
    // Positions the button map was found for: the map is found once per
    // mouse and kept, since the table the mouse reports after a remap holds
    // the user's functions, and matching those again would move the buttons.
    size_t m_mapPositionCount = 0;
    MouseSettingsBlock m_settingsCopy;
    MouseSettingsMirror m_mirror;
    std::vector<CDeviceKeyButtonUI*> m_areaButtons;
    CContainerUI* m_areaPanel = nullptr;
    CDeviceKeyButtonUI* m_logoButton = nullptr;
    int m_logoLedIndex = -1;
    CControlUI* m_tipControl = nullptr;
    CMouseSettingsPage m_settingsPage;
    CMouseKeyInfoList m_keyInfoList;

    LightStepState m_steps;
    // The mirror's light and the step state change on the UI thread and are
    // stepped on the light thread.
    CCriticalSection m_effectLock;
};
