/*
 * Checks that a tray icon object reports its own state truthfully whether or not the shell accepts
 * the icon. The fixture makes a hidden pop-up to own the icon, and each test builds its icon
 * objects on the stack. What creation returns decides which checks follow, so the tests also pass
 * on a system without a notification area.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/duilib/tray_icon.h"
#include "platform/duilib/window_wnd.h"

namespace {

const UINT TRAY_MESSAGE = WM_USER + 1;

class TrayOwner : public CWindowWnd {
protected:
    const wchar_t* GetWindowClassName() const override { return L"QorantTrayOwner"; }
};

class TrayIconTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(owner.Create(nullptr, L"tray owner", WS_POPUP, 0, 0, 0, 10, 10), nullptr); }
    void TearDown() override { ::DestroyWindow(owner.GetHWND()); }

    TrayOwner owner;
    // A system icon loaded with a null instance is shared, so the fixture does not destroy it.
    HICON icon = ::LoadIconW(nullptr, IDI_APPLICATION);
};

// The shell of the test system may or may not show a notification area;
// either way the object must say what it holds.
TEST_F(TrayIconTest, AddModifyAndDeleteSucceedOrFailCleanly)
{
    CTrayIcon tray;
    const bool created = tray.CreateTrayIcon(owner.GetHWND(), icon, L"QORANT", TRAY_MESSAGE);
    EXPECT_EQ(tray.IsCreated(), created);
    EXPECT_EQ(tray.IsVisible(), created);
    if (created) {
        EXPECT_EQ(tray.GetMessage(), TRAY_MESSAGE);
        EXPECT_EQ(tray.GetIcon(), icon);
        EXPECT_TRUE(tray.SetTooltipText(L"QORANT 2"));
        EXPECT_EQ(tray.GetTooltipText(), L"QORANT 2");
        EXPECT_TRUE(tray.SetIcon(::LoadIconW(nullptr, IDI_INFORMATION)));
        // Hiding may be refused by the shell, so showing again is checked only after it worked.
        if (tray.SetHideIcon()) {
            EXPECT_FALSE(tray.IsVisible());
            EXPECT_TRUE(tray.SetShowIcon());
            EXPECT_TRUE(tray.IsVisible());
        }
    } else {
        // A failed creation must leave nothing behind: no message, no tip, and later changes are
        // refused.
        EXPECT_EQ(tray.GetMessage(), 0u);
        EXPECT_TRUE(tray.GetTooltipText().IsEmpty());
        EXPECT_FALSE(tray.SetTooltipText(L"QORANT 2"));
        EXPECT_FALSE(tray.SetIcon(icon));
        EXPECT_FALSE(tray.SetHideIcon());
    }
    tray.DeleteTrayIcon();
    EXPECT_FALSE(tray.IsCreated());
    EXPECT_FALSE(tray.IsVisible());
    EXPECT_FALSE(tray.SetTooltipText(L"after"));
    // A second delete finds nothing to remove and must simply return.
    tray.DeleteTrayIcon();
}

TEST_F(TrayIconTest, AnIconNeedsAWindow)
{
    CTrayIcon tray;
    EXPECT_FALSE(tray.CreateTrayIcon(nullptr, icon, L"QORANT", TRAY_MESSAGE));
    EXPECT_FALSE(tray.IsCreated());
}

TEST_F(TrayIconTest, ALongTipIsCutForTheShellButKept)
{
    CTrayIcon tray;
    // The shell's tip field holds far fewer than 300 characters, while the object must still
    // return the full text.
    const std::wstring longTip(300, L'x');
    if (!tray.CreateTrayIcon(owner.GetHWND(), icon, longTip.c_str(), TRAY_MESSAGE)) {
        GTEST_SKIP() << "no notification area on this system";
    }
    EXPECT_EQ(tray.GetTooltipText().GetLength(), 300);
}

TEST_F(TrayIconTest, EachIconHasItsOwnId)
{
    CTrayIcon first;
    CTrayIcon second;
    // The ids must differ even before either icon is created.
    EXPECT_NE(first.GetId(), second.GetId());
}

}  // namespace
