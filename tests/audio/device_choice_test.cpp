/*
 * Tests how the output and input devices are picked, first on plain lists and then through
 * InitAudio with the library's lists. The choice functions return an index into the list, or -1
 * when nothing fits; the start copies the chosen descriptor into m_system. The last tests follow
 * the start when no output fits, when there is none at all, and when the library's own start
 * fails.
 */
#include <gtest/gtest.h>

#include "devices/audio/audio_devices.h"
#include "tests/audio/audio_fixture.h"

// Each device is given as id, type, third and state, and only state 1 counts as active.
TEST(AudioDeviceChoiceTest, OutputIsTheFirstActiveDeviceOfThePreferredType)
{
    struct ChoiceCase {
        const char* what;
        std::vector<OsConfDevice> devices;
        int chosen;
    };
    // Types are preferred in the order 1, 12, 7, 4, whatever their place in the list; the place
    // decides only between devices of one type. The device with state 2 is passed over like one
    // with state 0.
    const ChoiceCase cases[] = {
        {"an active type 4 beats an inactive type 1", {{1, 4, 0, 1}, {2, 1, 0, 0}}, 0},
        {"of two active type 1 the lower index", {{1, 1, 0, 1}, {2, 1, 0, 1}}, 0},
        {"type 1 at a higher index beats type 12", {{1, 12, 0, 1}, {2, 1, 0, 1}}, 1},
        {"12 before 7 before 4", {{1, 4, 0, 1}, {2, 7, 0, 1}, {3, 12, 0, 1}}, 2},
        {"7 before 4", {{1, 4, 0, 1}, {2, 7, 0, 1}}, 1},
        {"nothing active", {{1, 1, 0, 0}, {2, 12, 0, 2}}, -1},
        {"no output type", {{1, 2, 0, 1}, {2, 3, 0, 1}}, -1},
        {"no device", {}, -1},
    };
    for (const ChoiceCase& testCase : cases) {
        EXPECT_EQ(ChooseOutputDevice(testCase.devices), testCase.chosen) << testCase.what;
    }
}

TEST(AudioDeviceChoiceTest, InputIsTheFirstOfTypeTwoActiveOrNot)
{
    // Index 1 wins although it is inactive and an active type 2 follows it.
    EXPECT_EQ(ChooseInputDevice({{1, 3, 0, 1}, {2, 2, 0, 0}, {3, 2, 0, 1}}), 1);
    EXPECT_EQ(ChooseInputDevice({{1, 1, 0, 1}}), -1);
}

TEST_F(AudioTest, TheStartChoosesFromTheLibrarysListsAndQueriesInputFirst)
{
    // Device 32 has the best type but is inactive and 31 is only type 12, so 33 is chosen.
    m_standIn.SetDevices(OSCONF_FLOW_OUTPUT, {{31, 12, 5, 1}, {32, 1, 6, 0}, {33, 1, 7, 1}});
    m_standIn.SetDevices(OSCONF_FLOW_INPUT, {{41, 3, 0, 1}, {42, 2, 9, 0}});

    m_audio->InitAudio();

    EXPECT_EQ(m_system.output.descriptor.id, 33u);
    EXPECT_EQ(m_system.output.descriptor.third, 7u);
    EXPECT_EQ(m_system.input.descriptor.id, 42u);
    EXPECT_EQ(m_system.input.descriptor.state, 0u);
    const std::vector<OsConfLogEntry> reads = m_standIn.Entries(OSCONF_LOG_READ);
    // Ends the test before the first two entries are used if fewer were logged.
    ASSERT_GE(reads.size(), 2u);
    EXPECT_STREQ(reads[0].name, L"GetSupportFeature");
    EXPECT_EQ(reads[0].deviceId, 42u);
    EXPECT_STREQ(reads[1].name, L"GetSupportFeature");
    EXPECT_EQ(reads[1].deviceId, 33u);
}

TEST_F(AudioTest, WithoutAMatchingOutputTheRecordStaysZeroAndItsCallsFailInTheLibrary)
{
    m_standIn.SetDevices(OSCONF_FLOW_OUTPUT, {{31, 1, 0, 0}});
    Start();

    EXPECT_EQ(m_system.output.descriptor.type, 0u);
    EXPECT_EQ(m_system.input.descriptor.id, INPUT_ID);
    // The defaults' fifteen output properties: each read and write reached
    // the library with the empty descriptor.
    const int atStart = m_standIn.Violations().zeroDescriptor;
    // Fifteen properties, each read once and written once, give 30. Start has cleared the log by
    // now, but not this counter.
    EXPECT_EQ(atStart, 30);
    EXPECT_NE(m_audio->SetEqualizerBand(0), 0);
    EXPECT_EQ(m_standIn.Violations().zeroDescriptor, atStart + 1);
    // TearDown compares the counters with this record, so the 31 violations caused here must be
    // declared or the test fails.
    m_expectedViolations.zeroDescriptor = atStart + 1;
}

// SetUp provided an input device, yet its record stays zero: with no output counted, the start
// ends before it looks at inputs.
TEST_F(AudioTest, NoOutputDeviceEndsTheStartAfterCounting)
{
    m_standIn.SetDevices(OSCONF_FLOW_OUTPUT, {});
    m_audio->InitAudio();

    const std::vector<OsConfLogEntry> log = m_standIn.Log();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].op, OSCONF_LOG_INIT);
    EXPECT_EQ(log[1].op, OSCONF_LOG_CREATE_LIST);
    EXPECT_EQ(log[2].op, OSCONF_LOG_COUNT);
    EXPECT_EQ(m_system.input.descriptor.type, 0u);
}

// A nonzero result brings one message, but the list is still created and the output chosen.
TEST_F(AudioTest, AFailedLibraryStartIsShownAndTheStartGoesOn)
{
    m_standIn.SetInitResult(1);
    m_audio->InitAudio();

    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0], L"ConfLibInit called failed!");
    EXPECT_EQ(m_standIn.Entries(OSCONF_LOG_CREATE_LIST).size(), 1u);
    EXPECT_EQ(m_system.output.descriptor.id, OUTPUT_ID);
}
