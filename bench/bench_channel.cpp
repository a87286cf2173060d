/*
 * Opens a command channel to an emulated keyboard for the life of one object, with debug output
 * silenced meanwhile, and supplies the benchmarks' timing and printing helpers.
 */
#include "bench/bench_channel.h"

#include <cstdio>


BenchChannel::BenchChannel(const KeyboardConfig& config) : m_keyboard(m_bus, config)
{
    // The debugger output is not the channel's cost; keep it out of the figures.
    m_previousSink = SetDebugLogSink([](const wchar_t*) {});
    // A failed open is kept in m_opened rather than thrown, so callers check Opened() first.
    m_opened = m_channel.OpenLink(ChannelLink::Cable, m_keyboard.CommandPath().c_str());
    m_channel.SetOpen(m_opened);
    m_channel.SetConnectionType(CONNECTION_TYPE_CABLE);
}

BenchChannel::~BenchChannel()
{
    SetDebugLogSink(m_previousSink);
}

void PrintFigure(const char* name, double figure, const char* unit, double bound, double ratio)
{
    std::printf("%s: %.2f %s (bound %.2f %s, ratio %.3f)\n", name, figure, unit, bound, unit, ratio);
}

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
