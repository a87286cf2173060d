#pragma once
// How a profile's macros and key table went to the device, and the language
// keys that tell the user.

enum class DeviceWriteOutcome { Written, NotWritten, MacrosTooBig };

// The macro upload's result: 0 written; a positive count of what exceeds the
// device's macro memory; anything else (-1 no memory for the image, a
// wireless device that did not answer) not written.
DeviceWriteOutcome ClassifyMacroUpload(int result);

// Language keys of the device-write messages.
constexpr const wchar_t* MESSAGE_NOT_WRITTEN = L"message_text_7";
constexpr const wchar_t* MESSAGE_MACROS_TOO_BIG = L"message_text_16";
