/*
 * Tests TTimer on a manual clock. TickLog owns the timers it makes and records each tick as
 * name@time. Its optional onTick hook lets a test act from inside a timer handler.
 * ManualClockGuard puts a test on the manual clock, and AdvanceClock fires the timers that fall
 * due, in time order.
 */
#include "platform/widgets/timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/classes/application.h"
#include "platform/rtl/exceptions.h"

namespace {

// Logs "name@time" for every tick of the timers it listens to.
class TickLog : public TComponent {
public:
    TickLog() : TComponent(nullptr) {}
    void Tick(TObject* sender) {
        // Only timers made by Make call Tick, so the sender is always a TTimer.
        auto* timer = static_cast<TTimer*>(sender);
        ticks.push_back(timer->Name() + "@" + std::to_string(ClockNow()));
        if (onTick) onTick(timer);
    }
    TTimer* Make(const char* name, int interval) {
        auto* t = new TTimer(this);
        t->SetName(name);
        t->SetInterval(interval);
        t->OnTimer = TNotifyEvent(this, &TickLog::Tick);
        return t;
    }
    std::vector<std::string> ticks;
    std::function<void(TTimer*)> onTick;
};

TEST(TimerTest, TimersFireInTheOrderTheyFallDueOnTheManualClock) {
    ManualClockGuard clock(1000);
    TickLog log;
    log.Make("A", 300);
    log.Make("B", 200);
    AdvanceClock(650);
    // A falls due at 1300 and 1600, B at 1200, 1400 and 1600. At 1600 both are due, and A, made
    // first, is logged first.
    EXPECT_EQ(log.ticks, (std::vector<std::string>{"B@1200", "A@1300", "B@1400", "A@1600", "B@1600"}));
    EXPECT_EQ(ClockNow(), 1650);
    log.ticks.clear();
    Application()->ProcessMessages();  // nothing is due between steps
    EXPECT_TRUE(log.ticks.empty());
}

TEST(TimerTest, DisablingOrChangingTheIntervalRestartsThePeriod) {
    ManualClockGuard clock;
    TickLog log;
    TTimer* timer = log.Make("T", 100);
    AdvanceClock(50);
    // Setting the same interval keeps the running period, so the tick still comes at 100.
    timer->SetInterval(100);  // unchanged: no restart
    AdvanceClock(50);
    EXPECT_EQ(log.ticks, std::vector<std::string>{"T@100"});
    timer->SetEnabled(false);
    AdvanceClock(500);
    EXPECT_EQ(log.ticks.size(), 1u);
    // Enabling at 600 restarts the period, so the next tick comes at 700.
    timer->SetEnabled(true);
    AdvanceClock(100);
    EXPECT_EQ(log.ticks.back(), "T@700");
    // An interval of 0 stops the ticks.
    timer->SetInterval(0);
    AdvanceClock(1000);
    EXPECT_EQ(log.ticks.size(), 2u);
}

TEST(TimerTest, AHandlerMayFreeTimersAndErrorsGoToTheApplication) {
    ManualClockGuard clock;
    TickLog log;
    TTimer* first = log.Make("First", 100);
    TTimer* second = log.Make("Second", 100);
    // FreeAndNil sets second to null, so this branch runs only on the first tick.
    log.onTick = [&](TTimer* t) {
        if (t == first && second != nullptr) {
            FreeAndNil(second);  // due at the same time, but later in line
            throw EConvertError("tick failed");
        }
    };
    testing::internal::CaptureStderr();
    // At 100, First ticks, frees Second and throws. Second never ticks, the exception is reported
    // on stderr, and First keeps ticking at 200.
    AdvanceClock(250);
    const std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.ticks, (std::vector<std::string>{"First@100", "First@200"}));
    EXPECT_NE(shown.find("tick failed"), std::string::npos);
    AdvanceClock(100);
    EXPECT_EQ(log.ticks.back(), "First@300");
}

TEST(TimerTest, TheSteadyClockCannotBeAdvanced) {
    ASSERT_FALSE(ManualClock());
    EXPECT_THROW(AdvanceClock(10), EInvalidOperation);
    TickLog log;
    log.Make("Slow", 60000);
    // Leaves room for real time passing between making the timer and asking for the delay.
    EXPECT_GT(NextTimerDelay(), 50000);
}

}  // namespace
