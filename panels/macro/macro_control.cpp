// The macro list and the macro files: loading, adding, renaming, deleting,
// importing, exporting, showing and saving a macro.

#include "panels/macro/macro_control.h"

#include <cwchar>

#include "device_link/document_file.h"
#include "device_link/document_shape.h"
#include "device_link/json_edit.h"
#include "device_link/json_read.h"
#include "device_link/text_utils.h"
#include "panels/profile/profile_ids.h"
#include "platform/duilib/edit.h"
#include "platform/duilib/list_elements.h"

namespace {

const wchar_t MACRO_CLASS[] = L"MacroControlUI";
const wchar_t MACRO_INTERFACE[] = L"MacroControl";
const wchar_t MACRO_LIST_FILE[] = L"macro.config";
const wchar_t MACRO_FILE_EXTENSION[] = L".mac";
const wchar_t NAME_LIST[] = L"macro_name_list";
const wchar_t ACTION_LIST[] = L"macro_action_list";
const wchar_t NAME_EDIT[] = L"macro_edit_macroname";
constexpr int NAME_ROW_HEIGHT = 30;
constexpr int MACRO_FILE_VERSION = 64;

// The controls a selected macro enables and the last deleted one disables.
const wchar_t* const MACRO_CONTROLS[] = {
    L"macro_action_layout", L"mouse_move_layout", L"macro_btn_export", L"macro_btn_name_sub", L"macro_btn_name_edit",
};

// A macro file's steps must be objects, or the file is set aside before a
// save could write over them.
const Json::Value& MacroFileShape()
{
    static const Json::Value shape = [] {
        Json::Value value;
        value["Events"].append(Json::Value(Json::objectValue));
        return value;
    }();
    return shape;
}

CDuiString RowText(CControlUI* row)
{
    auto* text = row != nullptr ? static_cast<CListTextElementUI*>(row->GetInterface(L"ListTextElement")) : nullptr;
    // Column 0 holds the macro's name; a row of another kind gives an empty text.
    return text != nullptr ? text->GetText(0) : CDuiString();
}

CListTextElementUI* CreateNameRow(const CDuiString& name, const CDuiString& id)
{
    // The id travels in the user data and is what ties a row to its file; the visible name is
    // never used to find one.
    auto* row = new CListTextElementUI;
    row->SetFixedHeight(NAME_ROW_HEIGHT);
    row->SetText(0, name);
    row->SetUserData(id);
    return row;
}

// The row's delay edit as a decimal text ("007" is "7") kept within what a
// step holds; an empty edit, or one out of range, then shows what is saved.
CDuiString TakeRowDelay(CControlUI* row)
{
    CEditUI* edit = MacroRowDelayEdit(row);
    const CDuiString typed = edit != nullptr ? edit->GetText() : CDuiString();
    // An empty edit gives 0, and a number too large for a long gives the largest long, which the
    // next line cuts down.
    const long value = std::wcstol(typed.GetData(), nullptr, 10);
    const long kept = value < 0 ? 0 : (value > MACRO_LONGEST_DELAY ? MACRO_LONGEST_DELAY : value);
    CDuiString delay;
    delay.Format(L"%ld", kept);
    // With "70000" typed, value is 70000 and kept 65535, so the edit is rewritten. With "007" both
    // are 7, so the edit keeps "007" while the caller gets "7".
    if (edit != nullptr && (typed.IsEmpty() || kept != value)) {
        edit->SetText(delay);
    }
    return delay;
}

}  // namespace

// NewMacroId takes the start of an id from m_timeStamp, and Now reads m_tick. The first lambda
// captures this, so it must not be called after the control is gone.
CMacroControlUI::CMacroControlUI()
    : m_timeStamp([this] { return m_json.GetTimeStamp(); }), m_tick([] { return ::GetTickCount(); })
{
}

CMacroControlUI::~CMacroControlUI() = default;

LPCTSTR CMacroControlUI::GetClass() const
{
    return MACRO_CLASS;
}

LPVOID CMacroControlUI::GetInterface(LPCTSTR name)
{
    return CDuiString(name) == MACRO_INTERFACE ? this : CHorizontalLayoutUI::GetInterface(name);
}

CControlUI* CMacroControlUI::FindChild(const wchar_t* name)
{
    // The tree is searched on each call and nothing is cached, so a result is null when the layout
    // lacks the name.
    return FindFirst([name](CControlUI* control) { return control->GetName() == name; });
}

CListUI* CMacroControlUI::NameList()
{
    CControlUI* found = FindChild(NAME_LIST);
    return found != nullptr ? static_cast<CListUI*>(found->GetInterface(L"List")) : nullptr;
}

CListUI* CMacroControlUI::ActionList()
{
    CControlUI* found = FindChild(ACTION_LIST);
    return found != nullptr ? static_cast<CListUI*>(found->GetInterface(L"List")) : nullptr;
}

DWORD CMacroControlUI::Now() const
{
    // With GetTickCount behind it the value wraps to 0 after about 49.7 days; intervals stay right
    // across the wrap when they are subtracted as DWORD.
    return m_tick();
}

CDuiString CMacroControlUI::ListPath() const
{
    // The parts are simply joined, so m_folder has to end with a separator. MacroFilePath relies
    // on the same.
    return m_folder + MACRO_LIST_FILE;
}

// Ids come from "macro.config", which anyone may edit: one that could reach
// outside the folder names no file at all.
CDuiString CMacroControlUI::MacroFilePath(const CDuiString& id) const
{
    if (m_folder.IsEmpty() || !IsUsableProfileId(id)) {
        return CDuiString();
    }
    return m_folder + id + MACRO_FILE_EXTENSION;
}

Json::Value CMacroControlUI::ReadList()
{
    Json::Value list = ReadDocumentOrSetAside(m_json, ListPath().GetData(), MacroListShape());
    // Callers index into "MacroInfo" and remove from it, so it is made an array whatever the
    // document held.
    if (!JsonMember(list, "MacroInfo").isArray()) {
        EditMember(list, "MacroInfo") = Json::Value(Json::arrayValue);
    }
    return list;
}

void CMacroControlUI::WriteList(const Json::Value& list)
{
    m_json.WriteJsonFile(ListPath().GetData(), list);
}

CDuiString CMacroControlUI::SelectedMacroId()
{
    const int index = GetSelectedMacroIndex();
    // An index of 0 or more proves that the name list exists, so NameList needs no null test here
    // or in the other places that check the index first.
    return index >= 0 ? NameList()->GetItemAt(index)->GetUserData() : CDuiString();
}

// Two macros added within one clock tick would share a file.
CDuiString CMacroControlUI::NewMacroId(const Json::Value& list)
{
    const Json::Value& infos = JsonMember(list, "MacroInfo");
    CListUI* names = NameList();
    // The function passed in answers whether an id is in use. It searches both the list file and
    // the rows, because the file may have changed since the rows were made.
    return FreeProfileId(m_timeStamp(), [&](const CDuiString& id) {
        for (int index = 0; index < JsonSize(infos); ++index) {
            if (Utf8ToDuiString(JsonString(JsonElement(infos, index), "Guid")) == id) {
                return true;
            }
        }
        for (int index = 0; names != nullptr && index < names->GetCount(); ++index) {
            if (names->GetItemAt(index)->GetUserData() == id) {
                return true;
            }
        }
        return false;
    });
}

bool CMacroControlUI::IsNameTaken(const CDuiString& name)
{
    CListUI* names = NameList();
    for (int index = 0; names != nullptr && index < names->GetCount(); ++index) {
        // Case is ignored, so "Macro_1" is taken when "macro_1" is listed. The selected row is
        // compared as well.
        if (RowText(names->GetItemAt(index)).CompareNoCase(name) == 0) {
            return true;
        }
    }
    return false;
}

void CMacroControlUI::EnableMacroControls(bool enabled)
{
    for (const wchar_t* name : MACRO_CONTROLS) {
        if (CControlUI* control = FindChild(name)) {
            control->SetEnabled(enabled);
        }
    }
}

// ---- Macro list ------------------------------------------------------------

void CMacroControlUI::LoadMacroList()
{
    // Rows and names are appended without clearing, so a second call would list the macros twice.
    if (m_folder.IsEmpty()) {
        return;
    }
    const Json::Value list = ReadList();
    const Json::Value& infos = JsonMember(list, "MacroInfo");
    CListUI* names = NameList();
    // No entry is skipped, because row n must stand for element n of "MacroInfo": adding, renaming
    // and deleting use the row's index as the array index.
    for (int index = 0; index < JsonSize(infos); ++index) {
        const Json::Value& info = JsonElement(infos, index);
        const CDuiString name = Utf8ToDuiString(JsonString(info, "MacroName"));
        if (names != nullptr) {
            names->Add(CreateNameRow(name, Utf8ToDuiString(JsonString(info, "Guid"))));
        }
        m_macroNames.push_back(name);
    }
}

int CMacroControlUI::GetSelectedMacroIndex()
{
    CListUI* names = NameList();
    // Gives -1 for a missing or an empty list, whatever selection the list still reports.
    return names != nullptr && names->GetCount() > 0 ? names->GetCurSel() : -1;
}

void CMacroControlUI::OnMacroSelected()
{
    CListUI* actions = ActionList();
    // Without a selection the steps are cleared, so those of a deleted macro do not stay on
    // screen.
    if (GetSelectedMacroIndex() < 0) {
        if (actions != nullptr) {
            actions->RemoveAll();
        }
        return;
    }
    const CDuiString id = SelectedMacroId();
    if (id.IsEmpty()) {
        return;
    }
    EnableMacroControls(true);
    // An id that names no usable file gives an empty path, which LoadMacroFile turns into an empty
    // action list.
    LoadMacroFile(MacroFilePath(id));
}

CDuiString CMacroControlUI::AddMacro()
{
    CListUI* names = NameList();
    // The empty result tells the caller, ImportMacro among them, that no macro was added.
    if (names == nullptr || names->GetCount() >= MACRO_COUNT_LIMIT) {
        return CDuiString();
    }
    if (auto* listEx = static_cast<CListExUI*>(names->GetInterface(L"ListEx"))) {
        listEx->InitListCtrl();
    }
    CDuiString name;
    // The empty name forces the first pass. With "macro_1" and "macro_3" listed, the loop tries
    // "macro_1", finds it taken and stops at "macro_2", so gaps are filled.
    for (int number = 1; name.IsEmpty() || IsNameTaken(name); ++number) {
        name.Format(L"macro_%d", number);
    }
    Json::Value list = ReadList();
    const CDuiString id = NewMacroId(list);
    // Taken before the row is added, so it is the new row's index and the new array element's as
    // well: with two macros listed, both are 2.
    const int index = names->GetCount();
    names->Add(CreateNameRow(name, id));
    Json::Value& info = EditElement(EditMember(list, "MacroInfo"), static_cast<Json::ArrayIndex>(index));
    EditMember(info, "MacroName") = WideToUtf8(name.GetData());
    EditMember(info, "Guid") = WideToUtf8(id.GetData());
    // Only the list file is written. The macro's own file first appears when the macro is saved or
    // a file is imported into it.
    WriteList(list);
    // Shown here rather than through the selection's notification, so the
    // new macro is shown whoever listens to the list.
    names->SelectItem(index, false, false);
    OnMacroSelected();
    return name;
}

CDuiString CMacroControlUI::RenameSelectedMacro(int& index)
{
    // Index and result together tell the outcome: -1 with an empty text means nothing is selected,
    // -1 with MACRO_NAME_BLANK a blank name, a valid index with an empty text a name already
    // taken, and a valid index with the name a completed rename.
    index = -1;
    const int selected = GetSelectedMacroIndex();
    if (selected < 0) {
        return CDuiString();
    }
    CControlUI* edit = FindChild(NAME_EDIT);
    const CDuiString name = edit != nullptr ? edit->GetText() : CDuiString();
    if (IsBlankText(name)) {
        return MACRO_NAME_BLANK;
    }
    index = selected;
    if (IsNameTaken(name)) {
        return CDuiString();
    }
    auto* row = static_cast<CListTextElementUI*>(NameList()->GetItemAt(selected)->GetInterface(L"ListTextElement"));
    if (row != nullptr) {
        row->SetText(0, name);
    }
    Json::Value list = ReadList();
    Json::Value& info = EditElement(EditMember(list, "MacroInfo"), static_cast<Json::ArrayIndex>(selected));
    EditMember(info, "MacroName") = WideToUtf8(name.GetData());
    // The macro file keeps its old "MacroName" until the next save, which takes the name from the
    // row.
    WriteList(list);
    edit->SetText(L"");
    return name;
}

int CMacroControlUI::DeleteSelectedMacro()
{
    const int selected = GetSelectedMacroIndex();
    if (selected < 0) {
        return -1;
    }
    // The path has to be taken while the row still exists, since the id is read from it. An id
    // without a usable path deletes no file, but its row and list entry still go.
    const CDuiString path = MacroFilePath(SelectedMacroId());
    if (!path.IsEmpty()) {
        ::DeleteFileW(path.GetData());
    }
    CListUI* names = NameList();
    names->RemoveAt(selected);
    if (CListUI* actions = ActionList()) {
        actions->RemoveAll();
    }
    // When the last macro is gone there is no row 0 to select; OnMacroSelected then finds no
    // selection and just clears the steps.
    names->SelectItem(0, false, false);
    OnMacroSelected();
    Json::Value list = ReadList();
    // The index saved at the start is used because the selection has moved: after deleting row 2
    // of four, row 0 is selected while element 2 must go.
    EditMember(list, "MacroInfo").removeIndex(static_cast<Json::ArrayIndex>(selected), nullptr);
    WriteList(list);
    // Done after OnMacroSelected, which enables these controls whenever it finds a macro to show.
    if (names->GetCount() == 0) {
        EnableMacroControls(false);
    }
    return selected;
}

CDuiString CMacroControlUI::ImportMacro(const CDuiString& path)
{
    if (path.IsEmpty()) {
        return CDuiString();
    }
    // Nothing is added for a file that cannot be read.
    HANDLE source = ::CreateFileW(path.GetData(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    if (source == INVALID_HANDLE_VALUE) {
        return CDuiString();
    }
    ::CloseHandle(source);
    // AddMacro leaves the new macro selected, and the copy below depends on that to find its
    // target path. The macro is listed under the generated name, not the one inside the imported
    // file.
    const CDuiString name = AddMacro();
    if (name.IsEmpty()) {
        return name;
    }
    // A byte copy: text conversions would change line ends and names.
    ::CopyFileW(path.GetData(), MacroFilePath(SelectedMacroId()).GetData(), FALSE);
    // AddMacro already showed the macro, but before its file existed; the steps appear only with
    // this second load.
    OnMacroSelected();
    return name;
}

bool CMacroControlUI::ExportMacro(const CDuiString& path)
{
    if (path.IsEmpty() || GetSelectedMacroIndex() < 0) {
        return false;
    }
    // What is exported is the file as last saved, so changes made in the rows since then are not
    // in it.
    const CDuiString source = MacroFilePath(SelectedMacroId());
    if (source.IsEmpty()) {
        return false;
    }
    if (::GetFileAttributesW(source.GetData()) == INVALID_FILE_ATTRIBUTES) {
        // A macro never saved has no file: the export holds nothing.
        HANDLE target = ::CreateFileW(path.GetData(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
        if (target == INVALID_HANDLE_VALUE) {
            return false;
        }
        ::CloseHandle(target);
        return true;
    }
    // FALSE lets the copy replace an existing target.
    return ::CopyFileW(source.GetData(), path.GetData(), FALSE) != FALSE;
}

// ---- Macro file ------------------------------------------------------------

bool CMacroControlUI::LoadMacroFile(const CDuiString& path)
{
    CListUI* actions = ActionList();
    if (actions == nullptr) {
        return true;
    }
    // Cleared before the path is tested, so a macro without a usable path shows no steps instead
    // of those of the macro before it.
    actions->RemoveAll();
    if (path.IsEmpty()) {
        return true;
    }
    const Json::Value file = ReadDocumentOrSetAside(m_json, path.GetData(), MacroFileShape());
    const Json::Value& steps = JsonMember(file, "Events");
    for (int index = 0; index < JsonSize(steps); ++index) {
        const Json::Value& step = JsonElement(steps, index);
        if (step.isObject()) {
            // The rows need the panel's manager to find their label styles.
            actions->Add(CreateMacroActionRow(step, m_pManager));
        }
    }
    return true;
}

void CMacroControlUI::SaveMacro()
{
    SaveSelectedMacroFile();
}

void CMacroControlUI::SaveSelectedMacroFile()
{
    const CDuiString path = MacroFilePath(SelectedMacroId());
    if (!path.IsEmpty()) {
        WriteMacroFile(path);
    }
}

void CMacroControlUI::WriteMacroFile(const CDuiString& path)
{
    // Name, id and steps come from the current selection and the rows on screen, not from the
    // path, so the path must belong to the selected macro.
    const int selected = GetSelectedMacroIndex();
    const CDuiString id = SelectedMacroId();
    if (selected < 0 || id.IsEmpty()) {
        return;
    }
    Json::Value file;
    file["MacroName"] = WideToUtf8(RowText(NameList()->GetItemAt(selected)).GetData());
    file["Guid"] = WideToUtf8(id.GetData());
    // The reference stays valid when "Version" is added below, since adding a member does not move
    // the others.
    Json::Value& steps = file["Events"] = Json::Value(Json::arrayValue);
    CListUI* actions = ActionList();
    for (int index = 0; actions != nullptr && index < actions->GetCount(); ++index) {
        CControlUI* row = actions->GetItemAt(index);
        // Runs before the step is read, so the edit is corrected even on a row that is then left
        // out of the file.
        const CDuiString delay = TakeRowDelay(row);
        Json::Value step;
        if (!ReadMacroRowStep(row, step)) {
            continue;
        }
        // The delay is stored as text, and the step's other members stay as the user data had
        // them.
        step["Delay"] = WideToUtf8(delay.GetData());
        steps.append(step);
        // The row is rebuilt from its user data when it is moved, so without this a typed delay
        // would fall back to the old one. If the data said "10" and 70000 was typed, the edit, the
        // file and the user data now all hold 65535.
        WriteMacroRowStep(row, step);
    }
    file["Version"] = MACRO_FILE_VERSION;
    m_json.WriteJsonFile(path.GetData(), file);
}

void CMacroControlUI::CancelEdit()
{
    // Selecting again reloads the steps from the file, which drops whatever was changed in the
    // rows since the last save.
    OnMacroSelected();
}

CControlUI* CreateMacroControlUI()
{
    return new CMacroControlUI;
}
