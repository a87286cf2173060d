#pragma once
// Cancels the first common dialog that comes up on this thread, polling on
// a thread timer (which runs inside the dialog's own message loop); dialogs
// of other programs on the same desktop are left alone.

#include <windows.h>

#include "tests/shell_main/window_clicks.h"

class DialogCanceller {
public:
    DialogCanceller()
    {
        seen = false;
        m_timer = ::SetTimer(nullptr, 0, POLL_MS, Poll);
    }
    ~DialogCanceller() { ::KillTimer(nullptr, m_timer); }
    DialogCanceller(const DialogCanceller&) = delete;
    DialogCanceller& operator=(const DialogCanceller&) = delete;

    bool Started() const { return m_timer != 0; }
    static bool Seen() { return seen; }

private:
    static constexpr UINT POLL_MS = 100;
    static void CALLBACK Poll(HWND, UINT, UINT_PTR, DWORD)
    {
        HWND dialog = seen ? nullptr : FindThreadWindow(L"#32770");
        if (dialog != nullptr) {
            seen = true;
            ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        }
    }

    static inline bool seen = false;
    UINT_PTR m_timer = 0;
};
