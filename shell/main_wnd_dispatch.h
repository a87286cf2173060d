#pragma once
// The main window's routing tables: notification types to the handler of
// each type, and, per type, control names to handlers. Numbered names
// ("color_option_3") are split at their last underscore and matched on the
// whole prefix before any exact name is tried; both compare without regard
// to case unless a row says otherwise. Rows join these tables as the
// handlers they name are written; a name without a row does nothing.

#include <vector>

#include "platform/duilib/control.h"

class CMainWnd;

using NotifyAction = void (*)(CMainWnd& window, TNotifyUI& msg);
using NumberedAction = void (*)(CMainWnd& window, int index);

// A type compared exactly; a null action does nothing. Without
// passToBase the platform's own handling is skipped too.
struct NotifyTypeRow {
    const wchar_t* type;
    NotifyAction action;
    bool passToBase;
};

struct NumberedNameRow {
    const wchar_t* prefix;
    NumberedAction action;
};

struct ExactNameRow {
    const wchar_t* name;
    NotifyAction action;
    bool caseSensitive;
};

struct NameTable {
    std::vector<NumberedNameRow> numbered;
    std::vector<ExactNameRow> exact;
};

const std::vector<NotifyTypeRow>& NotifyTypeRows();
// Clicks after the leading rows and the title buttons.
const NameTable& ClickNameTable();
const NameTable& ItemSelectNameTable();
const NameTable& SelectEndNameTable();
const NameTable& SelectChangedNameTable();
const NameTable& ValueChangedNameTable();
const NameTable& ColorChangedNameTable();
const NameTable& KillFocusNameTable();
const NameTable& MoveValueChangedNameTable();
const NameTable& SetFocusNameTable();
// The key panel's combos and edits whose change applies the key function.
const std::vector<const wchar_t*>& KeySettingCombos();
const std::vector<const wchar_t*>& KeySettingEdits();
// Without regard to case.
bool IsNameAmong(const CDuiString& name, const std::vector<const wchar_t*>& names);
// A menu item other than "exit", compared without regard to case.
struct MenuCommandRow {
    const wchar_t* item;
    void (*action)(CMainWnd& window);
};
const std::vector<MenuCommandRow>& MenuCommandRows();

// The sender's name; empty without a sender.
CDuiString SenderName(const TNotifyUI& msg);

// The row of the table that the name matches, numbered rows first; true
// when a row acted.
bool DispatchByName(const NameTable& table, CMainWnd& window, TNotifyUI& msg);
bool DispatchExact(const std::vector<ExactNameRow>& rows, CMainWnd& window, TNotifyUI& msg);
bool NameMatches(const ExactNameRow& row, const CDuiString& name);

// A typed DPI value: its decimal number kept within 200-6500 (not a number: 200).
int ClampedDpiText(const CDuiString& text);

// The macro-action menu's layout.
constexpr const wchar_t* MACRO_ACTION_MENU_LAYOUT = L"XML\\Menus\\macro_action_menu.xml";
