// CPU time as the host's scheduler counts it, in nanoseconds: each thread of
// a process from its /proc task entries (the first field of schedstat), read
// by a Windows program through the drive that maps the host's root. The
// system's thread times under Wine come in 10 ms ticks, too coarse for a
// program that spends a fraction of a percent of a core.
#pragma once

#include <windows.h>

#include <map>
#include <string>

struct ThreadCpu {
    std::wstring label;
    double seconds = 0.0;
};

// A process's CPU is the sum of its threads'.
struct CpuSample {
    double wallSeconds = 0.0;
    double wineServerSeconds = 0.0;
    std::map<unsigned long, ThreadCpu> threads;  // by host thread id
};

double WallSeconds();
// The /proc folder, in Windows form, of the running host process whose
// command is the file exeFileName (compared without case); empty when there
// is none.
std::wstring FindHostProcessFolder(const std::wstring& exeFileName);
// The process's main thread is its UI thread; the others are named by the
// names they gave themselves.
CpuSample TakeCpuSample(const std::wstring& processFolder, const std::wstring& wineServerFolder);
