#pragma once
// One entry of the device selector: an icon option that shows its device's
// page, a check box that puts the device into cross-device light sync, and a
// name label. It is also the device's clock: its timers bring the device
// online after attach, stream the light frame, read the device back when it
// asks, poll the power status and watch a wireless link, all on the UI thread.

#include "platform/duilib/display_frame_pacer.h"
#include "platform/duilib/layouts.h"
#include "platform/duilib/option.h"

class CHalvornUSBDevice;

// Sent (not posted) to the main window: wParam the device index, lParam 1
// when the wireless link came up, 0 when it was lost.
constexpr UINT MSG_WIRELESS_LINK = 3331;

class CDeviceOptionUI : public CHorizontalLayoutUI {
public:
    CDeviceOptionUI();

    LPCTSTR GetClass() const override;
    bool Activate() override;
    void SetVisible(bool visible = true) override;
    bool IsShown() const { return m_shown; }
    void DoEvent(TEventUI& event) override;

    void SetDevice(CHalvornUSBDevice* device);
    CHalvornUSBDevice* GetDevice() const { return m_device; }
    // Repainted after the frames that change it: the device's picture.
    void SetLinkedControl(CControlUI* control) { m_linkedControl = control; }

    void SetDeviceType(int kind, int subKind);
    int GetDeviceType() const { return m_kind; }
    int GetDeviceSubType() const { return m_subKind; }
    void SetDeviceName(LPCTSTR text);
    void SetGroup(LPCTSTR group);
    void BindTab(LPCTSTR layoutName, int index);
    int GetBindTabIndex();
    CDuiString GetBindTabName();
    // The text is kept when given, the index when it is 0 or more.
    void SetDeviceKey(LPCTSTR text, int index);
    CDuiString GetDeviceKey() const { return m_deviceKey; }
    int GetDeviceKeyIndex() const { return m_deviceKeyIndex; }
    void SetDeviceSelected(bool selected);
    bool IsDeviceSelected();
    void ShowSynchro(bool show);
    void SetSynchroChecked(bool checked);
    bool IsSynchroChecked();

    // Arms TIMER_DEVICE_SYNC, the attach step, at 500 ms.
    void StartSyncTimer();
    // Arms TIMER_WIRELESS_WATCH, only while the device's channel is open.
    void StartLinkWatch(UINT periodMs);
    // (Re)arms one of the entry's timers; the device's requests use it.
    void ArmTimer(UINT timerId, UINT elapseMs);
    // Light output is back on: a frame timer that rested meanwhile runs again.
    void ResumeLightFrames();

    // The images the entry stands at (normal, selected, synchro normal,
    // synchro selected), for the selector's checks.
    CDuiString GetNormalImage() const { return m_normalImage; }
    CDuiString GetSelectedImage() const { return m_selectedImage; }
    CDuiString GetSynchroNormalImage() const { return m_synchroNormalImage; }
    CDuiString GetSynchroSelectedImage() const { return m_synchroSelectedImage; }

private:
    void OnTimer(UINT timerId, DWORD nowMs);
    void OnLightFrameTimer(DWORD nowMs);
    bool IsPictureShown();
    void ArmLightFrameTimer();
    void OnDeviceSyncTimer();
    void OnDeviceStatusTimer();
    void OnWirelessWatchTimer();
    void SendLinkMessage(bool linkUp);
    void ApplySynchroImages(bool synchro);
    void SetIconSet(const wchar_t* prefix);
    COptionUI* SynchroCheck();
    COptionUI* DeviceOption();
    CControlUI* NameLabel();
    CControlUI* FindChild(const wchar_t* name);
    // The named option child, looked up until it is found.
    COptionUI* FindOption(COptionUI*& cached, const wchar_t* name);

    CControlUI* m_linkedControl = nullptr;
    CDisplayFramePacer m_pictureRepaints;
    CHalvornUSBDevice* m_device = nullptr;
    COptionUI* m_synchroCheck = nullptr;
    COptionUI* m_deviceOption = nullptr;
    CControlUI* m_nameLabel = nullptr;
    int m_kind = 0;
    int m_subKind = 0;
    CDuiString m_synchroSelectedImage;
    CDuiString m_synchroNormalImage;
    CDuiString m_selectedImage;
    CDuiString m_normalImage;
    CDuiString m_deviceKey;
    int m_deviceKeyIndex = -1;
    bool m_shown = true;
    // The frame timer stopped for light output off while the channel stayed open.
    bool m_lightFramesResting = false;
};
