// The keyboard page as it ships fits the 1000 x 640 main window: every
// control of the lighting panel and of the key panel that shows lies inside
// its parent, at its full height and above the window's status bar, for
// each set of the lighting panel's rows a mode shows and each page of the
// key panel, with the profile bar's actions row closed and open.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "panels/key_set_control.h"
#include "panels/light_control.h"
#include "tests/shell_main/emulated_keyboard_window.h"
#include "tests/shell_main/page_fit.h"
#include "tests/shell_main/window_clicks.h"
#include "tests/support/wait_for.h"

namespace {

constexpr int KEYS_TAB = 2;
// The key G, a letter every layout has.
constexpr int PICKED_KEY = 14;

// Modes whose rows differ: every common row, the same-mode button beside
// speed and direction, the QUVA combo, and the custom group.
const struct {
    int mode;
    const char* shows;
} MODES[] = {{1, "brightness, speed, direction, colours"},
              {5, "the same-mode button"},
              {17, "the QUVA combo"},
              {20, "the custom group"}};

class KeyboardPageFit : public EmulatedKeyboardWindow {
protected:
    void SetUp() override
    {
        EmulatedKeyboardWindow::SetUp();
        ASSERT_NE(keyboard->GetLightPanel(), nullptr);
        ASSERT_NE(keyboard->GetKeyPanel(), nullptr);
        ASSERT_TRUE(WaitFor([&] {
            Pump();
            return keyboard->AreDeviceTablesValid() && keyboard->GetKeyPositions().count(PICKED_KEY) != 0;
        }));
    }

    void Click(const wchar_t* name) { ClickAt(window.GetHWND(), CentreOf(PlaceOf(name))); }

    // Every shown control below `root` that leaves its parent or reaches
    // the status bar, one line each.
    std::vector<std::string> Misplaced(const wchar_t* root)
    {
        ::UpdateWindow(window.GetHWND());
        return MisplacedControls(Find(root), Find(L"status_bar")->GetPos().top);
    }

    void ExpectFits(const wchar_t* root, const std::string& what)
    {
        CControlUI* panel = Find(root);
        ASSERT_NE(panel, nullptr) << what;
        ASSERT_TRUE(panel->IsVisible()) << what;
        for (const std::string& line : Misplaced(root)) {
            ADD_FAILURE() << what << ": " << line;
        }
    }

    void ExpectLightPanelFits(const std::string& bar)
    {
        for (const auto& mode : MODES) {
            keyboard->GetLightPanel()->UpdateLayout(LightLayoutRuleId::Keyboard, mode.mode);
            ExpectFits(L"LightControlItem", bar + ", mode " + std::to_string(mode.mode) + " with " + mode.shows);
        }
    }

    void ExpectKeyPanelFits(const std::string& bar)
    {
        keyboard->SetFunctionType(KEYS_TAB);
        Click((L"key_" + std::to_wstring(PICKED_KEY)).c_str());
        ASSERT_TRUE(keyboard->GetKeyPanel()->IsKeysetLayoutVisible()) << bar;
        Find(L"keyset_macro_cycle_layout")->SetVisible(true);
        auto* pages = static_cast<CTabLayoutUI*>(Find(L"function_switch_tablayout"));
        for (int page = 0; page < pages->GetCount(); ++page) {
            pages->SelectItem(page);
            ExpectFits(L"KeySetControlItem", bar + ", function page " + std::to_string(page));
        }
    }
};

TEST_F(KeyboardPageFit, TheLightingPanelFitsWithTheProfileBarClosedAndOpen)
{
    ExpectLightPanelFits("profile bar closed");
    Click(L"profile_fun_spread_btn");
    ASSERT_TRUE(Find(L"profile_menu_layout")->IsVisible());
    ExpectLightPanelFits("profile bar open");
}

TEST_F(KeyboardPageFit, TheKeyPanelFitsOnEachFunctionPageWithTheProfileBarClosedAndOpen)
{
    ExpectKeyPanelFits("profile bar closed");
    Click(L"profile_fun_spread_btn");
    ASSERT_TRUE(Find(L"profile_menu_layout")->IsVisible());
    ExpectKeyPanelFits("profile bar open");
}

}  // namespace
