#pragma once
// The update service's API base URL an installation may name in the
// program's settings key, in place of CONFIGURED_UPDATE_API_URL (the update
// client takes it only when it is https).

#include <string>

// REG_SZ under the current user's "SOFTWARE\QORANT".
constexpr const wchar_t* UPDATE_API_URL_VALUE_NAME = L"UPDATE_API_URL";

// The value as stored; empty when it is missing, not text or too long.
std::wstring InstalledUpdateApiUrl();
