// The keyboard's key captions: tool-tip title and text of every key button
// and the mark of keys that no longer do their own function.

#include "devices/key_function_text.h"
#include "devices/keyboard/halvorn_keyboard_device.h"
#include "devices/keyboard/keyboard_default_key_codes.h"
#include "devices/keyboard/keyboard_system_values.h"
#include "devices/page_controls.h"
#include "panels/controls/device_key_button.h"
#include "panels/key_tables/key_tables.h"

void CHalvornKeyboardDevice::RefreshKeyCaptions()
{
    const LanguageText language = [this](const wchar_t* key) { return PageLanguageText(this, key); };
    for (const KeyAssignment& key : m_keys.Keys()) {
        CDuiString text;
        if (KeyFunctionText(key.current, KeyCaptionDevice::Keyboard, GetMacroNames(), language, text)) {
            SetKeyCaption(key.keyIndex, text);
        }
    }
    ShowRepeatDelay(KeyboardSettingValue(m_systemSettings, KeyboardSetting::RepeatDelay));
    ShowRepeatInputHint();
}

void CHalvornKeyboardDevice::SetKeyCaption(int keyIndex, const CDuiString& functionText)
{
    const auto& defaults = KeyboardDefaultKeyCodes();
    const std::vector<CDeviceKeyButtonUI*>& buttons = GetKeyButtons();
    if (keyIndex < 0 || static_cast<size_t>(keyIndex) >= buttons.size() ||
        static_cast<size_t>(keyIndex) >= defaults.size() || buttons[static_cast<size_t>(keyIndex)] == nullptr) {
        return;
    }
    CDeviceKeyButtonUI* button = buttons[static_cast<size_t>(keyIndex)];
    const KeyCode& ownFunction = defaults[static_cast<size_t>(keyIndex)];
    const LanguageText language = [this](const wchar_t* key) { return PageLanguageText(this, key); };
    const int row = FindKeyRowByKeyCode(ownFunction);
    const CDuiString ownName = row >= 0 ? language(KeyRowName(row)) : CDuiString();
    // A spare position has no name of its own: it does its own function
    // while it shows what that function shows.
    CDuiString ownText = ownName;
    if (ownName.IsEmpty()) {
        KeyFunctionText(ownFunction, KeyCaptionDevice::Keyboard, GetMacroNames(), language, ownText);
    }
    button->SetUserToolTitle(ownName);
    button->SetModified(ownText.CompareNoCase(functionText) == 0 ? 1 : 0);
    button->SetUserToolText(ownName + language(L"Key_Set") + functionText);
}
