#pragma once
// The emulated keyboard: a command interface and a notification interface on
// its cable (interface 1, collections 4 and 3), the same two through its
// 2.4 GHz receiver, and the firmware state behind them: device information,
// key table with a factory copy, LED map, settings memory, colour tables,
// macro and shooting images, status bytes and the light frame buffer.

#include <cstdint>
#include <string>
#include <vector>

#include "emulator/command_firmware.h"
#include "emulator/command_ports.h"
#include "emulator/device_emulator.h"
#include "emulator/image_sink.h"

// Region names of the keyboard's firmware.
extern const char* const KEYBOARD_DEVICE_INFO;
extern const char* const KEYBOARD_KEY_TABLE;
extern const char* const KEYBOARD_FACTORY_KEY_TABLE;
extern const char* const KEYBOARD_LED_MAP;
extern const char* const KEYBOARD_SETTINGS;
extern const char* const KEYBOARD_COLOR_TABLES;
extern const char* const KEYBOARD_MACROS;
extern const char* const KEYBOARD_SHOOT_DATA;
extern const char* const KEYBOARD_STATUS;
extern const char* const KEYBOARD_FRAME;

constexpr uint16_t EMULATED_VENDOR_ID = 0x3151;
constexpr uint16_t EMULATED_KEYBOARD_PRODUCT_ID = 0x4015;
constexpr uint16_t EMULATED_KEYBOARD_RECEIVER_PRODUCT_ID = 0x4016;
constexpr USAGE KEYBOARD_COMMAND_USAGE_PAGE = 0xFF1C;
constexpr USAGE KEYBOARD_COMMAND_USAGE = 0x92;
constexpr USAGE KEYBOARD_NOTIFICATION_USAGE_PAGE = 0x000C;
constexpr USAGE KEYBOARD_NOTIFICATION_USAGE = 0x01;
constexpr size_t KEYBOARD_COLOR_GROUPS = 8;
constexpr size_t KEYBOARD_COLOR_GROUP_SIZE = 512;
constexpr size_t KEYBOARD_SETTINGS_SIZE = 512;
constexpr size_t KEYBOARD_SETTINGS_STRIDE = 25;

struct KeyboardConfig {
    uint16_t VendorId = EMULATED_VENDOR_ID;
    uint16_t ProductId = EMULATED_KEYBOARD_PRODUCT_ID;
    uint16_t ReceiverProductId = EMULATED_KEYBOARD_RECEIVER_PRODUCT_ID;
    uint16_t VersionNumber = 0x0105;
    // Device positions: the factory keys in a shuffled order, then an unknown
    // code, blank keys and a duplicated code (see BuildKeyTable).
    uint8_t KeyCount = 130;
    unsigned KeyOrderSeed = 7;  // 0 keeps the factory order
    uint8_t MacroUnits = 32;    // macro memory in 128-byte units
    bool WithReceiver = true;
    std::wstring Instance = L"7&emu&0";  // tells two emulated keyboards' paths apart
};

struct KeyboardCounters {
    int Frames = 0;        // light frames begun (a chunk at offset 0)
    int FrameChunks = 0;
    int DirectLighting = 0;
    int StatusReads = 0;
    int OnlineQueries = 0;
    int ReceiverRefusals = 0;  // reports longer than the receiver's payload
    int SessionBegins = 0;
    int SessionEnds = 0;
    int UnknownCommands = 0;
    int OutOfRangeAccesses = 0;
};

class EmulatedKeyboard {
public:
    EmulatedKeyboard(DeviceEmulator& bus, const KeyboardConfig& config = KeyboardConfig());
    ~EmulatedKeyboard();
    EmulatedKeyboard(const EmulatedKeyboard&) = delete;
    EmulatedKeyboard& operator=(const EmulatedKeyboard&) = delete;

    const KeyboardConfig& Config() const { return m_config; }
    const std::wstring& CommandPath() const { return m_commandPath; }
    const std::wstring& NotificationPath() const { return m_notificationPath; }
    const std::wstring& ReceiverCommandPath() const { return m_receiverCommandPath; }
    const std::wstring& ReceiverNotificationPath() const { return m_receiverNotificationPath; }
    int CommandInterface() const { return m_commandInterface; }
    int NotificationInterface() const { return m_notificationInterface; }
    int ReceiverCommandInterface() const { return m_receiverCommandInterface; }
    int ReceiverNotificationInterface() const { return m_receiverNotificationInterface; }

    void PlugCable(bool plugged);
    void PlugReceiver(bool plugged);
    // Whether the receiver can reach the keyboard.
    void SetReachable(bool reachable);
    // The keyboard goes out of the receiver's reach right after the next
    // report of this command the receiver passes on.
    void LoseReachAfter(uint8_t command);
    // The keyboard's macro memory becomes `units` x 128 bytes, empty, and
    // its device information says so.
    void SetMacroMemory(uint8_t units);
    // Whether a key-table read after a write gives the factory table.
    void SetKeyTableReadsFactory(bool factory);

    // Queues a notification report on the cable's or the receiver's interface.
    void SendNotification(uint16_t usage, bool viaReceiver = false);
    // The user picks profile p on the keyboard: the settings memory's byte 0
    // becomes p, then the keyboard reports the switch and asks for a read-back.
    void SwitchProfile(uint8_t profile, bool viaReceiver = false);

    // Copies of, and changes to, the firmware's memory (under the bus lock).
    std::vector<uint8_t> Memory(const char* region) const;
    void SetMemory(const char* region, size_t offset, const std::vector<uint8_t>& bytes);
    KeyboardCounters Counters() const;
    // The macro (0x15) and shooting-pattern (0x17) images as far as the host
    // has written them since their last start, decoded and checked.
    ParsedMacroImage MacroImage() const;
    ParsedMacroImage ShootImage() const;

private:
    void BuildFirmware();
    void SizeMacroMemory(uint8_t units);

    DeviceEmulator& m_bus;
    KeyboardConfig m_config;
    CommandFirmware m_firmware;
    ImageSink m_macroSink{m_firmware, CMD_WRITE_MACROS, KEYBOARD_MACROS, ImageChunking::LinkPayload};
    ImageSink m_shootSink{m_firmware, CMD_WRITE_SHOOT_DATA, KEYBOARD_SHOOT_DATA, ImageChunking::FullReport};
    DirectCommandPort m_cablePort;
    ReceiverCommandPort m_receiverPort;
    bool m_keyTableReadsFactory = false;
    int m_frames = 0;
    int m_frameChunks = 0;
    int m_directLighting = 0;
    std::wstring m_commandPath;
    std::wstring m_notificationPath;
    std::wstring m_receiverCommandPath;
    std::wstring m_receiverNotificationPath;
    int m_cableGroup = 0;
    int m_receiverGroup = 0;
    int m_commandInterface = 0;
    int m_notificationInterface = 0;
    int m_receiverCommandInterface = 0;
    int m_receiverNotificationInterface = 0;
};

// The key table the keyboard ships with: 3 bytes per position.
std::vector<uint8_t> BuildKeyTable(uint8_t keyCount, unsigned seed);
// The colour-table slot of every position; 255 for positions without a light.
std::vector<uint8_t> BuildLedMap(uint8_t keyCount);
