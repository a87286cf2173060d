/*
 * Installs a low-level mouse hook and forwards button and wheel events to one window under a
 * message number chosen by mode. InstallHook sets the shared state, the hook procedure sends a
 * record for each reported event, and the receiver calls ReportedMouseEvent while handling that
 * message to get the record back.
 */
#include "platform/hookdll/hook_dll.h"

#include "device_link/hook_message_names.h"

namespace {

// Process-wide: one mouse hook at a time, driven from the thread that
// installed it, which is also the thread its procedure runs on.
HHOOK g_mouseHook = nullptr;
HWND g_window = nullptr;
UINT g_message = 0;
const MOUSEHOOKSTRUCTEX* g_reportedEvent = nullptr;

UINT MouseMessageForMode(int mode)
{
    switch (mode) {
    case 4: return ::RegisterWindowMessageW(HookMessageName::KeyMsMacro);
    case 8: return ::RegisterWindowMessageW(HookMessageName::KeyMsMacroPrevious);
    case 16: return ::RegisterWindowMessageW(HookMessageName::KeyMsMacroLater);
    case 32: return ::RegisterWindowMessageW(HookMessageName::KeyMsMacroSingle);
    default: return 0;
    }
}

// Moves are left out: they would flood the window and a recording has no
// use for them.
bool IsReportedMouseMessage(WPARAM message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_XBUTTONDOWN:
    case WM_XBUTTONUP:
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        return true;
    default:
        return false;
    }
}

void ReportMouseEvent(WPARAM message, const MSLLHOOKSTRUCT& event)
{
    MOUSEHOOKSTRUCTEX record{};
    record.pt = event.pt;
    record.dwExtraInfo = event.dwExtraInfo;
    record.mouseData = event.mouseData;
    // The outer record is saved because another event can be reported while SendMessageW waits; it
    // becomes current again once the inner one is done. The send is synchronous, so the record can
    // live on the stack.
    const MOUSEHOOKSTRUCTEX* outerEvent = g_reportedEvent;
    g_reportedEvent = &record;
    ::SendMessageW(g_window, g_message, message, reinterpret_cast<LPARAM>(&record));
    g_reportedEvent = outerEvent;
}

LRESULT CALLBACK LowLevelMouseProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && g_message != 0 && IsReportedMouseMessage(wParam)) {
        ReportMouseEvent(wParam, *reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam));
    }
    return ::CallNextHookEx(g_mouseHook, code, wParam, lParam);
}

// Finds the module by the address of one of its own variables; the reference count stays
// unchanged, so no FreeLibrary is owed.
HMODULE ThisModule()
{
    HMODULE module = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCWSTR>(&g_mouseHook), &module);
    return module;
}

void RemoveMouseHook()
{
    if (g_mouseHook != nullptr) {
        ::UnhookWindowsHookEx(g_mouseHook);
    }
    g_mouseHook = nullptr;
    g_window = nullptr;
    g_message = 0;
}

}  // namespace

extern "C" __declspec(dllexport) void InstallHook(HWND window, int mode)
{
    // A second install replaces the first, whichever window that one served.
    RemoveMouseHook();
    g_mouseHook = ::SetWindowsHookExW(WH_MOUSE_LL, LowLevelMouseProc, ThisModule(), 0);
    if (g_mouseHook != nullptr) {
        g_window = window;
        // An unlisted mode gives 0: the hook is installed but reports nothing.
        g_message = MouseMessageForMode(mode);
    }
}

extern "C" __declspec(dllexport) void UnInstallHook(HWND window)
{
    if (window == g_window) {
        RemoveMouseHook();
    }
}

extern "C" __declspec(dllexport) const MOUSEHOOKSTRUCTEX* ReportedMouseEvent(LPARAM lParam)
{
    // The incoming value is compared as a number and not dereferenced.
    if (g_reportedEvent == nullptr || reinterpret_cast<LPARAM>(g_reportedEvent) != lParam) {
        return nullptr;
    }
    return g_reportedEvent;
}
