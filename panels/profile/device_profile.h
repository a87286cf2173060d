#pragma once
// The profile part of a device page: the profile combo, the name edit, the
// drop-down layout and the page's eight tab options. It owns the device
// model's profile list ("ProfileList.ini", JSON despite its name) and the
// profile documents it names (profile folder + id + ".Json"): it makes,
// copies, imports, exports, resets, renames and deletes them. It never loads
// a profile into a device: the device asks it for the current profile id.
//
// Entry i of the list and item i of the combo always describe one profile.
// Every operation needs the controls it uses; without them it does nothing
// and a getter gives -1, false or the empty text. An operation on the
// selected profile with none selected does nothing.

#include <json/json.h>

#include <functional>
#include <string>
#include <vector>

#include "device_link/json_file_helper.h"
#include "platform/duilib/layouts.h"

class CComboUI;
class COptionUI;

constexpr int PROFILE_TAB_COUNT = 8;
constexpr int NEW_PROFILE_LIMIT = 50;

// Results of CDeviceProfileUI::RenameProfile.
constexpr int RENAME_REFUSED = 0;
constexpr int RENAME_DONE = 1;
constexpr int RENAME_BLANK = 2;

class CDeviceProfileUI : public CHorizontalLayoutUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;

    // 1 keyboard, 2 mouse, 3 mouse pad, 4 headset, 5 hub, 7 "6533" headset.
    void SetDeviceType(int type) { m_deviceType = type; }
    // The folder ends with a separator; the template is the model's default document.
    void SetPaths(const CDuiString& folder, const CDuiString& templatePath);
    // Where new ids come from; the local time stamp unless a test sets another.
    void SetTimeStampSource(std::function<std::string()> source) { m_timeStamp = std::move(source); }

    // Once per page: a missing, empty or damaged list becomes one "profile1"
    // from the template; the combo is filled, the remembered profile selected
    // and the tabs the device type lacks hidden.
    void LoadProfiles();
    // An index outside the list selects nothing and keeps the file.
    void SelectProfile(int index, bool notify);
    int GetSelectedProfileIndex();
    CDuiString GetCurrentProfileId() const { return m_currentId; }
    CDuiString GetProfileNameText();
    void SetProfileNameText(const CDuiString& text);
    void ShowProfileMenu(bool show);
    bool IsProfileMenuVisible();

    // At most 50 this way; the combo's selection stays, the file remembers the new one.
    void NewProfile();
    void CopyProfile();
    // False (nothing added) for a file that is no profile document: not
    // readable, not an object, or without the device part.
    bool ImportProfile(const CDuiString& path);
    // False when nothing is selected or the document cannot be read or written.
    bool ExportProfile(const CDuiString& target);
    void DeleteProfile();
    // The template's settings under the selected profile's name and id; the
    // "6533" headset keeps its custom equaliser.
    void ResetProfile();
    // RENAME_DONE, RENAME_REFUSED (name taken by another profile, nothing
    // selected, no combo) or RENAME_BLANK.
    int RenameProfile(const CDuiString& name);
    // 1 to 8 selects that tab option and clears the others; any other number
    // clears all eight. Raises nothing.
    void SelectTab(int tab);

private:
    CComboUI* Combo();
    CControlUI* NameEdit();
    CControlUI* MenuLayout();
    COptionUI* TabOption(int index);
    CControlUI* FindChild(const wchar_t* name);

    CDuiString ListPath() const;
    CDuiString DocumentPath(const CDuiString& id) const;
    void ReadList();
    // Writes only a list that differs from the file as last read: the
    // selection is stored at every start, mostly unchanged.
    void WriteList();
    // The list's entries; an empty array when the list has none.
    Json::Value& Entries();
    CDuiString EntryId(int index);
    CDuiString EntryName(int index);
    void SetEntry(int index, const CDuiString& name, const CDuiString& id);
    // Ids that could reach outside the folder get fresh ones.
    void ReplaceUnusableIds();
    CDuiString NewId();
    bool IsIdTaken(const CDuiString& id);

    std::vector<CDuiString> ItemNames();
    // Appends a combo item; its index.
    int AppendItem(const CDuiString& name);
    // Writes the document under a new name and id.
    void WriteDocumentAs(Json::Value document, const CDuiString& name, const CDuiString& id);
    void CreateDefaultList();
    void HideTabsOfDeviceType();

    int m_deviceType = 0;
    CDuiString m_folder;
    CDuiString m_templatePath;
    CDuiString m_currentId;
    Json::Value m_list;
    Json::Value m_listAsRead;  // null when the file was missing or damaged
    CJsonFileHelper m_json;
    std::function<std::string()> m_timeStamp;

    CComboUI* m_combo = nullptr;
    CControlUI* m_nameEdit = nullptr;
    CControlUI* m_menuLayout = nullptr;
    COptionUI* m_tabs[PROFILE_TAB_COUNT] = {};
};

CControlUI* CreateDeviceProfileUI();
