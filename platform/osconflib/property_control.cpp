// PropertyControl: reads and writes of one device's property, strict about
// which device, property, parameter and value the program hands over.

#include <cstring>
#include <cwchar>

#include "platform/osconflib/library_state.h"
#include "platform/osconflib/property_table.h"

namespace {

// The log stores these numbers as the call's result, so a test can tell which check turned a call
// down.
enum Result : int {
    OK = 0,
    UNKNOWN_DEVICE = 1,
    NOT_A_PROPERTY_OF_DEVICE = 2,
    BAD_PARAM = 3,
    REFUSED_VALUE = 4,
    NO_VALUE = 5,
    INJECTED_FAILURE = 6,
};

const wchar_t* const DEFAULT_REAL_FORMAT = L"%g";
const int TEXT_CHARS = 64;

// A descriptor matches on id and type alone; differences in its other two values are tolerated.
// The result points into handedOut, so it holds only while that vector is unchanged. Each failure
// counts one violation, an all-zero descriptor or null pointer apart from an unknown one.
const HandedOutDevice* FindHandedOut(const OsConfDevice* device)
{
    LibraryState& state = State();
    if (device == nullptr || (device->id == 0 && device->type == 0 && device->third == 0 && device->state == 0)) {
        ++state.violations.zeroDescriptor;
        return nullptr;
    }
    for (const HandedOutDevice& known : state.handedOut) {
        if (known.device.id == device->id && known.device.type == device->type) {
            return &known;
        }
    }
    ++state.violations.unknownDescriptor;
    return nullptr;
}

unsigned FlowBit(int flow)
{
    return flow == OSCONF_FLOW_OUTPUT ? FLOW_BIT_OUTPUT : FLOW_BIT_INPUT;
}

// Sets channel even when the check then fails, so the log shows what the caller passed. It stays 0
// when the property takes no parameter or the pointer is missing.
bool ParamFits(ParamRule rule, void** param, int32_t& channel)
{
    channel = 0;
    if (rule == ParamRule::NONE) {
        return true;
    }
    if (param == nullptr || *param == nullptr) {
        return false;
    }
    int32_t values[OSCONF_PARAM_VALUES];
    // All three values are copied whatever the rule, so a parameter buffer needs 12 readable bytes
    // even where only the channel is checked.
    std::memcpy(values, *param, sizeof(values));
    channel = values[0];
    switch (rule) {
    case ParamRule::CHANNEL_ALL:
        return values[0] == -1;
    case ParamRule::CHANNEL_FIRST:
        return values[0] == 0;
    default:
        return values[0] == 4 && values[1] == -1 && values[2] == 0;
    }
}

// Without a length from the caller, a text that does not fit fills the whole
// buffer and is left unterminated; nothing is written past it.
void CopyReply(const std::wstring& text, wchar_t* buffer, size_t bufferChars)
{
    // With 2-byte characters, 1024 bytes hold 512: a text of 511 still gets its terminator, one of
    // 512 does not.
    const size_t copied = text.size() < bufferChars ? text.size() : bufferChars;
    std::wmemcpy(buffer, text.c_str(), copied);
    if (copied < bufferChars) {
        buffer[copied] = L'\0';
    }
}

int Read(const PropertyRow& row, uint32_t deviceId, void* data)
{
    LibraryState& state = State();
    const PropertyKey key(deviceId, row.name);
    // Taken before the unset check, so a read of an unset property also uses up one injected
    // failure.
    if (TakeInjectedFailure(state.failReads, row.name)) {
        return INJECTED_FAILURE;
    }
    if (state.unset.count(key) != 0) {
        return NO_VALUE;
    }
    auto stored = state.values.find(key);
    const std::wstring text = stored != state.values.end() ? stored->second : row.defaultText;
    const int bytes = row.kind == ValueKind::FEATURE_LIST ? OSCONF_FEATURE_BUFFER_BYTES : OSCONF_BUFFER_BYTES;
    CopyReply(text, static_cast<wchar_t*>(data), static_cast<size_t>(bytes) / sizeof(wchar_t));
    return OK;
}

// Interprets the caller's 32 bits by the property's kind, giving the number for the range check in
// value and the text to store as the result. For a REAL property the bits 0x3F000000 are 0.5 and
// become "0.5" with the default format; an INTEGER 1 becomes "1".
std::wstring ValueText(const PropertyRow& row, int32_t raw, double& value)
{
    wchar_t text[TEXT_CHARS] = {};
    if (row.kind == ValueKind::REAL) {
        float real = 0;
        std::memcpy(&real, &raw, sizeof(real));
        value = real;
        auto format = State().realFormats.find(row.name);
        const wchar_t* pattern = format != State().realFormats.end() ? format->second.c_str() : DEFAULT_REAL_FORMAT;
        // The pattern is given one double, so a format set by a test must take exactly that.
        std::swprintf(text, TEXT_CHARS, pattern, value);
    } else {
        value = raw;
        std::swprintf(text, TEXT_CHARS, L"%d", static_cast<int>(raw));
    }
    return text;
}

int Write(const PropertyRow& row, uint32_t deviceId, int32_t raw)
{
    LibraryState& state = State();
    double value = 0;
    const std::wstring text = ValueText(row, raw, value);
    // Written as a negated "inside the range" because a NaN fails both comparisons and is refused
    // this way; testing for below or above would let it through. A refused value returns before
    // the injected failure is taken and leaves that count alone.
    if (row.readOnly || !(value >= row.minimum && value <= row.maximum)) {
        ++state.violations.outOfRange;
        return REFUSED_VALUE;
    }
    if (TakeInjectedFailure(state.failWrites, row.name)) {
        return INJECTED_FAILURE;
    }
    const PropertyKey key(deviceId, row.name);
    state.values[key] = text;
    // Without this, reads would go on failing with NO_VALUE although a value is now stored.
    state.unset.erase(key);
    return OK;
}

// Checks device, property, then parameter and data pointer, and stops at the first that fails, so
// one call counts at most one violation. The later checks rely on the earlier ones: the flow test
// needs the handed-out device, and the parameter rule comes from the row.
int Control(const OsConfDevice* device, const wchar_t* name, void** data, void** param, int write, int32_t& channel,
            int32_t& raw)
{
    const HandedOutDevice* known = FindHandedOut(device);
    if (known == nullptr) {
        return UNKNOWN_DEVICE;
    }
    const PropertyRow* row = FindProperty(name);
    if (row == nullptr || (row->flows & FlowBit(known->flow)) == 0) {
        ++State().violations.wrongFlow;
        return NOT_A_PROPERTY_OF_DEVICE;
    }
    if (!ParamFits(row->param, param, channel) || data == nullptr || *data == nullptr) {
        ++State().violations.badParam;
        return BAD_PARAM;
    }
    if (write == OSCONF_READ) {
        return Read(*row, device->id, *data);
    }
    // Fetched only for a write, after the data pointer has been checked; a read is therefore
    // logged with a raw value of 0.
    std::memcpy(&raw, *data, sizeof(raw));
    return Write(*row, device->id, raw);
}

}  // namespace

extern "C" int OSCONF_CALL PropertyControl(const OsConfDevice* device, const wchar_t* name, void** data, void** param,
                                           int write)
{
    // Both start at 0 because a call turned down early never sets them, yet it is logged all the
    // same.
    int32_t channel = 0;
    int32_t raw = 0;
    const int result = Control(device, name, data, param, write, channel, raw);
    LogCall(write == OSCONF_READ ? OSCONF_LOG_READ : OSCONF_LOG_WRITE, device != nullptr ? device->id : 0, name,
            channel, raw, result);
    return result;
}
