// CPU time read from the processes themselves: the program's own times and
// each of its threads' (the system's process and thread times), and the wine
// server's from its /proc entry, which a Windows program reaches through the
// drive that maps the host's root.
#pragma once

#include <windows.h>

#include <map>
#include <string>

struct ThreadCpu {
    std::wstring label;
    double seconds = 0.0;
};

// The process's CPU is the sum of its threads': the system's process times of
// another process are not complete under Wine.
struct CpuSample {
    double wallSeconds = 0.0;
    double wineServerSeconds = 0.0;
    std::map<DWORD, ThreadCpu> threads;
};

// The wine server's stat file in Windows form and the host's clock ticks per second.
struct WineServerStat {
    std::wstring path;
    double ticksPerSecond = 100.0;
};

double WallSeconds();
// mainThreadId names the program's UI thread in the breakdown.
CpuSample TakeCpuSample(DWORD processId, DWORD mainThreadId, const WineServerStat& server);
