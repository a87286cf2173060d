#pragma once
// The pace of a device's light effect: the light thread counts ticks by its
// class's rule, and a step runs when the count reaches the threshold of the
// effect's speed. Thresholds are counts of ticks, not milliseconds.

#include <windows.h>

#include <cstdint>

#include "device_link/light_info_record.h"

constexpr int LIGHT_SPEED_COUNT = 5;
constexpr int LIGHT_MAX_SPEED = LIGHT_SPEED_COUNT - 1;

enum class LightTickRule {
    // A tick whenever the tick clock has moved 2 ms or more since the last
    // counted tick (keyboard, mouse).
    Elapsed2Ms,
    // A tick on every pass, and the thread then sleeps 1 ms (mouse pad, headset).
    EveryPass
};

// Thresholds by speed 0-4.
struct LightThresholds {
    uint8_t bySpeed[LIGHT_SPEED_COUNT];
};

// The thresholds shared by the mouse, mouse-pad and headset steps and by the
// standard step-list timing: 28, 23, 18, 13, 7.
constexpr LightThresholds STANDARD_LIGHT_THRESHOLDS = {{28, 23, 18, 13, 7}};

// Speed and brightness levels index five-entry tables; a byte from a device
// or a file above the range reads as the highest level.
inline uint8_t ClampLightLevel(uint8_t level)
{
    return level > LIGHT_MAX_SPEED ? LIGHT_MAX_SPEED : level;
}

// A light record whose brightness and speed index those tables safely.
inline LightInfoRecord ClampedLight(LightInfoRecord light)
{
    light.brightness = ClampLightLevel(light.brightness);
    light.speed = ClampLightLevel(light.speed);
    return light;
}

class LightPacer {
public:
    void Restart(DWORD now)
    {
        m_ticks = 0;
        m_lastTick = now;
    }
    void CountTick(LightTickRule rule, DWORD now)
    {
        if (rule == LightTickRule::EveryPass || now - m_lastTick >= 2) {
            ++m_ticks;
            m_lastTick = now;
        }
    }
    // True, with the count back at 0, when the count has reached the
    // threshold of the speed. A speed byte from a device or a file may be
    // out of range: it counts as the fastest speed.
    bool StepDue(const LightThresholds& thresholds, uint8_t speed)
    {
        if (m_ticks < thresholds.bySpeed[ClampLightLevel(speed)]) {
            return false;
        }
        m_ticks = 0;
        return true;
    }
    unsigned Ticks() const { return m_ticks; }

private:
    unsigned m_ticks = 0;
    DWORD m_lastTick = 0;
};
