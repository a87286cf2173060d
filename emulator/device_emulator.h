#pragma once
// The emulated HID bus: the interfaces that are plugged in, the files the host
// opened on them, and the host's overlapped requests. Writes on a command
// interface are answered by its endpoint, with the faults the test asked for;
// replies and notification reports queue per open file and complete the
// host's reads, from the emulator's own thread when they were not ready at
// once, or within the host's own wait when their wire time is nearly up
// (see SpinOutWire). Time-outs the host asks for are recorded; with fast time-outs (the
// default) a wait that nothing will end returns at once and advances a
// virtual clock by its time-out, so that tests see 1000 against 5000 ms, and
// every wait the host spends, without waiting for either.
//
// As strict as the system: a wait whose stop event is set returns the stop
// first, whatever else is done; a call on a handle that is not open fails
// and is counted; in stuck mode a request completes only when the host
// cancels it.

#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "emulator/emulated_interface.h"
#include "emulator/fault_plan.h"
#include "emulator/report_endpoint.h"
#include "emulator/wire_log.h"

class DeviceEmulator {
public:
    DeviceEmulator();
    ~DeviceEmulator();
    DeviceEmulator(const DeviceEmulator&) = delete;
    DeviceEmulator& operator=(const DeviceEmulator&) = delete;

    // The endpoint (null for an interface without commands) must outlive the
    // interface; RemoveInterface before it goes.
    int AddInterface(const InterfaceDescription& description, ReportEndpoint* endpoint);
    // A new plug: the interfaces given its number come and go together.
    int AllocatePlugGroup();
    void RemoveInterface(int interfaceId);
    // Unplugging fails every request in progress and every later call on the
    // files open on the group's interfaces; their paths no longer open.
    void SetGroupPresent(int plugGroup, bool present);
    bool IsGroupPresent(int plugGroup) const;
    // The interface still enumerates but its detail read fails (it left the
    // bus between the listing and the read).
    void SetDetailReadFails(int interfaceId, bool fails);

    // Queues an input report on every file open on the interface.
    void SendInputReport(int interfaceId, const std::vector<uint8_t>& report);

    void InjectFault(const FaultRule& rule);
    void ClearFaults();
    void SetFastTimeouts(bool fast);
    // The time the host's fast time-outs stood for, in milliseconds.
    ULONGLONG VirtualClockMs() const;
    // Requests issued while set never complete by themselves (no input, no
    // write completion) and neither a close nor an unplug ends them: only
    // the host's cancel does. The emulator's end fails them all.
    void SetRequestsStuck(bool stuck);
    // Calls that named a handle which is not open (never opened, or closed).
    size_t StaleHandleCalls() const;
    // Each report takes this long on the wire, each way (0: at once).
    void SetWireDelay(std::chrono::microseconds perReport);
    // Each output report set outside the overlapped path holds its caller
    // this long (0: returns at once).
    void SetOutputReportDelay(std::chrono::microseconds perReport);

    std::vector<WireRecord> CommandLog() const;
    void ClearCommandLog();
    std::vector<DWORD> ReadTimeouts() const;
    // Host requests issued and not yet collected with their completion,
    // those a close left stuck included.
    size_t RequestsInProgress() const;
    size_t OpenFileCount(int interfaceId) const;
    size_t InputReportsConsumed(int interfaceId) const;
    std::vector<std::vector<uint8_t>> OutputReportsSet(int interfaceId) const;

    // Runs f with the bus lock held, for endpoints' state shared with tests.
    template <typename Function>
    auto WithLock(Function function) const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return function();
    }

    // The seam's side (emulator_seam.cpp); Win32 meanings and error codes.
    std::vector<InterfaceDescription> PresentInterfaces() const;
    bool DetailReadable(const std::wstring& path) const;
    HANDLE Open(const wchar_t* path, DWORD access);
    BOOL Close(HANDLE file);
    BOOL Read(HANDLE file, void* buffer, DWORD length, OVERLAPPED* overlapped);
    BOOL Write(HANDLE file, const void* buffer, DWORD length, OVERLAPPED* overlapped);
    DWORD Wait(HANDLE file, HANDLE stopEvent, HANDLE doneEvent, DWORD timeoutMs);
    // Cancels the request of that record, or every request of the file.
    BOOL Cancel(HANDLE file, const OVERLAPPED* request);
    BOOL GetResult(HANDLE file, OVERLAPPED* overlapped, DWORD* transferred, BOOL wait);
    BOOLEAN SetOutputReport(HANDLE file, const void* report, ULONG length);
    // A copy of the open file's interface; false for an unknown or unplugged file.
    bool DescribeFile(HANDLE file, InterfaceDescription& description) const;

private:
    using Clock = std::chrono::steady_clock;
    // How close to its end a request's wire time is waited out by spinning.
    static constexpr std::chrono::milliseconds SPIN_WINDOW{2};

    struct Request {
        OVERLAPPED* Overlapped = nullptr;
        BYTE* Buffer = nullptr;
        DWORD Length = 0;
        bool IsRead = false;
        bool Done = false;
        DWORD Error = 0;
        DWORD Bytes = 0;
        bool Signalled = false;  // its event was set (it did not complete at once)
        bool HasDue = false;  // a write that finishes when its wire time is up
        bool Stuck = false;   // ends only by the host's cancel
        bool HostWaiting = false;  // the host's wait ends it when its wire time is up
        Clock::time_point Due;
    };
    struct QueuedInput {
        std::vector<uint8_t> Bytes;
        Clock::time_point ReadyAt;
    };
    struct OpenFile {
        int InterfaceId = 0;
        DWORD Access = 0;
        bool Broken = false;
        std::list<Request> Requests;
        std::deque<QueuedInput> Input;
        std::vector<std::vector<uint8_t>> LateReplies;
        int LastWriteRecord = -1;
        bool FirstReadAfterWrite = false;
    };
    struct Interface {
        InterfaceDescription Description;
        ReportEndpoint* Endpoint = nullptr;
        bool DetailFails = false;
        size_t InputConsumed = 0;
        std::vector<std::vector<uint8_t>> OutputReportsSet;
    };

    OpenFile* FindUsableFile(HANDLE file, DWORD neededAccess);
    // The open file of the handle; a handle that is not open is counted.
    std::shared_ptr<OpenFile> FindOpenFile(HANDLE file);
    Interface* FindInterface(int interfaceId);
    Request& StartRequest(OpenFile& file, OVERLAPPED* overlapped, BYTE* buffer, DWORD length,
                          bool isRead);
    // A request that completes within the call that issued it is reported
    // done by Wait without its event: under Wine every event call costs a
    // server round trip that would swamp the host's own figures.
    void Complete(Request& request, DWORD error, DWORD bytes, bool signalEvent = true);
    bool DeliverInput(OpenFile& file, Request& request, bool signalEvent);
    static std::list<Request>::iterator FindRequest(OpenFile& file, const OVERLAPPED* overlapped);
    // The read that the next input report goes to; null when none waits.
    static const Request* FirstPendingRead(const OpenFile& file);
    // Completes every unfinished request of the file, or only the one of
    // `onlyRequest`, with the error; stuck requests only when the host
    // cancels them or the emulator ends.
    enum class StuckRequests { Keep, Fail };
    void FailRequests(OpenFile& file, DWORD error, StuckRequests stuck = StuckRequests::Keep,
                      const OVERLAPPED* onlyRequest = nullptr);
    BOOL GoPending(Request& request);
    void AnswerCommand(OpenFile& file, Interface& target, const uint8_t* report, DWORD length);
    void BreakFilesOfGroup(int plugGroup);
    // Whether the request ends by the wire's clock alone, and within both
    // the spin window and the wait's time-out; when, if so.
    bool EndsSoonByWire(const OpenFile& file, const Request& request, DWORD timeoutMs,
                        Clock::time_point& end) const;
    // Spins until the wire's end of the request and completes it without its
    // event, unless the stop is set; true with the wait's result when it ended
    // so, false when the request ended otherwise and the blocking wait takes it.
    bool SpinOutWire(HANDLE file, const OVERLAPPED* overlapped, Clock::time_point end, HANDLE stopEvent,
                     DWORD& waited);
    void CompletionLoop();
    Clock::time_point ProcessDue(Clock::time_point now);

    mutable std::mutex m_lock;
    std::condition_variable m_workArrived;   // something for the completion thread
    std::condition_variable m_requestDone;   // for hosts waiting on a completion
    int m_resultWaiters = 0;
    std::map<int, Interface> m_interfaces;
    std::map<int, bool> m_groupPresent;
    std::map<HANDLE, std::shared_ptr<OpenFile>> m_files;
    uintptr_t m_nextFileValue = 0x10000;
    int m_nextInterfaceId = 1;
    int m_nextPlugGroup = 1;
    FaultPlan m_faults;
    bool m_fastTimeouts = true;
    ULONGLONG m_virtualClockMs = 0;
    bool m_requestsStuck = false;
    size_t m_staleHandleCalls = 0;
    size_t m_requestsLeftByClose = 0;
    std::chrono::microseconds m_wireDelay{0};
    std::chrono::microseconds m_outputReportDelay{0};
    std::vector<WireRecord> m_log;
    std::vector<DWORD> m_readTimeouts;
    // Events the emulator set that no wait is known to have consumed.
    std::set<HANDLE> m_eventsMaybeSet;
    bool m_stopping = false;
    std::thread m_completionThread;
};
