#pragma once
// Whether a page as laid out fits its window: every shown control below a
// root lies inside its parent, at its full height and above a floor (the
// top of the window's status bar).

#include <string>
#include <vector>

#include "device_link/text_utils.h"
#include "platform/duilib/duilib.h"

inline bool Inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

inline std::string Describe(CControlUI* control)
{
    const RECT pos = control->GetPos();
    const std::string name = control->GetName().IsEmpty() ? "an unnamed " + WideToUtf8(control->GetClass())
                                                          : WideToUtf8(control->GetName().GetData());
    return name + " at " + std::to_string(pos.left) + "," + std::to_string(pos.top) + "," +
           std::to_string(pos.right) + "," + std::to_string(pos.bottom);
}

// Every shown control below `control` (itself included) that leaves its
// parent or reaches the floor, one line each.
inline void CollectMisplaced(CControlUI* control, int floor, std::vector<std::string>& misplaced)
{
    if (control == nullptr || !control->IsVisible()) {
        return;
    }
    const RECT pos = control->GetPos();
    if (pos.bottom > floor) {
        misplaced.push_back(Describe(control) + " ends below the page, at " + std::to_string(floor));
    }
    if (control->GetFixedHeight() > 0 && pos.bottom - pos.top < control->GetFixedHeight()) {
        misplaced.push_back(Describe(control) + " is squeezed below its height " +
                            std::to_string(control->GetFixedHeight()));
    }
    if (control->GetParent() != nullptr && !Inside(pos, control->GetParent()->GetPos())) {
        misplaced.push_back(Describe(control) + " is clipped by its parent " + Describe(control->GetParent()));
    }
    // A combo's items are laid out in its drop-down list, not on the page.
    auto* container = static_cast<CContainerUI*>(control->GetInterface(L"Container"));
    if (container == nullptr || control->GetInterface(L"Combo") != nullptr) {
        return;
    }
    for (int index = 0; index < container->GetCount(); ++index) {
        CollectMisplaced(container->GetItemAt(index), floor, misplaced);
    }
}
