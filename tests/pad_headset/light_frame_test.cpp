// The frames of the two devices: the pad's through the command channel, the
// headset's as twelve output reports beside it.

#include "device_link/command_report.h"
#include "tests/pad_headset/light_device_fixture.h"

namespace {

// Gives each LED its own colour, so that swapped LEDs or channels are noticed. Red grows by 10 per
// LED and would wrap from LED 26 on; the largest index used here is 14.
void PaintLeds(CHalvornUSBDevice& device, int count)
{
    for (int led = 0; led < count; ++led) {
        const LedColor color{static_cast<uint8_t>(10 * led), static_cast<uint8_t>(255 - led),
                             static_cast<uint8_t>(led), 255};
        device.SetLedColor(led, color.ToValue());
    }
}

}  // namespace

// The counters cover the shape of the frame: twelve reports make one frame, with no fault in
// order, padding or cap. The colours are then compared with the codec's scaling at brightness 255.
TEST_F(HeadsetTest, AFrameIsTwelveReportsTheHeadsetAssembles)
{
    PaintLeds(device, 13);
    device.SendLightFrame();
    const HeadsetOutputCounters counters = emulated.OutputCounters();
    EXPECT_EQ(counters.Reports, 12);
    EXPECT_EQ(counters.Frames, 1);
    EXPECT_EQ(counters.OrderFaults, 0);
    EXPECT_EQ(counters.PaddingFaults, 0);
    EXPECT_EQ(counters.CapFaults, 0);
    EXPECT_EQ(counters.Malformed, 0);
    const std::vector<RgbTriple> colors = emulated.FrameColors();
    for (int led = 0; led < 13; ++led) {
        const LedColor sent = device.GetLedColor(led);
        EXPECT_EQ(colors[led].Red, HeadsetChannelValue(sent.red, 255)) << led;
        EXPECT_EQ(colors[led].Green, HeadsetChannelValue(sent.green, 255)) << led;
        EXPECT_EQ(colors[led].Blue, HeadsetChannelValue(sent.blue, 255)) << led;
    }
    // A fixed number beside the computed ones: LED 12 was painted with green 243, and 243 * 255 /
    // 256 rounds down to 242.
    EXPECT_EQ(colors[12].Green, 242);
    EXPECT_TRUE(bus.CommandLog().empty()) << "nothing through the command channel";
}

TEST_F(HeadsetTest, ARefusedReportDoesNotStopTheFrame)
{
    // The refusal applies in both frames, giving two refused reports. Those still count among the
    // 24, and both frames are counted, so sending went on after the refusal.
    emulated.RefuseReport(3);
    device.SendLightFrame();
    device.SendLightFrame();
    const HeadsetOutputCounters counters = emulated.OutputCounters();
    EXPECT_EQ(counters.Reports, 24);
    EXPECT_EQ(counters.Refused, 2);
    EXPECT_EQ(counters.Frames, 2);
}

TEST_F(HeadsetTest, NothingGoesOutWhileLightOutputIsOffOrTheLinkIsClosed)
{
    device.SetLightOutput(0);
    device.SendLightFrame();
    // Output is switched back on before the link closes, so the second send tests the closed link
    // by itself.
    device.SetLightOutput(1);
    device.MainChannel().Close();
    device.SendLightFrame();
    EXPECT_EQ(emulated.OutputCounters().Reports, 0);
}

TEST_F(PadTest, AFrameGoesThroughTheCommandChannel)
{
    PaintLeds(device, 15);
    device.SendLightFrame();
    EXPECT_EQ(emulated.Frames(), 1);
    const std::vector<RgbTriple> colors = emulated.FrameColors();
    ASSERT_EQ(colors.size(), 15u);
    // LED 14 was painted 140, 241 and 14. The pad's colours are scaled by 255/256 and rounded down
    // as well, which gives 139, 240 and 13.
    EXPECT_EQ(colors[14].Red, 139);
    EXPECT_EQ(colors[14].Green, 240);
    EXPECT_EQ(colors[14].Blue, 13);
    EXPECT_EQ(emulated.HostFaults(), 0);
}

// Attaching still reads the settings, twice, so the empty list of information reads does not come
// from a device that stayed silent.
TEST_F(HeadsetTest, ComingOnlineReadsNoDeviceInformation)
{
    device.OnDeviceAttached();
    EXPECT_TRUE(Commands(CMD_READ_DEVICE_INFO).empty());
    EXPECT_EQ(Commands(CMD_READ_SETTINGS).size(), 2u);
    EXPECT_EQ(emulated.HostFaults(), 0);
}
