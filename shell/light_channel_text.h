#pragma once
// What a red, green or blue edit of the lighting panel holds: the decimal
// value of its text, kept to 0..255, so the edit can always show what is
// stored. Text that is not a number, and negative numbers, give 0.

#include <cstdint>

#include "platform/duilib/dui_string.h"

uint8_t ParseChannelText(const CDuiString& text);
