// What one light frame costs the UI thread, as a share of the frame timer's
// 5 ms period (lower is better; above 1 the frames cannot keep up): the
// headset's twelve output reports against a headset taking 1 ms per report,
// and the mouse pad's frame command against a pad whose reports take 1 ms
// on the wire each way.

#include <chrono>
#include <cstdio>

#include "bench/bench_channel.h"
#include "devices/headset/halvorn_hs6533_device.h"
#include "devices/pad/halvorn_mouse_pad_device.h"
#include "emulator/emulated_headset.h"
#include "emulator/emulated_pad.h"

namespace {

constexpr int FRAMES = 100;
constexpr double FRAME_PERIOD_MS = 5.0;
constexpr std::chrono::microseconds REPORT_TIME{1000};

LightDeviceIds BenchIds(uint16_t productId)
{
    LightDeviceIds ids;
    ids.VendorId = 0xF00D;
    ids.ProductId = productId;
    ids.InterfaceNumber = 2;
    ids.CommandUsagePage = 0xFF1C;
    ids.CommandUsage = 0x92;
    ids.Instance = L"7&bench&0";
    return ids;
}

// Gives each LED the same colour before the link is opened, so the frames have content from the
// first one. When the link fails to open, it returns false and the channel is neither given a
// connection type nor marked open.
bool OpenDevice(CHalvornUSBDevice& device, const std::wstring& path, int ledCount)
{
    device.SetLedCount(ledCount);
    for (int led = 0; led < ledCount; ++led) {
        device.SetLedColor(led, LedColor{200, 100, 50, 255}.ToValue());
    }
    CHidProtocol& channel = device.MainChannel();
    if (!channel.OpenLink(ChannelLink::Cable, path.c_str())) {
        return false;
    }
    channel.SetConnectionType(CONNECTION_TYPE_CABLE);
    channel.SetOpen(true);
    return true;
}

// Averages the wall time of back-to-back sends, with no timer between them. No result is taken
// from SendLightFrame, so main compares the emulator's frame count with FRAMES afterwards.
double MillisecondsPerFrame(CHalvornUSBDevice& device)
{
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < FRAMES; ++frame) {
        device.SendLightFrame();
    }
    return SecondsSince(start) * 1000.0 / FRAMES;
}

// A frame of 12 ms would print a ratio of 2.4 against the 5 ms period.
void PrintShare(const char* name, double milliseconds)
{
    PrintFigure(name, milliseconds, "ms", FRAME_PERIOD_MS, milliseconds / FRAME_PERIOD_MS);
}

}  // namespace

int main()
{
    // BenchChannel is not used here, so main silences the debug output itself and puts the old
    // sink back before returning.
    const DebugLogSink previousSink = SetDebugLogSink([](const wchar_t*) {});
    int result = 0;
    {
        // The block ends the first device, its seam and its bus before the second set is built, so
        // the two seams never overlap. The bus is declared first because the others refer to it
        // and must be destroyed before it.
        DeviceEmulator bus;
        EmulatedHeadset emulated(bus, BenchIds(0x0D07));
        EmulatorSeamScope seam(bus);
        bus.SetOutputReportDelay(REPORT_TIME);
        CHalvornHS6533Device headset;
        if (OpenDevice(headset, emulated.CommandPath(), 13)) {
            PrintShare("headset frame, 12 reports at 1 ms each, on the UI thread",
                       MillisecondsPerFrame(headset));
            result |= emulated.OutputCounters().Frames == FRAMES ? 0 : 1;
        } else {
            std::printf("bench_pad_headset_frames: the emulated headset did not open\n");
            result = 1;
        }
    }
    {
        DeviceEmulator bus;
        EmulatedPad emulated(bus, BenchIds(0x0D03));
        EmulatorSeamScope seam(bus);
        bus.SetWireDelay(REPORT_TIME);
        CHalvornMousePadDevice pad;
        if (OpenDevice(pad, emulated.CommandPath(), 15)) {
            PrintShare("mouse pad frame, one report and its reply at 1 ms each way, on the UI thread",
                       MillisecondsPerFrame(pad));
            // The count must match exactly, and the OR keeps a failure from the headset half.
            result |= emulated.Frames() == FRAMES ? 0 : 1;
        } else {
            std::printf("bench_pad_headset_frames: the emulated pad did not open\n");
            result = 1;
        }
    }
    SetDebugLogSink(previousSink);
    return result;
}
