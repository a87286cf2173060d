/*
 * Drives a device selector entry with a simulated clock, a simulated keyboard and a main window
 * that records its messages. The usual path is to open the main channel by cable or receiver,
 * start the sync timer and advance the clock: at 500 ms a reachable device is attached, and from
 * then on timers send light frames, read status and, through the receiver, watch the link. Other
 * tests arm one timer directly. The later tests follow a frame on to the picture of the device,
 * where pacing and visibility decide what repaints.
 */
#include <gtest/gtest.h>

#include "tests/devices/device_fixture.h"

namespace {

using LinkMessages = std::vector<std::pair<WPARAM, LPARAM>>;

}  // namespace

TEST_F(SelectorEntryTest, WiredDeviceComesOnlineAndStreamsEveryFiveMs)
{
    OpenMainChannel(Via::Cable);
    device.SetLedCount(2);
    device.SetLedColor(0, 0xFF102030);  // full brightness
    entry->StartSyncTimer();
    clock.Advance(499);
    EXPECT_EQ(device.CountOf("attached"), 0);
    clock.Advance(1);
    EXPECT_EQ(device.CountOf("attached"), 1);
    EXPECT_EQ(keyboard.Counters().Frames, 0);
    clock.Advance(5);
    EXPECT_EQ(keyboard.Counters().Frames, 1);
    // The colour goes out lowest byte first, each byte scaled by the top one: 0x30, 0x20 and 0x10
    // become 0x2F, 0x1F and 0x0F, because multiplying by 255 and shifting by 8 loses a little even
    // at full brightness.
    const std::vector<uint8_t> frame = keyboard.Memory(KEYBOARD_FRAME);
    EXPECT_EQ(frame[0], 0x2F);  // 0x30 * 255 >> 8
    EXPECT_EQ(frame[1], 0x1F);
    EXPECT_EQ(frame[2], 0x0F);
    clock.Advance(50);
    EXPECT_EQ(keyboard.Counters().Frames, 11);
    // No link watch and no link message on the cable; no status without a
    // power display.
    clock.Advance(10000);
    EXPECT_EQ(keyboard.Counters().OnlineQueries, 0);
    EXPECT_TRUE(mainWindow.messages.empty());
    EXPECT_EQ(device.CountOf("status"), 0);
    EXPECT_EQ(device.CountOf("attached"), 1);
}

TEST_F(SelectorEntryTest, StatusTimerReadsThePowerReportAndKeepsGoingAfterRemoval)
{
    OpenMainChannel(Via::Cable);
    device.SetPowerState(1);
    entry->StartSyncTimer();
    clock.Advance(500 + 50);
    EXPECT_EQ(device.CountOf("status"), 1);
    EXPECT_EQ(keyboard.Counters().StatusReads, 1);
    // The status timer keeps its pace: each further 20000 ms adds one status event, giving 2, 3
    // and 4. Only the first of these reaches the keyboard, because the channel is closed
    // afterwards and StatusReads stays at 2.
    clock.Advance(20000);
    EXPECT_EQ(keyboard.Counters().StatusReads, 2);

    device.MainChannel().SetOpen(false);  // removal
    const int framesAtRemoval = device.framesSent;
    clock.Advance(20000);
    EXPECT_EQ(device.CountOf("status"), 3);
    EXPECT_EQ(keyboard.Counters().StatusReads, 2);
    // The frame timer fired once more, found the channel closed and stopped.
    EXPECT_EQ(device.framesSent, framesAtRemoval + 1);
    clock.Advance(20000);
    EXPECT_EQ(device.framesSent, framesAtRemoval + 1);
    EXPECT_EQ(device.CountOf("status"), 4);
}

TEST_F(SelectorEntryTest, ReachableWirelessDeviceFramesEvery500msAndWatchesItsLink)
{
    OpenMainChannel(Via::Receiver);
    entry->StartSyncTimer();
    clock.Advance(500);
    EXPECT_EQ(device.CountOf("attached"), 1);
    EXPECT_EQ(mainWindow.messages, (LinkMessages{{4, 1}}));
    const int framesAtAttach = device.framesSent;
    clock.Advance(5);
    EXPECT_EQ(device.framesSent, framesAtAttach + 1);
    clock.Advance(499);
    EXPECT_EQ(device.framesSent, framesAtAttach + 1);
    clock.Advance(1);
    EXPECT_EQ(device.framesSent, framesAtAttach + 2);
    // Frames are not sent through the receiver.
    EXPECT_EQ(keyboard.Counters().Frames, 0);

    // 505 ms have passed since the attach, so the next advance ends at 2499 ms, past the first
    // watch at 2000 ms. Another 3000 ms must bring exactly one more query.
    const int queriesAtAttach = keyboard.Counters().OnlineQueries;
    clock.Advance(1994);  // link watch at 2000 ms after attach
    EXPECT_EQ(keyboard.Counters().OnlineQueries, queriesAtAttach + 1);
    clock.Advance(3000);
    EXPECT_EQ(keyboard.Counters().OnlineQueries, queriesAtAttach + 2);
    // Reachable with the entry shown: nothing to tell.
    EXPECT_EQ(mainWindow.messages.size(), 1u);

    keyboard.SetReachable(false);
    clock.Advance(3000);
    EXPECT_EQ(mainWindow.messages, (LinkMessages{{4, 1}, {4, 0}}));
}

TEST_F(SelectorEntryTest, UnreachableWirelessDeviceWaitsHiddenUntilTheReceiverReachesIt)
{
    keyboard.SetReachable(false);
    OpenMainChannel(Via::Receiver);
    entry->StartSyncTimer();
    clock.Advance(500);
    EXPECT_FALSE(entry->IsShown());
    EXPECT_EQ(mainWindow.messages, (LinkMessages{{4, 0}}));
    // 6000 ms of waiting must neither repeat the message nor attach the device. The attach is put
    // off until the receiver reaches the keyboard, and by then the second message has been sent
    // too.
    clock.Advance(6000);
    EXPECT_EQ(mainWindow.messages.size(), 1u);
    EXPECT_EQ(device.CountOf("attached"), 0);

    keyboard.SetReachable(true);
    clock.Advance(3000);
    EXPECT_EQ(mainWindow.messages, (LinkMessages{{4, 0}, {4, 1}}));
    EXPECT_EQ(device.CountOf("attached"), 1);
}

TEST_F(SelectorEntryTest, WatchReportsALinkThatCameBackToAHiddenEntry)
{
    device.SetPowerState(1);
    OpenMainChannel(Via::Receiver);
    entry->StartSyncTimer();
    clock.Advance(500);
    entry->SetVisible(false);  // the main window hid it after a lost link
    // Clearing both records leaves just what happens from here on. The link never went down, so
    // the message comes from the mismatch between a reachable device and a hidden entry.
    mainWindow.messages.clear();
    device.ClearEvents();
    clock.Advance(2000);
    EXPECT_EQ(mainWindow.messages, (LinkMessages{{4, 1}}));
    EXPECT_GE(device.CountOf("status"), 1);
}

TEST_F(SelectorEntryTest, PictureRepaintsOnlyWhenSelectedPreviewedAndLinked)
{
    OpenMainChannel(Via::Cable);
    device.SetLedCount(1);
    struct Case {
        bool selected;
        bool preview;
        bool linked;
        bool repainted;
    };
    const Case cases[] = {
        {true, true, true, true},    {false, true, true, false}, {true, false, true, false},
        {true, true, false, false},  {false, false, true, false},
    };
    for (const Case& c : cases) {
        // From a picture in sight, which has nothing to catch up on.
        deviceOption->Selected(true);
        // This settling frame is needed because a picture that was out of sight repaints once when
        // it is seen again, even without the preview. The second case hides it, so the third would
        // otherwise repaint and fail.
        device.SetLightPreview(0);
        entry->SetLinkedControl(picture);
        entry->ArmTimer(TIMER_LIGHT_FRAME, 5);
        clock.Advance(5);
        deviceOption->Selected(c.selected);
        device.SetLightPreview(c.preview ? 1 : 0);
        entry->SetLinkedControl(c.linked ? picture : nullptr);
        picture->repaints = 0;
        const int frames = keyboard.Counters().Frames;
        entry->ArmTimer(TIMER_LIGHT_FRAME, 5);
        clock.Advance(5);
        EXPECT_EQ(picture->repaints > 0, c.repainted)
            << c.selected << c.preview << c.linked;
        // The frame goes out whatever the page shows.
        EXPECT_EQ(keyboard.Counters().Frames, frames + 1);
    }
}

TEST_F(SelectorEntryTest, FrameTimerRestsWhileLightOutputIsOffAndResumesWhenItIsSwitchedOn)
{
    OpenMainChannel(Via::Cable);
    device.SetLedCount(2);
    entry->StartSyncTimer();
    clock.Advance(500 + 5);
    const int framesAtOff = keyboard.Counters().Frames;
    ASSERT_EQ(framesAtOff, 1);

    device.SetLightOutput(0);
    clock.Advance(5);  // this turn finds output off and does not re-arm
    // Read after the turn that found output off, so that this turn cannot be taken for a later
    // one.
    const int turnsAtOff = device.framesSent;
    EXPECT_EQ(clock.RunningCount(), 0u);
    clock.Advance(10000);
    EXPECT_EQ(device.framesSent, turnsAtOff);

    device.SetLightOutput(1);
    EXPECT_EQ(clock.RunningCount(), 1u);
    clock.Advance(5);
    EXPECT_EQ(keyboard.Counters().Frames, framesAtOff + 1);
    device.SetLightOutput(1);  // already running: still one frame per 5 ms
    // Ten frames in 50 ms; a second timer armed by the repeated call would give more.
    clock.Advance(50);
    EXPECT_EQ(keyboard.Counters().Frames, framesAtOff + 11);

    // Output back on after removal arms nothing.
    device.SetLightOutput(0);
    clock.Advance(5);
    device.MainChannel().SetOpen(false);
    // Switching output on starts the frame timer again only while the main channel is open, so a
    // removed device gets no new turns.
    device.SetLightOutput(1);
    EXPECT_EQ(clock.RunningCount(), 0u);
}

TEST_F(SelectorEntryTest, LightIsWatchedWhileItsFramesAreStreamedOrItsPictureIsOnView)
{
    device.SetLedCount(1);
    struct Case {
        Via via;
        bool selected;
        bool preview;
        bool linked;
        bool watched;
    };
    // Through the receiver no frames are sent, so the light matters just for the picture and all
    // three conditions must hold. On the cable the frames need it, so it is watched even with all
    // three off.
    const Case cases[] = {
        {Via::Receiver, true, true, true, true},    {Via::Receiver, false, true, true, false},
        {Via::Receiver, true, false, true, false},  {Via::Receiver, true, true, false, false},
        {Via::Cable, false, false, false, true},
    };
    for (const Case& c : cases) {
        device.MainChannel().Close();
        OpenMainChannel(c.via);
        deviceOption->Selected(c.selected);
        device.SetLightPreview(c.preview ? 1 : 0);
        entry->SetLinkedControl(c.linked ? picture : nullptr);
        // Starting from the opposite value makes sure that the frame turn itself sets the flag in
        // every case.
        device.SetLightWatched(!c.watched);
        entry->ArmTimer(TIMER_LIGHT_FRAME, 5);
        clock.Advance(5);
        EXPECT_EQ(device.IsLightWatched(), c.watched)
            << (c.via == Via::Cable) << c.selected << c.preview << c.linked;
    }
}

TEST_F(SelectorEntryTest, ReadBackTimerAsksTheDeviceOnce)
{
    OpenMainChannel(Via::Cable);
    entry->ArmTimer(TIMER_READ_ACTIVE_PROFILE, 50);
    clock.Advance(500);
    EXPECT_EQ(device.CountOf("read back"), 1);
}

TEST_F(SelectorEntryTest, IconSetsFollowTheKind)
{
    struct Case {
        int kind;
        int subKind;
        const wchar_t* prefix;
    };
    // Kind 3 is split by its sub-kind, while kind 1 keeps its set even with sub-kind 5. Kinds 4
    // and 7 share one set, and kinds 0, 6 and 8 get the unknow images.
    const Case cases[] = {
        {1, 5, L"kb"},   {2, 0, L"ms"},  {3, 0, L"hard_mp"}, {3, 1, L"soft_mp"},
        {4, 0, L"hd"},   {7, 0, L"hd"},  {5, 0, L"hub"},     {6, 0, L"unknow"},
        {0, 0, L"unknow"}, {8, 0, L"unknow"},
    };
    for (const Case& c : cases) {
        entry->SetDeviceType(c.kind, c.subKind);
        const CDuiString prefix = CDuiString(L"common/device_ico/") + c.prefix;
        EXPECT_EQ(deviceOption->GetNormalImage(), prefix + L"_device_normal.png") << c.prefix;
        EXPECT_EQ(deviceOption->GetSelectedImage(), prefix + L"_device_selected.png");
        EXPECT_EQ(deviceOption->GetDisabledImage(), prefix + L"_device_normal.png");
        EXPECT_EQ(deviceOption->GetToolTip(), CDuiString(c.prefix) + L"_device_name_text");
        EXPECT_EQ(entry->GetSynchroSelectedImage(), prefix + L"_device_synchro_selected.png");
    }
    // A sub-kind outside the known two changes the images to the fallback but not the stored kind.
    entry->SetDeviceType(3, 2);
    EXPECT_EQ(entry->GetDeviceType(), 3);
    EXPECT_EQ(deviceOption->GetNormalImage(), L"common/device_ico/unknow_device_normal.png");
}

TEST_F(SelectorEntryTest, SynchroStateSwitchesTheOptionImages)
{
    entry->SetDeviceType(1, 0);
    entry->SetSynchroChecked(true);
    EXPECT_TRUE(entry->IsSynchroChecked());
    EXPECT_EQ(deviceOption->GetNormalImage(), L"common/device_ico/kb_device_synchro_normal.png");
    EXPECT_EQ(deviceOption->GetSelectedImage(),
              L"common/device_ico/kb_device_synchro_selected.png");
    entry->ShowSynchro(false);
    EXPECT_FALSE(synchroCheck->IsOwnVisible());
    entry->SetSynchroChecked(false);
    EXPECT_EQ(deviceOption->GetNormalImage(), L"common/device_ico/kb_device_normal.png");
}

TEST_F(SelectorEntryTest, KeyNameGroupAndBoundTab)
{
    entry->SetDeviceKey(L"KB", 2);
    // A null key and a negative index leave the stored values alone, so KB and 2 survive this
    // call.
    entry->SetDeviceKey(nullptr, -1);
    EXPECT_EQ(entry->GetDeviceKey(), L"KB");
    EXPECT_EQ(entry->GetDeviceKeyIndex(), 2);
    entry->SetDeviceName(L"Keyboard");
    EXPECT_EQ(nameLabel->GetText(), L"Keyboard");
    entry->BindTab(L"device_pages", 3);
    EXPECT_EQ(entry->GetBindTabIndex(), 3);
    EXPECT_EQ(entry->GetBindTabName(), L"device_pages");
    entry->SetDeviceSelected(true);
    EXPECT_TRUE(entry->IsDeviceSelected());
    EXPECT_EQ(device.GetOptionControl(), entry);
}

TEST(SelectorEntryWithoutChildrenTest, MissingChildrenMakeTheOperationsDoNothing)
{
    CDeviceOptionUI entry;
    EXPECT_EQ(entry.GetBindTabIndex(), -1);
    EXPECT_FALSE(entry.IsDeviceSelected());
    EXPECT_FALSE(entry.IsSynchroChecked());
    entry.SetDeviceName(L"x");
    // Without an option child the entry still sets its own normal image.
    entry.SetDeviceType(1, 0);
    EXPECT_EQ(entry.GetNormalImage(), L"common/device_ico/kb_device_normal.png");
    EXPECT_STREQ(entry.GetClass(), L"DeviceOption");
}

namespace {

class NotificationRecorder : public INotifyUI {
public:
    void Notify(TNotifyUI& msg) override { notices.emplace_back(msg.sType, msg.pSender); }
    std::vector<std::pair<CDuiString, CControlUI*>> notices;
};

}  // namespace

TEST_F(SelectorEntryTest, ActivationNotifiesASelectionChangeFromTheEntry)
{
    NotificationRecorder recorder;
    // The manager is given a pointer to a recorder on this stack frame, so the recorder has to be
    // removed before the test returns.
    manager.AddNotifier(&recorder);
    EXPECT_TRUE(entry->Activate());
    ASSERT_EQ(recorder.notices.size(), 1u);
    EXPECT_EQ(recorder.notices[0].first, L"selectchanged");
    EXPECT_EQ(recorder.notices[0].second, entry);

    entry->SetVisible(false);
    EXPECT_FALSE(entry->Activate());
    EXPECT_EQ(recorder.notices.size(), 1u);
    manager.RemoveNotifier(&recorder);
}

TEST(DisplayFramePacerTest, FrameTimeFollowsTheRefreshRateRoundedUp)
{
    // 1000 ms divided by the rate and rounded up: 75 Hz gives 13.3, so 14. Rates 0 and 1 get the
    // 17 ms of 60 Hz, which avoids a division by zero and a frame of a whole second.
    const std::pair<int, DWORD> cases[] = {{0, 17}, {1, 17}, {2, 500}, {60, 17}, {75, 14}, {144, 7}, {1000, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(FrameMsOfRefreshRate(c.first), c.second) << c.first;
    }
}

TEST(DisplayFramePacerTest, LetsOneRepaintThroughPerDisplayFrame)
{
    CDisplayFramePacer pacer(16);
    struct Case {
        DWORD nowMs;
        bool due;
    };
    // Frames every 5 ms: the first goes through, then one 16 ms or more
    // after the last one let through; the clock may wrap.
    const Case cases[] = {{5, true}, {10, false}, {20, false}, {21, true}, {36, false}, {37, true}};
    // Times count from the last repaint let through, not from the last call: 20 is 15 ms after 5
    // and refused, 21 is 16 ms after it and passes, and the wait then runs from 21.
    for (const Case& c : cases) {
        EXPECT_EQ(pacer.RepaintDue(c.nowMs), c.due) << c.nowMs;
    }
    // The elapsed time has to survive the wrap of the 32-bit clock: from 0xFFFFFFF8 to 7 is 15 ms,
    // too early, and to 8 is 16 ms, due.
    CDisplayFramePacer wrapping(16);
    EXPECT_TRUE(wrapping.RepaintDue(0xFFFFFFF8u));
    EXPECT_FALSE(wrapping.RepaintDue(0x00000007u));
    EXPECT_TRUE(wrapping.RepaintDue(0x00000008u));
}

TEST_F(SelectorEntryTest, PictureRepaintsTheKeysWhoseColourChangedOncePerDisplayFrame)
{
    OpenMainChannel(Via::Cable);
    device.SetLedCount(3);
    auto* keys = new CContainerUI;
    CountingKeyButton* leds[3] = {};
    for (int index = 0; index < 3; ++index) {
        leds[index] = new CountingKeyButton;
        // The name light_N ties a button to LED N, and is put in place before WirePageButtons goes
        // through the page.
        leds[index]->SetUserData((L"light_" + std::to_wstring(index)).c_str());
        keys->Add(leds[index]);
    }
    root->Add(keys);
    device.WirePageButtons(keys, false);
    entry->SetLinkedControl(keys);
    deviceOption->Selected(true);
    device.SetLightPreview(1);
    const UINT displayFrame = DisplayFrameMs();

    // The first frame replaces the white of the wiring: all three repaint.
    entry->ArmTimer(TIMER_LIGHT_FRAME, 5);
    clock.Advance(5);
    for (CountingKeyButton* led : leds) {
        EXPECT_EQ(led->repaints, 1);
    }
    // LED 1 moves: the frames of the same display frame repaint nothing,
    // the first frame after it repaints LED 1 only.
    device.SetLedColor(1, 0xFF0000FF);
    clock.Advance(5);
    EXPECT_EQ(leds[1]->repaints, 1);
    // A whole display frame later a repaint is allowed again. The change of LED 1 must not be
    // lost, although the frame that brought it repainted nothing.
    clock.Advance(displayFrame);
    EXPECT_EQ(leds[0]->repaints, 1);
    EXPECT_EQ(leds[1]->repaints, 2);
    EXPECT_EQ(leds[2]->repaints, 1);
    EXPECT_EQ(leds[1]->GetLedColor(), 0x0000FFu);  // red | blue << 8 | green << 16

    // An effect that moves LED 0 and LED 2 on every 5 ms frame repaints
    // both once per display frame, and no more.
    const int before0 = leds[0]->repaints;
    const int before2 = leds[2]->repaints;
    constexpr UINT EFFECT_MS = 400;
    for (UINT elapsed = 0; elapsed < EFFECT_MS; elapsed += 5) {
        // Steps of 5 masked to a byte never repeat from one frame to the next, even at the wrap
        // from 255 to 4, so the effect keeps changing the colour.
        const uint32_t level = 0xFF000000u | (elapsed & 0xFF);
        device.SetLedColor(0, level);
        device.SetLedColor(2, level);
        clock.Advance(5);
    }
    const int repaints0 = leds[0]->repaints - before0;
    EXPECT_EQ(leds[2]->repaints - before2, repaints0);
    // A repaint waits for the first 5 ms frame once the display frame is over, so its period lies
    // between displayFrame and displayFrame + 5. With 17 ms that is one every 20 ms, about 20 in
    // 400 ms, inside the bounds of 17 and 24.
    EXPECT_LE(repaints0, static_cast<int>(EFFECT_MS / displayFrame) + 1);
    EXPECT_GE(repaints0, static_cast<int>(EFFECT_MS / (displayFrame + 5)) - 1);
    EXPECT_EQ(leds[1]->repaints, 2);
    // Every frame still went out.
    EXPECT_EQ(device.framesSent, 2 + static_cast<int>(displayFrame / 5) + static_cast<int>(EFFECT_MS / 5));
}

class PictureStatesTest : public SelectorEntryTest {
protected:
    void SetUp() override
    {
        // The base fixture has to run first: the device, entry and root used below come from it.
        SelectorEntryTest::SetUp();
        OpenMainChannel(Via::Cable);
        device.SetLedCount(1);
        auto* keys = new CContainerUI;
        led = new CountingKeyButton;
        led->SetUserData(L"light_0");
        keys->Add(led);
        root->Add(keys);
        device.WirePageButtons(keys, false);
        entry->SetLinkedControl(keys);
        linked = keys;
    }
    // One frame with LED 0 at a new red level.
    void FrameWithRed(uint32_t red)
    {
        // Red is the lowest byte, and the top byte keeps full brightness. Arming with 5 ms and
        // advancing by 5 ms runs one turn.
        device.SetLedColor(0, 0xFF000000u | red);
        entry->ArmTimer(TIMER_LIGHT_FRAME, 5);
        clock.Advance(5);
    }

    CountingKeyButton* led = nullptr;
    // Kept so that a test can detach the picture and attach it again.
    CControlUI* linked = nullptr;
};

// A hidden window or another device's page shows nothing: the frame still
// goes out, but the picture's LED states wait until it can be seen.
TEST_F(PictureStatesTest, LedStatesFollowTheFramesOnlyWhileThePictureCanBeSeen)
{
    struct Case {
        bool selected;
        bool linked;
        bool preview;
        bool followed;
    };
    // The preview does not matter here, in contrast to repainting. The levels run 0x11, 0x12,
    // 0x13, 0x14: the first two reach the button, which then stays at 0x12 for the last two while
    // the keyboard still gets each frame.
    const Case cases[] = {
        {true, true, true, true},
        {true, true, false, true},
        {false, true, true, false},
        {true, false, true, false},
    };
    uint32_t red = 0x10;
    for (const Case& c : cases) {
        deviceOption->Selected(c.selected);
        entry->SetLinkedControl(c.linked ? linked : nullptr);
        device.SetLightPreview(c.preview ? 1 : 0);
        const DWORD before = led->GetLedColor();
        const int frames = keyboard.Counters().Frames;
        FrameWithRed(++red);
        EXPECT_EQ(led->GetLedColor(), c.followed ? red : before) << c.selected << c.linked << c.preview;
        EXPECT_EQ(keyboard.Counters().Frames, frames + 1);
    }
}

// Keys that changed while the picture could not be seen repaint on the first
// frame it can, even with the light preview off; later changes wait for the
// preview again.
TEST_F(PictureStatesTest, PictureCatchesUpOnTheFirstFrameItCanBeSeen)
{
    device.SetLightPreview(0);
    deviceOption->Selected(true);
    FrameWithRed(0x20);
    deviceOption->Selected(false);
    FrameWithRed(0x30);
    const int repaints = led->repaints;
    EXPECT_EQ(led->GetLedColor(), 0x20u);

    deviceOption->Selected(true);
    // The same level again: the catch-up comes from the button being behind, not from a new colour
    // in this frame.
    FrameWithRed(0x30);
    EXPECT_EQ(led->GetLedColor(), 0x30u);
    EXPECT_EQ(led->repaints, repaints + 1);
    // With nothing left to catch up on and the preview off, the state follows to 0x40 without a
    // repaint.
    FrameWithRed(0x40);
    EXPECT_EQ(led->GetLedColor(), 0x40u);
    EXPECT_EQ(led->repaints, repaints + 1);
}
