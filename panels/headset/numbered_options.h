#pragma once
// Options numbered 1..count ("6533_eq_option_3", "magic_option_2") of which
// at most one is selected, chosen by code without notification.

#include <string>

#include "platform/duilib/dui_string.h"
#include "platform/duilib/option.h"

// "prefix" followed by the number in decimal.
inline CDuiString NumberedName(const wchar_t* prefix, int number)
{
    return CDuiString(prefix) + std::to_wstring(number).c_str();
}

// Clears every option, then selects `number` when it is one of them; the
// number the panel keeps: `number`, or 0 when none is selected.
template <class OptionAt>
int SelectOneNumberedOption(int count, int number, OptionAt optionAt)
{
    for (int n = 1; n <= count; ++n) {
        if (COptionUI* option = optionAt(n)) {
            option->Selected(false);
        }
    }
    if (number < 1 || number > count) {
        return 0;
    }
    if (COptionUI* option = optionAt(number)) {
        option->Selected(true);
    }
    return number;
}
