#pragma once
// The one light effect that every device in light sync shows: its
// parameters, copied from the current device's light state, and the state
// of its steps. The steps are pure: each takes the state and gives the
// colour every LED of every device in light sync is to show.

#include <cstdint>
#include <optional>

#include "device_link/light_info_record.h"

enum class SyncEffect : std::uint8_t { Breathing = 0, Static = 1, Flash = 2, Spectrum = 3, Off = 4 };

// Written on the UI thread, read by the light-sync thread.
struct SyncLightParams {
    SyncEffect effect = SyncEffect::Breathing;
    std::uint8_t brightness = 0;  // level 0-4
    std::uint8_t speed = 0;       // 0-4
    std::uint8_t direction = 0;   // the breathing counter runs forward when not 0
    std::uint8_t colorful = 0;
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

// Only the light-sync thread moves it; it carries over from one light sync
// to the next.
struct SyncStepState {
    std::uint8_t spectrumPosition = 0;
    std::uint8_t breathingLevel = 0;  // 0-127
    std::uint8_t breathingPosition = 0;
    std::uint8_t flashOn = 0;
    std::uint8_t flashPosition = 0;
    std::uint32_t flashTime = 0;  // tick of the last flash change
};

struct SyncLightState {
    SyncLightParams params;
    SyncStepState steps;
};

struct SyncColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t brightness = 0;

    // What each LED takes: red | green << 8 | blue << 16 | brightness << 24.
    std::uint32_t Packed() const;
};

// The shared effect counts as the device light steps count.
std::uint8_t StepLightCounter(bool forward, std::uint8_t limit, std::uint8_t value, std::uint8_t step);

// The shared effect of a device's light mode; none for a mode that has no
// shared effect, or a device type of no kind with one.
std::optional<SyncEffect> SyncEffectOfMode(int deviceType, int mode);
// The light mode that shows the effect on a device of that type; none for
// a type of no kind with one.
std::optional<std::uint8_t> ModeOfSyncEffect(int deviceType, SyncEffect effect);

// The light state's parameters. Speed and brightness index five-entry
// tables: a profile written by hand or imported may hold more, read as 4.
SyncLightParams SyncParamsOf(SyncEffect effect, const LightInfoRecord& light);

SyncColor SyncStepSpectrum(SyncStepState& steps, const SyncLightParams& params);
SyncColor SyncStepStatic(const SyncLightParams& params);
SyncColor SyncStepOff();
SyncColor SyncStepBreathing(SyncStepState& steps, const SyncLightParams& params);
// now is the tick clock in milliseconds.
SyncColor SyncStepFlash(SyncStepState& steps, const SyncLightParams& params, std::uint32_t now);
// The step of the effect; none for an effect value above Off.
std::optional<SyncColor> RunSyncStep(SyncStepState& steps, const SyncLightParams& params, std::uint32_t now);
