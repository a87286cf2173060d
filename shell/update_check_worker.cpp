/*
 * Checks a list of rows for updates on a thread of its own and hands the results over through a
 * locked queue. Start fills the shared state before the thread exists; Run then queues a status, a
 * placeholder for each row, one result per checked row and a finish, and the window's thread
 * collects them with TakeSteps after each posted message. Stop sets the event, empties the queue
 * and cancels the request under way. A process-wide count of workers drives the
 * NoWorkerRunningEvent.
 */
#include "shell/update_check_worker.h"

#include <atomic>
#include <mutex>

#include "device_link/debug_log.h"
#include "device_link/text_utils.h"

struct CUpdateCheckWorker::Shared {
    // Manual reset, and never reset here: once set, each later IsStopped sees it, so a stopped
    // object checks no more rows.
    HANDLE stopEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    CHttpRequestHandles handles;
    HWND window = nullptr;
    UINT message = 0;
    std::vector<UpdateDescriptor> rows;
    std::mutex lock;
    std::vector<UpdateCheckStep> steps;

    ~Shared() { CloseHandle(stopEvent); }

    bool IsStopped() const { return WaitForSingleObject(stopEvent, 0) == WAIT_OBJECT_0; }

    // Nothing is queued once the stop is set.
    void Queue(UpdateCheckStep step)
    {
        std::lock_guard<std::mutex> guard(lock);
        if (IsStopped()) {
            return;
        }
        steps.push_back(std::move(step));
        PostMessageW(window, message, 0, 0);
    }
};

namespace {

std::atomic<int> g_runningWorkers{0};

void WorkerStarted()
{
    if (g_runningWorkers.fetch_add(1) == 0) {
        ResetEvent(CUpdateCheckWorker::NoWorkerRunningEvent());
    }
}

void WorkerEnded()
{
    if (g_runningWorkers.fetch_sub(1) == 1) {
        SetEvent(CUpdateCheckWorker::NoWorkerRunningEvent());
    }
}

CDuiString LocalVersionText(const UpdateDescriptor& row)
{
    if (row.Kind == 0) {
        return row.VersionText;
    }
    // Four hex digits at least: version 0x12 gives "V0012".
    CDuiString text;
    text.SmallFormat(L"V%04x", row.Version);
    return text;
}

UpdateInfo Placeholder(const UpdateDescriptor& row)
{
    UpdateInfo info;
    info.name = row.FirmwareCode.CompareNoCase(L"ALL") == 0 ? CDuiString(L"AP") : row.ModelName;
    info.localVersionText = LocalVersionText(row);
    info.status = UPDATE_STATE_UP_TO_DATE;
    return info;
}

UpdateCheckStep Step(UpdateCheckStep::Kind kind, int value, const UpdateInfo& info = UpdateInfo())
{
    UpdateCheckStep step;
    step.kind = kind;
    step.value = value;
    step.info = info;
    return step;
}

}  // namespace

CUpdateCheckWorker::CUpdateCheckWorker() : m_shared(std::make_shared<Shared>()) {}

CUpdateCheckWorker::~CUpdateCheckWorker()
{
    Stop(0);
}

HANDLE CUpdateCheckWorker::NoWorkerRunningEvent()
{
    // Created signalled, since no worker has started by then.
    static const HANDLE event = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    return event;
}

bool CUpdateCheckWorker::Start(HWND window, UINT message, const std::vector<UpdateDescriptor>& rows)
{
    if (m_thread != nullptr) {
        return false;
    }
    m_shared->window = window;
    m_shared->message = message;
    m_shared->rows = rows;
    // The thread gets a reference of its own on the heap, so the state outlives this object if
    // Stop gives up waiting. Run deletes it, or the failure branch below when no thread took it.
    auto* parameter = new std::shared_ptr<Shared>(m_shared);
    // Counted before the thread exists, so a worker that ends at once cannot lower the count
    // first.
    WorkerStarted();
    m_thread = CreateThread(nullptr, 0, Run, parameter, 0, nullptr);
    if (m_thread == nullptr) {
        delete parameter;
        WorkerEnded();
        return false;
    }
    return true;
}

std::vector<UpdateCheckStep> CUpdateCheckWorker::TakeSteps()
{
    std::lock_guard<std::mutex> guard(m_shared->lock);
    std::vector<UpdateCheckStep> taken;
    taken.swap(m_shared->steps);
    return taken;
}

bool CUpdateCheckWorker::Stop(DWORD boundMs)
{
    {
        // Under the lock, so no step is queued after the stop is set.
        std::lock_guard<std::mutex> guard(m_shared->lock);
        SetEvent(m_shared->stopEvent);
        m_shared->steps.clear();
    }
    m_shared->handles.Cancel();
    if (m_thread == nullptr) {
        return true;
    }
    const bool ended = WaitForSingleObject(m_thread, boundMs) == WAIT_OBJECT_0;
    if (!ended) {
        DebugLog(L"update check still inside a request: left to end by its time-out");
    }
    CloseHandle(m_thread);
    m_thread = nullptr;
    return ended;
}

DWORD WINAPI CUpdateCheckWorker::Run(void* parameter)
{
    std::shared_ptr<Shared> shared = std::move(*static_cast<std::shared_ptr<Shared>*>(parameter));
    delete static_cast<std::shared_ptr<Shared>*>(parameter);
    shared->Queue(Step(UpdateCheckStep::Status, 0));
    for (const UpdateDescriptor& row : shared->rows) {
        shared->Queue(Step(UpdateCheckStep::AddRow, 0, Placeholder(row)));
    }
    int failed = 0;
    for (size_t index = 0; index < shared->rows.size() && !shared->IsStopped(); ++index) {
        const UpdateDescriptor& row = shared->rows[index];
        // Kind doubles as hexVersion: a row whose Kind is not 0 is compared in hexadecimal,
        // matching LocalVersionText.
        UpdateInfo info = CheckForUpdate(BuildUpdateKey(row), row.Version, row.Kind, &shared->handles);
        if (info.name.CompareNoCase(Utf8ToDuiString(NO_LINK_SERVER)) == 0) {
            ++failed;
            info.name.Empty();
        }
        // Reached by a failed check and by an answer without a name: the row shows its local
        // version only, and just the failed one is counted.
        if (info.name.IsEmpty()) {
            info.localVersionText = LocalVersionText(row);
            info.serverVersionText.Empty();
            info.status = UPDATE_STATE_UP_TO_DATE;
        }
        info.name = row.ModelName;
        shared->Queue(Step(UpdateCheckStep::SetRow, static_cast<int>(index), info));
    }
    shared->Queue(Step(UpdateCheckStep::Finish, failed));
    // Released before the count drops, so this thread's hold on the state is gone when the event
    // is signalled.
    shared.reset();
    WorkerEnded();
    return 0;
}
