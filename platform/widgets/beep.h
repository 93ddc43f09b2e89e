#pragma once
// The warning sound, through a replaceable hook: a headless program is silent by default, and a
// test installs a hook that counts.

#include <functional>

using BeepHook = std::function<void()>;

void Beep();
// Installs Hook (empty: silent) and returns the previous one.
BeepHook SetBeepHook(BeepHook Hook);

// Counts the beeps of a scope, then puts the previous hook back.
class BeepCounter {
public:
    BeepCounter();
    ~BeepCounter();
    BeepCounter(const BeepCounter&) = delete;
    BeepCounter& operator=(const BeepCounter&) = delete;
    int Count() const { return FCount; }

private:
    int FCount = 0;
    BeepHook FSaved;
};
