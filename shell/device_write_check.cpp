#include "shell/device_write_check.h"

#include <string>

DeviceWriteOutcome ClassifyMacroUpload(int result)
{
    if (result == 0) {
        return DeviceWriteOutcome::Written;
    }
    return result > 0 ? DeviceWriteOutcome::MacrosTooBig : DeviceWriteOutcome::NotWritten;
}

CDuiString ReplaceNumberToken(const CDuiString& text, int number)
{
    std::wstring result = text.GetData();
    const std::wstring::size_type token = result.find(L"%d");
    if (token != std::wstring::npos) {
        result.replace(token, 2, std::to_wstring(number));
    }
    return CDuiString(result.c_str());
}
