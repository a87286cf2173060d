/*
 * Sends diagnostic text to a replaceable sink, or to the debugger when none is set, with one mutex
 * guarding the sink.
 */
#include "device_link/debug_log.h"

#include <windows.h>

#include <cstdarg>
#include <mutex>

#include "platform/duilib/dui_string.h"

namespace {

std::mutex& SinkLock()
{
    static std::mutex lock;
    return lock;
}

DebugLogSink& CurrentSink()
{
    // Created on first use, so logging works even during static initialisation.
    static DebugLogSink sink;
    return sink;
}

}  // namespace

void DebugLog(const wchar_t* text)
{
    if (text == nullptr) {
        return;
    }
    DebugLogSink sink;
    {
        std::lock_guard<std::mutex> guard(SinkLock());
        // Copied so the call happens outside the lock; a sink that logs or replaces the sink would
        // otherwise deadlock.
        sink = CurrentSink();
    }
    if (sink) {
        sink(text);
    } else {
        OutputDebugStringW(text);
    }
}

void DebugLogFormat(const wchar_t* format, ...)
{
    CDuiString text;
    va_list arguments;
    va_start(arguments, format);
    text.FormatV(format, arguments);
    va_end(arguments);
    DebugLog(text.GetData());
}

DebugLogSink SetDebugLogSink(DebugLogSink sink)
{
    std::lock_guard<std::mutex> guard(SinkLock());
    DebugLogSink previous = CurrentSink();
    CurrentSink() = std::move(sink);
    return previous;
}
