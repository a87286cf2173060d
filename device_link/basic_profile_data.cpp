/*
 * Keeps one device's profile entry as a JSON value in memory and turns parts of it into typed
 * records and back. LoadDevice fills the cache, the setters edit it, and Save merges it into a
 * freshly read document. Custom light effects take a second route, from the loaded light list to a
 * file beside it, and depend on the live light record. That record changes only through
 * GetLightInfo and SetLightInfo, so one of them has to follow LoadDevice before the effects are
 * asked for.
 */
#include "device_link/basic_profile_data.h"

#include <algorithm>

#include "device_link/bare_file_name.h"
#include "device_link/debug_log.h"
#include "device_link/document_file.h"
#include "device_link/document_shape.h"
#include "device_link/json_edit.h"
#include "device_link/json_read.h"
#include "device_link/light_info_json.h"
#include "device_link/set_aside_notices.h"
#include "device_link/text_utils.h"

namespace {

// Keeps the trailing separator, so a file name can be appended directly: "C:\a\b.json" has its
// last separator at 4 and gives "C:\a\". A path without a separator gives an empty string.
CDuiString FolderOf(const CDuiString& path)
{
    const int lastSeparator = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
    return path.Left(lastSeparator + 1);
}

}  // namespace

CBasicProfiledata::CBasicProfiledata() : m_LightInfo(), m_DeviceIndex(0) {}

CBasicProfiledata::~CBasicProfiledata() = default;

void CBasicProfiledata::SetProfilePath(const CDuiString& path)
{
    if (!path.IsEmpty()) {
        m_ProfilePath = path;
    }
}

CDuiString CBasicProfiledata::GetProfilePath() const
{
    return m_ProfilePath;
}

void CBasicProfiledata::SetDefaultProfilePath(const CDuiString& path)
{
    if (!path.IsEmpty()) {
        m_DefaultProfilePath = path;
    }
}

void CBasicProfiledata::SetLightListPath(const CDuiString& path)
{
    // Unlike the profile paths, an empty path is accepted here and clears the old one.
    m_LightListPath = path;
}

CDuiString CBasicProfiledata::GetLightListPath() const
{
    return m_LightListPath;
}

void CBasicProfiledata::SetDeviceIndex(int index)
{
    m_DeviceIndex = index;
}

Json::Value CBasicProfiledata::ReadTemplateEntry() const
{
    return JsonElement(JsonMember(m_JsonFile.ReadJsonFile(m_DefaultProfilePath), "Device"), m_DeviceIndex);
}

bool CBasicProfiledata::SetEntryOf(Json::Value& document, const Json::Value& entry) const
{
    // The cast below would turn -1 into 4294967295 and address an absurd element.
    if (m_DeviceIndex < 0) {
        return false;
    }
    EditElement(EditMember(document, "Device"), static_cast<Json::ArrayIndex>(m_DeviceIndex)) = entry;
    return true;
}

// The path is not remembered: Save writes to the path given to SetProfilePath, so callers that
// load another document must set that as well.
Json::Value CBasicProfiledata::LoadDevice(const CDuiString& path)
{
    m_HeldLightMode.reset();
    DocumentFileContent content = ReadDocumentFile(m_JsonFile, path, ProfileDocumentShape());
    if (content.state == DocumentFileState::Read) {
        m_Device = JsonElement(JsonMember(content.document, "Device"), m_DeviceIndex);
        if (!m_Device.isNull()) {
            return m_Device;
        }
    }
    // Reached when the document could not be read and also when it was read but lacks this
    // device's entry. In the second case content.document still holds the other entries, and they
    // are written back with the new one.
    m_Device = ReadTemplateEntry();
    if (content.state == DocumentFileState::Damaged && !SetDamagedDocumentAside(path)) {
        return m_Device;
    }
    if (SetEntryOf(content.document, m_Device)) {
        WriteDocument(content.document, path);
    }
    return m_Device;
}

bool CBasicProfiledata::Save()
{
    return SaveValue(EntryToSave(), m_ProfilePath);
}

// Swaps the user's mode into a copy, leaving the cached entry on the shown mode. With shown 7 and
// own 3, an entry at 7 is saved as 3; once the user picks 5 the modes differ and 5 is saved.
Json::Value CBasicProfiledata::EntryToSave() const
{
    LightInfoRecord light = ReadLightInfo(JsonMember(m_Device, "LightInfo"));
    if (!m_HeldLightMode || light.mode != m_HeldLightMode->shown) {
        return m_Device;
    }
    Json::Value entry = m_Device;
    light.mode = m_HeldLightMode->own;
    EditMember(entry, "LightInfo") = LightInfoToJson(light);
    return entry;
}

bool CBasicProfiledata::SaveValue(const Json::Value& value, const CDuiString& path)
{
    // Read again at each save, so changes made to other parts of the document since loading
    // survive.
    DocumentFileContent content = ReadDocumentFile(m_JsonFile, path, ProfileDocumentShape());
    // Damaged since it was loaded: the user's copy is kept before this one
    // takes its place.
    if (content.state == DocumentFileState::Damaged && !SetDamagedDocumentAside(path)) {
        DebugLogFormat(L"profile %s damaged, not saved\n", path.GetData());
        ReportNotSaved(path);
        return false;
    }
    return SetEntryOf(content.document, value) && WriteDocument(content.document, path);
}

bool CBasicProfiledata::WriteDocument(const Json::Value& document, const CDuiString& path)
{
    if (!m_JsonFile.WriteJsonFileChecked(path, document)) {
        DebugLogFormat(L"profile %s could not be written\n", path.GetData());
        ReportNotSaved(path);
        return false;
    }
    return true;
}

LightInfoRecord CBasicProfiledata::GetLightInfo()
{
    m_LightInfo = ReadLightInfo(JsonMember(m_Device, "LightInfo"));
    return m_LightInfo;
}

void CBasicProfiledata::SetLightInfo(const LightInfoRecord& record)
{
    // Updating both copies keeps GetCustomLightEffects on the same mode as the entry.
    m_LightInfo = record;
    EditMember(m_Device, "LightInfo") = LightInfoToJson(record);
}

void CBasicProfiledata::HoldOwnLightMode(uint8_t shownMode, uint8_t ownMode)
{
    m_HeldLightMode = HeldLightMode{shownMode, ownMode};
}

void CBasicProfiledata::ReleaseOwnLightMode() { m_HeldLightMode.reset(); }

std::vector<LightInfoRecord> CBasicProfiledata::GetLightList()
{
    ReadLedEffectList(JsonMember(m_Device, "LightList"), m_LightList);
    return m_LightList;
}

std::vector<KeyAssignment> CBasicProfiledata::GetKeyList()
{
    m_KeyList.clear();
    const Json::Value& keys = JsonMember(m_Device, "KeyList");
    const int count = keys.isArray() ? JsonSize(keys) : 0;
    for (int index = 0; index < count; ++index) {
        const Json::Value& key = JsonElement(keys, index);
        // Keys have no stored number; their position in the array is their index.
        const std::uint16_t keyIndex = static_cast<std::uint16_t>(index);
        m_KeyList.push_back(KeyAssignment{keyIndex, UnpackKeyCode(JsonUInt(key, "Assignment")), keyIndex,
                                          UnpackKeyCode(JsonUInt(key, "DefaultAssignment"))});
    }
    return m_KeyList;
}

void CBasicProfiledata::SetKeyList(const std::vector<KeyAssignment>& keys)
{
    m_KeyList = keys;
    Json::Value& stored = EditMember(m_Device, "KeyList");
    // Matches by position, not by the index inside each assignment. Stored keys beyond the end of
    // a shorter list keep their old functions.
    for (std::size_t index = 0; index < keys.size(); ++index) {
        Json::Value& key = EditElement(stored, static_cast<Json::ArrayIndex>(index));
        EditMember(key, "Assignment") = static_cast<Json::Int>(PackKeyCode(keys[index].current));
    }
}

// Only the document is cached; the folder for effect files comes from SetLightListPath, so both
// calls are needed before GetCustomLightEffects.
Json::Value CBasicProfiledata::LoadLightList(const CDuiString& path)
{
    m_LightListDocument = ReadDocumentOrSetAside(m_JsonFile, path, LightListShape());
    return m_LightListDocument;
}

std::vector<LedEffectStep> CBasicProfiledata::GetCustomLightEffects(int row)
{
    m_CustomLightSteps.clear();
    // The list is indexed by row first, then by the live light mode.
    const Json::Value& entry =
        JsonElement(JsonElement(JsonMember(m_LightListDocument, "LightInfo"), row), m_LightInfo.mode);
    const CDuiString name = Utf8ToDuiString(JsonString(entry, "Guid"));
    // The name comes from a document and becomes part of a path, so one such as "..\x" or "COM1"
    // is refused before any file is opened. A missing name is empty and stops here too.
    if (!IsBareFileName(name)) {
        return m_CustomLightSteps;
    }
    const Json::Value effect =
        ReadDocumentOrSetAside(m_JsonFile, FolderOf(m_LightListPath) + name + L".light", LightFileShape());
    const Json::Value& steps = JsonMember(effect, "LEDEffectList");
    const int count = steps.isArray() ? JsonSize(steps) : 0;
    for (int index = 0; index < count; ++index) {
        m_CustomLightSteps.push_back(ReadLedEffectStep(JsonElement(steps, index)));
    }
    return m_CustomLightSteps;
}
