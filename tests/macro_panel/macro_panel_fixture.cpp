/*
 * Puts macro files on disk, lets the panel load them, and reads back both the files and the shown
 * rows, so that a test can compare what was saved with what is displayed. The files come first,
 * then Load, then SelectMacro, because Load reads the list as it stands at that moment. ShowSteps
 * runs that whole chain for one macro. Some readers go to the folder again on each call while
 * others walk the list controls, so an edit that is not yet saved shows up in the rows but not in
 * the files.
 */
#include "tests/macro_panel/macro_panel_fixture.h"

#include "device_link/json_file_helper.h"
#include "device_link/text_utils.h"

namespace {

const wchar_t PANEL_LAYOUT[] = L"XML\\CustomControlXML\\MacroControl.xml";

}  // namespace

// The delay is a Json::Value rather than a string so that a test can store 20 as well as "20" and
// check that both load.
Json::Value KeyStep(int usage, const char* action, const Json::Value& delay)
{
    Json::Value step;
    step["Action"] = action;
    step["Button"] = usage;
    step["Type"] = 10;
    step["Delay"] = delay;
    return step;
}

void MacroPanelTest::SetUp()
{
    // The resource path is static, shared by the whole process, so the old one is kept for
    // TearDown to put back.
    m_previousResources = CPaintManagerUI::GetResourcePath();
    CPaintManagerUI::SetResourcePath((CPaintManagerUI::GetInstancePath() + L"skin\\").GetData());
    CControlFactory::GetInstance()->RegistControl(L"CMacroControlUI", CreateMacroControlUI);
    CreateDirectoryW(root.File(L"keyboard").c_str(), nullptr);
    // Paths are made by plain concatenation from here on, so the trailing separator is required.
    folder = root.File(L"keyboard\\");
}

void MacroPanelTest::TearDown()
{
    CPaintManagerUI::SetResourcePath(m_previousResources);
}

// May run more than once in a test: manager then gets a new root and panel points into it, so
// control pointers fetched earlier must not be kept.
void MacroPanelTest::Load()
{
    CControlUI* built = CDialogBuilder().Create(PANEL_LAYOUT, nullptr, nullptr, &manager);
    ASSERT_NE(built, nullptr);
    ASSERT_TRUE(manager.AttachDialog(built));
    panel = static_cast<CMacroControlUI*>(built->GetInterface(L"MacroControl"));
    ASSERT_NE(panel, nullptr);
    // The lambda reads stamp when the panel asks for it, so a test can change the stamp after
    // loading.
    panel->SetTimeStampSource([this] { return stamp; });
    panel->SetMacroFolder(folder.c_str());
    panel->LoadMacroList();
}

void MacroPanelTest::WriteList(const std::vector<std::string>& names)
{
    Json::Value list;
    // Set as an array up front, so that no names gives [] and not a missing member.
    list["MacroInfo"] = Json::Value(Json::arrayValue);
    for (size_t index = 0; index < names.size(); ++index) {
        Json::Value entry;
        entry["MacroName"] = names[index];
        entry["Guid"] = "id" + std::to_string(index);
        list["MacroInfo"].append(entry);
    }
    ASSERT_TRUE(CJsonFileHelper().WriteJsonFileChecked((folder + L"macro.config").c_str(), list));
}

// MacroName is the id here, not the name in the list, which lets a test see that saving takes the
// name from the list.
void MacroPanelTest::WriteMacro(const std::string& id, const Json::Value& steps)
{
    Json::Value file;
    file["MacroName"] = id;
    file["Guid"] = id;
    file["Events"] = steps;
    file["Version"] = 64;
    ASSERT_TRUE(CJsonFileHelper().WriteJsonFileChecked(MacroPath(id).c_str(), file));
}

Json::Value MacroPanelTest::ReadList() const
{
    return CJsonFileHelper().ReadJsonFile((folder + L"macro.config").c_str());
}

std::wstring MacroPanelTest::MacroPath(const std::string& id) const
{
    return folder + Utf8ToDuiString(id).Str() + L".mac";
}

Json::Value MacroPanelTest::ReadMacro(const std::string& id) const
{
    return CJsonFileHelper().ReadJsonFile(MacroPath(id).c_str());
}

std::vector<std::string> MacroPanelTest::ListNames() const
{
    std::vector<std::string> names;
    const Json::Value list = ReadList();
    for (const Json::Value& entry : list["MacroInfo"]) {
        names.push_back(entry["MacroName"].asString());
    }
    return names;
}

std::vector<std::wstring> MacroPanelTest::RowNames()
{
    std::vector<std::wstring> names;
    for (int index = 0; index < NameList()->GetCount(); ++index) {
        auto* row = static_cast<CListTextElementUI*>(NameList()->GetItemAt(index)->GetInterface(L"ListTextElement"));
        names.push_back(row->GetText(0).Str());
    }
    return names;
}

void MacroPanelTest::SelectMacro(int index)
{
    NameList()->SelectItem(index, false, false);
    // The handler is called directly, so the test does not depend on a list notification reaching
    // the panel.
    panel->OnMacroSelected();
}

void MacroPanelTest::ShowSteps(int count)
{
    Json::Value steps(Json::arrayValue);
    for (int index = 0; index < count; ++index) {
        // Usages count up from 4, so a row can be recognised after a move: three steps hold 4, 5
        // and 6.
        steps.append(KeyStep(4 + index, "down", "10"));
    }
    WriteList({"m"});
    WriteMacro("id0", steps);
    Load();
    SelectMacro(0);
}

// Reads the step stored with the row, not its labels, so it shows what a save would work from.
std::vector<int> MacroPanelTest::RowButtons()
{
    std::vector<int> buttons;
    for (int index = 0; index < ActionList()->GetCount(); ++index) {
        Json::Value step;
        ReadMacroRowStep(ActionList()->GetItemAt(index), step);
        buttons.push_back(step["Button"].asInt());
    }
    return buttons;
}
