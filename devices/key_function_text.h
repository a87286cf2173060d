#pragma once
// What a key button says its key does: the text of a key's current function,
// built from the key, mouse and function tables and the device's macro names,
// in the current language. The keyboard and the mouse differ only in the gun
// keys and the keyboard's device macros.

#include <functional>
#include <vector>

#include "device_link/key_code.h"
#include "platform/duilib/dui_string.h"

enum class KeyCaptionDevice { Keyboard, Mouse };

// A language key to its text in the current language.
using LanguageText = std::function<CDuiString(const wchar_t* key)>;

// The literal every unknown function shows, in every language.
extern const wchar_t KEY_FUNCTION_OFF_TEXT[];

// False when the function has no text (the key keeps what it shows): a
// function of a kind that is not named, a lookup that finds no row, a macro
// index past the macro list.
bool KeyFunctionText(const KeyCode& key, KeyCaptionDevice device, const std::vector<CDuiString>& macroNames,
                     const LanguageText& language, CDuiString& text);
