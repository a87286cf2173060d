/*
 * Picks one output and one input device from the library's lists and reads what each supports.
 * FindAudioDevices drives it: it lists the devices of a flow, chooses an index, copies that
 * descriptor into the system's record, and then queries both records. The library must be loaded
 * beforehand, or the lists hold only zeroed devices and nothing is chosen.
 */
#include "devices/audio/audio_devices.h"

#include <cwchar>

#include "devices/audio/audio_property.h"

namespace {

const uint32_t ACTIVE_STATE = 1;
// Output device types in the order they are preferred.
const uint32_t OUTPUT_TYPE_PREFERENCE[] = {1, 12, 7, 4};
const uint32_t INPUT_TYPE = 2;

const size_t FEATURE_FIELDS = 7;
// Which fields of the support answer become the three feature values.
const size_t FEATURE_FIELD_OF_VALUE[AUDIO_FEATURE_COUNT] = {0, 4, 6};

std::vector<OsConfDevice> ListDevices(const CAudioConfigLibrary& library, int flow, int count)
{
    std::vector<OsConfDevice> devices;
    for (int index = 0; index < count; ++index) {
        OsConfDevice device = {};
        // The result is not checked: a call that writes nothing leaves a zeroed device, whose type
        // 0 matches neither choice. It is still added, so list positions stay equal to the
        // library's indexes.
        library.GetDeviceById(flow, index, device);
        devices.push_back(device);
    }
    return devices;
}

void TakeDevice(const std::vector<OsConfDevice>& devices, int chosen, AudioDeviceRecord& record)
{
    // With no device chosen the record keeps what it held, which is type 0 for a fresh system.
    if (chosen >= 0) {
        record.descriptor = devices[static_cast<size_t>(chosen)];
    }
}

}  // namespace

std::vector<std::wstring> SplitString(const std::wstring& text, const wchar_t* delimiters)
{
    std::vector<std::wstring> pieces;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find_first_of(delimiters, start);
        const size_t pieceEnd = end == std::wstring::npos ? text.size() : end;
        // Adjacent delimiters give no piece, so "a,,b" yields two pieces and later ones move up a
        // position.
        if (pieceEnd > start) {
            pieces.push_back(text.substr(start, pieceEnd - start));
        }
        if (end == std::wstring::npos) {
            break;
        }
        start = end + 1;
    }
    return pieces;
}

int ChooseOutputDevice(const std::vector<OsConfDevice>& devices)
{
    // Type is the outer loop, so preference beats list order: active devices of types 7 and 12, in
    // that order, give index 1.
    for (uint32_t type : OUTPUT_TYPE_PREFERENCE) {
        for (size_t index = 0; index < devices.size(); ++index) {
            if (devices[index].type == type && devices[index].state == ACTIVE_STATE) {
                return static_cast<int>(index);
            }
        }
    }
    return -1;
}

int ChooseInputDevice(const std::vector<OsConfDevice>& devices)
{
    for (size_t index = 0; index < devices.size(); ++index) {
        if (devices[index].type == INPUT_TYPE) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

void QueryAudioSupportFeature(const CAudioConfigLibrary& library, AudioDeviceRecord& record,
                              const AudioMessage& showMessage)
{
    if (record.descriptor.type < 1) {
        return;
    }
    std::wstring answer;
    if (!ReadAudioText(library, {record, L"GetSupportFeature", nullptr}, OSCONF_FEATURE_BUFFER_BYTES, answer)) {
        return;
    }
    const std::vector<std::wstring> fields = SplitString(answer, L",");
    // Field 6 is the highest one read, so seven fields are needed. A failed read above returns
    // silently; only a short answer shows the message.
    if (fields.size() < FEATURE_FIELDS) {
        showMessage(L"UpdateAPOAvailable failed!");
        return;
    }
    for (int value = 0; value < AUDIO_FEATURE_COUNT; ++value) {
        // The answer "131072,0,0,0,5,0,9" gives the values 131072, 5 and 9; a field that is not a
        // number gives 0.
        const std::wstring& field = fields[FEATURE_FIELD_OF_VALUE[value]];
        record.features[value] = static_cast<int>(std::wcstol(field.c_str(), nullptr, 10));
    }
}

void FindAudioDevices(AudioSystem& system, int outputCount, const AudioMessage& showMessage)
{
    const CAudioConfigLibrary& library = system.library;
    const std::vector<OsConfDevice> outputs = ListDevices(library, OSCONF_FLOW_OUTPUT, outputCount);
    TakeDevice(outputs, ChooseOutputDevice(outputs), system.output);

    // Stays 0 when the count call writes nothing, which makes the input list empty.
    int inputCount = 0;
    library.GetDeviceCount(OSCONF_FLOW_INPUT, inputCount);
    const std::vector<OsConfDevice> inputs = ListDevices(library, OSCONF_FLOW_INPUT, inputCount);
    TakeDevice(inputs, ChooseInputDevice(inputs), system.input);

    QueryAudioSupportFeature(library, system.input, showMessage);
    QueryAudioSupportFeature(library, system.output, showMessage);
}
