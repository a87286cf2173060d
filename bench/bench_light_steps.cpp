// The cost of one step of each built-in light effect, and of building the
// device frame, over 126 and 170 LEDs; then a whole frame built and streamed
// to the emulated keyboard. Each figure is printed with its share of the
// 5 ms frame budget; a step plus the frame build should stay under 20 us.

#include <cstdio>
#include <functional>
#include <vector>

#include "bench/bench_channel.h"
#include "devices/light/keyboard_light_modes.h"
#include "devices/light/light_steps.h"

namespace {

constexpr double FRAME_BUDGET_US = 5000.0;
constexpr double STEP_GOAL_US = 20.0;
constexpr int STEP_RUNS = 20000;
constexpr int STREAM_FRAMES = 2000;

using Step = std::function<void(LightStepState&, LedColorFrame&, uint32_t)>;

// One row of the effect table; name points at a string literal and is not owned.
struct NamedStep {
    const char* name;
    Step step;
};

LightInfoRecord BenchLight()
{
    LightInfoRecord light = {};
    light.brightness = 3;
    light.speed = 4;
    light.direction = 1;
    light.colorful = 1;
    light.red = 200;
    light.green = 80;
    light.blue = 20;
    return light;
}

// Wraps effects of differing signatures in the one Step form, dropping the arguments an effect
// does not take. Each lambda copies the light record, so the steps stay valid after this
// function's local is gone.
std::vector<NamedStep> Steps()
{
    const LightInfoRecord light = BenchLight();
    return {
        {"breathing", [light](LightStepState& s, LedColorFrame& l, uint32_t) { StepBreathing(s, light, l); }},
        {"breathing presets",
         [light](LightStepState& s, LedColorFrame& l, uint32_t) { StepBreathingPresetColors(s, light, l); }},
        {"static", [light](LightStepState&, LedColorFrame& l, uint32_t) { StepStatic(light, l); }},
        {"spectrum", [light](LightStepState& s, LedColorFrame& l, uint32_t) { StepSpectrumCycle(s, light, l); }},
        {"flash", [light](LightStepState& s, LedColorFrame& l, uint32_t now) { StepFlash(s, light, now, l); }},
        {"flash presets",
         [light](LightStepState& s, LedColorFrame& l, uint32_t now) { StepFlashPresetColors(s, light, now, l); }},
        {"lights off", [](LightStepState&, LedColorFrame& l, uint32_t) { StepLightsOff(l); }},
        {"wave", [light](LightStepState& s, LedColorFrame& l, uint32_t) { StepWave(s, light, WaveShape::MouseAndPad, l); }},
        {"headset wave",
         [light](LightStepState& s, LedColorFrame& l, uint32_t) { StepWave(s, light, WaveShape::Headset, l); }},
        {"mouse marquee", [light](LightStepState& s, LedColorFrame& l, uint32_t) { StepMouseMarquee(s, light, l); }},
        {"pair marquee", [light](LightStepState& s, LedColorFrame& l, uint32_t) { StepPairMarquee(s, light, l); }},
        {"strip marquee", [light](LightStepState& s, LedColorFrame& l, uint32_t) { StepStripMarquee(s, light, l); }},
    };
}

// Microseconds of one pass (a step at the given tick time) followed by the
// frame build.
double PassWithFrameUs(const std::function<void(LedColorFrame&, uint32_t)>& pass, size_t ledCount)
{
    LedColorFrame leds;
    leds.Reset(ledCount);
    uint8_t frame[DEVICE_FRAME_SIZE];
    size_t sink = 0;
    const auto start = std::chrono::steady_clock::now();
    // The timed loop includes the std::function call and the frame build as well as the step
    // itself, so the figure is the cost of the pair and slightly more.
    for (int run = 0; run < STEP_RUNS; ++run) {
        // Simulated time moves 100 per run without any waiting; the last run passes 1,999,900,
        // well inside uint32_t.
        pass(leds, static_cast<uint32_t>(run) * 100u);
        // Adding the returned length and one byte of the frame, a different one on each run, gives
        // the work a visible result, so the optimizer cannot drop it. The return value depends on
        // the sum for the same reason.
        sink += BuildDeviceFrame(leds, frame) + frame[run % DEVICE_FRAME_SIZE];
    }
    const double us = SecondsSince(start) * 1e6 / STEP_RUNS;
    return sink == 0 ? -1.0 : us;
}

double StepWithFrameUs(const Step& step, size_t ledCount)
{
    // One state serves all the runs of a measurement, so the effect advances from step to step;
    // the next measurement starts from a fresh one.
    LightStepState state;
    state.ring[0] = 1;
    return PassWithFrameUs([&](LedColorFrame& leds, uint32_t now) { step(state, leds, now); }, ledCount);
}

// A keyboard mode runs from its mode start, as on the keyboard's light thread.
double KeyboardModeWithFrameUs(uint8_t mode, const KeyboardModeStep& step)
{
    KeyboardEffectState state;
    StartKeyboardLightMode(state, mode);
    // The key is triggered once, after the mode start and before the clock starts, so its cost is
    // not in the figure.
    TriggerKeyInPlanes(state, 70, true);
    LightInfoRecord light = BenchLight();
    light.mode = mode;
    return PassWithFrameUs(
        [&](LedColorFrame& leds, uint32_t now) { step.step(state, light, now, leds); },
        KEYBOARD_POSITION_COUNT);
}

constexpr int LAST_KEYBOARD_MODE = 28;

}  // namespace

int main()
{
    bool withinGoal = true;
    for (int mode = 1; mode <= LAST_KEYBOARD_MODE; ++mode) {
        // Not every number from 1 to 28 needs to have a step; those without one are skipped and do
        // not affect the goal.
        const KeyboardModeStep* step = FindKeyboardModeStep(static_cast<uint8_t>(mode));
        if (step == nullptr) {
            continue;
        }
        const double us = KeyboardModeWithFrameUs(static_cast<uint8_t>(mode), *step);
        // The share is a percentage of 5000 us: a step at the 20 us goal would print as 0.4000%.
        std::printf("keyboard mode %d step + frame build, 126 LEDs: %.3f us (goal %.0f us, %.4f%% of the frame budget)\n",
                    mode, us, STEP_GOAL_US, 100.0 * us / FRAME_BUDGET_US);
        // One slow mode makes the exit code 1, but the loop goes on so that the remaining figures
        // are still printed.
        withinGoal = withinGoal && us < STEP_GOAL_US;
    }
    // Both values are cast because the braced list needs a single element type.
    for (size_t ledCount : {static_cast<size_t>(126), static_cast<size_t>(170)}) {
        for (const NamedStep& named : Steps()) {
            const double us = StepWithFrameUs(named.step, ledCount);
            std::printf("%s step + frame build, %zu LEDs: %.3f us (goal %.0f us, %.4f%% of the frame budget)\n",
                        named.name, ledCount, us, STEP_GOAL_US, 100.0 * us / FRAME_BUDGET_US);
            // Only the 126-LED figures are held to the goal; those for 170 LEDs are printed for
            // comparison.
            withinGoal = withinGoal && (ledCount != 126 || us < STEP_GOAL_US);
        }
    }

    // The channel is opened after the step figures are out, so a failed open still leaves them
    // printed.
    BenchChannel bench;
    if (!bench.Opened()) {
        std::printf("bench_light_steps: the emulated keyboard did not open\n");
        return 1;
    }
    LightStepState state;
    LedColorFrame leds;
    leds.Reset(126);
    const LightInfoRecord light = BenchLight();
    uint8_t frame[DEVICE_FRAME_SIZE];
    int failures = 0;
    // From here the clock covers the step, the frame build, the write to the emulator and the
    // occasional log clearing.
    const auto start = std::chrono::steady_clock::now();
    for (int index = 0; index < STREAM_FRAMES; ++index) {
        StepSpectrumCycle(state, light, leds);
        const size_t length = BuildDeviceFrame(leds, frame);
        failures += bench.Channel().WriteLightFrame(frame, static_cast<int>(length)) != CMD_RESULT_OK;
        // True at index 99, 199 and so on up to 1999, which keeps the emulator's command log from
        // growing over the whole stream.
        if (index % 100 == 99) {
            bench.Bus().ClearCommandLog();
        }
    }
    const double frameUs = SecondsSince(start) * 1e6 / STREAM_FRAMES;
    // This figure is printed against the whole 5 ms budget but does not decide the exit code;
    // failed writes do.
    PrintFigure("spectrum frame streamed to the emulator, 126 LEDs", frameUs, "us", FRAME_BUDGET_US,
                frameUs / FRAME_BUDGET_US);
    return failures == 0 && withinGoal ? 0 : 1;
}
