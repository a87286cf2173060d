/*
 * Lets the user edit shooting patterns one bullet at a time and copies whole patterns between
 * files. Selecting a bullet reads it from the current gun's file into the options and edits;
 * saving reads those controls back and rewrites the file, so no pattern is kept in memory in
 * between. The folders must be set before Init, which replaces gun files that cannot be read. A
 * gun is selected before its bullet, because selecting a gun alone leaves the old numbers on show.
 */
#include "panels/shoot/shoot_control.h"

#include <cwchar>

#include "panels/shoot/shoot_file_copy.h"
#include "platform/duilib/edit.h"
#include "platform/duilib/option.h"

namespace {

const wchar_t SHOOT_CLASS[] = L"ShootControlUI";
const wchar_t SHOOT_INTERFACE[] = L"ShootControl";
const wchar_t GUN_OPTION_PREFIX[] = L"shoot_gun_op_";
const wchar_t BULLET_OPTION_PREFIX[] = L"bullet_op_";
const wchar_t GUN_PICTURES[] = L"shoot_image_display_switch";
const wchar_t BULLET_NUMBER[] = L"bullet_select_index";
const wchar_t X_CHECK[] = L"bullet_x_check";
const wchar_t Y_CHECK[] = L"bullet_y_check";
const wchar_t X_EDIT[] = L"bullet_x_eidt";
const wchar_t Y_EDIT[] = L"bullet_y_eidt";
const wchar_t DELAY_EDIT[] = L"bullet_delay_eidt";
const wchar_t LEFT_TEXT[] = L"mouse_move_to_left_text";
const wchar_t RIGHT_TEXT[] = L"mouse_move_to_right_text";
const wchar_t UP_TEXT[] = L"mouse_move_to_up_text";
const wchar_t DOWN_TEXT[] = L"mouse_move_to_down_text";

// For a count of 4, -1 becomes 0 and 4 becomes 3. The count must be at least 1, or the result is
// no valid index.
int Clamp(int value, int count)
{
    return value < 0 ? 0 : (value >= count ? count - 1 : value);
}

CDuiString Numbered(const wchar_t* prefix, int index)
{
    CDuiString name;
    name.Format(L"%s%d", prefix, index);
    return name;
}

// Reads the leading number only: "12ab" gives 12, and an empty edit or one that starts with
// letters gives 0.
int DecimalValue(const CEditUI& edit)
{
    return static_cast<int>(std::wcstol(edit.GetText().GetData(), nullptr, 10));
}

void ShowNumber(CEditUI* edit, int value)
{
    if (edit != nullptr) {
        edit->SetText(Numbered(L"", value));
    }
}

// Selecting without a notification means no handler will update the caption, so it is set here
// together with the state.
void ShowDirection(COptionUI* check, bool selected, const wchar_t* selectedText, const wchar_t* otherText)
{
    if (check != nullptr) {
        check->Selected(selected, false);
        check->SetText(selected ? selectedText : otherText);
    }
}

}  // namespace

LPCTSTR CShootControlUI::GetClass() const
{
    return SHOOT_CLASS;
}

LPVOID CShootControlUI::GetInterface(LPCTSTR name)
{
    return CDuiString(name) == SHOOT_INTERFACE ? this : CHorizontalLayoutUI::GetInterface(name);
}

CControlUI* CShootControlUI::FindChild(const CDuiString& name)
{
    return FindFirst([&name](CControlUI* control) { return control->GetName() == name; });
}

COptionUI* CShootControlUI::FindOption(const CDuiString& name)
{
    CControlUI* found = FindChild(name);
    return found != nullptr ? static_cast<COptionUI*>(found->GetInterface(L"Option")) : nullptr;
}

CEditUI* CShootControlUI::FindEdit(const wchar_t* name)
{
    CControlUI* found = FindChild(name);
    return found != nullptr ? static_cast<CEditUI*>(found->GetInterface(L"Edit")) : nullptr;
}

CDuiString CShootControlUI::GunFilePath(int gun) const
{
    return m_userFolder + ShootDataFileName(gun);
}

void CShootControlUI::Init()
{
    // A gun whose file parses keeps the user's pattern. ResetGun ends by reloading the shown
    // bullet, which does nothing here as long as no bullet has been selected.
    for (int gun = 0; gun < SHOOT_GUN_COUNT; ++gun) {
        if (m_json.ReadJsonFile(GunFilePath(gun).GetData()).isNull()) {
            ResetGun(gun);
        }
    }
}

void CShootControlUI::SelectAmong(const wchar_t* prefix, int count, int selected)
{
    // All options of the family are cleared before one is selected, so the result does not depend
    // on which was selected earlier or on how the layout groups them.
    for (int index = 0; index < count; ++index) {
        if (COptionUI* option = FindOption(Numbered(prefix, index))) {
            option->Selected(false, false);
        }
    }
    if (COptionUI* option = FindOption(Numbered(prefix, selected))) {
        option->Selected(true, false);
    }
}

// The bullet controls still show the former gun's numbers afterwards. Follow this with
// SelectBullet or LoadCurrentBullet; a SaveCurrentBullet in between would write those numbers into
// the new gun's file.
void CShootControlUI::SelectGun(int gun)
{
    m_currentGun = Clamp(gun, SHOOT_GUN_COUNT);
    SelectAmong(GUN_OPTION_PREFIX, SHOOT_GUN_COUNT, m_currentGun);
    CControlUI* found = FindChild(GUN_PICTURES);
    if (auto* pictures = found != nullptr ? static_cast<CTabLayoutUI*>(found->GetInterface(L"TabLayout")) : nullptr) {
        pictures->SelectItem(m_currentGun);
    }
}

void CShootControlUI::SelectBullet(int bullet)
{
    m_currentBullet = Clamp(bullet, SHOOT_BULLET_COUNT);
    SelectAmong(BULLET_OPTION_PREFIX, SHOOT_BULLET_COUNT, m_currentBullet);
    if (CControlUI* number = FindChild(BULLET_NUMBER)) {
        // The index counts from 0 but the user sees 1 to 30, so bullet 29 is shown as "30".
        number->SetText(Numbered(L"", m_currentBullet + 1));
    }
    LoadCurrentBullet();
}

// At bullet 0 the target -1 is clamped back to 0, so the first bullet is loaded again rather than
// wrapping to the last. Edits not yet saved are replaced by the file's values.
void CShootControlUI::SelectPreviousBullet()
{
    SelectBullet(m_currentBullet - 1);
}

void CShootControlUI::SelectNextBullet()
{
    // Before the first selection this goes from -1 to 0, the first bullet; at 29 the target 30 is
    // clamped back to 29.
    SelectBullet(m_currentBullet + 1);
}

void CShootControlUI::SaveCurrentBullet()
{
    SaveBullet(m_currentGun, m_currentBullet);
}

// Unlike the selection methods this refuses an index out of range instead of clamping it, so
// saving before any bullet is selected (-1) writes nothing.
void CShootControlUI::SaveBullet(int gun, int bullet)
{
    COptionUI* xCheck = FindOption(X_CHECK);
    COptionUI* yCheck = FindOption(Y_CHECK);
    CEditUI* xEdit = FindEdit(X_EDIT);
    CEditUI* yEdit = FindEdit(Y_EDIT);
    CEditUI* delayEdit = FindEdit(DELAY_EDIT);
    if (gun < 0 || gun >= SHOOT_GUN_COUNT || bullet < 0 || bullet >= SHOOT_BULLET_COUNT || xCheck == nullptr ||
        yCheck == nullptr || xEdit == nullptr || yEdit == nullptr || delayEdit == nullptr) {
        return;
    }
    BulletSetting setting;
    setting.left = xCheck->IsSelected();
    setting.horizontal = DecimalValue(*xEdit);
    setting.up = yCheck->IsSelected();
    setting.vertical = DecimalValue(*yEdit);
    setting.delay = DecimalValue(*delayEdit);
    const CDuiString path = GunFilePath(gun);
    // The whole document is read again and only this bullet's entries are replaced, which keeps
    // the other 29 bullets when the file is written back.
    Json::Value document = m_json.ReadJsonFile(path.GetData());
    WriteBulletEntries(document, bullet, setting);
    m_json.WriteJsonFile(path.GetData(), document);
}

void CShootControlUI::LoadCurrentBullet()
{
    LoadBullet(m_currentGun, m_currentBullet);
}

void CShootControlUI::LoadBullet(int gun, int bullet)
{
    if (gun < 0 || gun >= SHOOT_GUN_COUNT || bullet < 0 || bullet >= SHOOT_BULLET_COUNT) {
        return;
    }
    // The setting is returned by value, so it stays valid after the temporary document is gone.
    const BulletSetting setting = ReadBulletEntries(m_json.ReadJsonFile(GunFilePath(gun).GetData()), bullet);
    ShowDirection(FindOption(X_CHECK), setting.left, LEFT_TEXT, RIGHT_TEXT);
    ShowDirection(FindOption(Y_CHECK), setting.up, UP_TEXT, DOWN_TEXT);
    ShowNumber(FindEdit(X_EDIT), setting.horizontal);
    ShowNumber(FindEdit(Y_EDIT), setting.vertical);
    ShowNumber(FindEdit(DELAY_EDIT), setting.delay);
}

// Goes through SelectBullet, so the number and options are refreshed too, and anything typed but
// not saved is lost.
void CShootControlUI::ReloadBullet()
{
    if (m_currentBullet >= 0) {
        SelectBullet(m_currentBullet);
    }
}

bool CShootControlUI::ResetCurrentGun()
{
    return ResetGun(m_currentGun);
}

bool CShootControlUI::ResetGun(int gun)
{
    if (gun < 0 || gun >= SHOOT_GUN_COUNT) {
        return false;
    }
    const CDuiString source = m_defaultFolder + ShootDataFileName(gun);
    const bool copied = CopyFileThroughTemporary(source.GetData(), GunFilePath(gun).GetData());
    // Runs even when the copy failed, and shows the current gun, not the one passed in: resetting
    // gun 2 while gun 0 is current rereads gun 0's bullet.
    ReloadBullet();
    return copied;
}

bool CShootControlUI::ImportGunFile(const CDuiString& path)
{
    if (path.IsEmpty()) {
        return false;
    }
    const bool copied = CopyFileThroughTemporary(path.GetData(), GunFilePath(m_currentGun).GetData());
    ReloadBullet();
    return copied;
}

bool CShootControlUI::ExportGunFile(const CDuiString& path)
{
    // Copies what was last saved; changes still in the edits are not exported until
    // SaveCurrentBullet has run.
    return !path.IsEmpty() && CopyFileThroughTemporary(GunFilePath(m_currentGun).GetData(), path.GetData());
}

void CShootControlUI::UpdateXDirectionText()
{
    if (COptionUI* check = FindOption(X_CHECK)) {
        check->SetText(check->IsSelected() ? LEFT_TEXT : RIGHT_TEXT);
    }
}

void CShootControlUI::UpdateYDirectionText()
{
    if (COptionUI* check = FindOption(Y_CHECK)) {
        check->SetText(check->IsSelected() ? UP_TEXT : DOWN_TEXT);
    }
}

CControlUI* CreateShootControlUI()
{
    return new CShootControlUI;
}
