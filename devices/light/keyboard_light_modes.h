#pragma once
// The keyboard's light modes: the step of every stored light mode that has
// one, over the keyboard's effect state and its LED colours, and the table
// the light thread picks the step and its pace from. Steps write only the
// effect state and the LED colours.

#include <cstdint>

#include "device_link/light_info_record.h"
#include "device_link/light_mode.h"
#include "devices/led_color.h"
#include "devices/light/keyboard_effect.h"
#include "devices/light_pacing.h"

// KEYBOARD_COLUMN_WAVE_MODE: a colour wave across the grid columns.
void StepLightMode0(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds);
// KEYBOARD_PULSE_WAVE_MODE: a pulse wave across the columns.
void StepLightMode1(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds);
// KEYBOARD_SNAKE_WAVE_MODE: a wave along the snake order.
void StepLightMode2(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds);
// KEYBOARD_BREATHING_MODE: every grid column breathes in its own colour.
void StepKeyboardBreathing(KeyboardEffectState& state, const LightInfoRecord& light,
                           LedColorFrame& leds);
// KEYBOARD_STATIC_MODE: colourful rings, or every LED in the own colour.
void StepKeyboardStatic(const LightInfoRecord& light, LedColorFrame& leds);
// KEYBOARD_KEY_FADE_MODE and KEYBOARD_SECOND_KEY_FADE_MODE: every key at its
// fade level, which nothing raises.
void StepLightMode6(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds);
// KEYBOARD_PLANE_SPREAD_MODE: the planes spread from pressed keys.
void StepLightMode7(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds);
// KEYBOARD_PLANE_COLUMNS_MODE: the planes move by columns only.
void StepLightMode8(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds);
// KEYBOARD_SPARKLE_MODE: random sparkle.
void StepLightMode9(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds);
// KEYBOARD_KEY_WHEEL_MODE: every key runs through the wheel from its start hue.
void StepLightMode10(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds);
// KEYBOARD_ROW_RAINBOW_MODE: a rainbow by rows.
void StepLightMode11(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds);
// KEYBOARD_CENTRE_WAVES_MODE: waves from the lower edge of column 7.
void StepLightMode12(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds);
// KEYBOARD_SCRIPTED_MODE: a scripted animation.
void StepLightMode13(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds);
// KEYBOARD_ROW_PULSE_MODE: pulses phased by the row pattern.
void StepLightMode14(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds);
// KEYBOARD_BOUNCING_LINES_MODE: bouncing diagonal lines.
void StepLightMode15(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds);
// KEYBOARD_QUVA_MODE: one fixed colour chosen by the light record's QUVALedMode.
void StepLightMode16(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds);
// KEYBOARD_RINGS_MODE: rings of colour.
void StepLightMode17(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds);
// KEYBOARD_CUSTOM_COLOR_MODE: the custom colours at the live brightness.
void StepLightMode19(const LightInfoRecord& light, LedColorFrame& leds);
// KEYBOARD_KEY_SWEEP_MODE: a sweep through every key.
void StepLightMode20(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds);
// KEYBOARD_COLUMN_PULSE_MODE: pulses phased by column.
void StepLightMode21(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds);
// KEYBOARD_ROW_WAVE_MODE: a wave of rows.
void StepLightMode23(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds);

// now is the tick clock in milliseconds (the flash steps time their phases).
using KeyboardStep = void (*)(KeyboardEffectState& state, const LightInfoRecord& light,
                              uint32_t now, LedColorFrame& leds);

struct KeyboardModeStep {
    KeyboardStep step;
    LightThresholds thresholds;
};

// The step of a stored mode and its pace; nullptr for the modes that play
// the light-step list (no effect, the step-list mode and the host's own).
const KeyboardModeStep* FindKeyboardModeStep(uint8_t mode);
