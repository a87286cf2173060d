/*
 * Gives the tests a message-only window that records wireless link messages. The constructor
 * creates the window and stores the object's address in it, the window procedure fetches that
 * address to append each message, and the destructor destroys the window. Other messages get the
 * default handling.
 */
#include "tests/devices/device_fixture.h"

namespace {

const wchar_t WINDOW_CLASS[] = L"QorantDevicesTestMainWindow";

}  // namespace

LinkMessageWindow::LinkMessageWindow()
{
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = WINDOW_CLASS;
    RegisterClassW(&windowClass);  // fails harmlessly once registered
    m_window = CreateWindowExW(0, WINDOW_CLASS, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    // Messages sent while the window is being created arrive before this line and find a null
    // pointer, which is why WindowProc tests for it.
    SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

LinkMessageWindow::~LinkMessageWindow()
{
    DestroyWindow(m_window);
}

LRESULT CALLBACK LinkMessageWindow::WindowProc(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam)
{
    auto* self = reinterpret_cast<LinkMessageWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == MSG_WIRELESS_LINK && self != nullptr) {
        self->messages.emplace_back(wParam, lParam);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
