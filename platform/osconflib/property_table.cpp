/*
 * Describes the supported properties in one constant table and finds a row by name.
 * PropertyControl looks up the name of a call here, then lets the row decide whether the device's
 * flow has the property, which parameter must come with it, how the value's bits are read and
 * which values are accepted. The rows never change at run time: written values are kept in
 * LibraryState, and a row's default text answers reads only while no value is stored there.
 */
#include "platform/osconflib/property_table.h"

#include <cwchar>

namespace {

constexpr unsigned BOTH_FLOWS = FLOW_BIT_OUTPUT | FLOW_BIT_INPUT;
// A double holds both limits exactly, so with them every 32-bit integer passes the range check.
constexpr double ANY_LOW = INT_MIN;
constexpr double ANY_HIGH = INT_MAX;

// The columns follow PropertyRow's field order: name, flows, kind, parameter rule, read-only,
// minimum, maximum, default. Both ends of the range are accepted, so MagicVoice_Selection takes 0
// to 3 and refuses 4. Read-only rows carry 0, 0 as a filler, since a write to them is refused
// whatever its value; that is why GetAAMaxVol can default to 100.
const PropertyRow PROPERTIES[] = {
    {L"GetSupportFeature", BOTH_FLOWS, ValueKind::FEATURE_LIST, ParamRule::NONE, true, 0, 0, L"0,0,0,0,0,0,0"},
    {L"MuteControl", FLOW_BIT_INPUT, ValueKind::INTEGER, ParamRule::NONE, false, 0, 1, L"0"},
    {L"AAMuteControl", FLOW_BIT_INPUT, ValueKind::INTEGER, ParamRule::NONE, false, 0, 1, L"0"},
    {L"VolumeScalarControl", FLOW_BIT_INPUT, ValueKind::REAL, ParamRule::CHANNEL_ALL, false, 0, 1, L"0.5"},
    {L"AAVolumeScalarControl", FLOW_BIT_INPUT, ValueKind::REAL, ParamRule::CHANNEL_FIRST, false, 0, 1, L"0.5"},
    {L"VolumeControl", FLOW_BIT_INPUT, ValueKind::INTEGER, ParamRule::CHANNEL_ALL, false, ANY_LOW, ANY_HIGH, L"100"},
    {L"AAVolumeControl", FLOW_BIT_INPUT, ValueKind::INTEGER, ParamRule::CHANNEL_FIRST, false, ANY_LOW, ANY_HIGH,
     L"100"},
    {L"GetAAMaxVol", FLOW_BIT_INPUT, ValueKind::INTEGER, ParamRule::NONE, true, 0, 0, L"100"},
    {L"Enable_MAGICVOICE", FLOW_BIT_INPUT, ValueKind::INTEGER, ParamRule::NONE, false, 0, 1, L"0"},
    {L"Enable_MICECHO", FLOW_BIT_INPUT, ValueKind::INTEGER, ParamRule::NONE, false, 0, 1, L"0"},
    {L"Enable_ENC_LFX", FLOW_BIT_INPUT, ValueKind::INTEGER, ParamRule::NONE, false, 0, 1, L"0"},
    {L"MagicVoice_Selection", FLOW_BIT_INPUT, ValueKind::INTEGER, ParamRule::NONE, false, 0, 3, L"0"},
    {L"VirtualSurroundEffectControl", FLOW_BIT_OUTPUT, ValueKind::INTEGER, ParamRule::SURROUND, false, 0, 1, L"0"},
    {L"Enable_EQ_GFX", FLOW_BIT_OUTPUT, ValueKind::INTEGER, ParamRule::NONE, false, 0, 1, L"0"},
    {L"Enable_RFX_GFX", FLOW_BIT_OUTPUT, ValueKind::INTEGER, ParamRule::NONE, false, 0, 1, L"0"},
    {L"EQ_Slider1", FLOW_BIT_OUTPUT, ValueKind::INTEGER, ParamRule::NONE, false, ANY_LOW, ANY_HIGH, L"0"},
    {L"EQ_Slider2", FLOW_BIT_OUTPUT, ValueKind::INTEGER, ParamRule::NONE, false, ANY_LOW, ANY_HIGH, L"0"},
    {L"EQ_Slider3", FLOW_BIT_OUTPUT, ValueKind::INTEGER, ParamRule::NONE, false, ANY_LOW, ANY_HIGH, L"0"},
    {L"EQ_Slider4", FLOW_BIT_OUTPUT, ValueKind::INTEGER, ParamRule::NONE, false, ANY_LOW, ANY_HIGH, L"0"},
    {L"EQ_Slider5", FLOW_BIT_OUTPUT, ValueKind::INTEGER, ParamRule::NONE, false, ANY_LOW, ANY_HIGH, L"0"},
    {L"EQ_Slider6", FLOW_BIT_OUTPUT, ValueKind::INTEGER, ParamRule::NONE, false, ANY_LOW, ANY_HIGH, L"0"},
    {L"EQ_Slider7", FLOW_BIT_OUTPUT, ValueKind::INTEGER, ParamRule::NONE, false, ANY_LOW, ANY_HIGH, L"0"},
    {L"EQ_Slider8", FLOW_BIT_OUTPUT, ValueKind::INTEGER, ParamRule::NONE, false, ANY_LOW, ANY_HIGH, L"0"},
    {L"EQ_Slider9", FLOW_BIT_OUTPUT, ValueKind::INTEGER, ParamRule::NONE, false, ANY_LOW, ANY_HIGH, L"0"},
    {L"EQ_Slider10", FLOW_BIT_OUTPUT, ValueKind::INTEGER, ParamRule::NONE, false, ANY_LOW, ANY_HIGH, L"0"},
    {L"RFX_ENVIRONMENT", FLOW_BIT_OUTPUT, ValueKind::INTEGER, ParamRule::NONE, false, ANY_LOW, ANY_HIGH, L"0"},
    {L"RFX_ROOMSIZE", FLOW_BIT_OUTPUT, ValueKind::INTEGER, ParamRule::NONE, false, ANY_LOW, ANY_HIGH, L"0"},
};

}  // namespace

const PropertyRow* FindProperty(const wchar_t* name)
{
    if (name == nullptr) {
        return nullptr;
    }
    // The comparison is exact and case-sensitive, and the first match wins, so a second row with
    // the same name would never be reached.
    for (const PropertyRow& row : PROPERTIES) {
        if (std::wcscmp(row.name, name) == 0) {
            // Points into the constant table, so the caller may keep it and must not free it.
            return &row;
        }
    }
    return nullptr;
}
