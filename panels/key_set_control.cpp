/*
 * Moves a key's three-byte function between the panel's controls and the stored assignment.
 * InitControls looks the controls up and has to run before the other methods, which use the saved
 * pointers and skip those that are null. To show a function, ShowKeyFunction has
 * DescribeKeyFunction decode it, fills the controls of its group and then selects the group's item
 * and page. To read one, GetKeyFunction collects the selected group's controls and lets
 * BuildKeyFunction encode them into m_assignment. The macro combo must be filled before a macro is
 * shown.
 */
#include "panels/key_set_control.h"

#include <cwchar>
#include <new>
#include <string>

#include "panels/key_tables/key_tables.h"
#include "platform/duilib/list_elements.h"
#include "platform/duilib/option.h"

namespace {

const wchar_t KEY_SET_CLASS[] = L"KeySetControl";
const wchar_t COMBO_INTERFACE[] = L"Combo";
const wchar_t OPTION_INTERFACE[] = L"Option";
const wchar_t TAB_INTERFACE[] = L"TabLayout";
constexpr int MACRO_ITEM_HEIGHT = 30;
constexpr int MODIFIER_CHECK_COUNT = 5;
const wchar_t MODIFIER_CHECK_PREFIX[] = L"key_ComBox_check_";

const wchar_t KEYSET_LAYOUT[] = L"keyset_layout";
const wchar_t FUNCTION_COMBO[] = L"keyset_function_combo";
const wchar_t FUNCTION_PAGES[] = L"function_switch_tablayout";
const wchar_t DEFAULT_BUTTON[] = L"key_butt_keydefalut";
const wchar_t* const SAVE_BUTTONS[] = {L"key_butt_keysave", L"key_butt_keycancel", L"key_butt_prosave"};
const wchar_t MOUSE_KEY_COMBO[] = L"keyset_mousekey_combo";
const wchar_t SWING_COMBO[] = L"keyset_mouseswing_combo";
const wchar_t SWING_COUNT_EDIT[] = L"keyset_mouseswing_num_edit";
const wchar_t SWING_DELAY_EDIT[] = L"keyset_mouseswing_delay_edit";
const wchar_t SWING_SPEED_EDIT[] = L"keyset_mouseswing_speed_edit";
const wchar_t WHEEL_COMBO[] = L"keyset_mousewheel_combo";
const wchar_t WHEEL_COUNT_EDIT[] = L"keyset_mousewheel_num_edit";
const wchar_t WHEEL_DELAY_EDIT[] = L"keyset_mousewheel_delay_edit";
const wchar_t WHEEL_SPEED_EDIT[] = L"keyset_mousewheel_speed_edit";
const wchar_t DPI_COMBO[] = L"keyset_mousedpi_combo";
const wchar_t FIRE_INTERVAL_EDIT[] = L"keyset_mousefire_interval_edit";
const wchar_t FIRE_COUNT_EDIT[] = L"keyset_mousefire_num_edit";
const wchar_t KEY_TEXT_EDIT[] = L"keyset_keyboard_text_edit";
const wchar_t MEDIA_COMBO[] = L"keyset_media_combo";
const wchar_t SYSTEM_COMBO[] = L"keyset_system_combo";
const wchar_t MACRO_COMBO[] = L"keyset_macro_combo";
const wchar_t MACRO_MODE_COMBO[] = L"keyset_macro_over_combo";
const wchar_t MACRO_CYCLE_LAYOUT[] = L"keyset_macro_cycle_layout";
const wchar_t MACRO_CYCLE_EDIT[] = L"keyset_macro_cycle_edit";
const wchar_t GUN_KEY_COMBO[] = L"keyset_gunkey_combo";
const wchar_t SHORTCUT_COMBO[] = L"keyset_combokey_combo";
const wchar_t TEXT_RESOLVER[] = L"text_test";

int SelectionOf(CComboUI* combo)
{
    return combo != nullptr ? combo->GetCurSel() : -1;
}

int ItemCountOf(CComboUI* combo)
{
    return combo != nullptr ? combo->GetCount() : 0;
}

// An index outside the combo selects nothing.
void SelectOrClear(CComboUI* combo, int index)
{
    if (combo == nullptr) {
        return;
    }
    const bool inside = index >= 0 && index < combo->GetCount();
    // An empty combo gives count 0, so even index 0 clears the selection. Both false arguments
    // keep the change quiet: no focus is taken and no selection event is raised, so code that
    // fills the panel does not look like the user.
    combo->SelectItem(inside ? index : -1, false, false);
}

// Reads as the decimal number the text starts with; anything else is 0.
int DecimalValue(const CDuiString& text)
{
    return static_cast<int>(std::wcstol(text.GetData(), nullptr, 10));
}

void SetVisibleIfAny(CControlUI* control, bool visible)
{
    if (control != nullptr) {
        control->SetVisible(visible);
    }
}

}  // namespace

CControlUI* CreateKeySetControlUI()
{
    return new (std::nothrow) CKeySetControlUI;
}

LPCTSTR CKeySetControlUI::GetClass() const
{
    return KEY_SET_CLASS;
}

LPVOID CKeySetControlUI::GetInterface(LPCTSTR name)
{
    return CDuiString(name) == KEY_SET_CLASS ? this : CHorizontalLayoutUI::GetInterface(name);
}

CControlUI* CKeySetControlUI::FindChild(const wchar_t* name)
{
    const CDuiString wanted(name);
    return FindFirst([&wanted](CControlUI* control) { return control->GetName() == wanted; });
}

CComboUI* CKeySetControlUI::FindCombo(const wchar_t* name)
{
    CControlUI* found = FindChild(name);
    // GetInterface is asked for the class before the cast, so a control that has the right name
    // but is no combo gives null instead of a wrongly typed pointer.
    return found != nullptr ? static_cast<CComboUI*>(found->GetInterface(COMBO_INTERFACE)) : nullptr;
}

void CKeySetControlUI::InitControls()
{
    m_keysetLayout = FindChild(KEYSET_LAYOUT);
    m_functionCombo = FindCombo(FUNCTION_COMBO);
    CControlUI* pages = FindChild(FUNCTION_PAGES);
    m_functionPages = pages != nullptr ? static_cast<CTabLayoutUI*>(pages->GetInterface(TAB_INTERFACE)) : nullptr;
    m_defaultButton = FindChild(DEFAULT_BUTTON);
    for (int index = 0; index < 3; ++index) {
        m_saveButtons[index] = FindChild(SAVE_BUTTONS[index]);
    }
    m_mouseKeyCombo = FindCombo(MOUSE_KEY_COMBO);
    m_swingCombo = FindCombo(SWING_COMBO);
    m_swingCountEdit = FindChild(SWING_COUNT_EDIT);
    m_swingDelayEdit = FindChild(SWING_DELAY_EDIT);
    m_swingSpeedEdit = FindChild(SWING_SPEED_EDIT);
    m_wheelCombo = FindCombo(WHEEL_COMBO);
    m_wheelCountEdit = FindChild(WHEEL_COUNT_EDIT);
    m_wheelDelayEdit = FindChild(WHEEL_DELAY_EDIT);
    m_wheelSpeedEdit = FindChild(WHEEL_SPEED_EDIT);
    m_dpiCombo = FindCombo(DPI_COMBO);
    m_fireIntervalEdit = FindChild(FIRE_INTERVAL_EDIT);
    m_fireCountEdit = FindChild(FIRE_COUNT_EDIT);
    m_keyTextEdit = FindChild(KEY_TEXT_EDIT);
    m_mediaCombo = FindCombo(MEDIA_COMBO);
    m_systemCombo = FindCombo(SYSTEM_COMBO);
    m_macroCombo = FindCombo(MACRO_COMBO);
    m_macroModeCombo = FindCombo(MACRO_MODE_COMBO);
    m_macroCycleLayout = FindChild(MACRO_CYCLE_LAYOUT);
    m_macroCycleEdit = FindChild(MACRO_CYCLE_EDIT);
    m_gunKeyCombo = FindCombo(GUN_KEY_COMBO);
    m_shortcutCombo = FindCombo(SHORTCUT_COMBO);
    m_textResolver = FindChild(TEXT_RESOLVER);
}

// ---- Macro list -------------------------------------------------------------------

void CKeySetControlUI::SetMacroList(const std::vector<CDuiString>& names)
{
    // Names are added after the items already in the combo, in the order given; an item's position
    // is the macro number that BuildMacro stores.
    for (const CDuiString& name : names) {
        AddMacroItem(name);
    }
    // Leaves no macro chosen, so the macro group builds nothing until the user or ShowKeyFunction
    // selects one.
    SelectOrClear(m_macroCombo, -1);
}

void CKeySetControlUI::AddMacroItem(const CDuiString& name)
{
    if (m_macroCombo == nullptr) {
        return;
    }
    auto* item = new (std::nothrow) CListLabelElementUI;
    if (item == nullptr) {
        return;
    }
    // Macro names are the user's own: shown as stored, never looked up.
    item->SetFixedHeight(MACRO_ITEM_HEIGHT);
    item->SetText(name);
    m_macroCombo->Add(item);
}

void CKeySetControlUI::RemoveMacroItem(int index)
{
    if (m_macroCombo != nullptr && index >= 0) {
        // The items behind the removed one move up a place, so item 2 becomes 1 when item 1 goes.
        // The positions are stored as macro numbers, so the caller's macro list has to shrink in
        // the same place.
        m_macroCombo->RemoveAt(index);
    }
}

void CKeySetControlUI::RenameMacroItem(int index, const CDuiString& name)
{
    if (m_macroCombo == nullptr || index < 0 || name.IsEmpty()) {
        return;
    }
    if (CControlUI* item = m_macroCombo->GetItemAt(index)) {
        item->SetText(name);
    }
}

void CKeySetControlUI::SetDeviceType(int type)
{
    m_deviceType = type;
    if (type != 1) {
        return;
    }
    // Hiding keeps the items in the combo, so the positions of the others do not move and a lookup
    // by tag still finds the hidden ones.
    for (const int tag : {KeyGroupDpi, KeyGroupGunKey}) {
        const int index = FindFunctionItem(tag);
        // A found index also proves that the function combo exists, since a missing one counts as
        // having no items.
        if (index >= 0) {
            m_functionCombo->GetItemAt(index)->SetVisible(false);
        }
    }
}

// ---- Assignment ----------------------------------------------------------------------

void CKeySetControlUI::SetKey(const KeyAssignment& assignment)
{
    // The whole assignment is stored first because ShowKeyFunction compares the half with the
    // stored default.
    m_assignment = assignment;
    ShowKeyFunction(m_assignment.current);
}

void CKeySetControlUI::ShowDefaultAssignment()
{
    // Changes the controls but not the stored current half, which follows only when GetKeyFunction
    // reads the panel.
    ShowKeyFunction(m_assignment.defaultCode);
}

void CKeySetControlUI::ShowCurrentAssignment()
{
    ShowKeyFunction(m_assignment.current);
}

void CKeySetControlUI::SetCurrentAssignment(const KeyCode& current)
{
    // Nothing is redrawn here. A captured key has to be in the current half before GetKeyFunction
    // runs, because the key group takes its code from there.
    m_assignment.current = current;
}

KeyAssignment CKeySetControlUI::GetKeyFunction()
{
    KeyCode built = {};
    // A false result means there was nothing complete to encode, and the current half is returned
    // as it stood.
    if (BuildKeyFunction(ReadControls(), m_assignment.current, m_assignment.defaultCode, built)) {
        m_assignment.current = built;
    }
    return m_assignment;
}

void CKeySetControlUI::ShowKeyFunction(const KeyCode& half)
{
    // The view has to be finished before anything is cleared below, because half can refer to
    // m_assignment.current itself. The macro combo's item count decides whether a macro number is
    // still known.
    const KeyFunctionView view = DescribeKeyFunction(half, m_assignment.defaultCode, ItemCountOf(m_macroCombo));
    FillControls(view);
    // The type byte stays, so the half is still a keyboard function, now with no key.
    if (view.clearsKey) {
        m_assignment.current.parameter = 0;
        m_assignment.current.code = 0;
    }
    // With no group, or with a group the function combo does not offer, the editing area is hidden
    // and the combo and page stay as they were.
    const int item = view.group == NoKeyFunctionGroup ? -1 : FindFunctionItem(view.group);
    if (item < 0) {
        ShowKeysetLayout(false);
        return;
    }
    ShowKeysetLayout(true);
    // The quiet selection raises no event that could turn the page, so the page is switched
    // explicitly.
    SelectOrClear(m_functionCombo, item);
    ShowFunctionPage(view.group);
}

// ---- Controls to a function ---------------------------------------------------------------

KeyFunctionInput CKeySetControlUI::ReadControls()
{
    KeyFunctionInput input;
    const int item = GetFunctionIndex();
    if (item < 0) {
        return input;
    }
    // An item without user data is the default group.
    const int tag = GetFunctionItemTag(item);
    input.group = tag < 0 ? KeyGroupDefault : tag;
    ReadGroupControls(input.group, input);
    return input;
}

void CKeySetControlUI::ReadGroupControls(int group, KeyFunctionInput& input)
{
    // Groups without a list have no combo here and get -1, which BuildKeyFunction does not look at
    // for them.
    input.listRow = SelectionOf(ListComboOf(group));
    switch (group) {
    case KeyGroupSwing:
        input.direction = SelectionOf(m_swingCombo);
        input.count = ReadNumber(m_swingCountEdit);
        input.delay = ReadNumber(m_swingDelayEdit);
        input.speed = ReadNumber(m_swingSpeedEdit);
        break;
    case KeyGroupWheel:
        input.direction = SelectionOf(m_wheelCombo);
        input.count = ReadNumber(m_wheelCountEdit);
        input.delay = ReadNumber(m_wheelDelayEdit);
        input.speed = ReadNumber(m_wheelSpeedEdit);
        break;
    case KeyGroupFire:
        input.interval = ReadNumber(m_fireIntervalEdit);
        input.count = ReadNumber(m_fireCountEdit);
        break;
    case KeyGroupKey:
        input.modifierCheck = GetModifierCheck();
        // The text is a translated name from which no key code can be read back, so only its
        // presence is passed on.
        input.keyTextEmpty = GetKeyboardKeyText().IsEmpty();
        break;
    case KeyGroupMacro:
        input.macroItem = SelectionOf(m_macroCombo);
        input.macroItemCount = ItemCountOf(m_macroCombo);
        input.playMode = GetMacroModeIndex();
        // Read in every play mode, though BuildMacro uses it only for MacroPlayModeCounted.
        input.repeatCount = ReadNumber(m_macroCycleEdit);
        break;
    case KeyGroupGunKey:
        input.gunItem = SelectionOf(m_gunKeyCombo);
        break;
    default:
        break;
    }
}

// These must be the same groups that ListOf covers in the encoding. A list group missing here
// would read as row -1, and its choice would never be stored.
CComboUI* CKeySetControlUI::ListComboOf(int group)
{
    switch (group) {
    case KeyGroupMouseButton:
        return m_mouseKeyCombo;
    case KeyGroupDpi:
        return m_dpiCombo;
    case KeyGroupMedia:
        return m_mediaCombo;
    case KeyGroupSystem:
        return m_systemCombo;
    case KeyGroupShortcut:
        return m_shortcutCombo;
    default:
        return nullptr;
    }
}

// ---- A function to the controls ---------------------------------------------------------

void CKeySetControlUI::FillControls(const KeyFunctionView& view)
{
    // A row no list holds leaves the combo as it was.
    if (view.listRow >= 0) {
        SelectOrClear(ListComboOf(view.group), view.listRow);
    }
    switch (view.group) {
    case KeyGroupSwing:
    case KeyGroupWheel:
        FillMotion(view.group, view);
        break;
    case KeyGroupFire:
        SetNumber(m_fireIntervalEdit, view.interval);
        SetNumber(m_fireCountEdit, view.count);
        break;
    case KeyGroupKey:
        FillKey(view);
        break;
    case KeyGroupMacro:
        FillMacro(view);
        break;
    case KeyGroupGunKey:
        SelectOrClear(m_gunKeyCombo, view.gunItem);
        break;
    default:
        break;
    }
}

void CKeySetControlUI::FillMotion(int group, const KeyFunctionView& view)
{
    const bool swing = group == KeyGroupSwing;
    SetNumber(swing ? m_swingDelayEdit : m_wheelDelayEdit, view.delay);
    SetNumber(swing ? m_swingSpeedEdit : m_wheelSpeedEdit, view.speed);
    SetNumber(swing ? m_swingCountEdit : m_wheelCountEdit, view.count);
    SelectOrClear(swing ? m_swingCombo : m_wheelCombo, view.direction);
}

void CKeySetControlUI::FillKey(const KeyFunctionView& view)
{
    SetModifierCheck(view.modifierCheck);
    // An empty text is more than display: GetKeyFunction later reads it as no key and builds code
    // 0.
    SetKeyboardKeyText(view.keyRow >= 0 ? KeyRowName(view.keyRow) : L"");
}

void CKeySetControlUI::FillMacro(const KeyFunctionView& view)
{
    SelectOrClear(m_macroCombo, view.macroItem);
    SelectOrClear(m_macroModeCombo, view.playMode);
    // The repeat field is shown or hidden here because the quiet selection above tells no handler
    // about the new mode.
    ShowMacroCycleLayout(view.repeatVisible);
    if (view.showsRepeatCount) {
        SetNumber(m_macroCycleEdit, view.count);
    }
}

// ---- Single controls ---------------------------------------------------------------------

void CKeySetControlUI::ShowKeysetLayout(bool visible)
{
    SetVisibleIfAny(m_keysetLayout, visible);
}

bool CKeySetControlUI::IsKeysetLayoutVisible()
{
    return m_keysetLayout != nullptr && m_keysetLayout->IsVisible();
}

int CKeySetControlUI::GetFunctionIndex()
{
    return SelectionOf(m_functionCombo);
}

void CKeySetControlUI::ShowFunctionPage(int tag)
{
    if (m_functionPages != nullptr) {
        // The tag itself is the page index, so tag 6 opens the page at index 6 wherever its item
        // stands in the combo.
        m_functionPages->SelectItem(tag);
    }
}

int CKeySetControlUI::GetFunctionItemTag(int index)
{
    CControlUI* item = m_functionCombo != nullptr ? m_functionCombo->GetItemAt(index) : nullptr;
    // Empty user data must be told apart from "0", since both would read as 0: ReadControls takes
    // either as the default group, but FindFunctionItem(0) finds only an item that carries "0".
    if (item == nullptr || item->GetUserData().IsEmpty()) {
        return -1;
    }
    return DecimalValue(item->GetUserData());
}

int CKeySetControlUI::FindFunctionItem(int tag)
{
    for (int index = 0; index < ItemCountOf(m_functionCombo); ++index) {
        if (GetFunctionItemTag(index) == tag) {
            return index;
        }
    }
    return -1;
}

int CKeySetControlUI::GetMacroModeIndex()
{
    return SelectionOf(m_macroModeCombo);
}

void CKeySetControlUI::ShowMacroCycleLayout(bool visible)
{
    SetVisibleIfAny(m_macroCycleLayout, visible);
}

void CKeySetControlUI::SetKeyboardKeyText(LPCTSTR languageKey)
{
    if (m_keyTextEdit == nullptr) {
        return;
    }
    // A null key is treated as empty, and an empty one clears the edit without going through the
    // resolver.
    const CDuiString key = languageKey != nullptr ? languageKey : L"";
    m_keyTextEdit->SetText(key.IsEmpty() ? CDuiString() : ResolveText(key));
}

CDuiString CKeySetControlUI::GetKeyboardKeyText()
{
    return m_keyTextEdit != nullptr ? m_keyTextEdit->GetText() : CDuiString();
}

void CKeySetControlUI::EnableSaveButtons(bool enabled)
{
    for (CControlUI* button : m_saveButtons) {
        if (button != nullptr) {
            button->SetEnabled(enabled);
        }
    }
}

COptionUI* CKeySetControlUI::ModifierCheck(int n)
{
    const std::wstring name = MODIFIER_CHECK_PREFIX + std::to_wstring(n);
    CControlUI* found = FindChild(name.c_str());
    return found != nullptr ? static_cast<COptionUI*>(found->GetInterface(OPTION_INTERFACE)) : nullptr;
}

void CKeySetControlUI::SetModifierCheck(int n)
{
    // The checks are cleared one by one before one is set, so at most one of them remains
    // selected. With n = -1 the name looked up ends in "-1", and when the layout has no such
    // control all stay cleared.
    for (int index = 0; index < MODIFIER_CHECK_COUNT; ++index) {
        if (COptionUI* check = ModifierCheck(index)) {
            check->Selected(false, false);
        }
    }
    if (COptionUI* check = ModifierCheck(n)) {
        check->Selected(true, false);
    }
}

int CKeySetControlUI::GetModifierCheck()
{
    int selected = -1;
    for (int index = 0; index < MODIFIER_CHECK_COUNT; ++index) {
        COptionUI* check = ModifierCheck(index);
        if (check != nullptr && check->IsSelected()) {
            // If more than one check were selected, the highest number would win.
            selected = index;
        }
    }
    return selected;
}

// ---- Numbers and texts ---------------------------------------------------------------------

int CKeySetControlUI::ReadNumber(CControlUI* edit)
{
    return edit != nullptr ? DecimalValue(edit->GetText()) : 0;
}

void CKeySetControlUI::SetNumber(CControlUI* edit, int value)
{
    if (edit != nullptr) {
        edit->SetText(std::to_wstring(value).c_str());
    }
}

// The hidden label resolves the key in the current language.
CDuiString CKeySetControlUI::ResolveText(LPCTSTR languageKey)
{
    if (m_textResolver == nullptr) {
        return CDuiString();
    }
    // The label must treat its text as a resource key when GetText runs, otherwise the key itself
    // would come back. The label's text is overwritten at each call.
    m_textResolver->SetResourceText(true);
    m_textResolver->SetText(languageKey);
    return m_textResolver->GetText();
}
