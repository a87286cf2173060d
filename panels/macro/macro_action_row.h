#pragma once
// One step of a macro as the editor shows it: a row "macro_action" of
// "macro_action_list" holding the name label, the action label and the delay
// edit "macro_delay". The row is defined by its user data, the step's JSON
// text ({"Action", "Button", "Delay", "Type"}); moving a row rebuilds it from
// that text and saving rewrites it. The editor and the recorder build and
// change rows only through these functions.

#include <json/json.h>

#include "platform/duilib/list_elements.h"

class CEditUI;
class CLabelUI;
class CPaintManagerUI;

// The five label styles of the macro sub-layout.
constexpr const wchar_t* MACRO_KEYBOARD_LABEL_STYLE = L"macro_label_keyboard_style";
constexpr const wchar_t* MACRO_MOUSE_LABEL_STYLE = L"macro_label_mouse_style";
constexpr const wchar_t* MACRO_DOWN_LABEL_STYLE = L"macro_label_down_style";
constexpr const wchar_t* MACRO_UP_LABEL_STYLE = L"macro_label_up_style";
constexpr const wchar_t* MACRO_TEXT_LABEL_STYLE = L"macro_label_text_style";

constexpr const wchar_t* MACRO_ACTION_ROW_NAME = L"macro_action";
constexpr const wchar_t* MACRO_DELAY_EDIT_NAME = L"macro_delay";
// The longest wait a step holds; the delay edit's maximum.
constexpr int MACRO_LONGEST_DELAY = 0xFFFF;

// What the name label of a step shows: its style and the language key of
// what the step acts on (the key and mouse tables, first match in table
// order); the key is empty when no row matches.
struct MacroStepName {
    const wchar_t* style;
    const wchar_t* languageKey;
};
MacroStepName FindMacroStepName(int type, int button, bool down);

// The step as the row's user data: the styled writer's text.
CDuiString MacroStepText(const Json::Value& step);

// A new row for the step, its styles taken from the manager (the panel's).
// The caller adds it to the action list.
CListContainerElementUI* CreateMacroActionRow(const Json::Value& step, CPaintManagerUI* manager);

// The children of a row; null for a control that is no action row.
CLabelUI* MacroRowNameLabel(CControlUI* row);
CLabelUI* MacroRowActionLabel(CControlUI* row);
CEditUI* MacroRowDelayEdit(CControlUI* row);

// The row's step parsed from its user data; false (step null) when the text
// is empty or no JSON object.
bool ReadMacroRowStep(CControlUI* row, Json::Value& step);
// Replaces the row's user data with the step's text.
void WriteMacroRowStep(CControlUI* row, const Json::Value& step);
// Shows the step's name in the row's name label (style and language key).
void ShowMacroRowName(CControlUI* row, const Json::Value& step);
// Shows the delay in the row's delay edit ("%d").
void ShowMacroRowDelay(CControlUI* row, int delay);
