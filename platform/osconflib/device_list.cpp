// The library's start and its device list: what the program counts and
// fetches refers to the snapshot taken by CreateDeviceList.

#include "platform/osconflib/library_state.h"

namespace {

const int FAILED = 1;

// Guards the flow before it is used as an index into the device lists.
bool IsFlow(int flow)
{
    return flow == OSCONF_FLOW_OUTPUT || flow == OSCONF_FLOW_INPUT;
}

// Shared body of the calls without behaviour of their own: each is counted as a violation, logged
// by name and answered with success.
int Stub(const wchar_t* name)
{
    ++State().violations.stubCalls;
    LogCall(OSCONF_LOG_STUB, 0, name, 0, 0, 0);
    return 0;
}

}  // namespace

extern "C" {

int OSCONF_CALL ConfLibInit(void)
{
    LogCall(OSCONF_LOG_INIT, 0, nullptr, 0, 0, State().initResult);
    return State().initResult;
}

// Copies the scripted devices of both flows, so later changes to the script show up after the next
// call here and not before.
int OSCONF_CALL CreateDeviceList(void)
{
    LibraryState& state = State();
    state.snapshot[OSCONF_FLOW_OUTPUT] = state.scripted[OSCONF_FLOW_OUTPUT];
    state.snapshot[OSCONF_FLOW_INPUT] = state.scripted[OSCONF_FLOW_INPUT];
    state.listMade = true;
    LogCall(OSCONF_LOG_CREATE_LIST, 0, nullptr, 0, 0, 0);
    return 0;
}

int OSCONF_CALL GetDeviceCount(int flow, int* count)
{
    LibraryState& state = State();
    // An early count is recorded as a violation but still answered from the snapshot.
    if (!state.listMade) {
        ++state.violations.countBeforeList;
    }
    const int result = IsFlow(flow) && count != nullptr ? 0 : FAILED;
    if (result == 0) {
        *count = static_cast<int>(state.snapshot[flow].size());
    }
    // On failure count may be null, so 0 is logged without reading it.
    LogCall(OSCONF_LOG_COUNT, 0, nullptr, flow, result == 0 ? *count : 0, result);
    return result;
}

// With two devices in the snapshot, indexes 0 and 1 succeed; 2 or -1 fails and leaves the caller's
// device untouched.
int OSCONF_CALL GetDeviceById(int flow, int index, OsConfDevice* device)
{
    LibraryState& state = State();
    const bool found = IsFlow(flow) && device != nullptr && index >= 0 &&
                       index < static_cast<int>(state.snapshot[flow].size());
    if (found) {
        *device = state.snapshot[flow][static_cast<size_t>(index)];
        // Keeps a copy of what the caller received, together with its flow.
        state.handedOut.push_back({*device, flow});
    }
    LogCall(OSCONF_LOG_DEVICE, found ? device->id : 0, nullptr, flow, index, found ? 0 : FAILED);
    return found ? 0 : FAILED;
}

// Neither argument is kept, so no callback comes from this registration.
int OSCONF_CALL RegisterCallbackFunction(OsConfEventCallback, void*)
{
    return Stub(L"RegisterCallbackFunction");
}

int OSCONF_CALL ConfLibUnInit(void)
{
    return Stub(L"ConfLibUnInit");
}

int OSCONF_CALL ShowAsioPanel(void)
{
    return Stub(L"ShowAsioPanel");
}

int OSCONF_CALL PlayTestSound(int)
{
    return Stub(L"PlayTestSound");
}

int OSCONF_CALL StopTestSound(void)
{
    return Stub(L"StopTestSound");
}

int OSCONF_CALL CloseTestSound(void)
{
    return Stub(L"CloseTestSound");
}
}
