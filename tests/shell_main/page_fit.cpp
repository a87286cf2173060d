/*
 * Two recursive walks turn a control tree into lines of text, one per finding, so an empty result
 * means the page passed. Collect compares rectangles and can report one control up to three times;
 * VisitShown hands each shown control to a callback, which compares texts. In both, a null or
 * hidden control ends its branch, so nothing beneath it is checked. They differ at combos: Collect
 * stops there, while VisitShown goes on into the items.
 */
#include "tests/shell_main/page_fit.h"

#include "device_link/text_utils.h"

namespace {

// Shared edges count as inside, so a child that fills its parent exactly passes.
bool Inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

std::string Describe(CControlUI* control)
{
    const RECT pos = control->GetPos();
    const std::string name = control->GetName().IsEmpty() ? "an unnamed " + WideToUtf8(control->GetClass())
                                                          : WideToUtf8(control->GetName().GetData());
    return name + " at " + std::to_string(pos.left) + "," + std::to_string(pos.top) + "," +
           std::to_string(pos.right) + "," + std::to_string(pos.bottom);
}

void Collect(CControlUI* control, int floor, std::vector<std::string>& misplaced)
{
    if (control == nullptr || !control->IsVisible()) {
        return;
    }
    const RECT pos = control->GetPos();
    if (pos.bottom > floor) {
        misplaced.push_back(Describe(control) + " ends below the page, at " + std::to_string(floor));
    }
    // A fixed height of zero or less sets no minimum. With 30 fixed, a control from 100 to 124 is
    // reported, as it has only 24.
    if (control->GetFixedHeight() > 0 && pos.bottom - pos.top < control->GetFixedHeight()) {
        misplaced.push_back(Describe(control) + " is squeezed below its height " +
                            std::to_string(control->GetFixedHeight()));
    }
    // The root is compared with its own parent too, if it has one.
    if (control->GetParent() != nullptr && !Inside(pos, control->GetParent()->GetPos())) {
        misplaced.push_back(Describe(control) + " is clipped by its parent " + Describe(control->GetParent()));
    }
    // A combo's items are laid out in its drop-down list, not on the page.
    auto* container = static_cast<CContainerUI*>(control->GetInterface(L"Container"));
    if (container == nullptr || control->GetInterface(L"Combo") != nullptr) {
        return;
    }
    for (int index = 0; index < container->GetCount(); ++index) {
        Collect(container->GetItemAt(index), floor, misplaced);
    }
}

template <typename Visit>
void VisitShown(CControlUI* control, Visit visit)
{
    if (control == nullptr || !control->IsVisible()) {
        return;
    }
    visit(control);
    auto* container = static_cast<CContainerUI*>(control->GetInterface(L"Container"));
    for (int index = 0; container != nullptr && index < container->GetCount(); ++index) {
        VisitShown(container->GetItemAt(index), visit);
    }
}

}  // namespace

std::vector<std::string> MisplacedControls(CControlUI* root, int floor)
{
    std::vector<std::string> misplaced;
    Collect(root, floor, misplaced);
    return misplaced;
}

std::vector<std::string> UntranslatedTexts(CControlUI* root)
{
    std::vector<std::string> untranslated;
    VisitShown(root, [&](CControlUI* control) {
        if (!control->IsResourceText()) {
            return;
        }
        const CDuiString key = control->GetRawText();
        // Text equal to the raw key means no translation replaced it. An empty key is skipped,
        // since it would match an empty text.
        if (!key.IsEmpty() && control->GetText() == key) {
            untranslated.push_back(Describe(control) + " shows its key " + WideToUtf8(key.GetData()));
        }
    });
    return untranslated;
}
