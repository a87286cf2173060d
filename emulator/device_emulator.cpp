/*
 * Imitates overlapped device I/O for a set of in-memory interfaces. An interface's endpoint
 * answers a command inside Write, and the reply is queued on the open file with the time it
 * becomes ready. A pending request is ended by the host's own thread in SpinOutWire or by the
 * completion thread in ProcessDue, and HostWaiting decides which. It stays listed until GetResult
 * or Close removes it. One non-recursive mutex, m_lock, guards the shared state: the entry points
 * take it, and the helpers, apart from SpinOutWire and CompletionLoop, expect it to be held.
 */
#include "emulator/device_emulator.h"

#include <algorithm>
#include <cstring>
#include <cwctype>

#include "device_link/command_report.h"

namespace {

bool SamePathNoCase(const std::wstring& left, const wchar_t* right)
{
    size_t index = 0;
    for (; index < left.size() && right[index] != L'\0'; ++index) {
        if (std::towlower(left[index]) != std::towlower(right[index])) {
            return false;
        }
    }
    // Both strings must end together: "ab" against "abc" leaves the loop at index 2 with a
    // character remaining on the right, so they differ.
    return index == left.size() && right[index] == L'\0';
}

// Byte 3 of a reply that answers some other command; never 0xAA, which the
// receiver link reads as "device unreachable".
uint8_t OtherCommand(uint8_t command)
{
    return static_cast<uint8_t>(command ^ 0x40);
}

}  // namespace

// The thread may enter CompletionLoop before this constructor returns, so every member the loop
// uses has to be declared ahead of m_completionThread.
DeviceEmulator::DeviceEmulator() : m_completionThread([this] { CompletionLoop(); }) {}

// Fails even the stuck requests, so that nobody stays blocked on one, then stops the thread.
// m_stopping is set under the lock because the loop tests it under the lock; otherwise the
// notification could fall between its test and its wait, and join would hang.
DeviceEmulator::~DeviceEmulator()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_stopping = true;
        for (auto& entry : m_files) {
            FailRequests(*entry.second, ERROR_OPERATION_ABORTED, StuckRequests::Fail);
        }
    }
    m_workArrived.notify_all();
    m_completionThread.join();
}

// The endpoint is kept as a plain pointer and must outlive the interface. A null endpoint is
// allowed: writes to such an interface succeed without being logged or answered.
int DeviceEmulator::AddInterface(const InterfaceDescription& description,
                                 ReportEndpoint* endpoint)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const int interfaceId = m_nextInterfaceId++;
    Interface& added = m_interfaces[interfaceId];
    added.Description = description;
    added.Endpoint = endpoint;
    // emplace leaves an existing entry alone, so an interface added to a group that is unplugged
    // at the moment stays absent with it.
    m_groupPresent.emplace(description.PlugGroup, true);
    return interfaceId;
}

int DeviceEmulator::AllocatePlugGroup()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_nextPlugGroup++;
}

// The open files stay in m_files, marked broken, so a host that still holds a handle gets
// ERROR_DEVICE_NOT_CONNECTED from it and not ERROR_INVALID_HANDLE. Its handle remains valid for
// GetResult and Close.
void DeviceEmulator::RemoveInterface(int interfaceId)
{
    std::lock_guard<std::mutex> guard(m_lock);
    for (auto& entry : m_files) {
        OpenFile& file = *entry.second;
        if (file.InterfaceId != interfaceId || file.Broken) {
            continue;
        }
        file.Broken = true;
        FailRequests(file, ERROR_DEVICE_NOT_CONNECTED);
    }
    m_interfaces.erase(interfaceId);
}

// Plugging a group back in does not revive files broken by the unplug; the host has to open the
// path again, which gives it a new handle.
void DeviceEmulator::SetGroupPresent(int plugGroup, bool present)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_groupPresent[plugGroup] = present;
    if (!present) {
        BreakFilesOfGroup(plugGroup);
    }
}

bool DeviceEmulator::IsGroupPresent(int plugGroup) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto found = m_groupPresent.find(plugGroup);
    return found != m_groupPresent.end() && found->second;
}

void DeviceEmulator::BreakFilesOfGroup(int plugGroup)
{
    for (auto& entry : m_files) {
        OpenFile& file = *entry.second;
        Interface* target = FindInterface(file.InterfaceId);
        if (target == nullptr || target->Description.PlugGroup != plugGroup) {
            continue;
        }
        file.Broken = true;
        // Input that was queued but not read is lost with the device; a file opened after
        // replugging starts with an empty queue of its own.
        file.Input.clear();
        FailRequests(file, ERROR_DEVICE_NOT_CONNECTED);
    }
}

void DeviceEmulator::SetDetailReadFails(int interfaceId, bool fails)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (Interface* target = FindInterface(interfaceId)) {
        target->DetailFails = fails;
    }
}

// Each file open on the interface gets its own copy, so two readers both see the report. With no
// file open the report is dropped. The notification comes after the lock is released, so the woken
// thread does not run straight into it.
void DeviceEmulator::SendInputReport(int interfaceId, const std::vector<uint8_t>& report)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        for (auto& entry : m_files) {
            OpenFile& file = *entry.second;
            if (file.InterfaceId == interfaceId && !file.Broken) {
                file.Input.push_back({report, Clock::now()});
            }
        }
    }
    m_workArrived.notify_all();
}

void DeviceEmulator::InjectFault(const FaultRule& rule)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_faults.Add(rule);
}

void DeviceEmulator::ClearFaults()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_faults.Clear();
}

void DeviceEmulator::SetFastTimeouts(bool fast)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_fastTimeouts = fast;
}

void DeviceEmulator::SetWireDelay(std::chrono::microseconds perReport)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_wireDelay = perReport;
}

void DeviceEmulator::SetOutputReportDelay(std::chrono::microseconds perReport)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_outputReportDelay = perReport;
}

// Sums the full timeouts of the waits that expired in Wait, including those that SetFastTimeouts
// cut short, so a test can check how long a host would have waited without spending that time.
ULONGLONG DeviceEmulator::VirtualClockMs() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_virtualClockMs;
}

// Affects requests started from now on. Each request copies the flag in StartRequest, so switching
// it off does not release those already stuck.
void DeviceEmulator::SetRequestsStuck(bool stuck)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_requestsStuck = stuck;
}

size_t DeviceEmulator::StaleHandleCalls() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_staleHandleCalls;
}

std::vector<WireRecord> DeviceEmulator::CommandLog() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_log;
}

void DeviceEmulator::ClearCommandLog()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_log.clear();
    m_readTimeouts.clear();
    for (auto& entry : m_files) {
        // LastWriteRecord is an index into m_log. Left as it was, it could point at a record of
        // some later command once the log grows again, and Wait would write its timeout there.
        entry.second->LastWriteRecord = -1;
    }
}

std::vector<DWORD> DeviceEmulator::ReadTimeouts() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_readTimeouts;
}

// Counts finished requests too as long as their result has not been fetched with GetResult, plus
// those that were still unfinished when their handle was closed. Zero therefore means that the
// host has left nothing behind.
size_t DeviceEmulator::RequestsInProgress() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    size_t count = m_requestsLeftByClose;
    for (const auto& entry : m_files) {
        count += entry.second->Requests.size();
    }
    return count;
}

size_t DeviceEmulator::OpenFileCount(int interfaceId) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return static_cast<size_t>(std::count_if(m_files.begin(), m_files.end(), [&](const auto& entry) {
        return entry.second->InterfaceId == interfaceId && !entry.second->Broken;
    }));
}

size_t DeviceEmulator::InputReportsConsumed(int interfaceId) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto found = m_interfaces.find(interfaceId);
    return found != m_interfaces.end() ? found->second.InputConsumed : 0;
}

std::vector<std::vector<uint8_t>> DeviceEmulator::OutputReportsSet(int interfaceId) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto found = m_interfaces.find(interfaceId);
    return found != m_interfaces.end() ? found->second.OutputReportsSet
                                       : std::vector<std::vector<uint8_t>>();
}

std::vector<InterfaceDescription> DeviceEmulator::PresentInterfaces() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    std::vector<InterfaceDescription> present;
    for (const auto& entry : m_interfaces) {
        const auto group = m_groupPresent.find(entry.second.Description.PlugGroup);
        if (group != m_groupPresent.end() && group->second) {
            present.push_back(entry.second.Description);
        }
    }
    return present;
}

bool DeviceEmulator::DetailReadable(const std::wstring& path) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    for (const auto& entry : m_interfaces) {
        const auto group = m_groupPresent.find(entry.second.Description.PlugGroup);
        // The first interface with this path decides the answer, present or not, whereas Open goes
        // on looking past an absent one.
        if (SamePathNoCase(entry.second.Description.Path, path.c_str())) {
            return group != m_groupPresent.end() && group->second && !entry.second.DetailFails;
        }
    }
    return false;
}

HANDLE DeviceEmulator::Open(const wchar_t* path, DWORD access)
{
    std::lock_guard<std::mutex> guard(m_lock);
    for (const auto& entry : m_interfaces) {
        const auto group = m_groupPresent.find(entry.second.Description.PlugGroup);
        if (path == nullptr || !SamePathNoCase(entry.second.Description.Path, path) ||
            group == m_groupPresent.end() || !group->second) {
            continue;
        }
        // Values rise by 4, as platform handles are multiples of four, and none is given out
        // twice. A handle used after Close is thus recognised as stale and cannot hit a newer
        // file.
        const HANDLE handle = reinterpret_cast<HANDLE>(m_nextFileValue);
        m_nextFileValue += 4;
        auto file = std::make_shared<OpenFile>();
        file->InterfaceId = entry.first;
        file->Access = access;
        m_files[handle] = file;
        return handle;
    }
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
}

// The local shared pointer keeps the file alive past the erase. A GetResult blocked on the same
// file holds another one, so it can still read its request after the handle is gone.
BOOL DeviceEmulator::Close(HANDLE file)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const std::shared_ptr<OpenFile> opened = FindOpenFile(file);
    if (opened == nullptr) {
        return FALSE;
    }
    FailRequests(*opened, ERROR_OPERATION_ABORTED);
    // A stuck request outlives its handle: nothing can cancel it any more.
    m_requestsLeftByClose += static_cast<size_t>(std::count_if(
        opened->Requests.begin(), opened->Requests.end(), [](const Request& request) { return !request.Done; }));
    m_files.erase(file);
    return TRUE;
}

// Ends the matching unfinished requests with the given error; a null onlyRequest matches them all.
// Finished requests keep their first result, and the failed ones remain listed for GetResult to
// collect.
void DeviceEmulator::FailRequests(OpenFile& file, DWORD error, StuckRequests stuck,
                                  const OVERLAPPED* onlyRequest)
{
    for (Request& request : file.Requests) {
        if (!request.Done && (!request.Stuck || stuck == StuckRequests::Fail) &&
            (onlyRequest == nullptr || request.Overlapped == onlyRequest)) {
            Complete(request, error, 0);
        }
    }
}

// Counts a call on an unknown or closed handle as stale. Wait and DescribeFile look in m_files
// themselves, so they add nothing to that count.
std::shared_ptr<DeviceEmulator::OpenFile> DeviceEmulator::FindOpenFile(HANDLE file)
{
    const auto found = m_files.find(file);
    if (found == m_files.end()) {
        ++m_staleHandleCalls;
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return found->second;
}

// Checks in order the handle, the connection and the access, so a broken file reports
// ERROR_DEVICE_NOT_CONNECTED whatever it was opened for. The pointer given back holds only while
// m_lock does, since a Close on another thread may drop the file.
DeviceEmulator::OpenFile* DeviceEmulator::FindUsableFile(HANDLE file, DWORD neededAccess)
{
    const std::shared_ptr<OpenFile> opened = FindOpenFile(file);
    if (opened == nullptr) {
        return nullptr;
    }
    if (opened->Broken) {
        SetLastError(ERROR_DEVICE_NOT_CONNECTED);
        return nullptr;
    }
    if ((opened->Access & neededAccess) != neededAccess) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    return opened.get();
}

DeviceEmulator::Interface* DeviceEmulator::FindInterface(int interfaceId)
{
    const auto found = m_interfaces.find(interfaceId);
    return found != m_interfaces.end() ? &found->second : nullptr;
}

// Appends at the back, which Wait relies on to find the newest request. The list is a std::list,
// so the reference returned here and the iterator GetResult holds while blocked survive other
// requests coming and going.
DeviceEmulator::Request& DeviceEmulator::StartRequest(OpenFile& file, OVERLAPPED* overlapped,
                                                      BYTE* buffer, DWORD length, bool isRead)
{
    overlapped->Internal = STATUS_PENDING;
    overlapped->InternalHigh = 0;
    Request request;
    request.Overlapped = overlapped;
    request.Buffer = buffer;
    request.Length = length;
    request.IsRead = isRead;
    request.Stuck = m_requestsStuck;
    file.Requests.push_back(request);
    return file.Requests.back();
}

// Records the result and, if asked, sets the event. Callers that hand the result straight to the
// host pass signalEvent as false, which saves the set and the later reset; Signalled then stays
// false and tells Wait not to block on an event that will not come.
void DeviceEmulator::Complete(Request& request, DWORD error, DWORD bytes, bool signalEvent)
{
    request.Done = true;
    request.HasDue = false;
    request.Error = error;
    request.Bytes = bytes;
    request.Overlapped->InternalHigh = bytes;
    // Internal is written last because a host may poll it: once it no longer holds STATUS_PENDING,
    // the byte count must already be there.
    request.Overlapped->Internal = error;
    if (signalEvent && request.Overlapped->hEvent != nullptr) {
        request.Signalled = true;
        m_eventsMaybeSet.insert(request.Overlapped->hEvent);
        SetEvent(request.Overlapped->hEvent);
    }
    // Only a blocked GetResult listens to m_requestDone, so without one the notification is
    // spared.
    if (m_resultWaiters > 0) {
        m_requestDone.notify_all();
    }
}

std::list<DeviceEmulator::Request>::iterator DeviceEmulator::FindRequest(OpenFile& file,
                                                                        const OVERLAPPED* overlapped)
{
    return std::find_if(file.Requests.begin(), file.Requests.end(),
                        [&](const Request& candidate) { return candidate.Overlapped == overlapped; });
}

const DeviceEmulator::Request* DeviceEmulator::FirstPendingRead(const OpenFile& file)
{
    for (const Request& request : file.Requests) {
        if (request.IsRead && !request.Done) {
            return &request;
        }
    }
    return nullptr;
}

// As Windows does, a request that does not complete at once leaves its event
// unsignalled until it does. The completion thread is called in only when
// the host blocks on it (Wait, GetResult): a wait that spins out the wire
// time ends the request itself, and waking the thread for it would cost a
// server round trip and a contended lock per report.
BOOL DeviceEmulator::GoPending(Request& request)
{
    // The set names events that Complete has signalled and no wait has taken back since. Only
    // those need a ResetEvent; for others the platform call is saved.
    if (m_eventsMaybeSet.erase(request.Overlapped->hEvent) > 0) {
        ResetEvent(request.Overlapped->hEvent);
    }
    SetLastError(ERROR_IO_PENDING);
    return FALSE;
}

// Hands the front report to the request, or gives false when the queue is empty or that report is
// not ready. Reports keep their order, so one that is ready waits behind a delayed one. A read
// shorter than the report gets its beginning and the rest is dropped: 64 of 65 bytes for a length
// of 64.
bool DeviceEmulator::DeliverInput(OpenFile& file, Request& request, bool signalEvent)
{
    if (file.Input.empty() || file.Input.front().ReadyAt > Clock::now()) {
        return false;
    }
    const std::vector<uint8_t>& report = file.Input.front().Bytes;
    const DWORD copied = std::min<DWORD>(request.Length, static_cast<DWORD>(report.size()));
    std::memcpy(request.Buffer, report.data(), copied);
    // The report is a reference into the queue, so it is popped only after the copy.
    file.Input.pop_front();
    if (Interface* source = FindInterface(file.InterfaceId)) {
        ++source->InputConsumed;
    }
    Complete(request, ERROR_SUCCESS, copied, signalEvent);
    return true;
}

BOOL DeviceEmulator::Read(HANDLE file, void* buffer, DWORD length, OVERLAPPED* overlapped)
{
    std::lock_guard<std::mutex> guard(m_lock);
    OpenFile* opened = FindUsableFile(file, GENERIC_READ);
    if (opened == nullptr || overlapped == nullptr) {
        return FALSE;
    }
    Request& request = StartRequest(*opened, overlapped, static_cast<BYTE*>(buffer), length, true);
    // A stuck read must not take a report, which stays queued for a later read. A read served here
    // returns TRUE with its event unset; Wait notices this by Signalled.
    if (!request.Stuck && DeliverInput(*opened, request, false)) {
        return TRUE;
    }
    return GoPending(request);
}

// The endpoint handles the report within this call, so the firmware's state has changed even while
// the write is still pending. Only the completion is put off by the wire delay.
BOOL DeviceEmulator::Write(HANDLE file, const void* buffer, DWORD length, OVERLAPPED* overlapped)
{
    std::lock_guard<std::mutex> guard(m_lock);
    OpenFile* opened = FindUsableFile(file, GENERIC_WRITE);
    if (opened == nullptr || overlapped == nullptr) {
        return FALSE;
    }
    Interface* target = FindInterface(opened->InterfaceId);
    if (target == nullptr) {
        SetLastError(ERROR_DEVICE_NOT_CONNECTED);
        return FALSE;
    }
    const auto* report = static_cast<const uint8_t*>(buffer);
    // A stuck write is held before the endpoint and the log, so the firmware never sees it, not
    // even after a cancel.
    if (m_requestsStuck) {
        return GoPending(StartRequest(*opened, overlapped, const_cast<BYTE*>(report), length, false));
    }
    if (target->Endpoint != nullptr) {
        AnswerCommand(*opened, *target, report, length);
        // AnswerCommand adds one record on each of its paths, so back() is this report's. An
        // unplug sets both conditions, and Broken is asked first to give the more exact error. A
        // failed write starts no request, so there is nothing to collect or cancel.
        if (opened->Broken || m_log.back().WriteFailed) {
            SetLastError(opened->Broken ? ERROR_DEVICE_NOT_CONNECTED : ERROR_GEN_FAILURE);
            return FALSE;
        }
    }
    Request& request = StartRequest(*opened, overlapped, const_cast<BYTE*>(report), length, false);
    if (m_wireDelay.count() == 0) {
        Complete(request, ERROR_SUCCESS, length, false);
        return TRUE;
    }
    request.HasDue = true;
    request.Due = Clock::now() + m_wireDelay;
    return GoPending(request);
}

// One command report: logged, answered by the endpoint and bent by the fault
// that fires on it. Exactly one reply is queued per accepted report unless a
// fault withholds it.
void DeviceEmulator::AnswerCommand(OpenFile& file, Interface& target, const uint8_t* report,
                                   DWORD length)
{
    WireRecord record = DecodeWireRecord(target.Description.Path, report, length);
    FaultRule fault;
    const bool faulted = m_faults.Take(record.Command, fault);
    // The index the record will have once it is pushed. Each way out of this method pushes it, so
    // LastWriteRecord does not dangle.
    const int recordIndex = static_cast<int>(m_log.size());
    file.LastWriteRecord = recordIndex;
    file.FirstReadAfterWrite = true;
    // A failed write is logged but never reaches the endpoint, so the firmware's state and
    // counters stay as they were. Late replies held back earlier also remain held.
    if (faulted && (fault.Kind == FaultKind::WriteFails || fault.Kind == FaultKind::Unplug)) {
        record.WriteFailed = true;
        m_log.push_back(record);
        if (fault.Kind == FaultKind::Unplug) {
            m_groupPresent[target.Description.PlugGroup] = false;
            BreakFilesOfGroup(target.Description.PlugGroup);
        }
        return;
    }

    const Clock::time_point now = Clock::now();
    // Replies withheld from earlier commands go in ahead of the new one. If A's reply was held and
    // B is written now, the host first reads A's answer, ready at once, and then B's.
    for (std::vector<uint8_t>& late : file.LateReplies) {
        file.Input.push_back({std::move(late), now});
    }
    file.LateReplies.clear();

    std::vector<uint8_t> reply(COMMAND_REPORT_SIZE, 0);
    // The endpoint runs with m_lock held, so it must not call back into the emulator's locking
    // methods.
    const EndpointAnswer answer = target.Endpoint->Answer(report, length, reply.data());
    record.InSession = answer.InSession;
    if (!answer.Replied) {
        m_log.push_back(record);
        return;
    }
    // One wire time for the report out and one for the reply back: with a delay of 500
    // microseconds the write ends after about 500 and the reply is ready after 1000.
    Clock::duration delay = m_wireDelay * 2;
    if (faulted) {
        switch (fault.Kind) {
        case FaultKind::StatusFailed:
            reply[REPORT_BYTE_STATUS] = REPLY_STATUS_FAILED;
            break;
        case FaultKind::StatusRefused:
            reply[REPORT_BYTE_STATUS] = REPLY_STATUS_REFUSED;
            break;
        // The stray reply is queued first with the same ready time as the real one, so a host that
        // discards it finds the right answer on its next read.
        case FaultKind::WrongCommandFirst: {
            std::vector<uint8_t> other = reply;
            other[REPORT_BYTE_COMMAND] = OtherCommand(reply[REPORT_BYTE_COMMAND]);
            file.Input.push_back({other, now + delay});
            break;
        }
        case FaultKind::DelayReply:
            delay += std::chrono::milliseconds(fault.DelayMs);
            break;
        case FaultKind::UnreachableReply:
            reply[REPORT_BYTE_COMMAND] = REPLY_UNREACHABLE;
            break;
        default:
            break;
        }
    }
    // Taken after the switch, so the log shows the status the host will see and not the one the
    // firmware gave.
    record.ReplyStatus = reply[REPORT_BYTE_STATUS];
    m_log.push_back(record);
    // A withheld reply is logged as -1, since no status arrives. A late one keeps its status in
    // the log although it is queued only with the next report that goes through.
    if (faulted && fault.Kind == FaultKind::NoReply) {
        m_log.back().ReplyStatus = -1;
    } else if (faulted && fault.Kind == FaultKind::LateReply) {
        file.LateReplies.push_back(reply);
    } else {
        file.Input.push_back({reply, now + delay});
    }
    // Without a pending read there is nobody to serve: the next Read takes the reply itself, or
    // the Wait after it wakes the thread.
    if (FirstPendingRead(file) != nullptr) {
        m_workArrived.notify_all();
    }
}

// Waits for the newest request of the file in up to three ways: spinning out a short wire time,
// returning at once for a request that ended without its event, or blocking on both events. The
// lock is not held while spinning or blocking, because the request could not be completed
// otherwise.
DWORD DeviceEmulator::Wait(HANDLE file, HANDLE stopEvent, HANDLE doneEvent, DWORD timeoutMs)
{
    DWORD effectiveTimeout = timeoutMs;
    bool doneAtOnce = false;
    const OVERLAPPED* endsSoon = nullptr;
    Clock::time_point end;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        const auto found = m_files.find(file);
        if (found != m_files.end() && !found->second->Requests.empty()) {
            OpenFile& opened = *found->second;
            // The host is taken to wait for the request it started last; the timeout is booked on
            // the record of the last write accordingly.
            Request& request = opened.Requests.back();
            const bool hasRecord =
                opened.LastWriteRecord >= 0 && opened.LastWriteRecord < static_cast<int>(m_log.size());
            if (request.IsRead) {
                m_readTimeouts.push_back(timeoutMs);
                // Only the first read after a write enters its timeout in the record. Further
                // reads, such as retries after a stray reply, appear in m_readTimeouts alone.
                if (hasRecord && opened.FirstReadAfterWrite) {
                    m_log[static_cast<size_t>(opened.LastWriteRecord)].ReadTimeoutMs = timeoutMs;
                    opened.FirstReadAfterWrite = false;
                }
            } else if (hasRecord) {
                m_log[static_cast<size_t>(opened.LastWriteRecord)].WriteTimeoutMs = timeoutMs;
            }
            doneAtOnce = request.Done && !request.Signalled;
            if (EndsSoonByWire(opened, request, timeoutMs, end)) {
                // Claims the request for this thread, so ProcessDue leaves it alone and does not
                // set an event that the host would not consume.
                request.HostWaiting = true;
                endsSoon = request.Overlapped;
            }
            // A wait is shortened only when nothing already under way will end the request. One
            // with a due time, or a read with input queued, is really waited for, so fast timeouts
            // do not turn a slow reply into a missing one.
            const bool willEnd = request.Done || request.HasDue ||
                                 (request.IsRead && !opened.Input.empty() && !request.Stuck);
            if (m_fastTimeouts && timeoutMs != INFINITE && !willEnd) {
                effectiveTimeout = 0;
            }
        }
    }
    DWORD waited = WAIT_FAILED;
    if (endsSoon != nullptr && SpinOutWire(file, endsSoon, end, stopEvent, waited)) {
        return waited;
    }
    // WaitForMultipleObjects gives the first signalled object of its list: a
    // stop that is set wins over a request that is already done.
    if (doneAtOnce) {
        return WaitForSingleObject(stopEvent, 0) == WAIT_OBJECT_0 ? WAIT_OBJECT_0 : WAIT_OBJECT_0 + 1;
    }
    // GoPending did not wake the completion thread, which may be asleep without knowing this
    // request's due time. Without this call the blocking wait could run into its timeout.
    m_workArrived.notify_all();
    const HANDLE events[2] = {stopEvent, doneEvent};
    waited = WaitForMultipleObjects(2, events, FALSE, effectiveTimeout);
    std::lock_guard<std::mutex> guard(m_lock);
    if (waited == WAIT_OBJECT_0 + 1) {
        // With an auto-reset event the wait has already cleared it, so GoPending need not reset it
        // before the next request.
        m_eventsMaybeSet.erase(doneEvent);
    } else if (waited == WAIT_TIMEOUT) {
        // The asked timeout is added, not the effective one: a 2000 ms wait cut to 0 still moves
        // the virtual clock by 2000.
        m_virtualClockMs += timeoutMs;
    }
    return waited;
}

// Ends stuck requests as well, and a null request means all of the file's. It returns TRUE even if
// nothing was left to cancel; the aborted requests must still be collected with GetResult.
BOOL DeviceEmulator::Cancel(HANDLE file, const OVERLAPPED* request)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const std::shared_ptr<OpenFile> opened = FindOpenFile(file);
    if (opened == nullptr) {
        return FALSE;
    }
    FailRequests(*opened, ERROR_OPERATION_ABORTED, StuckRequests::Fail, request);
    return TRUE;
}

// Gives the result once and forgets the request, so a second call for the same OVERLAPPED fails
// with ERROR_INVALID_PARAMETER unless it has been used for a new request.
BOOL DeviceEmulator::GetResult(HANDLE file, OVERLAPPED* overlapped, DWORD* transferred, BOOL wait)
{
    std::unique_lock<std::mutex> lock(m_lock);
    const std::shared_ptr<OpenFile> opened = FindOpenFile(file);
    if (opened == nullptr) {
        return FALSE;
    }
    const auto request = FindRequest(*opened, overlapped);
    if (request == opened->Requests.end()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!request->Done) {
        // Whether the host polls or blocks, it now relies on the completion thread.
        m_workArrived.notify_all();
        if (!wait) {
            SetLastError(ERROR_IO_INCOMPLETE);
            return FALSE;
        }
        // The count is raised under the lock before waiting, which releases it, so Complete cannot
        // miss this waiter. The request cannot vanish meanwhile through Close, as opened keeps its
        // list alive.
        ++m_resultWaiters;
        m_requestDone.wait(lock, [&] { return request->Done; });
        --m_resultWaiters;
    }
    // Copied out first, because the erase destroys the request.
    const DWORD error = request->Error;
    if (transferred != nullptr) {
        *transferred = request->Bytes;
    }
    opened->Requests.erase(request);
    if (error != ERROR_SUCCESS) {
        SetLastError(error);
        return FALSE;
    }
    return TRUE;
}

BOOLEAN DeviceEmulator::SetOutputReport(HANDLE file, const void* report, ULONG length)
{
    std::chrono::microseconds delay{0};
    bool taken = false;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        OpenFile* opened = FindUsableFile(file, GENERIC_WRITE);
        Interface* target = opened != nullptr ? FindInterface(opened->InterfaceId) : nullptr;
        if (target == nullptr || report == nullptr) {
            return FALSE;
        }
        const auto* bytes = static_cast<const uint8_t*>(report);
        // The report is recorded before the endpoint judges it, so refused ones are listed too.
        // Without an endpoint every report is taken.
        target->OutputReportsSet.emplace_back(bytes, bytes + length);
        taken = target->Endpoint == nullptr || target->Endpoint->TakeOutputReport(bytes, length);
        delay = m_outputReportDelay;
    }
    // The call is synchronous: its caller waits out the device's time.
    if (delay.count() > 0) {
        // Slept outside the lock, so other threads and the completion thread go on during the
        // delay.
        std::this_thread::sleep_for(delay);
    }
    if (!taken) {
        SetLastError(ERROR_GEN_FAILURE);
        return FALSE;
    }
    return TRUE;
}

// Leaves description untouched on failure and sets no last error. A broken file counts as not
// found.
bool DeviceEmulator::DescribeFile(HANDLE file, InterfaceDescription& description) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto found = m_files.find(file);
    if (found == m_files.end() || found->second->Broken) {
        return false;
    }
    const auto target = m_interfaces.find(found->second->InterfaceId);
    if (target == m_interfaces.end()) {
        return false;
    }
    description = target->second.Description;
    return true;
}

// A wire time that ends this soon is waited out by spinning: a timed wait
// of the platform overshoots by up to a timer tick, and waking a waiting
// thread by its event costs a round trip to the wine server and a turn of
// the scheduler, either of which would add to every report's wire time.
bool DeviceEmulator::EndsSoonByWire(const OpenFile& file, const Request& request, DWORD timeoutMs,
                                    Clock::time_point& end) const
{
    if (request.Done || request.Stuck) {
        return false;
    }
    if (request.HasDue) {
        // Reads of queued input have no due time of their own; theirs is the ready time of the
        // front report. Only the first pending read may claim it, as a later one would overtake
        // it.
        end = request.Due;
    } else if (request.IsRead && !file.Input.empty() && &request == FirstPendingRead(file)) {
        end = file.Input.front().ReadyAt;
    } else {
        return false;
    }
    const Clock::duration left = end - Clock::now();
    // The wire must end strictly before the timeout: with exactly 1 ms left and a timeout of 1 ms
    // the blocking wait takes over and may expire. Time already past gives a negative rest and
    // qualifies.
    return left <= SPIN_WINDOW && (timeoutMs == INFINITE || left < std::chrono::milliseconds(timeoutMs));
}

// The stop is looked at once, while the wire time runs, so that the look (a
// round trip to the wine server) adds nothing to it; a stop set after the
// look stays set for the next wait, as one set just after the completion
// would. A cancel, a close or an unplug meanwhile completes the request with
// its event, which the blocking wait then takes.
bool DeviceEmulator::SpinOutWire(HANDLE file, const OVERLAPPED* overlapped, Clock::time_point end,
                                 HANDLE stopEvent, DWORD& waited)
{
    const bool stopped = WaitForSingleObject(stopEvent, 0) == WAIT_OBJECT_0;
    while (!stopped && Clock::now() < end) {
        YieldProcessor();
    }
    std::lock_guard<std::mutex> guard(m_lock);
    // The file and the request are looked up again because the lock was free during the spin, and
    // another thread may have closed the handle or collected the result.
    const auto found = m_files.find(file);
    const auto request = found != m_files.end() ? FindRequest(*found->second, overlapped)
                                                : std::list<Request>::iterator();
    const bool requestFound = found != m_files.end() && request != found->second->Requests.end();
    if (requestFound) {
        // Given back whatever the outcome; a request left claimed would be skipped by ProcessDue
        // for good.
        request->HostWaiting = false;
    }
    if (stopped) {
        // The completion thread ends the request now, or the host's cancel does.
        m_workArrived.notify_all();
        waited = WAIT_OBJECT_0;
        return true;
    }
    if (!requestFound) {
        return false;
    }
    // Completed without the event, since this thread is the one that would wait for it.
    // DeliverInput may find the report gone, and then the request stays pending.
    if (!request->Done && request->HasDue) {
        Complete(*request, ERROR_SUCCESS, request->Length, false);
    } else if (!request->Done && request->IsRead) {
        DeliverInput(*found->second, *request, false);
    }
    waited = WAIT_OBJECT_0 + 1;
    // If another thread ended the request with its event, false sends the caller to the blocking
    // wait, which consumes that signal. Otherwise it would linger and end the next wait too early.
    return request->Done && !request->Signalled;
}

// Timed waits of the platform overshoot by up to a timer tick, which would
// add to every report's wire time; the last stretch before a due completion
// is therefore spent yielding instead of sleeping.
void DeviceEmulator::CompletionLoop()
{
    std::unique_lock<std::mutex> lock(m_lock);
    while (!m_stopping) {
        const Clock::time_point now = Clock::now();
        const Clock::time_point next = ProcessDue(now);
        if (next == Clock::time_point::max()) {
            // Nothing is due, so only a notification can bring work. Both waits tolerate a
            // spurious wakeup, since the loop simply computes the next due time again.
            m_workArrived.wait(lock);
        } else if (next - now > SPIN_WINDOW) {
            m_workArrived.wait_until(lock, next - SPIN_WINDOW);
        } else {
            // The lock is let go for each yield, so a host can start, cancel or collect requests
            // while the last stretch runs out.
            lock.unlock();
            std::this_thread::yield();
            lock.lock();
        }
    }
}

// Finishes the writes whose wire time is up and hands ready input to pending
// reads; gives the time of the next thing due.
DeviceEmulator::Clock::time_point DeviceEmulator::ProcessDue(Clock::time_point now)
{
    // The maximum stands for nothing due and makes CompletionLoop sleep until it is notified. A
    // pending read with an empty queue adds no time, because SendInputReport or AnswerCommand will
    // wake the thread.
    Clock::time_point next = Clock::time_point::max();
    for (auto& entry : m_files) {
        OpenFile& file = *entry.second;
        // The next input report belongs to a read the host ends itself.
        bool inputClaimed = false;
        for (Request& request : file.Requests) {
            if (request.Done || request.Stuck) {
                continue;
            }
            if (request.HostWaiting) {
                // Requests are visited in the order they were started. Once a read claimed by the
                // host is met, the reads behind it must not take the report it is spinning for.
                inputClaimed = inputClaimed || request.IsRead;
                continue;
            }
            if (request.HasDue) {
                if (request.Due <= now) {
                    Complete(request, ERROR_SUCCESS, request.Length);
                } else {
                    next = std::min(next, request.Due);
                }
            } else if (request.IsRead && !inputClaimed && !DeliverInput(file, request, true) &&
                       !file.Input.empty()) {
                next = std::min(next, file.Input.front().ReadyAt);
            }
        }
    }
    return next;
}
