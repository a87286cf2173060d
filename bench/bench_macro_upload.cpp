// A macro image filling the largest macro memory (255 x 128 bytes) written in
// 56-byte reports to an emulator that takes one 1 ms USB frame per report
// each way: the time against the bound of reports x 2 ms. Goal: ratio within
// 1.05.

#include <cstdio>
#include <vector>

#include "bench/bench_channel.h"
#include "devices/images/macro_image.h"

int main()
{
    KeyboardConfig config;
    config.MacroUnits = 255;
    BenchChannel bench(config);
    if (!bench.Opened()) {
        std::printf("bench_macro_upload: the emulated keyboard did not open\n");
        return 1;
    }
    // 16 + 2 x 6 + 4 x 8153 = 32640 bytes, the memory to the last byte.
    const MacroImageEntry press = MacroImageEntry(4076, {0x0A, 0x00, 0x84, 0x04});
    const MacroImageEntry release = MacroImageEntry(4077, {0x0A, 0x00, 0x04, 0x04});
    const std::vector<uint8_t> image = BuildMacroImage({press, release});
    if (image.size() != 255 * MACRO_MEMORY_UNIT) {
        std::printf("bench_macro_upload: the image is %u bytes\n", static_cast<unsigned>(image.size()));
        return 1;
    }
    bench.Bus().SetWireDelay(std::chrono::milliseconds(1));
    constexpr int WRITES = 3;
    const int reports = static_cast<int>((image.size() + CABLE_CHUNK_SIZE - 1) / CABLE_CHUNK_SIZE);
    const double boundMs = reports * 2.0;
    const auto start = std::chrono::steady_clock::now();
    int failures = 0;
    for (int index = 0; index < WRITES; ++index) {
        failures += bench.Channel().WriteMacros(image.data(), static_cast<int>(image.size())) != CMD_RESULT_OK;
    }
    const double perWriteMs = SecondsSince(start) * 1e3 / WRITES;
    PrintFigure("32640-byte macro image write", perWriteMs, "ms", boundMs, perWriteMs / boundMs);
    return failures == 0 ? 0 : 1;
}
