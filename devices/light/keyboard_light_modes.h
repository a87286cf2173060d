#pragma once
// The keyboard's light modes: the step of every stored light mode that has
// one, over the keyboard's effect state and its LED colours, and the table
// the light thread picks the step and its pace from. Steps write only the
// effect state and the LED colours.

#include <cstdint>

#include "device_link/light_info_record.h"
#include "devices/led_color.h"
#include "devices/light/keyboard_effect.h"
#include "devices/light_pacing.h"

// Stored mode 1: a colour wave across the grid columns.
void StepLightMode0(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds);
// Stored mode 2: a pulse wave across the columns.
void StepLightMode1(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds);
// Stored mode 3: a wave along the snake order.
void StepLightMode2(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds);
// Stored mode 5: every grid column breathes in its own colour.
void StepKeyboardBreathing(KeyboardEffectState& state, const LightInfoRecord& light,
                           LedColorFrame& leds);
// Stored mode 6: colourful rings, or every LED in the own colour.
void StepKeyboardStatic(const LightInfoRecord& light, LedColorFrame& leds);
// Stored modes 7 and 25: every key at its fade level, which nothing raises.
void StepLightMode6(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds);
// Stored mode 8: the planes spread from pressed keys.
void StepLightMode7(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds);
// Stored mode 9: the planes move by columns only.
void StepLightMode8(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds);
// Stored mode 10: random sparkle.
void StepLightMode9(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds);
// Stored mode 11: every key runs through the wheel from its start hue.
void StepLightMode10(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds);
// Stored mode 12: a rainbow by rows.
void StepLightMode11(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds);
// Stored mode 13: waves from the lower edge of column 7.
void StepLightMode12(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds);
// Stored mode 14: a scripted animation.
void StepLightMode13(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds);
// Stored mode 15: pulses phased by the row pattern.
void StepLightMode14(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds);
// Stored mode 16: bouncing diagonal lines.
void StepLightMode15(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds);
// Stored mode 17: one fixed colour chosen by the light record's QUVALedMode.
void StepLightMode16(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds);
// Stored mode 18: rings of colour.
void StepLightMode17(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds);
// Stored mode 20: the custom colours at the live brightness.
void StepLightMode19(const LightInfoRecord& light, LedColorFrame& leds);
// Stored mode 21: a sweep through every key.
void StepLightMode20(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds);
// Stored mode 22: pulses phased by column.
void StepLightMode21(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds);
// Stored mode 24: a wave of rows.
void StepLightMode23(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds);

// now is the tick clock in milliseconds (the flash steps time their phases).
using KeyboardStep = void (*)(KeyboardEffectState& state, const LightInfoRecord& light,
                              uint32_t now, LedColorFrame& leds);

struct KeyboardModeStep {
    KeyboardStep step;
    LightThresholds thresholds;
};

// The step of a stored mode and its pace; nullptr for the modes that play
// the light-step list (0, 19 and above 28).
const KeyboardModeStep* FindKeyboardModeStep(uint8_t mode);
