#pragma once
// Which of the library's audio devices are the headset's, and what they
// support.

#include <functional>
#include <string>
#include <vector>

#include "devices/audio/audio_system.h"

// Shows one of the start's plain messages.
using AudioMessage = std::function<void(const wchar_t* text)>;

// The pieces between any of the delimiter characters; empty pieces are
// skipped.
std::vector<std::wstring> SplitString(const std::wstring& text, const wchar_t* delimiters);

// The output device: the first active one of type 1, else of 12, 7, then 4;
// -1 when there is none.
int ChooseOutputDevice(const std::vector<OsConfDevice>& devices);
// The input device: the first of type 2, active or not; -1 when none.
int ChooseInputDevice(const std::vector<OsConfDevice>& devices);

// Fills the record's three feature values from "GetSupportFeature"; a
// record of no device is left alone.
void QueryAudioSupportFeature(const CAudioConfigLibrary& library, AudioDeviceRecord& record,
                              const AudioMessage& showMessage);

// Chooses the output among the first outputCount output devices and the
// input among the input devices, then queries both (input first).
void FindAudioDevices(AudioSystem& system, int outputCount, const AudioMessage& showMessage);
