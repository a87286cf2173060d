/*
 * Formats a message and hands it to the current sink, or to the debugger when there is none.
 */
#include "platform/duilib/ui_log.h"

#include <windows.h>

#include <atomic>
#include <cstdarg>

#include "platform/duilib/dui_string.h"

namespace {

std::atomic<UiLogSink> g_sink{nullptr};

}  // namespace

void SetUiLogSink(UiLogSink sink)
{
    g_sink = sink;
}

void UiLog(const wchar_t* format, ...)
{
    CDuiString text;
    va_list arguments;
    va_start(arguments, format);
    text.FormatV(format, arguments);
    va_end(arguments);
    // Read once, so the test and the call use the same pointer.
    const UiLogSink sink = g_sink;
    if (sink != nullptr) {
        sink(text.GetData());
    } else {
        OutputDebugStringW(text.GetData());
    }
}
