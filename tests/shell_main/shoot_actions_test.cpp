// The main window's shooting-pattern actions with the shipped editor on a
// scripted device's page: which devices they serve, the rows of the
// dispatch that reach them, the file dialogs, and the upload's message.

#include <gtest/gtest.h>

#include <vector>

#include "device_link/json_file_helper.h"
#include "panels/shoot/shoot_control.h"
#include "platform/duilib/edit.h"
#include "tests/shell_main/device_page_window.h"
#include "tests/support/temp_folder.h"

namespace {

// A device of any type that answers the shooting-pattern upload as told.
class ScriptedShootDevice : public CHalvornUSBDevice {
public:
    // The call list and the result are held by reference, not copied, so a test can change the
    // fixture's uploadResult after the device is made and the next upload answers with the new
    // value.
    ScriptedShootDevice(int type, std::vector<std::wstring>& calls, const int& uploadResult)
        : m_calls(calls), m_uploadResult(uploadResult)
    {
        SetDeviceType(type, 0);
    }
    // Notes the call and sends nothing, so the size of the list is the number of uploads asked
    // for.
    int UploadShootData() override
    {
        m_calls.push_back(L"UploadShootData");
        return m_uploadResult;
    }

private:
    std::vector<std::wstring>& m_calls;
    const int& m_uploadResult;
};

struct ShownDialog {
    FileDialogKind kind;
    std::wstring description;
    std::wstring pattern;
};

// Stands for a page that is in the window while no device is current; AddDevice treats it apart
// from the real types.
constexpr int NO_DEVICE = 0;

}  // namespace

// Puts the real editor on a scripted device's page and records what leaves it: uploads, message
// boxes and file dialogs. Edits go to files in a temporary folder, while the shipped defaults are
// only read, for comparison. A test calls AddDevice once before it sends any action.
class ShootActions : public DevicePageWindow {
protected:
    void SetUp() override
    {
        DevicePageWindow::SetUp();
        // Every box is answered with 1 at once, so none can block the test. The last field
        // recorded tells whether the main window owned the box.
        window->SetMessageBoxSeam([this](HWND owner, const CDuiString& text, int isKey, int mode) {
            messages.push_back({text.Str(), isKey, mode, owner == window->GetHWND()});
            return 1;
        });
        // The dialog is recorded before it is answered, so a cancelled one counts too. An empty
        // chosenPath answers 0, the cancel; any other path is handed back with 1.
        window->SetFileDialogSeam([this](FileDialogKind kind, const FileDialogFilter& filter, HWND,
                                         CDuiString& path) {
            dialogs.push_back({kind, filter.description, filter.pattern});
            path = chosenPath.c_str();
            return chosenPath.empty() ? 0 : 1;
        });
        defaults = (CPaintManagerUI::GetInstancePath() + L"DefaultData\\").Str();
    }

    // A device of the type with the shooting editor on its page, set up as
    // the mouse's page does it; current unless the type is NO_DEVICE.
    void AddDevice(int type)
    {
        // Without a current device the page still gets the mouse type. The actions would be served
        // for that type, so only the missing current device can be what stops them.
        auto* device = new ScriptedShootDevice(type == NO_DEVICE ? DEVICE_TYPE_MOUSE : type, calls, uploadResult);
        // The window is passed as the builder's callback, which lets it make the ShootControl tag
        // that the XML uses.
        CControlUI* built = CDialogBuilder().Create(L"XML\\CustomControlXML\\ShootControl.xml", nullptr,
                                                    window.get(), &window->GetPaintManager());
        editor = built != nullptr ? static_cast<CShootControlUI*>(built->GetInterface(L"ShootControl")) : nullptr;
        ASSERT_NE(editor, nullptr);
        device->Add(built);
        device->SetShootPanel(editor);
        // Both folders are set before Init, and the first gun and bullet are picked after it, so
        // tests start from gun 0 and bullet 0.
        editor->SetUserFolder((folder.Path() + L"\\").c_str());
        editor->SetDefaultFolder(defaults.c_str());
        editor->Init();
        editor->SelectGun(0);
        editor->SelectBullet(0);
        panelRoot = editor;
        if (type == NO_DEVICE) {
            auto* pages = static_cast<CContainerUI*>(window->GetPaintManager().FindControl(L"device_switch"));
            ASSERT_NE(pages, nullptr);
            // The page joins the switch without being selected, and the check after it makes sure
            // that no device became current.
            pages->Add(device);
            ASSERT_EQ(window->GetCurrentDevice(), nullptr);
            return;
        }
        ShowAsCurrentDevice(device, type);
    }

    std::wstring Gun(int gun) const { return folder.File(ShootDataFileName(gun).Str()); }
    std::wstring Default(int gun) const { return defaults + ShootDataFileName(gun).Str(); }
    // The file is read again on each call, so tests see what was saved and not what the editor
    // holds in memory.
    Json::Value GunEvents(int gun) const { return CJsonFileHelper().ReadJsonFile(Gun(gun).c_str())["Events"]; }
    void TypeInto(const wchar_t* edit, const wchar_t* text) { Child<CEditUI>(edit)->SetText(text); }

    TempFolder folder;
    std::wstring defaults;
    std::vector<std::wstring> calls;
    int uploadResult = 0;
    std::vector<ShownMessage> messages;
    std::vector<ShownDialog> dialogs;
    std::wstring chosenPath;
    CShootControlUI* editor = nullptr;  // owned by the device's page
};

// Only a mouse takes the shooting actions, by cable (type 2) or through its
// receiver (type 6); a shooting editor on any other page is left alone.
class ShootActionsByDevice : public ShootActions, public ::testing::WithParamInterface<int> {};

// Sends one action of each sort: next bullet, choose gun, save and export. A mouse ends at bullet
// 1 and gun 2 with one upload, one dialog and a file; for the others the numbers stay at 0 and no
// file appears.
TEST_P(ShootActionsByDevice, ServeOnlyAMouse)
{
    const int type = GetParam();
    const bool served = type == DEVICE_TYPE_MOUSE || type == DEVICE_TYPE_MOUSE_RECEIVER;
    AddDevice(type);
    Send(DUI_MSGTYPE_CLICK, L"bullet_selected_next");
    Send(DUI_MSGTYPE_SELECTCHANGED, L"shoot_gun_op_2");
    Send(DUI_MSGTYPE_CLICK, L"shootdate_save_btn");
    // The path is set even for devices that aren't served, so a missing file can't be put down to
    // a cancelled dialog.
    chosenPath = folder.File(L"out.shoot");
    Send(DUI_MSGTYPE_CLICK, L"shootdate_export_btn");

    EXPECT_EQ(editor->GetCurrentBullet(), served ? 1 : 0);
    EXPECT_EQ(editor->GetCurrentGun(), served ? 2 : 0);
    EXPECT_EQ(calls.size(), served ? 1u : 0u);
    EXPECT_EQ(dialogs.size(), served ? 1u : 0u);
    EXPECT_EQ(::GetFileAttributesW(chosenPath.c_str()) != INVALID_FILE_ATTRIBUTES, served);
}

INSTANTIATE_TEST_SUITE_P(DeviceTypes, ShootActionsByDevice,
                         ::testing::Values(NO_DEVICE, DEVICE_TYPE_KEYBOARD, DEVICE_TYPE_MOUSE,
                                           DEVICE_TYPE_MOUSE_RECEIVER, DEVICE_TYPE_HEADSET));

// The first save answers 0 and stays silent; the second answers -1 and gives exactly one box,
// owned by the main window, with the text passed as a key.
TEST_F(ShootActions, ThePatternsThatDoNotReachTheMouseAreToldOnce)
{
    AddDevice(DEVICE_TYPE_MOUSE_RECEIVER);
    Send(DUI_MSGTYPE_CLICK, L"shootdate_save_btn");
    EXPECT_TRUE(messages.empty());
    uploadResult = -1;
    Send(DUI_MSGTYPE_CLICK, L"shootdate_save_btn");
    EXPECT_EQ(calls, (std::vector<std::wstring>{L"UploadShootData", L"UploadShootData"}));
    EXPECT_EQ(messages, (std::vector<ShownMessage>{{L"message_text_7", 1, 0, true}}));
}

TEST_F(ShootActions, TheGunAndBulletRowsChooseWhatTheEditorShows)
{
    AddDevice(DEVICE_TYPE_MOUSE);
    Send(DUI_MSGTYPE_SELECTCHANGED, L"shoot_gun_op_2");
    EXPECT_EQ(editor->GetCurrentGun(), 2);
    const Json::Value gun2 = CJsonFileHelper().ReadJsonFile(Default(2).c_str());
    // The delay of bullet 0 is in entry 3, and that of bullet 5, in the test of the edits, is in
    // entry 33: six entries for each bullet.
    EXPECT_EQ(Child<CEditUI>(L"bullet_delay_eidt")->GetText(),
              std::to_wstring(gun2["Events"][3]["Delay"].asInt()))
        << "the gun's bullet is loaded";

    Send(DUI_MSGTYPE_SELECTCHANGED, L"bullet_op_5");
    EXPECT_EQ(editor->GetCurrentBullet(), 5);
    // The caption counts from one, so bullet 5 is shown as 6.
    EXPECT_EQ(Child<CControlUI>(L"bullet_select_index")->GetText(), L"6");
    Send(DUI_MSGTYPE_CLICK, L"bullet_selected_prev");
    EXPECT_EQ(editor->GetCurrentBullet(), 4);
    // The names differ from the earlier ones only in their case, and still reach the same actions.
    SendAs(DUI_MSGTYPE_CLICK, L"BULLET_SELECTED_NEXT");
    EXPECT_EQ(editor->GetCurrentBullet(), 5);
    SendAs(DUI_MSGTYPE_SELECTCHANGED, L"Bullet_Op_29");
    EXPECT_EQ(editor->GetCurrentBullet(), 29);
}

TEST_F(ShootActions, LeavingAnyOfTheBulletsEditsSavesItAndTheOptionsTurnTheirCaptions)
{
    AddDevice(DEVICE_TYPE_MOUSE);
    Send(DUI_MSGTYPE_SELECTCHANGED, L"bullet_op_5");
    const struct {
        const wchar_t* edit;
        const wchar_t* typed;
        int entry;
        const char* field;
        // Bullet 5 starts at entry 5 * 6 = 30. Its x goes to entry 32, while its y and its delay
        // share entry 33 under different fields.
        int stored;
    } edits[] = {{L"bullet_x_eidt", L"7", 32, "Button", 7},
                 {L"bullet_y_eidt", L"8", 33, "Button", 8},
                 {L"bullet_delay_eidt", L"9", 33, "Delay", 9}};
    for (const auto& e : edits) {
        TypeInto(e.edit, e.typed);
        // Setting the text saves nothing by itself; the loss of focus is what writes the file, so
        // it is read only after this.
        Send(DUI_MSGTYPE_KILLFOCUS, e.edit);
        EXPECT_EQ(GunEvents(0)[e.entry][e.field], e.stored) << e.edit;
    }

    auto* x = Child<COptionUI>(L"bullet_x_check");
    auto* y = Child<COptionUI>(L"bullet_y_check");
    // The second argument keeps the option from sending its own notification, so the Send that
    // follows is the only one.
    x->Selected(true, false);
    Send(DUI_MSGTYPE_SELECTCHANGED, L"bullet_x_check");
    EXPECT_EQ(x->GetRawText(), L"mouse_move_to_left_text");
    EXPECT_EQ(y->GetRawText(), L"mouse_move_to_down_text");
    y->Selected(true, false);
    Send(DUI_MSGTYPE_SELECTCHANGED, L"bullet_y_check");
    EXPECT_EQ(y->GetRawText(), L"mouse_move_to_up_text");
    EXPECT_EQ(GunEvents(0)[32]["Action"], "up") << "a direction waits for the next save";
}

TEST_F(ShootActions, ResetImportAndExportActOnTheCurrentGunThroughTheShootFilter)
{
    AddDevice(DEVICE_TYPE_MOUSE);
    Send(DUI_MSGTYPE_SELECTCHANGED, L"shoot_gun_op_1");
    TypeInto(L"bullet_delay_eidt", L"1234");
    Send(DUI_MSGTYPE_KILLFOCUS, L"bullet_delay_eidt");
    const std::string edited = ReadBytes(Gun(1));
    // If the edit had not changed the file, the checks of the reset and the import below would
    // pass without showing anything.
    ASSERT_NE(edited, ReadBytes(Default(1)));

    chosenPath = folder.File(L"saved.shoot");
    Send(DUI_MSGTYPE_CLICK, L"shootdate_export_btn");
    EXPECT_EQ(ReadBytes(chosenPath), edited);

    // The gun goes back to its default between export and import, so the edited bytes can return
    // only from the exported file.
    Send(DUI_MSGTYPE_CLICK, L"shootdate_reset_btn");
    EXPECT_EQ(ReadBytes(Gun(1)), ReadBytes(Default(1)));

    chosenPath.clear();
    Send(DUI_MSGTYPE_CLICK, L"shootdate_import_btn");
    EXPECT_EQ(ReadBytes(Gun(1)), ReadBytes(Default(1))) << "a cancelled dialog imports nothing";
    chosenPath = folder.File(L"saved.shoot");
    Send(DUI_MSGTYPE_CLICK, L"shootdate_import_btn");
    EXPECT_EQ(ReadBytes(Gun(1)), edited);
    // The import also reloads the edit on the page, not just the gun's file.
    EXPECT_EQ(Child<CEditUI>(L"bullet_delay_eidt")->GetText(), L"1234");

    // One export and two imports, the cancelled one included; the reset opens no file dialog.
    ASSERT_EQ(dialogs.size(), 3u);
    const FileDialogKind kinds[] = {FileDialogKind::Save, FileDialogKind::Open, FileDialogKind::Open};
    for (size_t index = 0; index < dialogs.size(); ++index) {
        EXPECT_EQ(dialogs[index].kind, kinds[index]) << index;
        EXPECT_EQ(dialogs[index].description, L"Shoot Files(*.shoot)");
        EXPECT_EQ(dialogs[index].pattern, L"*.shoot;");
    }
}

TEST(ShootActionsTags, TheShootingEditorTagMakesTheEditor)
{
    CMainWnd window;
    // Both spellings have to make the editor, so the tag is matched without regard to case.
    for (const wchar_t* tag : {L"ShootControl", L"shootcontrol"}) {
        CControlUI* control = window.CreateControl(tag);
        ASSERT_NE(control, nullptr);
        EXPECT_NE(control->GetInterface(L"ShootControl"), nullptr);
        // The control was added to no container, so nothing else would delete it.
        delete control;
    }
}
