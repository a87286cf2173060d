#pragma once
// The emulated mouse: a command interface and a notification interface on
// its cable, the same two through its 2.4 GHz receiver, and the firmware
// behind them: device information, key table, settings memory (profile p's
// record at p x 128, byte 0 the current profile), macro and shooting-pattern
// memory and status bytes. The mouse lights itself: a light frame sent to it
// is refused and counted as a host fault.

#include <cstdint>
#include <string>
#include <vector>

#include "device_link/command_report.h"
#include "emulator/command_firmware.h"
#include "emulator/command_ports.h"
#include "emulator/device_emulator.h"
#include "emulator/image_sink.h"

extern const char* const MOUSE_DEVICE_INFO;
extern const char* const MOUSE_KEY_TABLE;
extern const char* const MOUSE_SETTINGS;
extern const char* const MOUSE_MACROS;
extern const char* const MOUSE_SHOOT_DATA;
extern const char* const MOUSE_STATUS;

constexpr size_t MOUSE_SETTINGS_MEMORY_SIZE = 8 * 128;
constexpr size_t MOUSE_FUNCTION_COUNT = 10;
constexpr int MOUSE_FUNCTION_MISSING = -1;

struct MouseConfig {
    // No shipped table lists a mouse: tests give it ids of their own.
    uint16_t VendorId = 0;
    uint16_t ProductId = 0;
    uint16_t ReceiverProductId = 0;
    uint16_t VersionNumber = 0x0102;
    int InterfaceNumber = 1;
    int CommandCollection = 1;
    int NotificationCollection = 2;
    USAGE CommandUsagePage = 0xFF1C;
    USAGE CommandUsage = 0x92;
    USAGE NotificationUsagePage = 0x000C;
    USAGE NotificationUsage = 0x01;
    uint8_t KeyCount = 16;
    // Key-table position of each built-in button function (left, right,
    // middle, forward, back, DPI up, DPI down, DPI cycle, GM key, M8 key);
    // the other positions hold codes of no function. The DPI cycle is missing
    // by default.
    int FunctionPositions[MOUSE_FUNCTION_COUNT] = {4, 7, 0, 1, 2, 3, 5, MOUSE_FUNCTION_MISSING, 8, 9};
    uint8_t MacroUnits = 16;
    uint8_t DpiPerStep = 50;
    uint16_t DpiSteps = 130;
    uint16_t MinimumDpi = 200;
    bool WithReceiver = true;
    std::wstring Instance = L"8&emu&0";
};

struct MouseCounters {
    int OnlineQueries = 0;
    int SessionBegins = 0;
    int SessionEnds = 0;
    int LightFrames = 0;  // host faults: the mouse takes no frames
    int UnknownCommands = 0;
    int OutOfRangeAccesses = 0;
};

class EmulatedMouse {
public:
    EmulatedMouse(DeviceEmulator& bus, const MouseConfig& config);
    ~EmulatedMouse();
    EmulatedMouse(const EmulatedMouse&) = delete;
    EmulatedMouse& operator=(const EmulatedMouse&) = delete;

    const MouseConfig& Config() const { return m_config; }
    const std::wstring& CommandPath() const { return m_commandPath; }
    const std::wstring& NotificationPath() const { return m_notificationPath; }
    const std::wstring& ReceiverCommandPath() const { return m_receiverCommandPath; }
    const std::wstring& ReceiverNotificationPath() const { return m_receiverNotificationPath; }

    void PlugCable(bool plugged);
    void PlugReceiver(bool plugged);
    // Whether the receiver reaches the mouse; may change between any two reports.
    void SetReachable(bool reachable);

    void SendNotification(uint16_t usage, bool viaReceiver = false);

    std::vector<uint8_t> Memory(const char* region) const;
    void SetMemory(const char* region, size_t offset, const std::vector<uint8_t>& bytes);
    MouseCounters Counters() const;
    // The macro and shooting-pattern images as far as the host has written them.
    ParsedMacroImage MacroImage() const;
    ParsedMacroImage ShootImage() const;

private:
    void BuildFirmware();
    void AddInterfaces();

    DeviceEmulator& m_bus;
    MouseConfig m_config;
    CommandFirmware m_firmware;
    DirectCommandPort m_cablePort;
    ReceiverCommandPort m_receiverPort;
    ImageSink m_macroSink{m_firmware, CMD_WRITE_MACROS, MOUSE_MACROS, ImageChunking::LinkPayload};
    ImageSink m_shootSink{m_firmware, CMD_WRITE_SHOOT_DATA, MOUSE_SHOOT_DATA, ImageChunking::FullReport};
    int m_lightFrames = 0;
    std::wstring m_commandPath;
    std::wstring m_notificationPath;
    std::wstring m_receiverCommandPath;
    std::wstring m_receiverNotificationPath;
    int m_cableGroup = 0;
    int m_receiverGroup = 0;
    std::vector<int> m_interfaces;
    int m_notificationInterface = 0;
    int m_receiverNotificationInterface = 0;
};

// The key table the mouse ships with: the built-in functions at the
// configured positions, and a code of no function (0x20, 0, position) at
// every other position.
std::vector<uint8_t> BuildMouseKeyTable(const MouseConfig& config);
