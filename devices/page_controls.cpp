/*
 * Looks controls up by name on a device page and reads or sets their state. Each helper goes
 * through FindPageControl and then asks the control found for the wanted interface. A null page, a
 * missing name and a control of another type all end as a null pointer, which setters ignore and
 * getters turn into false or 0.
 */
#include "devices/page_controls.h"

#include "platform/duilib/option.h"
#include "platform/duilib/progress.h"

namespace {

const wchar_t TEXT_RESOLVER[] = L"text_test";

}  // namespace

CControlUI* FindPageControl(CControlUI* page, const CDuiString& name)
{
    if (page == nullptr) {
        return nullptr;
    }
    return page->FindFirst([&name](CControlUI* control) { return control->GetName() == name; });
}

CControlUI* FindNumberedControl(CControlUI* page, const wchar_t* prefix, int index)
{
    CDuiString name;
    name.Format(L"%s%d", prefix, index);
    return FindPageControl(page, name);
}

CDuiString PageLanguageText(CControlUI* page, const wchar_t* key)
{
    CControlUI* resolver = FindPageControl(page, TEXT_RESOLVER);
    if (resolver == nullptr) {
        return CDuiString(key);
    }
    // The label is scratch space: each call overwrites its text, and the resource flag makes it
    // treat key as a language key instead of literal text.
    resolver->SetResourceText(true);
    resolver->SetText(key);
    return resolver->GetText();
}

void SelectOneOption(CControlUI* page, const wchar_t* prefix, int count, int selected)
{
    // A selected outside 0 to count - 1, such as -1, clears the whole family. Numbers without an
    // option are skipped.
    for (int index = 0; index < count; ++index) {
        if (auto* option = FindNumberedControlAs<COptionUI>(page, prefix, index, L"Option")) {
            option->Selected(index == selected, false);
        }
    }
}

void SetOptionState(CControlUI* page, const wchar_t* name, bool selected)
{
    if (auto* option = FindPageControlAs<COptionUI>(page, name, L"Option")) {
        option->Selected(selected, false);
    }
}

bool GetOptionState(CControlUI* page, const wchar_t* name)
{
    auto* option = FindPageControlAs<COptionUI>(page, name, L"Option");
    return option != nullptr && option->IsSelected();
}

void SetSliderValue(CControlUI* page, const wchar_t* name, int value)
{
    if (auto* slider = FindPageControlAs<CSliderUI>(page, name, L"Slider")) {
        slider->SetValue(value);
    }
}

int GetSliderValue(CControlUI* page, const wchar_t* name)
{
    auto* slider = FindPageControlAs<CSliderUI>(page, name, L"Slider");
    return slider != nullptr ? slider->GetValue() : 0;
}
