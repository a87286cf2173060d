/*
 * Emulates a keyboard that can be reached by cable and, if configured, through a receiver. Both
 * command ports work on one firmware object, so a write through either is seen through both. The
 * constructor fills the memory regions and command handlers before it adds interfaces to the bus,
 * and the destructor takes the interfaces off again. Tests change and inspect the state through
 * methods that hold the bus lock; that lock is not recursive, so these must not be called from
 * inside WithLock.
 */
#include "emulator/emulated_keyboard.h"

#include <algorithm>
#include <numeric>

#include "device_link/command_report.h"
#include "emulator/keyboard_factory_keys.h"

// These names select the firmware's memory regions, both for the command handlers below and for
// tests calling Memory and SetMemory.
const char* const KEYBOARD_DEVICE_INFO = "device_info";
const char* const KEYBOARD_KEY_TABLE = "key_table";
const char* const KEYBOARD_FACTORY_KEY_TABLE = "factory_key_table";
const char* const KEYBOARD_LED_MAP = "led_map";
const char* const KEYBOARD_SETTINGS = "settings";
const char* const KEYBOARD_COLOR_TABLES = "color_tables";
const char* const KEYBOARD_MACROS = "macros";
const char* const KEYBOARD_SHOOT_DATA = "shoot_data";
const char* const KEYBOARD_STATUS = "status";
const char* const KEYBOARD_FRAME = "frame";

namespace {

constexpr int KEYBOARD_INTERFACE_NUMBER = 1;
constexpr int COMMAND_COLLECTION = 4;
constexpr int NOTIFICATION_COLLECTION = 3;
constexpr size_t SHOOT_MEMORY_SIZE = 4096;
constexpr size_t FRAME_SIZE = 512;
// Fills the LED map entries of positions past the factory keys. Real slots stay below 126, so the
// value cannot be mistaken for one.
constexpr uint8_t NO_LIGHT = 255;
constexpr uint8_t STATUS_OK = 0x00;
constexpr uint16_t NOTIFY_READ_BACK = 0x0401;
constexpr uint16_t NOTIFY_PROFILE_SWITCHED = 0x1000;

// Positions past the factory keys: a code no key has, two blank keys and a
// second copy of the first position's code.
const FactoryKeyCode UNKNOWN_KEY_CODE = {0x30, 0x00, 0x01};
// Also the default for any position that BuildKeyTable gives no other code.
const FactoryKeyCode BLANK_KEY_CODE = {0x20, 0x00, 0x00};

InterfaceDescription Describe(const std::wstring& path, uint16_t vendorId, uint16_t productId,
                              uint16_t version, bool notification, int plugGroup)
{
    return DescribeReportInterface(
        path, vendorId, productId, version,
        notification ? KEYBOARD_NOTIFICATION_USAGE_PAGE : KEYBOARD_COMMAND_USAGE_PAGE,
        notification ? KEYBOARD_NOTIFICATION_USAGE : KEYBOARD_COMMAND_USAGE, notification, plugGroup);
}

// The memory must already have its full size, as nothing is checked here: the last record starts
// at 15 x 25 = 375 and is written up to byte 383.
void PutSettingsRecords(std::vector<uint8_t>& settings)
{
    // Profile p's record at p x 25: mode, brightness, 4 - speed, direction,
    // colourful, red, green, blue; byte 0 of the memory is the active profile.
    for (size_t profile = 0; profile < 16; ++profile) {
        uint8_t* record = settings.data() + profile * KEYBOARD_SETTINGS_STRIDE;
        // Mode and green differ in every profile, so a test can tell from the bytes which record
        // was read. Profile 3 starts at byte 75 and gets mode 4 at byte 76 and green 48 at byte
        // 82.
        record[1] = static_cast<uint8_t>(1 + profile % 28);
        record[2] = 4;
        record[3] = 2;
        record[6] = 0xFF;
        // The highest profile, 15, gives 240, which still fits the byte.
        record[7] = static_cast<uint8_t>(profile * 16);
        record[8] = 0x40;
    }
    settings[0] = 0;
}

}  // namespace

// Returns three bytes per position: type, parameter, code. The same seed gives the same table each
// time, and seed 0 keeps the factory order. A keyCount below the factory count simply cuts the
// table short.
std::vector<uint8_t> BuildKeyTable(uint8_t keyCount, unsigned seed)
{
    std::vector<size_t> order(KEYBOARD_FACTORY_KEY_COUNT);
    std::iota(order.begin(), order.end(), 0);
    // A small fixed shuffle, so that position and key index differ.
    unsigned state = seed;
    // Shuffles from the end, swapping each entry with one at or below it, so every factory key
    // still occurs exactly once.
    for (size_t index = order.size() - 1; seed != 0 && index > 0; --index) {
        // The unsigned product wraps around by design. The low bits of such a generator repeat
        // quickly, so the pick below drops eight of them.
        state = state * 1103515245u + 12345u;
        std::swap(order[index], order[(state >> 8) % (index + 1)]);
    }
    std::vector<uint8_t> table;
    for (size_t position = 0; position < keyCount; ++position) {
        FactoryKeyCode code = BLANK_KEY_CODE;
        if (position < KEYBOARD_FACTORY_KEY_COUNT) {
            code = KEYBOARD_FACTORY_KEY_CODES[order[position]];
        } else if (position == KEYBOARD_FACTORY_KEY_COUNT) {
            code = UNKNOWN_KEY_CODE;
        } else if (position == KEYBOARD_FACTORY_KEY_COUNT + 2) {
            code = KEYBOARD_FACTORY_KEY_CODES[order[0]];
        }
        table.insert(table.end(), {code.Type, code.Parameter, code.Code});
    }
    return table;
}

std::vector<uint8_t> BuildLedMap(uint8_t keyCount)
{
    std::vector<uint8_t> map(keyCount, NO_LIGHT);
    for (size_t position = 0; position < keyCount && position < KEYBOARD_FACTORY_KEY_COUNT; ++position) {
        // 37 and 126 share no factor: every slot below 126 is used once.
        map[position] = static_cast<uint8_t>(position * 37 % KEYBOARD_FACTORY_KEY_COUNT);
    }
    return map;
}

EmulatedKeyboard::EmulatedKeyboard(DeviceEmulator& bus, const KeyboardConfig& config)
    : m_bus(bus), m_config(config), m_cablePort(m_firmware), m_receiverPort(m_firmware)
{
    // This must come before the first AddInterface: from then on the host can send commands, and
    // the regions and handlers have to be there.
    BuildFirmware();
    const uint16_t vendor = config.VendorId;
    m_commandPath = MakeInterfacePath(vendor, config.ProductId, KEYBOARD_INTERFACE_NUMBER,
                                      COMMAND_COLLECTION, config.Instance);
    m_notificationPath = MakeInterfacePath(vendor, config.ProductId, KEYBOARD_INTERFACE_NUMBER,
                                           NOTIFICATION_COLLECTION, config.Instance);
    // Command and notification interface share one plug group, so pulling the cable removes both.
    // The notification interface takes no commands and therefore has a null endpoint.
    m_cableGroup = bus.AllocatePlugGroup();
    m_commandInterface = bus.AddInterface(
        Describe(m_commandPath, vendor, config.ProductId, config.VersionNumber, false, m_cableGroup),
        &m_cablePort);
    m_notificationInterface = bus.AddInterface(
        Describe(m_notificationPath, vendor, config.ProductId, config.VersionNumber, true, m_cableGroup),
        nullptr);
    if (!config.WithReceiver) {
        return;
    }
    // The receiver's paths differ from the cable's in the product id alone, so ReceiverProductId
    // must not equal ProductId.
    m_receiverCommandPath = MakeInterfacePath(vendor, config.ReceiverProductId,
                                              KEYBOARD_INTERFACE_NUMBER, COMMAND_COLLECTION,
                                              config.Instance);
    m_receiverNotificationPath = MakeInterfacePath(vendor, config.ReceiverProductId,
                                                   KEYBOARD_INTERFACE_NUMBER,
                                                   NOTIFICATION_COLLECTION, config.Instance);
    // A group of its own lets the receiver be plugged and unplugged independently of the cable.
    m_receiverGroup = bus.AllocatePlugGroup();
    m_receiverCommandInterface = bus.AddInterface(
        Describe(m_receiverCommandPath, vendor, config.ReceiverProductId, config.VersionNumber, false,
                 m_receiverGroup),
        &m_receiverPort);
    m_receiverNotificationInterface = bus.AddInterface(
        Describe(m_receiverNotificationPath, vendor, config.ReceiverProductId, config.VersionNumber,
                 true, m_receiverGroup),
        nullptr);
}

EmulatedKeyboard::~EmulatedKeyboard()
{
    // The bus holds plain pointers to the two ports, which are members of this object. Removing
    // the interfaces here, before the members are destroyed, keeps the bus from calling into a
    // dead port. The bus itself must outlive the keyboard.
    for (int interfaceId : {m_commandInterface, m_notificationInterface,
                            m_receiverCommandInterface, m_receiverNotificationInterface}) {
        // Interface ids count from 1; 0 stands for a receiver interface that was never added.
        if (interfaceId != 0) {
            m_bus.RemoveInterface(interfaceId);
        }
    }
}

void EmulatedKeyboard::BuildFirmware()
{
    const uint8_t keys = m_config.KeyCount;
    std::vector<uint8_t>& info = m_firmware.Region(KEYBOARD_DEVICE_INFO);
    info.assign(DeviceInfo::SIZE, 0);
    // The version is stored low byte first: 0x0107 becomes 07 01.
    info[0] = static_cast<uint8_t>(m_config.VersionNumber & 0xFF);
    info[1] = static_cast<uint8_t>(m_config.VersionNumber >> 8);
    info[5] = keys;
    m_firmware.Region(KEYBOARD_KEY_TABLE) = BuildKeyTable(keys, m_config.KeyOrderSeed);
    // A separate copy: key table writes from the host go to the other region, so this one keeps
    // the original layout.
    m_firmware.Region(KEYBOARD_FACTORY_KEY_TABLE) = m_firmware.Region(KEYBOARD_KEY_TABLE);
    m_firmware.Region(KEYBOARD_LED_MAP) = BuildLedMap(keys);
    m_firmware.Region(KEYBOARD_SETTINGS).assign(KEYBOARD_SETTINGS_SIZE, 0);
    PutSettingsRecords(m_firmware.Region(KEYBOARD_SETTINGS));
    m_firmware.Region(KEYBOARD_COLOR_TABLES).assign(KEYBOARD_COLOR_GROUPS * KEYBOARD_COLOR_GROUP_SIZE, 0);
    // Has to follow the device info set-up above, because it writes byte 6 of that region.
    SizeMacroMemory(m_config.MacroUnits);
    m_firmware.Region(KEYBOARD_SHOOT_DATA).assign(SHOOT_MEMORY_SIZE, 0);
    m_firmware.Region(KEYBOARD_STATUS) = {100, 0, 0, 0, 0, 0};
    m_firmware.Region(KEYBOARD_FRAME).assign(FRAME_SIZE, 0);

    m_firmware.ServeRegion(CMD_READ_DEVICE_INFO, KEYBOARD_DEVICE_INFO);
    m_firmware.ServeRegion(CMD_READ_SETTINGS, KEYBOARD_SETTINGS);
    m_firmware.StoreIntoRegion(CMD_WRITE_SETTINGS, KEYBOARD_SETTINGS);
    m_firmware.StoreIntoRegion(CMD_WRITE_KEY_TABLE, KEYBOARD_KEY_TABLE);
    m_firmware.StoreIntoRegion(CMD_WRITE_COLOR_TABLE, KEYBOARD_COLOR_TABLES);
    m_firmware.ServeRegion(CMD_READ_STATUS, KEYBOARD_STATUS);
    m_firmware.ServeRegion(CMD_READ_LED_MAP, KEYBOARD_LED_MAP);
    m_firmware.SetHandler(CMD_READ_KEY_TABLE, [this](const CommandRequest& request, uint8_t* data) {
        // The flag is looked up on every read, so a change applies from the next request on.
        // Writes go to the live table whatever the flag says.
        return m_firmware.ReadFromRegion(
            m_keyTableReadsFactory ? KEYBOARD_FACTORY_KEY_TABLE : KEYBOARD_KEY_TABLE, request, data);
    });
    m_firmware.SetHandler(CMD_WRITE_LIGHT_FRAME, [this](const CommandRequest& request, uint8_t*) {
        ++m_frameChunks;
        // A chunk at offset 0 opens a frame, so m_frames counts frames begun, not frames
        // completed. Both counters move whatever result the write below returns.
        if (request.Offset == 0) {
            ++m_frames;
        }
        return m_firmware.WriteToRegion(KEYBOARD_FRAME, request);
    });
    m_firmware.SetHandler(CMD_ENABLE_DIRECT_LIGHTING, [this](const CommandRequest&, uint8_t*) {
        // The request is only counted and acknowledged; no lighting state changes.
        ++m_directLighting;
        return STATUS_OK;
    });
}

// Keeps the configuration, the unit count reported in device info and the memory size in step; 4
// units make 512 bytes. All earlier macro content is zeroed. It takes no lock itself: the
// constructor calls it before any interface exists, and SetMacroMemory already holds the lock.
void EmulatedKeyboard::SizeMacroMemory(uint8_t units)
{
    m_config.MacroUnits = units;
    m_firmware.Region(KEYBOARD_DEVICE_INFO)[6] = units;
    m_firmware.Region(KEYBOARD_MACROS).assign(static_cast<size_t>(units) * 128, 0);
}

void EmulatedKeyboard::SetMacroMemory(uint8_t units)
{
    m_bus.WithLock([&] { SizeMacroMemory(units); });
}

void EmulatedKeyboard::PlugCable(bool plugged)
{
    m_bus.SetGroupPresent(m_cableGroup, plugged);
}

void EmulatedKeyboard::PlugReceiver(bool plugged)
{
    // Without a receiver there is no group to switch, and the call does nothing.
    if (m_receiverGroup != 0) {
        m_bus.SetGroupPresent(m_receiverGroup, plugged);
    }
}

void EmulatedKeyboard::SetReachable(bool reachable)
{
    // Acts on the receiver port alone; the cable port is left as it is.
    m_bus.WithLock([&] { m_receiverPort.SetReachable(reachable); });
}

void EmulatedKeyboard::LoseReachAfter(uint8_t command)
{
    m_bus.WithLock([&] { m_receiverPort.LoseReachAfter(command); });
}

void EmulatedKeyboard::SetKeyTableReadsFactory(bool factory)
{
    m_bus.WithLock([&] { m_keyTableReadsFactory = factory; });
}

// Choosing the receiver presumes a keyboard configured with one; otherwise no interface was added
// under that id.
void EmulatedKeyboard::SendNotification(uint16_t usage, bool viaReceiver)
{
    m_bus.SendInputReport(viaReceiver ? m_receiverNotificationInterface : m_notificationInterface,
                          NotificationReport(usage));
}

void EmulatedKeyboard::SwitchProfile(uint8_t profile, bool viaReceiver)
{
    // Memory is changed before the notifications go out, so a host that reads the settings in
    // answer to them finds the new profile.
    SetMemory(KEYBOARD_SETTINGS, 0, {profile});
    // The usage carries just the low four bits, while memory takes the whole byte: profile 3 is
    // sent as 0x1003, but 18 is stored as 18 and sent as 0x1002.
    SendNotification(static_cast<uint16_t>(NOTIFY_PROFILE_SWITCHED | (profile & 0x0F)), viaReceiver);
    SendNotification(NOTIFY_READ_BACK, viaReceiver);
}

std::vector<uint8_t> EmulatedKeyboard::Memory(const char* region) const
{
    // The auto return type of WithLock drops the reference, so the caller gets a copy made under
    // the lock that later writes do not touch.
    return m_bus.WithLock([&] { return m_firmware.Region(region); });
}

void EmulatedKeyboard::SetMemory(const char* region, size_t offset, const std::vector<uint8_t>& bytes)
{
    m_bus.WithLock([&] {
        std::vector<uint8_t>& memory = m_firmware.Region(region);
        // The region grows to fit and never shrinks: four bytes at offset 510 of the 512-byte
        // frame region extend it to 514. A gap is filled with zeros. Growing the macro region this
        // way leaves the unit count in device info unchanged.
        if (offset + bytes.size() > memory.size()) {
            memory.resize(offset + bytes.size(), 0);
        }
        std::copy(bytes.begin(), bytes.end(), memory.begin() + static_cast<std::ptrdiff_t>(offset));
    });
}

ParsedMacroImage EmulatedKeyboard::MacroImage() const
{
    return m_bus.WithLock([&] { return m_macroSink.Image(); });
}

ParsedMacroImage EmulatedKeyboard::ShootImage() const
{
    return m_bus.WithLock([&] { return m_shootSink.Image(); });
}

KeyboardCounters EmulatedKeyboard::Counters() const
{
    // Everything is read under one hold of the lock, so the figures belong to the same moment.
    // Firmware counts cover the firmware shared by both ports; online queries and refusals come
    // from the receiver port alone.
    return m_bus.WithLock([&] {
        KeyboardCounters counters;
        counters.Frames = m_frames;
        counters.FrameChunks = m_frameChunks;
        counters.DirectLighting = m_directLighting;
        counters.StatusReads = m_firmware.CommandCount(CMD_READ_STATUS);
        counters.OnlineQueries = m_receiverPort.OnlineQueries();
        counters.ReceiverRefusals = m_receiverPort.RefusedReports();
        counters.SessionBegins = m_firmware.SessionBegins();
        counters.SessionEnds = m_firmware.SessionEnds();
        counters.UnknownCommands = m_firmware.UnknownCommands();
        counters.OutOfRangeAccesses = m_firmware.OutOfRangeAccesses();
        return counters;
    });
}
