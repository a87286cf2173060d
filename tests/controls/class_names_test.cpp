/*
 * Creates controls through the factory by their registered names and checks what class and base
 * each one reports. The fixture does the registering, so a row in the table needs a matching
 * registration there. No layout is built: each control is made alone and destroyed at the end of
 * its round.
 */
#include <memory>

#include "tests/controls/controls_window.h"

namespace {

struct ClassName {
    const wchar_t* registered;
    const wchar_t* className;
    const wchar_t* baseInterface;
};

// Layouts name the controls by their registered names; the window's
// handlers tell them apart by class.
const ClassName CLASSES[] = {
    {L"CDeviceKeyButtonUI", L"DeviceKeyButton", L"Button"},
    {L"CSelectPanelUI", L"SelectPanel", L"VerticalLayout"},
    {L"CCircleProgressUI", L"CircleProgress", L"Progress"},
    {L"CHandImgButtonUI", L"HandImgButton", L"Button"},
    {L"CHandImgSelectButtonUI", L"HandImgSelectButton", L"Button"},
    {L"CRedioMacroButtonUI", L"RedioMacroButton", L"Button"},
    {L"CWndUI", L"Wnd", L"Control"},
};

using RegisteredControls = ControlsWindow;

TEST_F(RegisteredControls, EachIsCreatedByItsRegisteredNameAndAnswersItsClassAndBase)
{
    for (const ClassName& expected : CLASSES) {
        // The factory hands back a bare pointer, and the unique_ptr deletes the control even when
        // a check ends the test early.
        std::unique_ptr<CControlUI> control(CControlFactory::GetInstance()->CreateControl(expected.registered));
        ASSERT_NE(control, nullptr) << expected.registered;
        EXPECT_STREQ(control->GetClass(), expected.className);
        // Asked for its own class, the control must return its own address. For the base below any
        // non-null answer will do.
        EXPECT_EQ(control->GetInterface(expected.className), control.get()) << expected.className;
        EXPECT_NE(control->GetInterface(expected.baseInterface), nullptr) << expected.registered;
    }
}

}  // namespace
