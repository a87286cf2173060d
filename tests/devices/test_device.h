#pragma once
// A small device class over the base, as the device classes use it: its
// profile files through the base's shared helpers, and every operation the
// selector entry and the threads call recorded for the tests.

#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "device_link/keyboard_profile_data.h"
#include "devices/halvorn_usb_device.h"

class TestDevice : public CHalvornUSBDevice {
public:
    explicit TestDevice(int deviceType = DEVICE_TYPE_KEYBOARD)
    {
        SetDeviceType(deviceType, 0);
        UseProfileData(profile);
    }
    ~TestDevice() override
    {
        StopLightThread();
        for (int type : {DEVICE_TYPE_KEYBOARD, DEVICE_TYPE_KEYBOARD_RECEIVER, DEVICE_TYPE_MOUSE,
                         DEVICE_TYPE_MOUSE_RECEIVER, DEVICE_TYPE_MOUSE_PAD, DEVICE_TYPE_HEADSET}) {
            CloseSyncInterface(type);
        }
    }

    // The profile files are the base's, on this profile.
    void LoadNameLists() override { LoadNameListsFrom(withMacroNames); }
    int LoadProfile() override
    {
        Record("load");
        InitProfileFiles();
        profile.LoadDevice(profile.GetProfilePath());
        return 1;
    }

    // A picture of LED buttons without a page layout.
    using CHalvornUSBDevice::WirePageButtons;

    // What the selector entry drives.
    void OnDeviceAttached() override { Record("attached"); }
    void SyncFromDevice() override { Record("read back"); }
    void SendLightFrame() override
    {
        ++framesSent;
        CHalvornUSBDevice::SendLightFrame();
    }
    void RequestDeviceStatus() override
    {
        Record("status");
        BYTE status[6] = {};
        if (MainChannel().IsOpen()) {
            MainChannel().ReadStatus(status, sizeof(status), 0);
        }
    }
    bool IsDeviceReachable() override { return MainChannel().QueryWirelessOnline(); }

    // What the device-sync requests reach.
    void ResetSelectedProfile() override { Record("reset"); }
    void OnProfileSwitched(int usage) override { Record("switched " + std::to_string(usage)); }
    void OnDeviceNotify(int usage) override { Record("notify " + std::to_string(usage)); }

    // The light thread's pass: counts passes and the threads they ran on,
    // and steps at the standard thresholds of the live speed.
    void RunLightPass(LightPacer& pacer) override
    {
        {
            std::lock_guard<std::mutex> guard(m_recordLock);
            lightThreadIds.insert(GetCurrentThreadId());
        }
        ++lightPasses;
        if (pacer.StepDue(STANDARD_LIGHT_THRESHOLDS, GetLightState().speed)) {
            ++lightSteps;
        }
    }

    void FillAreaRecords(uint8_t mode)
    {
        std::vector<LightInfoRecord> records = GetAreaRecords();
        for (LightInfoRecord& record : records) {
            record.mode = mode;
        }
        SetAreaRecords(records);
    }
    std::vector<std::string> Events()
    {
        std::lock_guard<std::mutex> guard(m_recordLock);
        return m_events;
    }
    int CountOf(const std::string& event)
    {
        int count = 0;
        for (const std::string& recorded : Events()) {
            count += recorded == event ? 1 : 0;
        }
        return count;
    }
    void ClearEvents()
    {
        std::lock_guard<std::mutex> guard(m_recordLock);
        m_events.clear();
    }
    std::set<DWORD> LightThreadIds()
    {
        std::lock_guard<std::mutex> guard(m_recordLock);
        return lightThreadIds;
    }
    void ClearLightThreadIds()
    {
        std::lock_guard<std::mutex> guard(m_recordLock);
        lightThreadIds.clear();
    }

    CKeyboardProfiledata profile;
    bool withMacroNames = true;
    int framesSent = 0;
    std::atomic<int> lightPasses{0};
    std::atomic<int> lightSteps{0};

private:
    void Record(const std::string& event)
    {
        std::lock_guard<std::mutex> guard(m_recordLock);
        m_events.push_back(event);
    }

    std::mutex m_recordLock;
    std::vector<std::string> m_events;
    std::set<DWORD> lightThreadIds;
};
