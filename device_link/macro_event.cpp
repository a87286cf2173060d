#include "device_link/macro_event.h"

#include <climits>
#include <cstdlib>
#include <string>

#include "device_link/json_read.h"

namespace {

const std::uint8_t PRESS_FLAG = 0x80;
const std::uint32_t LONGEST_DELAY = 0xFFFF;

// A signed decimal the way the editor reads it: leading digits count, text
// that is no number is 0, and the value saturates at the 32-bit limits.
long ParseSignedDecimal(const std::string& text)
{
    long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > INT32_MAX) {
        return INT32_MAX;
    }
    if (value < INT32_MIN) {
        return INT32_MIN;
    }
    return static_cast<long>(value);
}

}  // namespace

std::uint16_t MacroDelayMilliseconds(const Json::Value& delay)
{
    // Taken as unsigned, as the editor does, so a negative delay is a long one.
    const std::uint32_t milliseconds = static_cast<std::uint32_t>(ParseSignedDecimal(JsonToString(delay)));
    return static_cast<std::uint16_t>(milliseconds > LONGEST_DELAY ? LONGEST_DELAY : milliseconds);
}

bool ReadMacroEvent(const Json::Value& event, MacroDeviceEvent& deviceEvent)
{
    const bool pressed = JsonString(event, "Action") == "down";
    const std::uint16_t delay = MacroDelayMilliseconds(JsonMember(event, "Delay"));
    deviceEvent.delayLow = static_cast<std::uint8_t>(delay & 0xFF);
    deviceEvent.delayHigh = static_cast<std::uint8_t>(delay >> 8);
    deviceEvent.type = static_cast<std::uint8_t>(JsonInt(event, "Type"));
    if (pressed) {
        deviceEvent.type |= PRESS_FLAG;
    }
    deviceEvent.button = static_cast<std::uint8_t>(JsonInt(event, "Button"));
    return true;
}
