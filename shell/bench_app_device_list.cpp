/*
 * Packs device rows into the fixed-size block for BenchApp: a header whose last value is the row
 * count, then three values per row, with the unused rest left zero.
 */
#include "shell/bench_app_device_list.h"

#include <algorithm>

namespace {

// Writes the lowest byte first whatever the machine's byte order: 258 becomes 02 01 00 00.
void PutValue(BenchAppDeviceList& block, size_t offset, int32_t value)
{
    const auto bits = static_cast<uint32_t>(value);
    for (size_t byte = 0; byte < 4; ++byte) {
        block[offset + byte] = static_cast<uint8_t>(bits >> (8 * byte));
    }
}

}  // namespace

BenchAppDeviceList BuildBenchAppDeviceList(const std::vector<BenchAppDeviceRow>& rows)
{
    BenchAppDeviceList block{};
    // At most (1024 - 20) / 12 = 83 rows fit; the last ends at byte 1016, inside the block.
    const size_t count = std::min(rows.size(), BENCH_APP_MAX_ROWS);
    const int32_t header[] = {2, 3, 0, 2, static_cast<int32_t>(count)};
    for (size_t field = 0; field < 5; ++field) {
        PutValue(block, 4 * field, header[field]);
    }
    for (size_t row = 0; row < count; ++row) {
        const size_t offset = 20 + 12 * row;
        PutValue(block, offset, rows[row].vendorId);
        PutValue(block, offset + 4, rows[row].productId);
        PutValue(block, offset + 8, rows[row].deviceType);
    }
    return block;
}
