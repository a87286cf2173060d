/*
 * Turns panel calls into changes of duilib child controls. Each method finds its child by name
 * through FindPanelChild, handing over the member pointer kept for that child, and acts only on a
 * child that was found. The switch and the effects' layout change together, while the chosen
 * effect is a separate number that stays when the changer is switched off.
 */
#include "panels/headset/magic_control.h"

#include <new>

#include "panels/headset/numbered_options.h"
#include "panels/panel_child.h"
#include "platform/duilib/option.h"

namespace {

const wchar_t MAGIC_CONTROL_CLASS[] = L"MagicControl";
const wchar_t ENABLE_OPTION[] = L"magic_enable_option";
const wchar_t EFFECT_LAYOUT[] = L"magic_option_layout";
const wchar_t EFFECT_OPTION_PREFIX[] = L"magic_option_";
const wchar_t OPTION_INTERFACE[] = L"Option";

}  // namespace

CControlUI* CreateMagicControlUI()
{
    return new (std::nothrow) CMagicControlUI;
}

LPCTSTR CMagicControlUI::GetClass() const
{
    return MAGIC_CONTROL_CLASS;
}

LPVOID CMagicControlUI::GetInterface(LPCTSTR name)
{
    return CDuiString(name) == MAGIC_CONTROL_CLASS ? this : CHorizontalLayoutUI::GetInterface(name);
}

COptionUI* CMagicControlUI::EnableOption()
{
    return FindPanelChild(*this, m_enableOption, ENABLE_OPTION, OPTION_INTERFACE);
}

COptionUI* CMagicControlUI::EffectOption(int effect)
{
    // Effects count from 1 and the array from 0: effect 2 uses slot 1 and the name
    // "magic_option_2". The number must be 1 to 4, which SelectEffect ensures by going through
    // SelectOneNumberedOption.
    return FindPanelChild(*this, m_effectOptions[effect - 1], NumberedName(EFFECT_OPTION_PREFIX, effect),
                          OPTION_INTERFACE);
}

void CMagicControlUI::SetMagicEnabled(bool enabled)
{
    if (COptionUI* option = EnableOption()) {
        option->Selected(enabled);
    }
    SetEffectsEnabled(enabled);
}

void CMagicControlUI::SetEffectsEnabled(bool enabled)
{
    if (CControlUI* layout = FindPanelChild(*this, m_effectLayout, EFFECT_LAYOUT, DUI_CTR_CONTROL)) {
        layout->SetEnabled(enabled);
    }
}

bool CMagicControlUI::IsMagicEnabled()
{
    COptionUI* option = EnableOption();
    return option != nullptr && option->IsSelected();
}

void CMagicControlUI::SelectEffect(int effect)
{
    m_effect = SelectOneNumberedOption(MAGIC_EFFECT_COUNT, effect, [this](int n) { return EffectOption(n); });
}
