#pragma once
// One device's part of the current profile document: the entry "Device"[index]
// of the profile, seeded from the shipped template when the profile lacks it.
// Getters read the cached entry and setters change it; nothing reaches the
// file before Save. The mouse pad uses this class as it is; the keyboard,
// mouse and headset add their own keys in subclasses.

#include <json/json.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "device_link/json_file_helper.h"
#include "device_link/key_code.h"
#include "device_link/light_info_record.h"
#include "platform/duilib/dui_string.h"

class CBasicProfiledata {
public:
    CBasicProfiledata();
    virtual ~CBasicProfiledata();
    CBasicProfiledata(const CBasicProfiledata&) = delete;
    CBasicProfiledata& operator=(const CBasicProfiledata&) = delete;

    // Empty paths are ignored.
    void SetProfilePath(const CDuiString& path);
    CDuiString GetProfilePath() const;
    void SetDefaultProfilePath(const CDuiString& path);

    void SetLightListPath(const CDuiString& path);
    CDuiString GetLightListPath() const;
    void SetDeviceIndex(int index);

    // Loads and caches the device entry of the document at the path. A
    // missing entry is copied from the template and written into the
    // document; a damaged document (see document_file.h) is set aside first
    // and replaced by a fresh one (or, when it cannot be set aside, left
    // untouched while the template's entry is used in memory).
    Json::Value LoadDevice(const CDuiString& path);

    // Saves the cached entry into the profile document; true when the file
    // was written.
    virtual bool Save();
    // Sets "Device"[index] of the document at the path, keeping everything
    // else; a document damaged meanwhile is set aside first, and one that
    // cannot be set aside is not written.
    virtual bool SaveValue(const Json::Value& value, const CDuiString& path);
    virtual bool WriteDocument(const Json::Value& document, const CDuiString& path);

    // Also becomes the live light record.
    LightInfoRecord GetLightInfo();
    void SetLightInfo(const LightInfoRecord& record);
    // A light shown for a while on another program's behalf is not the
    // user's: while the entry's mode is the held shown mode, a save writes
    // the user's own mode in its place. Loading a document ends the hold.
    void HoldOwnLightMode(uint8_t shownMode, uint8_t ownMode);
    void ReleaseOwnLightMode();
    // One record per light area of the profile ("LightList", read only).
    std::vector<LightInfoRecord> GetLightList();

    std::vector<KeyAssignment> GetKeyList();
    // Writes only the current functions; the defaults stay as shipped.
    void SetKeyList(const std::vector<KeyAssignment>& keys);

    Json::Value LoadLightList(const CDuiString& path);
    // The steps of the custom light file that the light list names for the
    // row and the live light mode; empty when there is none.
    std::vector<LedEffectStep> GetCustomLightEffects(int row);

protected:
    // Every subclass key lives in the cached entry.
    Json::Value m_Device;

private:
    Json::Value ReadTemplateEntry() const;
    bool SetEntryOf(Json::Value& document, const Json::Value& entry) const;
    Json::Value EntryToSave() const;

    struct HeldLightMode {
        uint8_t shown;
        uint8_t own;
    };

    CDuiString m_ProfilePath;
    CDuiString m_DefaultProfilePath;
    LightInfoRecord m_LightInfo;
    std::vector<LightInfoRecord> m_LightList;
    CJsonFileHelper m_JsonFile;
    CDuiString m_LightListPath;
    std::vector<LedEffectStep> m_CustomLightSteps;
    Json::Value m_LightListDocument;
    std::vector<KeyAssignment> m_KeyList;
    int m_DeviceIndex;
    std::optional<HeldLightMode> m_HeldLightMode;
};
