/*
 * Waits for one object while letting messages sent from other threads through.
 */
#include "shell/sent_message_wait.h"

DWORD WaitAnsweringSentMessages(HANDLE object, DWORD boundMs)
{
    const ULONGLONG deadline = ::GetTickCount64() + boundMs;
    for (;;) {
        DWORD left = INFINITE;
        if (boundMs != INFINITE) {
            const ULONGLONG now = ::GetTickCount64();
            // Each round gets what is left: with a bound of 500, a message after 200 ms leaves
            // 300.
            left = now < deadline ? static_cast<DWORD>(deadline - now) : 0;
        }
        const DWORD result = ::MsgWaitForMultipleObjects(1, &object, FALSE, left, QS_SENDMESSAGE);
        // With one handle, WAIT_OBJECT_0 + 1 reports a message; signal, timeout and failure go
        // back to the caller.
        if (result != WAIT_OBJECT_0 + 1) {
            return result;
        }
        // Peeking is what delivers a sent message to its window procedure; posted ones stay
        // queued.
        MSG message;
        ::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}
