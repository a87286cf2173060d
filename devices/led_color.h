#pragma once
// One LED of a device's light frame. The light thread, the cross-device light
// sync and the UI thread's frame timer share the LED colours without a lock,
// so an LED is only ever read or written as its whole 32-bit value. Where two
// threads each change part of an LED (the custom colours and the step that
// only sets their brightness), each changes only its own bytes, in one
// atomic exchange, so that neither undoes the other's write.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

struct LedColor {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t brightness = 0;

    // Byte 0 red, byte 1 green, byte 2 blue, byte 3 brightness.
    uint32_t ToValue() const
    {
        return static_cast<uint32_t>(red) | static_cast<uint32_t>(green) << 8 |
               static_cast<uint32_t>(blue) << 16 | static_cast<uint32_t>(brightness) << 24;
    }
    static LedColor FromValue(uint32_t value)
    {
        LedColor color;
        color.red = static_cast<uint8_t>(value);
        color.green = static_cast<uint8_t>(value >> 8);
        color.blue = static_cast<uint8_t>(value >> 16);
        color.brightness = static_cast<uint8_t>(value >> 24);
        return color;
    }
    // The page button's colour word; the brightness goes beside it.
    uint32_t ButtonColorWord() const
    {
        return static_cast<uint32_t>(red) | static_cast<uint32_t>(blue) << 8 |
               static_cast<uint32_t>(green) << 16;
    }
    // What the device shows: each channel scaled by the brightness.
    uint8_t DeviceRed() const { return static_cast<uint8_t>(red * brightness >> 8); }
    uint8_t DeviceGreen() const { return static_cast<uint8_t>(green * brightness >> 8); }
    uint8_t DeviceBlue() const { return static_cast<uint8_t>(blue * brightness >> 8); }
};

// The LED colours of one device. Resized only while no light thread runs.
class LedColorFrame {
public:
    size_t Count() const { return m_values.size(); }
    // Every LED becomes 0; the count changes only when it differs.
    void Reset(size_t count)
    {
        if (count != m_values.size()) {
            m_values = std::vector<std::atomic<uint32_t>>(count);
        }
        for (std::atomic<uint32_t>& value : m_values) {
            value.store(0, std::memory_order_relaxed);
        }
    }
    // Outside the frame: reads as dark, writes are ignored.
    LedColor Get(size_t index) const
    {
        return index < m_values.size()
                   ? LedColor::FromValue(m_values[index].load(std::memory_order_relaxed))
                   : LedColor();
    }
    void Set(size_t index, LedColor color) { SetValue(index, color.ToValue()); }
    void SetValue(size_t index, uint32_t value)
    {
        if (index < m_values.size()) {
            m_values[index].store(value, std::memory_order_relaxed);
        }
    }
    // The brightness byte only; the colour stays as another thread set it.
    void SetBrightness(size_t index, uint8_t brightness)
    {
        ReplaceBytes(index, BRIGHTNESS_BITS, static_cast<uint32_t>(brightness) << 24);
    }
    // The colour bytes only; the brightness stays as the light step set it.
    void SetRgb(size_t index, uint8_t red, uint8_t green, uint8_t blue)
    {
        LedColor color;
        color.red = red;
        color.green = green;
        color.blue = blue;
        ReplaceBytes(index, ~BRIGHTNESS_BITS, color.ToValue());
    }

private:
    static constexpr uint32_t BRIGHTNESS_BITS = 0xFF000000u;

    void ReplaceBytes(size_t index, uint32_t mask, uint32_t bits)
    {
        if (index >= m_values.size()) {
            return;
        }
        std::atomic<uint32_t>& value = m_values[index];
        uint32_t seen = value.load(std::memory_order_relaxed);
        while (!value.compare_exchange_weak(seen, (seen & ~mask) | bits,
                                            std::memory_order_relaxed)) {
        }
    }

    std::vector<std::atomic<uint32_t>> m_values;
};
