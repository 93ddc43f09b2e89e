#pragma once
// TTimer: fires OnTimer every Interval milliseconds while Enabled, from the message loop.
//
// Time comes from the widget clock: the steady clock in a real program; a manual clock in tests
// (UseManualClock), which only AdvanceClock moves. AdvanceClock runs every timer that falls due
// within the step, in the order of their due times (a timer due several times fires several times),
// with the clock set to each due time while its handler runs. A timer restarts its period when it
// is enabled or its interval changes.

#include <cstdint>

#include "platform/classes/component.h"
#include "platform/rtl/delegate.h"

class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    // Milliseconds; 0 stops the timer.
    int Interval() const { return FInterval; }
    void SetInterval(int Value);

    TNotifyEvent OnTimer;

protected:
    virtual void Timer();

private:
    friend class TimerQueue;
    void Restart();

    bool FEnabled = true;
    int FInterval = 1000;
    std::int64_t FDueAt = 0;
    std::uint64_t FSequence = 0;  // keeps timers due at the same moment in start order
};

// Milliseconds on the widget clock.
std::int64_t ClockNow();
// Switches to the manual clock (at Start ms) or back to the steady clock.
void UseManualClock(bool Manual, std::int64_t Start = 0);
bool ManualClock();
// Moves the manual clock forward by Milliseconds and fires what falls due; EInvalidOperation on the
// steady clock.
void AdvanceClock(std::int64_t Milliseconds);
// Fires the timers due now (the message loop calls it). Returns how many fired.
int FireDueTimers();
// Milliseconds until the next timer is due, or -1 without an enabled timer.
std::int64_t NextTimerDelay();

// A manual clock for a scope (tests): switches on, and back to the previous clock on exit.
class ManualClockGuard {
public:
    explicit ManualClockGuard(std::int64_t Start = 0);
    ~ManualClockGuard();
    ManualClockGuard(const ManualClockGuard&) = delete;
    ManualClockGuard& operator=(const ManualClockGuard&) = delete;

private:
    bool FWasManual = false;
    std::int64_t FSavedNow = 0;
};
