/*
 * Finds and renumbers the keys that refer to a macro by its list position, both in a live key
 * vector and in the profile documents on disk. The document functions walk from the profile list
 * to each document, then to each device's key list, and unpack every assignment into a KeyCode.
 * Both sides then share HoldsMacro for the question and RenumberedKey for the change, so memory
 * and disk follow one rule. A search leaves the files alone; a renumbering rewrites just the
 * documents in which a key changed.
 */
#include "shell/macro_key_numbers.h"

#include <functional>

#include "device_link/json_edit.h"
#include "device_link/json_file_helper.h"
#include "device_link/json_read.h"
#include "device_link/text_utils.h"
#include "panels/profile/profile_ids.h"

namespace {

constexpr std::uint8_t MACRO_KEY_TYPE = 0x70;
constexpr std::uint8_t MACRO_KEY_TYPE_ALT = 0x71;
const wchar_t PROFILE_LIST_FILE[] = L"ProfileList.ini";
const wchar_t PROFILE_EXTENSION[] = L".Json";

bool IsMacroKey(const KeyCode& keyCode)
{
    return keyCode.type == MACRO_KEY_TYPE || keyCode.type == MACRO_KEY_TYPE_ALT;
}

// The key after the removal: its default when it held the removed macro,
// one macro lower when it held a later one; false when it stays.
bool RenumberedKey(KeyCode& current, const KeyCode& fallback, int removedIndex)
{
    // With removedIndex 2, a macro key with parameter 1 stays, 2 takes the fallback and 3 becomes
    // 2. Keys of other types stay whatever their parameter is.
    if (!IsMacroKey(current) || current.parameter < removedIndex) {
        return false;
    }
    if (current.parameter == removedIndex) {
        current = fallback;
    } else {
        --current.parameter;
    }
    return true;
}

// Every key list of a profile document: each device entry's "KeyList".
void ForEachDocumentKeyList(Json::Value& document, const std::function<void(Json::Value&)>& visit)
{
    Json::Value& devices = EditMember(document, "Device");
    for (Json::ArrayIndex device = 0; device < devices.size(); ++device) {
        Json::Value& entry = devices[device];
        // The object test comes first because operator[] with a name needs an object. On a missing
        // "KeyList" it adds a null member, in memory only unless the visitor asks for a write.
        if (entry.isObject() && entry["KeyList"].isArray()) {
            visit(entry["KeyList"]);
        }
    }
}

// Visits each readable profile document the list names; true from the
// visitor writes the document back.
void ForEachProfileDocument(const CDuiString& folder, const std::function<bool(Json::Value&)>& visit)
{
    const CJsonFileHelper files;
    const Json::Value list = files.ReadJsonFile((folder + PROFILE_LIST_FILE).GetData());
    const Json::Value& entries = JsonMember(list, "profilelist");
    for (int index = 0; index < JsonSize(entries); ++index) {
        const CDuiString id = Utf8ToDuiString(JsonString(JsonElement(entries, index), "profileUUID"));
        // The id becomes part of a file path below, so it is checked before that.
        if (!IsUsableProfileId(id)) {
            continue;
        }
        const CDuiString path = folder + id + PROFILE_EXTENSION;
        Json::Value document = files.ReadJsonFile(path.GetData());
        if (document.isObject() && visit(document)) {
            files.WriteJsonFile(path.GetData(), document);
        }
    }
}

}  // namespace

bool HoldsMacro(const KeyCode& keyCode, int macroIndex)
{
    return IsMacroKey(keyCode) && keyCode.parameter == macroIndex;
}

bool AnyKeyHoldsMacro(const std::vector<KeyAssignment>& keys, int macroIndex)
{
    for (const KeyAssignment& key : keys) {
        if (HoldsMacro(key.current, macroIndex)) {
            return true;
        }
    }
    return false;
}

bool RenumberMacroKeys(std::vector<KeyAssignment>& keys, int removedIndex)
{
    bool changed = false;
    for (KeyAssignment& key : keys) {
        // The call stands left of the || so that it runs for each key; the other way round, the
        // first change would end the renumbering.
        changed = RenumberedKey(key.current, key.defaultCode, removedIndex) || changed;
    }
    return changed;
}

bool ProfilesHoldMacro(const CDuiString& folder, int macroIndex)
{
    bool held = false;
    ForEachProfileDocument(folder, [&](Json::Value& document) {
        ForEachDocumentKeyList(document, [&](Json::Value& keys) {
            for (const Json::Value& key : keys) {
                // Once a key is found the rest are no longer unpacked, though the remaining
                // documents are still read.
                held = held || HoldsMacro(UnpackKeyCode(JsonUInt(key, "Assignment")), macroIndex);
            }
        });
        // A search never asks for the document to be written back.
        return false;
    });
    return held;
}

// Run this once per removed macro, after any ProfilesHoldMacro question about it. The documents
// keep no mark of the removal, so a second run with index 2 would take a key from 4 to 3 and then
// to 2.
void RenumberMacroKeysInProfiles(const CDuiString& folder, int removedIndex)
{
    ForEachProfileDocument(folder, [&](Json::Value& document) {
        bool changed = false;
        ForEachDocumentKeyList(document, [&](Json::Value& keys) {
            for (Json::Value& key : keys) {
                if (!key.isObject()) {
                    continue;
                }
                KeyCode current = UnpackKeyCode(JsonUInt(key, "Assignment"));
                if (RenumberedKey(current, UnpackKeyCode(JsonUInt(key, "DefaultAssignment")), removedIndex)) {
                    key["Assignment"] = static_cast<Json::Int>(PackKeyCode(current));
                    changed = true;
                }
            }
        });
        return changed;
    });
}
