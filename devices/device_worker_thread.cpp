/*
 * Runs a body on its own thread and ends it through a stop signal and a bounded wait. Start hands
 * a heap block with the body, name and stop signal to ThreadEntry, and both sides share that block
 * until Stop has seen the thread end or has terminated it. Start and the destructor both go
 * through Stop, so an object holds at most one thread.
 */
#include "devices/device_worker_thread.h"

#include "device_link/debug_log.h"
#include "device_link/thread_name.h"

namespace {

constexpr DWORD DESTRUCTOR_STOP_WAIT_MS = 1000;

ThreadStopOutcome OutcomeOfWait(DWORD waited)
{
    switch (waited) {
    case WAIT_OBJECT_0:
        return ThreadStopOutcome::Ended;
    case WAIT_TIMEOUT:
        return ThreadStopOutcome::TimedOut;
    case WAIT_ABANDONED:
        return ThreadStopOutcome::Abandoned;
    default:
        return ThreadStopOutcome::WaitFailed;
    }
}

void LogOutcome(ThreadStopOutcome outcome)
{
    switch (outcome) {
    case ThreadStopOutcome::Ended:
        DebugLog(L"线程退出：：对象处于激发状态\n");
        break;
    case ThreadStopOutcome::TimedOut:
        DebugLog(L"线程退出：：对象处于非激发状态，超时\n");
        break;
    case ThreadStopOutcome::Abandoned:
        DebugLog(L"线程退出：：对象处于激发状态，但其中有未释放的Mutex 对象\n");
        break;
    default:
        DebugLog(L"线程退出：：错误\n");
        break;
    }
}

}  // namespace

CDeviceWorkerThread::~CDeviceWorkerThread()
{
    Stop(DESTRUCTOR_STOP_WAIT_MS);
}

DWORD WINAPI CDeviceWorkerThread::ThreadEntry(LPVOID parameter)
{
    Block* block = static_cast<Block*>(parameter);
    NameCurrentThread(block->name);
    // The stop is never reset here: a stop given before this line must hold.
    block->body(WorkerStop{block->stopEvent, &block->stopFlag});
    return 0;
}

bool CDeviceWorkerThread::Start(Body body, const wchar_t* name)
{
    // A second Start first ends the running thread; with none running, Stop returns at once.
    Stop(DESTRUCTOR_STOP_WAIT_MS);
    Block* block = new Block;
    block->body = std::move(body);
    // Only the pointer is kept, so the string must still exist when the new thread reads it.
    block->name = name;
    // Manual-reset, so once set the event stays set for every later wait of the body.
    block->stopEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (block->stopEvent == nullptr) {
        delete block;
        return false;
    }
    m_thread = CreateThread(nullptr, 0, ThreadEntry, block, 0, nullptr);
    if (m_thread == nullptr) {
        // No thread took the block over, so it is still this method's to free.
        CloseHandle(block->stopEvent);
        delete block;
        return false;
    }
    m_block = block;
    return true;
}

ThreadStopOutcome CDeviceWorkerThread::Stop(DWORD waitMs, const std::function<void()>& wake)
{
    if (m_thread == nullptr) {
        return ThreadStopOutcome::NotRunning;
    }
    // The flag first: a body woken by the event finds both set.
    m_block->stopFlag.store(true);
    SetEvent(m_block->stopEvent);
    if (wake) {
        wake();
    }
    const ThreadStopOutcome outcome = OutcomeOfWait(WaitForSingleObject(m_thread, waitMs));
    LogOutcome(outcome);
    const bool terminated =
        outcome == ThreadStopOutcome::TimedOut || outcome == ThreadStopOutcome::WaitFailed;
    if (terminated) {
        TerminateThread(m_thread, 0);
        // TerminateThread only requests the end and returns early, hence a second, bounded wait
        // before the handles are closed.
        WaitForSingleObject(m_thread, DESTRUCTOR_STOP_WAIT_MS);
    }
    CloseHandle(m_thread);
    m_thread = nullptr;
    CloseHandle(m_block->stopEvent);
    // A terminated body may have left a request in flight on what the block
    // holds (a read buffer), so that block is never freed.
    if (!terminated) {
        delete m_block;
    }
    m_block = nullptr;
    return outcome;
}
