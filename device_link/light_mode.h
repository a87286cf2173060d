#pragma once
// The light modes: the mode byte of a device's light state (its profile's
// "LightInfo" and its settings record), by device class, and the mode byte of
// a light-step list's step and of a light-list area. Each name says what the
// light thread shows for the mode.

#include <cstdint>

enum KeyboardLightMode : std::uint8_t {
    KEYBOARD_NO_EFFECT_MODE = 0,  // plays the light-step list, as every mode above the last
    KEYBOARD_COLUMN_WAVE_MODE = 1,
    KEYBOARD_PULSE_WAVE_MODE = 2,
    KEYBOARD_SNAKE_WAVE_MODE = 3,
    KEYBOARD_SPECTRUM_CYCLE_MODE = 4,
    KEYBOARD_BREATHING_MODE = 5,
    KEYBOARD_STATIC_MODE = 6,
    KEYBOARD_KEY_FADE_MODE = 7,
    KEYBOARD_PLANE_SPREAD_MODE = 8,
    KEYBOARD_PLANE_COLUMNS_MODE = 9,
    KEYBOARD_SPARKLE_MODE = 10,
    KEYBOARD_KEY_WHEEL_MODE = 11,
    KEYBOARD_ROW_RAINBOW_MODE = 12,
    KEYBOARD_CENTRE_WAVES_MODE = 13,
    KEYBOARD_SCRIPTED_MODE = 14,
    KEYBOARD_ROW_PULSE_MODE = 15,
    KEYBOARD_BOUNCING_LINES_MODE = 16,
    KEYBOARD_QUVA_MODE = 17,  // one fixed colour picked by the record's QUVA mode
    KEYBOARD_RINGS_MODE = 18,
    KEYBOARD_STEP_LIST_MODE = 19,
    KEYBOARD_CUSTOM_COLOR_MODE = 20,  // the custom colours of the selected group
    KEYBOARD_KEY_SWEEP_MODE = 21,
    KEYBOARD_COLUMN_PULSE_MODE = 22,
    KEYBOARD_FLASH_MODE = 23,
    KEYBOARD_ROW_WAVE_MODE = 24,
    KEYBOARD_SECOND_KEY_FADE_MODE = 25,  // the same step and pace as KEYBOARD_KEY_FADE_MODE
    KEYBOARD_BREATHING_PRESETS_MODE = 26,
    KEYBOARD_FLASH_PRESETS_MODE = 27,
    KEYBOARD_LIGHTS_OFF_MODE = 28,
    // The first mode only the program knows: the keyboard is sent
    // KEYBOARD_NO_EFFECT_MODE in its place.
    KEYBOARD_FIRST_HOST_MODE = 29,
};

// The mouse's modes; every one above the last plays the light-step list.
enum MouseLightMode : std::uint8_t {
    MOUSE_WAVE_MODE = 0,
    MOUSE_SPECTRUM_CYCLE_MODE = 1,
    MOUSE_BREATHING_MODE = 2,
    MOUSE_STATIC_MODE = 3,
    MOUSE_FLASH_MODE = 4,
    MOUSE_MARQUEE_MODE = 5,
    MOUSE_BREATHING_PRESETS_MODE = 6,
    MOUSE_FLASH_PRESETS_MODE = 7,
    MOUSE_LIGHTS_OFF_MODE = 8,
};

// The mouse pad's and the headset's modes; every one above the last plays
// the light-step list too.
enum PadLightMode : std::uint8_t {
    PAD_WAVE_MODE = 0,
    PAD_SPECTRUM_CYCLE_MODE = 1,
    PAD_BREATHING_MODE = 2,
    PAD_STATIC_MODE = 3,
    PAD_FLASH_MODE = 4,
    PAD_STEP_LIST_MODE = 5,
    PAD_MARQUEE_MODE = 6,
    PAD_PAIR_MARQUEE_MODE = 7,
    PAD_LIGHTS_OFF_MODE = 8,
};

// The mode of one step of a light-step list; a mode without a name leaves
// the LEDs as they are.
enum LightStepMode : std::uint8_t {
    STEP_MODE_BREATHING = 0,
    STEP_MODE_STATIC = 1,
    STEP_MODE_FLASH = 2,
    STEP_MODE_COLOR_WAVE = 4,
    STEP_MODE_WHEEL = 5,
};

// The mode of one light-list area record.
enum AreaLightMode : std::uint8_t {
    AREA_MODE_BREATHING = 0,
    AREA_MODE_STATIC = 1,
    AREA_MODE_FLASH = 2,
    AREA_MODE_COLOR_CYCLE = 3,
    AREA_MODE_OFF = 4,
};
