// Decoding logic against a parser stand-in: button usages outside the
// entry's range, and a value entry that cannot be read.

#include <gtest/gtest.h>

#include <cstring>

#include "device_link/hid_link.h"

namespace {

constexpr USAGE FAILING_VALUE_USAGE = 0x31;

NTSTATUS FakeGetUsages(HIDP_REPORT_TYPE, USAGE, USHORT, USAGE* usageList, ULONG* usageLength,
                       PHIDP_PREPARSED_DATA, char* report, ULONG)
{
    // Report bytes 1..4 are the usages down.
    ULONG count = 0;
    // usageLength carries the room in the list on the way in and the number of usages on the way
    // out. The loop stops at whichever limit comes first, and zero bytes are passed over without
    // leaving a gap.
    for (ULONG index = 1; index <= 4 && count < *usageLength; ++index) {
        if (report[index] != 0) {
            // The cast to an unsigned byte comes first because char may be signed: 0xFF would
            // otherwise widen to 0xFFFF.
            usageList[count++] = static_cast<uint8_t>(report[index]);
        }
    }
    *usageLength = count;
    return HIDP_STATUS_SUCCESS;
}

NTSTATUS FakeGetUsageValue(HIDP_REPORT_TYPE, USAGE, USHORT, USAGE usage, ULONG* value,
                           PHIDP_PREPARSED_DATA, char*, ULONG)
{
    // On failure the value is not written, so the entry can only show what it held before.
    if (usage == FAILING_VALUE_USAGE) {
        return HIDP_STATUS_USAGE_NOT_FOUND;
    }
    *value = usage * 10u;
    // Ten times the usage ties each result to its entry: usage 0x30 gives 480.
    return HIDP_STATUS_SUCCESS;
}

NTSTATUS FakeGetScaledUsageValue(HIDP_REPORT_TYPE, USAGE, USHORT, USAGE usage, LONG* value,
                                 PHIDP_PREPARSED_DATA, char*, ULONG)
{
    *value = -static_cast<LONG>(usage);
    // The negative usage cannot be mistaken for the raw value, and it shows that the sign
    // survives.
    return HIDP_STATUS_SUCCESS;
}

class UnpackInputTest : public ::testing::Test {
protected:
    UnpackInputTest()
    {
        // Starts from the Windows seam and replaces three calls, so the other members remain
        // filled in.
        HidSeam fake = WindowsHidSeam();
        fake.GetUsages = FakeGetUsages;
        fake.GetUsageValue = FakeGetUsageValue;
        fake.GetScaledUsageValue = FakeGetScaledUsageValue;
        m_fake = fake;
        m_previous = HidSeamInstall(&m_fake);
    }
    // Puts the former seam back before m_fake is destroyed, since the installed pointer refers to
    // that member.
    ~UnpackInputTest() override { HidSeamInstall(m_previous); }

    static HidData Button(ULONG reportId, ULONG minimum, ULONG maximum, ULONG length)
    {
        HidData entry;
        entry.IsButton = true;
        entry.ReportId = reportId;
        entry.ButtonData.UsageMin = minimum;
        entry.ButtonData.UsageMax = maximum;
        entry.ButtonData.MaxUsageLength = length;
        // The list is filled with 0xEEEE and not zero, so a zero found after decoding was written
        // by the decoding.
        entry.ButtonData.Usages.assign(length, 0xEEEE);
        return entry;
    }

    static HidData Value(ULONG reportId, USAGE usage)
    {
        HidData entry;
        entry.ReportId = reportId;
        entry.ValueData.Usage = usage;
        return entry;
    }

private:
    HidSeam m_fake = {};
    const HidSeam* m_previous = nullptr;
};

}  // namespace

TEST_F(UnpackInputTest, ButtonUsagesOutsideTheRangeAreDroppedAndTheListEndsWithZero)
{
    std::vector<HidData> entries = {Button(1, 0x10, 0x20, 4)};
    const BYTE report[8] = {1, 0x05, 0x12, 0x30, 0x20};
    ASSERT_TRUE(HidLinkUnpackInput(entries.data(), entries.size(), report, sizeof(report),
                                   HidP_Input, nullptr));
    // 0x05 is below the range and 0x30 above it, so both are dropped. 0x12 stays, and so does
    // 0x20, as the upper bound belongs to the range. The two free places become 0.
    EXPECT_EQ(entries[0].ButtonData.Usages, (std::vector<USAGE>{0x12, 0x20, 0, 0}));
    EXPECT_TRUE(entries[0].IsDataSet);
}

TEST_F(UnpackInputTest, FailingValueEntryStopsAndLeavesLaterEntriesUntouched)
{
    std::vector<HidData> entries = {Value(1, 0x30), Value(1, FAILING_VALUE_USAGE), Value(1, 0x32),
                                    Value(2, 0x33)};
    const BYTE report[8] = {1};
    // The second entry fails and ends the run. The first keeps its decoded values although the
    // call as a whole returns false.
    EXPECT_FALSE(HidLinkUnpackInput(entries.data(), entries.size(), report, sizeof(report),
                                    HidP_Input, nullptr));
    EXPECT_TRUE(entries[0].IsDataSet);
    EXPECT_EQ(entries[0].ValueData.Value, 0x30u * 10);
    EXPECT_EQ(entries[0].ValueData.ScaledValue, -0x30);
    EXPECT_FALSE(entries[1].IsDataSet);
    // The failing entry records the parser's status, which tells a caller which entry stopped the
    // run and why.
    EXPECT_EQ(entries[1].Status, HIDP_STATUS_USAGE_NOT_FOUND);
    EXPECT_FALSE(entries[2].IsDataSet);
    EXPECT_EQ(entries[2].ValueData.Value, 0u);
}

TEST_F(UnpackInputTest, OnlyEntriesOfTheReportIdAreDecoded)
{
    // The report carries id 2, so the entry with id 3 is passed over without making the call fail.
    std::vector<HidData> entries = {Button(2, 1, 0xFF, 2), Value(3, 0x30)};
    const BYTE report[8] = {2, 0x07};
    ASSERT_TRUE(HidLinkUnpackInput(entries.data(), entries.size(), report, sizeof(report),
                                   HidP_Input, nullptr));
    EXPECT_TRUE(entries[0].IsDataSet);
    EXPECT_EQ(entries[0].ButtonData.Usages[0], 0x07);
    EXPECT_FALSE(entries[1].IsDataSet);
}
