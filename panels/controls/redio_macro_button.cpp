#include "panels/controls/redio_macro_button.h"

#include <new>

namespace {

const wchar_t kRedioMacroButtonClass[] = L"RedioMacroButton";

}  // namespace

CControlUI* CreateRedioMacroButtonUI()
{
    return new (std::nothrow) CRedioMacroButtonUI;
}

LPCTSTR CRedioMacroButtonUI::GetClass() const
{
    return kRedioMacroButtonClass;
}

LPVOID CRedioMacroButtonUI::GetInterface(LPCTSTR name)
{
    return CDuiString(name) == kRedioMacroButtonClass ? this : CButtonUI::GetInterface(name);
}
