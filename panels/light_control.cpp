/*
 * Drives the lighting panel: it fills the mode list, shows a light record in the child controls
 * and reads the controls' current values back. Children are found by name, mostly through Child,
 * which caches the pointer, and a setter does nothing when its child is missing. Selecting a mode
 * also runs UpdateLayout, which applies the layout rule's preamble and then the mode's row to
 * enable, show or caption parts of the panel. While ShowLightRecord runs, m_showingRecord is set,
 * so code reacting to a child can ask IsShowingRecordAround whether a record is being shown.
 */
#include "panels/light_control.h"

#include <cstdio>
#include <new>

#include "panels/light_layout_rules.h"
#include "platform/duilib/color_palette.h"
#include "platform/duilib/list_elements.h"
#include "platform/duilib/option.h"
#include "platform/duilib/progress.h"

namespace {

const wchar_t LIGHT_CONTROL_CLASS[] = L"LightControl";
constexpr int MODE_ITEM_HEIGHT = 30;
// Supplies the alpha byte for colours built from a record, and is the colour reported when there
// is no palette.
constexpr DWORD OPAQUE_BLACK = 0xFF000000;

// FindChild compares these names with GetName; a name that matches no control makes the setter
// using it do nothing.
const wchar_t PALETTE[] = L"deng_Color_Pallet";
const wchar_t MODE_COMBO[] = L"light_combo_modeSelect";
const wchar_t BRIGHTNESS_SLIDER[] = L"deng_light_slider";
const wchar_t SPEED_SLIDER[] = L"deng_speed_slider";
const wchar_t SAME_MODE[] = L"deng_same_mode";
const wchar_t COLOR_BUTTON[] = L"deng_colordp_btn";
const wchar_t RED_EDIT[] = L"deng_edit_R";
const wchar_t GREEN_EDIT[] = L"deng_edit_G";
const wchar_t BLUE_EDIT[] = L"deng_edit_B";
const wchar_t COLORFUL_CHECK[] = L"deng_7color_check";
const wchar_t PRESET_COLOR_PREFIX[] = L"color_option_";
const wchar_t LEFT_CHECK[] = L"deng_FXL_check";
const wchar_t RIGHT_CHECK[] = L"deng_FXR_check";
const wchar_t CUSTOM_COMBO[] = L"light_combo_custommodeSelect";
const wchar_t QUVA_COMBO[] = L"light_combo_QUVAmodeSelect";

const wchar_t EFFECT_LAYOUT[] = L"lighteffect_layout";
const wchar_t COLOR_LAYOUT[] = L"deng_color_layout";
const wchar_t PALETTE_LAYOUT[] = L"colorpallet_layout";
const wchar_t BRIGHTNESS_LAYOUT[] = L"deng_light_layout";
const wchar_t SPEED_LAYOUT[] = L"deng_speed_layout";
const wchar_t DIRECTION_LAYOUT[] = L"deng_fx_layout";
const wchar_t LIGHT_COLOR_LAYOUT[] = L"light_color_layout";
const wchar_t CUSTOM_LAYOUT[] = L"lightcustom_layout";
const wchar_t QUVA_LAYOUT[] = L"light_combo_QUVAmodeSelectLayout";

// Passed to GetInterface before the cast in Child; a control that does not answer to the name
// counts as missing.
const wchar_t PALETTE_INTERFACE[] = L"ColorPalette";
const wchar_t COMBO_INTERFACE[] = L"Combo";
const wchar_t SLIDER_INTERFACE[] = L"Slider";
const wchar_t OPTION_INTERFACE[] = L"Option";

CDuiString DecimalText(int value)
{
    // Sixteen characters hold any 32-bit int: -2147483648 takes 11 and the terminator one more.
    wchar_t text[16];
    std::swprintf(text, sizeof(text) / sizeof(text[0]), L"%d", value);
    return text;
}

// Sets the record showing flag for one showing and puts back what was there,
// so a record shown from a handler of another showing keeps the outer one.
class ShowingRecordScope {
public:
    // The old value is saved before the flag is raised, so a nested scope saves true and leaves
    // true behind.
    explicit ShowingRecordScope(bool& flag) : m_flag(flag), m_previous(flag) { m_flag = true; }
    // Runs on every way out of the scope, including ShowLightRecord's early return when the QUVA
    // combo is missing.
    ~ShowingRecordScope() { m_flag = m_previous; }
    ShowingRecordScope(const ShowingRecordScope&) = delete;
    ShowingRecordScope& operator=(const ShowingRecordScope&) = delete;

private:
    bool& m_flag;
    bool m_previous;
};

}  // namespace

CControlUI* CreateLightControlUI()
{
    // Null when memory runs out, as nothrow new reports failure that way instead of throwing.
    return new (std::nothrow) CLightControlUI;
}

LPCTSTR CLightControlUI::GetClass() const
{
    return LIGHT_CONTROL_CLASS;
}

LPVOID CLightControlUI::GetInterface(LPCTSTR name)
{
    // Wrapping name in a CDuiString compares the text, not the pointers. The panel's own class
    // name yields the CLightControlUI pointer that IsShowingRecordAround casts back to.
    return CDuiString(name) == LIGHT_CONTROL_CLASS ? this : CHorizontalLayoutUI::GetInterface(name);
}

bool CLightControlUI::IsShowingRecordAround(CControlUI* control)
{
    // Starts at the control itself and climbs its parents. The nearest light panel decides; a null
    // control or one outside any light panel gives false.
    for (CControlUI* item = control; item != nullptr; item = item->GetParent()) {
        auto* panel = static_cast<CLightControlUI*>(item->GetInterface(LIGHT_CONTROL_CLASS));
        if (panel != nullptr) {
            return panel->IsShowingRecord();
        }
    }
    return false;
}

CControlUI* CLightControlUI::FindChild(const CDuiString& name)
{
    return FindFirst([&name](CControlUI* control) { return control->GetName() == name; });
}

template <class Control>
Control* CLightControlUI::Child(Control*& cache, const wchar_t* name, const wchar_t* interfaceName)
{
    // Only a hit is stored, so a child that is missing now is searched for again on the next call.
    // A stored pointer is not checked again, so the child has to live as long as the panel uses
    // it.
    if (cache == nullptr) {
        CControlUI* found = FindChild(name);
        if (found != nullptr) {
            // GetInterface hands back an untyped pointer, so interfaceName must be the one that
            // belongs to Control. A null interfaceName suits only CControlUI caches, as nothing
            // then checks the type.
            cache = interfaceName != nullptr
                        ? static_cast<Control*>(found->GetInterface(interfaceName))
                        : static_cast<Control*>(found);
        }
    }
    return cache;
}

// ---- Mode list and record ---------------------------------------------------

void CLightControlUI::SetModeList(const std::vector<CDuiString>& names,
                                  const std::vector<int>& visible, int maxBrightness, int maxSpeed)
{
    CComboUI* combo = Child(m_modeCombo, MODE_COMBO, COMBO_INTERFACE);
    if (combo == nullptr) {
        return;
    }
    combo->RemoveAll();
    // An item's index is its mode number, because SelectMode passes the mode straight to the
    // combo. Modes that are not offered are therefore added hidden; leaving them out would shift
    // the later ones.
    for (size_t index = 0; index < names.size(); ++index) {
        auto* item = new (std::nothrow) CListLabelElementUI;
        if (item == nullptr) {
            return;
        }
        item->SetFixedHeight(MODE_ITEM_HEIGHT);
        item->SetText(names[index]);
        item->SetUserData(names[index]);
        item->SetResourceText(true);
        // A visible list shorter than names hides the rest: with 5 names and 3 entries, items 3
        // and 4 are hidden.
        item->SetVisible(index < visible.size() && visible[index] != 0);
        combo->Add(item);
    }
    CSliderUI* brightness = Child(m_brightnessSlider, BRIGHTNESS_SLIDER, SLIDER_INTERFACE);
    // Without the brightness slider the speed maximum is not set either.
    if (brightness == nullptr) {
        return;
    }
    brightness->SetMaxValue(maxBrightness);
    if (CSliderUI* speed = Child(m_speedSlider, SPEED_SLIDER, SLIDER_INTERFACE)) {
        speed->SetMaxValue(maxSpeed);
    }
}

void CLightControlUI::ShowLightRecord(LightInfoRecord record)
{
    // Raised before the first setter, so a handler that runs during any of them already sees the
    // flag.
    ShowingRecordScope showing(m_showingRecord);
    SelectMode(record.mode);
    SetBrightness(record.brightness);
    SetSpeed(record.speed);
    SetRedText(DecimalText(record.red));
    SetGreenText(DecimalText(record.green));
    SetBlueText(DecimalText(record.blue));
    // Packs 0xAARRGGBB: red 255, green 128, blue 0 gives 0xFFFF8000. Nothing masks the channels,
    // so each must lie within 0-255 or it spills into its neighbour.
    const DWORD color = OPAQUE_BLACK | static_cast<DWORD>(record.red) << 16 |
                        static_cast<DWORD>(record.green) << 8 | record.blue;
    SetPaletteColor(color);
    // SetPaletteColor colours the button only when the palette exists; this call covers a panel
    // without one.
    SetColorButton(color);
    SetMultiColor(record.colorful);
    CComboUI* quva = Child(m_quvaCombo, QUVA_COMBO, COMBO_INTERFACE);
    // A panel without this combo ends here: the custom group and direction stay as they were and
    // the closing layout pass is skipped.
    if (quva == nullptr) {
        return;
    }
    quva->SelectItem1(record.quvaMode, false, false);
    SelectCustomMode(record.customGroup);
    SetDirection(record.direction);
    // Applied again from the record's own mode, so the row has the last word after the setters and
    // is in place even when SelectMode found no mode combo.
    UpdateLayout(m_layoutRule, record.mode);
}

// ---- Selections ---------------------------------------------------------------

void CLightControlUI::SelectMode(int mode)
{
    CComboUI* combo = Child(m_modeCombo, MODE_COMBO, COMBO_INTERFACE);
    if (combo == nullptr) {
        return;
    }
    combo->SelectItem1(mode, false, false);
    // The layout follows the requested mode, not what the combo ended up selecting.
    UpdateLayout(m_layoutRule, mode);
}

int CLightControlUI::GetMode()
{
    CComboUI* combo = Child(m_modeCombo, MODE_COMBO, COMBO_INTERFACE);
    // -1 stands for a missing combo, so check the result before using it as an index.
    return combo != nullptr ? combo->GetCurSel() : -1;
}

void CLightControlUI::SelectCustomMode(int index)
{
    if (CComboUI* combo = Child(m_customCombo, CUSTOM_COMBO, COMBO_INTERFACE)) {
        combo->SelectItem1(index, false, false);
    }
}

int CLightControlUI::GetCustomMode()
{
    CComboUI* combo = Child(m_customCombo, CUSTOM_COMBO, COMBO_INTERFACE);
    return combo != nullptr ? combo->GetCurSel() : -1;
}

void CLightControlUI::SelectQuvaMode(int index)
{
    if (CComboUI* combo = Child(m_quvaCombo, QUVA_COMBO, COMBO_INTERFACE)) {
        combo->SelectItem1(index, false, false);
    }
}

int CLightControlUI::GetQuvaMode()
{
    CComboUI* combo = Child(m_quvaCombo, QUVA_COMBO, COMBO_INTERFACE);
    return combo != nullptr ? combo->GetCurSel() : -1;
}

// ---- Values ---------------------------------------------------------------------

void CLightControlUI::SetBrightness(int value)
{
    if (CSliderUI* slider = Child(m_brightnessSlider, BRIGHTNESS_SLIDER, SLIDER_INTERFACE)) {
        slider->SetValue(value);
    }
}

int CLightControlUI::GetBrightness()
{
    CSliderUI* slider = Child(m_brightnessSlider, BRIGHTNESS_SLIDER, SLIDER_INTERFACE);
    // 0 also stands for a missing slider and cannot be told from a slider that is at 0.
    return slider != nullptr ? slider->GetValue() : 0;
}

void CLightControlUI::SetSpeed(int value)
{
    if (CSliderUI* slider = Child(m_speedSlider, SPEED_SLIDER, SLIDER_INTERFACE)) {
        slider->SetValue(value);
    }
}

int CLightControlUI::GetSpeed()
{
    CSliderUI* slider = Child(m_speedSlider, SPEED_SLIDER, SLIDER_INTERFACE);
    return slider != nullptr ? slider->GetValue() : 0;
}

// The cache must be the member that belongs to the name: once it is filled, the name is not looked
// at again.
void CLightControlUI::SetEditText(CControlUI*& cache, const wchar_t* name, LPCTSTR text)
{
    if (CControlUI* edit = Child(cache, name, nullptr)) {
        edit->SetText(text);
    }
}

CDuiString CLightControlUI::GetEditText(CControlUI*& cache, const wchar_t* name)
{
    CControlUI* edit = Child(cache, name, nullptr);
    return edit != nullptr ? edit->GetText() : CDuiString();
}

void CLightControlUI::SetRedText(LPCTSTR text)
{
    SetEditText(m_redEdit, RED_EDIT, text);
}

CDuiString CLightControlUI::GetRedText()
{
    return GetEditText(m_redEdit, RED_EDIT);
}

void CLightControlUI::SetGreenText(LPCTSTR text)
{
    SetEditText(m_greenEdit, GREEN_EDIT, text);
}

CDuiString CLightControlUI::GetGreenText()
{
    return GetEditText(m_greenEdit, GREEN_EDIT);
}

void CLightControlUI::SetBlueText(LPCTSTR text)
{
    SetEditText(m_blueEdit, BLUE_EDIT, text);
}

CDuiString CLightControlUI::GetBlueText()
{
    return GetEditText(m_blueEdit, BLUE_EDIT);
}

// ---- Colours --------------------------------------------------------------------

void CLightControlUI::SetPaletteColor(DWORD color)
{
    CColorPaletteUI* palette = Child(m_palette, PALETTE, PALETTE_INTERFACE);
    if (palette == nullptr) {
        return;
    }
    palette->SetSelectColor(color);
    // Keeps the colour button in step with the palette whenever the colour is set through here.
    SetColorButton(color);
}

DWORD CLightControlUI::GetPaletteColor()
{
    CColorPaletteUI* palette = Child(m_palette, PALETTE, PALETTE_INTERFACE);
    return palette != nullptr ? palette->GetSelectColor() : OPAQUE_BLACK;
}

void CLightControlUI::SetColorButton(DWORD color)
{
    if (CControlUI* button = Child(m_colorButton, COLOR_BUTTON, nullptr)) {
        button->SetBkColor(color);
    }
}

DWORD CLightControlUI::GetPresetColor(int n)
{
    // With n = 3 this reads color_option_3. The name varies with n, so the child is searched for
    // on each call instead of being cached; 0 is the answer when no such option exists.
    CControlUI* option = FindChild(CDuiString(PRESET_COLOR_PREFIX) + DecimalText(n));
    return option != nullptr ? option->GetBkColor() : 0;
}

// ---- Checks -----------------------------------------------------------------------

void CLightControlUI::SetMultiColor(int flag)
{
    if (COptionUI* check = Child(m_colorfulCheck, COLORFUL_CHECK, OPTION_INTERFACE)) {
        check->Selected(flag != 0, true);
    }
}

bool CLightControlUI::IsMultiColor()
{
    COptionUI* check = Child(m_colorfulCheck, COLORFUL_CHECK, OPTION_INTERFACE);
    return check != nullptr && check->IsSelected();
}

void CLightControlUI::SetDirection(int flag)
{
    COptionUI* left = Child(m_leftCheck, LEFT_CHECK, OPTION_INTERFACE);
    COptionUI* right = Child(m_rightCheck, RIGHT_CHECK, OPTION_INTERFACE);
    // Both checks must exist before either changes, so the pair is not left half updated. A
    // non-zero flag selects left and clears right; 0 does the reverse.
    if (left == nullptr || right == nullptr) {
        return;
    }
    left->Selected(flag != 0, false);
    right->Selected(flag == 0, false);
}

void CLightControlUI::ShowSameMode(int flag)
{
    if (CControlUI* sameMode = Child(m_sameMode, SAME_MODE, nullptr)) {
        // The layout row's request is not enough: while m_sameModeAllowed is 0, a row that
        // switches this on still leaves it hidden.
        sameMode->SetVisible(m_sameModeAllowed != 0 && flag != 0);
    }
}

void CLightControlUI::SetSameModeAllowed(int flag)
{
    // Only the low byte is kept, so 0x100 counts as not allowed.
    m_sameModeAllowed = static_cast<uint8_t>(flag & 0xFF);
    // Storing the flag changes nothing on screen. Running the current mode's row again lets
    // ShowSameMode apply it, unless the preamble and the row both leave sameMode at Keep.
    UpdateLayout(m_layoutRule, GetMode());
}

// ---- Enable matrix ------------------------------------------------------------------

void CLightControlUI::UpdateLayout(LightLayoutRuleId ruleId, int mode)
{
    const LightLayoutRule* rule = FindLightLayoutRule(ruleId);
    // A rule id that is not found leaves the panel as it is.
    if (rule == nullptr) {
        return;
    }
    if (CControlUI* effect = FindChild(EFFECT_LAYOUT)) {
        effect->SetEnabled(true);
    }
    // The order matters: the preamble sets the state common to the rule and the mode's row
    // overrides it. Where the row says Keep, the preamble's value stands; where both do, the state
    // from before the call remains.
    ApplyLayoutRow(rule->preamble);
    ApplyLayoutRow(FindLightLayoutRow(*rule, mode));
}

void CLightControlUI::ApplyLayoutRow(const LightLayoutRow& row)
{
    struct Switch {
        LayoutSwitch value;
        const wchar_t* name;
        // The setter is stored with each entry, so one loop handles both enabling and showing.
        void (CControlUI::*set)(bool);
    };
    // The speed layout stands twice because enabling and showing are separate: speed Off with
    // speedShown Keep disables it and leaves its visibility alone.
    const Switch switches[] = {
        {row.colorCheck, COLORFUL_CHECK, &CControlUI::SetEnabled},
        {row.colorLayout, COLOR_LAYOUT, &CControlUI::SetEnabled},
        {row.paletteLayout, PALETTE_LAYOUT, &CControlUI::SetEnabled},
        {row.brightness, BRIGHTNESS_LAYOUT, &CControlUI::SetEnabled},
        {row.speed, SPEED_LAYOUT, &CControlUI::SetEnabled},
        {row.direction, DIRECTION_LAYOUT, &CControlUI::SetEnabled},
        {row.lightColor, LIGHT_COLOR_LAYOUT, &CControlUI::SetEnabled},
        {row.speedShown, SPEED_LAYOUT, &CControlUI::SetVisible},
        {row.quvaShown, QUVA_LAYOUT, &CControlUI::SetVisible},
        {row.customShown, CUSTOM_LAYOUT, &CControlUI::SetVisible},
    };
    for (const Switch& item : switches) {
        if (item.value == LayoutSwitch::Keep) {
            continue;
        }
        if (CControlUI* control = FindChild(item.name)) {
            (control->*item.set)(item.value == LayoutSwitch::On);
        }
    }
    if (row.sameMode != LayoutSwitch::Keep) {
        // Goes through ShowSameMode instead of the table because its visibility also depends on
        // m_sameModeAllowed.
        ShowSameMode(row.sameMode == LayoutSwitch::On ? 1 : 0);
    }
    const wchar_t* captions[][2] = {{row.leftCaption, LEFT_CHECK}, {row.rightCaption, RIGHT_CHECK}};
    for (const auto& caption : captions) {
        // A null caption leaves the check's present text, as Keep does for the switches.
        if (caption[0] == nullptr) {
            continue;
        }
        if (CControlUI* check = FindChild(caption[1])) {
            check->SetText(caption[0]);
        }
    }
}
