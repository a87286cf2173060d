/*
 * Keeps one date string in a small JSON file and falls back to the current day when the file gives
 * none. A read without a usable value formats today through g_dateSource, stores it with
 * WriteLastCheckDate and returns it. Storing and formatting share that one path, so replacing
 * g_dateSource changes both.
 */
#include "shell/update_time_file.h"

#include "device_link/json_file_helper.h"
#include "device_link/json_read.h"
#include "device_link/text_utils.h"
#include "devices/data_folders.h"

namespace {

SYSTEMTIME SystemLocalDate()
{
    SYSTEMTIME now = {};
    GetLocalTime(&now);
    return now;
}

SYSTEMTIME (*g_dateSource)() = SystemLocalDate;

}  // namespace

CDuiString TodayText()
{
    const SYSTEMTIME today = g_dateSource();
    CDuiString text;
    text.SmallFormat(L"%d-%d-%d", today.wYear, today.wMonth, today.wDay);
    return text;
}

void SetLocalDateSource(SYSTEMTIME (*source)())
{
    g_dateSource = source != nullptr ? source : SystemLocalDate;
}

CDuiString LastCheckDatePath()
{
    return UserDataFolder() + L"updatetime.config";
}

CDuiString ReadLastCheckDate()
{
    const Json::Value root = CJsonFileHelper().ReadJsonFile(LastCheckDatePath().GetData());
    const Json::Value& value = JsonMember(JsonMember(root, "updatelasttime"), "value");
    // A number or null under "value" counts as no date, just like an absent member.
    if (value.isString()) {
        return Utf8ToDuiString(value.asString());
    }
    const CDuiString today = TodayText();
    WriteLastCheckDate(today);
    return today;
}

void WriteLastCheckDate(const CDuiString& date)
{
    // Built from an empty value, not from the file, so the write keeps nothing else the file held.
    Json::Value root;
    root["updatelasttime"]["value"] = WideToUtf8(date.GetData());
    CJsonFileHelper().WriteJsonFile(LastCheckDatePath().GetData(), root);
}
