// The selection, value and focus rows of the main window's dispatch that
// reach the key handlers and the settings page's DPI fields.

#include <gtest/gtest.h>

#include <vector>

#include "platform/duilib/progress.h"
#include "shell/app_messages.h"
#include "shell/main_wnd_dispatch.h"
#include "tests/shell_main/key_page_window.h"

namespace {

// The input-hook switches the window receives, in order.
std::vector<WPARAM> g_hookSwitches;
// A hook procedure gets no user data, so the window to watch and the recorded switches live at
// file scope.
HWND g_hookWindow = nullptr;

// Windows calls this for messages sent to this thread's windows, before the window procedure runs;
// posted messages do not pass here. Only MSG_INPUT_HOOK sent to the watched window is kept, and
// the call is passed on in every case.
LRESULT CALLBACK RecordHookSwitch(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && sent->hwnd == g_hookWindow && sent->message == MSG_INPUT_HOOK) {
        g_hookSwitches.push_back(sent->wParam);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

class KeyDispatch : public KeyPageWindow {
protected:
    // Needs a current device, so AddKeyboard has to come first. The name is what later
    // notifications use to reach the control.
    template <class T>
    T* AddToPage(const wchar_t* name)
    {
        auto* control = new T;
        control->SetName(name);
        static_cast<CContainerUI*>(window->GetCurrentDevice())->Add(control);
        return control;
    }
};

TEST_F(KeyDispatch, TheKeyEditsFocusSwitchesTheInputHookOnThenOff)
{
    ASSERT_NE(AddKeyboard(), nullptr);
    // The recorder outlives a single test, so it is emptied before the hook starts filling it.
    g_hookSwitches.clear();
    g_hookWindow = window->GetHWND();
    // A null module with this thread's id limits the hook to the test's own thread.
    HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROC, RecordHookSwitch, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    Send(DUI_MSGTYPE_SETFOCUS, L"keyset_keyboard_text_edit");
    Send(DUI_MSGTYPE_KILLFOCUS, L"keyset_keyboard_text_edit");
    SendAs(DUI_MSGTYPE_SETFOCUS, L"KEYSET_KEYBOARD_TEXT_EDIT");
    SendAs(DUI_MSGTYPE_SETFOCUS, L"keyset_mousefire_num_edit");
    SendAs(DUI_MSGTYPE_KILLFOCUS, L"keyset_keyboard_text_edit_1");
    ::UnhookWindowsHookEx(hook);
    // The lower-case name gives 1 then 0, and the upper-case one gives 1 again, so names match
    // whatever their case. The mouse-fire field and the name with a suffix add nothing.
    EXPECT_EQ(g_hookSwitches, (std::vector<WPARAM>{1, 0, 1}));
}

// One typed text, the text left in the field after it loses focus, and the value its slider then
// takes.
struct DpiCase {
    const wchar_t* typed;
    const wchar_t* shown;
    int slider;
};

TEST_F(KeyDispatch, ATypedDpiIsKeptInRangeAndShownOnItsSlider)
{
    ASSERT_NE(AddKeyboard(), nullptr);
    auto* edit = AddToPage<CEditUI>(L"vomel_DPI_edit_2");
    auto* slider = AddToPage<CSliderUI>(L"vomel_DPI_slider_2");
    slider->SetMaxValue(6500);
    // The range is 200 to 6500: 50 rises to 200 and 9000 falls to 6500, while the bound 6500 and
    // 1600 stay as typed. Text without a number, "abc" or empty, ends at the lower bound.
    const DpiCase cases[] = {
        {L"50", L"200", 200}, {L"9000", L"6500", 6500}, {L"abc", L"200", 200}, {L"6500", L"6500", 6500},
        {L"1600", L"1600", 1600}, {L"", L"200", 200},
    };
    for (const DpiCase& c : cases) {
        edit->SetText(c.typed);
        // The mixed case still finds the field, and the suffix 2 pairs it with the slider of the
        // same number.
        SendAs(DUI_MSGTYPE_KILLFOCUS, L"VOMEL_dpi_EDIT_2");
        EXPECT_EQ(edit->GetText(), c.shown) << c.typed;
        EXPECT_EQ(slider->GetValue(), c.slider) << c.typed;
    }
    // Without its slider the field is still kept in range.
    auto* lone = AddToPage<CEditUI>(L"vomel_DPI_edit_3");
    lone->SetText(L"9000");
    SendAs(DUI_MSGTYPE_KILLFOCUS, L"vomel_DPI_edit_3");
    EXPECT_EQ(lone->GetText(), L"6500");
    // A dragged slider shows its value in its field; nothing is clamped there.
    slider->SetValue(1234);
    SendAs(DUI_MSGTYPE_MOVEVALUECHANGED, L"vomel_DPI_slider_2");
    EXPECT_EQ(edit->GetText(), L"1234");
}

TEST_F(KeyDispatch, EveryKeySettingComboAndFieldAppliesTheKeyFunctionAndNothingElseDoes)
{
    ASSERT_NE(AddKeyboard(), nullptr);
    // A key is picked first, since a key function is applied to the selected key.
    SendAs(DUI_MSGTYPE_CLICK, L"key_0");
    struct Row {
        const wchar_t* type;
        const wchar_t* name;
        bool applies;
    };
    std::vector<Row> rows;
    // Each combo applies on a selection but not on losing focus; the edits below are the reverse.
    for (const wchar_t* combo : KeySettingCombos()) {
        rows.push_back({DUI_MSGTYPE_ITEMSELECT, combo, true});
        rows.push_back({DUI_MSGTYPE_KILLFOCUS, combo, false});
    }
    for (const wchar_t* edit : KeySettingEdits()) {
        rows.push_back({DUI_MSGTYPE_KILLFOCUS, edit, true});
        rows.push_back({DUI_MSGTYPE_ITEMSELECT, edit, false});
    }
    rows.push_back({DUI_MSGTYPE_SELECTCHANGED, L"key_ComBox_check_2", true});
    rows.push_back({DUI_MSGTYPE_KILLFOCUS, L"keyset_keyboard_text_edit", false});
    rows.push_back({DUI_MSGTYPE_ITEMSELECT, L"light_combo_modeSelect", false});
    // The counts are pinned because a shorter list would silently drop rows from the loop below.
    EXPECT_EQ(KeySettingCombos().size(), 11u);
    EXPECT_EQ(KeySettingEdits().size(), 9u);
    for (const Row& row : rows) {
        // The recording flag is the sign that a function was applied. It has to be down before
        // each row, or a row expecting false would see the previous row's true.
        window->EnableDeviceUi(0, 1);
        SendAs(row.type, row.name);
        EXPECT_EQ(window->IsRecordingMacro(), row.applies) << row.type << " " << row.name;
    }
}

TEST_F(KeyDispatch, AWindowSizeOfTheRootAfterADisplayChangeAppliesTheDpiOnce)
{
    ASSERT_NE(AddKeyboard(), nullptr);
    // 32 is the colour depth; the new width and height travel in the low and high words.
    window->SendMessage(WM_DISPLAYCHANGE, 32, MAKELPARAM(1024, 768));
    ASSERT_TRUE(window->IsDisplayChanged());
    // A size notification from another control must leave the pending display change for the root
    // to use up.
    SendAs(DUI_MSGTYPE_WINDOWSIZE, L"device_switch");
    EXPECT_TRUE(window->IsDisplayChanged());
    SendAs(DUI_MSGTYPE_WINDOWSIZE, L"root");
    EXPECT_FALSE(window->IsDisplayChanged());
}

}  // namespace
