#pragma once
// The configuration library and the two audio devices chosen from it. The
// program has one for the process (ProcessAudioSystem), filled once when the
// headset's page is built; tests make their own.

#include "devices/audio/audio_config_library.h"
#include "devices/audio/audio_device_record.h"

struct AudioSystem {
    CAudioConfigLibrary library;
    AudioDeviceRecord output = {};
    AudioDeviceRecord input = {};
};

AudioSystem& ProcessAudioSystem();
