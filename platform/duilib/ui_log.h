#pragma once
// Where the window layer reports what it could not do (a layout that cannot
// be read, a tag it does not know). The layer sits below the program's own
// diagnostic output, so the program hands it that output as the sink; until
// then the text goes to the debugger.

using UiLogSink = void (*)(const wchar_t* text);

// Null restores the debugger output.
void SetUiLogSink(UiLogSink sink);
// printf-style ("%s" takes a wide string); one line per call.
void UiLog(const wchar_t* format, ...);
