#pragma once
// The configuration library and the two audio devices chosen from it. The
// program has one for the process (ProcessAudioSystem), filled once when the
// headset's page is built; tests make their own.

#include <string>

#include "devices/audio/audio_config_library.h"
#include "devices/audio/audio_device_record.h"

struct AudioSystem {
    // Where "SDK\" lies, ending in a backslash; empty: the program's folder.
    std::wstring programFolder;
    CAudioConfigLibrary library;
    AudioDeviceRecord output = {};
    AudioDeviceRecord input = {};
};

AudioSystem& ProcessAudioSystem();

// 1 when the system's library is loaded (now or earlier), else 0.
int LoadAudioConfigLibrary(AudioSystem& system = ProcessAudioSystem());
