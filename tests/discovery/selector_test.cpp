/*
 * Checks how the device selector keeps its entries, the selected device, the pages, the power
 * controls and the no-device hint in step. The fixture adds three keyboard entries to a selector
 * tree; the tests then show, hide, remove or step through them and read back the selection. When
 * no entry is shown, there is no current device, the hint appears and both tab controls stand at
 * index 0.
 */
#include "tests/discovery/discovery_fixture.h"

namespace {

class SelectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int index = 0; index < 3; ++index) {
            DeviceIdentity identity;
            identity.VendorId = 0x1111;
            identity.ProductId = static_cast<uint16_t>(0x100 + index);
            identity.DeviceType = DEVICE_TYPE_KEYBOARD;
            devices[index] = new RecordingDevice(DEVICE_TYPE_KEYBOARD);
            // Kind rows 1, 3 and 4: row 2 has no page.
            ui.AddDevice(devices[index], identity, index == 0 ? 1 : index + 2);
        }
    }

    CDeviceSelector& selector() { return ui.selector; }
    CDeviceOptionUI* Entry(int position) { return ui.selector.EntryAt(position); }
    // Returns the position of the first entry that is both shown and selected, or -1. A selected
    // flag left on a hidden entry therefore does not count.
    int Selected()
    {
        for (int position = 0; position < selector().EntryCount(); ++position) {
            if (Entry(position)->IsShown() && Entry(position)->IsDeviceSelected()) {
                return position;
            }
        }
        return -1;
    }
    // Just the first call asks for selection, so a test that starts here has all three shown and
    // entry 0 selected.
    void ShowAll()
    {
        selector().ShowDeviceOption(0, true, true);
        selector().ShowDeviceOption(1, true, false);
        selector().ShowDeviceOption(2, true, false);
    }

    SelectorTree ui;
    RecordingDevice* devices[3] = {};
};

TEST_F(SelectorTest, NothingShownMeansNoCurrentDeviceAndTheNoDeviceHint)
{
    selector().ShowDeviceOption(0, false, false);
    EXPECT_EQ(nullptr, selector().GetCurrentDevice());
    EXPECT_TRUE(ui.noDevice->IsVisible());
    EXPECT_EQ(0, ui.pages->GetCurSel());
    EXPECT_EQ(0, ui.powerControls->GetCurSel());
}

TEST_F(SelectorTest, PreviousAndNextWalkTheShownEntriesWithoutWrapping)
{
    ShowAll();
    selector().ShowDeviceOption(1, false, false);  // the middle device went
    struct Step {
        void (CDeviceSelector::*Action)();
        int Selected;
    };
    const Step steps[] = {
        {&CDeviceSelector::SelectPrevDevice, 0}, {&CDeviceSelector::SelectNextDevice, 2},
        {&CDeviceSelector::SelectNextDevice, 2}, {&CDeviceSelector::SelectPrevDevice, 0},
    };
    // With entry 1 hidden the walk goes 0, 2, 2, 0: stepping back from 0 and forward from 2 stays
    // put, and the hidden middle entry is skipped both ways.
    for (const Step& step : steps) {
        (selector().*step.Action)();
        EXPECT_EQ(step.Selected, Selected());
        EXPECT_EQ(step.Selected, ui.pages->GetCurSel()) << "the page follows";
        EXPECT_EQ(step.Selected, ui.powerControls->GetCurSel()) << "the power control follows";
        EXPECT_EQ(devices[step.Selected], selector().GetCurrentDevice());
    }
}

TEST_F(SelectorTest, RemovingTheSelectedEntrySelectsTheFirstOtherShownOne)
{
    int closed = 0;
    selector().SetBeforeSelectedRemoved([&] { ++closed; });
    ShowAll();
    // Moves the selection to entry 1, so its removal has to pick another: entry 0, the first still
    // shown, and not entry 2.
    selector().ShowDeviceOption(1, true, true);
    selector().RemoveDeviceOption(1);
    EXPECT_FALSE(Entry(1)->IsShown());
    EXPECT_EQ(0, Selected());
    EXPECT_EQ(1, closed);
    EXPECT_FALSE(ui.noDevice->IsVisible());

    selector().RemoveDeviceOption(2);  // not selected: the selection stays
    EXPECT_EQ(0, Selected());
    EXPECT_EQ(1, closed);

    selector().RemoveDeviceOption(0);
    EXPECT_EQ(-1, Selected());
    EXPECT_TRUE(ui.noDevice->IsVisible());
    EXPECT_EQ(0, ui.pages->GetCurSel());
    EXPECT_EQ(0, ui.powerControls->GetCurSel());

    // Positions just outside the range 0 to 2 are ignored.
    selector().RemoveDeviceOption(-1);
    selector().RemoveDeviceOption(3);
    EXPECT_TRUE(ui.noDevice->IsVisible());
}

TEST_F(SelectorTest, ADeviceLeftAloneLeavesLightSync)
{
    ShowAll();
    // Entry 2 is hidden first, which leaves two shown. Removing entry 1 later leaves one, and
    // light sync is then off for all three, the removed one included.
    selector().ShowDeviceOption(2, false, false);
    for (int position : {0, 1}) {
        Entry(position)->SetSynchroChecked(true);
        devices[position]->MainChannel().SetLightSync(true);
    }
    selector().ShowDeviceOption(0, true, true);  // two still ticked: kept
    EXPECT_TRUE(Entry(1)->IsSynchroChecked());
    EXPECT_TRUE(devices[1]->MainChannel().IsLightSync());

    selector().RemoveDeviceOption(1);
    for (int position : {0, 1, 2}) {
        EXPECT_FALSE(Entry(position)->IsSynchroChecked()) << position;
        EXPECT_FALSE(devices[position]->MainChannel().IsLightSync()) << position;
    }
}

TEST_F(SelectorTest, TheWirelessLinkMessageFindsTheEntryByItsDeviceIndex)
{
    // DeviceIndex is the kind row, not the position: 3 means entry 1 and 4 means entry 2. State 1
    // shows the entry and 0 hides it. The cases run in order on one selector, so each starts from
    // the result of the one before.
    struct Case {
        int DeviceIndex, State;
        bool Shown[3];
        int Selected;
    };
    // Entry 0 shown and selected to start with; kind rows 1, 3, 4.
    const Case cases[] = {
        {3, 1, {true, true, false}, 0},    // entry 1 comes up, not selected
        {2, 0, {true, true, false}, 0},    // kind row 2 has no entry: ignored
        {3, 2, {true, true, false}, 0},    // unknown state: ignored
        {1, 0, {false, true, false}, 1},   // entry 0 lost: entry 1 takes over
        {4, 1, {false, true, true}, 1},
    };
    selector().ShowDeviceOption(0, true, true);
    for (const Case& c : cases) {
        selector().OnDeviceOptionCommand(c.DeviceIndex, c.State);
        for (int position = 0; position < 3; ++position) {
            EXPECT_EQ(c.Shown[position], Entry(position)->IsShown())
                << c.DeviceIndex << "/" << c.State << " entry " << position;
        }
        EXPECT_EQ(c.Selected, Selected()) << c.DeviceIndex << "/" << c.State;
    }
}

TEST_F(SelectorTest, ALinkComingUpAloneIsSelected)
{
    // No entry is shown yet, so entry 2, which has kind row 4, takes the selection.
    selector().OnDeviceOptionCommand(4, 1);
    EXPECT_EQ(2, Selected());
    selector().SyncSelectedDeviceOption();
    EXPECT_EQ(2, selector().LastSelectedPosition());
    EXPECT_EQ(DEVICE_TYPE_KEYBOARD, selector().LastSelectedKind());
}

}  // namespace

namespace {

TEST_F(SelectorTest, AnEntryWhosePageIsMissingIsShownButNotSelected)
{
    selector().ShowDeviceOption(0, true, true);
    // Rebinds entry 1 to a layout that does not exist before showing it with a request for
    // selection. The request has no effect, and entry 0 keeps both selection and page.
    Entry(1)->BindTab(L"no_such_layout", 1);
    selector().ShowDeviceOption(1, true, true);
    EXPECT_TRUE(Entry(1)->IsShown());
    EXPECT_FALSE(Entry(1)->IsDeviceSelected());
    EXPECT_EQ(0, Selected());
    EXPECT_EQ(0, ui.pages->GetCurSel());
    EXPECT_FALSE(ui.noDevice->IsVisible());
}

}  // namespace
