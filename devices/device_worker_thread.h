#pragma once
// One worker thread of a device: its owner starts it with a body that polls
// the stop it is given, and stops it by setting that stop, waking whatever
// the body blocks on, and waiting a bounded time. Only a thread that does not
// end within the wait is terminated, as the last resort.

#include <windows.h>

#include <atomic>
#include <functional>

#include "devices/worker_stop.h"

enum class ThreadStopOutcome {
    NotRunning,
    Ended,
    TimedOut,   // terminated
    Abandoned,
    WaitFailed  // terminated
};

class CDeviceWorkerThread {
public:
    using Body = std::function<void(const WorkerStop& stop)>;

    CDeviceWorkerThread() = default;
    // Owners stop their threads with their own wait before this runs.
    ~CDeviceWorkerThread();
    CDeviceWorkerThread(const CDeviceWorkerThread&) = delete;
    CDeviceWorkerThread& operator=(const CDeviceWorkerThread&) = delete;

    // False, with nothing running, when the event or the thread cannot be
    // made. The name is the thread's for the tools that list threads.
    bool Start(Body body, const wchar_t* name);
    // The stop is set before wake runs, so a body that wakes from a blocked
    // call always finds it set. Logs the outcome of the wait.
    ThreadStopOutcome Stop(DWORD waitMs, const std::function<void()>& wake = {});
    bool IsRunning() const { return m_thread != nullptr; }

private:
    struct Block {
        Body body;
        HANDLE stopEvent = nullptr;
        std::atomic<bool> stopFlag{false};
        const wchar_t* name = nullptr;
    };
    static DWORD WINAPI ThreadEntry(LPVOID parameter);

    Block* m_block = nullptr;
    HANDLE m_thread = nullptr;
};
