#include "tests/end_to_end/program_driver.h"

#include <string>

namespace {

std::wstring TestFolder()
{
    wchar_t module[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, module, MAX_PATH);
    const std::wstring path(module, length);
    return path.substr(0, path.find_last_of(L'\\') + 1);
}

}  // namespace

CProgramProcess::~CProgramProcess()
{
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
    std::wstring commandLine = L"\"" + folder + L"qorant.exe\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    return ::CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                            &m_process) != FALSE;
}

bool CProgramProcess::WaitForEnd(DWORD boundMs, DWORD& exitCode)
{
    if (::WaitForSingleObject(m_process.hProcess, boundMs) != WAIT_OBJECT_0) {
        return false;
    }
    return ::GetExitCodeProcess(m_process.hProcess, &exitCode) != FALSE;
}

bool CProgramProcess::IsRunning() const
{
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
    if (self == nullptr) {
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    if (message == WM_COPYDATA) {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        self->m_copyDataId = data->dwData;
        const auto* bytes = static_cast<const uint8_t*>(data->lpData);
        self->m_copyData.assign(bytes, bytes + data->cbData);
        ++self->m_copyDataCount;
        return TRUE;
    }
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

HWND FindMainWindow()
{
    return ::FindWindowW(L"MainWnd", L"QORANT");
}

namespace {

struct MessageBoxSearch {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK NoteMessageBox(HWND window, LPARAM lParam)
{
    auto* search = reinterpret_cast<MessageBoxSearch*>(lParam);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    wchar_t className[16] = {};
    ::GetClassNameW(window, className, 16);
    if (owner == search->processId && std::wstring(className) == L"#32770" && ::IsWindowVisible(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// The id of a system message box's text.
constexpr int kMessageBoxTextId = 0xFFFF;

}  // namespace

HWND FindMessageBoxOf(DWORD processId)
{
    MessageBoxSearch search = {processId, nullptr};
    ::EnumWindows(NoteMessageBox, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring MessageBoxText(HWND box)
{
    wchar_t text[1024] = {};
    ::GetWindowTextW(::GetDlgItem(box, kMessageBoxTextId), text, 1024);
    return text;
}
