/*
 * Parses an edit's text with wcstol and clamps it: "12a" gives 12, "300" gives 255.
 */
#include "shell/light_channel_text.h"

#include <cwchar>

uint8_t ParseChannelText(const CDuiString& text)
{
    const long value = std::wcstol(text.GetData(), nullptr, 10);
    if (value < 0) {
        return 0;
    }
    return value > 255 ? 255 : static_cast<uint8_t>(value);
}
