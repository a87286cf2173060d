// The keyboard's settings page: report rate, Windows-key lock, W and
// six-key flags, key repeat rate and delay, and the field to try the repeat.

#include "devices/keyboard/halvorn_keyboard_device.h"
#include "devices/keyboard/keyboard_system_values.h"
#include "devices/page_controls.h"
#include "platform/duilib/edit.h"

namespace {

// The two names ending in an underscore stand for a group of controls and are passed with a count
// and an index; the others each name a single control.
const wchar_t POLLING_RATE_OPTION[] = L"polling_rate_option_";
const wchar_t REPEAT_DELAY_CHECK[] = L"repeat_delay_check_";
const wchar_t WIN_LOCK_OPTION[] = L"winlockflag_option";
const wchar_t W_FLAG_OPTION[] = L"wflag_option";
const wchar_t SIX_KEY_OPTION[] = L"6flag_option";
const wchar_t REPEAT_RATE_SLIDER[] = L"repeat_rate_slider";
const wchar_t REPEAT_DELAY_LABEL[] = L"repeat_delay_time_label1";
const wchar_t REPEAT_INPUT[] = L"repeat_input_richedit";
constexpr int POLLING_RATE_COUNT = 4;
constexpr int REPEAT_DELAY_COUNT = 4;
// Delay indexes 0 to 3 stand for 250, 500, 750 and 1000 ms.
constexpr int REPEAT_DELAY_STEP_MS = 250;

// A stored value outside the group falls back to the first choice, so one option is still
// selected: with a count of 4, both -1 and 4 become 0.
int IndexOrZero(int index, int count)
{
    return index >= 0 && index < count ? index : 0;
}

}  // namespace

void CHalvornKeyboardDevice::SetPollingRate(int index)
{
    SelectOneOption(this, POLLING_RATE_OPTION, POLLING_RATE_COUNT, IndexOrZero(index, POLLING_RATE_COUNT));
}

void CHalvornKeyboardDevice::SetWinLock(int value)
{
    // Only the low byte decides, the same byte that the settings record carries: 0x0100 shows as
    // off, 0x0001 as on. The W and six-key flags follow the same rule.
    SetOptionState(this, WIN_LOCK_OPTION, (value & 0xFF) != 0);
}

bool CHalvornKeyboardDevice::GetWinLock()
{
    // The answer comes from the control itself, so it includes a change the user made after the
    // last ShowSystemSettings.
    return GetOptionState(this, WIN_LOCK_OPTION);
}

void CHalvornKeyboardDevice::SetWFlag(int value)
{
    SetOptionState(this, W_FLAG_OPTION, (value & 0xFF) != 0);
}

bool CHalvornKeyboardDevice::GetWFlag()
{
    return GetOptionState(this, W_FLAG_OPTION);
}

void CHalvornKeyboardDevice::SetSixKeyFlag(int value)
{
    SetOptionState(this, SIX_KEY_OPTION, (value & 0xFF) != 0);
}

bool CHalvornKeyboardDevice::GetSixKeyFlag()
{
    return GetOptionState(this, SIX_KEY_OPTION);
}

void CHalvornKeyboardDevice::SetRepeatRate(int value)
{
    // Passed on as it is, without the range check that the polling rate and the delay get.
    SetSliderValue(this, REPEAT_RATE_SLIDER, value);
}

int CHalvornKeyboardDevice::GetRepeatRate()
{
    return GetSliderValue(this, REPEAT_RATE_SLIDER);
}

void CHalvornKeyboardDevice::SetRepeatDelay(int index)
{
    // The option and the label both use the corrected index, so they cannot show different delays.
    const int shown = IndexOrZero(index, REPEAT_DELAY_COUNT);
    SelectOneOption(this, REPEAT_DELAY_CHECK, REPEAT_DELAY_COUNT, shown);
    ShowRepeatDelay(shown);
}

// Also called by RefreshKeyCaptions with the stored value, which is why the index is checked again
// here. Index 2 gives (2 + 1) * 250, shown as "750ms" after the page's language text.
void CHalvornKeyboardDevice::ShowRepeatDelay(int index)
{
    CControlUI* label = FindPageControl(this, REPEAT_DELAY_LABEL);
    if (label == nullptr) {
        return;
    }
    CDuiString milliseconds;
    milliseconds.Format(L"%dms", (IndexOrZero(index, REPEAT_DELAY_COUNT) + 1) * REPEAT_DELAY_STEP_MS);
    label->SetText(PageLanguageText(this, L"Repeat_Delay_Time") + milliseconds);
}

void CHalvornKeyboardDevice::ClearRepeatInput()
{
    if (CControlUI* input = FindPageControl(this, REPEAT_INPUT)) {
        input->SetText(L"");
    }
}

void CHalvornKeyboardDevice::ShowRepeatInputHint()
{
    // The hint needs the rich edit type, while clearing the text works on a plain control. Without
    // a matching control nothing happens.
    if (auto* input = FindPageControlAs<CRichEditUI>(this, REPEAT_INPUT, L"RichEdit")) {
        input->SetTipValue(PageLanguageText(this, L"Repeat_input_text"));
    }
}

// Copies the six settings from m_systemSettings to the page. The setters change controls only and
// leave m_systemSettings alone, so calling this again discards whatever the controls showed
// before.
void CHalvornKeyboardDevice::ShowSystemSettings()
{
    const SystemWords& words = m_systemSettings;
    SetWinLock(KeyboardSettingValue(words, KeyboardSetting::WinFlag));
    SetWFlag(KeyboardSettingValue(words, KeyboardSetting::WFlag));
    SetSixKeyFlag(KeyboardSettingValue(words, KeyboardSetting::Key6Flag));
    SetRepeatRate(KeyboardSettingValue(words, KeyboardSetting::Repeat));
    SetRepeatDelay(KeyboardSettingValue(words, KeyboardSetting::RepeatDelay));
    ShowRepeatInputHint();
    SetPollingRate(KeyboardSettingValue(words, KeyboardSetting::PollingRate));
}
