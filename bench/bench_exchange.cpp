// Host time of one command exchange against an emulator that answers at
// once: the channel's framing, locks, logging calls and the link's overlapped
// request, without any time on the wire. Goal: under 40 us, 2% of a USB
// round trip of two 1 ms frames.

#include <cstdio>

#include "bench/bench_channel.h"

int main()
{
    BenchChannel bench;
    if (!bench.Opened()) {
        std::printf("bench_exchange: the emulated keyboard did not open\n");
        return 1;
    }
    constexpr int WARM_UP = 500;
    constexpr int EXCHANGES = 20000;
    constexpr double GOAL_US = 40.0;
    BYTE request[64] = {0x04, 0x01, 0x00, 0x01};
    BYTE reply[64];
    for (int index = 0; index < WARM_UP; ++index) {
        bench.Channel().Exchange(request, 64, reply, 64, nullptr);
    }
    bench.Bus().ClearCommandLog();
    const auto start = std::chrono::steady_clock::now();
    int failures = 0;
    for (int index = 0; index < EXCHANGES; ++index) {
        failures += bench.Channel().Exchange(request, 64, reply, 64, nullptr) != CMD_RESULT_OK;
        if (index % 1000 == 999) {
            bench.Bus().ClearCommandLog();
        }
    }
    const double perExchangeUs = SecondsSince(start) * 1e6 / EXCHANGES;
    PrintFigure("host time per exchange", perExchangeUs, "us", GOAL_US, perExchangeUs / GOAL_US);
    return failures == 0 ? 0 : 1;
}
