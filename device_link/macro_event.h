#pragma once
// A stored macro step ({"Action", "Button", "Type", "Delay"}) in the 4-byte
// form the device plays. Macro and shooting-pattern images are built from it.

#include <json/json.h>

#include <cstdint>

struct MacroDeviceEvent {
    std::uint8_t delayLow;
    std::uint8_t delayHigh;
    std::uint8_t type;  // bit 7 set for a press ("down")
    std::uint8_t button;
};
static_assert(sizeof(MacroDeviceEvent) == 4, "the device takes 4 bytes per event");

// The wait the device plays for a stored "Delay" (a decimal string or a
// number). The macro editor shows every delay outside 0..65535, negative ones
// included, as 65535; the device plays exactly that instead of the low 16 bits
// of the number.
std::uint16_t MacroDelayMilliseconds(const Json::Value& delay);

// Fills the device form of one stored event; always true.
bool ReadMacroEvent(const Json::Value& event, MacroDeviceEvent& deviceEvent);
