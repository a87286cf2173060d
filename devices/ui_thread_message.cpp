#include "devices/ui_thread_message.h"

#include <vector>

namespace {

struct OwnMessage {
    UINT Message;
    WPARAM WParam;
    LPARAM LParam;
    bool Taken;
};

// The sends in progress on this thread, innermost last: a handler may send
// again before its own send returns.
std::vector<OwnMessage>& SendsInProgress()
{
    thread_local std::vector<OwnMessage> sends;
    return sends;
}

}  // namespace

LRESULT SendUiThreadMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    SendsInProgress().push_back(OwnMessage{message, wParam, lParam, false});
    const LRESULT result = ::SendMessageW(window, message, wParam, lParam);
    SendsInProgress().pop_back();
    return result;
}

bool TakeOwnUiThreadMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A send from another thread, or another program, reaches the window
    // while this thread waits; InSendMessage tells it from this thread's own.
    if (::InSendMessage()) {
        return false;
    }
    std::vector<OwnMessage>& sends = SendsInProgress();
    if (sends.empty()) {
        return false;
    }
    OwnMessage& innermost = sends.back();
    if (innermost.Taken || innermost.Message != message || innermost.WParam != wParam ||
        innermost.LParam != lParam) {
        return false;
    }
    innermost.Taken = true;
    return true;
}
