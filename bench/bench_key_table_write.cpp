// A 384-byte key table written in 56-byte reports to an emulator that takes
// one 1 ms USB frame per report each way: the time against the bound of
// reports x 2 ms. Goal: ratio within 1.05.

#include <cstdio>
#include <vector>

#include "bench/bench_channel.h"

int main()
{
    BenchChannel bench;
    if (!bench.Opened() || !bench.Channel().SetConfigSize(384)) {
        std::printf("bench_key_table_write: the emulated keyboard did not open\n");
        return 1;
    }
    bench.Bus().SetWireDelay(std::chrono::milliseconds(1));
    constexpr int WRITES = 30;
    constexpr int REPORTS_PER_WRITE = 7;  // 6 x 56 + 48
    constexpr double BOUND_MS = REPORTS_PER_WRITE * 2.0;
    const std::vector<uint8_t> table(384, 0x20);
    bench.Channel().WriteKeyTable(table.data(), 0);
    const auto start = std::chrono::steady_clock::now();
    int failures = 0;
    for (int index = 0; index < WRITES; ++index) {
        failures += bench.Channel().WriteKeyTable(table.data(), 0) != CMD_RESULT_OK;
    }
    const double perWriteMs = SecondsSince(start) * 1e3 / WRITES;
    PrintFigure("384-byte key table write", perWriteMs, "ms", BOUND_MS, perWriteMs / BOUND_MS);
    return failures == 0 ? 0 : 1;
}
