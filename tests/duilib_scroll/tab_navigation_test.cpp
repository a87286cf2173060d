/*
 * Drives the paint manager's Tab order on a form built from XML, without a window. Each test steps
 * the focus with SetNextTabControl, where true goes forward and false back, and reads the result
 * as the focused control's name. The manager is the only state the steps share, so every expected
 * name depends on the steps before it.
 */
#include <gtest/gtest.h>

#include "platform/duilib/duilib.h"

namespace {

// Four stops in layout order; the disabled, hidden and hidden-parent ones
// and the plain label are passed over.
const wchar_t FORM[] = LR"(<VerticalLayout>
  <Edit name="first"/>
  <Button name="off" enabled="false"/>
  <Label name="label"/>
  <HorizontalLayout>
    <Button name="second"/>
    <Edit name="hidden" visible="false"/>
  </HorizontalLayout>
  <HorizontalLayout visible="false"><Button name="insidehidden"/></HorizontalLayout>
  <Combo name="third"><ListLabelElement text="a"/></Combo>
  <List name="fourth"><ListLabelElement name="row" text="r"/></List>
</VerticalLayout>)";

// Builds the form anew for each test, so a test starts with nothing focused. The form is attached
// before the layout runs, because the manager lays out the root it holds.
class TabNavigationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CDialogBuilder builder;
        CControlUI* root = builder.Create(FORM, nullptr, nullptr, &manager);
        ASSERT_NE(root, nullptr);
        manager.AttachDialog(root);
        manager.UpdateLayout(RECT{0, 0, 200, 200});
    }

    // Gives a readable name even without a focus, so a failed comparison prints "(none)" instead
    // of reading through null.
    CDuiString FocusName() const
    {
        return manager.GetFocus() != nullptr ? manager.GetFocus()->GetName() : CDuiString(L"(none)");
    }

    CPaintManagerUI manager;
};

TEST_F(TabNavigationTest, TabVisitsTheEnabledVisibleStopsInOrderAndWrapsRound)
{
    const wchar_t* forward[] = {L"first", L"second", L"third", L"fourth", L"first"};
    for (const wchar_t* expected : forward) {
        ASSERT_TRUE(manager.SetNextTabControl(true));
        EXPECT_EQ(FocusName(), expected);
    }
    // The forward round ended on "first", so the first step back wraps to the last stop.
    const wchar_t* backward[] = {L"fourth", L"third", L"second", L"first"};
    for (const wchar_t* expected : backward) {
        ASSERT_TRUE(manager.SetNextTabControl(false));
        EXPECT_EQ(FocusName(), expected);
    }
}

TEST_F(TabNavigationTest, BackwardsFromNothingStartsAtTheLastStop)
{
    ASSERT_TRUE(manager.SetNextTabControl(false));
    EXPECT_EQ(FocusName(), L"fourth");
}

TEST_F(TabNavigationTest, FocusOnARowCountsAsItsList)
{
    manager.SetFocus(manager.FindControl(L"row"));
    ASSERT_EQ(FocusName(), L"row");
    // The row's list is the last stop, so the next one is the first again.
    ASSERT_TRUE(manager.SetNextTabControl(true));
    EXPECT_EQ(FocusName(), L"first");
}

TEST_F(TabNavigationTest, AFormWithoutStopsKeepsItsFocus)
{
    // A manager of its own is needed here, as the fixture's already holds the form with stops.
    CPaintManagerUI empty;
    CDialogBuilder builder;
    CControlUI* root = builder.Create(LR"(<VerticalLayout><Label name="only"/></VerticalLayout>)", nullptr,
                                      nullptr, &empty);
    ASSERT_NE(root, nullptr);
    empty.AttachDialog(root);
    EXPECT_FALSE(empty.SetNextTabControl(true));
    EXPECT_EQ(empty.GetFocus(), nullptr);
}

}  // namespace
