// One light for every device ("deng_same_mode") and the short lights that
// games ask for, on a keyboard, a mouse and a mouse pad whose channel is
// closed.

#include <gtest/gtest.h>

#include "device_link/device_identity.h"
#include "shell/app_messages.h"
#include "tests/shell_main/light_sync_window.h"

namespace {

// SaveProfile is missing on purpose, and the tests compare the whole list, so a game light that
// got saved would fail them as surely as one sent in the wrong order.
const std::vector<std::wstring> GAME_LIGHT_CALLS = {L"SetLightState", L"ApplyLightSettings",
                                                    L"WriteProfileSettings"};

// Brightness, speed and the three colours all differ from one another (3, 2, 40, 50, 60), so a
// field copied into the wrong place shows up in the expectations.
LightInfoRecord KeyboardLight(uint8_t mode)
{
    LightInfoRecord light = StartLight();
    light.mode = mode;
    light.brightness = 3;
    light.speed = 2;
    light.colorful = 0;
    light.red = 40;
    light.green = 50;
    light.blue = 60;
    return light;
}

class LightSameMode : public LightSyncWindow {};

TEST_F(LightSameMode, AKeyboardBreathingPutsTheMouseIntoItsBreathingModeAndBothFollow)
{
    keyboard->SetLightState(KeyboardLight(5));
    mouse->SetLightState(StartLight());
    // Setting the lights above was itself recorded. The records are emptied here so that they hold
    // only what the click causes.
    ClearCalls();
    SendAs(DUI_MSGTYPE_CLICK, L"deng_same_mode");

    EXPECT_TRUE(keyboard->MainChannel().IsLightSync());
    EXPECT_TRUE(mouse->MainChannel().IsLightSync());
    // The fixture opens the channels of the keyboard and the mouse but not the pad's, so the pad
    // must stay out of the sync and receive no call.
    EXPECT_FALSE(pad->MainChannel().IsLightSync());
    EXPECT_EQ(keyboard->calls, APPLY_CALLS);
    EXPECT_EQ(mouse->calls, APPLY_CALLS);
    EXPECT_TRUE(pad->calls.empty());
    // The same effect has a different mode number on each device type: breathing is 5 on the
    // keyboard and 2 on the mouse. The keyboard keeps its number while the mouse gets its own,
    // with brightness, speed and colour carried over.
    EXPECT_EQ(keyboard->GetLightState().mode, 5);
    const LightInfoRecord shared = mouse->GetLightState();
    EXPECT_EQ(shared.mode, 2);
    EXPECT_EQ(shared.brightness, 3);
    EXPECT_EQ(shared.speed, 2);
    EXPECT_EQ(shared.red, 40);
    EXPECT_EQ(shared.blue, 60);
    const SyncLightParams params = window->GetLightSync().GetParams();
    EXPECT_EQ(params.effect, SyncEffect::Breathing);
    EXPECT_EQ(params.brightness, 3);
    EXPECT_EQ(params.speed, 2);
    EXPECT_EQ(params.green, 50);
}

TEST_F(LightSameMode, AModeWithNoSharedEffectChangesNothing)
{
    // Keyboard mode 10 maps to no shared effect, so the action must stop before it touches the
    // sync flag or either device.
    keyboard->SetLightState(KeyboardLight(10));
    ClearCalls();
    window->OnLightSameMode();
    EXPECT_FALSE(keyboard->MainChannel().IsLightSync());
    EXPECT_FALSE(mouse->MainChannel().IsLightSync());
    EXPECT_TRUE(keyboard->calls.empty());
    EXPECT_TRUE(mouse->calls.empty());
}

TEST_F(LightSameMode, TheSharedEffectReadsASpeedOrBrightnessAboveFourAsFour)
{
    LightInfoRecord light = KeyboardLight(6);
    // Both values lie above the shared limit of 4 and differ, so 7 and 9 must each come out as 4.
    // Mode 6 is the keyboard's static effect.
    light.speed = 7;
    light.brightness = 9;
    keyboard->SetLightState(light);
    window->OnLightSameMode();
    const SyncLightParams params = window->GetLightSync().GetParams();
    EXPECT_EQ(params.effect, SyncEffect::Static);
    EXPECT_EQ(params.speed, 4);
    EXPECT_EQ(params.brightness, 4);
}

// KillTimer succeeds only if the timer exists, so asking whether it runs also removes it. A test
// can therefore ask once per event, and then plays the expiry itself by calling OnTimer instead of
// waiting.
class GameLight : public LightSyncWindow {
protected:
    // Whether the 5 s until the lights come back run; stops them.
    bool RestoreTimerRuns() { return ::KillTimer(window->GetHWND(), TIMER_GAME_LIGHT_END) != FALSE; }
};

TEST_F(GameLight, EventsZeroToTwoShowTheModeUnsavedAndTheTimerPutsTheOwnModeBack)
{
    for (WPARAM event = 0; event <= 2; ++event) {
        keyboard->SetLightState(KeyboardLight(1));
        // The game light switches light sync off, so it is switched on again in each round;
        // otherwise the check below would prove nothing from the second event on.
        keyboard->MainChannel().SetLightSync(true);
        ClearCalls();
        window->OnGameEvent(event, 7);
        EXPECT_EQ(keyboard->GetLightState().mode, 7) << event;
        EXPECT_EQ(panel->GetMode(), 7) << event;
        EXPECT_FALSE(keyboard->MainChannel().IsLightSync()) << event;
        EXPECT_EQ(keyboard->calls, GAME_LIGHT_CALLS) << event;
        EXPECT_TRUE(RestoreTimerRuns()) << event;

        // With the record emptied, the comparison below covers the restore alone. Unlike the game
        // light, the restore goes through the full apply sequence.
        keyboard->calls.clear();
        window->OnTimer(TIMER_GAME_LIGHT_END);
        EXPECT_EQ(keyboard->GetLightState().mode, 1) << event;
        EXPECT_EQ(panel->GetMode(), 1) << event;
        EXPECT_EQ(keyboard->calls, APPLY_CALLS) << event;
    }
}

TEST_F(GameLight, EventThreeAnUnknownModeOrNoDeviceOnlyRestartTheTimer)
{
    struct Row {
        const char* what;
        WPARAM event;
        LPARAM mode;
        bool withDevice;
    };
    // The fixture's keyboard has 29 mode names, so 0 to 28 are valid and 29 is the first index
    // past the end. The rows with events 3 and 4 use the valid mode 7, so only the event number
    // can stop them.
    const Row rows[] = {
        {"event 3", 3, 7, true},       {"event 4", 4, 7, true},       {"mode past the list", 0, 29, true},
        {"negative mode", 1, -1, true}, {"no current device", 0, 7, false},
    };
    for (const Row& row : rows) {
        // Selecting the keyboard again undoes the hiding done by an earlier row without a device.
        MakeCurrent(0);
        if (!row.withDevice) {
            window->ShowDeviceOption(0, true, false);
        }
        keyboard->SetLightState(KeyboardLight(1));
        ClearCalls();
        window->OnGameEvent(row.event, row.mode);
        EXPECT_TRUE(keyboard->calls.empty()) << row.what;
        EXPECT_EQ(keyboard->GetLightState().mode, 1) << row.what;
        EXPECT_TRUE(RestoreTimerRuns()) << row.what;
        // No light was changed, so the expiry has nothing to put back and must send nothing
        // either.
        window->OnTimer(TIMER_GAME_LIGHT_END);
        EXPECT_TRUE(keyboard->calls.empty()) << row.what;
    }
}

// The restore goes to each device a game light changed, with the mode it
// had before its first change, whichever device is current by then.
TEST_F(GameLight, TheRestoreReachesTheFirstDeviceAfterASwitchAndASecondEvent)
{
    keyboard->SetLightState(KeyboardLight(1));
    LightInfoRecord mouseLight = StartLight();
    mouseLight.mode = 2;
    mouse->SetLightState(mouseLight);
    window->OnGameEvent(0, 7);
    MakeCurrent(1);
    window->OnGameEvent(1, 3);
    // This second change on the mouse must not replace the remembered mode. The mouse goes 2, 3, 4
    // and has to return to 2, not 3, while the keyboard goes from 7 back to 1.
    window->OnGameEvent(2, 4);
    EXPECT_EQ(mouse->GetLightState().mode, 4);
    EXPECT_EQ(std::count(keyboard->calls.begin(), keyboard->calls.end(), L"SaveProfile"), 0);
    EXPECT_EQ(std::count(mouse->calls.begin(), mouse->calls.end(), L"SaveProfile"), 0);

    window->OnTimer(TIMER_GAME_LIGHT_END);
    EXPECT_EQ(keyboard->GetLightState().mode, 1);
    EXPECT_EQ(mouse->GetLightState().mode, 2);
    // The run is over: a later expiry has nothing to put back.
    ClearCalls();
    window->OnTimer(TIMER_GAME_LIGHT_END);
    EXPECT_TRUE(keyboard->calls.empty());
    EXPECT_TRUE(mouse->calls.empty());
}

TEST_F(GameLight, AModeTheUserChoseMeanwhileStays)
{
    keyboard->SetLightState(KeyboardLight(1));
    window->OnGameEvent(0, 7);
    // The light is taken as the game left it, and just its mode changes from 7 to 9. The restore
    // has to notice that the device no longer shows the game's mode and leave it alone.
    LightInfoRecord chosen = keyboard->GetLightState();
    chosen.mode = 9;
    keyboard->SetLightState(chosen);
    ClearCalls();
    window->OnTimer(TIMER_GAME_LIGHT_END);
    EXPECT_EQ(keyboard->GetLightState().mode, 9);
    EXPECT_TRUE(keyboard->calls.empty());
}

TEST_F(GameLight, EachOfTheFourGameMessagesReachesTheHandler)
{
    // RegisterWindowMessageW gives the same number for the same name, so the test reaches the
    // window's handler by name alone. The message carries the event, here 0, in its first
    // parameter and the mode, 12, in its second.
    for (const wchar_t* name : {L"Game_Start", L"Game_End", L"Game_Kill", L"Game_Death"}) {
        keyboard->SetLightState(KeyboardLight(1));
        ::SendMessageW(window->GetHWND(), ::RegisterWindowMessageW(name), 0, 12);
        EXPECT_EQ(keyboard->GetLightState().mode, 12) << name;
        window->OnTimer(TIMER_GAME_LIGHT_END);
    }
}

}  // namespace
