// The shared light effect: its counter, each step's colour and brightness,
// the modes that show it on each kind of device, and the thread that sends
// it into the LEDs of the devices that follow it.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "device_link/device_identity.h"
#include "devices/halvorn_usb_device.h"
#include "shell/device_lists.h"
#include "shell/light_sync.h"
#include "shell/sync_light_state.h"
#include "tests/support/debug_log_capture.h"
#include "tests/support/manual_tick_clock.h"
#include "tests/support/owned_worker_stop.h"
#include "tests/support/wait_for.h"

namespace {

struct CounterRow {
    bool forward;
    uint8_t limit;
    uint8_t value;
    uint8_t step;
    uint8_t expected;
};

// Forwards, reaching the limit gives 0: 176 + 16 = 192 becomes 0. Backwards from 0 gives the limit
// less the step: 192 - 16 = 176, so both directions visit the same multiples of the step.
TEST(StepLightCounter, StepsForwardToZeroAtTheLimitAndBackwardToLimitLessStep)
{
    const CounterRow rows[] = {
        {true, 192, 191, 1, 0},   {true, 192, 176, 16, 0}, {true, 192, 5, 1, 6},   {true, 128, 127, 1, 0},
        {false, 128, 0, 1, 127},  {false, 128, 5, 1, 4},   {false, 192, 0, 16, 176},
    };
    for (const CounterRow& row : rows) {
        EXPECT_EQ(StepLightCounter(row.forward, row.limit, row.value, row.step), row.expected)
            << row.forward << " " << int(row.limit) << " " << int(row.value) << " " << int(row.step);
    }
}

// Direction and colorful keep their defaults; tests that depend on them set them afterwards.
// Brightness and speed are levels from 0 to 4, not raw values.
SyncLightParams Params(SyncEffect effect, uint8_t brightness, uint8_t speed)
{
    SyncLightParams params;
    params.effect = effect;
    params.brightness = brightness;
    params.speed = speed;
    params.red = 10;
    params.green = 20;
    params.blue = 30;
    return params;
}

void ExpectColor(const SyncColor& color, uint8_t red, uint8_t green, uint8_t blue, uint8_t brightness)
{
    EXPECT_EQ(color.red, red);
    EXPECT_EQ(color.green, green);
    EXPECT_EQ(color.blue, blue);
    EXPECT_EQ(color.brightness, brightness);
}

// The brightness level picks a fixed value: level 2 gives 135 and level 0 gives 30. The position
// wraps from 191 to 0, as the wheel has 192 entries.
TEST(SyncSteps, SpectrumMovesOneWheelEntryAtTheLevelsBrightness)
{
    SyncStepState steps;
    ExpectColor(SyncStepSpectrum(steps, Params(SyncEffect::Spectrum, 2, 0)), 255, 3, 0, 135);
    steps.spectrumPosition = 191;
    ExpectColor(SyncStepSpectrum(steps, Params(SyncEffect::Spectrum, 0, 0)), 255, 1, 0, 30);
    EXPECT_EQ(steps.spectrumPosition, 0);
}

// Neither function takes a step state, so repeated steps give the same colour. Off is zero in
// brightness as well as in colour.
TEST(SyncSteps, StaticShowsTheSharedColourAndOffShowsNothing)
{
    ExpectColor(SyncStepStatic(Params(SyncEffect::Static, 0, 0)), 10, 20, 30, 30);
    ExpectColor(SyncStepStatic(Params(SyncEffect::Static, 3, 0)), 10, 20, 30, 195);
    ExpectColor(SyncStepOff(), 0, 0, 0, 0);
}

// The level moves first and the curve is read at the new level. The curve value scales the
// brightness of the chosen level, while the colour bytes stay as they are.
TEST(SyncSteps, BreathingScalesTheLevelsBrightnessByTheCurve)
{
    SyncStepState steps;
    SyncLightParams params = Params(SyncEffect::Breathing, 3, 0);
    params.direction = 1;
    steps.breathingLevel = 10;
    // Curve entry 11 is 12: 195 x 12 / 256.
    ExpectColor(SyncStepBreathing(steps, params), 10, 20, 30, 9);
    params.brightness = 4;
    // Level 63 moves to 64, where the curve holds 255: 255 x 255 / 256 gives 254, so the peak
    // stays one below the level's own 255.
    steps.breathingLevel = 63;
    ExpectColor(SyncStepBreathing(steps, params), 10, 20, 30, 254);
    // Backward from the bottom wraps to the last, dark level.
    params.direction = 0;
    steps.breathingLevel = 0;
    ExpectColor(SyncStepBreathing(steps, params), 10, 20, 30, 0);
    EXPECT_EQ(steps.breathingLevel, 127);
}

// The wheel moves while the LED is dark, so the change of colour isn't seen. From level 127 the
// steps reach levels 0, 1 and 2: the first two each add 16 to the position, giving 32, and both
// have brightness 0. The third keeps the position and is the first to give light.
TEST(SyncSteps, ColourfulBreathingMovesTheWheelBySixteenOnlyAtLevelsZeroAndOne)
{
    SyncStepState steps;
    SyncLightParams params = Params(SyncEffect::Breathing, 4, 0);
    params.direction = 1;
    params.colorful = 1;
    steps.breathingLevel = 127;
    ExpectColor(SyncStepBreathing(steps, params), 255, 81, 0, 0);
    ExpectColor(SyncStepBreathing(steps, params), 248, 255, 0, 0);
    const SyncColor third = SyncStepBreathing(steps, params);
    EXPECT_EQ(steps.breathingPosition, 32);
    ExpectColor(third, 248, 255, 0, 255 * 2 / 256);
}

// Speed 0 has the threshold 28, so a toggle takes 200 x 28 = 5600 ms. From flashTime 1000 the
// first falls at 6600 and the next, timed from that toggle, at 12200; one millisecond earlier
// nothing changes.
TEST(SyncSteps, FlashTogglesOnlyAfterTwoHundredTimesTheThresholdOfItsSpeed)
{
    SyncStepState steps;
    steps.flashTime = 1000;
    const SyncLightParams params = Params(SyncEffect::Flash, 4, 0);
    ExpectColor(SyncStepFlash(steps, params, 6599), 0, 0, 0, 0);
    ExpectColor(SyncStepFlash(steps, params, 6600), 10, 20, 30, 255);
    // The wheel position moves on when the light comes on, even though the plain colour is shown.
    EXPECT_EQ(steps.flashPosition, 14);
    ExpectColor(SyncStepFlash(steps, params, 12199), 10, 20, 30, 255);
    ExpectColor(SyncStepFlash(steps, params, 12200), 0, 0, 0, 0);

    // A fresh state at speed 4, with the threshold 7: 200 x 7 = 1400 ms. Being colourful, it shows
    // a wheel colour in place of 10, 20, 30, at level 1's brightness of 80.
    SyncStepState colourful;
    SyncLightParams wheel = Params(SyncEffect::Flash, 1, 4);
    wheel.colorful = 1;
    ExpectColor(SyncStepFlash(colourful, wheel, 1399), 0, 0, 0, 0);
    ExpectColor(SyncStepFlash(colourful, wheel, 1400), 255, 65, 0, 80);
}

TEST(SyncSteps, AnEffectBeyondOffRunsNoStep)
{
    SyncStepState steps;
    SyncLightParams params = Params(SyncEffect::Static, 0, 0);
    EXPECT_TRUE(RunSyncStep(steps, params, 0).has_value());
    // The cast makes a value that none of the named effects has. The result is then empty, which
    // differs from Off: Off does return a colour, with all its parts zero.
    params.effect = static_cast<SyncEffect>(5);
    EXPECT_FALSE(RunSyncStep(steps, params, 0).has_value());
}

// An imported profile may hold any byte: the shared effect reads 4.
TEST(SyncParams, SpeedAndBrightnessAboveTheTablesAreClampedToFour)
{
    LightInfoRecord light = {};
    light.speed = 7;
    light.brightness = 200;
    light.red = 1;
    const SyncLightParams params = SyncParamsOf(SyncEffect::Flash, light);
    EXPECT_EQ(params.speed, 4);
    EXPECT_EQ(params.brightness, 4);
    SyncStepState steps;
    // The clamped levels also drive the step: 1400 ms is speed 4's period and 255 is level 4's
    // brightness.
    ExpectColor(SyncStepFlash(steps, params, 1400), 1, 0, 0, 255);
}

// One device type and mode with the effect expected for it. Where shared is false the effect is a
// filler and isn't compared.
struct ModeRow {
    int deviceType;
    int mode;
    bool shared;
    SyncEffect effect;
};

// The same mode number can mean different effects: 4 is Spectrum on a keyboard but Flash on a
// mouse. Shared rows are checked both ways, from mode to effect and back, so the two mappings must
// stay inverse to each other.
TEST(SyncModes, EachKindShowsTheSharedEffectsInItsOwnModes)
{
    const ModeRow rows[] = {
        {DEVICE_TYPE_KEYBOARD, 4, true, SyncEffect::Spectrum}, {DEVICE_TYPE_KEYBOARD, 5, true, SyncEffect::Breathing},
        {DEVICE_TYPE_KEYBOARD, 6, true, SyncEffect::Static},   {DEVICE_TYPE_KEYBOARD, 23, true, SyncEffect::Flash},
        {DEVICE_TYPE_KEYBOARD, 28, true, SyncEffect::Off},     {DEVICE_TYPE_KEYBOARD, 10, false, SyncEffect::Off},
        {DEVICE_TYPE_KEYBOARD, 2, false, SyncEffect::Off},     {DEVICE_TYPE_MOUSE, 1, true, SyncEffect::Spectrum},
        {DEVICE_TYPE_MOUSE, 2, true, SyncEffect::Breathing},   {DEVICE_TYPE_MOUSE, 3, true, SyncEffect::Static},
        {DEVICE_TYPE_MOUSE, 4, true, SyncEffect::Flash},       {DEVICE_TYPE_MOUSE, 8, true, SyncEffect::Off},
        {DEVICE_TYPE_MOUSE, 5, false, SyncEffect::Off},        {DEVICE_TYPE_MOUSE_RECEIVER, 2, true, SyncEffect::Breathing},
        {DEVICE_TYPE_MOUSE_PAD, 3, true, SyncEffect::Static},  {DEVICE_TYPE_HEADSET, 8, true, SyncEffect::Off},
        {0, 2, false, SyncEffect::Off},
    };
    for (const ModeRow& row : rows) {
        const std::optional<SyncEffect> effect = SyncEffectOfMode(row.deviceType, row.mode);
        // An assertion that stops the test, because the optional is dereferenced below.
        ASSERT_EQ(effect.has_value(), row.shared) << row.deviceType << " mode " << row.mode;
        if (row.shared) {
            EXPECT_EQ(*effect, row.effect) << row.deviceType << " mode " << row.mode;
            EXPECT_EQ(ModeOfSyncEffect(row.deviceType, row.effect), row.mode) << row.deviceType;
        }
    }
    EXPECT_FALSE(ModeOfSyncEffect(0, SyncEffect::Breathing).has_value());
}

// Devices as the light-sync thread sees them: their LED colours, their
// channel's open and light-sync flags.
class LightSyncDevices : public ::testing::Test {
protected:
    // The fixture owns the device and the list holds a plain pointer to it. Each device has its
    // own allocation, so the returned reference stays valid when later calls grow the vector. The
    // type must be one that has a list, as the result of ListOfType is used directly.
    CHalvornUSBDevice& Add(int type, int ledCount, bool open, bool inSync)
    {
        devices.push_back(std::make_unique<CHalvornUSBDevice>());
        CHalvornUSBDevice& device = *devices.back();
        device.SetDeviceType(type, 0);
        device.SetLedCount(ledCount);
        device.MainChannel().SetOpen(open);
        device.MainChannel().SetLightSync(inSync);
        lists.ListOfType(type)->push_back(&device);
        return device;
    }
    static std::vector<uint32_t> Leds(const CHalvornUSBDevice& device)
    {
        std::vector<uint32_t> values;
        for (int index = 0; index < device.GetLedCount(); ++index) {
            values.push_back(device.GetLedColor(index).ToValue());
        }
        return values;
    }

    // Declared before lists and sync, so the devices are destroyed after both and the plain
    // pointers in the lists don't outlast them.
    std::vector<std::unique_ptr<CHalvornUSBDevice>> devices;
    DeviceLists lists;
    CLightSync sync{lists};
    ManualTickClock clock;
};

// Red is packed into the lowest byte and brightness into the highest: 1, 2, 3, 4 becomes
// 0x04030201. The pad's channel is closed and it still gets the colour, so sending depends on the
// light-sync flag and not on the open flag.
TEST_F(LightSyncDevices, TheColourGoesPackedIntoEveryLedOfOnlyTheDevicesInLightSync)
{
    CHalvornUSBDevice& mouse = Add(DEVICE_TYPE_MOUSE, 3, true, true);
    CHalvornUSBDevice& keyboard = Add(DEVICE_TYPE_KEYBOARD, 2, true, false);
    CHalvornUSBDevice& pad = Add(DEVICE_TYPE_MOUSE_PAD, 4, false, true);
    sync.SendSyncColor({1, 2, 3, 4});
    EXPECT_EQ(Leds(mouse), std::vector<uint32_t>(3, 0x04030201u));
    EXPECT_EQ(Leds(keyboard), std::vector<uint32_t>(2, 0u));
    EXPECT_EQ(Leds(pad), std::vector<uint32_t>(4, 0x04030201u));
}

// Both flags must be set on the same device. At first the mouse has one and the keyboard the
// other, which isn't enough.
TEST_F(LightSyncDevices, ActiveOnlyWhileADeviceWithItsChannelOpenIsInLightSync)
{
    Add(DEVICE_TYPE_MOUSE, 1, false, true);
    CHalvornUSBDevice& keyboard = Add(DEVICE_TYPE_KEYBOARD, 1, true, false);
    EXPECT_FALSE(sync.IsActive());
    keyboard.MainChannel().SetLightSync(true);
    EXPECT_TRUE(sync.IsActive());
}

// A tick is counted when the clock has moved on by more than 1 ms.
TEST_F(LightSyncDevices, AStepRunsEveryTwentyEightTicksAtSpeedZeroAndEverySevenAtSpeedFour)
{
    CHalvornUSBDevice& mouse = Add(DEVICE_TYPE_MOUSE, 2, true, true);
    sync.SetClock(clock);
    for (const auto& [speed, ticks] : {std::pair<uint8_t, int>{0, 28}, {4, 7}}) {
        SyncLightParams params = Params(SyncEffect::Static, 4, speed);
        // Each speed has its own red, 1 and then 5, so the colour left from the first round can't
        // pass for a step of the second.
        params.red = speed + 1;
        sync.SetParams(params);
        // Plays one tick less than the step needs. The 2 ms advance counts as a tick and the 1 ms
        // advance after it doesn't, so each round adds one tick from two passes. If the shorter
        // advance counted too, the step would come early and the check after the loop would fail.
        for (int tick = 1; tick < ticks; ++tick) {
            clock.Advance(2);
            sync.RunActivePass();
            clock.Advance(1);
            sync.RunActivePass();
        }
        EXPECT_NE(mouse.GetLedColor(1).red, speed + 1) << int(speed);
        clock.Advance(2);
        sync.RunActivePass();
        EXPECT_EQ(mouse.GetLedColor(1).ToValue(), SyncColor({uint8_t(speed + 1), 20, 30, 255}).Packed())
            << int(speed);
    }
}

// Handed to the thread by address, so it must stay alive until the thread has ended.
struct SyncThreadArgs {
    CLightSync* sync;
    WorkerStop stop;
};

DWORD WINAPI RunLightSync(LPVOID param)
{
    auto* args = static_cast<SyncThreadArgs*>(param);
    args->sync->Run(args->stop);
    return 0;
}

// Active, a pass sleeps its 1 ms through the clock; idle, the thread waits on
// the stop event, however long an idle pass is. A stop ends it at once
// either way.
TEST_F(LightSyncDevices, APassSleepsItsMillisecondAndAStopEndsTheThreadActiveOrIdle)
{
    for (const bool inSync : {true, false}) {
        // Both rounds use an open channel; only the light-sync flag decides whether the thread is
        // active or idle.
        Add(DEVICE_TYPE_MOUSE, 1, true, inSync);
        CountingTickClock counting;
        sync.SetClock(counting);
        // With no time limit on the idle wait, the stop event is what must wake the thread; a
        // timeout can't hide a missed stop.
        sync.SetIdleWaitMs(INFINITE);
        // The capture begins before the thread is created, so that the line checked at the end
        // can't be missed.
        DebugLogCapture log;
        OwnedWorkerStop stop;
        SyncThreadArgs args{&sync, stop.View()};
        HANDLE thread = ::CreateThread(nullptr, 0, RunLightSync, &args, 0, nullptr);
        if (inSync) {
            EXPECT_TRUE(WaitFor([&] { return counting.Pauses() > 20; }));
            EXPECT_EQ(counting.PausedMs(), counting.Pauses()) << "1 ms each";
        } else {
            // Makes sure that the thread is already in its endless wait before the stop is set. No
            // pause may have been counted, since an idle pass waits on the event and doesn't sleep
            // through the clock.
            EXPECT_TRUE(WaitFor([&] { return counting.WaitingMs() == INFINITE; }));
            EXPECT_EQ(counting.Pauses(), 0u);
        }
        stop.Set();
        // The bound the main window gives every worker.
        const DWORD waited = ::WaitForSingleObject(thread, 1000);
        EXPECT_EQ(waited, WAIT_OBJECT_0) << inSync;
        // The check above lets the test go on after a failure, so that a thread still running is
        // ended here. It would otherwise go on using args, stop and the clock after they leave
        // scope.
        if (waited != WAIT_OBJECT_0) {
            ::TerminateThread(thread, 1);
        }
        ::CloseHandle(thread);
        EXPECT_TRUE(log.Contains(L"同步灯光线程设定退出")) << inSync;
        // Empties the lists for the idle round. The first round's device is in light sync and
        // would keep the thread active.
        lists = DeviceLists();
    }
}

}  // namespace
