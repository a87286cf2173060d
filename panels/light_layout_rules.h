#pragma once
// Which groups of the lighting panel a device's light mode uses: the enable
// matrix as data, one rule per kind of device. Each rule is a preamble applied for every mode, then
// the row of the mode (or the rule's fallback row). A field left at Keep is
// not touched, so the control keeps whatever state it had.

#include <cstdint>
#include <initializer_list>
#include <vector>

// The rules by name. A device kind's row names its rule (devices/device_kind.h);
// the panel knows no device types.
enum class LightLayoutRuleId : uint8_t {
    None,  // the panel lays nothing out
    Keyboard,
    Mouse,
    MousePad,  // the mouse pad and the headsets share it
    Hub,
};

enum class LayoutSwitch : int8_t { Keep = -1, Off = 0, On = 1 };

struct LightLayoutRow {
    // The mode numbers the row serves; empty for a preamble or fallback.
    std::vector<int> modes;
    LayoutSwitch colorCheck = LayoutSwitch::Keep;     // "deng_7color_check" enabled
    LayoutSwitch colorLayout = LayoutSwitch::Keep;    // "deng_color_layout" enabled
    LayoutSwitch paletteLayout = LayoutSwitch::Keep;  // "colorpallet_layout" enabled
    LayoutSwitch brightness = LayoutSwitch::Keep;     // "deng_light_layout" enabled
    LayoutSwitch speed = LayoutSwitch::Keep;          // "deng_speed_layout" enabled
    LayoutSwitch direction = LayoutSwitch::Keep;      // "deng_fx_layout" enabled
    LayoutSwitch lightColor = LayoutSwitch::Keep;     // "light_color_layout" enabled
    LayoutSwitch sameMode = LayoutSwitch::Keep;       // ShowSameMode's argument
    LayoutSwitch speedShown = LayoutSwitch::Keep;     // "deng_speed_layout" visible
    LayoutSwitch quvaShown = LayoutSwitch::Keep;      // "light_combo_QUVAmodeSelectLayout" visible
    LayoutSwitch customShown = LayoutSwitch::Keep;    // "lightcustom_layout" visible
    // Language keys of the two direction checks' captions; null keeps them.
    const wchar_t* leftCaption = nullptr;   // "deng_FXL_check"
    const wchar_t* rightCaption = nullptr;  // "deng_FXR_check"
};

struct LightLayoutRule {
    LightLayoutRow preamble;
    std::vector<LightLayoutRow> rows;
    LightLayoutRow fallback;
};

// Null for LightLayoutRuleId::None.
const LightLayoutRule* FindLightLayoutRule(LightLayoutRuleId id);

// The rule's preamble is applied first, then this row.
const LightLayoutRow& FindLightLayoutRow(const LightLayoutRule& rule, int mode);
