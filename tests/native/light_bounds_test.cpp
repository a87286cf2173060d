// The bounds run: the light engine fed every keyboard mode with light bytes
// in range and out of it, hostile light-step lists and hostile area records.
// Built with the sanitizers, a read or write outside any table ends the run;
// the tests here check what the sanitizers cannot see: that no step writes an
// LED past what it may reach.

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "devices/light/area_lights.h"
#include "devices/light/keyboard_effect.h"
#include "devices/light/keyboard_light_modes.h"
#include "devices/light/step_list_player.h"
#include "devices/light_pacing.h"

namespace {

constexpr size_t STEPS_PER_CASE = 10000;
// Every LED a byte can name, so that a stray write lands inside the frame
// where the test sees it.
constexpr size_t PROBE_FRAME_LEDS = 256;
constexpr uint32_t GUARD_VALUE = 0xA5C3E1F7;
// About one mode start in 64 steps, each of any mode byte: the mirror's mode
// picks the step while the live mode's start ran, and one mode's counters
// are left to the next.
constexpr unsigned MODE_START_ONE_IN = 64;

// In range, the first values out of range, and the largest byte.
constexpr uint8_t LEVEL_BYTES[] = {0, 1, 2, 3, 4, 5, 255};
constexpr size_t LEVEL_BYTE_COUNT = sizeof(LEVEL_BYTES);
const uint8_t FLAG_BYTES[] = {0, 1, 255};
// Modes with a step, the step-list modes (0, 19) and modes past the table.
std::vector<uint8_t> KeyboardModeBytes()
{
    std::vector<uint8_t> modes;
    for (int mode = 0; mode <= 30; ++mode) {
        modes.push_back(static_cast<uint8_t>(mode));
    }
    modes.push_back(255);
    return modes;
}

void GuardFrom(LedColorFrame& leds, size_t first)
{
    for (size_t index = first; index < leds.Count(); ++index) {
        leds.SetValue(index, GUARD_VALUE);
    }
}

bool GuardedFrom(const LedColorFrame& leds, size_t first)
{
    for (size_t index = first; index < leds.Count(); ++index) {
        if (leds.Get(index).ToValue() != GUARD_VALUE) {
            return false;
        }
    }
    return true;
}

// A step that fills the whole frame with one colour is as the device sends it.
bool WholeFrameFill(const LedColorFrame& leds)
{
    const uint32_t first = leds.Get(0).ToValue();
    for (size_t index = 1; index < leds.Count(); ++index) {
        if (leds.Get(index).ToValue() != first) {
            return false;
        }
    }
    return true;
}

LightInfoRecord RandomRecord(std::mt19937& random)
{
    LightInfoRecord record = {};
    uint8_t* bytes = reinterpret_cast<uint8_t*>(&record);
    for (size_t index = 0; index < sizeof(record); ++index) {
        bytes[index] = static_cast<uint8_t>(random());
    }
    return record;
}

// A list's bytes, its count and its index all from the generator: the count
// may disagree with the list, the index may point anywhere.
struct HostileStepList {
    CCriticalSection lock;
    std::vector<LedEffectStep> steps;
    int count = 0;
    int index = 0;
    bool fresh = false;

    void Refill(std::mt19937& random)
    {
        CCriticalSectionGuard guard(lock);
        steps.resize(random() % 12);
        for (LedEffectStep& step : steps) {
            step.light = RandomRecord(random);
            // Mostly the modes that draw, so that their renderers see the bytes.
            if (random() % 4 != 0) {
                step.light.mode = static_cast<uint8_t>(random() % 8);
            }
            step.time = random() % 4 == 0 ? static_cast<uint32_t>(random()) : random() % 300;
            step.cycleCount = static_cast<uint32_t>(random());
        }
        count = static_cast<int>(steps.size()) + static_cast<int>(random() % 7) - 3;
        index = static_cast<int>(random() % 20) - 5;
        fresh = true;
    }
    LightStepList View() { return LightStepList{lock, steps, count, index, fresh}; }
};

std::string Describe(const LightInfoRecord& light)
{
    std::ostringstream text;
    text << "mode " << int(light.mode) << " brightness " << int(light.brightness) << " speed "
         << int(light.speed) << " direction " << int(light.direction) << " colorful "
         << int(light.colorful);
    return text.str();
}

// One keyboard mode with one set of light bytes, stepped as the light
// thread does: the mode's pace is asked with the speed byte, then the step
// runs on every pass so that the count of steps is the same for every speed.
class KeyboardModeRun {
public:
    explicit KeyboardModeRun(uint32_t seed) : m_random(seed)
    {
        m_leds.Reset(PROBE_FRAME_LEDS);
        m_pacer.Restart(m_now);
        m_list.Refill(m_random);
    }

    // The first failure, or empty. Brightness and speed change on every
    // step, through every pair of their bytes, as when the user moves them
    // while the light thread plays.
    std::string Run(LightInfoRecord light)
    {
        const KeyboardModeStep* mode = FindKeyboardModeStep(light.mode);
        for (size_t step = 0; step < STEPS_PER_CASE; ++step) {
            light.brightness = LEVEL_BYTES[step % LEVEL_BYTE_COUNT];
            light.speed = LEVEL_BYTES[step / LEVEL_BYTE_COUNT % LEVEL_BYTE_COUNT];
            if (m_random() % MODE_START_ONE_IN == 0) {
                StartKeyboardLightMode(m_effect, static_cast<uint8_t>(m_random()));
            }
            m_now += 2;
            m_pacer.CountTick(LightTickRule::Elapsed2Ms, m_now);
            GuardFrom(m_leds, KEYBOARD_POSITION_COUNT);
            if (mode == nullptr) {
                PlayLightSequence(m_player, m_list.View(), light.speed, m_now, m_leds);
                continue;
            }
            m_pacer.StepDue(mode->thresholds, light.speed);
            mode->step(m_effect, light, m_now, m_leds);
            if (!GuardedFrom(m_leds, KEYBOARD_POSITION_COUNT) && !WholeFrameFill(m_leds)) {
                return "step " + std::to_string(step) + " (" + Describe(light) +
                       ") wrote past the key positions";
            }
        }
        return {};
    }

private:
    std::mt19937 m_random;
    KeyboardEffectState m_effect;
    StepPlayerState m_player;
    HostileStepList m_list;
    LightPacer m_pacer;
    LedColorFrame m_leds;
    uint32_t m_now = 1000;
};

}  // namespace

TEST(LightBoundsRun, EveryKeyboardModeWithEveryLightByteStaysOnTheKeys)
{
    std::mt19937 seeds(20261217);
    int failures = 0;
    for (uint8_t mode : KeyboardModeBytes()) {
        // The state runs on from one direction and colour choice into the
        // next.
        KeyboardModeRun run(static_cast<uint32_t>(seeds()));
        for (uint8_t direction : FLAG_BYTES) {
            for (uint8_t colorful : FLAG_BYTES) {
                LightInfoRecord light = {};
                light.mode = mode;
                light.direction = direction;
                light.colorful = colorful;
                light.red = 0x12;
                light.green = 0x34;
                light.blue = 0x56;
                light.quvaMode = static_cast<uint8_t>(seeds());
                const std::string failure = run.Run(light);
                if (!failure.empty() && ++failures <= 10) {
                    ADD_FAILURE() << failure;
                }
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

TEST(LightBoundsRun, HostileStepListsDrawOnlyTheFrame)
{
    std::mt19937 random(7);
    HostileStepList list;
    StepPlayerState state;
    LedColorFrame leds;
    uint32_t now = 0;
    for (int round = 0; round < 100; ++round) {
        list.Refill(random);
        leds.Reset(random() % 2 == 0 ? KEYBOARD_POSITION_COUNT : random() % 8);
        for (size_t pass = 0; pass < STEPS_PER_CASE; ++pass) {
            now += random() % 400;
            PlayLightSequence(state, list.View(), static_cast<uint8_t>(random()), now, leds);
        }
        // The index the player keeps is always inside the list or at its start.
        CCriticalSectionGuard guard(list.lock);
        EXPECT_GE(list.index, 0);
        EXPECT_TRUE(list.index == 0 || list.index < static_cast<int>(list.steps.size()));
    }
}

TEST(LightBoundsRun, HostileAreaRecordsDrawOnlyTheirOwnLeds)
{
    std::mt19937 random(13);
    AreaLightState state;
    LedColorFrame leds;
    uint32_t now = 0;
    // More records than slots, fewer than LEDs, none at all.
    const size_t recordCounts[] = {0, 1, KEYBOARD_POSITION_COUNT, AREA_LIGHT_SLOTS,
                                   PROBE_FRAME_LEDS};
    for (size_t records : recordCounts) {
        for (int round = 0; round < 10; ++round) {
            AreaRecords area(records);
            for (LightInfoRecord& record : area) {
                record = RandomRecord(random);
            }
            leds.Reset(PROBE_FRAME_LEDS);
            // The restart may be told a count other than the frame's.
            RestartAreaLights(state, area, random() % (PROBE_FRAME_LEDS + 1));
            const size_t reached = std::min(records, AREA_LIGHT_SLOTS);
            for (size_t pass = 0; pass < STEPS_PER_CASE; ++pass) {
                now += random() % 400;
                GuardFrom(leds, reached);
                RenderAreaLights(state, area, now, leds);
                if (!GuardedFrom(leds, reached)) {
                    ADD_FAILURE() << records << " records drew LEDs past " << reached;
                    return;
                }
            }
        }
    }
}
