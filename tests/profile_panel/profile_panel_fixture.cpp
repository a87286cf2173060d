/*
 * Runs the profile panel without a window, on list, document and template files in a temporary
 * folder. SetUp prepares the resources and the template, a test writes its list with WriteList or
 * WriteProfiles, and Load builds a panel that reads those files, so the writing comes before the
 * loading. The readers parse the files from disk on every call and so show what was stored, while
 * the combo and tab accessors look into the live controls.
 */
#include "tests/profile_panel/profile_panel_fixture.h"

#include "device_link/json_file_helper.h"
#include "device_link/text_utils.h"

namespace {

const wchar_t PANEL_LAYOUT[] = L"XML\\CustomControlXML\\DeviceProfile.xml";

}  // namespace

Json::Value ProfileDocument(const std::string& name, const std::string& id, int mark)
{
    Json::Value document;
    document["profilename"] = name;
    document["profileUUID"] = id;
    Json::Value device;
    device["Mark"] = mark;
    // Both equaliser values follow from the mark, so a test can tell whose equaliser a document
    // carries: mark 1 gives "eq of 1" and 10, the template's mark -1 gives "eq of -1" and -10.
    device["CustomEQNameInfo"] = "eq of " + std::to_string(mark);
    device["CustomEQHzValueInfo"] = mark * 10;
    document["Device"].append(device);
    return document;
}

void WriteDocumentFile(const std::wstring& path, const Json::Value& document)
{
    ASSERT_TRUE(CJsonFileHelper().WriteJsonFileChecked(path.c_str(), document));
}

void ProfilePanelTest::SetUp()
{
    // The resource path is shared by the whole process, so the old one is kept for TearDown to put
    // back.
    m_previousResources = CPaintManagerUI::GetResourcePath();
    CPaintManagerUI::SetResourcePath((CPaintManagerUI::GetInstancePath() + L"skin\\").GetData());
    // The dialog builder finds custom classes by name through this factory, so the registration
    // has to precede Load.
    CControlFactory::GetInstance()->RegistControl(L"CDeviceProfileUI", CreateDeviceProfileUI);
    CreateDirectoryW(root.File(L"keyboard").c_str(), nullptr);
    folder = root.File(L"keyboard\\");
    templatePath = root.File(L"keyboard.Json");
    // WriteProfiles numbers its marks from 0, so -1 can only come from the template.
    templateDocument = ProfileDocument("template", "template", -1);
    WriteDocumentFile(templatePath, templateDocument);
}

void ProfilePanelTest::TearDown()
{
    CPaintManagerUI::SetResourcePath(m_previousResources);
}

void ProfilePanelTest::Load(int deviceType)
{
    // Each call attaches a new control tree to the same manager and repoints panel; pointers taken
    // from an earlier tree must not be used after it.
    CControlUI* built = CDialogBuilder().Create(PANEL_LAYOUT, nullptr, nullptr, &manager);
    ASSERT_NE(built, nullptr);
    ASSERT_TRUE(manager.AttachDialog(built));
    panel = static_cast<CDeviceProfileUI*>(built->GetInterface(L"DeviceProfile"));
    ASSERT_NE(panel, nullptr);
    // Type and paths go in before LoadProfiles, which works on them.
    panel->SetDeviceType(deviceType);
    panel->SetPaths(folder.c_str(), templatePath.c_str());
    panel->LoadProfiles();
}

void ProfilePanelTest::WriteList(const std::string& text)
{
    ASSERT_TRUE(WriteBytes(folder + L"ProfileList.ini", text));
}

void ProfilePanelTest::WriteProfiles(const std::vector<std::string>& names, int selected)
{
    Json::Value list;
    list["profilelist"] = Json::Value(Json::arrayValue);
    for (size_t index = 0; index < names.size(); ++index) {
        const std::string id = "id" + std::to_string(index);
        Json::Value entry;
        entry["profilename"] = names[index];
        entry["profileUUID"] = id;
        entry["profileislink"] = 0;
        entry["profilelinkmame"] = "";
        list["profilelist"].append(entry);
        // Ids follow the position, so a second call overwrites id0, id1 and so on, but documents
        // beyond the end of a shorter list stay in the folder.
        WriteDocumentFile(DocumentPath(id), ProfileDocument(names[index], id, static_cast<int>(index)));
    }
    // The index is stored unchecked, which lets a test remember a profile that does not exist.
    list["profileselect"] = selected;
    WriteDocumentFile(folder + L"ProfileList.ini", list);
}

Json::Value ProfilePanelTest::ReadList() const
{
    return CJsonFileHelper().ReadJsonFile((folder + L"ProfileList.ini").c_str());
}

std::wstring ProfilePanelTest::DocumentPath(const std::string& id) const
{
    return folder + Utf8ToDuiString(id).Str() + L".Json";
}

Json::Value ProfilePanelTest::ReadDocument(const std::string& id) const
{
    return CJsonFileHelper().ReadJsonFile(DocumentPath(id).c_str());
}

bool ProfilePanelTest::DocumentExists(const std::string& id) const
{
    return GetFileAttributesW(DocumentPath(id).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::wstring> ProfilePanelTest::ComboTexts() const
{
    std::vector<std::wstring> texts;
    for (int index = 0; index < Combo()->GetCount(); ++index) {
        texts.push_back(Combo()->GetItemAt(index)->GetText().Str());
    }
    return texts;
}

std::vector<std::string> ProfilePanelTest::ListNames() const
{
    std::vector<std::string> names;
    const Json::Value list = ReadList();
    for (const Json::Value& entry : list["profilelist"]) {
        names.push_back(entry["profilename"].asString());
    }
    return names;
}

std::string ProfilePanelTest::ListId(int index) const
{
    return ReadList()["profilelist"][index]["profileUUID"].asString();
}

int ProfilePanelTest::ListSelect() const
{
    return ReadList()["profileselect"].asInt();
}

CComboUI* ProfilePanelTest::Combo() const
{
    return static_cast<CComboUI*>(manager.FindControl(L"device_profile_combo"));
}

COptionUI* ProfilePanelTest::Tab(const wchar_t* name) const
{
    return static_cast<COptionUI*>(manager.FindControl(name));
}
