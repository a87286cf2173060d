// Light-frame chunks per second against an emulator that answers at once.
// The bound is what the frame timer asks for: a 126-LED frame (7 chunks)
// every 5 ms, 1400 chunks a second; the ratio is the headroom over it
// (higher is better).

#include <cstdio>
#include <vector>

#include "bench/bench_channel.h"

int main()
{
    BenchChannel bench;
    if (!bench.Opened()) {
        std::printf("bench_light_frames: the emulated keyboard did not open\n");
        return 1;
    }
    constexpr int FRAMES = 5000;
    constexpr int CHUNKS_PER_FRAME = 7;  // 378 bytes in 56-byte chunks
    constexpr double NEEDED_CHUNKS_PER_SECOND = CHUNKS_PER_FRAME * 200.0;
    const std::vector<uint8_t> frame(378, 0x7F);
    const auto start = std::chrono::steady_clock::now();
    int failures = 0;
    for (int index = 0; index < FRAMES; ++index) {
        failures += bench.Channel().WriteLightFrame(frame.data(), 378) != CMD_RESULT_OK;
        if (index % 100 == 99) {
            bench.Bus().ClearCommandLog();
        }
    }
    const double chunksPerSecond = FRAMES * CHUNKS_PER_FRAME / SecondsSince(start);
    PrintFigure("light-frame chunks per second (higher is better)", chunksPerSecond, "chunks/s",
                NEEDED_CHUNKS_PER_SECOND, chunksPerSecond / NEEDED_CHUNKS_PER_SECOND);
    return failures == 0 ? 0 : 1;
}
