#pragma once
// Puts a number into a translated text. The text comes from a language file
// and is never used as a format: the first "%d" takes the number, anything
// else (a second "%d", a "%s", a lone "%") shows as it stands.

#include "platform/duilib/dui_string.h"

CDuiString PutNumberInText(const CDuiString& text, int number);
