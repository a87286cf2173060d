#pragma once
// The device selector of the main window: one entry per device page, in
// creation order, shown while its device is attached. The current device,
// to which every user action goes, is that of the first shown and selected
// entry. The controls are found by name in the window's layout, where the
// three containers start empty, so an entry's position, its page's index and
// its power control's index agree.

#include <functional>

#include "devices/device_option.h"
#include "platform/duilib/duilib.h"
#include "shell/device_lists.h"

class CDeviceSelector {
public:
    CDeviceSelector(CPaintManagerUI& manager, DeviceLists& devices);

    // Runs before the selected entry is hidden: the window closes its child
    // windows and ends a macro recording there.
    void SetBeforeSelectedRemoved(std::function<void()> hook) { m_beforeSelectedRemoved = hook; }

    int EntryCount() const;
    CDeviceOptionUI* EntryAt(int position) const;
    // The entry whose device is this one, else -1.
    int FindEntryOfDevice(const CHalvornUSBDevice* device) const;
    bool AnyEntryShown() const;

    void ShowDeviceOption(int position, bool show, bool select);
    void RemoveDeviceOption(int position);
    void SelectPrevDevice();
    void SelectNextDevice();
    void SyncSelectedDeviceOption();
    bool FindFirstConnectedDevice(int& first, int& count) const;
    CHalvornUSBDevice* GetCurrentDevice() const;
    void SetMultiDeviceLightOption(bool allowed);
    // A selector entry's wireless link went down (state 0) or came up (1);
    // deviceIndex is its device's kind row, which finds the entry.
    void OnDeviceOptionCommand(int deviceIndex, int state);

    int LastSelectedPosition() const { return m_lastSelectedPosition; }
    int LastSelectedKind() const { return m_lastSelectedKind; }
    int LastSelectedSubKind() const { return m_lastSelectedSubKind; }

private:
    CContainerUI* Entries() const;
    CTabLayoutUI* TabLayout(const CDuiString& name) const;
    // False when a control the entry names is missing.
    bool SelectEntryPages(CDeviceOptionUI& entry);
    bool ShowPowerControl(CDeviceOptionUI& entry);
    void RefreshNoDeviceState();
    int FindEntryOfDeviceIndex(int deviceIndex) const;

    CPaintManagerUI& m_manager;
    DeviceLists& m_devices;
    std::function<void()> m_beforeSelectedRemoved;
    int m_lastSelectedPosition = -1;
    int m_lastSelectedKind = 0;
    int m_lastSelectedSubKind = 0;
};
