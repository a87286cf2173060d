/*
 * Builds the shooting-pattern panel without a window and gives the tests ways to fill its
 * controls, read them and inspect the gun files behind them. SetUp prepares the folders and the
 * resource path, so a test can place gun files or change the folders before it calls Load, which
 * builds the panel and lets Init work on what is there. Afterwards Type changes the controls, the
 * panel's own methods move values to and from the files, and ShownBullet and ReadGun show both
 * sides.
 */
#include "tests/shoot_panel/shoot_panel_fixture.h"

#include <algorithm>

#include "device_link/json_file_helper.h"
#include "panels/shoot/shoot_data_file.h"

namespace {

const wchar_t PANEL_LAYOUT[] = L"XML\\CustomControlXML\\ShootControl.xml";

}  // namespace

void ShootPanelTest::SetUp()
{
    // The resource path is shared by all paint managers, so it is remembered here and put back in
    // TearDown.
    m_previousResources = CPaintManagerUI::GetResourcePath();
    CPaintManagerUI::SetResourcePath((CPaintManagerUI::GetInstancePath() + L"skin\\").GetData());
    CControlFactory::GetInstance()->RegistControl(L"CShootControlUI", CreateShootControlUI);
    // The panel's user folder must exist before Init copies default files into it.
    CreateDirectoryW(root.File(L"mouse").c_str(), nullptr);
    userFolder = root.File(L"mouse\\");
    defaultFolder = (CPaintManagerUI::GetInstancePath() + L"DefaultData\\").Str();
}

void ShootPanelTest::TearDown()
{
    CPaintManagerUI::SetResourcePath(m_previousResources);
}

void ShootPanelTest::Load()
{
    CControlUI* built = CDialogBuilder().Create(PANEL_LAYOUT, nullptr, nullptr, &manager);
    ASSERT_NE(built, nullptr);
    // Child searches through the manager, so it works only after the tree is attached.
    ASSERT_TRUE(manager.AttachDialog(built));
    panel = static_cast<CShootControlUI*>(built->GetInterface(L"ShootControl"));
    ASSERT_NE(panel, nullptr);
    // Both folders must be known before Init, which seeds the gun files from the defaults.
    panel->SetUserFolder(userFolder.c_str());
    panel->SetDefaultFolder(defaultFolder.c_str());
    panel->Init();
    panel->SelectGun(0);
    panel->SelectBullet(0);
}

std::wstring ShootPanelTest::GunPath(int gun) const
{
    return userFolder + ShootDataFileName(gun).Str();
}

std::wstring ShootPanelTest::DefaultPath(int gun) const
{
    return defaultFolder + ShootDataFileName(gun).Str();
}

Json::Value ShootPanelTest::ReadGun(int gun) const
{
    return CJsonFileHelper().ReadJsonFile(GunPath(gun).c_str());
}

std::vector<std::wstring> ShootPanelTest::UserFiles() const
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found = {};
    HANDLE search = ::FindFirstFileW((userFolder + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        // Leaves out subfolders, including the "." and ".." entries a search returns.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            names.push_back(found.cFileName);
        }
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

// The captions are read raw, which gives the language key and not a translated text.
ShootPanelTest::Shown ShootPanelTest::ShownBullet()
{
    auto* x = Child<COptionUI>(L"bullet_x_check");
    auto* y = Child<COptionUI>(L"bullet_y_check");
    return {x->IsSelected(),
            x->GetRawText().Str(),
            y->IsSelected(),
            y->GetRawText().Str(),
            Child<CEditUI>(L"bullet_x_eidt")->GetText().Str(),
            Child<CEditUI>(L"bullet_y_eidt")->GetText().Str(),
            Child<CEditUI>(L"bullet_delay_eidt")->GetText().Str()};
}

// Changes the controls alone; a gun file changes when the test then calls SaveCurrentBullet.
void ShootPanelTest::Type(bool left, const wchar_t* horizontal, bool up, const wchar_t* vertical,
                          const wchar_t* delay)
{
    Child<COptionUI>(L"bullet_x_check")->Selected(left, false);
    Child<COptionUI>(L"bullet_y_check")->Selected(up, false);
    Child<CEditUI>(L"bullet_x_eidt")->SetText(horizontal);
    Child<CEditUI>(L"bullet_y_eidt")->SetText(vertical);
    Child<CEditUI>(L"bullet_delay_eidt")->SetText(delay);
}
