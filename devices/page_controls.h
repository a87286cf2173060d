#pragma once
// The controls of a device page by name, as the settings and caption code
// finds them, and the page's language texts: a language key is resolved by
// the page's hidden label "text_test", which shows it in the current language.

#include "platform/duilib/control.h"
#include "platform/duilib/dui_string.h"

CControlUI* FindPageControl(CControlUI* page, const CDuiString& name);
// prefix + index ("%s%d").
CControlUI* FindNumberedControl(CControlUI* page, const wchar_t* prefix, int index);

template <typename Control>
Control* FindPageControlAs(CControlUI* page, const CDuiString& name, const wchar_t* interfaceName)
{
    CControlUI* found = FindPageControl(page, name);
    return found != nullptr ? static_cast<Control*>(found->GetInterface(interfaceName)) : nullptr;
}

template <typename Control>
Control* FindNumberedControlAs(CControlUI* page, const wchar_t* prefix, int index, const wchar_t* interfaceName)
{
    CControlUI* found = FindNumberedControl(page, prefix, index);
    return found != nullptr ? static_cast<Control*>(found->GetInterface(interfaceName)) : nullptr;
}

// The key's text in the current language; the key itself on a page without
// the hidden label.
CDuiString PageLanguageText(CControlUI* page, const wchar_t* key);

// Options of a numbered family prefix + 0 .. count - 1: only option selected
// is selected. Selecting by code raises no notification.
void SelectOneOption(CControlUI* page, const wchar_t* prefix, int count, int selected);
// A single option by name: selected or cleared without notification; its
// state (false without it).
void SetOptionState(CControlUI* page, const wchar_t* name, bool selected);
bool GetOptionState(CControlUI* page, const wchar_t* name);

// A slider by name: its value (0 without it), set within its range.
void SetSliderValue(CControlUI* page, const wchar_t* name, int value);
int GetSliderValue(CControlUI* page, const wchar_t* name);
