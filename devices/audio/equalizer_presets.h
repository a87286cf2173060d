#pragma once
// The equaliser's built-in presets and the limits of the custom ones.

#include <vector>

constexpr int EQ_BAND_COUNT = 10;
constexpr int FIRST_BUILT_IN_EQ_TYPE = 1;
constexpr int LAST_BUILT_IN_EQ_TYPE = 12;
// The equaliser type that stands for the user's custom presets.
constexpr int CUSTOM_EQ_TYPE = 13;
constexpr int CUSTOM_EQ_PRESET_LIMIT = 20;

// The ten band levels of built-in preset 1-12, band 1 first; empty for any
// other type.
std::vector<int> BuiltInEqBands(int eqType);
