#pragma once
// How every light step writes an LED: a colour at a brightness, the live
// state's own colour, and a brightness scaled by a curve or fade level.

#include <cstdint>

#include "device_link/light_info_record.h"
#include "devices/led_color.h"
#include "devices/light/light_tables.h"

inline LedColor ColorAt(RgbColor color, uint8_t brightness)
{
    LedColor led;
    led.red = color.red;
    led.green = color.green;
    led.blue = color.blue;
    led.brightness = brightness;
    return led;
}

inline RgbColor OwnColor(const LightInfoRecord& light)
{
    return {light.red, light.green, light.blue};
}

// level x factor / 256, as the device scales it.
inline uint8_t ScaledBrightness(uint8_t level, uint8_t factor)
{
    return static_cast<uint8_t>(level * factor >> 8);
}

inline void FillAll(LedColorFrame& leds, LedColor color)
{
    const uint32_t value = color.ToValue();
    for (size_t index = 0; index < leds.Count(); ++index) {
        leds.SetValue(index, value);
    }
}
