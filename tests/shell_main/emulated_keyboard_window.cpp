#include "tests/shell_main/emulated_keyboard_window.h"

#include "tests/shell_main/program_window.h"
#include "tests/shell_main/window_clicks.h"
#include "tests/support/wait_for.h"

namespace {

constexpr int LIST_ROW_HEIGHT = 30;
constexpr wchar_t DROP_LIST_CLASS[] = L"QorantComboDropWnd";

}  // namespace

void EmulatedKeyboardWindow::SetUp()
{
    ASSERT_TRUE(SetUpProgram(userRoot.Path()));
    keyboard = Open(window);
    ASSERT_NE(keyboard, nullptr);
}

void EmulatedKeyboardWindow::TearDown()
{
    CloseMainWindow(window);
}

CHalvornKeyboardDevice* EmulatedKeyboardWindow::Open(CMainWnd& target)
{
    const bool shown = ShowMainWindow(target, [&] { return target.GetCurrentDevice() != nullptr; });
    return shown ? dynamic_cast<CHalvornKeyboardDevice*>(target.GetCurrentDevice()) : nullptr;
}

RECT EmulatedKeyboardWindow::PlaceOf(const wchar_t* name)
{
    ::UpdateWindow(window.GetHWND());
    return Find(name)->GetPos();
}

void EmulatedKeyboardWindow::Click(const wchar_t* name)
{
    CControlUI* control = Find(name);
    ASSERT_NE(control, nullptr) << name;
    ASSERT_TRUE(WaitFor([&] {
        Pump();
        const RECT place = PlaceOf(name);
        return control->IsVisible() && place.right > place.left && place.bottom > place.top;
    })) << name;
    ClickAt(window.GetHWND(), CentreOf(PlaceOf(name)));
}

void EmulatedKeyboardWindow::PickItem(const wchar_t* name, int item)
{
    auto* combo = static_cast<CComboUI*>(Find(name));
    ASSERT_NE(combo, nullptr) << name;
    int row = 0;
    for (int before = 0; before < item; ++before) {
        row += combo->GetItemAt(before)->IsVisible() ? 1 : 0;
    }
    Click(name);
    // The list of this window's combo: another program's list may be open
    // on the same desktop.
    HWND list = FindThreadWindow(DROP_LIST_CLASS);
    ASSERT_NE(list, nullptr) << name;
    ClickAt(list, POINT{20, window.GetPaintManager().Scale(row * LIST_ROW_HEIGHT + LIST_ROW_HEIGHT / 2)});
    ASSERT_EQ(FindThreadWindow(DROP_LIST_CLASS), nullptr) << name << ": the list closes on a choice";
    ASSERT_EQ(combo->GetCurSel(), item) << name;
    Pump();
}

std::unique_ptr<TestCanvas> EmulatedKeyboardWindow::CaptureWindow(const std::wstring& name)
{
    Pump();
    ::RedrawWindow(window.GetHWND(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT client = {};
    ::GetClientRect(window.GetHWND(), &client);
    auto canvas = std::make_unique<TestCanvas>(client.right, client.bottom, 0);
    HDC screen = ::GetDC(window.GetHWND());
    ::BitBlt(canvas->DC(), 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
    ::ReleaseDC(window.GetHWND(), screen);
    EXPECT_TRUE(WritePng(CPaintManagerUI::GetInstancePath().Str() + name, client.right, client.bottom,
                         [&](int x, int y) { return 0xFF000000u | canvas->Rgb(x, y); }));
    return canvas;
}

KeyCode EmulatedKeyboardWindow::KeyboardHolds(int key)
{
    const int position = keyboard->GetKeyPositions().at(key);
    const std::vector<uint8_t> table = emulated.Memory(KEYBOARD_KEY_TABLE);
    const size_t at = static_cast<size_t>(position) * 3;
    return {table.at(at), table.at(at + 1), table.at(at + 2)};
}
