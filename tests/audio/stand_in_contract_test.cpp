/*
 * Calls the exports of osConfLib.dll directly, past the program's own wrapper, to prove that the
 * library refuses and counts calls outside its contract. Control() packs one property call into
 * the buffers the contract asks for, and Export() finds the function to call. The tests make wrong
 * calls, compare the violation counters, and put those counts into m_expectedViolations. The first
 * test then repeats some calls correctly to show that the refusals come from the arguments.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>

#include "tests/audio/audio_fixture.h"

// Our library is as strict as the program's contract: whatever the program
// must never do is refused and counted, so the other tests' zero counts mean
// something.
class StandInContractTest : public AudioTest {
protected:
    // Looks the export up afresh on each call. The DLL must already be in the process, and
    // Function must match the export's real signature, since the cast checks nothing.
    template <typename Function>
    Function Export(const char* name) const
    {
        return reinterpret_cast<Function>(
            reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"osConfLib.dll"), name)));
    }

    // Makes one PropertyControl call and returns its result, 0 for success. A non-null param must
    // point to at least OSCONF_PARAM_VALUES values, because the whole array is copied.
    int Control(const OsConfDevice& device, const wchar_t* name, int32_t value, const int32_t* param, int write)
    {
        wchar_t data[OSCONF_BUFFER_BYTES / sizeof(wchar_t)] = {};
        int32_t paramValues[OSCONF_PARAM_VALUES] = {};
        // The integer travels as raw bytes at the front of the wide-character buffer, not as text.
        std::memcpy(data, &value, sizeof(value));
        if (param != nullptr) {
            std::memcpy(paramValues, param, sizeof(paramValues));
        }
        void* dataPointer = data;
        void* paramPointer = paramValues;
        // A null param is passed on as null and not as a pointer to zeros, so that a missing param
        // and a param of zeros stay different cases.
        return Export<PropertyControlFunction>("PropertyControl")(&device, name, &dataPointer,
                                                                  param != nullptr ? &paramPointer : nullptr, write);
    }
};

TEST_F(StandInContractTest, CallsOutsideTheContractFailAndAreCounted)
{
    Start();
    const int32_t allChannels[] = {-1, 0, 0};
    const int32_t firstChannel[] = {0, 0, 0};
    // The surround property expects -1 in the second place; wrongSurround differs in that value
    // alone.
    const int32_t surround[] = {4, -1, 0};
    const int32_t wrongSurround[] = {4, 0, 0};
    const OsConfDevice zero = {};
    const OsConfDevice stranger = {99, 1, 0, 1};

    // Eleven refused property calls follow, and their counters add up to the same number: 1 + 1 +
    // 3 + 4 + 2 = 11. Adding a call here means raising the matching counter below.
    EXPECT_NE(Control(zero, L"MuteControl", 0, nullptr, OSCONF_READ), 0);
    EXPECT_NE(Control(stranger, L"MuteControl", 0, nullptr, OSCONF_READ), 0);
    EXPECT_NE(Control(OUTPUT_DEVICE, L"MuteControl", 0, nullptr, OSCONF_READ), 0);
    EXPECT_NE(Control(INPUT_DEVICE, L"EQ_Slider1", 0, nullptr, OSCONF_WRITE), 0);
    EXPECT_NE(Control(INPUT_DEVICE, L"NoSuchProperty", 0, nullptr, OSCONF_READ), 0);
    EXPECT_NE(Control(INPUT_DEVICE, L"VolumeControl", 0, nullptr, OSCONF_READ), 0);
    EXPECT_NE(Control(INPUT_DEVICE, L"VolumeControl", 0, firstChannel, OSCONF_WRITE), 0);
    EXPECT_NE(Control(INPUT_DEVICE, L"AAVolumeControl", 0, allChannels, OSCONF_WRITE), 0);
    EXPECT_NE(Control(OUTPUT_DEVICE, L"VirtualSurroundEffectControl", 0, wrongSurround, OSCONF_WRITE), 0);
    EXPECT_NE(Control(INPUT_DEVICE, L"MagicVoice_Selection", 4, nullptr, OSCONF_WRITE), 0);
    EXPECT_NE(Control(INPUT_DEVICE, L"GetAAMaxVol", 1, nullptr, OSCONF_WRITE), 0);
    // These two exports return 0 even though the call is a violation, so the stubCalls counter is
    // the sole sign of it.
    EXPECT_EQ(Export<ConfLibUnInitFunction>("ConfLibUnInit")(), 0);
    EXPECT_EQ(Export<PlayTestSoundFunction>("PlayTestSound")(0), 0);

    const OsConfViolations violations = m_standIn.Violations();
    EXPECT_EQ(violations.zeroDescriptor, 1);
    EXPECT_EQ(violations.unknownDescriptor, 1);
    EXPECT_EQ(violations.wrongFlow, 3);
    // One VolumeControl call has no param, and three calls have a param with the wrong channel
    // values.
    EXPECT_EQ(violations.badParam, 4);
    EXPECT_EQ(violations.outOfRange, 2);
    EXPECT_EQ(violations.stubCalls, 2);
    // Copied before the correct calls below, so the expected counts include nothing from them.
    m_expectedViolations = violations;

    // The same calls made as the contract says succeed.
    EXPECT_EQ(Control(INPUT_DEVICE, L"VolumeControl", 7, allChannels, OSCONF_WRITE), 0);
    EXPECT_EQ(Control(INPUT_DEVICE, L"AAVolumeControl", 7, firstChannel, OSCONF_WRITE), 0);
    EXPECT_EQ(Control(OUTPUT_DEVICE, L"VirtualSurroundEffectControl", 1, surround, OSCONF_WRITE), 0);
    // 3 is accepted where 4 was refused above, which fixes the upper end of the range.
    EXPECT_EQ(Control(INPUT_DEVICE, L"MagicVoice_Selection", 3, nullptr, OSCONF_WRITE), 0);
}

TEST_F(StandInContractTest, CountingBeforeTheListIsMadeIsCounted)
{
    // The call returns 0 even when it comes too early, so the -1 is there to show that the count
    // was really set to 0.
    int count = -1;
    EXPECT_EQ(Export<GetDeviceCountFunction>("GetDeviceCount")(OSCONF_FLOW_OUTPUT, &count), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(m_standIn.Violations().countBeforeList, 1);
    m_expectedViolations.countBeforeList = 1;

    // Four different marker values: a failed lookup must not write to the caller's record, checked
    // on its id and state.
    OsConfDevice untouched = {5, 6, 7, 8};
    Export<CreateDeviceListFunction>("CreateDeviceList")();
    EXPECT_NE(Export<GetDeviceByIdFunction>("GetDeviceById")(OSCONF_FLOW_INPUT, 1, &untouched), 0);
    EXPECT_EQ(untouched.id, 5u);
    EXPECT_EQ(untouched.state, 8u);
}
