/*
 * Tests a value range that widens to take in values, reports which of its ends moved and fires a
 * change event. It also covers a list that keeps each range once, and the streaming of a range as
 * a nested object of a component. RangeWatcher records both ends at every event. Each test hooks
 * the watcher only after its own setup, so only the calls under test are counted.
 */
#include "core/ZyRange.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/classes/streaming.h"
#include "platform/classes/typeinfo.h"

namespace {

// Counts the change events of a range and what the range held at each.
struct RangeWatcher {
    // A snapshot taken inside the handler, so the checks see what the range held when the event
    // fired, not what it holds later.
    struct Seen {
        double start;
        double stop;
    };
    std::vector<Seen> events;
    void Changed(TRange* range) { events.push_back({range->Start(), range->Stop()}); }
    // Assigning OnChanged replaces any handler already set.
    void Watch(TRange& range) { range.OnChanged = TRangeChangedEvent(this, &RangeWatcher::Changed); }
};

// A fresh range has its start above its stop, so any value lies below the start and above the
// stop. IfRangeChanged(5) therefore moves both ends, returns rgBothChanged and fires exactly one
// event.
TEST(RangeTest, NewRangeIsEmptyAndTheFirstValueMovesBothEnds) {
    TRange range;
    EXPECT_EQ(range.Start(), 1.7E308);
    EXPECT_EQ(range.Stop(), -1.7E308);
    RangeWatcher watcher;
    watcher.Watch(range);
    EXPECT_EQ(range.IfRangeChanged(5), rgBothChanged);
    EXPECT_EQ(range.Start(), 5);
    EXPECT_EQ(range.Stop(), 5);
    EXPECT_EQ(watcher.events.size(), 1u);
}

TEST(RangeTest, WideningReportsWhichEndMoved) {
    struct Case {
        double value;
        TRangeChangedResult result;
        double start;
        double stop;
        std::size_t events;
    };
    // On the range 1..10, 0 lowers only the start and 11 raises only the stop. The value 5 and the
    // ends 1 and 10 fall inside the range, so the ends count as inside, nothing changes and no
    // event fires.
    const Case cases[] = {
        {0, rgMinChanged, 0, 10, 1}, {11, rgMaxChanged, 1, 11, 1}, {5, rgNotChanged, 1, 10, 0},
        {1, rgNotChanged, 1, 10, 0}, {10, rgNotChanged, 1, 10, 0},
    };
    for (const Case& c : cases) {
        // A new range and watcher for each case, with the watcher hooked after SetStartStop so
        // that the setter's own event is not counted.
        TRange range;
        range.SetStartStop(1, 10);
        RangeWatcher watcher;
        watcher.Watch(range);
        EXPECT_EQ(range.IfRangeChanged(c.value), c.result) << c.value;
        EXPECT_EQ(range.Start(), c.start) << c.value;
        EXPECT_EQ(range.Stop(), c.stop) << c.value;
        EXPECT_EQ(watcher.events.size(), c.events) << c.value;
    }
}

// The setters fire even when the value equals the current one: SetStart(2) on a start of 2 still
// adds an event. Reset puts the start back above the stop without firing.
TEST(RangeTest, SettersFireAlwaysAndResetNever) {
    TRange range;
    RangeWatcher watcher;
    watcher.Watch(range);
    range.SetStartStop(2, 8);
    ASSERT_EQ(watcher.events.size(), 1u);
    EXPECT_EQ(watcher.events[0].start, 2);  // the handler sees both new ends
    EXPECT_EQ(watcher.events[0].stop, 8);
    range.SetStart(2);
    range.SetStop(8);
    EXPECT_EQ(watcher.events.size(), 3u);
    range.Reset();
    EXPECT_EQ(watcher.events.size(), 3u);
    EXPECT_GT(range.Start(), range.Stop());
}

// Assign copies the ends of another TRange and fires one event. A plain TPersistent or a null
// pointer raises EConvertError, and the range keeps its ends and fires nothing.
TEST(RangeTest, AssignTakesOnlyRanges) {
    TRange source;
    source.SetStartStop(-1, 4);
    TRange range;
    RangeWatcher watcher;
    watcher.Watch(range);
    range.Assign(&source);
    EXPECT_EQ(range.Start(), -1);
    EXPECT_EQ(range.Stop(), 4);
    EXPECT_EQ(watcher.events.size(), 1u);

    TPersistent other;
    for (const TPersistent* bad : {static_cast<const TPersistent*>(&other), static_cast<const TPersistent*>(nullptr)}) {
        try {
            range.Assign(bad);
            // Reached only when Assign did not throw.
            ADD_FAILURE();
        } catch (const EConvertError& e) {
            EXPECT_STREQ(e.what(), "Cannot be assigned to TRange");
        }
    }
    EXPECT_EQ(range.Start(), -1);
    EXPECT_EQ(watcher.events.size(), 1u);
}

// Adding a range that is already listed moves it to the end and returns its new index: a, b, c and
// then Add(&a) gives b, c, a and returns 2.
TEST(RangeListTest, HoldsEachRangeOnceInTheOrderOfTheLastAdd) {
    TRange a, b, c;
    TRangeList list;
    list.Add(&a);
    list.Add(&b);
    list.Add(&c);
    EXPECT_EQ(list.Add(&a), 2);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list[0], &b);
    EXPECT_EQ(list[2], &a);
    list.TList::Add(&b);  // a duplicate slipped in through the base
    // Remove takes out every copy: with b listed twice it leaves a count of 2 and IndexOf returns
    // -1.
    list.Remove(&b);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.IndexOf(&b), -1);
    list.Remove(&b);  // nothing to remove
    EXPECT_EQ(list.Count(), 2);
}

// A component that publishes a range the way the axis does.
class TRangeHolder : public TComponent {
public:
    using TComponent::TComponent;
    TRange* Range() const { return FRange.get(); }

private:
    // The component owns its range, so the published object lives exactly as long as the holder.
    std::unique_ptr<TRange> FRange = std::make_unique<TRange>();
};

// Publishing Range as an object property makes streaming write its properties as Range.Start and
// Range.Stop lines under the holder.
const TClassInfo* const holderClass =
    RegisterClass<TRangeHolder, TComponent>([](auto& c) { c.Object("Range", &TRangeHolder::Range); });

TEST(RangeTest, StreamsAsANestedObject) {
    ComponentPtr<TRangeHolder> holder(new TRangeHolder(nullptr));
    const std::string empty = ObjectToText(holder.get());
    EXPECT_EQ(empty, "object TRangeHolder\n  Range.Start = 1.7e+308\n  Range.Stop = -1.7e+308\nend\n");

    holder->Range()->SetStartStop(0.1, 1e-300);
    ComponentPtr<TRangeHolder> copy(new TRangeHolder(nullptr));
    RangeWatcher watcher;
    watcher.Watch(*copy->Range());
    // 1e-300 must survive the trip through text exactly, so the written text holds enough digits
    // for an exact read-back.
    TextToObject(ObjectToText(holder.get()), copy.get());
    EXPECT_EQ(copy->Range()->Start(), 0.1);
    EXPECT_EQ(copy->Range()->Stop(), 1e-300);
    EXPECT_EQ(watcher.events.size(), 2u);  // through the setters
    // Reading the text of a fresh holder gives back the initial ends, with the start above the
    // stop.
    TextToObject(empty, copy.get());
    EXPECT_EQ(copy->Range()->Start(), CZyUndefined);
    EXPECT_EQ(copy->Range()->Stop(), CZyUndefinedLow);
}

}  // namespace
