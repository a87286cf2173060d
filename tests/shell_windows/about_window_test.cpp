/*
 * Drives the about window with the shipped skin and language files, under a small owner window.
 * The fixture loads the skin and the English texts before it creates the windows, and the tests
 * then find controls by name through the about window's paint manager. Most tests call or send
 * straight to the window and read the controls on return, while the closing test enters the modal
 * loop and needs a driver to act from inside it. Teardown destroys the about window before its
 * owner and releases the shared resources last.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/duilib/duilib.h"
#include "shell/about_wnd.h"
#include "tests/shell_windows/modal_driver.h"
#include "tests/shell_windows/shipped_skin.h"

namespace {

// Stands in for the main window that owns the about window.
class OwnerWindow : public CWindowWnd {
protected:
    const wchar_t* GetWindowClassName() const override { return L"QorantAboutOwner"; }
};

class AboutWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(UseShippedSkin());
        ASSERT_TRUE(CResourceManager::GetInstance()->LoadLanguage(L"lan_en.xml"));
        ASSERT_NE(owner.Create(nullptr, L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 0, 300, 200), nullptr);
        ASSERT_NE(about.Create(owner.GetHWND(), L"  ", WS_POPUP | WS_VISIBLE, WS_EX_TOOLWINDOW, 0, 0, 800, 572),
                  nullptr);
    }
    void TearDown() override
    {
        // The closing test leaves the about window already destroyed.
        if (::IsWindow(about.GetHWND())) {
            ::DestroyWindow(about.GetHWND());
        }
        ::DestroyWindow(owner.GetHWND());
        CResourceManager::GetInstance()->Release();
    }

    CControlUI* Control(LPCTSTR name) { return about.GetPaintManager().FindControl(name); }

    OwnerWindow owner;
    CAboutWnd about;
};

TEST_F(AboutWindowTest, VersionLabelIsTheLanguagesVersionTextFollowedByTheVersion)
{
    about.SetVersionText(L"1.0.3");
    EXPECT_EQ(Control(L"software_ver_label")->GetText(), L"Software version: 1.0.3");
    ASSERT_TRUE(CResourceManager::GetInstance()->LoadLanguage(L"lan_cn.xml"));
    // The prefix is looked up in the language loaded at the time of the call, so the same call now
    // gives the Chinese text.
    about.SetVersionText(L"1.0.4");
    EXPECT_EQ(Control(L"software_ver_label")->GetText(), L"软件版本：1.0.4");
    EXPECT_FALSE(Control(L"text_test")->IsVisible());
}

TEST_F(AboutWindowTest, EachWayOfClosingClosesOnlyTheAboutWindow)
{
    const struct {
        const char* what;
        std::function<bool(HWND)> close;
    } cases[] = {
        {"system close (Alt+F4)", [](HWND window) { return ::PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0) != 0; }},
        {"close button", [](HWND window) { return ClickControl(window, L"closebtn"); }},
        {"Esc", [](HWND window) { return ::PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0) != 0; }},
    };
    for (const auto& c : cases) {
        // The first case uses the window from SetUp. Each case closes it, so the two that follow
        // create it again on the same object.
        if (!::IsWindow(about.GetHWND())) {
            ASSERT_NE(about.Create(owner.GetHWND(), L"  ", WS_POPUP | WS_VISIBLE, WS_EX_TOOLWINDOW, 0, 0, 800, 572),
                      nullptr);
        }
        // The driver must exist before ShowModal, which returns only when the window has closed.
        CModalDriver driver(L"AboutWnd", c.close);
        about.ShowModal();
        EXPECT_TRUE(driver.Acted()) << c.what;
        EXPECT_FALSE(driver.TimedOut()) << c.what;
        EXPECT_EQ(about.GetHWND(), nullptr) << c.what;
        EXPECT_TRUE(::IsWindow(owner.GetHWND())) << c.what;
        // A modal window keeps its owner disabled while it runs; an owner left that way would take
        // no more input.
        EXPECT_TRUE(::IsWindowEnabled(owner.GetHWND())) << c.what;
    }
}

TEST_F(AboutWindowTest, MaximiseAndRestoreSwapTheirButtons)
{
    about.SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE);
    ASSERT_TRUE(::IsZoomed(about.GetHWND()));
    EXPECT_FALSE(Control(L"maxbtn")->IsVisible());
    EXPECT_TRUE(Control(L"restorebtn")->IsVisible());
    about.SendMessage(WM_SYSCOMMAND, SC_RESTORE);
    EXPECT_TRUE(Control(L"maxbtn")->IsVisible());
    EXPECT_FALSE(Control(L"restorebtn")->IsVisible());
}

TEST_F(AboutWindowTest, LanguageChangeLaysTheWindowOutAgain)
{
    ::UpdateWindow(about.GetHWND());
    about.GetPaintManager().UpdateLayout(RECT{0, 0, 800, 572});
    // Without a clean start the last check would pass even if the message did nothing.
    ASSERT_FALSE(about.GetPaintManager().IsUpdateNeeded());
    EXPECT_EQ(about.SendMessage(MSG_LANGUAGE_CHANGED), 0);
    EXPECT_TRUE(about.GetPaintManager().IsUpdateNeeded());
}

}  // namespace
