/*
 * Sends notifications from the emulated mouse on its own and its receiver's interface and checks
 * that profile and stage arrive in the settings mirror and the settings copy. Notifications become
 * sync requests that wait to be drained, so the test calls DrainSyncRequests on each poll of its
 * wait.
 */
#include "tests/mouse/mouse_fixture.h"
#include "tests/support/wait_for.h"

namespace {

class MouseNotifyTest : public MouseDeviceTest {
protected:
    void SetUp() override
    {
        MouseDeviceTest::SetUp();
        // The wake does nothing here, as DrainUntil polls for requests instead.
        device.SetSyncRequestWake([] {});
        ASSERT_TRUE(device.OpenSyncInterface(mouse.NotificationPath().c_str(), DEVICE_TYPE_MOUSE));
        ASSERT_TRUE(device.OpenSyncInterface(mouse.ReceiverNotificationPath().c_str(),
                                             DEVICE_TYPE_MOUSE_RECEIVER));
    }
    void TearDown() override
    {
        device.CloseSyncInterface(DEVICE_TYPE_MOUSE);
        device.CloseSyncInterface(DEVICE_TYPE_MOUSE_RECEIVER);
        MouseDeviceTest::TearDown();
    }
    template <typename Condition>
    bool DrainUntil(Condition condition)
    {
        return WaitFor([&]() {
            device.DrainSyncRequests();
            return condition();
        });
    }
};

TEST_F(MouseNotifyTest, ProfileAndStageSwitchesOnTheMouseReachTheMirrorOnBothInterfaces)
{
    // The lowest hex digit is the profile. Under 0x11 the next digit is the stage, so 0x1132 gives
    // profile 2 and stage 3; under 0x10 the stage stays, so 0x1041 gives profile 1 with stage 3
    // kept.
    const struct {
        uint16_t usage;
        bool viaReceiver;
        int profile, stage;
    } steps[] = {
        {0x1132, false, 2, 3}, {0x1041, false, 1, 3}, {0x1032, true, 2, 3},
        {0x1114, true, 4, 1},  {0x1232, true, 3, 1},  {0x1030, false, 0, 1},
    };
    for (const auto& step : steps) {
        mouse.SendNotification(step.usage, step.viaReceiver);
        // 0x1232 is ignored: a marker behind it shows it was consumed.
        const bool ignored = (step.usage >> 8) == 0x12;
        if (ignored) {
            mouse.SendNotification(0x1000 | step.profile, step.viaReceiver);
        }
        EXPECT_TRUE(DrainUntil([&] { return device.GetSettingsMirror().profile == step.profile; }))
            << std::hex << step.usage;
        EXPECT_EQ(device.GetSettingsMirror().activeStage, step.stage) << std::hex << step.usage;
        EXPECT_EQ(device.GetSettingsCopy().Bytes[12], step.stage) << std::hex << step.usage;
    }
}

}  // namespace
