#pragma once
// One audio device of the configuration library as the program keeps it.

#include "platform/osconflib/os_conf_lib.h"

constexpr int AUDIO_FEATURE_COUNT = 3;
// In the input device's first feature value: the voice changer is there.
constexpr int AUDIO_FEATURE_VOICE_CHANGER = 0x20000;

struct AudioDeviceRecord {
    // Exactly as the library handed it out; type 0 means no device was found.
    OsConfDevice descriptor;
    // Fields 0, 4 and 6 of the device's "GetSupportFeature" answer.
    int features[AUDIO_FEATURE_COUNT];
};
