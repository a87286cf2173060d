#pragma once
// What the main window does when the scanner claims or frees a slot, on the
// UI thread: bind the slot to its device object (made with its page at start),
// open or close the device's command channel and show or hide its selector
// entry; hand a notification interface to its device; and move a device's
// command channel between its cable and its receiver when one of the two
// comes or goes while the other stays.

#include <functional>

#include "shell/device_lists.h"
#include "shell/device_selector.h"
#include "shell/device_slot_table.h"

class CHalvornUSBDevice;
class CHidProtocol;
class ITickClock;
struct DeviceKind;

// The receiver online wait of a link switch: at most this many queries, and
// no new query after the deadline (a query on the receiver may take the
// link's whole time-out, so only one overall bound keeps the UI responsive).
constexpr int RECEIVER_ONLINE_QUERIES = 26;
constexpr DWORD RECEIVER_ONLINE_PAUSE_MS = 50;
constexpr DWORD RECEIVER_ONLINE_DEADLINE_MS = 1300;
constexpr UINT LINK_WATCH_AFTER_SWITCH_MS = 2000;

class CDeviceAttacher {
public:
    CDeviceAttacher(CDeviceSlotTable& slots, DeviceLists& devices, CDeviceSelector& selector);

    void SetBringToFront(std::function<void()> bringToFront) { m_bringToFront = bringToFront; }

    // The handlers of the arrival and removal messages. A message that does
    // not agree with the slot table (an arrival for a free slot, a removal
    // for a claimed one) comes from elsewhere and is ignored.
    void OnDeviceArrived(int slot);
    void OnDeviceRemoved(int slot);

    void AttachSecondaryInterface(int slot, int deviceType);
    void DetachSecondaryInterface(int slot, int deviceType);
    // Used for keyboards and mice alike.
    void SwitchMouseLink(int wiredSlot);

private:
    void Attach(int slot, const DeviceKind& kind);
    void OnLost(int slot, const DeviceKind& kind);
    // The identity the device object carries for a slot: a receiver slot with
    // a partner stands for its wired partner's row.
    DeviceIdentity DeviceIdentityOfSlot(const DeviceIdentity& slot, const DeviceKind& kind,
                                        int slotIndex) const;
    CHalvornUSBDevice* FindDevice(const DeviceKind& kind, const DeviceIdentity& identity);
    bool OpenCommandChannel(CHalvornUSBDevice& device, const DeviceIdentity& slot,
                            const DeviceIdentity& identity, const DeviceKind& kind);
    void ShowAttachedEntry(CHalvornUSBDevice& device, bool receiver);
    CHalvornUSBDevice* FindSwitchedDevice(const DeviceIdentity& wired, const DeviceIdentity& partner);
    void FinishSwitchToReceiver(CHalvornUSBDevice& device);
    void FinishSwitchToCable(CHalvornUSBDevice& device);
    void FreeSlotOf(int slot);

    CDeviceSlotTable& m_slots;
    DeviceLists& m_devices;
    CDeviceSelector& m_selector;
    std::function<void()> m_bringToFront;
};

// Asks the receiver whether the device is reachable until it says so, within
// RECEIVER_ONLINE_QUERIES queries and RECEIVER_ONLINE_DEADLINE_MS of the clock.
bool WaitReceiverOnline(CHidProtocol& channel, ITickClock& clock);
