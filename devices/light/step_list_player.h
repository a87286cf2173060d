#pragma once
// The light-step list player: plays a user-made list of light steps, each
// for its own duration, in a loop. The tick count and the phase run on from
// one step into the next. Nothing here touches a window or a device.

#include <cstdint>
#include <vector>

#include "device_link/critical_section.h"
#include "device_link/light_info_record.h"
#include "device_link/light_mode.h"
#include "devices/led_color.h"

struct StepPlayerState {
    uint32_t stepStart = 0;  // tick of the current step's start
    uint8_t ticks = 0;
    uint8_t phase = 0;
    uint8_t flashLit = 0;
    uint32_t flashTime = 0;
    uint8_t flashHue = 0;
};

// The device's list, shared with the UI thread, which replaces it under
// the lock and marks it fresh: the player then starts the first step's
// time afresh, so that it shows for its whole duration.
struct LightStepList {
    CCriticalSection& lock;
    const std::vector<LedEffectStep>& steps;
    const int& count;
    int& index;
    bool& fresh;
};

// One light-thread pass. liveSpeed is the device's own speed setting, which
// paces a flash step; now is the tick clock in milliseconds.
void PlayLightSequence(StepPlayerState& state, LightStepList list, uint8_t liveSpeed,
                       uint32_t now, LedColorFrame& leds);

// The renderers of the steps, given the step and the phase.
void StepBreathingLevel(const LightInfoRecord& step, uint8_t phase, LedColorFrame& leds);
void FillSolidFrame(const LightInfoRecord& step, LedColorFrame& leds);
void StepTimedToggle(StepPlayerState& state, const LightInfoRecord& step, uint8_t liveSpeed,
                     uint32_t now, LedColorFrame& leds);
void StepColorWave(const LightInfoRecord& step, uint8_t phase, LedColorFrame& leds);
void StepWheelColor(const LightInfoRecord& step, uint8_t phase, LedColorFrame& leds);
