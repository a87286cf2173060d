#pragma once
// The settings window's update check, one worker per window opening. The
// worker never touches a window: every step's result is queued for the
// window and a bare message tells it to take the queue, so the UI thread
// carries the steps out in order. What the worker needs it owns together
// with the window, so a worker that outlives its window frees what is left.

#include <windows.h>

#include <memory>
#include <vector>

#include "shell/device_tables.h"
#include "shell/update_client.h"

struct UpdateCheckStep {
    enum Kind { Status, AddRow, SetRow, Finish };
    Kind kind = Status;
    // Status: the window status; SetRow: the row; Finish: the failed rows.
    int value = 0;
    UpdateInfo info;
};

class CUpdateCheckWorker {
public:
    CUpdateCheckWorker();
    ~CUpdateCheckWorker();
    CUpdateCheckWorker(const CUpdateCheckWorker&) = delete;
    CUpdateCheckWorker& operator=(const CUpdateCheckWorker&) = delete;

    // Starts the check of the rows; `message` goes to the window each time
    // a step is queued. False when the thread cannot start.
    bool Start(HWND window, UINT message, const std::vector<UpdateDescriptor>& rows);
    // The steps queued since the last call, in order.
    std::vector<UpdateCheckStep> TakeSteps();
    // Sets the stop, closes the request's handles (a blocked request then
    // returns) and waits up to the bound. A worker still inside the system's
    // request code is never terminated: it is left to end by its own
    // time-out, queueing nothing more. True when it ended within the bound.
    bool Stop(DWORD boundMs);

    // Signalled while no worker of the process runs: every started worker
    // has returned from its thread procedure.
    static HANDLE NoWorkerRunningEvent();

private:
    struct Shared;
    static DWORD WINAPI Run(void* parameter);

    std::shared_ptr<Shared> m_shared;
    HANDLE m_thread = nullptr;
};
