#pragma once
// What the emulated mouse pad and headset share: a command interface and a
// notification interface on one cable, settings memory of 25-byte records
// (byte 0 the current profile, record p at p x 25; the host reads 26-byte
// windows and writes 21 bytes), a scriptable status answer, and notification
// usages on demand. Light frames (0x12) are counted as host faults unless the
// device takes them.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "emulator/command_firmware.h"
#include "emulator/command_ports.h"
#include "emulator/device_emulator.h"

extern const char* const LIGHT_DEVICE_SETTINGS;
extern const char* const LIGHT_DEVICE_STATUS;

constexpr size_t LIGHT_DEVICE_RECORD_STRIDE = 25;
constexpr size_t LIGHT_DEVICE_RECORD_SIZE = 21;

struct LightDeviceIds {
    uint16_t VendorId = 0;
    uint16_t ProductId = 0;
    uint16_t VersionNumber = 0x0100;
    int InterfaceNumber = 0;
    int CommandCollection = 1;
    int NotificationCollection = 2;
    USAGE CommandUsagePage = 0;
    USAGE CommandUsage = 0;
    USAGE NotificationUsagePage = 0x000C;
    USAGE NotificationUsage = 0x01;
    std::wstring Instance;
    size_t ProfileCount = 5;
};

// The command port, which also hands output reports to the device.
class LightDevicePort : public DirectCommandPort {
public:
    using OutputSink = std::function<bool(const uint8_t* report, size_t length)>;
    explicit LightDevicePort(CommandFirmware& firmware) : DirectCommandPort(firmware) {}
    void SetOutputSink(OutputSink sink) { m_sink = std::move(sink); }
    bool TakeOutputReport(const uint8_t* report, size_t length) override
    {
        return m_sink ? m_sink(report, length) : true;
    }

private:
    OutputSink m_sink;
};

class EmulatedLightDevice {
public:
    EmulatedLightDevice(DeviceEmulator& bus, const LightDeviceIds& ids);
    virtual ~EmulatedLightDevice();
    EmulatedLightDevice(const EmulatedLightDevice&) = delete;
    EmulatedLightDevice& operator=(const EmulatedLightDevice&) = delete;

    const LightDeviceIds& Ids() const { return m_ids; }
    const std::wstring& CommandPath() const { return m_commandPath; }
    const std::wstring& NotificationPath() const { return m_notificationPath; }
    int CommandInterface() const { return m_commandInterface; }
    int NotificationInterface() const { return m_notificationInterface; }

    void Plug(bool plugged);
    void SendNotification(uint16_t usage);

    // The settings memory: the current profile and one record's 21 bytes.
    void SetCurrentProfile(uint8_t profile);
    std::vector<uint8_t> Record(size_t profile) const;
    void SetRecord(size_t profile, const std::vector<uint8_t>& bytes);
    std::vector<uint8_t> Memory(const char* region) const;
    // The status answer's bytes; a read past them gives zeros.
    void SetStatus(const std::vector<uint8_t>& bytes);

    int CommandCount(uint8_t command) const;
    int SessionBegins() const;
    int SessionEnds() const;
    // Commands this device must never get (light frames unless it takes them).
    int HostFaults() const;

protected:
    // Under the bus lock, from the constructors of the devices.
    CommandFirmware& Firmware() { return m_firmware; }
    LightDevicePort& Port() { return m_port; }
    void CountHostFault() { ++m_hostFaults; }
    DeviceEmulator& Bus() const { return m_bus; }

private:
    DeviceEmulator& m_bus;
    LightDeviceIds m_ids;
    CommandFirmware m_firmware;
    LightDevicePort m_port{m_firmware};
    int m_hostFaults = 0;
    int m_plugGroup = 0;
    std::wstring m_commandPath;
    std::wstring m_notificationPath;
    int m_commandInterface = 0;
    int m_notificationInterface = 0;
};
