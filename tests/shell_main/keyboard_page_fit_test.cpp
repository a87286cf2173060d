// The keyboard page as it ships fits the 1000 x 640 main window: every
// control of the lighting panel and of the key panel that shows lies inside
// its parent, at its full height and above the window's status bar, for
// each set of the lighting panel's rows a mode shows and each page of the
// key panel, with the profile bar's actions row closed and open.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "device_link/text_utils.h"
#include "panels/key_set_control.h"
#include "panels/light_control.h"
#include "tests/shell_main/emulated_keyboard_window.h"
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
        std::vector<std::string> misplaced;
        const int floor = Find(L"status_bar")->GetPos().top;
        Collect(Find(root), floor, misplaced);
        return misplaced;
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

private:
    void Collect(CControlUI* control, int floor, std::vector<std::string>& misplaced)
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
            Collect(container->GetItemAt(index), floor, misplaced);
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
