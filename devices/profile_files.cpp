// The profile document, the light list document and the name lists of a
// device, the same for every device class.

#include "device_link/basic_profile_data.h"
#include "device_link/document_file.h"
#include "device_link/document_shape.h"
#include "device_link/json_read.h"
#include "device_link/text_utils.h"
#include "devices/halvorn_usb_device.h"

namespace {

const wchar_t MACRO_LIST_FILE[] = L"macro.config";
const wchar_t DEFAULT_LIGHT_NAMES_FILE[] = L"default_light.json";

// Appends member key of every element of the array, as text.
void AppendNames(const Json::Value& array, const char* key, std::vector<CDuiString>& names)
{
    // Pushes one entry per element, so names appended to an empty list keep their array positions.
    for (int index = 0; index < JsonSize(array); ++index) {
        names.push_back(Utf8ToDuiString(JsonString(JsonElement(array, index), key)));
    }
}

}  // namespace

// Only sets paths; no document is read here. The paths do not follow later changes to
// m_profileName or m_configName, so call this again after either changes.
void CHalvornUSBDevice::InitProfileFiles()
{
    if (m_profileData == nullptr) {
        return;
    }
    const CDuiString folder = GetUserDataFolder();
    // The name is joined straight on, so the folder text has to end with a separator. A profile
    // named P1 gives P1.Json in that folder.
    m_profileData->SetProfilePath(folder + m_profileName + L".Json");
    m_profileData->SetLightListPath(folder + m_configName + L".config");
    m_profileData->SetDefaultProfilePath(GetDefaultProfilePath());
}

CDuiString CHalvornUSBDevice::GetProfilePath()
{
    return m_profileData != nullptr ? m_profileData->GetProfilePath() : CDuiString();
}

bool CHalvornUSBDevice::SaveProfile()
{
    // Reports false when there is no profile data, just as for a failed save.
    return m_profileData != nullptr && m_profileData->Save();
}

void CHalvornUSBDevice::HoldOwnLightMode(uint8_t gameMode, uint8_t ownMode)
{
    if (m_profileData != nullptr) {
        m_profileData->HoldOwnLightMode(gameMode, ownMode);
    }
}

void CHalvornUSBDevice::ReleaseOwnLightMode()
{
    if (m_profileData != nullptr) {
        m_profileData->ReleaseOwnLightMode();
    }
}

void CHalvornUSBDevice::SetDefaultLightIndex(int index)
{
    // Selects this device's entry in both light documents at the next LoadNameListsFrom; lists
    // already loaded stay as they are.
    m_defaultLightIndex = index;
    if (m_profileData != nullptr) {
        m_profileData->SetDeviceIndex(0);
    }
}

void CHalvornUSBDevice::LoadNameListsFrom(bool withMacroNames)
{
    const CDuiString folder = GetUserDataFolder();
    if (withMacroNames) {
        const Json::Value macros =
            ReadDocumentOrSetAside(m_jsonFile, (folder + MACRO_LIST_FILE).GetData(), MacroListShape());
        // Cleared before the array test, so a document without a MacroInfo array leaves no macro
        // names. The light lists below are cleared only once their array is found.
        m_macroNames.clear();
        const Json::Value& infos = JsonMember(macros, "MacroInfo");
        if (infos.isArray()) {
            AppendNames(infos, "MacroName", m_macroNames);
        }
    }

    // A document without this device's entry leaves the lists as they were.
    const Json::Value defaults =
        m_jsonFile.ReadJsonFile((GetDefaultDataFolder() + DEFAULT_LIGHT_NAMES_FILE).GetData());
    const Json::Value& modes =
        JsonElement(JsonMember(defaults, "DefaultLightName"), m_defaultLightIndex);
    if (modes.isArray()) {
        m_lightModeNames.clear();
        m_lightModeVisible.clear();
        AppendNames(modes, "LightName", m_lightModeNames);
        for (int index = 0; index < JsonSize(modes); ++index) {
            // Filled from the same array as the names, one entry each, so index n in both lists
            // means the same mode. WireLightPanel passes the two lists on together.
            m_lightModeVisible.push_back(JsonBool(JsonElement(modes, index), "visible") ? 1 : 0);
        }
    }

    const Json::Value lightList = ReadDocumentOrSetAside(
        m_jsonFile, (folder + m_configName + L".config").GetData(), LightListShape());
    const Json::Value& custom = JsonElement(JsonMember(lightList, "LightInfo"), m_defaultLightIndex);
    // An empty array still counts as an entry and empties the custom names; only a missing or
    // non-array entry keeps the old ones.
    if (custom.isArray()) {
        m_customLightNames.clear();
        AppendNames(custom, "LightName", m_customLightNames);
    }
}
