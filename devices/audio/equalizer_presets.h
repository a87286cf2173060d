#pragma once
// The band levels of the equaliser's built-in presets.

#include <vector>

#include "device_link/equalizer_types.h"

// The ten band levels of built-in preset 1-12, band 1 first; empty for any
// other type.
std::vector<int> BuiltInEqBands(int eqType);
