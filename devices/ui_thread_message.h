#pragma once
// Private messages the program sends to its own windows on the UI thread.
// Any other thread or program can send or post the same numbers; a window
// acts on one only when this thread's own code sent it with
// SendUiThreadMessage.

#include <windows.h>

LRESULT SendUiThreadMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// For the receiving window, while it handles the message: true only for the
// one SendUiThreadMessage on this thread is delivering (which it takes, so it
// counts once); a message another thread sent, or one that was posted, is
// never that one.
bool TakeOwnUiThreadMessage(UINT message, WPARAM wParam, LPARAM lParam);
