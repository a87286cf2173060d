#pragma once
// The audio chip's configuration library, osConfLib.dll, as the program and
// our own build of the library both see it. The program loads it at run time
// and calls it through the function types below; the library exports these
// names undecorated (osConfLib.def), so that the 32-bit lookup by plain name
// finds them. Both sides use the C calling convention: a mismatch would not
// show in the 64-bit tests, where there is only one convention, but would
// corrupt the stack of the shipped 32-bit program.

#include <cstdint>

#define OSCONF_CALL __cdecl

// One audio device as the library hands it out. The program passes it back
// unchanged, by address, to every property call for that device.
struct OsConfDevice {
    uint32_t id;
    uint32_t type;
    uint32_t third;
    uint32_t state;  // 1 active
};
static_assert(sizeof(OsConfDevice) == 16, "the descriptor is four 32-bit values");

// The flow argument of the device list calls.
constexpr int OSCONF_FLOW_OUTPUT = 0;
constexpr int OSCONF_FLOW_INPUT = 1;

// PropertyControl's last argument.
constexpr int OSCONF_READ = 0;
constexpr int OSCONF_WRITE = 1;

// What the caller gives the library to fill, zeroed before every call. A read
// leaves wide text in it with no length beside it.
constexpr int OSCONF_BUFFER_BYTES = 1024;
constexpr int OSCONF_FEATURE_BUFFER_BYTES = 2048;  // "GetSupportFeature" only

// The parameter buffer: its first 32-bit value is the channel of the volume
// properties; the surround property takes three values.
constexpr int OSCONF_PARAM_VALUES = 3;

using OsConfEventCallback = void(OSCONF_CALL*)(int event, void* context);

extern "C" {
// 0 success.
using ConfLibInitFunction = int(OSCONF_CALL*)(void);
// Takes the snapshot that counts and indices refer to.
using CreateDeviceListFunction = int(OSCONF_CALL*)(void);
// 0 success, the number of devices of the flow in *count.
using GetDeviceCountFunction = int(OSCONF_CALL*)(int flow, int* count);
// 0 success; a bad index fails and leaves *device as it was.
using GetDeviceByIdFunction = int(OSCONF_CALL*)(int flow, int index, OsConfDevice* device);
// *data points to the value buffer, *param (when param is not null) to the
// parameter buffer. 0 success, anything else failure.
using PropertyControlFunction = int(OSCONF_CALL*)(const OsConfDevice* device, const wchar_t* name, void** data,
                                                   void** param, int write);
// The library has these too; the program never calls them.
using RegisterCallbackFunctionFunction = int(OSCONF_CALL*)(OsConfEventCallback callback, void* context);
using ConfLibUnInitFunction = int(OSCONF_CALL*)(void);
using ShowAsioPanelFunction = int(OSCONF_CALL*)(void);
using PlayTestSoundFunction = int(OSCONF_CALL*)(int channel);
using StopTestSoundFunction = int(OSCONF_CALL*)(void);
using CloseTestSoundFunction = int(OSCONF_CALL*)(void);

int OSCONF_CALL ConfLibInit(void);
int OSCONF_CALL CreateDeviceList(void);
int OSCONF_CALL GetDeviceCount(int flow, int* count);
int OSCONF_CALL GetDeviceById(int flow, int index, OsConfDevice* device);
int OSCONF_CALL PropertyControl(const OsConfDevice* device, const wchar_t* name, void** data, void** param, int write);
int OSCONF_CALL RegisterCallbackFunction(OsConfEventCallback callback, void* context);
int OSCONF_CALL ConfLibUnInit(void);
int OSCONF_CALL ShowAsioPanel(void);
int OSCONF_CALL PlayTestSound(int channel);
int OSCONF_CALL StopTestSound(void);
int OSCONF_CALL CloseTestSound(void);
}
