/*
 * Runs the built program as a separate process and works it from outside, through its windows,
 * messages, exit code and registry key. A test starts the process, polls until the main window
 * shows, posts clicks or a close to it, then waits for the exit code. The polling pumps the test
 * thread's own messages, which is also how a listening window receives what is posted to it. The
 * settings key has to be prepared before the program starts and outlive its runs, since its
 * destructor takes the test's values away again.
 */
#include "tests/end_to_end/program_driver.h"

#include <chrono>
#include <string>

#include "shell/language_list.h"
#include "tests/support/wait_for.h"

namespace {

std::wstring TestFolder()
{
    wchar_t module[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, module, MAX_PATH);
    const std::wstring path(module, length);
    // The last backslash is kept: "C:\t\a.exe" gives "C:\t\". With no backslash, npos + 1 wraps to
    // 0 and the result is empty.
    return path.substr(0, path.find_last_of(L'\\') + 1);
}

}  // namespace

CProgramProcess::~CProgramProcess()
{
    // The handle is still null when nothing was started, so there is nothing to end or close.
    if (m_process.hProcess == nullptr) {
        return;
    }
    // A test that failed half-way must not leave the program holding its
    // single-instance name for the next one.
    if (IsRunning()) {
        ::TerminateProcess(m_process.hProcess, 1);
        ::WaitForSingleObject(m_process.hProcess, 5000);
    }
    ::CloseHandle(m_process.hThread);
    ::CloseHandle(m_process.hProcess);
}

bool CProgramProcess::Start(const wchar_t* programFolder)
{
    const std::wstring folder = TestFolder() + programFolder + L"\\";
    // Quoted because the path may contain spaces, and held in a writable string because
    // CreateProcessW may modify its command line.
    std::wstring commandLine = L"\"" + folder + L"qorant.exe\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    return ::CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                            &m_process) != FALSE;
}

bool CProgramProcess::WaitForEnd(DWORD boundMs, DWORD& exitCode)
{
    // On a time-out exitCode is left as the caller set it.
    if (::WaitForSingleObject(m_process.hProcess, boundMs) != WAIT_OBJECT_0) {
        return false;
    }
    return ::GetExitCodeProcess(m_process.hProcess, &exitCode) != FALSE;
}

bool CProgramProcess::IsRunning() const
{
    // A process handle becomes signalled when the process ends, so a zero-length wait that times
    // out means it still runs.
    return m_process.hProcess != nullptr && ::WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT;
}

CListeningWindow::CListeningWindow(const wchar_t* title)
{
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"QorantTestListener";
    ::RegisterClassW(&windowClass);
    m_window = ::CreateWindowExW(0, windowClass.lpszClassName, title, WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                 nullptr, windowClass.hInstance, nullptr);
    ::SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

CListeningWindow::~CListeningWindow()
{
    ::DestroyWindow(m_window);
}

// Gives the matches in order of arrival. It does not pump, so posted messages appear only after
// PumpMessages has run.
std::vector<std::pair<WPARAM, LPARAM>> CListeningWindow::Received(UINT message) const
{
    std::vector<std::pair<WPARAM, LPARAM>> found;
    for (const MSG& received : m_received) {
        if (received.message == message) {
            found.emplace_back(received.wParam, received.lParam);
        }
    }
    return found;
}

LRESULT CALLBACK CListeningWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<CListeningWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    // Messages sent during CreateWindowExW arrive before the constructor has stored the object's
    // pointer.
    if (self == nullptr) {
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    if (message == WM_COPYDATA) {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        self->m_copyDataId = data->dwData;
        const auto* bytes = static_cast<const uint8_t*>(data->lpData);
        // The sender's block is valid only while this message is handled, so its bytes are copied.
        self->m_copyData.assign(bytes, bytes + data->cbData);
        ++self->m_copyDataCount;
        return TRUE;
    }
    // WM_COPYDATA lies below WM_USER, so it needs its own branch above; other system messages
    // below that limit are not recorded.
    if (message >= WM_USER) {
        MSG received = {};
        received.message = message;
        received.wParam = wParam;
        received.lParam = lParam;
        self->m_received.push_back(received);
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

void PumpMessages()
{
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

HWND StartAndWaitUntilShown(CProgramProcess& program)
{
    HWND window = nullptr;
    const bool shown = program.Start() && WaitFor([&] {
        PumpMessages();
        window = FindMainWindow();
        return window != nullptr && ::IsWindowVisible(window) && !::IsIconic(window);
    }, std::chrono::seconds(30));
    // A window found while still hidden or minimised must not be returned after a time-out, hence
    // the test of shown.
    return shown ? window : nullptr;
}

bool CloseAndWaitForEnd(CProgramProcess& program, HWND mainWindow)
{
    ::PostMessageW(mainWindow, WM_CLOSE, 0, 0);
    // Starts as a failure value; it is compared only once the process has ended within 20 seconds.
    DWORD exitCode = 1;
    return program.WaitForEnd(20000, exitCode) && exitCode == 0;
}

CInstalledSettingsKey::CInstalledSettingsKey()
{
    // Whether the key was there decides the clean-up: an existing key is kept, a created one is
    // deleted.
    m_existed = ::RegOpenKeyExW(HKEY_CURRENT_USER, LANGUAGE_KEY_PATH, 0, KEY_READ, &m_key) == ERROR_SUCCESS;
    if (!m_existed) {
        ::RegCreateKeyExW(HKEY_CURRENT_USER, LANGUAGE_KEY_PATH, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_key,
                          nullptr);
    } else {
        ReadSavedLanguageId(m_savedLanguage);
        ::RegCloseKey(m_key);
        ::RegOpenKeyExW(HKEY_CURRENT_USER, LANGUAGE_KEY_PATH, 0, KEY_ALL_ACCESS, &m_key);
    }
    ::RegDeleteValueW(m_key, LANGUAGE_VALUE_NAME);
}

CInstalledSettingsKey::~CInstalledSettingsKey()
{
    for (const std::wstring& name : m_setValues) {
        ::RegDeleteValueW(m_key, name.c_str());
    }
    if (m_existed && m_savedLanguage != 0) {
        ::RegSetValueExW(m_key, LANGUAGE_VALUE_NAME, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&m_savedLanguage),
                         sizeof(m_savedLanguage));
    }
    ::RegCloseKey(m_key);
    if (!m_existed) {
        ::RegDeleteKeyW(HKEY_CURRENT_USER, LANGUAGE_KEY_PATH);
    }
}

bool CInstalledSettingsKey::SetText(const wchar_t* name, const std::wstring& value)
{
    // Noted before the write, so the destructor removes the value whatever the write returned.
    m_setValues.emplace_back(name);
    // The size is in bytes and includes the terminating null: 5 characters take (5 + 1) * 2 = 12.
    return ::RegSetValueExW(m_key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                            static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

HWND FindMainWindow()
{
    // Class and title must both match; the search covers top-level windows of every process, not
    // one in particular.
    return ::FindWindowW(L"MainWnd", L"QORANT");
}

void ClickAt(HWND window, POINT point)
{
    // A user clicks on what is drawn: the window lays its controls out when
    // it paints, which a posted click would otherwise overtake.
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // Client coordinates, x in the low word and y in the high word: (70, 46) becomes 0x002E0046.
    const LPARAM at = MAKELPARAM(point.x, point.y);
    ::PostMessageW(window, WM_MOUSEMOVE, 0, at);
    ::PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::PostMessageW(window, WM_LBUTTONUP, 0, at);
}

namespace {

struct WindowSearch {
    DWORD processId;
    const wchar_t* className;
    HWND found;
};

BOOL CALLBACK NoteWindow(HWND window, LPARAM lParam)
{
    auto* search = reinterpret_cast<WindowSearch*>(lParam);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    wchar_t className[64] = {};
    ::GetClassNameW(window, className, 64);
    if (owner == search->processId && std::wstring(className) == search->className && ::IsWindowVisible(window)) {
        search->found = window;
        // FALSE ends the enumeration at the first match; without one, found stays null.
        return FALSE;
    }
    return TRUE;
}

// The id of a system message box's text.
constexpr int MESSAGE_BOX_TEXT_ID = 0xFFFF;

}  // namespace

HWND FindShownWindowOf(DWORD processId, const wchar_t* className)
{
    WindowSearch search = {processId, className, nullptr};
    ::EnumWindows(NoteWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindMessageBoxOf(DWORD processId)
{
    // This is the system's dialog class, so another visible dialog of the process matches as well.
    return FindShownWindowOf(processId, L"#32770");
}

std::wstring MessageBoxText(HWND box)
{
    wchar_t text[1024] = {};
    ::GetWindowTextW(::GetDlgItem(box, MESSAGE_BOX_TEXT_ID), text, 1024);
    return text;
}
