#pragma once
// What the user is told after a profile's macros went to the device, and the
// number message's text. A language text is never used as a format string.

#include "platform/duilib/dui_string.h"

// How a profile's macros and key table went to the device.
enum class DeviceWriteOutcome { Written, NotWritten, MacrosTooBig };

// The macro upload's result: 0 written; a positive count of what exceeds the
// device's macro memory; anything else (-1 no memory for the image, a
// wireless device that did not answer) not written.
DeviceWriteOutcome ClassifyMacroUpload(int result);

// The text with its first "%d" replaced by the number; every other '%'
// stays as it stands, and a text without "%d" is returned unchanged.
CDuiString ReplaceNumberToken(const CDuiString& text, int number);

// Language keys of the device-write messages.
constexpr const wchar_t* kMessageNotWritten = L"message_text_7";
constexpr const wchar_t* kMessageMacrosTooBig = L"message_text_16";
