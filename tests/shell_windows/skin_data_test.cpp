// The skin as it ships: every layout builds from tags the program knows and
// holds the controls its code looks up; every image that a layout or the code
// names is there, drawn at 1x and 2x; every language key that a layout, the
// menu or the code names has a text in every language file, and the language
// files hold the same keys.

#include <gtest/gtest.h>

#include <windows.h>

#include <set>
#include <string>
#include <vector>

#include "device_link/json_file_helper.h"
#include "device_link/json_read.h"
#include "device_link/text_utils.h"
#include "devices/device_option.h"
#include "panels/key_tables/caption_tables.h"
#include "panels/key_tables/key_tables.h"
#include "panels/key_tables/mouse_tables.h"
#include "platform/duilib/duilib.h"
#include "platform/duilib/image_description.h"
#include "platform/duilib/xml_source.h"
#include "shell/app_setup.h"
#include "shell/device_page_builder.h"
#include "shell/device_tables.h"
#include "shell/main_wnd.h"
#include "tests/shell_windows/shipped_skin.h"

namespace {

// One row of LAYOUTS. A control that must be visible right after the build goes in shown, one that
// must exist but start invisible goes in hidden. Both lists are checked for existence, so changing
// a control's initial visibility in the XML means moving its name to the other list.
struct ShippedLayout {
    // Handed to the dialog builder unchanged, so it may be a path below the skin folder or a
    // resource name such as XML_MSG.
    const wchar_t* layout;
    std::vector<const wchar_t*> shown;
    std::vector<const wchar_t*> hidden;
};

// Each layout the message box and the about window load, with the controls
// their code looks up by name.
const ShippedLayout LAYOUTS[] = {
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
    {L"setwnd.xml",
     {L"closebtn", L"minbtn", L"maxbtn", L"Language_combox_info", L"device_update_list_info",
      L"get_update_tab_layout", L"Update_Status_text", L"update_status_ring"},
     {L"restorebtn", L"update_tishi_layout", L"set_in_update_wnd_btn", L"laterbtn", L"update_fw_and_ap",
      L"update_OK_btn", L"update_status_image"}},
    {L"XML\\CustomControlXML\\device_Update_list_item.xml",
     {L"check_name_select", L"OldRev", L"updateRev", L"update_status_text"},
     {L"update_status_ok", L"update_status_ing", L"update_progress_value"}},
    {L"skin.xml", {L"skin_image", L"skin_color", L"skin_tab", L"skin_image_btn", L"skin_reset", L"skin_Custom"}, {}},
    {L"XML\\CustomControlXML\\ComboEditElementItem.xml", {L"text1", L"text2", L"delay_edit"}, {}},
};

// Texts the code sets as language keys, besides those of its tables.
const wchar_t* const CODE_KEYS[] = {
    L"software_rev_text", L"控制灯光", L"不控制灯光",
    // The settings window's status line and its update rows' states; the
    // language list's names.
    L"GetUpdateInfoText", L"HaveUpdateInfoText", L"NoUpdateInfoText", L"ISUpdateINGText", L"UpdateIsLastText",
    L"LessUpdateText", L"NeedUpdateText", L"DownloadWaitText", L"DownloadIngText", L"DownloadOkText",
    L"UpdateIngText", L"UpdateOkText", L"UpdateFailText", L"简体中文", L"English",
    // The key captions and the settings pages' texts.
    L"close_text", L"Key_Set", L"Light_Set", L"Overall_Light_Set", L"mouse_key_fire_key", L"Repeat_Delay_Time",
    L"Repeat_input_text"};

// Images the program's parts name in their code: the power indicator's
// (still to come), the settings page's sliders, and the skin chooser's reset.
const wchar_t* const NAMED_IMAGES[] = {
    L"power/powered.png",
    L"power/wuxian_powering.png",
    L"power/powering.png",
    L"power/power.png",
    L"power/Phone_type_iphone.png",
    L"power/Phone_type_samsung.png",
    L"power/Phone_type_other.png",
    L"power/Phone_type_no_device.png",
    L"Control/SliderBar_BK1.png",
    L"Control/SliderBar1_Thumb.png",
    L"Control/SliderBar2_Thumb.png",
    L"common/background.png",
};

// Elements that declare rather than build.
const wchar_t* const DECLARATION_TAGS[] = {L"Window", L"Font", L"Style", L"Default", L"Include", L"Image"};

// The menu's own tags are built by the menu window.
IDialogBuilderCallback* MenuTags()
{
    // Constructed on the first call and kept until the program ends, so the returned pointer stays
    // valid for all tests and callers must not delete it.
    static CMenuWnd menu;
    return &menu;
}

// The result ends with a separator, so callers append relative paths to it directly.
std::wstring SkinFolder()
{
    return ProgramFolder() + L"skin\\";
}

// True for a plain file alone. A missing path gives INVALID_FILE_ATTRIBUTES and a folder has the
// directory bit set, so an empty relative name, which resolves to the skin folder itself, also
// counts as not there.
bool FileExists(const std::wstring& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Test messages go to narrow streams, so wide names, some of them Chinese, are turned into UTF-8
// before they are printed.
std::string Printable(const std::wstring& text)
{
    return WideToUtf8(text.c_str());
}

// Gives the file names in the order of the language list, without a folder. Tests that open such a
// file themselves put SkinFolder() in front, while LoadLanguage receives the bare name.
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

// Every XML file below the skin folder except the language files and the
// resource list: the layouts, relative to the skin folder.
void CollectLayouts(const std::wstring& folder, std::vector<std::wstring>& layouts)
{
    WIN32_FIND_DATAW found;
    // The folder argument is empty or ends with a separator, which lets it stand directly before
    // the pattern. The pattern is "*" and not "*.xml" because subfolders must be found too.
    HANDLE search = ::FindFirstFileW((SkinFolder() + folder + L"*").c_str(), &found);
    // A folder that can't be listed adds nothing and reports nothing; the minimum count in
    // EveryLayoutBuildsFromTagsTheProgramKnows is what notices an empty result.
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        const std::wstring name = found.cFileName;
        // A search also returns the folder itself and its parent; following them would make the
        // recursion run in circles.
        if (name == L"." || name == L"..") {
            continue;
        }
        // Subfolders are walked with their path extended, so "XML" and then "Menus" lead to
        // "XML\Menus\macro_action_menu.xml". For files, the length test comes before substr
        // because size() - 4 would wrap around for a shorter name. The comparison is
        // case-sensitive, so a file ending in ".XML" is not collected.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            CollectLayouts(folder + name + L"\\", layouts);
        } else if (name.size() > 4 && name.substr(name.size() - 4) == L".xml" && name != L"res.xml" &&
                   name.rfind(L"lan_", 0) != 0) {
            layouts.push_back(folder + name);
        }
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

// Starting from the empty relative folder makes the returned paths ready to be appended to
// SkinFolder().
std::vector<std::wstring> LayoutFiles()
{
    std::vector<std::wstring> layouts;
    CollectLayouts(L"", layouts);
    return layouts;
}

// An absent attribute yields a null handle whose value is the empty string, so callers can't tell
// a missing attribute from an empty one and treat both as not set.
std::wstring Attribute(const pugi::xml_node& node, const char* name)
{
    return XmlText(node.attribute(name).value()).Str();
}

// Case is ignored, so "True" counts, but any other spelling such as "1" reads as false.
bool IsTrue(const std::wstring& value)
{
    return CDuiString(value.c_str()).CompareNoCase(L"true") == 0;
}

// Collects the key attributes of the Text elements directly below the root. A file that doesn't
// load gives an empty set, so the tests must guard against comparing empty sets. A key that occurs
// twice is held once and goes unnoticed here.
std::set<std::wstring> KeysOf(const std::wstring& languageFile)
{
    std::set<std::wstring> keys;
    pugi::xml_document document;
    if (LoadXmlDocument(languageFile.c_str(), document)) {
        for (const pugi::xml_node& text : document.document_element().children("Text")) {
            keys.insert(Attribute(text, "key"));
        }
    }
    return keys;
}

// What the layouts name: images (every attribute ending in "image") and
// language keys (text and tool tip of controls with resource texts).
struct LayoutNames {
    // File names relative to the skin folder, without the rest of the image description.
    std::set<std::wstring> images;
    std::set<std::wstring> keys;
    // Element names including the root's, so declaration tags such as Window are in here as well.
    std::set<std::wstring> tags;
};

// Adds the names of this element and, by recursion, of all elements below it. Nothing is cleared
// first, so one LayoutNames can gather several layouts.
void CollectNames(const pugi::xml_node& node, LayoutNames& names)
{
    names.tags.insert(XmlText(node.name()).Str());
    for (const pugi::xml_attribute& attribute : node.attributes()) {
        const std::string name = attribute.name();
        // Matches "image" itself and longer names such as "bkimage". The size test keeps the start
        // position from wrapping for names under five characters, and an empty value is skipped
        // because it names no picture.
        if (name.size() >= 5 && name.compare(name.size() - 5, 5, "image") == 0 && *attribute.value() != '\0') {
            // The attribute may hold a whole drawing description; keeping just its file part makes
            // the same picture drawn in different ways count once.
            names.images.insert(ParseImageDescription(XmlText(attribute.value())).file.Str());
        }
    }
    // Without this mark a text is taken as plain words, and demanding it from the language files
    // would fail for captions that are not keys.
    if (IsTrue(Attribute(node, "resourcetext"))) {
        for (const char* keyed : {"text", "tooltip"}) {
            if (!Attribute(node, keyed).empty()) {
                names.keys.insert(Attribute(node, keyed));
            }
        }
    }
    for (const pugi::xml_node& child : node.children()) {
        // Comments and text are child nodes too in pugixml; they have no tag to build and are
        // passed over.
        if (child.type() == pugi::node_element) {
            CollectNames(child, names);
        }
    }
}

// Merges the names of all layouts into one set. A layout that doesn't parse is reported without
// stopping, since a fatal assertion can't be used in a function that returns a value, and the
// other layouts are still gathered.
LayoutNames NamesOfAllLayouts()
{
    LayoutNames names;
    for (const std::wstring& layout : LayoutFiles()) {
        pugi::xml_document document;
        if (LoadXmlDocument((SkinFolder() + layout).c_str(), document)) {
            CollectNames(document.document_element(), names);
        } else {
            ADD_FAILURE() << Printable(layout) << " does not parse";
        }
    }
    return names;
}

// The images and language keys of the device selector entries, for every
// device kind the entry knows.
void AddDeviceEntryNames(LayoutNames& names)
{
    CPaintManagerUI manager;
    // Built without a callback or a parent and not attached to the manager, so the entry belongs
    // to this function until it is deleted below.
    CControlUI* built = CDialogBuilder().Create(L"XML\\CustomControlXML\\DeviceOption.xml", nullptr, nullptr, &manager);
    auto* entry = dynamic_cast<CDeviceOptionUI*>(built);
    // A fatal assertion leaves just this helper; the calling test goes on with the names gathered
    // so far and is already marked as failed.
    ASSERT_NE(entry, nullptr);
    // The tool tip sits on this inner control and not on the entry itself, so it is looked up once
    // and read again after each change of kind.
    CControlUI* option = entry->FindFirst([](CControlUI* control) { return control->GetName() == L"device_select"; });
    ASSERT_NE(option, nullptr);
    // Kind 3 is listed with sub-kinds 0 and 1, the others with 0 alone. A new kind must be added
    // here for its pictures and tool tip to be checked.
    for (const auto& [kind, subKind] : {std::pair{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {4, 0}, {5, 0}, {7, 0}}) {
        // The kind has to be set before the images and the tool tip are read, because they are
        // expected to follow it.
        entry->SetDeviceType(kind, subKind);
        for (const CDuiString& image : {entry->GetNormalImage(), entry->GetSelectedImage(),
                                        entry->GetSynchroNormalImage(), entry->GetSynchroSelectedImage()}) {
            names.images.insert(image.Str());
        }
        // No language is loaded, so the tool tip reads as its key.
        names.keys.insert(option->GetToolTip().Str());
    }
    // Deleted while the manager it was built with still exists, as the manager is a local that is
    // destroyed on return.
    delete built;
}

// Puts the keys of the code's tables into the same set as those of the layouts, so a key used in
// both places is checked once. A table added to the code needs a line here, or its missing texts
// stay undetected.
void AddCodeKeys(LayoutNames& names)
{
    names.keys.insert(std::begin(CODE_KEYS), std::end(CODE_KEYS));
    names.keys.insert(std::begin(KeyNameTable), std::end(KeyNameTable));
    names.keys.insert(std::begin(MouseNameTable), std::end(MouseNameTable));
    names.keys.insert(std::begin(MediaNameTable), std::end(MediaNameTable));
    // These tables hold rows and not bare strings, so the name is taken from each row instead of
    // inserting the range whole.
    for (const auto& row : CustomKeyFunctionTable) {
        names.keys.insert(row.name);
    }
    for (const auto& row : CaptionFunctionTable) {
        names.keys.insert(row.name);
    }
    names.keys.insert(std::begin(MouseKeyPositionNames), std::end(MouseKeyPositionNames));
    names.keys.insert(std::begin(GunKeyNames), std::end(GunKeyNames));
    names.keys.insert(std::begin(MouseButtonFunctionNames), std::end(MouseButtonFunctionNames));
    names.keys.insert(std::begin(DpiFunctionNames), std::end(DpiFunctionNames));
    names.keys.insert(std::begin(SystemFunctionNames), std::end(SystemFunctionNames));
    names.keys.insert(std::begin(SwingDirectionNames), std::end(SwingDirectionNames));
    names.keys.insert(std::begin(WheelDirectionNames), std::end(WheelDirectionNames));
    // The selector entry shows its kind's name as a language key.
    for (const DeviceKindEntry& kind : DeviceKindTable) {
        names.keys.insert(kind.KindName.Str());
    }
}

// Sets up the resources and control classes anew for each test. A failed assertion in SetUp keeps
// the test body from running, so the tests can rely on the shipped skin being in use.
class ShippedSkin : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Drops what an earlier test left behind. LanguageFilesHoldTheSameKeys loads languages,
        // and AddDeviceEntryNames reads tool tips as keys, which works only while no language is
        // loaded.
        CResourceManager::GetInstance()->Release();
        ASSERT_TRUE(SetupResourcesAndControls());
        ASSERT_TRUE(UseShippedSkin());
    }
    void TearDown() override { CResourceManager::GetInstance()->Release(); }

    // Whether a layout tag builds: a declaration, a built-in control, one the
    // main window or the menu creates, or a registered control class.
    bool TagBuilds(const std::wstring& tag)
    {
        // Asked first, because these tags produce no control and would otherwise be reported as
        // unknown.
        for (const wchar_t* declaration : DECLARATION_TAGS) {
            if (tag == declaration) {
                return true;
            }
        }
        // The sources are tried in turn, and a later one is asked only while no control has been
        // made, so at most one control exists to be deleted.
        CControlUI* control = CDialogBuilder::CreateBuiltIn(tag.c_str());
        // The cast gives both list elements the same pointer type, which the braced list needs to
        // compile.
        for (IDialogBuilderCallback* callback : {static_cast<IDialogBuilderCallback*>(&m_mainWindow), MenuTags()}) {
            if (control == nullptr) {
                control = callback->CreateControl(tag.c_str());
            }
        }
        if (control == nullptr) {
            control = CControlFactory::GetInstance()->CreateControl(tag.c_str());
        }
        // The control was made just to learn whether the tag is known. Deleting null does nothing,
        // so an unknown tag needs no case of its own.
        delete control;
        return control != nullptr;
    }

    // Used here for its CreateControl callback alone; the tests open no window with it.
    CMainWnd m_mainWindow;
};

TEST_F(ShippedSkin, EachWindowLayoutHoldsTheControlsItsCodeLooksUp)
{
    for (const ShippedLayout& expected : LAYOUTS) {
        // A manager per layout keeps lookups apart: closebtn occurs in several layouts and must be
        // found in the one being checked.
        CPaintManagerUI manager;
        // The lookups below go through the manager, so the built tree has to be attached first. A
        // failure is fatal because a layout that wasn't built would make each lookup fail as well.
        ASSERT_TRUE(manager.AttachDialog(CDialogBuilder().Create(expected.layout, nullptr, MenuTags(), &manager)))
            << Printable(expected.layout);
        for (const wchar_t* name : expected.shown) {
            CControlUI* control = manager.FindControl(name);
            // Fatal, since the next line uses the pointer.
            ASSERT_NE(control, nullptr) << Printable(name) << " in " << Printable(expected.layout);
            EXPECT_TRUE(control->IsVisible()) << Printable(name);
        }
        for (const wchar_t* name : expected.hidden) {
            CControlUI* control = manager.FindControl(name);
            ASSERT_NE(control, nullptr) << Printable(name) << " in " << Printable(expected.layout);
            EXPECT_FALSE(control->IsVisible()) << Printable(name);
        }
    }
}

TEST_F(ShippedSkin, EveryLayoutTheCodeLoadsIsThere)
{
    // Real file names stand here, where LAYOUTS may use resource names such as XML_MAIN, because
    // this test looks on the disk and not through the builder.
    std::vector<std::wstring> named = {L"MainWnd.xml",
                                       L"MsgWnd.xml",
                                       L"AboutWnd.xml",
                                       L"menu.xml",
                                       L"skin.xml",
                                       L"XML\\CustomControlXML\\ComboEditElementItem.xml",
                                       L"setwnd.xml",
                                       L"XML\\CustomControlXML\\device_Update_list_item.xml"};
    // The pages of the device kinds that the served interfaces match.
    for (const DeviceIdentity& served : HidInterfaceMatchTable) {
        // DeviceKindTable and DeviceLayoutTable belong together by row number, so a row found in
        // one indexes the other. Only the device type is compared: several kinds of one type all
        // add their layouts, and a path added twice is merely checked twice.
        for (size_t row = 0; row < std::size(DeviceKindTable); ++row) {
            if (DeviceKindTable[row].DeviceType == served.DeviceType) {
                named.push_back(DeviceLayoutTable[row].PageLayout.Str());
                named.push_back(DeviceKindTable[row].OptionLayout.Str());
            }
        }
    }
    named.push_back(DEVICE_POWER_LAYOUT);
    for (const std::wstring& layout : named) {
        EXPECT_TRUE(FileExists(SkinFolder() + layout)) << Printable(layout);
    }
}

namespace {

// The names and user data of every control, as the device pages look their
// key and LED buttons up.
void CollectControlIds(const pugi::xml_node& node, std::set<std::wstring>& ids)
{
    // Both attributes go into one set, so a button counts as present whether its identifier is in
    // its name or in its user data.
    for (const char* keyed : {"name", "userdata"}) {
        if (!Attribute(node, keyed).empty()) {
            ids.insert(Attribute(node, keyed));
        }
    }
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_element) {
            CollectControlIds(child, ids);
        }
    }
}

}  // namespace

TEST_F(ShippedSkin, EveryBuiltPageHoldsAKeyAndALightForEachOfItsCounts)
{
    const DeviceTableSet& tables = ShippedDeviceTables();
    size_t pages = 0;
    for (size_t row = 0; row < tables.KindCount; ++row) {
        const DeviceKindEntry& kind = tables.Kinds[row];
        // A negative row means the kind is not supported.
        if (FindSupportedDeviceRow(tables, kind.VendorId, kind.ProductId, kind.DeviceType,
                                   kind.SubType) < 0) {
            continue;  // no page is built for it
        }
        // Layouts and Kinds are parallel tables; the same row describes the same device in both.
        const DeviceLayoutEntry& layout = tables.Layouts[row];
        pugi::xml_document document;
        ASSERT_TRUE(LoadXmlDocument((SkinFolder() + layout.PageLayout.Str()).c_str(), document))
            << Printable(layout.PageLayout.Str());
        std::set<std::wstring> ids;
        CollectControlIds(document.document_element(), ids);
        for (int key = 0; key < layout.KeyCount; ++key) {
            // Numbers run from 0 to KeyCount - 1, so a count of 3 asks for key_0, key_1 and key_2.
            // A set counts 0 or 1, which shows that the identifier exists, not that it is used
            // once.
            EXPECT_EQ(1u, ids.count(L"key_" + std::to_wstring(key))) << row << ": key_" << key;
        }
        for (int light = 0; light < layout.LedCount; ++light) {
            EXPECT_EQ(1u, ids.count(L"light_" + std::to_wstring(light)))
                << row << ": light_" << light;
        }
        ++pages;
    }
    // Without this the test would pass having checked nothing if all rows were skipped.
    EXPECT_GE(pages, 1u);
}

TEST_F(ShippedSkin, EveryLayoutBuildsFromTagsTheProgramKnows)
{
    const std::vector<std::wstring> layouts = LayoutFiles();
    // A floor that keeps the loop from passing on an empty or wrongly located skin folder.
    ASSERT_GE(layouts.size(), 7u);
    for (const std::wstring& layout : layouts) {
        pugi::xml_document document;
        ASSERT_TRUE(LoadXmlDocument((SkinFolder() + layout).c_str(), document)) << Printable(layout);
        // Fresh for each layout, so that a failing tag is reported with the layout that uses it.
        LayoutNames names;
        CollectNames(document.document_element(), names);
        for (const std::wstring& tag : names.tags) {
            EXPECT_TRUE(TagBuilds(tag)) << "<" << Printable(tag) << "> in " << Printable(layout);
        }
    }
}

TEST_F(ShippedSkin, EveryImageNamedIsThereAtOneAndTwoTimesItsSize)
{
    LayoutNames names = NamesOfAllLayouts();
    AddDeviceEntryNames(names);
    names.images.insert(std::begin(NAMED_IMAGES), std::end(NAMED_IMAGES));
    // Guards against a collector that finds next to nothing and so leaves nothing to fail.
    ASSERT_GE(names.images.size(), 40u);
    for (const std::wstring& image : names.images) {
        const size_t dot = image.find_last_of(L'.');
        EXPECT_TRUE(FileExists(SkinFolder() + image)) << Printable(image);
        EXPECT_TRUE(FileExists(SkinFolder() + image.substr(0, dot) + L"@2x" + image.substr(dot)))
            << Printable(image) << " has no 2x drawing";
    }
}

TEST_F(ShippedSkin, EveryLanguageHasATextForEveryKeyOfTheLayoutsAndTheCode)
{
    LayoutNames names = NamesOfAllLayouts();
    // Must run while no language is loaded, since it takes the tool tips as keys.
    AddDeviceEntryNames(names);
    AddCodeKeys(names);
    const std::vector<std::wstring> files = LanguageFiles();
    ASSERT_GE(files.size(), 2u);
    for (const std::wstring& file : files) {
        // An unreadable file gives an empty set and therefore fails for each key below.
        const std::set<std::wstring> keys = KeysOf(SkinFolder() + file);
        for (const std::wstring& key : names.keys) {
            EXPECT_EQ(keys.count(key), 1u) << Printable(file) << " has no text for " << Printable(key);
        }
    }
}

TEST_F(ShippedSkin, LanguageFilesHoldTheSameKeys)
{
    const std::vector<std::wstring> files = LanguageFiles();
    ASSERT_FALSE(files.empty());
    // The first file serves as the reference; when all others equal it, they also equal one
    // another.
    const std::set<std::wstring> first = KeysOf(SkinFolder() + files.front());
    // Files that don't load give empty sets, which would compare equal; the minimum rules that
    // out.
    EXPECT_GT(first.size(), 10u);
    for (const std::wstring& file : files) {
        EXPECT_EQ(KeysOf(SkinFolder() + file), first) << Printable(file);
        EXPECT_TRUE(CResourceManager::GetInstance()->LoadLanguage(file.c_str()));
    }
}

// Each command of the macro-action menu is an item that can be chosen, not
// a submenu, and the only such items are those 22 and the submenus' owners.
TEST_F(ShippedSkin, TheMacroActionMenuOffersItsTwentyTwoCommandsAsItems)
{
    // Picked by position: row 4 is macro_action_menu.xml. Inserting a row before it in LAYOUTS
    // means changing this index.
    const ShippedLayout& menuLayout = LAYOUTS[4];
    CPaintManagerUI manager;
    ASSERT_TRUE(manager.AttachDialog(CDialogBuilder().Create(menuLayout.layout, nullptr, MenuTags(), &manager)));
    std::set<std::wstring> commands;
    // FindFirst stops at the first control for which the function returns true. Returning false
    // throughout turns it into a walk over the whole tree.
    manager.GetRoot()->FindFirst([&](CControlUI* control) {
        // Controls that are not menu elements give null here and are passed over.
        auto* item = static_cast<CMenuElementUI*>(control->GetInterface(L"MenuElement"));
        if (item != nullptr && !item->IsSeparator() && !item->HasSubMenu()) {
            commands.insert(item->GetName().Str());
        }
        return false;
    });
    // Comparing whole sets catches a command missing from the menu as well as an extra one that
    // the table doesn't list.
    EXPECT_EQ(commands, std::set<std::wstring>(menuLayout.shown.begin(), menuLayout.shown.end()));
    // Six time choices, three actions for each of five buttons and the edit command: 6 + 15 + 1 =
    // 22. A name listed twice would shrink the set and fail here.
    EXPECT_EQ(commands.size(), 22u);
}

}  // namespace
