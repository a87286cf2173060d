// The keyboard's page with its profile bar on an emulated keyboard: the
// profile is the bar's, and the keyboard's own profile keys and reset reach
// the page and the profile document.

#include "device_link/json_file_helper.h"
#include "device_link/keyboard_profile_data.h"
#include "device_link/text_utils.h"
#include "devices/data_folders.h"
#include "panels/controls/device_key_button.h"
#include "panels/controls/select_panel.h"
#include "panels/light_control.h"
#include "panels/profile/device_profile.h"
#include "platform/duilib/duilib.h"
#include "tests/keyboard/keyboard_fixture.h"
#include "tests/keyboard/keyboard_page_builder.h"
#include "tests/support/wait_for.h"

namespace {

// The settings of profile n start at n * 25, so the mode of profile 2 lies at 2 * 25 + 1 = 51.
constexpr size_t SETTINGS_STRIDE = 25;
constexpr size_t MODE_BYTE = 1;

// Counts the page refreshes.
class PageCountingKeyboard : public CHalvornKeyboardDevice {
public:
    void UpdatePage() override
    {
        // Counted on entry, before the base class refreshes the controls.
        ++pageUpdates;
        CHalvornKeyboardDevice::UpdatePage();
    }
    int pageUpdates = 0;
};

}  // namespace

class KeyboardProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both class names must be known to the factory before the page is built, since the
        // builder creates the light panel and the profile bar by name.
        CControlFactory::GetInstance()->RegistControl(L"CLightControlUI", CreateLightControlUI);
        CControlFactory::GetInstance()->RegistControl(L"CDeviceProfileUI", CreateDeviceProfileUI);
        device = new PageCountingKeyboard;
        // As the page builder sets it: the main window has no profile name to give.
        device->SetProfileName(L"");
        ASSERT_TRUE(BuildKeyboardPage(device, manager));
        panel = device->GetProfilePanel();
        ASSERT_NE(panel, nullptr);
        CHidProtocol& channel = device->MainChannel();
        ASSERT_TRUE(channel.OpenLink(ChannelLink::Cable, keyboard.CommandPath().c_str()));
        channel.SetConnectionType(CONNECTION_TYPE_CABLE);
        channel.SetOpen(true);
        ASSERT_EQ(device->ReadDeviceTables(), CMD_RESULT_OK);
        // The device was given an empty name above. By the end of this set-up it has to carry the
        // id of the bar's current profile, which the first test checks.
        device->LoadProfile();
    }
    void TearDown() override
    {
        // TearDown runs before the members are destroyed, so the notification link closes while
        // the device and the emulated bus still exist. It also runs for tests that never opened
        // the link.
        device->CloseSyncInterface(DEVICE_TYPE_KEYBOARD);
    }

    std::wstring Folder() const { return userRoot.File(L"QORANT\\keyboard\\"); }
    // An empty id would give a document named just \".Json\". Tests look for that file to prove
    // that nothing was saved without an id.
    std::wstring DocumentOf(const CDuiString& id) const { return Folder() + id.Str() + L".Json"; }
    uint8_t StoredMode(const std::wstring& document) const
    {
        // Loads the document afresh on each call, so it can be polled and never reflects unsaved
        // state of the device.
        CKeyboardProfiledata data;
        data.LoadDevice(document.c_str());
        return data.GetLightInfo().mode;
    }
    void OpenNotifications()
    {
        // A failed assertion in a helper ends the helper and marks the test failed, but the
        // calling test goes on.
        ASSERT_TRUE(device->OpenSyncInterface(keyboard.NotificationPath().c_str(), DEVICE_TYPE_KEYBOARD));
    }
    // Plays the UI thread until the condition holds.
    template <typename Condition>
    bool DrainUntil(Condition condition)
    {
        return WaitFor([&]() {
            // Drained before each look at the condition, so a request handled in this round
            // already counts.
            device->DrainSyncRequests();
            return condition();
        });
    }

    TempFolder userRoot;
    KeyboardSkinScope skin{userRoot.Path()};
    DeviceEmulator bus;
    EmulatedKeyboard keyboard{bus};
    EmulatorSeamScope seam{bus};
    CPaintManagerUI manager;
    PageCountingKeyboard* device = nullptr;  // owned by the manager
    CDeviceProfileUI* panel = nullptr;       // owned by the page
};

TEST_F(KeyboardProfileTest, TheProfileDocumentIsNamedByTheProfileBarsId)
{
    const CDuiString id = panel->GetCurrentProfileId();
    ASSERT_FALSE(id.IsEmpty());
    // Name, path and file on disk must all follow from the bar's id.
    EXPECT_EQ(device->GetProfileName().Str(), id.Str());
    EXPECT_EQ(device->GetProfilePath().Str(), DocumentOf(id));
    EXPECT_NE(GetFileAttributesW(DocumentOf(id).c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesW((Folder() + L".Json").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(GetFileAttributesW((Folder() + L"ProfileList.ini").c_str()), INVALID_FILE_ATTRIBUTES);
    auto* lighting = static_cast<COptionUI*>(manager.FindControl(L"deng_Op_tab"));
    EXPECT_TRUE(lighting->IsSelected());
    EXPECT_FALSE(manager.FindControl(L"cursor_Op_tab")->IsOwnVisible());
}

TEST_F(KeyboardProfileTest, ProfileKeysOfTheKeyboardMakeItsProfileCurrentAndRefreshThePage)
{
    const struct {
        int usage;
        int profile;  // -1: unchanged
    } rows[] = {{0x1002, 2}, {0x1105, 5}, {0x1203, -1}, {0x0F04, -1}, {0x100F, 15}};
    for (const auto& row : rows) {
        // Read anew for each row, because the rows build on each other: a refused key must keep
        // the profile of the row before.
        const int before = device->GetSettingsMirror().profile;
        const int updates = device->pageUpdates;
        device->OnProfileSwitched(row.usage);
        EXPECT_EQ(device->GetSettingsMirror().profile, row.profile < 0 ? before : row.profile) << row.usage;
        EXPECT_EQ(device->pageUpdates, updates + (row.profile < 0 ? 0 : 1)) << row.usage;
    }
    // 0x1003 has the form accepted above and would select profile 3. With the channel closed, the
    // 15 left by the last row stays and the page is not refreshed.
    device->MainChannel().SetOpen(false);
    const int updates = device->pageUpdates;
    device->OnProfileSwitched(0x1003);
    EXPECT_EQ(device->GetSettingsMirror().profile, 15) << "closed channel";
    EXPECT_EQ(device->pageUpdates, updates);
}

TEST_F(KeyboardProfileTest, ProfileSwitchedOnTheKeyboardReachesThePageAndTheSelectedProfilesDocument)
{
    const CDuiString id = panel->GetCurrentProfileId();
    // The position in the profile bar and the keyboard's own profile number are separate. This one
    // is kept to show that a switch on the keyboard does not move the bar.
    const int selected = panel->GetSelectedProfileIndex();
    // Gives the keyboard's profile 2 a mode of its own, 9, so the read-back below can be traced to
    // that record.
    keyboard.SetMemory(KEYBOARD_SETTINGS, 2 * SETTINGS_STRIDE + MODE_BYTE, {9});
    OpenNotifications();
    const int updates = device->pageUpdates;
    keyboard.SwitchProfile(2);
    // The notification arrives through the sync interface and takes effect when the requests are
    // drained, so the test waits for the page count to rise before it checks the profile.
    ASSERT_TRUE(DrainUntil([&]() { return device->pageUpdates > updates; }));
    EXPECT_EQ(device->GetSettingsMirror().profile, 2);

    // The read-back the keyboard asked for, as the selector entry's timer runs it.
    device->SyncFromDevice();
    EXPECT_EQ(device->GetLightState().mode, 9);
    EXPECT_EQ(StoredMode(DocumentOf(id)), 9) << "the document under the profile's id";
    // The settings of the keyboard's profile 2 went into the document of the profile selected in
    // the bar, and that selection has not changed.
    EXPECT_EQ(panel->GetSelectedProfileIndex(), selected);
    EXPECT_EQ(panel->GetCurrentProfileId().Str(), id.Str());
    EXPECT_EQ(GetFileAttributesW((Folder() + L".Json").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(KeyboardProfileTest, ResetOnTheKeyboardReturnsTheSelectedProfileToTheDefaults)
{
    panel->NewProfile();
    panel->SelectProfile(1, false);
    // SelectProfile with false leaves the device on its former profile name, so the test moves the
    // device to the new profile itself before loading it.
    device->SetProfileName(panel->GetCurrentProfileId());
    device->LoadProfile();
    const CDuiString id = panel->GetCurrentProfileId();
    const uint8_t shipped = StoredMode(device->GetDefaultProfilePath().GetData());
    LightInfoRecord light = device->GetLightState();
    // Picks a mode that surely differs from the shipped one: 4 if that is 3, otherwise 3.
    light.mode = static_cast<uint8_t>(shipped == 3 ? 4 : 3);
    device->SetLightState(light);
    ASSERT_TRUE(device->SaveProfile());
    // Without this difference the wait below would hold at once, even if the reset did nothing.
    ASSERT_NE(StoredMode(DocumentOf(id)), shipped);

    OpenNotifications();
    keyboard.SendNotification(0x0402);
    ASSERT_TRUE(DrainUntil([&]() { return StoredMode(DocumentOf(id)) == shipped; }));
    EXPECT_EQ(device->GetLightState().mode, shipped) << "the reset profile is loaded";
    const Json::Value document = CJsonFileHelper().ReadJsonFile(DocumentOf(id).c_str());
    // The reset replaces the light settings but must keep the identity of the profile in the
    // document.
    EXPECT_EQ(document["profilename"].asString(), "profile2") << "its name and id stay";
    EXPECT_EQ(Utf8ToDuiString(document["profileUUID"].asString()).Str(), id.Str());
    EXPECT_EQ(panel->GetCurrentProfileId().Str(), id.Str());
}

TEST_F(KeyboardProfileTest, ReadBackOfANewCustomGroupStoresItInTheProfileBarsCurrentProfile)
{
    panel->NewProfile();
    panel->SelectProfile(1, false);
    const CDuiString id = panel->GetCurrentProfileId();
    // The device must still be on the former profile here, otherwise the test could not show that
    // the read-back itself moves it to the bar's current one.
    ASSERT_NE(device->GetProfileName().Str(), id.Str());
    constexpr size_t CUSTOM_GROUP_BYTE = 25;
    // Makes profile 0 the active one, so the mode and custom group bytes set next are plain
    // offsets from the start of the settings.
    keyboard.SetMemory(KEYBOARD_SETTINGS, 0, {0});
    keyboard.SetMemory(KEYBOARD_SETTINGS, MODE_BYTE, {20});
    keyboard.SetMemory(KEYBOARD_SETTINGS, CUSTOM_GROUP_BYTE, {2});

    device->SyncFromDevice();

    EXPECT_EQ(device->GetProfileName().Str(), id.Str());
    EXPECT_EQ(device->GetProfilePath().Str(), DocumentOf(id));
    EXPECT_EQ(StoredMode(DocumentOf(id)), 20);
}
