/*
 * Extends the shared light device with device information and a frame buffer the host can write.
 * The constructor puts a storing handler in place of the refusing one, and the two accessors
 * report what arrived.
 */
#include "emulator/emulated_pad.h"

#include "device_link/command_report.h"

const char* const PAD_DEVICE_INFO = "device_info";
const char* const PAD_FRAME = "frame";

namespace {

constexpr size_t BYTES_PER_LED = 3;

}  // namespace

EmulatedPad::EmulatedPad(DeviceEmulator& bus, const LightDeviceIds& ids)
    : EmulatedLightDevice(bus, ids)
{
    // The base constructor has already put the interfaces on the bus, so the firmware is changed
    // under the lock.
    Bus().WithLock([&] {
        CommandFirmware& firmware = Firmware();
        firmware.Region(PAD_DEVICE_INFO).assign(DeviceInfo::SIZE, 0);
        firmware.Region(PAD_FRAME).assign(PAD_LED_COUNT * BYTES_PER_LED, 0);
        firmware.ServeRegion(CMD_READ_DEVICE_INFO, PAD_DEVICE_INFO);
        firmware.SetHandler(CMD_WRITE_LIGHT_FRAME, [this](const CommandRequest& request, uint8_t*) {
            // A frame sent in several chunks counts once, by its first chunk.
            if (request.Offset == 0) {
                ++m_frames;
            }
            return Firmware().WriteToRegion(PAD_FRAME, request);
        });
    });
}

int EmulatedPad::Frames() const
{
    return Bus().WithLock([&] { return m_frames; });
}

std::vector<RgbTriple> EmulatedPad::FrameColors() const
{
    // Memory takes the lock and returns a copy; LED 2 is then bytes 6 to 8.
    const std::vector<uint8_t> frame = Memory(PAD_FRAME);
    std::vector<RgbTriple> colors(PAD_LED_COUNT);
    for (size_t led = 0; led < PAD_LED_COUNT; ++led) {
        colors[led] = {frame[led * BYTES_PER_LED], frame[led * BYTES_PER_LED + 1],
                       frame[led * BYTES_PER_LED + 2]};
    }
    return colors;
}
