/*
 * Reads JSON documents from a data folder into lists of device events, one list per macro or gun.
 * A macro list leads to one further file per macro, while the gun files have fixed numbered names.
 * Both paths share the same event reader, and a bad document becomes an empty entry instead of
 * being dropped, so positions in the result stay those of the source.
 */
#include "devices/images/image_documents.h"

#include "device_link/json_file_helper.h"
#include "device_link/json_read.h"
#include "device_link/text_utils.h"
#include "panels/profile/profile_ids.h"

namespace {

const wchar_t MACRO_LIST_FILE[] = L"macro.config";
const wchar_t MACRO_FILE_EXTENSION[] = L".mac";
constexpr int GUN_COUNT = 4;

// The "Events" of a document; anything but an array holds none.
MacroImageEntry ReadEvents(const Json::Value& document)
{
    const Json::Value& events = JsonMember(document, "Events");
    MacroImageEntry entry;
    if (!events.isArray()) {
        return entry;
    }
    // Sized up front, so each event keeps its index in the array.
    entry.resize(events.size());
    for (int index = 0; index < JsonSize(events); ++index) {
        ReadMacroEvent(JsonElement(events, index), entry[static_cast<size_t>(index)]);
    }
    return entry;
}

MacroImageEntry ReadEventsOf(const CDuiString& path)
{
    return ReadEvents(CJsonFileHelper().ReadJsonFile(path.GetData()));
}

}  // namespace

std::vector<MacroImageEntry> ReadMacroEntries(const CDuiString& dataFolder)
{
    // Held in a local because the macro array below is a reference into it.
    const Json::Value list = CJsonFileHelper().ReadJsonFile((dataFolder + MACRO_LIST_FILE).GetData());
    const Json::Value& macros = JsonMember(list, "MacroInfo");
    std::vector<MacroImageEntry> entries;
    if (!macros.isArray()) {
        return entries;
    }
    for (int index = 0; index < JsonSize(macros); ++index) {
        const CDuiString id = Utf8ToDuiString(JsonString(JsonElement(macros, index), "Guid"));
        // The id becomes part of a path, so it is checked first. An unusable one still takes a
        // place, or every later macro would move down one index.
        entries.push_back(IsUsableProfileId(id) ? ReadEventsOf(dataFolder + id + MACRO_FILE_EXTENSION)
                                                : MacroImageEntry());
    }
    return entries;
}

std::vector<MacroImageEntry> ReadShootEntries(const CDuiString& dataFolder)
{
    std::vector<MacroImageEntry> guns;
    for (int gun = 0; gun < GUN_COUNT; ++gun) {
        CDuiString name;
        name.Format(L"ShootData_%d.Shoot", gun);
        guns.push_back(ReadEventsOf(dataFolder + name));
    }
    return guns;
}
