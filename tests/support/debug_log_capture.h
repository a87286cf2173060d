#pragma once
// Collects every DebugLog line while it lives, for tests that check what the
// program reports to the debugger.

#include <mutex>
#include <string>
#include <vector>

#include "device_link/debug_log.h"

class DebugLogCapture {
public:
    DebugLogCapture();
    ~DebugLogCapture();
    DebugLogCapture(const DebugLogCapture&) = delete;
    DebugLogCapture& operator=(const DebugLogCapture&) = delete;

    std::vector<std::wstring> Lines() const;
    bool Contains(const std::wstring& fragment) const;

private:
    mutable std::mutex m_lock;
    std::vector<std::wstring> m_lines;
    DebugLogSink m_previous;
};
