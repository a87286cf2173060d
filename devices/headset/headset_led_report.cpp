/*
 * Turns a set of LED colours into a fixed sequence of reports by walking a table of (target, code)
 * slots. The code alone selects both the colour channel and the half of the LEDs, while the target
 * is only copied into its byte, so both targets receive the same values.
 */
#include "devices/headset/headset_led_report.h"

namespace {

constexpr uint8_t TARGET_A = 0x22;
constexpr uint8_t TARGET_B = 0x44;
constexpr uint8_t FIRST_RED = 0xAA;
constexpr uint8_t FIRST_GREEN = 0xAB;
constexpr uint8_t FIRST_BLUE = 0xAC;
constexpr uint8_t SECOND_RED = 0xAD;
constexpr uint8_t SECOND_GREEN = 0xAE;
constexpr uint8_t SECOND_BLUE = 0xAF;
constexpr uint8_t CHANNEL_CODES_PER_HALF = 3;

// The order must follow the red, green, blue order of the codes, because FillReport casts a number
// to this type.
enum class Channel { Red, Green, Blue };

uint8_t ChannelOf(const LedColor& led, Channel channel)
{
    switch (channel) {
    case Channel::Red:
        return HeadsetChannelValue(led.red, led.brightness);
    case Channel::Green:
        return HeadsetChannelValue(led.green, led.brightness);
    default:
        return HeadsetChannelValue(led.blue, led.brightness);
    }
}

void FillReport(const LedColorFrame& leds, const HeadsetReportSlot& slot, HeadsetLedReport& report)
{
    // Clears byte 3 and the tail, and also byte 10 for the second half, which has only six LEDs.
    report.fill(0);
    report[0] = HEADSET_LED_REPORT_ID;
    report[HEADSET_REPORT_BYTE_TARGET] = slot.target;
    report[HEADSET_REPORT_BYTE_CODE] = slot.code;
    const bool secondHalf = slot.code >= SECOND_RED;
    // Code 0xAE gives 4, and 4 % 3 = 1, which is Green; 0xAB gives 1 and so Green too.
    const auto channel =
        static_cast<Channel>((slot.code - FIRST_RED) % CHANNEL_CODES_PER_HALF);
    const size_t first = secondHalf ? HEADSET_FIRST_HALF_LEDS : 0;
    const size_t end = secondHalf ? HEADSET_FRAME_LED_COUNT : HEADSET_FIRST_HALF_LEDS;
    for (size_t led = first; led < end; ++led) {
        // Values start at byte 4 in either half: LED 7 lands in byte 4 and LED 12 in byte 9.
        report[HEADSET_REPORT_BYTE_VALUES + led - first] = ChannelOf(leds.Get(led), channel);
    }
}

}  // namespace

const HeadsetReportSlot HEADSET_FRAME_ORDER[HEADSET_FRAME_REPORT_COUNT] = {
    {TARGET_A, FIRST_RED},   {TARGET_A, SECOND_RED},   {TARGET_B, FIRST_RED},
    {TARGET_B, SECOND_RED},  {TARGET_A, FIRST_GREEN},  {TARGET_A, SECOND_GREEN},
    {TARGET_B, FIRST_GREEN}, {TARGET_B, SECOND_GREEN}, {TARGET_A, FIRST_BLUE},
    {TARGET_A, SECOND_BLUE}, {TARGET_B, FIRST_BLUE},   {TARGET_B, SECOND_BLUE},
};

uint8_t HeadsetChannelValue(uint8_t channel, uint8_t brightness)
{
    // Channel 200 at brightness 128 gives 100; 255 at 255 gives 254 and is then cut to 247.
    const unsigned value = static_cast<unsigned>(channel) * brightness / 256;
    return static_cast<uint8_t>(value > HEADSET_CHANNEL_CAP ? HEADSET_CHANNEL_CAP : value);
}

void BuildHeadsetLedFrame(const LedColorFrame& leds, HeadsetLedFrame& frame)
{
    for (size_t index = 0; index < HEADSET_FRAME_REPORT_COUNT; ++index) {
        FillReport(leds, HEADSET_FRAME_ORDER[index], frame[index]);
    }
}
