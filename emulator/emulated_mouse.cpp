/*
 * Models a mouse whose cable and receiver ports both work on one firmware, so a write over either
 * link is seen through the other. Construction fills the firmware's regions, ties commands to them
 * and then adds two interfaces per link to the bus, each link in a plug group of its own. Host
 * commands change the regions from the bus side, while the accessors copy or change them under the
 * bus lock. Macro and shooting-pattern writes go through the two image sinks, which can return
 * them parsed.
 */
#include "emulator/emulated_mouse.h"

#include <algorithm>

#include "device_link/command_report.h"

const char* const MOUSE_DEVICE_INFO = "device_info";
const char* const MOUSE_KEY_TABLE = "key_table";
const char* const MOUSE_SETTINGS = "settings";
const char* const MOUSE_MACROS = "macros";
const char* const MOUSE_SHOOT_DATA = "shoot_data";
const char* const MOUSE_STATUS = "status";

namespace {

constexpr size_t SHOOT_MEMORY_SIZE = 4096;
constexpr size_t SETTINGS_STRIDE = 128;
constexpr size_t SETTINGS_PROFILES = 5;
constexpr uint8_t STATUS_REFUSED = 0xFE;
constexpr uint8_t NO_FUNCTION_TYPE = 0x20;

// Left, right, middle, forward, back, DPI up, DPI down, DPI cycle, GM key, M8 key.
const uint8_t BUILT_IN_FUNCTIONS[MOUSE_FUNCTION_COUNT][3] = {
    {0x10, 0x01, 0}, {0x10, 0x02, 0}, {0x10, 0x04, 0}, {0x10, 0x10, 0}, {0x10, 0x08, 0},
    {0x13, 1, 0},    {0x13, 2, 0},    {0x13, 3, 0},    {0xA0, 0x1B, 0}, {0x16, 0x90, 1},
};

// Each profile's record: mode p + 1, brightness 3, speed 1 (byte 3 = 3),
// colourful, a colour of its own and active DPI stage 1.
void PutSettingsRecords(std::vector<uint8_t>& settings)
{
    // Profile 2's record starts at byte 256 and gets mode 3 and 0x22 in byte 7, so a read from the
    // wrong record shows up in the values.
    for (size_t profile = 0; profile < SETTINGS_PROFILES; ++profile) {
        uint8_t* record = settings.data() + profile * SETTINGS_STRIDE;
        record[1] = static_cast<uint8_t>(profile + 1);
        record[2] = 3;
        record[3] = 3;
        record[5] = 1;
        record[6] = 0x10;
        record[7] = static_cast<uint8_t>(0x20 + profile);
        record[8] = 0x30;
        record[12] = 1;
    }
    // Byte 0 of the whole memory selects the current profile. It lies inside the first record's
    // space, which is why the loop leaves each record's byte 0 alone.
    settings[0] = 0;
}

}  // namespace

// Works in two passes: every position first gets a no-function code carrying its own number, then
// the built-in functions overwrite theirs. With the default configuration the table has 16 x 3 =
// 48 bytes, and forward, at position 1, turns bytes 3 to 5 from 20 00 01 into 10 10 00 (hex).
std::vector<uint8_t> BuildMouseKeyTable(const MouseConfig& config)
{
    std::vector<uint8_t> table;
    for (size_t position = 0; position < config.KeyCount; ++position) {
        table.insert(table.end(), {NO_FUNCTION_TYPE, 0, static_cast<uint8_t>(position)});
    }
    for (size_t function = 0; function < MOUSE_FUNCTION_COUNT; ++function) {
        const int position = config.FunctionPositions[function];
        // Skips MOUSE_FUNCTION_MISSING and positions beyond the table. If two functions name the
        // same position, the later one in the list stays.
        if (position >= 0 && position < config.KeyCount) {
            std::copy(BUILT_IN_FUNCTIONS[function], BUILT_IN_FUNCTIONS[function] + 3,
                      table.begin() + position * 3);
        }
    }
    return table;
}

EmulatedMouse::EmulatedMouse(DeviceEmulator& bus, const MouseConfig& config)
    : m_bus(bus), m_config(config), m_cablePort(m_firmware), m_receiverPort(m_firmware)
{
    // The regions must be filled before the bus knows the interfaces, since a report may come in
    // from then on.
    BuildFirmware();
    AddInterfaces();
}

EmulatedMouse::~EmulatedMouse()
{
    // Runs while both ports still exist, because the bus was handed pointers to them.
    for (const int interfaceId : m_interfaces) {
        m_bus.RemoveInterface(interfaceId);
    }
}

void EmulatedMouse::AddInterfaces()
{
    const MouseConfig& c = m_config;
    // Adds one interface, stores its path in the caller's member and records its id for the
    // destructor. A notification interface is given no endpoint, as it only sends input reports.
    const auto add = [&](uint16_t productId, int group, bool notification, ReportEndpoint* endpoint,
                         std::wstring& path) {
        path = MakeInterfacePath(c.VendorId, productId, c.InterfaceNumber,
                                 notification ? c.NotificationCollection : c.CommandCollection, c.Instance);
        const int id = m_bus.AddInterface(
            DescribeReportInterface(path, c.VendorId, productId, c.VersionNumber,
                                    notification ? c.NotificationUsagePage : c.CommandUsagePage,
                                    notification ? c.NotificationUsage : c.CommandUsage, notification, group),
            endpoint);
        m_interfaces.push_back(id);
        return id;
    };
    m_cableGroup = m_bus.AllocatePlugGroup();
    add(c.ProductId, m_cableGroup, false, &m_cablePort, m_commandPath);
    m_notificationInterface = add(c.ProductId, m_cableGroup, true, nullptr, m_notificationPath);
    // Without a receiver its group stays 0 and its paths stay empty; PlugReceiver relies on that
    // 0.
    if (!c.WithReceiver) {
        return;
    }
    m_receiverGroup = m_bus.AllocatePlugGroup();
    add(c.ReceiverProductId, m_receiverGroup, false, &m_receiverPort, m_receiverCommandPath);
    m_receiverNotificationInterface =
        add(c.ReceiverProductId, m_receiverGroup, true, nullptr, m_receiverNotificationPath);
}

void EmulatedMouse::BuildFirmware()
{
    std::vector<uint8_t>& info = m_firmware.Region(MOUSE_DEVICE_INFO);
    info.assign(DeviceInfo::SIZE, 0);
    // The 16-bit values are stored low byte first: version 0x0102 becomes 02 01, and 200 as the
    // minimum DPI becomes C8 00 (hex).
    info[0] = static_cast<uint8_t>(m_config.VersionNumber & 0xFF);
    info[1] = static_cast<uint8_t>(m_config.VersionNumber >> 8);
    info[5] = m_config.KeyCount;
    info[6] = m_config.MacroUnits;
    info[11] = m_config.DpiPerStep;
    info[12] = static_cast<uint8_t>(m_config.DpiSteps & 0xFF);
    info[13] = static_cast<uint8_t>(m_config.DpiSteps >> 8);
    info[14] = static_cast<uint8_t>(m_config.MinimumDpi & 0xFF);
    info[15] = static_cast<uint8_t>(m_config.MinimumDpi >> 8);
    m_firmware.Region(MOUSE_KEY_TABLE) = BuildMouseKeyTable(m_config);
    m_firmware.Region(MOUSE_SETTINGS).assign(MOUSE_SETTINGS_MEMORY_SIZE, 0);
    // Writes through a raw pointer, so the region must already have its full size.
    PutSettingsRecords(m_firmware.Region(MOUSE_SETTINGS));
    // The default 16 units give 2048 bytes, in step with the unit count reported in byte 6 of the
    // device information.
    m_firmware.Region(MOUSE_MACROS).assign(static_cast<size_t>(m_config.MacroUnits) * 128, 0);
    m_firmware.Region(MOUSE_SHOOT_DATA).assign(SHOOT_MEMORY_SIZE, 0);
    m_firmware.Region(MOUSE_STATUS) = {100, 0, 0, 0, 0, 0};

    m_firmware.ServeRegion(CMD_READ_DEVICE_INFO, MOUSE_DEVICE_INFO);
    m_firmware.ServeRegion(CMD_READ_SETTINGS, MOUSE_SETTINGS);
    m_firmware.StoreIntoRegion(CMD_WRITE_SETTINGS, MOUSE_SETTINGS);
    m_firmware.ServeRegion(CMD_READ_KEY_TABLE, MOUSE_KEY_TABLE);
    m_firmware.StoreIntoRegion(CMD_WRITE_KEY_TABLE, MOUSE_KEY_TABLE);
    m_firmware.ServeRegion(CMD_READ_STATUS, MOUSE_STATUS);
    // Counts the frame even though it is refused, so Counters() can show that the host sent one.
    m_firmware.SetHandler(CMD_WRITE_LIGHT_FRAME, [this](const CommandRequest&, uint8_t*) {
        ++m_lightFrames;
        return STATUS_REFUSED;
    });
}

void EmulatedMouse::PlugCable(bool plugged)
{
    m_bus.SetGroupPresent(m_cableGroup, plugged);
}

void EmulatedMouse::PlugReceiver(bool plugged)
{
    if (m_receiverGroup != 0) {
        m_bus.SetGroupPresent(m_receiverGroup, plugged);
    }
}

void EmulatedMouse::SetReachable(bool reachable)
{
    m_bus.WithLock([&] { m_receiverPort.SetReachable(reachable); });
}

void EmulatedMouse::SendNotification(uint16_t usage, bool viaReceiver)
{
    // viaReceiver needs a mouse configured with a receiver, since the receiver's interface id is
    // set only then.
    m_bus.SendInputReport(viaReceiver ? m_receiverNotificationInterface : m_notificationInterface,
                          NotificationReport(usage));
}

std::vector<uint8_t> EmulatedMouse::Memory(const char* region) const
{
    return m_bus.WithLock([&] { return m_firmware.Region(region); });
}

void EmulatedMouse::SetMemory(const char* region, size_t offset, const std::vector<uint8_t>& bytes)
{
    m_bus.WithLock([&] {
        std::vector<uint8_t>& memory = m_firmware.Region(region);
        // Grows the region with zeros when the bytes do not fit: 4 bytes at offset 46 of a 48-byte
        // key table make it 50 long. This comes before the copy because resizing can invalidate
        // iterators.
        if (offset + bytes.size() > memory.size()) {
            memory.resize(offset + bytes.size(), 0);
        }
        std::copy(bytes.begin(), bytes.end(), memory.begin() + static_cast<std::ptrdiff_t>(offset));
    });
}

MouseCounters EmulatedMouse::Counters() const
{
    // Gathers the counts of the receiver port, the firmware and the mouse itself under one lock,
    // so they all belong to the same moment.
    return m_bus.WithLock([&] {
        MouseCounters counters;
        counters.OnlineQueries = m_receiverPort.OnlineQueries();
        counters.SessionBegins = m_firmware.SessionBegins();
        counters.SessionEnds = m_firmware.SessionEnds();
        counters.LightFrames = m_lightFrames;
        counters.UnknownCommands = m_firmware.UnknownCommands();
        counters.OutOfRangeAccesses = m_firmware.OutOfRangeAccesses();
        return counters;
    });
}

ParsedMacroImage EmulatedMouse::MacroImage() const
{
    return m_bus.WithLock([&] { return m_macroSink.Image(); });
}

ParsedMacroImage EmulatedMouse::ShootImage() const
{
    return m_bus.WithLock([&] { return m_shootSink.Image(); });
}
