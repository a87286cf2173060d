/*
 * Reads and writes device properties through the library's untyped buffers. Reads go through
 * ReadAudioText, and the number readers parse the text it returns. Writes go through Write, which
 * sends the raw four bytes of the value instead of text. Both build a PropertyBuffers for the one
 * call, so no data carries over between calls.
 */
#include "devices/audio/audio_property.h"

#include <cmath>
#include <cstring>
#include <cwchar>
#include <vector>

namespace {

// Far below a level step (0.01) and far above the error of a single-precision
// level printed in full (about 3e-6 after the × 100).
const double LEVEL_TOLERANCE = 1e-4;

class PropertyBuffers {
public:
    // dataBytes must hold at least one wide character, because Text writes to the last one. The
    // parameter's values fill only the start of their buffer, and the rest stays zero.
    PropertyBuffers(const OsConfParam* param, int dataBytes)
        : m_data(static_cast<size_t>(dataBytes) / sizeof(wchar_t), L'\0'), m_param(OSCONF_BUFFER_BYTES, 0)
    {
        if (param != nullptr) {
            std::memcpy(m_param.data(), param->values, sizeof(param->values));
        }
    }

    void* Data() { return m_data.data(); }
    // Null is passed on for a property without a parameter, although the buffer exists.
    void* Param(const OsConfParam* param) { return param != nullptr ? m_param.data() : nullptr; }
    std::wstring Text()
    {
        // Ends the text even when the reply filled the whole buffer.
        m_data.back() = L'\0';
        return std::wstring(m_data.data());
    }

private:
    std::vector<wchar_t> m_data;
    std::vector<char> m_param;
};

int Write(const CAudioConfigLibrary& library, const AudioProperty& property, const void* value)
{
    PropertyBuffers buffers(property.param, OSCONF_BUFFER_BYTES);
    // value must point at four bytes, which holds for both callers: int32_t and float.
    std::memcpy(buffers.Data(), value, sizeof(int32_t));
    return library.PropertyControl(property.device.descriptor, property.name, buffers.Data(),
                                   buffers.Param(property.param), OSCONF_WRITE);
}

}  // namespace

bool ReadAudioText(const CAudioConfigLibrary& library, const AudioProperty& property, int bufferBytes,
                   std::wstring& text)
{
    PropertyBuffers buffers(property.param, bufferBytes);
    if (library.PropertyControl(property.device.descriptor, property.name, buffers.Data(),
                                buffers.Param(property.param), OSCONF_READ) != 0) {
        return false;
    }
    text = buffers.Text();
    return true;
}

bool ReadAudioInt(const CAudioConfigLibrary& library, const AudioProperty& property, int& value)
{
    std::wstring text;
    if (!ReadAudioText(library, property, OSCONF_BUFFER_BYTES, text)) {
        return false;
    }
    // A reply that does not start with a number gives 0 and still counts as a successful read.
    value = static_cast<int>(std::wcstol(text.c_str(), nullptr, 10));
    return true;
}

bool ReadAudioReal(const CAudioConfigLibrary& library, const AudioProperty& property, double& value)
{
    std::wstring text;
    if (!ReadAudioText(library, property, OSCONF_BUFFER_BYTES, text)) {
        return false;
    }
    value = std::wcstod(text.c_str(), nullptr);
    return true;
}

int WriteAudioInt(const CAudioConfigLibrary& library, const AudioProperty& property, int32_t value)
{
    return Write(library, property, &value);
}

int WriteAudioReal(const CAudioConfigLibrary& library, const AudioProperty& property, float value)
{
    return Write(library, property, &value);
}

int LevelOfScalar(double scalar)
{
    // A float 0.57 is about 0.56999999; times 100 it is just under 57, and the tolerance lifts it
    // over so floor gives 57, not 56.
    return static_cast<int>(std::floor(scalar * 100 + LEVEL_TOLERANCE));
}
