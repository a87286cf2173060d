#pragma once
// A panel's child control, found by name on first use and kept: each name
// is in the panel's layout once, and the panel's children live as long as
// the panel. A child that is missing (or not of the asked interface) is
// looked for again on the next use and gives null meanwhile.

#include "platform/duilib/control.h"

template <class Control>
Control* FindPanelChild(CControlUI& panel, Control*& cache, const CDuiString& name,
                        const wchar_t* interfaceName)
{
    if (cache == nullptr) {
        CControlUI* found = panel.FindFirst([&name](CControlUI* control) { return control->GetName() == name; });
        if (found != nullptr) {
            cache = static_cast<Control*>(found->GetInterface(interfaceName));
        }
    }
    return cache;
}
