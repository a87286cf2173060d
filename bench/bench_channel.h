#pragma once
// A command channel on the emulated keyboard's cable, for the benchmarks,
// and the one line each benchmark prints.

#include <chrono>

#include "device_link/debug_log.h"
#include "device_link/hid_protocol.h"
#include "emulator/emulated_keyboard.h"
#include "emulator/emulator_seam.h"

class BenchChannel {
public:
    explicit BenchChannel(const KeyboardConfig& config = KeyboardConfig());
    ~BenchChannel();
    BenchChannel(const BenchChannel&) = delete;
    BenchChannel& operator=(const BenchChannel&) = delete;

    bool Opened() const { return m_opened; }
    CHidProtocol& Channel() { return m_channel; }
    DeviceEmulator& Bus() { return m_bus; }

private:
    DeviceEmulator m_bus;
    EmulatedKeyboard m_keyboard;
    EmulatorSeamScope m_seam{m_bus};
    CHidProtocol m_channel;
    DebugLogSink m_previousSink;
    bool m_opened = false;
};

// "name: figure unit (bound ..., ratio r)"; lower is better unless told.
void PrintFigure(const char* name, double figure, const char* unit, double bound, double ratio);

double SecondsSince(std::chrono::steady_clock::time_point start);
