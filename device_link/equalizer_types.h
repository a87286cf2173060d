#pragma once
// The headset equaliser as its profile stores it: ten bands, the built-in
// presets by type 1-12, type 13 for the user's custom presets, of which the
// headset keeps at most twenty.

constexpr int EQ_BAND_COUNT = 10;
constexpr int FIRST_BUILT_IN_EQ_TYPE = 1;
constexpr int LAST_BUILT_IN_EQ_TYPE = 12;
constexpr int CUSTOM_EQ_TYPE = 13;
constexpr int CUSTOM_EQ_PRESET_LIMIT = 20;
