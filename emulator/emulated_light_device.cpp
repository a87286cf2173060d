/*
 * Keeps one device's settings and status memory behind a command port and puts it on the bus as
 * two interfaces. The constructor fills the memory and ties the commands to it before it adds the
 * interfaces, so the first report finds a working device. Methods that reach the memory or the
 * counters from outside take the bus lock. A derived device adjusts the command set in its own
 * constructor, after this one has run.
 */
#include "emulator/emulated_light_device.h"

#include <algorithm>

#include "device_link/command_report.h"

const char* const LIGHT_DEVICE_SETTINGS = "settings";
const char* const LIGHT_DEVICE_STATUS = "status";

namespace {

constexpr uint8_t STATUS_OK = 0x00;
// A read window reaches one byte into the next record.
constexpr size_t READ_WINDOW_OVERHANG = 1;

}  // namespace

EmulatedLightDevice::EmulatedLightDevice(DeviceEmulator& bus, const LightDeviceIds& ids)
    : m_bus(bus), m_ids(ids)
{
    // Five profiles give 5 x 25 + 1 = 126 bytes: the last record starts at 100, and a 26-byte
    // window from there ends exactly at byte 125.
    m_firmware.Region(LIGHT_DEVICE_SETTINGS)
        .assign(ids.ProfileCount * LIGHT_DEVICE_RECORD_STRIDE + READ_WINDOW_OVERHANG, 0);
    m_firmware.Region(LIGHT_DEVICE_STATUS) = {100, 0, 0, 0, 0, 0};
    m_firmware.ServeRegion(CMD_READ_SETTINGS, LIGHT_DEVICE_SETTINGS);
    m_firmware.StoreIntoRegion(CMD_WRITE_SETTINGS, LIGHT_DEVICE_SETTINGS);
    // Looks the region up at each request, so bytes given to SetStatus later are the ones served.
    // With 3 bytes stored and 6 asked for, only 3 are copied.
    m_firmware.SetHandler(CMD_READ_STATUS, [this](const CommandRequest& request, uint8_t* data) {
        const std::vector<uint8_t>& status = m_firmware.Region(LIGHT_DEVICE_STATUS);
        const size_t count = std::min<size_t>(request.Length, status.size());
        std::copy(status.begin(), status.begin() + static_cast<std::ptrdiff_t>(count), data);
        return STATUS_OK;
    });
    // The default for a device that takes no frames; EmulatedPad sets its own handler for this
    // command afterwards.
    m_firmware.SetHandler(CMD_WRITE_LIGHT_FRAME, [this](const CommandRequest&, uint8_t*) {
        ++m_hostFaults;
        return REPLY_STATUS_REFUSED;
    });

    m_commandPath = MakeInterfacePath(ids.VendorId, ids.ProductId, ids.InterfaceNumber,
                                      ids.CommandCollection, ids.Instance);
    m_notificationPath = MakeInterfacePath(ids.VendorId, ids.ProductId, ids.InterfaceNumber,
                                           ids.NotificationCollection, ids.Instance);
    m_plugGroup = bus.AllocatePlugGroup();
    m_commandInterface = bus.AddInterface(
        DescribeReportInterface(m_commandPath, ids.VendorId, ids.ProductId, ids.VersionNumber,
                                ids.CommandUsagePage, ids.CommandUsage, false, m_plugGroup),
        &m_port);
    m_notificationInterface = bus.AddInterface(
        DescribeReportInterface(m_notificationPath, ids.VendorId, ids.ProductId, ids.VersionNumber,
                                ids.NotificationUsagePage, ids.NotificationUsage, true,
                                m_plugGroup),
        nullptr);
}

EmulatedLightDevice::~EmulatedLightDevice()
{
    // The bus was given a pointer to m_port, so the interfaces go before the members are
    // destroyed.
    m_bus.RemoveInterface(m_commandInterface);
    m_bus.RemoveInterface(m_notificationInterface);
}

void EmulatedLightDevice::Plug(bool plugged)
{
    m_bus.SetGroupPresent(m_plugGroup, plugged);
}

void EmulatedLightDevice::SendNotification(uint16_t usage)
{
    m_bus.SendInputReport(m_notificationInterface, NotificationReport(usage));
}

void EmulatedLightDevice::SetCurrentProfile(uint8_t profile)
{
    // This is also the first byte of record 0, so SetRecord(0, ...) with a non-empty vector
    // changes the current profile too.
    m_bus.WithLock([&] { m_firmware.Region(LIGHT_DEVICE_SETTINGS)[0] = profile; });
}

std::vector<uint8_t> EmulatedLightDevice::Record(size_t profile) const
{
    return m_bus.WithLock([&] {
        const std::vector<uint8_t>& memory = m_firmware.Region(LIGHT_DEVICE_SETTINGS);
        // Profile 2 gives bytes 50 to 70; profile must be below ProfileCount.
        const auto first = memory.begin() + static_cast<std::ptrdiff_t>(profile * LIGHT_DEVICE_RECORD_STRIDE);
        return std::vector<uint8_t>(first, first + LIGHT_DEVICE_RECORD_SIZE);
    });
}

void EmulatedLightDevice::SetRecord(size_t profile, const std::vector<uint8_t>& bytes)
{
    m_bus.WithLock([&] {
        std::vector<uint8_t>& memory = m_firmware.Region(LIGHT_DEVICE_SETTINGS);
        // A shorter vector changes just the record's leading bytes. Bytes past 21 are dropped,
        // which leaves the 4 bytes before the next record alone.
        const size_t count = std::min(bytes.size(), LIGHT_DEVICE_RECORD_SIZE);
        std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count),
                  memory.begin() + static_cast<std::ptrdiff_t>(profile * LIGHT_DEVICE_RECORD_STRIDE));
    });
}

std::vector<uint8_t> EmulatedLightDevice::Memory(const char* region) const
{
    return m_bus.WithLock([&] { return m_firmware.Region(region); });
}

void EmulatedLightDevice::SetStatus(const std::vector<uint8_t>& bytes)
{
    m_bus.WithLock([&] { m_firmware.Region(LIGHT_DEVICE_STATUS) = bytes; });
}

int EmulatedLightDevice::CommandCount(uint8_t command) const
{
    return m_bus.WithLock([&] { return m_firmware.CommandCount(command); });
}

int EmulatedLightDevice::SessionBegins() const
{
    return m_bus.WithLock([&] { return m_firmware.SessionBegins(); });
}

int EmulatedLightDevice::SessionEnds() const
{
    return m_bus.WithLock([&] { return m_firmware.SessionEnds(); });
}

int EmulatedLightDevice::HostFaults() const
{
    return m_bus.WithLock([&] { return m_hostFaults; });
}
