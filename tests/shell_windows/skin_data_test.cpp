#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "device_link/json_file_helper.h"
#include "device_link/json_read.h"
#include "device_link/text_utils.h"
#include "platform/duilib/duilib.h"
#include "platform/duilib/xml_source.h"
#include "tests/shell_windows/shipped_skin.h"

namespace {

struct ShippedLayout {
    const wchar_t* layout;
    std::vector<const wchar_t*> shown;
    std::vector<const wchar_t*> hidden;
};

// Each layout the message box and the about window load, with the controls
// their code looks up by name.
const ShippedLayout kLayouts[] = {
    {L"XML_MSG", {L"MessageTitle", L"MessageText", L"confirm_btn", L"cancel_btn", L"closebtn"}, {}},
    {L"AboutWnd.xml", {L"closebtn", L"minbtn", L"maxbtn", L"software_ver_label"}, {L"restorebtn", L"text_test"}},
    {L"XML_MAIN",
     {L"root", L"closebtn", L"minbtn", L"skinbtn", L"gamemodebtn", L"cloudbtn", L"glintviewbtn", L"setbtn",
      L"device_switch", L"device_power_switch", L"device_select_layout", L"device_select_prev",
      L"device_select_next", L"No_device_Link", L"nodevice_ok_btn", L"control_light_status"},
     {L"str_test", L"maxbtn", L"restorebtn", L"setting_progress"}},
    {L"menu.xml", {L"about_menu", L"setwnd_menu", L"exit"}, {}},
    {L"XML\\Menus\\macro_action_menu.xml",
     {L"redio_previous_record_time", L"redio_previous_constant_time", L"redio_previous_ignore_time",
      L"redio_later_record_time", L"redio_later_constant_time", L"redio_later_ignore_time", L"left_down",
      L"left_up", L"left_click", L"middle_down", L"middle_up", L"middle_click", L"right_down", L"right_up",
      L"right_click", L"forward_down", L"forward_up", L"forward_click", L"back_down", L"back_up", L"back_click",
      L"macro_action_edit"},
     {}},
};

// The menu's own tags are built by the menu window.
IDialogBuilderCallback* MenuTags()
{
    static CMenuWnd menu;
    return &menu;
}

// Keys the code itself resolves, besides those the layouts name.
const wchar_t* const kCodeKeys[] = {L"software_rev_text"};

std::vector<std::wstring> LanguageFiles()
{
    std::vector<std::wstring> files;
    const Json::Value list = CJsonFileHelper().ReadJsonFile(LanguageListPath().c_str());
    const Json::Value& languages = JsonMember(list, "Language");
    for (int i = 0; i < JsonSize(languages); ++i) {
        files.push_back(Utf8ToDuiString(JsonString(JsonElement(languages, i), "Language_file")).Str());
    }
    return files;
}

std::set<std::wstring> KeysOf(const std::wstring& languageFile)
{
    std::set<std::wstring> keys;
    pugi::xml_document document;
    if (LoadXmlDocument(languageFile.c_str(), document)) {
        for (const pugi::xml_node& text : document.document_element().children("Text")) {
            keys.insert(XmlText(text.attribute("key").value()).Str());
        }
    }
    return keys;
}

class ShippedSkin : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(UseShippedSkin()); }
    void TearDown() override { CResourceManager::GetInstance()->Release(); }
};

TEST_F(ShippedSkin, EachWindowLayoutHoldsTheControlsItsCodeLooksUp)
{
    for (const ShippedLayout& expected : kLayouts) {
        CPaintManagerUI manager;
        ASSERT_TRUE(manager.AttachDialog(CDialogBuilder().Create(expected.layout, nullptr, MenuTags(), &manager)))
            << expected.layout;
        for (const wchar_t* name : expected.shown) {
            CControlUI* control = manager.FindControl(name);
            ASSERT_NE(control, nullptr) << name << " in " << expected.layout;
            EXPECT_TRUE(control->IsVisible()) << name;
        }
        for (const wchar_t* name : expected.hidden) {
            CControlUI* control = manager.FindControl(name);
            ASSERT_NE(control, nullptr) << name << " in " << expected.layout;
            EXPECT_FALSE(control->IsVisible()) << name;
        }
    }
}

TEST_F(ShippedSkin, EveryLanguageHasATextForEveryKeyOfTheLayoutsAndTheCode)
{
    std::set<std::wstring> used(std::begin(kCodeKeys), std::end(kCodeKeys));
    for (const ShippedLayout& layout : kLayouts) {
        CPaintManagerUI manager;
        ASSERT_TRUE(manager.AttachDialog(CDialogBuilder().Create(layout.layout, nullptr, MenuTags(), &manager)));
        manager.GetRoot()->FindFirst([&](CControlUI* control) {
            if (control->IsResourceText()) {
                used.insert(control->GetRawText().Str());
            }
            return false;
        });
    }
    const std::vector<std::wstring> files = LanguageFiles();
    ASSERT_GE(files.size(), 2u);
    for (const std::wstring& file : files) {
        const std::set<std::wstring> keys = KeysOf(file);
        for (const std::wstring& key : used) {
            EXPECT_EQ(keys.count(key), 1u) << file << " has no text for " << std::string(key.begin(), key.end());
        }
    }
}

TEST_F(ShippedSkin, LanguageFilesHoldTheSameKeys)
{
    const std::vector<std::wstring> files = LanguageFiles();
    ASSERT_FALSE(files.empty());
    const std::set<std::wstring> first = KeysOf(files.front());
    EXPECT_GT(first.size(), 10u);
    for (const std::wstring& file : files) {
        EXPECT_EQ(KeysOf(file), first) << std::string(file.begin(), file.end());
        EXPECT_TRUE(CResourceManager::GetInstance()->LoadLanguage(file.c_str()));
    }
}

// Each command of the macro-action menu is an item that can be chosen, not
// a submenu, and the only such items are those 22 and the submenus' owners.
TEST_F(ShippedSkin, TheMacroActionMenuOffersItsTwentyTwoCommandsAsItems)
{
    const ShippedLayout& menuLayout = kLayouts[4];
    CPaintManagerUI manager;
    ASSERT_TRUE(manager.AttachDialog(CDialogBuilder().Create(menuLayout.layout, nullptr, MenuTags(), &manager)));
    std::set<std::wstring> commands;
    manager.GetRoot()->FindFirst([&](CControlUI* control) {
        auto* item = static_cast<CMenuElementUI*>(control->GetInterface(L"MenuElement"));
        if (item != nullptr && !item->IsSeparator() && !item->HasSubMenu()) {
            commands.insert(item->GetName().Str());
        }
        return false;
    });
    EXPECT_EQ(commands, std::set<std::wstring>(menuLayout.shown.begin(), menuLayout.shown.end()));
    EXPECT_EQ(commands.size(), 22u);
}

}  // namespace
