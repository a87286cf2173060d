/*
 * Looks up a built-in preset's band levels in a fixed table and returns them as a copy the caller
 * may change.
 */
#include "devices/audio/equalizer_presets.h"

namespace {

// One row per preset in type order, so moving a row changes what a stored type means.
const int BUILT_IN_EQ_BANDS[LAST_BUILT_IN_EQ_TYPE][EQ_BAND_COUNT] = {
    {7, 11, 2, -3, -1, 4, 9, 12, 9, 5},
    {7, 11, 6, -3, -11, -1, 6, 13, 6, 13},
    {10, 4, 0, -3, -4, -3, -2, -1, 0, 0},
    {2, 1, -2, -3, -5, -7, 0, 4, 9, 8},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {7, 14, -13, -6, -1, 8, 13, 7, 2, 6},
    {14, 10, 4, 0, -4, -3, -1, 1, 2, 3},
    {2, 1, -2, -3, -5, -1, 7, 11, 15, 13},
    {8, 2, -4, -8, 1, 3, 8, 11, 14, 16},
    {-3, 4, 10, 0, -11, 3, 9, 13, 6, 0},
    {18, 14, 8, 2, -3, -6, -1, 2, 5, 6},
    {2, 1, -2, -4, -8, 4, 12, 16, 18, 15},
};

}  // namespace

std::vector<int> BuiltInEqBands(int eqType)
{
    if (eqType < FIRST_BUILT_IN_EQ_TYPE || eqType > LAST_BUILT_IN_EQ_TYPE) {
        return std::vector<int>();
    }
    // The first preset is row 0, so preset 5 reads row 4, the all-zero one.
    const int* bands = BUILT_IN_EQ_BANDS[eqType - FIRST_BUILT_IN_EQ_TYPE];
    return std::vector<int>(bands, bands + EQ_BAND_COUNT);
}
