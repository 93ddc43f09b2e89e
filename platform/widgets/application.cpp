// The Application's message loop: posted messages, timers and paints in bounded rounds, and the
// reporting of exceptions that escape a handler.

#include "platform/classes/application.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

#include "platform/rtl/exceptions.h"
#include "platform/widgets/actions.h"
#include "platform/widgets/hostimpl.h"
#include "platform/widgets/state.h"
#include "platform/widgets/timer.h"
#include "platform/widgets/windowsystem.h"

namespace {

// Drops the queued messages of a target that goes away.
class MessageTargets : public TComponent {
public:
    MessageTargets() : TComponent(nullptr) {}

    // Asks for the target's free notification so that Notification below hears of its destruction.
    void Watch(TComponent* Target) { FreeNotification(Target); }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        if (Operation != opRemove) return;
        // Matching messages are blanked rather than erased, so the queue keeps its length, and the
        // runners skip blank entries.
        for (PostedMessage& m : State().Messages)
            if (m.Target == AComponent) {
                m.Run = nullptr;
                m.Target = nullptr;
            }
    }
};

MessageTargets& Targets() {
    static MessageTargets* targets = new MessageTargets;
    return *targets;
}

// Runs the messages queued so far (not those they post). Returns whether any ran.
bool RunQueuedMessages() {
    // The count is fixed at the start, so messages posted while these run wait for the next call:
    // with two queued and the first posting one more, only two run now.
    std::size_t count = State().Messages.size();
    bool ran = false;
    while (count-- > 0 && !State().Messages.empty()) {
        PostedMessage message = std::move(State().Messages.front());
        State().Messages.pop_front();
        // Blanked messages are dropped and do not count as having run.
        if (!message.Run) continue;
        ran = true;
        try {
            message.Run();
        } catch (...) {
            // The message's target is reported as the sender.
            Application()->HandleException(message.Target);
        }
    }
    return ran;
}

// Outside events first, so that their paints land in the same round, then what was painted shows.
bool RunTimersAndPaints() {
    WindowSystem& windows = CurrentWindowSystem();
    // Each step is stored before the results are combined, so the three steps all run each time
    // and none is skipped by short-circuit.
    const bool delivered = windows.DeliverEvents(0);
    const bool fired = FireDueTimers() > 0;
    const bool painted = WidgetHost::PaintRound();
    windows.Present();
    return delivered || fired || painted;
}

// The loop has nothing to do: the actions of the visible forms refresh their states.
void Idle() {
    try {
        // An exception from an OnUpdate handler is reported with no sender instead of leaving the
        // loop.
        UpdateActions();
    } catch (...) {
        Application()->HandleException(nullptr);
    }
}

void ReportTo(TApplication* app, TObject* Sender, const Exception& E) {
    // Without an OnException handler, ShowException prints the message to standard error.
    if (!app->OnException) {
        app->ShowException(E);
        return;
    }
    // An exception from the handler itself is printed and swallowed, so reporting never throws
    // back into the loop.
    try {
        app->OnException(Sender, E);
    } catch (const std::exception& inner) {
        std::cerr << "Exception in the exception handler: " << inner.what() << '\n';
    } catch (...) {
        std::cerr << "Exception in the exception handler\n";
    }
}

}  // namespace

void TApplication::PostMessage(std::function<void()> Message, TComponent* Target) {
    // Watching the target means its message is blanked if the target is destroyed before the
    // message runs.
    if (Target != nullptr) Targets().Watch(Target);
    State().Messages.push_back(PostedMessage{std::move(Message), Target});
}

void TApplication::ProcessMessages() {
    // At most MaxPaintRounds rounds run, so messages that keep posting messages cannot hold the
    // caller forever; a round that does nothing ends early.
    for (int round = 0; round < MaxPaintRounds; ++round) {
        const bool ran = RunQueuedMessages();
        const bool other = RunTimersAndPaints();
        if (!ran && !other) return;
    }
}

void TApplication::HandleMessage() {
    // Runs at most one live message and skips blank ones; timers and paints run only when no live
    // message was left.
    while (!State().Messages.empty()) {
        PostedMessage message = std::move(State().Messages.front());
        State().Messages.pop_front();
        if (!message.Run) continue;
        try {
            message.Run();
        } catch (...) {
            HandleException(message.Target);
        }
        return;
    }
    // Idle runs only when timers and paints also found nothing to do.
    if (!RunTimersAndPaints()) Idle();
}

void TApplication::Run() {
    // Reset so that Run works again after an earlier Terminate.
    State().Terminated = false;
    while (!State().Terminated) {
        // Queued messages go to HandleMessage; otherwise timers and paints run, and only if they
        // did nothing does the loop go idle and wait.
        if (State().Messages.empty() && !RunTimersAndPaints()) {
            Idle();
            const std::int64_t wait = NextTimerDelay();
            WindowSystem& windows = CurrentWindowSystem();
            if (windows.HasOutsideEvents()) {
                // Under ManualClock the next timer's delay is not used as the wait.
                windows.DeliverEvents(ManualClock() ? -1 : wait);
                continue;
            }
            if (wait < 0 || ManualClock()) return;  // nothing will ever happen
            // Sleeps until the next timer is due.
            std::this_thread::sleep_for(std::chrono::milliseconds(wait));
            continue;
        }
        HandleMessage();
    }
}

void TApplication::Terminate() { State().Terminated = true; }

bool TApplication::Terminated() const { return State().Terminated; }

void TApplication::HandleException(TObject* Sender) {
    // Outside a catch block there is no current exception, and nothing is reported.
    const std::exception_ptr current = std::current_exception();
    if (!current) return;
    try {
        // The exception is rethrown to sort it by type: a std::exception is wrapped with its
        // what() text, and anything else becomes "Unknown exception".
        std::rethrow_exception(current);
    } catch (const Exception& e) {
        ReportTo(this, Sender, e);
    } catch (const std::exception& e) {
        ReportTo(this, Sender, Exception(e.what()));
    } catch (...) {
        ReportTo(this, Sender, Exception("Unknown exception"));
    }
}

void TApplication::ShowException(const Exception& E) { std::cerr << "Exception: " << E.Message() << '\n'; }

TForm* TApplication::MainForm() const { return State().MainForm; }

TForm* TApplication::ActiveForm() const { return State().ActiveForm; }

class AliveWatch::Watcher : public TComponent {
public:
    Watcher() : TComponent(nullptr) {}
    ~Watcher() override {
        // Drops the free notifications of components still alive, so they do not later notify a
        // deleted watcher.
        for (TComponent* c : FAlive) RemoveFreeNotification(c);
    }
    void Watch(TComponent* c) {
        // Null and already watched components are ignored, so each one is registered once.
        if (c == nullptr || Alive(c)) return;
        FAlive.push_back(c);
        FreeNotification(c);
    }
    bool Alive(TComponent* c) const { return std::find(FAlive.begin(), FAlive.end(), c) != FAlive.end(); }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        // A destroyed component leaves FAlive, so Alive answers false for it from then on.
        if (Operation == opRemove) FAlive.erase(std::remove(FAlive.begin(), FAlive.end(), AComponent), FAlive.end());
    }

private:
    std::vector<TComponent*> FAlive;
};

AliveWatch::AliveWatch() : FWatcher(new Watcher) {}

// The watcher is created by the constructor and deleted here.
AliveWatch::~AliveWatch() { delete FWatcher; }

void AliveWatch::Watch(TComponent* Component) { FWatcher->Watch(Component); }

bool AliveWatch::Alive(TComponent* Component) const { return FWatcher->Alive(Component); }
