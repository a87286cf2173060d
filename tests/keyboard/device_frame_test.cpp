// The base frame sender, which streams the LED colours to devices whose
// lights the host drives, against the emulated keyboard's frame buffer.

#include <gtest/gtest.h>

#include "devices/halvorn_usb_device.h"
#include "emulator/emulated_keyboard.h"
#include "emulator/emulator_seam.h"
#include "panels/controls/device_key_button.h"
#include "panels/controls/select_panel.h"
#include "tests/support/manual_tick_clock.h"

namespace {

LedColor Color(uint8_t red, uint8_t green, uint8_t blue, uint8_t brightness)
{
    LedColor color;
    color.red = red;
    color.green = green;
    color.blue = blue;
    color.brightness = brightness;
    return color;
}

}  // namespace

// Puts the base device class on a cable link to the emulated keyboard, with a one-button page and
// all 130 LEDs in the same colour. A test then calls SendLightFrame and looks at both outcomes:
// the frames on the wire and the repainted button.
class DeviceFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        device.SetTickClock(clock);
        device.SetKeyCount(0);
        // Three bytes for each of 130 LEDs make the 390-byte frame the tests count on, and reach
        // past LED 126.
        device.SetLedCount(130);
        device.SetPageLayout(L"page.xml");
        auto* picture = static_cast<CSelectPanelUI*>(CreateSelectPanelUI());
        ledButton = static_cast<CDeviceKeyButtonUI*>(CreateDeviceKeyButtonUI());
        ledButton->SetUserData(L"light_0");
        picture->Add(ledButton);
        device.Add(picture);
        device.InitDevicePage();
        CHidProtocol& channel = device.MainChannel();
        ASSERT_TRUE(channel.OpenLink(ChannelLink::Cable, keyboard.CommandPath().c_str()));
        channel.SetConnectionType(CONNECTION_TYPE_CABLE);
        channel.SetOpen(true);
        for (int index = 0; index < 130; ++index) {
            device.SetLedColor(index, Color(200, 100, 50, 128).ToValue());
        }
    }
    std::vector<WireRecord> Frames() const
    {
        // Keeps the log's order, so back() is the last chunk of the last frame sent.
        std::vector<WireRecord> frames;
        for (const WireRecord& record : bus.CommandLog()) {
            if (record.Command == CMD_WRITE_LIGHT_FRAME) {
                frames.push_back(record);
            }
        }
        return frames;
    }

    // The keyboard and the seam refer to the bus, so it is declared first and destroyed last. The
    // clock likewise comes before the device that reads it.
    DeviceEmulator bus;
    EmulatedKeyboard keyboard{bus};
    EmulatorSeamScope seam{bus};
    ManualTickClock clock{50000};
    CHalvornUSBDevice device;
    CDeviceKeyButtonUI* ledButton = nullptr;  // owned by the device's page
};

TEST_F(DeviceFrameTest, FrameStreamsTheDeviceBytesWithLed126Dark)
{
    device.SendLightFrame();

    const std::vector<WireRecord> chunks = Frames();
    ASSERT_EQ(chunks.size(), 7u);  // 390 bytes in 56-byte chunks
    EXPECT_EQ(chunks.back().Offset, 336);
    EXPECT_EQ(chunks.back().Length, 390 - 336);
    const std::vector<uint8_t> frame = keyboard.Memory(KEYBOARD_FRAME);
    // Brightness is already worked into the bytes: 200 * 128 / 256 = 100, then 50 and 25.
    EXPECT_EQ(frame[0], 100);
    EXPECT_EQ(frame[1], 50);
    EXPECT_EQ(frame[2], 25);
    EXPECT_EQ(frame[126 * 3], 0);
    EXPECT_EQ(frame[126 * 3 + 1], 0);
    EXPECT_EQ(frame[127 * 3], 100);
    // The button gets the colour unscaled and the brightness separately as its level, unlike the
    // wire bytes.
    EXPECT_EQ(ledButton->GetLedColor(), Color(200, 100, 50, 0).ButtonColorWord());
    EXPECT_EQ(ledButton->GetLedLevel(), 128);
}

TEST_F(DeviceFrameTest, WirelessLinkRepaintsButSendsNothing)
{
    device.MainChannel().SetWireless(true);
    device.SendLightFrame();
    EXPECT_TRUE(Frames().empty());
    // The level moved from its initial 255 to 128, which shows that the page was repainted without
    // a send.
    EXPECT_EQ(ledButton->GetLedLevel(), 128);
}

TEST_F(DeviceFrameTest, LightOutputOffDoesNeither)
{
    device.SetLightOutput(0);
    device.SendLightFrame();
    EXPECT_TRUE(Frames().empty());
    EXPECT_EQ(ledButton->GetLedLevel(), 255);  // still the page's initial white
}

TEST_F(DeviceFrameTest, AFailedFramePausesTheFollowingFrames)
{
    bus.InjectFault({CMD_WRITE_LIGHT_FRAME, ANY_REPORT, FaultKind::WriteFails, false, 0});
    device.SendLightFrame();
    // The failed attempt may itself be logged, so its count is taken as the baseline instead of
    // zero.
    const size_t afterFailure = Frames().size();
    clock.Advance(FAILED_FRAME_PAUSE_MS - 1);
    device.SendLightFrame();
    EXPECT_EQ(Frames().size(), afterFailure) << "nothing is sent within the pause";

    // Once the pause is over frames flow again.
    clock.Advance(1);
    // The clock now stands exactly FAILED_FRAME_PAUSE_MS after the failure, which already counts
    // as over. Clearing the log leaves just the new frame's seven chunks to count.
    bus.ClearCommandLog();
    device.SendLightFrame();
    EXPECT_EQ(Frames().size(), 7u);
}
