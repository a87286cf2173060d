#pragma once
// A wait of the UI thread for another thread that may send a message to one
// of its windows meanwhile: such a message is answered, so the other thread
// can finish.

#include <windows.h>

// The wait's result as WaitForSingleObject gives it; the bound is for the
// whole wait.
DWORD WaitAnsweringSentMessages(HANDLE object, DWORD boundMs);
