#pragma once
// A device of a kind the program does not ship, for the test that brings a
// new kind into play: a lamp with obviously fake ids, reached by cable only,
// with a command interface that takes light frames and a notification
// interface. Its firmware keeps the last frame.

#include <cstdint>
#include <vector>

#include "emulator/command_firmware.h"
#include "emulator/command_ports.h"
#include "emulator/device_emulator.h"

constexpr uint16_t LAMP_VENDOR_ID = 0xF00D;
constexpr uint16_t LAMP_PRODUCT_ID = 0x0BAD;
constexpr uint16_t LAMP_DEVICE_TYPE = 0x42;
constexpr uint16_t LAMP_INTERFACE_NUMBER = 2;
constexpr uint16_t LAMP_COMMAND_COLLECTION = 1;
constexpr uint16_t LAMP_NOTIFICATION_COLLECTION = 2;
constexpr USAGE LAMP_COMMAND_USAGE_PAGE = 0xFF42;
constexpr USAGE LAMP_COMMAND_USAGE = 0x01;
constexpr USAGE LAMP_NOTIFICATION_USAGE_PAGE = 0x000C;
constexpr USAGE LAMP_NOTIFICATION_USAGE = 0x01;

class EmulatedLamp {
public:
    explicit EmulatedLamp(DeviceEmulator& bus);
    ~EmulatedLamp();
    EmulatedLamp(const EmulatedLamp&) = delete;
    EmulatedLamp& operator=(const EmulatedLamp&) = delete;

    void Plug(bool plugged);
    void SendNotification(uint16_t usage);
    int CommandInterface() const { return m_commandInterface; }
    int NotificationInterface() const { return m_notificationInterface; }

    // Light frames begun (a chunk at offset 0), and the frame memory.
    int Frames() const;
    std::vector<uint8_t> Frame() const;

private:
    DeviceEmulator& m_bus;
    CommandFirmware m_firmware;
    DirectCommandPort m_port{m_firmware};
    int m_frames = 0;
    int m_plugGroup = 0;
    int m_commandInterface = 0;
    int m_notificationInterface = 0;
};
