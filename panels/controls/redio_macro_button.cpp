/*
 * Builds a button that behaves as CButtonUI does but answers to its own class name; other
 * interface names are passed on to the base.
 */
#include "panels/controls/redio_macro_button.h"

#include <new>

namespace {

const wchar_t REDIO_MACRO_BUTTON_CLASS[] = L"RedioMacroButton";

}  // namespace

CControlUI* CreateRedioMacroButtonUI()
{
    return new (std::nothrow) CRedioMacroButtonUI;
}

LPCTSTR CRedioMacroButtonUI::GetClass() const
{
    return REDIO_MACRO_BUTTON_CLASS;
}

LPVOID CRedioMacroButtonUI::GetInterface(LPCTSTR name)
{
    return CDuiString(name) == REDIO_MACRO_BUTTON_CLASS ? this : CButtonUI::GetInterface(name);
}
