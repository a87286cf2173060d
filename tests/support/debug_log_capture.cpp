/*
 * Swaps in a sink that stores each text under a lock and puts the earlier sink back at the end, so
 * nested captures must end in reverse order.
 */
#include "tests/support/debug_log_capture.h"

DebugLogCapture::DebugLogCapture()
{
    m_previous = SetDebugLogSink([this](const wchar_t* text) {
        std::lock_guard<std::mutex> guard(m_lock);
        m_lines.emplace_back(text);
    });
}

DebugLogCapture::~DebugLogCapture()
{
    SetDebugLogSink(m_previous);
}

std::vector<std::wstring> DebugLogCapture::Lines() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    // A copy, so the caller can read it while logging goes on.
    return m_lines;
}

bool DebugLogCapture::Contains(const std::wstring& fragment) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    for (const std::wstring& line : m_lines) {
        if (line.find(fragment) != std::wstring::npos) {
            return true;
        }
    }
    return false;
}
