/*
 * Gathers what the input hook does into three global lists: the messages that reach the test
 * window, and the keys and mouse messages that get past the hook. SetUp empties the lists, makes
 * the window and installs the observers; a test installs m_hook after that, and as Windows calls
 * the newest hook first, the observers come behind it. Typed input arrives only while the test
 * thread pumps messages, so a test sends input, waits with PumpUntil or FlushKeyboard, and then
 * reads the lists.
 */
#include "tests/input_hook/hook_fixture.h"

#include <algorithm>

#include "tests/support/desktop_input.h"

std::vector<ReceivedHookMessage> g_received;
std::vector<ObservedInput> g_observedKeys;
std::vector<ObservedInput> g_observedMouse;

namespace {

constexpr wchar_t WINDOW_CLASS[] = L"InputHookTestWindow";

// Uses the same list that serves the message filter, so a hook message added there is recorded
// here without a change.
bool IsHookMessage(UINT message)
{
    const auto messages = HookMessagesForMessageFilter();
    return std::find(messages.begin(), messages.end(), message) != messages.end();
}

// Copies the fields while the message is being handled, because the system's record lasts only as
// long as the hook call. When neither check accepts lParam, recordValid stays false and the copied
// fields stay zero.
ReceivedHookMessage ReadHookMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    ReceivedHookMessage received;
    received.message = message;
    received.wParam = wParam;
    received.lParam = lParam;
    if (const KBDLLHOOKSTRUCT* key = CDeviceHook::ReportedKeyEvent(lParam)) {
        received.recordValid = true;
        received.vkCode = key->vkCode;
    } else if (const MOUSEHOOKSTRUCTEX* mouse = CDeviceHook::ReportedMouseEvent(lParam)) {
        received.recordValid = true;
        received.point = mouse->pt;
        received.mouseData = mouse->mouseData;
    }
    return received;
}

LRESULT CALLBACK RecordingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (IsHookMessage(message)) {
        g_received.push_back(ReadHookMessage(message, wParam, lParam));
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK KeyboardObserver(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION) {
        g_observedKeys.push_back({wParam, reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam)->vkCode});
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK MouseObserver(int code, WPARAM wParam, LPARAM lParam)
{
    // Pointer moves are left out, so the list holds button and wheel messages; there is no key,
    // hence the 0.
    if (code == HC_ACTION && wParam != WM_MOUSEMOVE) {
        g_observedMouse.push_back({wParam, 0});
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

void InputHookTest::SetUp()
{
    g_received.clear();
    g_observedKeys.clear();
    g_observedMouse.clear();
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = RecordingWindowProc;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = WINDOW_CLASS;
    ::RegisterClassExW(&windowClass);
    // The class stays registered after the first test, and registering it again then fails without
    // effect. The window is therefore what gets checked, not the registration.
    m_window = ::CreateWindowExW(0, WINDOW_CLASS, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
        ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(m_window, nullptr);
    m_keyboardObserver = ::SetWindowsHookExW(WH_KEYBOARD_LL, KeyboardObserver, ::GetModuleHandleW(nullptr), 0);
    m_mouseObserver = ::SetWindowsHookExW(WH_MOUSE_LL, MouseObserver, ::GetModuleHandleW(nullptr), 0);
    ASSERT_NE(m_keyboardObserver, nullptr);
    ASSERT_NE(m_mouseObserver, nullptr);
}

void InputHookTest::TearDown()
{
    // The hook goes first, while the window it reports to still exists.
    m_hook.Uninstall();
    ::UnhookWindowsHookEx(m_keyboardObserver);
    ::UnhookWindowsHookEx(m_mouseObserver);
    ::DestroyWindow(m_window);
}

void InputHookTest::TypeKey(WORD virtualKey)
{
    ASSERT_TRUE(TypeKeyOnDesktop(virtualKey));
}

void InputHookTest::Click(DWORD downFlag, DWORD upFlag, DWORD mouseData)
{
    // Both halves of the click go in one SendInput call, so no other input can come between them.
    INPUT inputs[2] = {};
    for (INPUT& input : inputs) {
        input.type = INPUT_MOUSE;
        input.mi.mouseData = mouseData;
    }
    inputs[0].mi.dwFlags = downFlag;
    inputs[1].mi.dwFlags = upFlag;
    ASSERT_EQ(::SendInput(2, inputs, sizeof(INPUT)), 2u);
}

bool InputHookTest::FlushKeyboard()
{
    const auto capsLockEvents = [] {
        return std::count_if(g_observedKeys.begin(), g_observedKeys.end(),
            [](const ObservedInput& seen) { return seen.vkCode == VK_CAPITAL; });
    };
    // Two presses give two downs and two ups, added to what was seen before: with 2 events already
    // listed it waits for 6. The even number of presses also leaves the lock state as it was.
    const auto expected = capsLockEvents() + 4;
    TypeKey(VK_CAPITAL);
    TypeKey(VK_CAPITAL);
    return PumpUntil([&] { return capsLockEvents() >= expected; });
}

bool InputHookTest::ObserverSawKey(DWORD vkCode) const
{
    return std::any_of(g_observedKeys.begin(), g_observedKeys.end(),
        [vkCode](const ObservedInput& seen) { return seen.vkCode == vkCode; });
}

size_t InputHookTest::ObservedMouseCount(WPARAM message) const
{
    return static_cast<size_t>(std::count_if(g_observedMouse.begin(), g_observedMouse.end(),
        [message](const ObservedInput& seen) { return seen.message == message; }));
}
