#pragma once
// The light engine: the step state of one device and the steps that compute
// its effect into the device's LED colours. Nothing here touches a window or
// a device; the device classes own a state, call the steps on their light
// thread and send the colours on from the UI thread.

#include <cstddef>
#include <cstdint>

#include "device_link/light_info_record.h"
#include "devices/led_color.h"

constexpr size_t FADE_LEVEL_COUNT = 126;
constexpr size_t LIGHT_RING_SIZE = 23;
constexpr size_t DEVICE_FRAME_SIZE = 512;
constexpr size_t DEVICE_FRAME_BYTES_PER_LED = 3;
// What fits into the frame buffer.
constexpr size_t DEVICE_FRAME_MAX_LEDS = DEVICE_FRAME_SIZE / DEVICE_FRAME_BYTES_PER_LED;
// The firmware keeps position 126 of the frame for itself.
constexpr size_t DEVICE_FRAME_RESERVED_LED = 126;

struct LightStepState {
    uint8_t counter = 0;     // breathing phase, wheel position or preset index
    uint8_t hue = 0;         // wheel position or preset index of the breathing steps
    uint8_t flashOn = 0;     // 0 dark, 1 lit
    uint32_t flashTime = 0;  // tick of the last flash toggle
    uint8_t fadeLevels[FADE_LEVEL_COUNT] = {};
    uint8_t ring[LIGHT_RING_SIZE] = {};
    uint8_t subStep = 0;  // passes of the strip marquees between ring moves
};

// Byte arithmetic. Forward: value + step, 0 from the limit on. Backward:
// value - step, limit - step when that is not below the limit.
uint8_t StepCounter(bool forward, uint8_t limit, uint8_t value, uint8_t step);
// The brightness of a level 0-4; a level above reads as the highest.
uint8_t LightLevel(uint8_t brightnessLevel);

void StepBreathing(LightStepState& state, const LightInfoRecord& light, LedColorFrame& leds);
void StepBreathingPresetColors(LightStepState& state, const LightInfoRecord& light,
                               LedColorFrame& leds);
void StepStatic(const LightInfoRecord& light, LedColorFrame& leds);
void StepSpectrumCycle(LightStepState& state, const LightInfoRecord& light, LedColorFrame& leds);
// now is the tick clock in milliseconds.
void StepFlash(LightStepState& state, const LightInfoRecord& light, uint32_t now,
               LedColorFrame& leds);
void StepFlashPresetColors(LightStepState& state, const LightInfoRecord& light, uint32_t now,
                           LedColorFrame& leds);
void StepLightsOff(LedColorFrame& leds);

void StepLedFade(LightStepState& state, size_t index);
// Every ring head among the first count positions (at most the ring) gets
// full fade level. The base refreshes 9 positions, the strips their LEDs.
void RefreshFadeLevels(LightStepState& state, size_t count);
constexpr size_t BASE_FADE_REFRESH_COUNT = 9;
// Set: every entry one place up, the last to the first; clear: the reverse.
// Only the first count entries move (at most the ring).
void RotateLightRingN(LightStepState& state, size_t count, bool up);
void RotateLightRing(LightStepState& state, bool up);
void ResetLightBuffers(LightStepState& state);

enum class WaveShape { MouseAndPad, Headset };
void StepWave(LightStepState& state, const LightInfoRecord& light, WaveShape shape,
              LedColorFrame& leds);
// The mouse's ring of three-LED groups.
void StepMouseMarquee(LightStepState& state, const LightInfoRecord& light, LedColorFrame& leds);
// The mouse pad's and the headset's: pairs facing each other, or every LED.
void StepPairMarquee(LightStepState& state, const LightInfoRecord& light, LedColorFrame& leds);
void StepStripMarquee(LightStepState& state, const LightInfoRecord& light, LedColorFrame& leds);

// The device's view of the colours: 3 bytes per LED (each channel scaled by
// its brightness), LED 126 left dark, at most the LEDs that fit. Returns
// the byte count to send.
size_t BuildDeviceFrame(const LedColorFrame& leds, uint8_t (&frame)[DEVICE_FRAME_SIZE]);
