/*
 * Keeps every live TTimer in the shared widget state's Timers list and schedules it against a
 * millisecond clock, which is either the steady clock or a manual counter that only AdvanceClock
 * moves. TimerQueue, a friend of TTimer, reads each timer's due time and sequence number to pick,
 * order and fire due timers. The message loop drives it through FireDueTimers and NextTimerDelay;
 * tests drive it through AdvanceClock. Restart stamps a timer with a new due time and a higher
 * sequence number, and the sequence number breaks ties between equal due times.
 */
#include "platform/widgets/timer.h"

#include <algorithm>
#include <chrono>

#include "platform/classes/application.h"
#include "platform/classes/typeinfo.h"
#include "platform/rtl/exceptions.h"
#include "platform/widgets/hostimpl.h"
#include "platform/widgets/state.h"

namespace {

// The defaults registered here match TTimer's field initializers: Enabled true, Interval 1000.
const TClassInfo* const timerClass = RegisterClass<TTimer, TComponent>([](auto& c) {
    c.Property("Enabled", &TTimer::Enabled, &TTimer::SetEnabled).Default(true);
    c.Property("Interval", &TTimer::Interval, &TTimer::SetInterval).Default(1000);
    c.Event("OnTimer", &TTimer::OnTimer);
});

std::int64_t SteadyNow() {
    using namespace std::chrono;
    // The steady clock's epoch is unspecified, so only differences between these values mean
    // anything; sub-millisecond parts are truncated.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// The timers' schedule: which one is due next, firing, restarting.
class TimerQueue {
public:
    static std::int64_t DueAt(const TTimer* t) { return t->FDueAt; }
    // A timer with interval 0 counts as stopped even while Enabled, so every query below skips it.
    static bool Running(const TTimer* t) { return t->FEnabled && t->FInterval > 0; }
    static void RestartAll() {
        for (TTimer* t : State().Timers) t->Restart();
    }

    // The running timer due first at or before Limit, or nullptr.
    static TTimer* NextDue(std::int64_t Limit) {
        TTimer* best = nullptr;
        for (TTimer* t : State().Timers) {
            // Limit is inclusive: a timer due exactly at Limit is returned.
            if (!Running(t) || t->FDueAt > Limit) continue;
            // On equal due times, the timer restarted earlier (lower sequence) wins.
            if (best == nullptr || t->FDueAt < best->FDueAt ||
                (t->FDueAt == best->FDueAt && t->FSequence < best->FSequence))
                best = t;
        }
        return best;
    }

    // Fires Timer once; the next period starts from its due time, but never lies in the past of
    // the steady clock (a slow handler skips periods instead of firing in a burst).
    static void Fire(TTimer* t) {
        const std::int64_t due = t->FDueAt;
        // The due time advances before the handler runs, so a SetInterval or SetEnabled inside the
        // handler calls Restart and its new due time stands. Example: interval 100, due 1000,
        // fired at 1350 on the steady clock: 1100 becomes max(1100, 1351) = 1351. On the manual
        // clock it stays 1100, so AdvanceClock fires again within the same step.
        t->FDueAt = due + t->FInterval;
        if (!ManualClock()) t->FDueAt = std::max(t->FDueAt, ClockNow() + 1);
        // The handler may destroy the timer; the watch decides whether t can still be passed as
        // the exception's sender.
        AliveWatch watch;
        watch.Watch(t);
        try {
            t->Timer();
        } catch (...) {
            if (watch.Alive(t)) Application()->HandleException(t);
            else Application()->HandleException(nullptr);
        }
    }

    // Every timer due at Now fires once, in due order, like the window system's timer messages.
    static int FireDueOnce(std::int64_t Now) {
        // Due timers are collected first, so a timer fires at most once per call even if its next
        // due time is still at or before Now.
        std::vector<TTimer*> due;
        for (TTimer* t : State().Timers)
            if (Running(t) && t->FDueAt <= Now) due.push_back(t);
        std::sort(due.begin(), due.end(), [](const TTimer* a, const TTimer* b) {
            return a->FDueAt != b->FDueAt ? a->FDueAt < b->FDueAt : a->FSequence < b->FSequence;
        });
        AliveWatch watch;
        for (TTimer* t : due) watch.Watch(t);
        int fired = 0;
        for (TTimer* t : due) {
            // An earlier handler in this pass may have destroyed, stopped or restarted this timer
            // past Now.
            if (!watch.Alive(t) || !Running(t) || t->FDueAt > Now) continue;
            Fire(t);
            ++fired;
        }
        return fired;
    }

    static std::int64_t NextDueTime() {
        // -1 means that no timer is running.
        std::int64_t next = -1;
        for (TTimer* t : State().Timers)
            if (Running(t) && (next < 0 || t->FDueAt < next)) next = t->FDueAt;
        return next;
    }
};

// The new timer is registered in the shared list and is first due one interval from now.
TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {
    State().Timers.push_back(this);
    Restart();
}

TTimer::~TTimer() { std::erase(State().Timers, this); }

void TTimer::SetEnabled(bool Value) {
    if (Value == FEnabled) return;
    FEnabled = Value;
    Restart();
}

void TTimer::SetInterval(int Value) {
    // Negative intervals become 0, which stops the timer.
    Value = std::max(Value, 0);
    if (Value == FInterval) return;
    FInterval = Value;
    Restart();
}

void TTimer::Restart() {
    FDueAt = ClockNow() + FInterval;
    // The counter is shared by all timers, so a later Restart always gets a higher sequence.
    FSequence = ++State().TimerSequence;
}

void TTimer::Timer() {
    if (OnTimer) OnTimer(this);
}

std::int64_t ClockNow() { return State().ManualClock ? State().ManualNow : SteadyNow(); }

void UseManualClock(bool Manual, std::int64_t Start) {
    State().ManualClock = Manual;
    // Switching back to the steady clock leaves ManualNow unchanged.
    if (Manual) State().ManualNow = Start;
    // Due times of one clock mean nothing on the other.
    TimerQueue::RestartAll();
}

bool ManualClock() { return State().ManualClock; }

void AdvanceClock(std::int64_t Milliseconds) {
    WidgetState& s = State();
    if (!s.ManualClock) throw EInvalidOperation("The clock can only be advanced in manual mode");
    // Negative steps count as 0, so the manual clock never moves back.
    const std::int64_t target = s.ManualNow + std::max<std::int64_t>(Milliseconds, 0);
    // NextDue is queried again after every firing because a handler may add, restart or stop
    // timers. Example: clock 0, one timer with interval 100, AdvanceClock(250): it fires with the
    // clock at 100, then at 200; the next due time, 300, is past 250, so the loop ends and the
    // clock is set to 250.
    while (TTimer* t = TimerQueue::NextDue(target)) {
        // A timer already overdue is fired without moving the clock back.
        s.ManualNow = std::max(s.ManualNow, TimerQueue::DueAt(t));
        TimerQueue::Fire(t);
    }
    s.ManualNow = target;
}

int FireDueTimers() { return TimerQueue::FireDueOnce(ClockNow()); }

std::int64_t NextTimerDelay() {
    const std::int64_t next = TimerQueue::NextDueTime();
    if (next < 0) return -1;
    // An overdue timer gives 0, not a negative delay.
    return std::max<std::int64_t>(next - ClockNow(), 0);
}

// The previous mode and manual time are saved before switching. The destructor restores both, and
// each switch restarts every timer.
ManualClockGuard::ManualClockGuard(std::int64_t Start) : FWasManual(ManualClock()), FSavedNow(State().ManualNow) {
    UseManualClock(true, Start);
}

ManualClockGuard::~ManualClockGuard() { UseManualClock(FWasManual, FSavedNow); }
