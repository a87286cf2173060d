/*
 * Carries out the steps of the end-to-end tests: it starts the main window on the emulated
 * keyboard, finds controls by name to click them, and reads the outcome back as pixels of the
 * window or as bytes in the keyboard's memory. Open must have succeeded first, since KeyboardHolds
 * goes through the device it returned.
 */
#include "tests/shell_main/emulated_keyboard_window.h"

#include "tests/shell_main/control_clicks.h"
#include "tests/shell_main/program_window.h"
#include "tests/shell_main/window_clicks.h"
#include "tests/support/wait_for.h"

// A fatal failure here makes the test framework skip the test's body, so tests may use the
// keyboard pointer without checking it. TearDown still runs.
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

// The page shows as soon as the keyboard arrives; the keyboard is the user's
// once it is online, its profile document loaded, a moment later.
CHalvornKeyboardDevice* EmulatedKeyboardWindow::Open(CMainWnd& target)
{
    // Looked up afresh on each poll, because the device appears during the wait. The cast gives
    // null both for no device and for a device of another kind.
    const auto keyboardOf = [&] { return dynamic_cast<CHalvornKeyboardDevice*>(target.GetCurrentDevice()); };
    const bool online = ShowMainWindow(target, [&] {
        CHalvornKeyboardDevice* keyboard = keyboardOf();
        return keyboard != nullptr && !keyboard->ProfileData().GetProfilePath().IsEmpty();
    });
    return online ? keyboardOf() : nullptr;
}

RECT EmulatedKeyboardWindow::PlaceOf(const wchar_t* name)
{
    ::UpdateWindow(window.GetHWND());
    // The page is laid out while it paints, so the forced paint above must come before the
    // position is read.
    return Find(name)->GetPos();
}

void EmulatedKeyboardWindow::Click(const wchar_t* name)
{
    ClickControl(window, Find(name));
}

void EmulatedKeyboardWindow::PickItem(const wchar_t* name, int item)
{
    // The cast is unchecked, so the name has to be that of a combo.
    PickComboItem(window, static_cast<CComboUI*>(Find(name)), item);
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
    // The canvas gives colour without alpha, so full opacity is added for the PNG. A failed write
    // fails the test but still returns the picture.
    EXPECT_TRUE(WritePng(CPaintManagerUI::GetInstancePath().Str() + name, client.right, client.bottom,
                         [&](int x, int y) { return 0xFF000000u | canvas->Rgb(x, y); }));
    return canvas;
}

// The page's key number is first turned into the keyboard's own position, and each position takes
// three bytes: position 10 is read from bytes 30, 31 and 32. An index out of range throws instead
// of reading past the table.
KeyCode EmulatedKeyboardWindow::KeyboardHolds(int key)
{
    const int position = keyboard->GetKeyPositions().at(key);
    const std::vector<uint8_t> table = emulated.Memory(KEYBOARD_KEY_TABLE);
    const size_t at = static_cast<size_t>(position) * 3;
    return {table.at(at), table.at(at + 1), table.at(at + 2)};
}
