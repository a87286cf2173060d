#pragma once
// The area lights: every LED animated by its own light record over the
// device effect (record i belongs to LED i). Records beyond the LED count,
// and LEDs from AREA_LIGHT_SLOTS on, are never rendered. The caller holds the
// frame lock around every call; nothing here touches a window or a device.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "device_link/light_info_record.h"
#include "device_link/light_mode.h"
#include "devices/led_color.h"

constexpr size_t AREA_LIGHT_SLOTS = 128;

struct AreaLightState {
    uint8_t breathingPhase[AREA_LIGHT_SLOTS] = {};
    uint8_t breathingHue[AREA_LIGHT_SLOTS] = {};
    uint8_t flashLit[AREA_LIGHT_SLOTS] = {};
    uint32_t flashTime[AREA_LIGHT_SLOTS] = {};
    uint32_t flashPeriod[AREA_LIGHT_SLOTS] = {};
    uint8_t flashHue[AREA_LIGHT_SLOTS] = {};
    uint8_t cycleCount[AREA_LIGHT_SLOTS] = {};
    uint8_t cycleThreshold[AREA_LIGHT_SLOTS] = {};
    uint8_t cycleHue[AREA_LIGHT_SLOTS] = {};
};

using AreaRecords = std::vector<LightInfoRecord>;

// now is the tick clock in milliseconds.
void RenderLedBreathing(AreaLightState& state, const AreaRecords& records, LedColorFrame& leds);
void RenderLedStatic(const AreaRecords& records, LedColorFrame& leds);
void RenderLedColorCycle(AreaLightState& state, const AreaRecords& records, LedColorFrame& leds);
void RenderLedFlash(AreaLightState& state, const AreaRecords& records, uint32_t now,
                    LedColorFrame& leds);
void RenderLedOff(const AreaRecords& records, LedColorFrame& leds);

// One light-thread pass: every renderer in turn, none restarted.
void RenderAreaLights(AreaLightState& state, const AreaRecords& records, uint32_t now,
                      LedColorFrame& leds);
// After new records: the animations start over. Draws nothing, so that the
// colours the mode has just set stay until the next light-thread pass.
void RestartAreaLights(AreaLightState& state, const AreaRecords& records, size_t ledCount);
