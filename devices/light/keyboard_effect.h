#pragma once
// The keyboard's effect state: what its own light effects remember between
// steps, the four effect planes that spread lit keys across the key grid,
// and the start routine each light mode runs when it is chosen. Nothing here
// touches a window or the device.

#include <cstddef>
#include <cstdint>

#include "devices/light/keyboard_light_tables.h"
#include "devices/light/light_steps.h"

constexpr size_t EFFECT_PLANE_COUNT = 4;
// Where the plane effects put their seed bits.
constexpr size_t LEFT_SEED_COLUMN = 1;
constexpr size_t RIGHT_SEED_COLUMN = 22;
constexpr size_t CENTRE_SEED_COLUMN = 7;
constexpr uint8_t TOP_ROW_BIT = 0x01;
constexpr uint8_t LOWER_EDGE_BIT = 0x40;

// The run-time library's generator, kept per keyboard so that the light
// thread shares no hidden state and a test can replay a seed.
class KeyboardRandom {
public:
    explicit KeyboardRandom(uint32_t seed = 1) : m_state(seed) {}
    // 0-32767.
    int Next()
    {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int>(m_state >> 16 & 0x7FFF);
    }

private:
    uint32_t m_state;
};

struct KeyboardEffectState {
    LightStepState steps;  // step counter and fade levels shared with the base steps
    uint8_t keyHues[KEYBOARD_POSITION_COUNT] = {};
    uint8_t keyPhases[KEYBOARD_POSITION_COUNT] = {};
    // One byte per grid column; bit r stands for row r of the six-row grid.
    uint8_t planes[EFFECT_PLANE_COUNT][KEY_GRID_COLUMNS] = {};
    uint8_t planeCursor = 0;
    KeyboardRandom random;
};

void ResetEffectPlanes(KeyboardEffectState& state);
// The bits of a column in any plane.
uint8_t PlaneColumnBits(const KeyboardEffectState& state, size_t column);
// Sets bits of a column in all four planes.
void SetPlaneBits(KeyboardEffectState& state, size_t column, uint8_t bits);
// Every key the planes mark gets full fade level and, colourful, a new hue.
void MarkPlaneKeys(KeyboardEffectState& state, bool colorful);
// Each plane grows its bits by one column and one row towards its quadrant.
void ShiftEffectPlanes(KeyboardEffectState& state);
void ClearPlaneEdges(KeyboardEffectState& state);
// A pressed key seeds all four planes at its first cell of the grid.
void TriggerKeyInPlanes(KeyboardEffectState& state, uint8_t position, bool pressed);

void InitRowPattern(KeyboardEffectState& state);
void InitColumnHues(KeyboardEffectState& state);
void InitPositionHues(KeyboardEffectState& state);
void SeedPlanesLeft(KeyboardEffectState& state);
void SeedPlanesCentre(KeyboardEffectState& state);

// The position the rings effect lights for a key position, or 126.
uint8_t LedToGridIndex(uint8_t position);

// A mode change: the effect state starts over and the new mode's start
// routine runs. The custom-colour mode's group load is the keyboard's own,
// done before this.
void StartKeyboardLightMode(KeyboardEffectState& state, uint8_t mode);
