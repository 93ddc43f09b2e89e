/*
 * Beep calls the hook in shared state when one is set; BeepCounter installs a counting hook and
 * puts the previous one back when it is destroyed.
 */
#include "platform/widgets/beep.h"

#include "platform/widgets/state.h"

void Beep() {
    if (!State().Beep) return;
    // The hook is copied before it is called, so it may replace itself through SetBeepHook while
    // it runs.
    const BeepHook hook = State().Beep;
    hook();
}

BeepHook SetBeepHook(BeepHook Hook) {
    BeepHook previous = std::move(State().Beep);
    State().Beep = std::move(Hook);
    return previous;
}

BeepCounter::BeepCounter() : FSaved(SetBeepHook([this] { ++FCount; })) {}

BeepCounter::~BeepCounter() { SetBeepHook(std::move(FSaved)); }
