#pragma once
// Typed reads and writes of one audio device's properties. Each call hands
// the library freshly zeroed buffers of the contract's sizes; a failed call
// (or no library) leaves the out value untouched.

#include <cstdint>
#include <string>

#include "devices/audio/audio_config_library.h"
#include "devices/audio/audio_device_record.h"

// The parameter buffer's leading values.
struct OsConfParam {
    int32_t values[OSCONF_PARAM_VALUES];
};
// "VolumeControl" and "VolumeScalarControl": all channels.
constexpr OsConfParam CHANNEL_ALL_PARAM = {{-1, 0, 0}};
// "AAVolumeControl" and "AAVolumeScalarControl": the first channel.
constexpr OsConfParam CHANNEL_FIRST_PARAM = {{0, 0, 0}};
// "VirtualSurroundEffectControl".
constexpr OsConfParam SURROUND_PARAM = {{4, -1, 0}};

struct AudioProperty {
    const AudioDeviceRecord& device;
    const wchar_t* name;
    const OsConfParam* param;  // null: the property takes none
};

// The reply as text, cut at the buffer's end when the library filled it.
bool ReadAudioText(const CAudioConfigLibrary& library, const AudioProperty& property, int bufferBytes,
                   std::wstring& text);
bool ReadAudioInt(const CAudioConfigLibrary& library, const AudioProperty& property, int& value);
bool ReadAudioReal(const CAudioConfigLibrary& library, const AudioProperty& property, double& value);

// The library's result: 0 success.
int WriteAudioInt(const CAudioConfigLibrary& library, const AudioProperty& property, int32_t value);
int WriteAudioReal(const CAudioConfigLibrary& library, const AudioProperty& property, float value);

// A level 0-100 from a scalar 0-1 the library gives back. Truncated, but a
// level the program wrote as level / 100 reads back as itself although the
// text of 0.57 is just below it.
int LevelOfScalar(double scalar);
