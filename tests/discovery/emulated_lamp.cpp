/*
 * Puts a lamp on the emulated bus as a command and a notification interface that share one plug
 * group, so they appear and vanish together. Light frame writes reach the firmware handler, which
 * counts frames and stores their bytes in a region; Frames and Frame read both back under the bus
 * lock.
 */
#include "tests/discovery/emulated_lamp.h"

#include "device_link/command_report.h"

namespace {

const char* const LAMP_FRAME = "frame";
constexpr size_t LAMP_FRAME_SIZE = 512;
const wchar_t* const LAMP_INSTANCE = L"7&lamp&0";

InterfaceDescription Describe(int collection, bool notification, int plugGroup)
{
    return DescribeReportInterface(
        MakeInterfacePath(LAMP_VENDOR_ID, LAMP_PRODUCT_ID, LAMP_INTERFACE_NUMBER, collection,
                          LAMP_INSTANCE),
        LAMP_VENDOR_ID, LAMP_PRODUCT_ID, 0x0001,
        notification ? LAMP_NOTIFICATION_USAGE_PAGE : LAMP_COMMAND_USAGE_PAGE,
        notification ? LAMP_NOTIFICATION_USAGE : LAMP_COMMAND_USAGE, notification, plugGroup);
}

}  // namespace

EmulatedLamp::EmulatedLamp(DeviceEmulator& bus) : m_bus(bus)
{
    // Sized and zeroed up front, so Frame returns 512 zero bytes before the first write.
    m_firmware.Region(LAMP_FRAME).assign(LAMP_FRAME_SIZE, 0);
    m_firmware.SetHandler(CMD_WRITE_LIGHT_FRAME, [this](const CommandRequest& request, uint8_t*) {
        // A frame may come in several requests, and only the one at offset 0 counts: parts at
        // offsets 0, 64 and 128 add one frame, not three.
        if (request.Offset == 0) {
            ++m_frames;
        }
        return m_firmware.WriteToRegion(LAMP_FRAME, request);
    });
    m_plugGroup = bus.AllocatePlugGroup();
    m_commandInterface =
        bus.AddInterface(Describe(LAMP_COMMAND_COLLECTION, false, m_plugGroup), &m_port);
    m_notificationInterface =
        bus.AddInterface(Describe(LAMP_NOTIFICATION_COLLECTION, true, m_plugGroup), nullptr);
}

EmulatedLamp::~EmulatedLamp()
{
    // The bus was given a pointer to m_port, so both interfaces must leave it before the members
    // are destroyed.
    m_bus.RemoveInterface(m_commandInterface);
    m_bus.RemoveInterface(m_notificationInterface);
}

void EmulatedLamp::Plug(bool plugged)
{
    m_bus.SetGroupPresent(m_plugGroup, plugged);
}

void EmulatedLamp::SendNotification(uint16_t usage)
{
    m_bus.SendInputReport(m_notificationInterface, NotificationReport(usage));
}

int EmulatedLamp::Frames() const
{
    return m_bus.WithLock([&] { return m_frames; });
}

std::vector<uint8_t> EmulatedLamp::Frame() const
{
    // The lambda returns the vector by value, so the copy is made while the lock is held and later
    // writes cannot change it.
    return m_bus.WithLock([&] { return m_firmware.Region(LAMP_FRAME); });
}
