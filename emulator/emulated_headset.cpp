/*
 * Rebuilds LED frames from the output reports the host sets. The constructor hooks TakeReport into
 * the port as its output sink; it has CheckAndStore judge and unpack accepted reports into
 * m_assembling, then publishes a copy as m_lastFrame once the twelfth position has passed. The bus
 * lock guards all this state and is not recursive, so code already holding it must not call the
 * public accessors.
 */
#include "emulator/emulated_headset.h"

namespace {

constexpr size_t REPORT_SIZE = 17;
constexpr uint8_t REPORT_ID = 0xFF;
constexpr size_t REPORTS_PER_FRAME = 12;
constexpr size_t FIRST_VALUE_BYTE = 4;
constexpr size_t FIRST_HALF_LEDS = 7;
constexpr uint8_t VALUE_CAP = 247;
constexpr uint8_t FIRST_RED_CODE = 0xAA;
constexpr uint8_t SECOND_RED_CODE = 0xAD;

struct Slot {
    uint8_t target;
    uint8_t code;
};

// The headset's order of (target, code) within a frame.
const Slot FRAME_ORDER[REPORTS_PER_FRAME] = {
    {0x22, 0xAA}, {0x22, 0xAD}, {0x44, 0xAA}, {0x44, 0xAD}, {0x22, 0xAB}, {0x22, 0xAE},
    {0x44, 0xAB}, {0x44, 0xAE}, {0x22, 0xAC}, {0x22, 0xAF}, {0x44, 0xAC}, {0x44, 0xAF},
};

// Zero is required in byte 3 and after the values: bytes 11 to 16 for the seven LEDs of the first
// half, 10 to 16 for the six of the second.
bool IsPadding(size_t byte, bool secondHalf)
{
    const size_t valueEnd = FIRST_VALUE_BYTE + (secondHalf ? HEADSET_LED_COUNT - FIRST_HALF_LEDS
                                                           : FIRST_HALF_LEDS);
    return byte == 3 || byte >= valueEnd;
}

}  // namespace

EmulatedHeadset::EmulatedHeadset(DeviceEmulator& bus, const LightDeviceIds& ids)
    : EmulatedLightDevice(bus, ids)
{
    Bus().WithLock([&] {
        Port().SetOutputSink(
            [this](const uint8_t* report, size_t length) { return TakeReport(report, length); });
    });
}

void EmulatedHeadset::RefuseReport(int position)
{
    Bus().WithLock([&] { m_refusedPosition = position; });
}

HeadsetOutputCounters EmulatedHeadset::OutputCounters() const
{
    return Bus().WithLock([&] { return m_counters; });
}

std::vector<RgbTriple> EmulatedHeadset::FrameColors() const
{
    return Bus().WithLock([&] { return m_lastFrame; });
}

// Under the bus lock.
bool EmulatedHeadset::TakeReport(const uint8_t* report, size_t length)
{
    ++m_counters.Reports;
    // Length is tested first, so an empty report is never indexed. A malformed report leaves
    // m_position alone and takes no slot.
    if (length != REPORT_SIZE || report[0] != REPORT_ID) {
        ++m_counters.Malformed;
        return false;
    }
    const bool refused = static_cast<int>(m_position) == m_refusedPosition;
    if (refused) {
        ++m_counters.Refused;
    } else {
        CheckAndStore(report);
    }
    // A refused report still uses up its slot. As m_assembling is not cleared between frames, its
    // LEDs keep the values stored earlier.
    if (++m_position == REPORTS_PER_FRAME) {
        m_position = 0;
        ++m_counters.Frames;
        m_lastFrame = m_assembling;
    }
    return !refused;
}

void EmulatedHeadset::CheckAndStore(const uint8_t* report)
{
    const Slot& due = FRAME_ORDER[m_position];
    const uint8_t code = report[2];
    // A report out of turn is only counted; it is still stored, by its own code.
    if (report[1] != due.target || code != due.code) {
        ++m_counters.OrderFaults;
    }
    const bool secondHalf = code >= SECOND_RED_CODE;
    bool padded = true;
    bool capped = true;
    for (size_t byte = 3; byte < REPORT_SIZE; ++byte) {
        if (IsPadding(byte, secondHalf)) {
            padded = padded && report[byte] == 0;
        } else {
            capped = capped && report[byte] <= VALUE_CAP;
        }
    }
    m_counters.PaddingFaults += padded ? 0 : 1;
    m_counters.CapFaults += capped ? 0 : 1;
    if (code < FIRST_RED_CODE || code > FIRST_RED_CODE + 5) {
        return;
    }
    // Code 0xAE gives 4 % 3 = 1, green, in the second half: byte 4 is LED 7, byte 9 is LED 12. The
    // target plays no part, so in due order the 0x44 report overwrites the 0x22 one.
    const int channel = (code - FIRST_RED_CODE) % 3;
    const size_t firstLed = secondHalf ? FIRST_HALF_LEDS : 0;
    const size_t endLed = secondHalf ? HEADSET_LED_COUNT : FIRST_HALF_LEDS;
    for (size_t led = firstLed; led < endLed; ++led) {
        const uint8_t value = report[FIRST_VALUE_BYTE + led - firstLed];
        RgbTriple& triple = m_assembling[led];
        (channel == 0 ? triple.Red : channel == 1 ? triple.Green : triple.Blue) = value;
    }
}
