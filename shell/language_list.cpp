/*
 * Reads the offered languages from a JSON file and keeps the user's choice as a DWORD in the
 * registry. ReadLanguageList returns entries in file order, and FindLanguageById turns an id into
 * a position in that vector. The registry functions work on the id, not the position, so a saved
 * choice goes through FindLanguageById before it can select an entry.
 */
#include "shell/language_list.h"

#include "device_link/json_file_helper.h"
#include "device_link/json_read.h"
#include "device_link/text_utils.h"
#include "devices/data_folders.h"

namespace {

constexpr const wchar_t* LANGUAGE_LIST_FILE = L"Language.config";

bool IsPlainFileName(const CDuiString& name)
{
    // Anything that could lead out of the one folder is refused: "lan_cn.xml" passes, "..\a.xml"
    // and "C:a.xml" do not.
    if (name.IsEmpty() || name.Find(L"..") >= 0) {
        return false;
    }
    for (wchar_t separator : {L'\\', L'/', L':'}) {
        if (name.Find(separator) >= 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::vector<LanguageEntry> ReadLanguageList()
{
    const Json::Value list = CJsonFileHelper().ReadJsonFile((DefaultDataFolder() + LANGUAGE_LIST_FILE).GetData());
    const Json::Value& languages = JsonMember(list, "Language");
    std::vector<LanguageEntry> entries;
    for (int index = 0; index < JsonSize(languages); ++index) {
        const Json::Value& language = JsonElement(languages, index);
        LanguageEntry entry;
        entry.id = JsonInt(language, "Language_ID");
        entry.name = Utf8ToDuiString(JsonString(language, "Language_name"));
        entry.file = Utf8ToDuiString(JsonString(language, "Language_file"));
        entry.text = Utf8ToDuiString(JsonString(language, "Language_text"));
        // Leaving an entry out moves the later ones up: if the second of three is dropped, the
        // third gets index 1.
        if (IsPlainFileName(entry.file)) {
            entries.push_back(entry);
        }
    }
    return entries;
}

int FindLanguageById(const std::vector<LanguageEntry>& languages, int id)
{
    for (size_t index = 0; index < languages.size(); ++index) {
        if (languages[index].id == id) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

bool ReadSavedLanguageId(DWORD& id)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, LANGUAGE_KEY_PATH, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
        return false;
    }
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof(value);
    const LSTATUS read =
        ::RegQueryValueExW(key, LANGUAGE_VALUE_NAME, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    ::RegCloseKey(key);
    // The call sets size to the stored length, so a string or a value of another width is refused
    // and id keeps what the caller had.
    if (read != ERROR_SUCCESS || type != REG_DWORD || size != sizeof(value)) {
        return false;
    }
    id = value;
    return true;
}

bool WriteSavedLanguageId(DWORD id)
{
    DWORD saved = 0;
    // A failed read does not end the call: the write is still tried.
    if (ReadSavedLanguageId(saved) && saved == id) {
        return true;
    }
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, LANGUAGE_KEY_PATH, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) {
        return false;
    }
    const LSTATUS written =
        ::RegSetValueExW(key, LANGUAGE_VALUE_NAME, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&id), sizeof(id));
    ::RegCloseKey(key);
    return written == ERROR_SUCCESS;
}
