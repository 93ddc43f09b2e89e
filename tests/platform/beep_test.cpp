/*
 * Nested BeepCounters each count only the beeps made while they are innermost; leaving a scope
 * restores the outer one.
 */
#include "platform/widgets/beep.h"

#include <gtest/gtest.h>

namespace {

TEST(BeepTest, ACounterCountsItsScopeAndPutsThePreviousHookBack) {
    Beep();  // silent by default
    BeepCounter outer;
    Beep();
    {
        BeepCounter inner;
        Beep();
        Beep();
        EXPECT_EQ(inner.Count(), 2);
    }
    Beep();
    EXPECT_EQ(outer.Count(), 2);
}

}  // namespace
