#pragma once
// Values of the deployment: the ids of the devices this build serves, their
// firmware codes and model names. The program treats them as opaque numbers
// and texts; the emulated keyboard presents the same ids.

#include <cstdint>

constexpr uint16_t CONFIGURED_VENDOR_ID = 0x3151;
constexpr uint16_t CONFIGURED_KEYBOARD_PRODUCT_ID = 0x4015;
constexpr uint16_t HEADSET_CHIP_VENDOR_ID = 0x0D8C;
constexpr uint16_t HEADSET_CHIP_PRODUCT_ID = 0x0012;

constexpr const wchar_t* CONFIGURED_FIRMWARE_CODES[] = {L"QK75F1", L"QK87F1", L"QM21F1"};
constexpr const wchar_t* CONFIGURED_MODEL_NAMES[] = {L"QK75", L"QK87", L"QM21"};
// The model names above joined by underscores, for the application row.
constexpr const wchar_t* CONFIGURED_MODEL_LIST = L"QK75_QK87_QM21";

// The update service's API base URL; requests go to it followed by
// "updates". Only https: answers are trusted only over a verified connection.
// An installation may name another https URL (shell/deployment_update_url.h).
constexpr const wchar_t* CONFIGURED_UPDATE_API_URL = L"https://update.qorant.com/api/";
