/*
 * Computes the colour that lights of different device kinds show together, one step per call. A
 * light record becomes clamped parameters, the effect selects a step function, and that function
 * returns a colour with its brightness. Moving effects keep their counters in the state the caller
 * passes in, so the same state must be handed back on each step for the animation to continue. A
 * separate table translates between a device's own mode numbers and the shared effects, in both
 * directions.
 */
#include "shell/sync_light_state.h"

#include "device_link/device_identity.h"
#include "devices/device_kind.h"
#include "devices/light/light_steps.h"
#include "devices/light/light_tables.h"
#include "devices/light_pacing.h"

namespace {

constexpr int SYNC_EFFECT_COUNT = 5;
constexpr std::uint8_t BREATHING_LIMIT = 128;
constexpr std::uint8_t BREATHING_WHEEL_STEP = 16;
constexpr std::uint8_t FLASH_WHEEL_STEP = 14;

// The light mode of each shared effect, in SyncEffect order, by the device
// kind's own type; a receiver's device counts as its kind.
struct SyncModeRow {
    int deviceType;
    std::uint8_t modes[SYNC_EFFECT_COUNT];
};

// The column is the numeric value of the effect: index 2 is mode 23 on a keyboard and mode 4 on a
// mouse. Modes must stay distinct within a row, or the lookup from mode to effect would stop at
// the first match.
constexpr SyncModeRow SYNC_MODE_ROWS[] = {
    {DEVICE_TYPE_KEYBOARD, {5, 6, 23, 4, 28}},
    {DEVICE_TYPE_MOUSE, {2, 3, 4, 1, 8}},
    {DEVICE_TYPE_MOUSE_PAD, {2, 3, 4, 1, 8}},
    {DEVICE_TYPE_HEADSET, {2, 3, 4, 1, 8}},
};

const SyncModeRow* FindSyncModeRow(int deviceType)
{
    // The slot type is first resolved to its kind; null comes back for an unknown type and for a
    // kind without a row.
    const DeviceKind* kind = FindDeviceKindOfSlot(deviceType);
    if (kind == nullptr) {
        return nullptr;
    }
    for (const SyncModeRow& row : SYNC_MODE_ROWS) {
        if (row.deviceType == kind->DeviceType) {
            return &row;
        }
    }
    return nullptr;
}

SyncColor ColorAt(const RgbColor& color, std::uint8_t brightness)
{
    return {color.red, color.green, color.blue, brightness};
}

SyncColor SharedColor(const SyncLightParams& params, std::uint8_t brightness)
{
    return {params.red, params.green, params.blue, brightness};
}

}  // namespace

std::uint32_t SyncColor::Packed() const
{
    // Red sits in the lowest byte: red 1, green 2, blue 3, brightness 4 give 0x04030201. Widening
    // before the shift keeps a brightness of 128 or more out of the sign bit of an int.
    return static_cast<std::uint32_t>(red) | static_cast<std::uint32_t>(green) << 8 |
           static_cast<std::uint32_t>(blue) << 16 | static_cast<std::uint32_t>(brightness) << 24;
}

std::uint8_t StepLightCounter(bool forward, std::uint8_t limit, std::uint8_t value, std::uint8_t step)
{
    return StepCounter(forward, limit, value, step);
}

std::optional<SyncEffect> SyncEffectOfMode(int deviceType, int mode)
{
    const SyncModeRow* row = FindSyncModeRow(deviceType);
    if (row == nullptr) {
        return std::nullopt;
    }
    for (int effect = 0; effect < SYNC_EFFECT_COUNT; ++effect) {
        if (row->modes[effect] == mode) {
            return static_cast<SyncEffect>(effect);
        }
    }
    return std::nullopt;
}

std::optional<std::uint8_t> ModeOfSyncEffect(int deviceType, SyncEffect effect)
{
    const SyncModeRow* row = FindSyncModeRow(deviceType);
    const auto index = static_cast<int>(effect);
    if (row == nullptr || index >= SYNC_EFFECT_COUNT) {
        return std::nullopt;
    }
    return row->modes[index];
}

SyncLightParams SyncParamsOf(SyncEffect effect, const LightInfoRecord& light)
{
    SyncLightParams params;
    params.effect = effect;
    params.brightness = ClampLightLevel(light.brightness);
    params.speed = ClampLightLevel(light.speed);
    params.direction = light.direction;
    params.colorful = light.colorful;
    params.red = light.red;
    params.green = light.green;
    params.blue = light.blue;
    return params;
}

SyncColor SyncStepSpectrum(SyncStepState& steps, const SyncLightParams& params)
{
    // The position moves before the wheel is read, so the stored value is the one last shown.
    steps.spectrumPosition = StepLightCounter(true, COLOR_WHEEL_CYCLE, steps.spectrumPosition, 1);
    return ColorAt(ColorWheel[steps.spectrumPosition], LightLevel(params.brightness));
}

SyncColor SyncStepStatic(const SyncLightParams& params)
{
    return SharedColor(params, LightLevel(params.brightness));
}

SyncColor SyncStepOff()
{
    return {};
}

SyncColor SyncStepBreathing(SyncStepState& steps, const SyncLightParams& params)
{
    steps.breathingLevel = StepLightCounter(params.direction != 0, BREATHING_LIMIT, steps.breathingLevel, 1);
    // Multiplied before dividing so the fraction is not lost early: level 200 with a curve value
    // of 128 gives 100.
    const auto brightness =
        static_cast<std::uint8_t>(LightLevel(params.brightness) * BreathingCurve[steps.breathingLevel] / 256);
    if (params.colorful == 0) {
        return SharedColor(params, brightness);
    }
    // The wheel moves only on steps that leave the level at 0 or 1, so one colour holds for the
    // rest of the breath. With a fixed colour the function has already returned and the wheel
    // position stays put.
    if (steps.breathingLevel <= 1) {
        steps.breathingPosition =
            StepLightCounter(true, COLOR_WHEEL_CYCLE, steps.breathingPosition, BREATHING_WHEEL_STEP);
    }
    return ColorAt(ColorWheel[steps.breathingPosition], brightness);
}

SyncColor SyncStepFlash(SyncStepState& steps, const SyncLightParams& params, std::uint32_t now)
{
    // Speed is clamped again because it indexes the table and the parameters need not come from
    // SyncParamsOf.
    const std::uint32_t period = FlashPeriods[ClampLightLevel(params.speed)] * FLASH_PERIOD_UNIT_MS;
    // Unsigned subtraction survives the clock wrapping: now 5 and flashTime 0xFFFFFFFB give 10.
    if (now - steps.flashTime >= period) {
        steps.flashOn = steps.flashOn != 0 ? 0 : 1;
        // Restarting from now means a late call delays the rhythm instead of causing a burst of
        // catch-up toggles.
        steps.flashTime = now;
        // Moves on both the on and the off toggle, so successive lit colours lie 28 apart until
        // the wheel restarts. Passing the end goes to 0, dropping the remainder.
        const int position = steps.flashPosition + FLASH_WHEEL_STEP;
        steps.flashPosition = static_cast<std::uint8_t>(position >= COLOR_WHEEL_CYCLE ? 0 : position);
    }
    if (steps.flashOn == 0) {
        return SyncStepOff();
    }
    const std::uint8_t brightness = LightLevel(params.brightness);
    return params.colorful != 0 ? ColorAt(ColorWheel[steps.flashPosition], brightness)
                                : SharedColor(params, brightness);
}

std::optional<SyncColor> RunSyncStep(SyncStepState& steps, const SyncLightParams& params, std::uint32_t now)
{
    // Only Flash depends on the clock; Breathing and Spectrum advance once per call, so their pace
    // is set by how often this runs. A value outside the enumeration yields no colour.
    switch (params.effect) {
    case SyncEffect::Breathing: return SyncStepBreathing(steps, params);
    case SyncEffect::Static: return SyncStepStatic(params);
    case SyncEffect::Flash: return SyncStepFlash(steps, params, now);
    case SyncEffect::Spectrum: return SyncStepSpectrum(steps, params);
    case SyncEffect::Off: return SyncStepOff();
    }
    return std::nullopt;
}
