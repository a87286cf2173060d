/*
 * Finds the text to show for a key's assigned function. The key's type picks a table or rule, and
 * the lookup yields a language key still to be translated, a finished text, or nothing. The public
 * function resolves these three outcomes in one place: it translates, copies, or reports that
 * there is nothing to show. Some types mean different things on a mouse and on other devices, so
 * the device kind takes part in the choice.
 */
#include "devices/key_function_text.h"

#include "panels/key_function_tables.h"
#include "panels/key_tables/caption_tables.h"
#include "panels/key_tables/key_tables.h"
#include "panels/key_tables/mouse_tables.h"

const wchar_t KEY_FUNCTION_OFF_TEXT[] = L"关闭";

namespace {

constexpr std::uint8_t KeyTypePlain = 0x00;
constexpr std::uint8_t KeyTypeDpiShift = 0x16;
constexpr std::uint8_t KeyTypeCustomShortcut = 0x22;
constexpr std::uint8_t KeyTypeShowWindow = 0x23;
// When set in a swing or wheel key's code, selects the second of the two direction names; the
// other bits are ignored.
constexpr std::uint8_t DirectionBit = 0x80;


// Kinds of function that never change what a key shows.
const std::uint8_t UnnamedTypes[] = {0x15, 0x21, 0x50, 0x60, KeyTypeShortcutList, 0xC0};

// What a lookup found: a language key, a text as it stands, or nothing.
struct Found {
    const wchar_t* languageKey = nullptr;
    CDuiString literal;
    bool isLiteral = false;
};

Found Key(const wchar_t* languageKey)
{
    Found found;
    // An empty name counts as none, so callers can pass a failed lookup straight in and
    // KeyFunctionText needs to test only for null.
    found.languageKey = languageKey != nullptr && *languageKey != L'\0' ? languageKey : nullptr;
    return found;
}

Found Literal(const CDuiString& text)
{
    Found found;
    found.literal = text;
    found.isLiteral = true;
    return found;
}

// Row r of a function list named by names[r]; nothing when no row has b1 = p
// (and b2 = c where the list's codes count).
Found FromFunctionList(const KeyFunctionRow* rows, int count, const wchar_t* const* names, const KeyCode& key,
                       bool matchCode)
{
    // The first matching row wins, and its number also indexes the names, so both arrays must keep
    // the same order and length.
    for (int row = 0; row < count; ++row) {
        if (rows[row].b1 == key.parameter && (!matchCode || rows[row].b2 == key.code)) {
            return Key(names[row]);
        }
    }
    return Found();
}

// Unlike FromFunctionList, compares the type as well, since these rows carry a full key code.
const wchar_t* CaptionRowName(const CaptionRow* rows, int count, const KeyCode& key, bool matchCode)
{
    for (int row = 0; row < count; ++row) {
        const KeyCode& candidate = rows[row].keyCode;
        if (candidate.type == key.type && candidate.parameter == key.parameter &&
            (!matchCode || candidate.code == key.code)) {
            return rows[row].name;
        }
    }
    return nullptr;
}

// A key combination: the exact row, else the modifier row of exactly the
// parameter and the key row of exactly the code, joined with "+". A zero
// parameter or code names no row: matched against the table as it stands it
// would name every key, or every modifier.
CDuiString KeyCombinationText(const KeyCode& key, const LanguageText& language)
{
    // A row for the whole combination takes precedence over a text joined from its parts.
    const int exact = FindKeyRowByParameterAndCode(key.parameter, key.code);
    if (exact >= 0) {
        return language(KeyRowName(exact));
    }
    if (key.parameter == 0 && key.code == 0) {
        return language(L"close_text");
    }
    CDuiString joined;
    // Every matching row is added, in table order, so the order of the parts in the text comes
    // from the table and not from the key.
    for (int row = 0; row < KeyCodeTableCount; ++row) {
        const KeyCode& candidate = KeyCodeTable[row].keyCode;
        const bool named = candidate.type == key.type && ((key.parameter != 0 && candidate.parameter == key.parameter) ||
                                                          (key.code != 0 && candidate.code == key.code));
        if (named) {
            if (!joined.IsEmpty()) {
                joined += L"+";
            }
            joined += language(KeyRowName(row));
        }
    }
    // Empty when no row matched, which KeyFunctionText reports as no text.
    return joined;
}

Found DeviceKeyText(const KeyCode& key)
{
    // The code is ignored here, so one caption row covers all codes of the same type and
    // parameter; only without such a row is the key table asked.
    if (const wchar_t* name = CaptionRowName(CaptionFunctionTable, CaptionFunctionCount, key, false)) {
        return Key(name);
    }
    const int row = FindKeyRowByKeyCode(key);
    return row >= 0 ? Key(KeyRowName(row)) : Found();
}

Found MacroText(const KeyCode& key, const std::vector<CDuiString>& macroNames)
{
    // The parameter is an index into the names; one past the end, as after a macro was deleted,
    // gives nothing.
    return key.parameter < macroNames.size() ? Literal(macroNames[key.parameter]) : Found();
}

bool IsUnnamedType(std::uint8_t type)
{
    for (std::uint8_t unnamed : UnnamedTypes) {
        if (type == unnamed) {
            return true;
        }
    }
    return false;
}

Found LookUp(const KeyCode& key, KeyCaptionDevice device, const std::vector<CDuiString>& macroNames,
             const LanguageText& language)
{
    const bool mouse = device == KeyCaptionDevice::Mouse;
    switch (key.type) {
    case KeyTypePlain:
    case KeyTypeKeyboard:
        // Already translated part by part, so it is passed on as a literal and not looked up
        // again.
        return Literal(KeyCombinationText(key, language));
    case KeyTypeMouseButton:
        return FromFunctionList(MouseButtonFunctionTable, MouseButtonFunctionCount, MouseButtonFunctionNames, key, false);
    case KeyTypeSwing:
        // Code 0x80 picks name 1, code 0x7F picks name 0.
        return Key(SwingDirectionNames[(key.code & DirectionBit) != 0 ? 1 : 0]);
    case KeyTypeWheel:
        return Key(WheelDirectionNames[(key.code & DirectionBit) != 0 ? 1 : 0]);
    case KeyTypeDpi:
        return FromFunctionList(DpiFunctionTable, DpiFunctionCount, DpiFunctionNames, key, false);
    case KeyTypeFire:
        return Key(L"mouse_key_fire_key");
    case KeyTypeDpiShift:
        // Searches for a fixed key code, so this key's own parameter and code do not affect its
        // caption.
        return Key(CaptionRowName(CaptionFunctionTable, CaptionFunctionCount, KeyCode{KeyTypeDpiShift, 0, 0}, true));
    case KeyTypeCustomShortcut:
        return Key(CaptionRowName(CustomKeyFunctionTable, CustomKeyFunctionCount, key, true));
    case KeyTypeShowWindow:
        return Key(CaptionRowName(CaptionFunctionTable, CaptionFunctionCount, key, true));
    case KeyTypeMedia:
        return FromFunctionList(MediaFunctionTable, MediaFunctionCount, MediaNameTable, key, true);
    case KeyTypeSystem:
        return FromFunctionList(SystemFunctionTable, SystemFunctionCount, SystemFunctionNames, key, true);
    case KeyTypeMacro:
    case KeyTypeMacroCounted:
        return MacroText(key, macroNames);
    case KeyTypeDeviceKey:
        return DeviceKeyText(key);
    default:
        break;
    }
    // These two types depend on the device as well, so they are handled after the switch; on the
    // other kind of device they fall to the last return.
    if (key.type == KeyTypeGunKey && mouse) {
        return key.parameter < GunKeyCount ? Key(GunKeyNames[key.parameter]) : Found();
    }
    if (key.type == KeyTypeDeviceMacro && !mouse) {
        return DeviceKeyText(key);
    }
    // Listed types give no text, while a type nobody handles is shown as switched off, with a
    // fixed text that does not go through the language lookup.
    return IsUnnamedType(key.type) ? Found() : Literal(KEY_FUNCTION_OFF_TEXT);
}

}  // namespace

// Writes the text only when it returns true; otherwise the caller's string is left as it was.
bool KeyFunctionText(const KeyCode& key, KeyCaptionDevice device, const std::vector<CDuiString>& macroNames,
                     const LanguageText& language, CDuiString& text)
{
    const Found found = LookUp(key, device, macroNames, language);
    if (found.isLiteral) {
        // Covers a combination without matching rows and a macro whose name is empty.
        if (found.literal.IsEmpty()) {
            return false;
        }
        text = found.literal;
        return true;
    }
    if (found.languageKey == nullptr) {
        return false;
    }
    text = language(found.languageKey);
    return true;
}
