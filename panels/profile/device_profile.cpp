/*
 * Keeps three things in step: the combo's items, the JSON list file and one JSON document per
 * profile, with the row number linking item and entry. An operation usually takes names from the
 * combo, reads the list afresh into m_list, edits it there and writes it back, then writes the
 * document under the entry's id. SetPaths and SetDeviceType must come before LoadProfiles, which
 * builds its file paths from the one and hides tabs by the other. LoadProfiles in turn must come
 * before the other profile operations, because it fills the combo they work on.
 */
#include "panels/profile/device_profile.h"

#include <new>

#include "device_link/device_identity.h"
#include "device_link/json_read.h"
#include "device_link/text_utils.h"
#include "panels/profile/profile_ids.h"
#include "panels/profile/profile_names.h"
#include "platform/duilib/combo.h"
#include "platform/duilib/list_elements.h"
#include "platform/duilib/option.h"

namespace {

const wchar_t PROFILE_PANEL_CLASS[] = L"DeviceProfile";
const wchar_t LIST_FILE[] = L"ProfileList.ini";
const wchar_t DOCUMENT_EXTENSION[] = L".Json";
const wchar_t COMBO[] = L"device_profile_combo";
const wchar_t NAME_EDIT[] = L"device_profile_name_edit";
const wchar_t MENU_LAYOUT[] = L"profile_menu_layout";
constexpr int ITEM_HEIGHT = 30;
// The layout's space between the bar's first row and the menu's row.
constexpr int MENU_ROW_GAP = 4;

// Tab options in tab-number order (tab n is entry n - 1).
const wchar_t* const TAB_OPTIONS[PROFILE_TAB_COUNT] = {
    L"deng_Op_tab",   L"key_Op_tab",        L"macro_Op_tab", L"system_Op_tab",
    L"cursor_Op_tab", L"6533_voice_Op_tab", L"magic_Op_tab", L"Virtual7.1_Op_tab",
};
// These values index TAB_OPTIONS and m_tabs, so their order must stay that of the names above.
enum TabIndex { LIGHT_TAB, KEY_TAB, MACRO_TAB, SYSTEM_TAB, CURSOR_TAB, VOICE_TAB, MAGIC_TAB, VIRTUAL_TAB };

struct HiddenTabsRow {
    int deviceType;
    std::vector<int> hidden;
    std::vector<int> shown;
};

// A device type without a row, such as the mouse, keeps the tabs as the layout has them. The last
// row also shows three tabs, which no other row does.
const HiddenTabsRow HIDDEN_TABS[] = {
    {DEVICE_TYPE_KEYBOARD, {CURSOR_TAB}, {}},
    {DEVICE_TYPE_MOUSE_PAD, {CURSOR_TAB, MACRO_TAB, SYSTEM_TAB, KEY_TAB}, {}},
    {DEVICE_TYPE_OTHER_HEADSET, {CURSOR_TAB, MACRO_TAB, KEY_TAB}, {}},
    {DEVICE_TYPE_HUB, {CURSOR_TAB, MACRO_TAB, SYSTEM_TAB, KEY_TAB}, {}},
    {DEVICE_TYPE_HEADSET, {CURSOR_TAB, MACRO_TAB, SYSTEM_TAB, KEY_TAB}, {VOICE_TAB, MAGIC_TAB, VIRTUAL_TAB}},
};

// Members of the device part that ResetProfile carries over from the headset's own document into
// the template's settings.
const char* const KEPT_EQUALISER_KEYS[] = {"CustomEQNameInfo", "CustomEQHzValueInfo"};

// Element 0 of "Device", where every device keeps its settings; null when
// the document has none.
const Json::Value& DevicePart(const Json::Value& document)
{
    return JsonElement(JsonMember(document, "Device"), 0);
}

bool IsProfileDocument(const Json::Value& document)
{
    return document.isObject() && DevicePart(document).isObject();
}

}  // namespace

CControlUI* CreateDeviceProfileUI()
{
    return new (std::nothrow) CDeviceProfileUI;
}

LPCTSTR CDeviceProfileUI::GetClass() const
{
    return PROFILE_PANEL_CLASS;
}

LPVOID CDeviceProfileUI::GetInterface(LPCTSTR name)
{
    return CDuiString(name) == PROFILE_PANEL_CLASS ? this : CHorizontalLayoutUI::GetInterface(name);
}

void CDeviceProfileUI::SetPaths(const CDuiString& folder, const CDuiString& templatePath)
{
    m_folder = folder;
    m_templatePath = templatePath;
}

// ---- Children ----------------------------------------------------------------

CControlUI* CDeviceProfileUI::FindChild(const wchar_t* name)
{
    return FindFirst([name](CControlUI* control) { return control->GetName() == name; });
}

CComboUI* CDeviceProfileUI::Combo()
{
    // The interface is asked for before the cast, so a control of another kind under this name
    // gives null instead of a wrongly typed pointer. A null is not remembered as an answer: the
    // next call searches again.
    if (m_combo == nullptr) {
        CControlUI* found = FindChild(COMBO);
        m_combo = found != nullptr ? static_cast<CComboUI*>(found->GetInterface(L"Combo")) : nullptr;
    }
    return m_combo;
}

CControlUI* CDeviceProfileUI::NameEdit()
{
    if (m_nameEdit == nullptr) {
        m_nameEdit = FindChild(NAME_EDIT);
    }
    return m_nameEdit;
}

CControlUI* CDeviceProfileUI::MenuLayout()
{
    if (m_menuLayout == nullptr) {
        m_menuLayout = FindChild(MENU_LAYOUT);
    }
    return m_menuLayout;
}

COptionUI* CDeviceProfileUI::TabOption(int index)
{
    // The index is used unchecked and must be 0 to 7, one less than the tab number SelectTab
    // takes.
    if (m_tabs[index] == nullptr) {
        CControlUI* found = FindChild(TAB_OPTIONS[index]);
        m_tabs[index] = found != nullptr ? static_cast<COptionUI*>(found->GetInterface(L"Option")) : nullptr;
    }
    return m_tabs[index];
}

// ---- The list file -------------------------------------------------------------

CDuiString CDeviceProfileUI::ListPath() const
{
    return m_folder + LIST_FILE;
}

// An id that could name a file outside the folder names none.
CDuiString CDeviceProfileUI::DocumentPath(const CDuiString& id) const
{
    return IsUsableProfileId(id) ? m_folder + id + DOCUMENT_EXTENSION : CDuiString();
}

void CDeviceProfileUI::ReadList()
{
    // The snapshot is taken before the repairs below, so a list that had to be repaired differs
    // from it and the next WriteList stores it. Reading replaces m_list whole: edits not yet
    // written are lost, which is why callers read first and edit afterwards.
    m_listAsRead = m_json.ReadJsonFile(ListPath().GetData());
    m_list = m_listAsRead;
    if (!m_list.isObject()) {
        m_list = Json::Value(Json::objectValue);
    }
    if (!m_list["profilelist"].isArray()) {
        m_list["profilelist"] = Json::Value(Json::arrayValue);
    }
}

void CDeviceProfileUI::WriteList()
{
    // The comparison is with the last ReadList, not the last write. After a changed list is
    // written, another call without a new read writes it again.
    if (m_list != m_listAsRead) {
        m_json.WriteJsonFile(ListPath().GetData(), m_list);
    }
}

Json::Value& CDeviceProfileUI::Entries()
{
    // The reference points into m_list, so it must not be held across a ReadList. ReadList and
    // CreateDefaultList see to it that the member is an array before it is used here.
    return m_list["profilelist"];
}

CDuiString CDeviceProfileUI::EntryId(int index)
{
    return Utf8ToDuiString(JsonString(JsonElement(Entries(), index), "profileUUID"));
}

CDuiString CDeviceProfileUI::EntryName(int index)
{
    return Utf8ToDuiString(JsonString(JsonElement(Entries(), index), "profilename"));
}

void CDeviceProfileUI::SetEntry(int index, const CDuiString& name, const CDuiString& id)
{
    Json::Value entry(Json::objectValue);
    entry["profilename"] = WideToUtf8(name.GetData());
    entry["profileUUID"] = WideToUtf8(id.GetData());
    entry["profileislink"] = 0;
    entry["profilelinkmame"] = "";
    // Assigning at the index equal to the size makes the array one longer, which is how new
    // profiles are added; a larger index would leave null entries between. An existing entry is
    // replaced whole, along with any other members it had.
    Entries()[static_cast<Json::ArrayIndex>(index)] = entry;
}

bool CDeviceProfileUI::IsIdTaken(const CDuiString& id)
{
    for (int index = 0; index < JsonSize(Entries()); ++index) {
        // Windows file names normally ignore case, so ids that differ only in case would share one
        // document.
        if (EntryId(index).CompareNoCase(id) == 0) {
            return true;
        }
    }
    // A document left in the folder without a list entry also blocks its id, so a new profile does
    // not overwrite it.
    return GetFileAttributesW(DocumentPath(id).GetData()) != INVALID_FILE_ATTRIBUTES;
}

CDuiString CDeviceProfileUI::NewId()
{
    const std::string stamp = m_timeStamp ? m_timeStamp() : m_json.GetTimeStamp();
    // The test looks at m_list and the folder, so the list must be loaded first, and a new id must
    // be stored in an entry before the next one is asked for.
    return FreeProfileId(stamp, [this](const CDuiString& id) { return IsIdTaken(id); });
}

void CDeviceProfileUI::ReplaceUnusableIds()
{
    bool replaced = false;
    for (int index = 0; index < JsonSize(Entries()); ++index) {
        if (!IsUsableProfileId(EntryId(index))) {
            // Storing each new id at once lets the next round see it as taken, even when both
            // rounds get the same time stamp.
            SetEntry(index, EntryName(index), NewId());
            replaced = true;
        }
    }
    if (replaced) {
        WriteList();
    }
}

// The document comes by value, so the caller's copy keeps its old name and id. One that is not an
// object, such as the null read from a missing template, becomes an object holding just the new
// name and id.
void CDeviceProfileUI::WriteDocumentAs(Json::Value document, const CDuiString& name, const CDuiString& id)
{
    if (!document.isObject()) {
        document = Json::Value(Json::objectValue);
    }
    document["profilename"] = WideToUtf8(name.GetData());
    document["profileUUID"] = WideToUtf8(id.GetData());
    m_json.WriteJsonFile(DocumentPath(id).GetData(), document);
}

// ---- Combo ------------------------------------------------------------------------

std::vector<CDuiString> CDeviceProfileUI::ItemNames()
{
    std::vector<CDuiString> names;
    CComboUI* combo = Combo();
    for (int index = 0; combo != nullptr && index < combo->GetCount(); ++index) {
        names.push_back(combo->GetItemAt(index)->GetText());
    }
    return names;
}

// The combo must exist; callers check that first. The returned index is also the position for the
// new list entry, and on -1 callers stop before they touch the list, so the two stay equally long.
int CDeviceProfileUI::AppendItem(const CDuiString& name)
{
    auto* item = new (std::nothrow) CListLabelElementUI;
    if (item == nullptr) {
        return -1;
    }
    item->SetText(name);
    item->SetUserData(name);
    item->SetFixedHeight(ITEM_HEIGHT);
    Combo()->Add(item);
    return Combo()->GetCount() - 1;
}

int CDeviceProfileUI::GetSelectedProfileIndex()
{
    return Combo() != nullptr ? Combo()->GetCurSel() : -1;
}

CDuiString CDeviceProfileUI::GetProfileNameText()
{
    return NameEdit() != nullptr ? NameEdit()->GetText() : CDuiString();
}

void CDeviceProfileUI::SetProfileNameText(const CDuiString& text)
{
    if (NameEdit() != nullptr) {
        NameEdit()->SetText(text);
    }
}

// The bar grows by the menu's row while the menu shows, so the page below
// keeps its room the rest of the time.
void CDeviceProfileUI::ShowProfileMenu(bool show)
{
    CControlUI* menu = MenuLayout();
    // Without this test a second "show" would add the row again. With a menu 30 high, showing adds
    // 34 to the bar and hiding takes the same 34 away.
    if (menu == nullptr || menu->IsOwnVisible() == show) {
        return;
    }
    menu->SetVisible(show);
    const int row = menu->GetFixedHeight() + MENU_ROW_GAP;
    SetFixedHeight(GetFixedHeight() + (show ? row : -row));
}

bool CDeviceProfileUI::IsProfileMenuVisible()
{
    return MenuLayout() != nullptr && MenuLayout()->IsOwnVisible();
}

// ---- Operations ------------------------------------------------------------------

void CDeviceProfileUI::LoadProfiles()
{
    ReadList();
    if (JsonSize(Entries()) == 0) {
        CreateDefaultList();
    }
    // This comes before the combo test, so the list on disk is put right even on a page without a
    // combo.
    ReplaceUnusableIds();
    if (Combo() == nullptr) {
        return;
    }
    // Items are appended in entry order to a combo taken to be empty; a second call would add
    // every profile again and break the match between item and entry.
    for (int index = 0; index < JsonSize(Entries()); ++index) {
        AppendItem(EntryName(index));
    }
    SelectProfile(JsonInt(m_list, "profileselect"), false);
    HideTabsOfDeviceType();
}

void CDeviceProfileUI::CreateDefaultList()
{
    // Starting from an empty list means that NewId is held back only by documents in the folder,
    // not by entries of the list being replaced.
    m_list = Json::Value(Json::objectValue);
    m_list["profilelist"] = Json::Value(Json::arrayValue);
    const CDuiString name = L"profile1";
    const CDuiString id = NewId();
    SetEntry(0, name, id);
    m_list["profileselect"] = 0;
    WriteList();
    WriteDocumentAs(m_json.ReadJsonFile(m_templatePath.GetData()), name, id);
}

void CDeviceProfileUI::HideTabsOfDeviceType()
{
    for (const HiddenTabsRow& row : HIDDEN_TABS) {
        if (row.deviceType != m_deviceType) {
            continue;
        }
        for (int index : row.hidden) {
            if (TabOption(index) != nullptr) {
                TabOption(index)->SetVisible(false);
            }
        }
        for (int index : row.shown) {
            if (TabOption(index) != nullptr) {
                TabOption(index)->SetVisible(true);
            }
        }
    }
}

void CDeviceProfileUI::SelectProfile(int index, bool notify)
{
    CComboUI* combo = Combo();
    if (combo == nullptr || index < 0 || index >= combo->GetCount()) {
        return;
    }
    combo->SelectItem(index, true, notify);
    SetProfileNameText(combo->GetItemAt(index)->GetText());
    // The read must come before the index is stored, as it replaces m_list. If the file already
    // remembers this index, WriteList finds no difference and leaves it alone.
    ReadList();
    m_list["profileselect"] = index;
    // The one place where m_currentId is set: after NewProfile, CopyProfile or DeleteProfile it
    // keeps its earlier value until a profile is selected through here.
    m_currentId = EntryId(index);
    WriteList();
}

void CDeviceProfileUI::NewProfile()
{
    // With 49 items one more may be made, with 50 none. CopyProfile and ImportProfile do not test
    // this limit.
    if (Combo() == nullptr || Combo()->GetCount() >= NEW_PROFILE_LIMIT) {
        return;
    }
    // The name is chosen before the item is added, so the new item is not among the names it has
    // to differ from.
    const CDuiString name = NewProfileName(ItemNames());
    const int index = AppendItem(name);
    if (index < 0) {
        return;
    }
    ReadList();
    const CDuiString id = NewId();
    // With three profiles the new item has index 3, and so has the entry added here.
    SetEntry(index, name, id);
    m_list["profileselect"] = index;
    WriteList();
    WriteDocumentAs(m_json.ReadJsonFile(m_templatePath.GetData()), name, id);
}

void CDeviceProfileUI::CopyProfile()
{
    const int source = GetSelectedProfileIndex();
    if (source < 0) {
        return;
    }
    const CDuiString name = CopyProfileName(ItemNames(), Combo()->GetItemAt(source)->GetText());
    const int index = AppendItem(name);
    if (index < 0) {
        return;
    }
    ReadList();
    const CDuiString id = NewId();
    SetEntry(index, name, id);
    WriteList();
    // The source index still holds after SetEntry, because the new entry went to the end. The
    // file's remembered selection is not changed, unlike in NewProfile.
    WriteDocumentAs(m_json.ReadJsonFile(DocumentPath(EntryId(source)).GetData()), name, id);
}

bool CDeviceProfileUI::ImportProfile(const CDuiString& path)
{
    const Json::Value document = m_json.ReadJsonFile(path.GetData());
    // The document is tested before the combo, the list or the folder is touched, so a refused
    // file leaves no trace.
    if (Combo() == nullptr || !IsProfileDocument(document)) {
        return false;
    }
    const CDuiString name =
        ImportProfileName(ItemNames(), Utf8ToDuiString(JsonString(document, "profilename")));
    const int index = AppendItem(name);
    if (index < 0) {
        return false;
    }
    ReadList();
    // The id inside the imported document is not used: WriteDocumentAs overwrites it, so importing
    // the same file twice gives two separate profiles.
    const CDuiString id = NewId();
    SetEntry(index, name, id);
    WriteList();
    WriteDocumentAs(document, name, id);
    return true;
}

bool CDeviceProfileUI::ExportProfile(const CDuiString& target)
{
    const int selected = GetSelectedProfileIndex();
    if (selected < 0) {
        return false;
    }
    ReadList();
    const Json::Value document = m_json.ReadJsonFile(DocumentPath(EntryId(selected)).GetData());
    // A missing document would replace the target with "null".
    return !document.isNull() && m_json.WriteJsonFileChecked(target.GetData(), document);
}

void CDeviceProfileUI::DeleteProfile()
{
    const int selected = GetSelectedProfileIndex();
    // The last remaining profile cannot be deleted, so the list does not become empty this way.
    if (selected < 0 || Combo()->GetCount() < 2) {
        return;
    }
    // Deleting profile 3 remembers 2, the one before it. Deleting profile 0 remembers 0, which is
    // then the profile that followed it.
    const int remembered = selected == 0 ? 0 : selected - 1;
    ReadList();
    // The path has to be taken before the entry is removed; afterwards the same index means the
    // next profile, whose document would be deleted instead.
    const CDuiString path = DocumentPath(EntryId(selected));
    Json::Value removed;
    Entries().removeIndex(static_cast<Json::ArrayIndex>(selected), &removed);
    if (!path.IsEmpty()) {
        DeleteFileW(path.GetData());
    }
    m_list["profileselect"] = remembered;
    WriteList();
    Combo()->RemoveAt(selected);
}

void CDeviceProfileUI::ResetProfile()
{
    const int selected = GetSelectedProfileIndex();
    if (selected < 0) {
        return;
    }
    ReadList();
    const CDuiString id = EntryId(selected);
    Json::Value document = m_json.ReadJsonFile(m_templatePath.GetData());
    // The template must have its device part before "Device"[0] is written to below; without one
    // it is used as it is.
    if (m_deviceType == DEVICE_TYPE_HEADSET && IsProfileDocument(document)) {
        const Json::Value own = m_json.ReadJsonFile(DocumentPath(id).GetData());
        Json::Value& device = document["Device"][0];
        for (const char* key : KEPT_EQUALISER_KEYS) {
            // A key the profile's own document lacks leaves the template's value in place.
            if (!JsonMember(DevicePart(own), key).isNull()) {
                device[key] = JsonMember(DevicePart(own), key);
            }
        }
    }
    // The same id means the profile's own document is overwritten. The list needs no write, since
    // name and id stay.
    WriteDocumentAs(document, EntryName(selected), id);
}

int CDeviceProfileUI::RenameProfile(const CDuiString& name)
{
    // Tested first, so a blank name gives RENAME_BLANK even when nothing is selected.
    if (IsBlankText(name)) {
        return RENAME_BLANK;
    }
    const int selected = GetSelectedProfileIndex();
    if (selected < 0) {
        return RENAME_REFUSED;
    }
    std::vector<CDuiString> others = ItemNames();
    // The profile's own name is left out, so giving it the name it already has is not refused.
    // With A, B and C and B selected, the new name is compared with A and C.
    others.erase(others.begin() + selected);
    if (IsProfileNameTaken(others, name)) {
        return RENAME_REFUSED;
    }
    CControlUI* item = Combo()->GetItemAt(selected);
    item->SetText(name);
    item->SetUserData(name);
    SetProfileNameText(name);
    Combo()->NeedUpdate();
    ReadList();
    const CDuiString id = EntryId(selected);
    // Changing the one member keeps whatever else the entry holds; SetEntry would rebuild it, so
    // it serves only an entry that is no object.
    if (Entries()[selected].isObject()) {
        Entries()[selected]["profilename"] = WideToUtf8(name.GetData());
    } else {
        SetEntry(selected, name, id);
    }
    WriteList();
    Json::Value document = m_json.ReadJsonFile(DocumentPath(id).GetData());
    // A document that cannot be read is not created here with nothing but a name; the result is
    // still RENAME_DONE, as combo and list have the new name.
    if (document.isObject()) {
        document["profilename"] = WideToUtf8(name.GetData());
        m_json.WriteJsonFile(DocumentPath(id).GetData(), document);
    }
    return RENAME_DONE;
}

void CDeviceProfileUI::SelectTab(int tab)
{
    // All eight options must be there before one is changed, so a layout that lacks one keeps its
    // selection instead of being half updated.
    for (int index = 0; index < PROFILE_TAB_COUNT; ++index) {
        if (TabOption(index) == nullptr) {
            return;
        }
    }
    for (int index = 0; index < PROFILE_TAB_COUNT; ++index) {
        // Tab 3 selects index 2, the macro tab; tab 0 gives -1, which no index equals, so every
        // option is cleared.
        TabOption(index)->Selected(index == tab - 1, false);
    }
}
