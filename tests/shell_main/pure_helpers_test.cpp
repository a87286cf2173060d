/*
 * Checks helpers that work on plain values, with no window created: the DPI chosen for a screen
 * size, the place of the tray menu beside the taskbar, and the byte block that lists devices. The
 * first two run tables of inputs and expected results; the block is read back field by field at
 * fixed offsets.
 */
#include <gtest/gtest.h>

#include "shell/bench_app_device_list.h"
#include "shell/main_wnd.h"
#include "shell/monitor_dpi.h"

namespace {

// Puts four bytes together with the lowest first, so 0x34, 0x34, 0, 0 reads as 0x3434. The work is
// done unsigned so that shifting a byte into the top bit is well defined.
int32_t ValueAt(const BenchAppDeviceList& block, size_t offset)
{
    uint32_t bits = 0;
    for (size_t byte = 0; byte < 4; ++byte) {
        bits |= static_cast<uint32_t>(block[offset + byte]) << (8 * byte);
    }
    return static_cast<int32_t>(bits);
}

TEST(ChooseDpi, LargeScreensOnlyWhenBothSidesExceedTheLimit)
{
    struct Case {
        int width, height, dpi;
    };
    // 1500 and 960 still count as small: 1501x961 is the first size to give 144, while 1501x960
    // and 1500x961 pass one limit only and stay at 96.
    const Case cases[] = {
        {1500, 960, 96}, {1501, 961, 144}, {1920, 1080, 144}, {1501, 960, 96},
        {1500, 961, 96}, {0, 0, 96},       {-1920, -1080, 96}, {1280, 1024, 96},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseDpi(c.width, c.height), c.dpi) << c.width << "x" << c.height;
    }
}

TEST(ChooseDpi, AcceptedValuesAreStepsOf24From48To192)
{
    for (int dpi : {48, 72, 96, 120, 144, 168, 192}) {
        EXPECT_TRUE(IsAcceptedDpi(dpi)) << dpi;
    }
    for (int dpi : {0, 24, 47, 100, 216, -96}) {
        EXPECT_FALSE(IsAcceptedDpi(dpi)) << dpi;
    }
}

TEST(TrayMenuPosition, MovesTheMenuOffTheTaskbarEdge)
{
    struct Case {
        const char* edge;
        RECT taskbar;
        POINT expected;
        DWORD alignment;
    };
    const POINT cursor = {900, 1050};
    // The menu lands one pixel past a top, left or right taskbar (40 gives 41, 1860 gives 1859),
    // but 20 above a bottom one (1040 gives 1020). A taskbar that lies along no edge leaves the
    // cursor's point and the alignment 6 as they were.
    const Case cases[] = {
        {"top", {0, 0, 1920, 40}, {900, 41}, 12},
        {"left", {0, 0, 60, 1080}, {61, 1050}, 18},
        {"bottom", {0, 1040, 1920, 1080}, {900, 1020}, 24},
        {"right", {1860, 0, 1920, 1080}, {1859, 1050}, 24},
        {"floating", {10, 10, 200, 50}, {900, 1050}, 6},
    };
    for (const Case& c : cases) {
        POINT point = cursor;
        DWORD alignment = 6;
        CMainWnd::GetTrayMenuPosition(&c.taskbar, point, alignment);
        EXPECT_EQ(point.x, c.expected.x) << c.edge;
        EXPECT_EQ(point.y, c.expected.y) << c.edge;
        EXPECT_EQ(alignment, c.alignment) << c.edge;
    }
    POINT point = cursor;
    DWORD alignment = 6;
    CMainWnd::GetTrayMenuPosition(nullptr, point, alignment);
    EXPECT_EQ(point.x, cursor.x);
    EXPECT_EQ(point.y, cursor.y);
    EXPECT_EQ(alignment, 6u);
}

TEST(BenchAppDeviceListBlock, HeaderThenOneRowPerKindAndZeroesAfter)
{
    const std::vector<BenchAppDeviceRow> rows = {{0, 0, 2}, {0x3434, 0x0211, 1}, {0, 0, 3}, {0x1B1C, 0x0A51, 7}};
    const BenchAppDeviceList block = BuildBenchAppDeviceList(rows);
    // The fifth field is the row count. Rows follow from byte 20, 12 bytes each, so these four end
    // at byte 68.
    const int32_t header[] = {2, 3, 0, 2, 4};
    for (size_t field = 0; field < 5; ++field) {
        EXPECT_EQ(ValueAt(block, 4 * field), header[field]) << field;
    }
    for (size_t row = 0; row < rows.size(); ++row) {
        EXPECT_EQ(ValueAt(block, 20 + 12 * row), rows[row].vendorId);
        EXPECT_EQ(ValueAt(block, 24 + 12 * row), rows[row].productId);
        EXPECT_EQ(ValueAt(block, 28 + 12 * row), rows[row].deviceType);
    }
    for (size_t offset = 20 + 12 * rows.size(); offset < BENCH_APP_LIST_BYTES; ++offset) {
        ASSERT_EQ(block[offset], 0) << offset;
    }
}

TEST(BenchAppDeviceListBlock, ALongTableIsCutAt83Rows)
{
    std::vector<BenchAppDeviceRow> rows;
    for (int32_t row = 0; row < 90; ++row) {
        rows.push_back({row + 1, row + 1000, 2});
    }
    const BenchAppDeviceList block = BuildBenchAppDeviceList(rows);
    EXPECT_EQ(ValueAt(block, 16), 83);
    EXPECT_EQ(ValueAt(block, 20 + 12 * 82), 83);
    // 83 rows of 12 bytes after the 20-byte header end at 20 + 996 = 1016; a 84th row would show
    // up here.
    for (size_t offset = 1016; offset < BENCH_APP_LIST_BYTES; ++offset) {
        EXPECT_EQ(block[offset], 0) << offset;
    }
}

}  // namespace
