#include "device_link/json_file_helper.h"

#include <windows.h>

#include <io.h>
#include <share.h>

#include <atomic>
#include <cstdio>
#include <exception>
#include <memory>

#include "device_link/debug_log.h"
#include "device_link/utf8_check.h"

// The reader and the styled writer fix the layout of every stored file; their
// replacements in jsoncpp lay files out differently, so they stay.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

std::wstring TemporaryPathBeside(const wchar_t* path)
{
    static std::atomic<unsigned> counter{0};
    wchar_t suffix[48] = {};
    std::swprintf(suffix, 48, L".%lu_%u.tmp", GetCurrentProcessId(), counter++);
    return std::wstring(path) + suffix;
}

// Writes the text in text mode (so line ends become CR LF) and forces it to
// the disk before the caller swaps the file in.
bool WriteTextFile(const std::wstring& path, const std::string& text)
{
    FilePtr file(_wfsopen(path.c_str(), L"w", _SH_DENYNO));
    if (!file) {
        return false;
    }
    bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
    written = std::fflush(file.get()) == 0 && written;
    written = _commit(_fileno(file.get())) == 0 && written;
    return std::fclose(file.release()) == 0 && written;
}

}  // namespace

bool ParseJsonText(const std::string& text, Json::Value& root)
{
    root = Json::Value();
    // jsoncpp takes any bytes inside a string as UTF-8, and a NUL as the
    // end of the text, whatever follows it.
    if (text.find('\0') != std::string::npos || !IsValidUtf8(text)) {
        return false;
    }
    try {
        Json::Reader reader;
        if (reader.parse(text, root, true)) {
            return true;
        }
    } catch (const std::exception&) {
        // Thrown past the reader's nesting limit: as malformed as any other.
    }
    root = Json::Value();
    return false;
}

std::string CJsonFileHelper::GetTimeStamp() const
{
    SYSTEMTIME now = {};
    GetLocalTime(&now);
    char stamp[64] = {};
    std::snprintf(stamp, sizeof(stamp), "%d_%02d_%02d_%02d_%02d_%02d_%03d", now.wYear, now.wMonth, now.wDay,
                  now.wHour, now.wMinute, now.wSecond, now.wMilliseconds);
    return stamp;
}

std::string CJsonFileHelper::ReadWholeFile(const wchar_t* path) const
{
    FilePtr file(path != nullptr ? _wfsopen(path, L"rb", _SH_DENYNO) : nullptr);
    DebugLogFormat(L"readjsonFile 错误吗：：%d\n", static_cast<int>(GetLastError()));
    if (!file || _fseeki64(file.get(), 0, SEEK_END) != 0) {
        return std::string();
    }
    long long size = _ftelli64(file.get());
    if (size <= 0 || size > static_cast<long long>(LARGEST_DOCUMENT_BYTES) ||
        _fseeki64(file.get(), 0, SEEK_SET) != 0) {
        return std::string();
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::size_t read = std::fread(&bytes[0], 1, bytes.size(), file.get());
    return read == bytes.size() ? bytes : std::string();
}

Json::Value CJsonFileHelper::ReadJsonFile(const wchar_t* path) const
{
    std::string text = ReadWholeFile(path);
    if (text.empty()) {
        DebugLog(path != nullptr ? path : L"");
        return Json::Value();
    }
    Json::Value root;
    if (!ParseJsonText(text, root)) {
        DebugLogFormat(L"readjsonFile: %s does not parse\n", path);
        return Json::Value();
    }
    return root;
}

int CJsonFileHelper::WriteJsonFile(const wchar_t* path, const Json::Value& value) const
{
    WriteJsonFileChecked(path, value);
    return 0;
}

bool CJsonFileHelper::WriteJsonFileChecked(const wchar_t* path, const Json::Value& value) const
{
    if (path == nullptr || *path == L'\0') {
        DebugLog(L"WriteJsonFile: no path\n");
        return false;
    }
    Json::StyledWriter writer;
    const std::string text = writer.write(value) + "\n";
    const std::wstring temporary = TemporaryPathBeside(path);
    if (!WriteTextFile(temporary, text)) {
        DeleteFileW(temporary.c_str());
        DebugLogFormat(L"WriteJsonFile: cannot write %s (%lu)\n", path, GetLastError());
        return false;
    }
    if (!MoveFileExW(temporary.c_str(), path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DWORD error = GetLastError();
        DeleteFileW(temporary.c_str());
        DebugLogFormat(L"WriteJsonFile: cannot replace %s (%lu)\n", path, error);
        return false;
    }
    return true;
}

#pragma GCC diagnostic pop
