#pragma once
// The device list the companion program "BenchApp" asks for: a 1024-byte
// block of 32-bit little-endian values, sent with WM_COPYDATA (dwData 5).

#include <windows.h>

#include <array>
#include <cstdint>
#include <vector>

struct BenchAppDeviceRow {
    int32_t vendorId = 0;
    int32_t productId = 0;
    int32_t deviceType = 0;
};

constexpr size_t BENCH_APP_LIST_BYTES = 1024;
constexpr ULONG_PTR BENCH_APP_LIST_DATA_ID = 5;
// Header of five values, then 12 bytes per row.
constexpr size_t BENCH_APP_MAX_ROWS = (BENCH_APP_LIST_BYTES - 20) / 12;

using BenchAppDeviceList = std::array<uint8_t, BENCH_APP_LIST_BYTES>;

// Rows beyond what the block holds are left out; the count says how many went in.
BenchAppDeviceList BuildBenchAppDeviceList(const std::vector<BenchAppDeviceRow>& rows);
