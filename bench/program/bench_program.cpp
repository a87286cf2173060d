// What the program costs while it runs, as ratios to bare programs measured
// in the same wine session: CPU of the program plus the wine server per
// second of wall time with the light effect running (window shown, hidden in
// the tray, light control off), time from start to the window shown over
// ten starts, and time from WM_CLOSE to exit with the forced thread ends.
// Usage: bench_program PROGRAM BARE_TIMER BARE_TRAY WINESERVER_PROC
// (run by scripts/bench-program.sh, which stages the program and finds the
// wine server's /proc folder).

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/program/cpu_sample.h"
#include "bench/program/program_process.h"

namespace {

constexpr double SAMPLE_SECONDS = 6.0;
constexpr DWORD SETTLE_MS = 1000;
// The keyboard comes online, its page is built and its effect reaches the
// page a few seconds after the window is shown.
constexpr DWORD ONLINE_MS = 4000;
constexpr double SHOW_TIMEOUT_SECONDS = 40.0;
constexpr double EXIT_TIMEOUT_SECONDS = 15.0;
constexpr int STARTS = 10;
constexpr UINT TRAY_MESSAGE = 1025;
constexpr wchar_t PROGRAM_TITLE[] = L"QORANT";
constexpr wchar_t BARE_TIMER_TITLE[] = L"QORANT_BARE_TIMER";
constexpr wchar_t BARE_TRAY_TITLE[] = L"QORANT_BARE_TRAY";
constexpr wchar_t LIGHT_CONTROL_MESSAGE[] = L"{4695579F-999A-41d4-9FAF-EFFCE93EBF17}";

struct Paths {
    std::wstring program, bareTimer, bareTray;
    std::wstring server;  // the wine server's /proc folder
};

// CPU per second of wall time over one sample window, with its breakdown.
struct CpuFigure {
    double total = 0.0;  // the program and the wine server, in cores
    double wineServer = 0.0;
    std::vector<ThreadCpu> threads;  // busiest first, in cores
};

CpuFigure MeasureCpu(const ProgramProcess& program, const std::wstring& server)
{
    const std::wstring path = program.Path();
    const std::wstring folder = FindHostProcessFolder(path.substr(path.find_last_of(L"\\/") + 1));
    if (folder.empty()) {
        std::printf("%ls is not running\n", path.c_str());
        return {};
    }
    const CpuSample before = TakeCpuSample(folder, server);
    ::Sleep(static_cast<DWORD>(SAMPLE_SECONDS * 1000));
    const CpuSample after = TakeCpuSample(folder, server);
    const double wall = after.wallSeconds - before.wallSeconds;
    CpuFigure figure;
    figure.wineServer = (after.wineServerSeconds - before.wineServerSeconds) / wall;
    figure.total = figure.wineServer;
    for (const auto& entry : after.threads) {
        const auto earlier = before.threads.find(entry.first);
        const double start = earlier != before.threads.end() ? earlier->second.seconds : 0.0;
        const double share = (entry.second.seconds - start) / wall;
        figure.threads.push_back(ThreadCpu{entry.second.label, share});
        figure.total += share;
    }
    std::sort(figure.threads.begin(), figure.threads.end(),
              [](const ThreadCpu& a, const ThreadCpu& b) { return a.seconds > b.seconds; });
    return figure;
}

void PrintCpu(const char* name, const CpuFigure& figure, const CpuFigure& baseline, const char* baselineName,
              double goal)
{
    const double ratio = baseline.total > 0.0 ? figure.total / baseline.total : 0.0;
    std::printf("%-44s %6.1f%% of a core  %5.2fx %s (goal <= %.1fx)\n", name, figure.total * 100.0, ratio,
                baselineName, goal);
    std::printf("    wine server %5.1f%%\n", figure.wineServer * 100.0);
    constexpr double SHOWN_THREAD_FLOOR = 0.001;
    for (const ThreadCpu& thread : figure.threads) {
        if (thread.seconds >= SHOWN_THREAD_FLOOR) {
            std::printf("    %-16ls %5.1f%%\n", thread.label.c_str(), thread.seconds * 100.0);
        }
    }
}

void PrintBaseline(const char* name, const CpuFigure& figure)
{
    std::printf("%-44s %6.1f%% of a core (wine server %.1f%%, the program %.1f%%)\n", name, figure.total * 100.0,
                figure.wineServer * 100.0, (figure.total - figure.wineServer) * 100.0);
}

CpuFigure BareTimerCpu(const Paths& paths)
{
    ProgramProcess bare(paths.bareTimer, BARE_TIMER_TITLE);
    bare.Start();
    ::Sleep(SETTLE_MS);
    const CpuFigure figure = MeasureCpu(bare, paths.server);
    bare.CloseAndWait(EXIT_TIMEOUT_SECONDS);
    return figure;
}

CpuFigure BareTrayHiddenCpu(const Paths& paths)
{
    ProgramProcess bare(paths.bareTray, BARE_TRAY_TITLE);
    bare.Start();
    bare.WaitShown(SHOW_TIMEOUT_SECONDS);
    bare.Post(TRAY_MESSAGE, 0, WM_LBUTTONUP);
    ::Sleep(SETTLE_MS);
    const CpuFigure figure = MeasureCpu(bare, paths.server);
    bare.CloseAndWait(EXIT_TIMEOUT_SECONDS);
    return figure;
}

struct ProgramCpu {
    CpuFigure shown, hidden, lightOffHidden;
};

ProgramCpu ProgramCpuFigures(const Paths& paths)
{
    ProgramCpu figures;
    ProgramProcess program(paths.program, PROGRAM_TITLE);
    program.Start();
    if (program.WaitShown(SHOW_TIMEOUT_SECONDS) < 0.0) {
        std::printf("the program's window was not shown\n");
        return figures;
    }
    ::Sleep(ONLINE_MS);
    figures.shown = MeasureCpu(program, paths.server);
    program.Post(TRAY_MESSAGE, 0, WM_LBUTTONUP);
    ::Sleep(SETTLE_MS);
    figures.hidden = MeasureCpu(program, paths.server);
    program.Post(::RegisterWindowMessageW(LIGHT_CONTROL_MESSAGE), 1, 0);
    ::Sleep(SETTLE_MS);
    figures.lightOffHidden = MeasureCpu(program, paths.server);
    program.CloseAndWait(EXIT_TIMEOUT_SECONDS);
    return figures;
}

struct StartFigures {
    std::vector<double> shown;
    std::vector<double> exits;
    int forcedThreadEnds = 0;
};

// Time to the window shown, then, once the program is settled, WM_CLOSE to exit.
void OneStart(const std::wstring& path, const wchar_t* title, DWORD settleMs,
              StartFigures& figures)
{
    ProgramProcess program(path, title);
    program.Start();
    figures.shown.push_back(program.WaitShown(SHOW_TIMEOUT_SECONDS));
    ::Sleep(settleMs);
    const ProgramProcess::ExitFigures exit = program.CloseAndWait(EXIT_TIMEOUT_SECONDS);
    figures.exits.push_back(exit.seconds);
    figures.forcedThreadEnds += exit.forcedThreadEnds;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

double Maximum(const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

void PrintStarts(const StartFigures& program, const StartFigures& bare)
{
    std::printf("start to shown, %d starts (program, bare window and tray, ratio):\n", STARTS);
    double worstRatio = 0.0;
    for (size_t index = 0; index < program.shown.size() && index < bare.shown.size(); ++index) {
        const double ratio = bare.shown[index] > 0.0 ? program.shown[index] / bare.shown[index] : 0.0;
        worstRatio = std::max(worstRatio, ratio);
        std::printf("    start %2zu  %6.3f s  %6.3f s  %5.2fx\n", index + 1, program.shown[index], bare.shown[index],
                    ratio);
    }
    std::printf("start to shown: median %.3f s (bare %.3f s, %.2fx), max %.3f s (bare %.3f s); worst start %.2fx "
                "(goal <= 1.5x each)\n",
                Median(program.shown), Median(bare.shown), Median(program.shown) / Median(bare.shown),
                Maximum(program.shown), Maximum(bare.shown), worstRatio);
    // Wine's own share of an exit (its display and tray) is what the bare
    // program takes too.
    std::printf("WM_CLOSE to exit: median %.3f s, max %.3f s (bare %.3f s, %.3f s; beyond bare: median %.3f s); "
                "forced thread ends %d (goal <= 1 s, 0 forced; a negative time did not end)\n",
                Median(program.exits), Maximum(program.exits), Median(bare.exits), Maximum(bare.exits),
                Median(program.exits) - Median(bare.exits), program.forcedThreadEnds);
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 5) {
        std::printf("usage: bench_program PROGRAM BARE_TIMER BARE_TRAY WINESERVER_PROC\n");
        return 2;
    }
    Paths paths{argv[1], argv[2], argv[3], argv[4]};
    const CpuFigure bareTimer = BareTimerCpu(paths);
    const CpuFigure bareTray = BareTrayHiddenCpu(paths);
    const ProgramCpu program = ProgramCpuFigures(paths);
    PrintBaseline("bare 5 ms timer program", bareTimer);
    PrintBaseline("bare window-and-tray program, hidden", bareTray);
    PrintCpu("effect running, window shown", program.shown, bareTimer, "bare timer", 3.0);
    PrintCpu("effect running, hidden in the tray", program.hidden, bareTimer, "bare timer", 1.3);
    PrintCpu("light control off, hidden", program.lightOffHidden, bareTray, "bare tray", 1.1);
    std::fflush(stdout);

    // Interleaved, so that a slow first start after a pause hits both.
    StartFigures programStarts, bareStarts;
    // With the second the wait for the shown window watched, the program
    // closes 1.5 s after it was shown.
    constexpr DWORD PROGRAM_SETTLE_MS = 500;
    for (int start = 0; start < STARTS; ++start) {
        OneStart(paths.bareTray, BARE_TRAY_TITLE, 0, bareStarts);
        OneStart(paths.program, PROGRAM_TITLE, PROGRAM_SETTLE_MS, programStarts);
    }
    PrintStarts(programStarts, bareStarts);
    return 0;
}
