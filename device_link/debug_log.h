#pragma once
// The program's one diagnostic output: text for the debugger, never a file or
// a window. Tests replace the sink to see what would have been written.

#include <functional>

void DebugLog(const wchar_t* text);

// printf-style convenience over DebugLog ("%s" takes a wide string).
void DebugLogFormat(const wchar_t* format, ...);

using DebugLogSink = std::function<void(const wchar_t* text)>;

// Installs a sink in place of the debugger output; an empty sink restores it.
// Returns the sink that was installed before.
DebugLogSink SetDebugLogSink(DebugLogSink sink);
