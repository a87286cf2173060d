#pragma once
// The discovery chain without a window: the scanner's passes run on the test
// thread and hand each claimed or freed slot straight to the attach handlers,
// as the window's synchronous messages do. The selector's controls sit in a
// control tree driven by a manual timer clock; the devices are recording
// devices on the emulated keyboard.

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "devices/halvorn_usb_device.h"
#include "emulator/emulated_keyboard.h"
#include "emulator/emulator_seam.h"
#include "platform/duilib/duilib.h"
#include "platform/duilib/manual_timer_driver.h"
#include "shell/device_attacher.h"
#include "shell/device_scanner.h"
#include "shell/device_selector.h"
#include "shell/device_tables.h"
#include "tests/discovery/faulty_seam.h"

class RecordingDevice : public CHalvornUSBDevice {
public:
    explicit RecordingDevice(int deviceType) { SetDeviceType(deviceType, 0); }
    ~RecordingDevice() override;
    void OnDeviceAttached() override { ++attached; }
    void RequestDeviceStatus() override { ++statusRequests; }

    std::atomic<int> attached{0};
    std::atomic<int> statusRequests{0};
};

// Hands the scanner's findings to the handlers at once, on the same thread.
class DirectScanEvents : public IDeviceScanEvents {
public:
    explicit DirectScanEvents(CDeviceAttacher& attacher) : m_attacher(attacher) {}
    void OnSlotClaimed(int slot) override { m_attacher.OnDeviceArrived(slot); }
    void OnSlotFreed(int slot) override { m_attacher.OnDeviceRemoved(slot); }
    void OnFirstPassDone() override {}

private:
    CDeviceAttacher& m_attacher;
};

class SelectorTree {
public:
    SelectorTree();
    // One device with its page, power control and hidden entry, as the page
    // builder makes them; the entry's position is returned.
    int AddDevice(RecordingDevice* device, const DeviceIdentity& identity, int deviceIndex);

    ManualTimerDriver clock;
    CPaintManagerUI manager;
    CContainerUI* root = nullptr;
    CContainerUI* entries = nullptr;
    CTabLayoutUI* pages = nullptr;
    CTabLayoutUI* powerControls = nullptr;
    CControlUI* noDevice = nullptr;
    DeviceLists devices;
    CDeviceSelector selector{manager, devices};
};

class DiscoveryTest : public ::testing::Test {
protected:
    // The slot table from these rows and one keyboard device whose identity
    // is the first row.
    void UseRows(const DeviceIdentity* rows, size_t count);
    CDeviceOptionUI* Entry() { return ui.selector.EntryAt(0); }
    bool EntryShown() { return Entry()->IsShown(); }

    DeviceEmulator bus;
    EmulatedKeyboard keyboard{bus};
    EmulatorSeamScope emulatorSeam{bus};
    SeamFaults faults;
    FaultySeamScope faultySeam{faults};
    SelectorTree ui;
    CDeviceSlotTable slots;
    CDeviceAttacher attacher{slots, ui.devices, ui.selector};
    DirectScanEvents events{attacher};
    CDeviceScanner scanner{slots, events};
    RecordingDevice* device = nullptr;  // owned by the page switch
    int broughtToFront = 0;
};

// The cable's and the receiver's interfaces of the emulated keyboard, the
// rows of each link naming the other link's row as partner.
std::vector<DeviceIdentity> CableAndReceiverRows();
