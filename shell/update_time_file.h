#pragma once
// "updatetime.config" in the user data folder: the date of the last update
// check, {"updatelasttime": {"value": "Y-M-D"}} with no leading zeros.

#include <windows.h>

#include "platform/duilib/dui_string.h"

// Today as "Y-M-D" by the local clock (or the one a test put in place).
CDuiString TodayText();
// A test's own clock; null restores the system's local time.
void SetLocalDateSource(SYSTEMTIME (*source)());

// The stored date; a missing or unreadable one is replaced by today's,
// which is written and returned.
CDuiString ReadLastCheckDate();
void WriteLastCheckDate(const CDuiString& date);
CDuiString LastCheckDatePath();
