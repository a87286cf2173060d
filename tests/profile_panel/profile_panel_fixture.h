#pragma once
// The profile panel built from the shipped layout on a paint manager without
// a window, its profile folder and template in a temporary folder.

#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "panels/profile/device_profile.h"
#include "platform/duilib/duilib.h"
#include "tests/support/temp_folder.h"

class ProfilePanelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh panel of the type on the folder as it stands, profiles loaded.
    void Load(int deviceType = 1);
    // The list file's text; missing when empty.
    void WriteList(const std::string& text);
    // A list of these names (ids "id0", "id1", ...), each with a document
    // whose "Device"[0]."Mark" is its index, the selected one remembered.
    void WriteProfiles(const std::vector<std::string>& names, int selected);
    Json::Value ReadList() const;
    Json::Value ReadDocument(const std::string& id) const;
    std::wstring DocumentPath(const std::string& id) const;
    bool DocumentExists(const std::string& id) const;
    std::vector<std::wstring> ComboTexts() const;
    std::vector<std::string> ListNames() const;
    std::string ListId(int index) const;
    int ListSelect() const;
    CComboUI* Combo() const;
    COptionUI* Tab(const wchar_t* name) const;

    TempFolder root;
    std::wstring folder;        // the profile folder, ending in a separator
    std::wstring templatePath;  // the model's default document
    Json::Value templateDocument;
    CPaintManagerUI manager;
    CDeviceProfileUI* panel = nullptr;

private:
    CDuiString m_previousResources;
};

// A profile document: "Device"[0] holds the mark and the two equaliser keys.
Json::Value ProfileDocument(const std::string& name, const std::string& id, int mark);
void WriteDocumentFile(const std::wstring& path, const Json::Value& document);
