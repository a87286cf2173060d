/*
 * Tests the manager's timers against a clock moved by hand, so tick counts are exact and nothing
 * waits. A test sets timers on a control, advances the clock, and the driver's ticks arrive
 * through the manager as timer events that the control logs by id. The driver's running count
 * shows whether stopped timers were really released.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/duilib/duilib.h"
#include "platform/duilib/manual_timer_driver.h"
#include "tests/support/recording_notifier.h"

namespace {

// Counts its timer events and, when told to, kills its timer on a given tick.
class TickingControl : public CControlUI {
public:
    void DoEvent(TEventUI& event) override
    {
        if (event.Type == UIEVENT_TIMER) {
            ticks.push_back(static_cast<UINT>(event.wParam));
            // Compared after the push, so the value counts from 1 and 0 means never kill. The kill
            // happens inside the tick being delivered.
            if (killOnTick != 0 && ticks.size() == killOnTick) {
                m_pManager->KillTimer(this, static_cast<UINT>(event.wParam));
            }
        }
        CControlUI::DoEvent(event);
    }
    std::vector<UINT> ticks;
    size_t killOnTick = 0;
};

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_manager.SetTimerDriver(&m_clock);
        m_root = new CContainerUI;
        m_manager.AttachDialog(m_root);
        m_control = new TickingControl;
        m_root->Add(m_control);
    }

    // Declared before the manager, which is given its address, so it is destroyed after it.
    ManualTimerDriver m_clock;
    CPaintManagerUI m_manager;
    CContainerUI* m_root = nullptr;
    TickingControl* m_control = nullptr;
};

TEST_F(TimerTest, TimersRepeatUntilKilled)
{
    ASSERT_TRUE(m_manager.SetTimer(m_control, 1000, 5));
    // A 5 unit period falls due at 5, 10, 15 and 20, giving four ticks by 24.
    m_clock.Advance(24);
    EXPECT_EQ(m_control->ticks.size(), 4u);
    EXPECT_TRUE(m_manager.KillTimer(m_control, 1000));
    m_clock.Advance(100);
    EXPECT_EQ(m_control->ticks.size(), 4u);
    EXPECT_FALSE(m_manager.KillTimer(m_control, 1000));
    EXPECT_EQ(m_clock.RunningCount(), 0u);
}

TEST_F(TimerTest, ATimerKilledInItsOwnTickFiresOnce)
{
    m_control->killOnTick = 1;
    ASSERT_TRUE(m_manager.SetTimer(m_control, 4101, 50));
    // Long enough for ten ticks at a period of 50, yet only the first may arrive.
    m_clock.Advance(500);
    EXPECT_EQ(m_control->ticks, (std::vector<UINT>{4101}));
    EXPECT_EQ(m_clock.RunningCount(), 0u);
}

TEST_F(TimerTest, SeveralTimersTickInTimeOrderWithTheirIds)
{
    ASSERT_TRUE(m_manager.SetTimer(m_control, 1, 30));
    ASSERT_TRUE(m_manager.SetTimer(m_control, 2, 20));
    // Timer 2 is due at 20, 40 and 60, timer 1 at 30 and 60.
    m_clock.Advance(60);
    // Ticks due at the same moment go in the order the timers were set.
    EXPECT_EQ(m_control->ticks, (std::vector<UINT>{2, 1, 2, 1, 2}));
    // Setting a timer again restarts it rather than adding a second one.
    m_control->ticks.clear();
    ASSERT_TRUE(m_manager.SetTimer(m_control, 2, 100));
    // Counting from 60, timer 1 is due at 90, 120 and 150, and the restarted timer 2 at 160.
    m_clock.Advance(100);
    EXPECT_EQ(m_control->ticks, (std::vector<UINT>{1, 1, 1, 2}));
}

TEST_F(TimerTest, TimerEventsRaiseNoNotification)
{
    RecordingNotifier recorder(m_manager);
    ASSERT_TRUE(m_manager.SetTimer(m_control, 7, 5));
    m_clock.Advance(50);
    EXPECT_EQ(m_control->ticks.size(), 10u);
    EXPECT_TRUE(recorder.Seen().empty());
}

TEST_F(TimerTest, RemovingAControlStopsItsTimers)
{
    ASSERT_TRUE(m_manager.SetTimer(m_control, 1, 5));
    auto* child = new TickingControl;
    auto* inner = new CContainerUI;
    inner->Add(child);
    m_root->Add(inner);
    ASSERT_TRUE(m_manager.SetTimer(child, 2, 5));
    m_root->Remove(m_control);
    // The true argument leaves inner alive, so child can still be read below and the test deletes
    // inner itself. Child's timer stops although only its parent was removed.
    m_root->Remove(inner, true);
    EXPECT_EQ(m_clock.RunningCount(), 0u);
    m_clock.Advance(50);
    EXPECT_TRUE(child->ticks.empty());
    delete inner;
}

TEST(TimerWithoutDriverTest, SetTimerFails)
{
    CPaintManagerUI manager;
    CControlUI control;
    // No driver was installed, so the call reports failure.
    EXPECT_FALSE(manager.SetTimer(&control, 1, 10));
}

}  // namespace
