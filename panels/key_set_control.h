#pragma once
// The key assignment part of a device page: the user picks what the key
// selected on the device picture does, among the function groups, and the
// panel turns its controls into the key's three-byte function and back
// (key_function_group.h). It never talks to the device: the device class
// hands it the selected key's assignment and the macro names, the main
// window's handlers read the built assignment and send it on.
//
// Selections made here from code raise no notification; only the user's own
// changes reach the window. A child the layout lacks makes the operation
// that needs it do nothing; a getter then gives -1 for a selection and ""
// for a text.

#include <vector>

#include "device_link/key_code.h"
#include "panels/key_function_group.h"
#include "platform/duilib/combo.h"
#include "platform/duilib/layouts.h"

class COptionUI;

class CKeySetControlUI : public CHorizontalLayoutUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;

    // Finds the child controls once the panel's layout is built.
    void InitControls();

    // The macro combo holds the macros in the order of the macro list.
    void SetMacroList(const std::vector<CDuiString>& names);
    void AddMacroItem(const CDuiString& name);
    void RemoveMacroItem(int index);
    void RenameMacroItem(int index, const CDuiString& name);

    // 1 keyboard, 2 mouse; a keyboard has no DPI or gun-key function, so
    // their items are hidden (a stored one is still selected when shown).
    void SetDeviceType(int type);
    int GetDeviceType() const { return m_deviceType; }
    void SetNotifyWindow(HWND window) { m_notifyWindow = window; }
    HWND GetNotifyWindow() const { return m_notifyWindow; }

    // Stores the key's assignment and shows its current half.
    void SetKey(const KeyAssignment& assignment);
    const KeyAssignment& GetShownAssignment() const { return m_assignment; }
    void ShowDefaultAssignment();
    void ShowCurrentAssignment();
    // A captured key: the stored current half, not shown.
    void SetCurrentAssignment(const KeyCode& current);
    // Builds the function from the controls into the stored current half
    // (left as it is when the controls give none) and returns the record.
    KeyAssignment GetKeyFunction();
    // Selects the half's group and fills its controls; a half no group
    // edits (the device's own keys) hides the editing area.
    void ShowKeyFunction(const KeyCode& half);

    void ShowKeysetLayout(bool visible);
    bool IsKeysetLayoutVisible();
    // The selected item of the function combo, -1 when none.
    int GetFunctionIndex();
    // The page of the group in the function tab layout.
    void ShowFunctionPage(int tag);
    // The item's user data as a number; -1 without an item or user data.
    int GetFunctionItemTag(int index);
    // The first item whose user data reads as the tag; -1 when none.
    int FindFunctionItem(int tag);
    int GetMacroModeIndex();
    void ShowMacroCycleLayout(bool visible);
    // The language key's text in the captured key's edit.
    void SetKeyboardKeyText(LPCTSTR languageKey);
    CDuiString GetKeyboardKeyText();
    // The apply, cancel and write buttons go together.
    void EnableSaveButtons(bool enabled);
    // Selects modifier check n (0 none, 1 Ctrl, 2 Shift, 3 Alt, 4 Win) alone;
    // -1 leaves all five cleared.
    void SetModifierCheck(int n);
    // The selected check, the highest when several are; -1 when none.
    int GetModifierCheck();

private:
    CControlUI* FindChild(const wchar_t* name);
    CComboUI* FindCombo(const wchar_t* name);
    COptionUI* ModifierCheck(int n);
    CComboUI* ListComboOf(int group);
    KeyFunctionInput ReadControls();
    void ReadGroupControls(int group, KeyFunctionInput& input);
    void FillControls(const KeyFunctionView& view);
    void FillMotion(int group, const KeyFunctionView& view);
    void FillMacro(const KeyFunctionView& view);
    void FillKey(const KeyFunctionView& view);
    int ReadNumber(CControlUI* edit);
    void SetNumber(CControlUI* edit, int value);
    CDuiString ResolveText(LPCTSTR languageKey);

    CControlUI* m_keysetLayout = nullptr;
    CComboUI* m_functionCombo = nullptr;
    CTabLayoutUI* m_functionPages = nullptr;
    CControlUI* m_defaultButton = nullptr;
    CControlUI* m_saveButtons[3] = {};
    CComboUI* m_mouseKeyCombo = nullptr;
    CComboUI* m_swingCombo = nullptr;
    CControlUI* m_swingCountEdit = nullptr;
    CControlUI* m_swingDelayEdit = nullptr;
    CControlUI* m_swingSpeedEdit = nullptr;
    CComboUI* m_wheelCombo = nullptr;
    CControlUI* m_wheelCountEdit = nullptr;
    CControlUI* m_wheelDelayEdit = nullptr;
    CControlUI* m_wheelSpeedEdit = nullptr;
    CComboUI* m_dpiCombo = nullptr;
    CControlUI* m_fireIntervalEdit = nullptr;
    CControlUI* m_fireCountEdit = nullptr;
    CControlUI* m_keyTextEdit = nullptr;
    CComboUI* m_mediaCombo = nullptr;
    CComboUI* m_systemCombo = nullptr;
    CComboUI* m_macroCombo = nullptr;
    CComboUI* m_macroModeCombo = nullptr;
    CControlUI* m_macroCycleLayout = nullptr;
    CControlUI* m_macroCycleEdit = nullptr;
    CComboUI* m_gunKeyCombo = nullptr;
    CComboUI* m_shortcutCombo = nullptr;
    CControlUI* m_textResolver = nullptr;

    KeyAssignment m_assignment = {};
    int m_deviceType = 0;
    HWND m_notifyWindow = nullptr;
};

CControlUI* CreateKeySetControlUI();
