#pragma once
// The mouse's shooting-pattern editor: four guns of thirty bullets, one gun
// file each (shoot_data_file.h) in the mouse's data folder, one bullet shown
// at a time. It talks to no device: the mouse's page builds it and the main
// window's shooting actions call it; the mouse's upload reads the files.
//
// A control the layout lacks makes the steps that need it do nothing; a
// bullet is not saved without all five of its controls, so a partial
// layout never writes zeros over a pattern. Every operation runs on the UI
// thread. Options are selected from code without notifications.

#include "device_link/json_file_helper.h"
#include "panels/shoot/shoot_data_file.h"
#include "platform/duilib/layouts.h"

class COptionUI;
class CEditUI;

class CShootControlUI : public CHorizontalLayoutUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;

    // Both end in a separator; set before Init.
    void SetUserFolder(const CDuiString& folder) { m_userFolder = folder; }
    void SetDefaultFolder(const CDuiString& folder) { m_defaultFolder = folder; }
    // A gun file that is missing, empty or does not parse is replaced by its
    // default copy.
    void Init();

    // Clamped to 0..3; shows the gun's picture, loads no bullet.
    void SelectGun(int gun);
    // Clamped to 0..29; shows its number (from 1) and loads it.
    void SelectBullet(int bullet);
    void SelectPreviousBullet();
    void SelectNextBullet();
    int GetCurrentGun() const { return m_currentGun; }
    // -1 until the first selection.
    int GetCurrentBullet() const { return m_currentBullet; }

    // The edits' decimal values and the direction options into the gun file.
    void SaveCurrentBullet();
    void SaveBullet(int gun, int bullet);
    // The gun file's bullet onto the options and edits; zeros, right and
    // down for what the file lacks.
    void LoadCurrentBullet();
    void LoadBullet(int gun, int bullet);

    // Each false, with the gun file as it was, when the source cannot be
    // read or the copy fails; the shown bullet is then loaded again.
    bool ResetCurrentGun();
    bool ResetGun(int gun);
    // Any readable file is taken as it is, JSON or not.
    bool ImportGunFile(const CDuiString& path);
    bool ExportGunFile(const CDuiString& path);

    // The option's caption follows its state: left or right, up or down.
    void UpdateXDirectionText();
    void UpdateYDirectionText();

private:
    CControlUI* FindChild(const CDuiString& name);
    COptionUI* FindOption(const CDuiString& name);
    CEditUI* FindEdit(const wchar_t* name);
    // Selects the one option of the family "prefix + N" (N below count).
    void SelectAmong(const wchar_t* prefix, int count, int selected);
    CDuiString GunFilePath(int gun) const;
    // Reloads the shown bullet, if one is shown.
    void ReloadBullet();

    CDuiString m_userFolder;
    CDuiString m_defaultFolder;
    CJsonFileHelper m_json;
    int m_currentGun = 0;
    int m_currentBullet = -1;
};

CControlUI* CreateShootControlUI();
