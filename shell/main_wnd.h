#pragma once
// The program's one main window and the hub of the shell: it builds its
// control tree from the skin's main layout (creating the program's own
// controls, panels and devices from layout tags), owns the device slot
// table, the device lists, the worker threads, the tray icon and the menus,
// and routes every notification and window message.
//
// The concerns live in separate files: main_wnd.cpp the frame and life
// cycle, main_wnd_messages.cpp the window messages, timers, tray and DPI,
// main_wnd_notify.cpp the notifications, main_wnd_devices.cpp the device
// pages and selector, main_wnd_discovery.cpp device discovery, and
// main_wnd_language.cpp the language, its fonts and the about window, and
// main_wnd_light_sync.cpp the cross-device light sync and the game lights.

#include <windows.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "device_link/device_identity.h"
#include "device_link/input_hook.h"
#include "devices/keyboard/keyboard_system_values.h"
#include "devices/mouse/mouse_system_values.h"
#include "devices/worker_stop.h"
#include "panels/power/device_power_view.h"
#include "platform/duilib/menu_wnd.h"
#include "platform/duilib/notify_map.h"
#include "platform/duilib/tray_icon.h"
#include "platform/duilib/window_impl_base.h"
#include "shell/app_setup.h"
#include "shell/bench_app_device_list.h"
#include "shell/device_attacher.h"
#include "shell/device_lists.h"
#include "shell/device_selector.h"
#include "shell/device_slot_table.h"
#include "shell/device_tables.h"
#include "shell/device_write_check.h"
#include "shell/file_dialog.h"
#include "shell/light_sync.h"
#include "shell/main_page.h"
#include "shell/skin_changed.h"
#include "shell/tray_icon_add.h"

class CDeviceProfileUI;
class CSelectPanelUI;
class CHalvornKeyboardDevice;
class CHeadsetAudio;
class CHalvornUSBDevice;
class CKeySetControlUI;
class CLightControlUI;
class CMacroControlUI;
class CMainWnd;
class CShootControlUI;
struct DpiStageRecord;
struct LightInfoRecord;

// What a worker thread receives: the main window and its slot's stop event,
// with the flag set just before the event for the passes that sleep.
struct WorkerThreadParam {
    CMainWnd* owner = nullptr;
    HANDLE stopEvent = nullptr;
    std::atomic<bool> stopFlag{false};

    WorkerStop Stop() const { return WorkerStop{stopEvent, &stopFlag}; }
};

constexpr int WORKER_SLOT_COUNT = 20;
constexpr int SCAN_THREAD_SLOT = 0;
constexpr int LIGHT_SYNC_THREAD_SLOT = 8;

class CMainWnd : public WindowImplBase, public SkinChangedReceiver {
public:
    CMainWnd();
    ~CMainWnd() override;

    // ---- Life cycle ----
    // Start-up on the first "windowinit"; runs once per window.
    void OnWindowInit();
    // Stops every started worker thread, answering messages sent to the
    // window meanwhile, so a worker inside a synchronous send can finish.
    void StopWorkerThreads();
    // Restores and raises the window, showing "No_device_Link" when no
    // device entry is shown.
    void BringToFront();
    // Starts a worker in its slot (once the slots exist, one thread per slot).
    void StartWorkerThread(int slot, LPTHREAD_START_ROUTINE procedure);
    bool IsWorkerRunning(int slot) const;
    bool IsStopping() const { return m_stopping; }

    // ---- Messages, timers, tray and DPI ----
    void ApplyMonitorDpi();
    void OnDisplayChange();
    void CloseChildWindows();
    void ShowTrayMenu();
    // Moves the menu's point off the taskbar and sets its alignment.
    static void GetTrayMenuPosition(const RECT* taskbar, POINT& point, DWORD& alignment);
    void SendDeviceListToBenchApp();
    // Rows the companion program is told of: the static device kinds.
    std::vector<BenchAppDeviceRow> GetDeviceKindRows() const;

    // ---- Language, fonts and child windows (main_wnd_language.cpp) ----
    // Position of the saved language in the language list; 0 without one.
    int GetSavedLanguageIndex();
    void SaveLanguageId(int id);
    // Applies the language at that position of the list and saves it;
    // the current language or a position the list does not have changes
    // nothing.
    void ChangeLanguage(int index);
    // Rebuilds the shared font table with the face.
    void SetFontFamily(const wchar_t* face);
    void ShowAboutWindow();

    // ---- Skin ----
    // The skin observer's broadcast: the root takes the colour or image.
    int Receive(SkinChangedParam param) override { return OnSkinChanged(param); }
    int OnSkinChanged(const SkinChangedParam& param);

    // ---- State other parts of the shell read ----
    int GetDPI() const { return m_dpi; }
    int GetLanguageIndex() const { return m_languageIndex; }
    int GetLightControl() const { return m_lightControl; }
    bool IsAwake() const { return m_awake; }
    bool IsWindowActive() const { return m_windowActive; }
    bool IsMouseInside() const { return m_mouseInside; }
    bool IsDisplayChanged() const { return m_displayChanged; }
    int GetScreenWidth() const { return m_screenWidth; }
    int GetScreenHeight() const { return m_screenHeight; }
    CDeviceSlotTable& GetDeviceSlots() { return m_deviceSlots; }
    CTrayIcon& GetTrayIcon()
    {
        m_trayIconAdd.Wait();
        return m_trayIcon;
    }
    // The tray icon's add, begun by the window's initialisation, is answered.
    void WaitTrayIconAdded() { m_trayIconAdd.Wait(); }
    CMenuWnd* GetTrayMenu() const { return m_pTrayMenu; }
    void SetChildWindows(HWND settings, HWND about)
    {
        m_hSettingsWnd = settings;
        m_hAboutWnd = about;
    }

    // ---- Settings window (main_wnd_settings.cpp) ----
    // The updatable items: one row per update descriptor of the tables, with
    // the versions known now; returns the last row (the program's).
    UpdateDescriptor BuildUpdateDescriptorList();
    const std::vector<UpdateDescriptor>& GetUpdateDescriptors() const { return m_updateDescriptors; }
    // Opens the settings window modally: centred over the main window, or
    // at its top right; does nothing while one is open.
    void ShowSettingsWindow(int centred);
    HWND GetSettingsWindow() const { return m_hSettingsWnd; }

    // ---- Device discovery and pages (provided with device discovery) ----
    // Before the window is created: other tables than the shipped ones.
    void SetDeviceTables(const DeviceTableSet& tables) { m_tables = &tables; }
    int FindDeviceOptionRow(int vendorId, int productId, int deviceType, int subType) const;
    int FindSupportedDeviceRow(int vendorId, int productId, int deviceType, int subType) const;
    // Fills the slot table with one row per served interface.
    void InitDeviceSlots();
    void CreateAllDevicePages();
    // The number of device selector entries shown.
    int FindFirstConnectedDevice();
    void OnDeviceArrived(WPARAM wParam, LPARAM lParam);
    void OnDeviceRemoved(WPARAM wParam, LPARAM lParam);
    void OnDeviceOptionCommand(WPARAM wParam, LPARAM lParam);
    void ShowDeviceOption(int position, bool show, bool select);
    void RemoveDeviceOption(int position);
    void SelectPrevDevice();
    void SelectNextDevice();
    void SyncSelectedDeviceOption();
    CHalvornUSBDevice* GetCurrentDevice() const;
    void SetMultiDeviceLightOption(bool allowed);
    const DeviceLists& GetDevices() const { return m_devices; }

    // ---- Light sync and game lights (main_wnd_light_sync.cpp) ----
    void SetLightControlEnabled(int enabled);
    void SetDevicesForeground(int foreground);
    // Every attached device takes the current device's light in the mode
    // that shows the shared effect, and follows it.
    void OnLightSameMode();
    void SendSyncColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t brightness);
    CLightSync& GetLightSync() { return m_lightSync; }
    // Another program's request for a short light on the current device:
    // wParam 0-2 show mode lParam when it is one of the device's modes; every
    // request restarts the 5 s until the lights come back.
    void OnGameEvent(WPARAM wParam, LPARAM lParam);
    // Each device a game light changed gets back the mode it had before.
    void RestoreLightAfterGameEvent();

    // ---- Notification routing (main_wnd_notify.cpp, main_wnd_dispatch.cpp) ----
    void OnClickNotify(TNotifyUI& msg);
    void OnItemSelect(TNotifyUI& msg);
    void OnItemActivate(TNotifyUI& msg);
    void OnSelectEnd(TNotifyUI& msg);
    void OnSelectChanged(TNotifyUI& msg);
    void OnValueChanged(TNotifyUI& msg);
    void OnColorChanged(TNotifyUI& msg);
    void OnKillFocusNotify(TNotifyUI& msg);
    void OnMenuCommand(const CDuiString& name);
    // Replaces the macro-action menu with a new one at the cursor.
    void ShowMacroActionMenu(TNotifyUI& msg);
    CMenuWnd* GetMacroActionMenu() const { return m_pMacroActionMenu; }

    // ---- Lighting actions on the current device (main_wnd_light_actions.cpp) ----
    void OnLightModeSelect();
    void OnLightBrightness();
    void OnLightSpeed();
    void OnLightDirection(int direction);
    void OnLightSevenColor();
    void OnLightPaletteColor();
    void OnColorOption(int preset);
    void OnLightRedEdit();
    void OnLightGreenEdit();
    void OnLightBlueEdit();
    void OnLightCustomModeSelect();
    void OnLightQuvaModeSelect();
    void OnCustomColorButton(int fill);
    void OnKeyboardKeyLightSelect();
    // True for a lighting-panel notification that the program raised
    // itself (a record being shown, a handler clearing the colourful check).
    bool IsLightPanelChangeOwn(CControlUI* sender) const;

    // ---- Profile actions on the current device (main_wnd_profile_actions.cpp) ----
    // 1 with the chosen path, 0 when the user cancels.
    int BrowseOpenFile(const FileDialogFilter& filter, HWND owner, CDuiString& path);
    int BrowseSaveFile(const FileDialogFilter& filter, HWND owner, CDuiString& path);
    // With lock, the device selector and the profile panel follow `enabled`;
    // the key panel's save buttons are enabled while a change waits for the
    // device (enabled 0) and disabled once nothing waits (enabled 1).
    void EnableDeviceUi(int lock, int enabled);
    int GetDeviceUiFlag() const { return m_deviceUiFlag; }
    void OnDefaultButton();
    void OnFunctionTabChanged(int tab);
    void OnProfileAdd();
    void OnProfileDelete();
    void OnProfileCopy();
    void OnProfileImport();
    void OnProfileExport();
    // A choice in the profile combo: the profile loads once the combo has
    // been still for 400 ms (timer 1055).
    void OnProfileComboSelect();
    void OnProfileSelected();
    void OnProfileRenameSave();
    void OnDeviceReset();
    void OnProfileListToggle();
    // What shows message boxes and file dialogs; tests put scripts here.
    using MessageBoxSeam = std::function<int(HWND owner, const CDuiString& text, int isKey, int mode)>;
    using FileDialogSeam =
        std::function<int(FileDialogKind kind, const FileDialogFilter& filter, HWND owner, CDuiString& path)>;
    void SetMessageBoxSeam(MessageBoxSeam seam) { m_messageBox = std::move(seam); }
    void SetFileDialogSeam(FileDialogSeam seam) { m_fileDialog = std::move(seam); }

    // ---- Key assignment actions and device writes (main_wnd_key_actions.cpp) ----
    // True while a macro recording runs or a key change waits for the device.
    bool IsRecordingMacro() const { return m_deviceUiFlag == 0; }
    // The macro upload check, then the key table (on-device profile 0).
    // Tells the user once: "message_text_16" with the excess when the macros
    // do not fit (the key table is then not written), "message_text_7" when
    // the macros or the key table did not reach the device (a closed channel
    // included). A device without a key table (neither a keyboard nor a
    // mouse) has nothing to write.
    DeviceWriteOutcome WriteMacrosAndKeys(CHalvornUSBDevice& device);
    void OnKeyButtonClick(int index);
    void OnKeyFunctionSelect();
    void OnMacroRepeatModeSelect();
    void OnKeySave();
    void OnKeyDefault();
    void OnKeyCancel();
    void OnKeyProfileSave();
    void OnKeyComboCheck(int index);

    // ---- Input hooks and macro recording (main_wnd_macro_record*.cpp) ----
    // The messages admitted through the window message filter, so that they
    // also arrive from processes of another integrity level.
    static std::vector<UINT> AdmittedOutsideMessages();
    // Installs the hooks for the window in the mode (or removes both), then
    // locks the device selector and the profile panel while they are in.
    void SetInputHook(int hookMode, int install, int keyboard, int mouse);
    // Locks the macro editor of the current keyboard or mouse, then puts in
    // both hooks in the hook mode; nothing without such an editor.
    void StartMacroTimeCapture(int timeMode, int hookMode);
    // Each reads its record only while our own hook is delivering it.
    void OnHookSingleKey(WPARAM wParam, LPARAM lParam);
    void OnHookKbMacro(WPARAM wParam, LPARAM lParam);
    void OnHookKbMacroPrevious(WPARAM wParam, LPARAM lParam);
    void OnHookKbMacroLater(WPARAM wParam, LPARAM lParam);
    void OnHookKbMacroSingle(WPARAM wParam, LPARAM lParam);
    void OnHookMsMacro(WPARAM wParam, LPARAM lParam);
    void OnHookMsMacroPrevious(WPARAM wParam, LPARAM lParam);
    void OnHookMsMacroLater(WPARAM wParam, LPARAM lParam);
    void OnHookMsMacroSingle(WPARAM wParam, LPARAM lParam);
    // The delays the editor's fixed-time option chooses: 2 fixed, else 1 real.
    int GetMacroRecordTimeMode() const;
    // The record button: appended rows with the editor's choice of delays.
    void OnMacroRecordStart();
    // Hooks out, editor unlocked, the macro saved.
    void OnMacroRecordStop();
    bool IsMacroRecordRunning() const { return m_macroRecording; }

    // ---- Macro list and step actions (main_wnd_macro_actions.cpp) ----
    // Each acts on the current keyboard's or mouse's macro panel.
    void OnMacroSave();
    void OnMacroCancel();
    void OnMacroListSelect();
    void OnMacroAdd();
    // Asks first ("message_text_4", then "message_text_2" when a key of the
    // live list or of any profile document holds the macro).
    void OnMacroDelete();
    void OnMacroRename();
    void OnMacroImport();
    void OnMacroExport();
    // Each step edit is saved at once.
    void OnMacroEventUp();
    void OnMacroEventDown();
    void OnMacroEventTop();
    void OnMacroEventBottom();
    void OnMacroEventDelete();
    void OnMacroEventDeleteAll();
    // Mouse steps after the selected row; the caller saves.
    void InsertLeftDown();
    void InsertLeftUp();
    void InsertRightDown();
    void InsertRightUp();
    void InsertMiddleDown();
    void InsertMiddleUp();
    void InsertForwardDown();
    void InsertForwardUp();
    void InsertBackDown();
    void InsertBackUp();
    // 1 left (up), 0 right (down).
    void OnMacroInsertMoveHorizontal(int left);
    void OnMacroInsertMoveVertical(int up);

    // ---- Shooting-pattern actions (main_wnd_shoot_actions.cpp) ----
    // Each acts only while the current device is a mouse, by cable or
    // through its receiver.
    void OnShootGunOption(int gun);
    void OnBulletOption(int bullet);
    // 0 the previous bullet, 1 the next.
    void OnBulletSelectStep(int next);
    void OnBulletEdit();
    void OnBulletXCheck();
    void OnBulletYCheck();
    // The four patterns to the mouse; "message_text_7" when they did not
    // reach it.
    void OnShootSave();
    void OnShootReset();
    void OnShootImport();
    void OnShootExport();
    // ---- Headset actions (main_wnd_headset_actions.cpp) ----
    // Each acts only while the current device is the headset.
    void OnVoiceChangeEnable();
    // Effect 1-4.
    void OnVoiceChangeOption(int effect);
    void OnMicInOption();
    void OnMicInLevel();
    void OnMicMonitorOption();
    void OnMicMonitorLevel();
    // Band 0-9.
    void OnEqBandLevel(int band);
    // Preset 1-13.
    void OnEqOption(int preset);
    void OnEqPresetSelect();
    // A name that is taken is told ("message_text_5").
    void OnEqSave();
    void OnEqDelete();

    // ---- Selections, values and focus beyond the lighting rows
    // (main_wnd_dispatch.cpp, main_wnd_settings_fields.cpp) ----
    void OnMoveValueChanged(TNotifyUI& msg);
    void OnWindowSize(TNotifyUI& msg);
    // A DPI value typed into "vomel_DPI_edit_" + index, kept in range and
    // shown on its slider.
    void OnVomelDpiEdit(int index);
    void OnVomelDpiSlider(int index);

    // ---- The mouse's settings page (main_wnd_mouse_settings.cpp) ----
    // Each acts only while the current device is a mouse, by cable or
    // through its receiver. A DPI stage row grows the stage list to hold
    // the stage; a stage the page does not have changes nothing.
    void OnDpiEnableCheck(int index);
    void OnDpiSlider(int index);
    void OnDpiSliderMove(int index);
    void OnDpiEdit(int index);
    void OnPointerPrecisionCheck();
    void OnScrollsPageCheck();
    void OnPointerSpeedSlider();
    void OnScrollSpeedSlider();
    void OnDoubleClickSlider();
    void OnMouseSettingOption(int tab);
    void OnMouseKeyLightSelect(TNotifyUI& msg);

    // ---- The keyboard's settings page (main_wnd_system_settings.cpp) ----
    // Each acts only while the current device is a keyboard; the report
    // rate also for a mouse on its cable.
    void OnPollingRateOption(int index);
    void OnRepeatDelayCheck(int index);
    // The Windows-key lock, W and six-key flags, read back by getFlag.
    void OnKeyboardFlagOption(KeyboardSetting setting, bool (CHalvornKeyboardDevice::*getFlag)());
    void OnRepeatRateSlider();
    void OnResetRepeatButton();
    // Every keyboard's key captions, after a change of language or of the
    // macro names its keys show.
    void RefreshKeyCaptions();

    // INotifyUI
    void Notify(TNotifyUI& msg) override;
    // IDialogBuilderCallback
    CControlUI* CreateControl(LPCTSTR className) override;
    // IQueryControlText: every text comes from the loaded language file.
    LPCTSTR QueryControlText(LPCTSTR key, LPCTSTR controlClass) override;

    LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
    // IMessageFilterUI: queued messages, before they are dispatched.
    LRESULT MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    void OnTimer(UINT_PTR timerId);

protected:
    const wchar_t* GetWindowClassName() const override { return L"MainWnd"; }
    UINT GetClassStyle() const override { return CS_DBLCLKS; }
    CDuiString GetSkinFile() override { return MAIN_LAYOUT; }
    void InitWindow() override;
    bool DispatchMessageMap(TNotifyUI& msg) override;
    void OnClick(TNotifyUI& msg) override;
    LRESULT OnDestroy(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
    LRESULT OnGetMinMaxInfo(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
    LRESULT OnLButtonDown(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
    LRESULT OnLButtonUp(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
    LRESULT OnMouseMove(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;

    void OnSetFocusNotify(TNotifyUI& msg);

private:
    class LightPanelUpdate;

    // A device a game light changed in this run, with the mode it had before.
    struct GameLightChange {
        CHalvornUSBDevice* device;
        uint8_t ownMode;
        uint8_t gameMode;
    };

    void RememberGameLight(CHalvornUSBDevice& device, uint8_t shownMode, uint8_t gameMode);

    struct WorkerSlot {
        HANDLE stopEvent = nullptr;
        HANDLE thread = nullptr;
        WorkerThreadParam* param = nullptr;
    };

    void FindTitleButtons();
    void AdmitOutsideMessages();
    void CreateWorkerSlots();
    void WaitForWorker(int slot);
    void ShowNoDeviceHint();
    void RaiseWithoutStayingOnTop();

    bool HandleOutsideMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool HandlePowerBroadcast(UINT message, WPARAM wParam);
    // The registered hook messages; false for any other message.
    bool HandleHookMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Message 1054: the single-key capture of the key field on or off.
    void OnInputHookSwitch(WPARAM wParam);
    // Leaving the window gives the keyboard back to the rest of the system.
    void ReleaseSingleKeyHook();
    template <typename Record>
    void ForwardToMacroEditor(void (CMacroControlUI::*handler)(WPARAM, const Record*), WPARAM wParam,
                              const Record* record);
    void HandlePrivateMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnActivate(WPARAM wParam, HWND other);
    void OnLightControlMessage(WPARAM wParam, LPARAM lParam);
    void OnTrayIcon(LPARAM lParam);
    void ToggleFromTray();
    void OnMenuClick(WPARAM wParam);
    bool OnTitleButtonClick(CControlUI* sender);
    void ToggleLightControl();
    // Sets the light-control flag, its status text and the devices' host control.
    void ApplyLightControl(int enabled);
    void OnDpiChanged(WPARAM wParam, LPARAM lParam);
    // The device a message names, when it is one of ours; null otherwise.
    CHalvornUSBDevice* FindOwnDevice(WPARAM wParam) const;

    // The current device when it has a lighting panel (and is a keyboard).
    CHalvornUSBDevice* GetCurrentLightDevice() const;
    CHalvornKeyboardDevice* GetCurrentLightKeyboard() const;
    CHalvornKeyboardDevice* GetCurrentKeyboard() const;
    struct MouseSettingValueRow {
        MouseSetting setting;
        int value;
    };
    // The current device when it is a mouse.
    CHalvornUSBDevice* GetCurrentMouse() const;
    // Stores the values, saves and, when the mouse holds them, writes them.
    void StoreMouseSettings(CHalvornUSBDevice& mouse, std::initializer_list<MouseSettingValueRow> values,
                            bool writeToDevice);
    // Changes one stage, stores the stages, saves and writes them.
    void StoreDpiStage(CHalvornUSBDevice& mouse, int index, void (*change)(DpiStageRecord&, int), int value);
    void OnMousePollingRate(CHalvornUSBDevice& mouse, int index);
    static bool IsWholeMouseBanded(CSelectPanelUI& panel, int ledCount);
    // Stores, saves and, when the keyboard holds the setting, writes it.
    void StoreKeyboardSetting(CHalvornKeyboardDevice& keyboard, KeyboardSetting setting, int value,
                              bool writeToDevice);
    void WriteLightSettings(CHalvornUSBDevice& device);
    void ApplyLight(CHalvornUSBDevice& device, const LightInfoRecord& light);
    void ApplyChosenColor(CHalvornUSBDevice& device, DWORD color, bool leaveLightSync);
    void OnLightPanelValue(uint8_t LightInfoRecord::*field, int (CLightControlUI::*getValue)(),
                           void (CLightControlUI::*setValue)(int));
    void OnLightChannelEdit(uint8_t LightInfoRecord::*channel, CDuiString (CLightControlUI::*getText)(),
                            void (CLightControlUI::*setText)(LPCTSTR));

    CDeviceProfileUI* GetCurrentProfilePanel() const;
    int ShowKeyMessage(const wchar_t* key, bool owned, int mode);
    void ShowNumberMessage(const wchar_t* key, int number);
    // The text of a language key in the current language.
    CDuiString ResolveText(const wchar_t* key);
    // The key assignment panel's save buttons of the device.
    void SetKeySaveButtonsEnabled(CHalvornUSBDevice& device, bool enabled);
    CKeySetControlUI* GetCurrentKeyPanel() const;
    CMacroControlUI* GetCurrentMacroPanel() const;
    CShootControlUI* GetCurrentShootPanel() const;
    // The sound settings of the current device when it is the headset.
    CHeadsetAudio* GetCurrentHeadsetAudio() const;
    void RunOnMacroPanel(void (CMacroControlUI::*operation)());
    // Applies the change of the macro list to the key panel and reloads the
    // device's macro names.
    void FollowMacroList(const std::function<void(CKeySetControlUI&)>& change);
    bool IsOnlyLeftButtonKey(CHalvornUSBDevice& device, int index) const;

    CNotifyMap<CMainWnd> m_notifyMap;
    CMainPage m_mainPage{m_pm};
    bool m_updatingLightPanel = false;

    int m_languageIndex = -1;
    int m_lightControl = 1;
    int m_dpi = 96;
    bool m_awake = true;
    bool m_displayChanged = false;
    bool m_windowActive = false;
    bool m_mouseInside = false;
    bool m_windowInitDone = false;
    // Set while the workers stop: device arrivals and removals are dropped.
    bool m_stopping = false;
    bool m_answeringCompanion = false;
    int m_screenWidth = 0;
    int m_screenHeight = 0;

    CControlUI* m_pCloseButton = nullptr;
    CControlUI* m_pMaxButton = nullptr;
    CControlUI* m_pRestoreButton = nullptr;
    CControlUI* m_pMinButton = nullptr;
    CControlUI* m_pSkinButton = nullptr;
    CControlUI* m_pGameModeButton = nullptr;
    CControlUI* m_pCloudButton = nullptr;
    CControlUI* m_pGlintViewButton = nullptr;
    CControlUI* m_pSetButton = nullptr;

    CTrayIcon m_trayIcon;
    CTrayIconAdd m_trayIconAdd;
    CMenuWnd* m_pTrayMenu = nullptr;
    CMenuWnd* m_pMacroActionMenu = nullptr;

    // Non-owning: the control tree owns the devices and power controls.
    DeviceLists m_devices;
    std::vector<IDevicePowerView*> m_powerControls;

    const DeviceTableSet* m_tables = &ShippedDeviceTables();
    // One row per served interface, written by the scanner and the attach code.
    CDeviceSlotTable m_deviceSlots;
    CDeviceSelector m_selector{m_pm, m_devices};
    CDeviceAttacher m_attacher{m_deviceSlots, m_devices, m_selector};
    CLightSync m_lightSync{m_devices};
    std::vector<GameLightChange> m_gameLightChanges;
    // Given to every device page; nothing writes it.
    CDuiString m_profileBaseName;
    HWND m_hSettingsWnd = nullptr;
    HWND m_hAboutWnd = nullptr;
    std::vector<UpdateDescriptor> m_updateDescriptors;
    // 1 while nothing waits for the device, 0 while a change does.
    int m_deviceUiFlag = 1;
    MessageBoxSeam m_messageBox;
    FileDialogSeam m_fileDialog;
    CDeviceHook m_deviceHook;
    // A recording keeps its hooks until it is stopped: the key field's
    // capture does not replace them meanwhile.
    bool m_macroRecording = false;

    std::array<WorkerSlot, WORKER_SLOT_COUNT> m_workers;
};
