/*
 * Tests the real, live, point and integer vectors. It checks how they grow by their increment,
 * that bad indexes raise ERangeError with an "i=N index out of range" message, and that failed
 * allocations raise EOutOfMemory and leave the vector and its listeners untouched. The live-vector
 * cases record each change notice through the ChangedList and check what happens when the listener
 * list changes during a pass, or the vector is freed during a pass. The last group writes and
 * reads vectors as form text.
 */
#include "core/ZyVector.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/classes/streaming.h"
#include "platform/classes/typeinfo.h"
#include "tests/core/vector_recorder.h"

namespace {

// Appends the values in order through Add. A TZyLiveVector can be passed here too, since it is
// used as a TZyRealVector.
void Fill(TZyRealVector& v, std::initializer_list<double> values) {
    for (double x : values) v.Add(x);
}

TEST(RealVectorTest, GrowsInStepsOfTheIncrement) {
    TZyRealVector v(nullptr);
    EXPECT_EQ(v.Count(), 0);
    EXPECT_EQ(v.Capacity(), 50);
    EXPECT_EQ(v.Increment(), 50);
    // 49 values leave one slot free, so the default capacity of 50 is enough.
    for (int i = 0; i < 49; ++i) v.Add(i);
    EXPECT_EQ(v.Capacity(), 50);
    // Add returns the new Count. Storage grows by one increment as soon as Count reaches Capacity:
    // 50 values give a capacity of 100, not 50.
    EXPECT_EQ(v.Add(49), 50);
    EXPECT_EQ(v.Capacity(), 100);

    // A capacity equal to Count (50) is ignored, so Capacity stays 100.
    v.SetCapacity(50);  // not above Count
    v.SetIncrement(50);
    EXPECT_EQ(v.Capacity(), 100);
    EXPECT_EQ(v.Increment(), 50);
    // 51 is above Count 50, so the storage shrinks to 51 and values 0..49 survive.
    v.SetCapacity(51);  // shrinks, keeping the values
    v.SetIncrement(51);
    EXPECT_EQ(v.Capacity(), 51);
    EXPECT_EQ(v.Increment(), 51);
    // Count becomes 51, which equals Capacity 51, so Capacity grows by the increment to 102.
    v.Add(50);
    EXPECT_EQ(v.Capacity(), 102);
    EXPECT_EQ(v.GetValue(50), 50);
    // Increments are clamped to MaxVectorStep.
    v.SetIncrement(INT_MAX);
    EXPECT_EQ(v.Increment(), MaxVectorStep);
}

TEST(RealVectorTest, WritingPastTheEndExtendsWithoutResetting) {
    TZyRealVector v(nullptr);
    // Writing past the end extends Count to index + 1, here 10, and needs no Add first.
    v.SetValue(9, 1.5);
    EXPECT_EQ(v.Count(), 10);
    try {
        v.GetValue(10);
        FAIL();
    } catch (const ERangeError& e) {
        EXPECT_STREQ(e.what(), "i=10 index out of range");
    }
    // These values stay in storage after Clear, which only resets Count.
    for (int i = 0; i < 10; ++i) v.SetValue(i, i);
    v.Clear();
    EXPECT_EQ(v.Count(), 0);
    EXPECT_EQ(v.Capacity(), 50);
    // Extending again from Count 0 to 5 does not zero the slots it uncovers, so 0..3 from the
    // earlier loop show through.
    v.SetValue(4, 40);
    EXPECT_EQ(Values(v), (std::vector<double>{0, 1, 2, 3, 40}));
}

TEST(RealVectorTest, InsertAndDeleteOnlyInsideTheValues) {
    struct Case {
        const char* what;
        std::function<void(TZyRealVector&)> edit;
        std::vector<double> expected;
    };
    // Only indexes 0..Count-1 are edited. Count itself and negative indexes are ignored without an
    // exception, because the edits run outside any try.
    const Case cases[] = {
        {"insert first", [](TZyRealVector& v) { v.Insert(0, 9); }, {9, 1, 2, 3}},
        {"insert middle", [](TZyRealVector& v) { v.Insert(2, 9); }, {1, 2, 9, 3}},
        {"insert at Count", [](TZyRealVector& v) { v.Insert(3, 9); }, {1, 2, 3}},
        {"insert negative", [](TZyRealVector& v) { v.Insert(-1, 9); }, {1, 2, 3}},
        {"delete first", [](TZyRealVector& v) { v.Delete(0); }, {2, 3}},
        {"delete last", [](TZyRealVector& v) { v.Delete(2); }, {1, 2}},
        {"delete at Count", [](TZyRealVector& v) { v.Delete(3); }, {1, 2, 3}},
        {"delete negative", [](TZyRealVector& v) { v.Delete(-1); }, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        TZyRealVector v(nullptr);
        Fill(v, {1, 2, 3});
        c.edit(v);
        EXPECT_EQ(Values(v), c.expected) << c.what;
    }
    TZyRealVector full(nullptr);
    for (int i = 0; i < 50; ++i) full.Add(i);
    // All 50 values move up by one, so the old last value 49 ends at index 50.
    full.Insert(0, -1);  // the insertion that grows the storage
    EXPECT_EQ(full.Count(), 51);
    EXPECT_EQ(full.GetValue(0), -1);
    EXPECT_EQ(full.GetValue(50), 49);
}

// Every index outside what an operation allows raises the same error and changes nothing.
TEST(VectorIndexTest, OutOfRangeIndexesRaise) {
    TZyRealVector real(nullptr);
    Fill(real, {1, 2, 3});
    TZyPointVector points(10);
    points.SetCount(3);
    TZyIntegerVector ints(10);
    ints.SetCount(3);
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string message;
    };
    // The highest writable real index is MaxVectorCount - 1. Writing at MaxVectorCount
    // (2147483646) is an index error. Point limits sit two lower because of the two scratch
    // entries kept past Count.
    const Case cases[] = {
        {"real read -1", [&] { real.GetValue(-1); }, "i=-1 index out of range"},
        {"real read Count", [&] { real.GetValue(3); }, "i=3 index out of range"},
        {"real write -1", [&] { real.SetValue(-1, 0); }, "i=-1 index out of range"},
        {"real write INT_MIN", [&] { real.SetValue(INT_MIN, 0); }, "i=-2147483648 index out of range"},
        {"real write INT_MAX", [&] { real.SetValue(INT_MAX, 0); }, "i=2147483647 index out of range"},
        {"real write limit", [&] { real.SetValue(MaxVectorCount, 0); }, "i=2147483646 index out of range"},
        {"real count -1", [&] { real.CheckCount(-1); }, "i=-1 index out of range"},
        {"real capacity", [&] { real.SetCapacity(INT_MAX); }, "i=2147483647 index out of range"},
        {"point read Count", [&] { points.GetValue(3); }, "i=3 index out of range"},
        {"point read -1", [&] { points.GetValue(-1); }, "i=-1 index out of range"},
        {"point write -1", [&] { points.SetValue(-1, TPoint{}); }, "i=-1 index out of range"},
        {"point write INT_MAX", [&] { points.SetValue(INT_MAX, TPoint{}); }, "i=2147483647 index out of range"},
        {"point count -1", [&] { points.SetCount(-1); }, "i=-1 index out of range"},
        {"point count INT_MAX", [&] { points.SetCount(INT_MAX); }, "i=2147483647 index out of range"},
        {"point count limit", [&] { points.SetCount(MaxVectorCount - 1); }, "i=2147483645 index out of range"},
        {"point write limit", [&] { points.SetValue(MaxVectorCount - 2, TPoint{}); },
         "i=2147483644 index out of range"},
        {"point pointer -1", [&] { points.GetPointer(-1); }, "i=-1 index out of range"},
        {"point pointer Count+2", [&] { points.GetPointer(5); }, "i=5 index out of range"},
        {"int read Count", [&] { ints.GetValue(3); }, "i=3 index out of range"},
        {"int write -1", [&] { ints.SetValue(-1, 0); }, "i=-1 index out of range"},
        {"int count -5", [&] { ints.SetCount(-5); }, "i=-5 index out of range"},
        {"int check count limit", [&] { ints.CheckCount(MaxVectorCount + 1); }, "i=2147483647 index out of range"},
    };
    // Each call must throw ERangeError with exactly the listed message. A call that returns
    // normally is a failure.
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.what;
        } catch (const ERangeError& e) {
            EXPECT_EQ(e.Message(), c.message) << c.what;
        }
    }
    // None of the rejected calls changed Count or Capacity.
    EXPECT_EQ(real.Count(), 3);
    EXPECT_EQ(real.Capacity(), 50);
    EXPECT_EQ(points.Count(), 3);
    EXPECT_EQ(ints.Count(), 3);
}

// Lowers the allocator's limit while it lives: storage above it fails as it would on a machine
// without the memory, and no test needs gigabytes to show what then happens.
class AllocationLimit {
public:
    // Swaps in the new limit and keeps the old one to restore. Copying is deleted, so the old
    // limit is restored once, by the single owner.
    explicit AllocationLimit(std::size_t Bytes) : FSaved(LargePageAllocationLimit.exchange(Bytes)) {}
    ~AllocationLimit() { LargePageAllocationLimit = FSaved; }
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;

private:
    std::size_t FSaved;
};

// Counts up to the Integer limit are no index error; storage that cannot be had raises
// EOutOfMemory and leaves the vector as it was, listeners unaware.
TEST(VectorMemoryTest, LargeCountsAskForMemoryAndAFailureChangesNothing) {
    // The limit is 64 MiB. 1 << 27 doubles need 1 GiB, while 1 << 20 doubles (8 MiB) fit.
    const AllocationLimit limit(std::size_t{64} << 20);
    TZyLiveVector real(nullptr);
    Fill(real, {1, 2, 3});
    Recorder recorder;
    recorder.Listen(&real);
    TZyPointVector points(10);
    points.SetCount(3);
    points.SetValue(2, TPoint{7, 8});
    TZyIntegerVector ints(10);
    ints.SetCount(3);
    ints.SetValue(2, 9);
    struct Case {
        const char* what;
        std::function<void()> call;
    };
    // Every case lies inside the index limits checked in the previous test, so only the allocator
    // can refuse it.
    const Case cases[] = {
        {"real write beyond 2^27", [&] { real.SetValue(1 << 27, 0); }},
        {"real write at the limit", [&] { real.SetValue(MaxVectorCount - 1, 0); }},
        {"real count at the limit", [&] { real.CheckCount(MaxVectorCount); }},
        {"real capacity", [&] { real.SetCapacity(1 << 27); }},
        {"point count", [&] { points.SetCount(1 << 27); }},
        {"point write at the limit", [&] { points.SetValue(MaxVectorCount - 3, TPoint{}); }},
        {"int count at the limit", [&] { ints.CheckCount(MaxVectorCount); }},
        {"int vector of a large increment", [&] { TZyIntegerVector big(1 << 27); }},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.what;
        } catch (const EOutOfMemory& e) {
            EXPECT_EQ(e.Message(), "Out of memory") << c.what;
        } catch (const Exception& e) {
            // Any other library exception, such as a range error, means the case hit the wrong
            // check.
            ADD_FAILURE() << c.what << ": " << e.Message();
        }
    }
    // The failed growth left the values, capacity and listeners as they were. No notice was sent
    // for a change that did not happen.
    EXPECT_EQ(Values(real), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(real.Capacity(), 50);
    EXPECT_TRUE(recorder.Take().empty());
    EXPECT_EQ(points.Count(), 3);
    EXPECT_EQ(points.Capacity(), 10);
    EXPECT_EQ(points.GetValue(2), (TPoint{7, 8}));
    EXPECT_EQ(ints.Count(), 3);
    EXPECT_EQ(ints.Capacity(), 10);
    EXPECT_EQ(ints.GetValue(2), 9);

    // Below the limit the same vectors grow as usual.
    real.SetValue(1 << 20, 5);
    // Writing at index 1 << 20 makes Count 1048577. The values in between are allocated under the
    // limit.
    EXPECT_EQ(real.Count(), (1 << 20) + 1);
    EXPECT_EQ(real.GetValue(1 << 20), 5);
    points.SetCount(1 << 20);
    EXPECT_EQ(points.GetValue(2), (TPoint{7, 8}));
}

TEST(PointVectorTest, AlwaysHasTheTwoScratchEntriesPastCount) {
    // Increments below 1 become the default of 50. Increments of 1 and 2 are the tight cases for
    // keeping two free entries.
    for (int increment : {-3, 0, 1, 2, 7}) {
        TZyPointVector points(increment);
        EXPECT_EQ(points.Increment(), increment < 1 ? 50 : increment);
        // Before every Add, the two entries at Count and Count + 1 must be addressable through
        // GetPointer, so Capacity is always at least Count + 2.
        for (int n = 0; n < 120; ++n) {
            // The area fill writes the two closing corners right after the points.
            *points.GetPointer(points.Count()) = TPoint{n, -1};
            *points.GetPointer(points.Count() + 1) = TPoint{n, -2};
            ASSERT_GE(points.Capacity(), points.Count() + 2) << increment;
            points.Add(TPoint{n, n});
        }
        EXPECT_EQ(points.GetValue(119), (TPoint{119, 119}));
    }
    TZyPointVector points(0);
    // SetCount(1000) reserves at least 1002 entries. Index 1001, the second scratch entry, is then
    // writable.
    points.SetCount(1000);
    EXPECT_GE(points.Capacity(), 1002);
    points.GetPointer(1001)->X = 5;
    // Lowering Count keeps the larger storage.
    points.SetCount(10);  // smaller: the storage stays
    EXPECT_GE(points.Capacity(), 1002);
    // As with reals, writing past the end extends Count to 21.
    points.SetValue(20, TPoint{1, 2});
    EXPECT_EQ(points.Count(), 21);
    EXPECT_EQ(points.GetValue(20), (TPoint{1, 2}));
}

TEST(IntegerVectorTest, GrowsAndShrinksItsCount) {
    TZyIntegerVector ints(1);
    // Add returns the new Count, here 1.
    EXPECT_EQ(ints.Add(4), 1);
    ints.SetValue(5, 9);
    EXPECT_EQ(ints.Count(), 6);
    // Capacity stays strictly above Count even with an increment of 1.
    EXPECT_GT(ints.Capacity(), 6);
    EXPECT_EQ(ints.GetValue(5), 9);
    EXPECT_EQ(ints.GetValue(0), 4);
    ints.Clear();
    EXPECT_EQ(ints.Count(), 0);
}

// ---- listeners ---------------------------------------------------------------------------------

struct LiveFixture : ::testing::Test {
    TZyLiveVector v{nullptr};
    Recorder rec;
    void SetUp() override {
        Fill(v, {1, 2, 3});
        // The recorder reads Count from this vector when it is called, which gives each Notice its
        // third value.
        rec.vector = &v;
        // The handler goes in after Fill, so only the edits under test are recorded.
        v.ChangedList()->Add(rec.Handler());
    }
};

TEST_F(LiveFixture, ReportsEveryChangeWithTheCountOfThatMoment) {
    struct Case {
        const char* what;
        std::function<void(TZyLiveVector&)> edit;
        std::vector<Notice> expected;
        std::vector<double> values;
    };
    // Each Notice is index, deletion flag, and Count as the listener sees it. Deletes and Clear
    // report the Count from before the removal. Clear uses index -1 and notifies even when already
    // empty. Ignored edits at Count send nothing.
    const Case cases[] = {
        {"add", [](TZyLiveVector& w) { w.Add(4); }, {{3, false, 4}}, {1, 2, 3, 4}},
        {"set", [](TZyLiveVector& w) { w.SetValue(1, 9); }, {{1, false, 3}}, {1, 9, 3}},
        {"set past end", [](TZyLiveVector& w) { w.SetValue(4, 9); }, {{4, false, 5}}, {1, 2, 3, 0, 9}},
        {"insert first", [](TZyLiveVector& w) { w.Insert(0, 9); }, {{0, false, 4}}, {9, 1, 2, 3}},
        {"insert at Count", [](TZyLiveVector& w) { w.Insert(3, 9); }, {}, {1, 2, 3}},
        {"delete last", [](TZyLiveVector& w) { w.Delete(2); }, {{2, true, 3}}, {1, 2}},
        {"delete first", [](TZyLiveVector& w) { w.Delete(0); }, {{0, true, 3}}, {2, 3}},
        {"delete at Count", [](TZyLiveVector& w) { w.Delete(3); }, {}, {1, 2, 3}},
        {"clear", [](TZyLiveVector& w) { w.Clear(); }, {{-1, true, 3}}, {}},
        {"clear twice",
         [](TZyLiveVector& w) {
             w.Clear();
             w.Clear();
         },
         {{-1, true, 3}, {-1, true, 0}},
         {}},
    };
    for (const Case& c : cases) {
        // Resets the vector before each case. Notices from the reset are discarded below.
        v.Clear();
        // Writing 0 at index 3 before the second Clear means the "set past end" case finds 0 in
        // the slot it uncovers, not an earlier value.
        v.SetValue(3, 0);  // the slot "set past end" leaves as it was
        v.Clear();
        Fill(v, {1, 2, 3});
        rec.notices.clear();
        c.edit(v);
        EXPECT_EQ(rec.notices, c.expected) << c.what;
        EXPECT_EQ(Values(v), c.values) << c.what;
    }
}

TEST_F(LiveFixture, DeletionIsReportedAfterTheValuesMoved) {
    std::vector<double> seen;
    // The listener reads three values while Delete(0) is reporting. GetValue(2) does not throw,
    // which shows Count is still 3.
    rec.during = [&] { seen = {v.GetValue(0), v.GetValue(1), v.GetValue(2)}; };
    v.Delete(0);
    // The values have already moved down, and slot 2 still holds its old 3.
    EXPECT_EQ(seen, (std::vector<double>{2, 3, 3}));  // old Count, values already moved down
}

TEST(LiveVectorTest, PlainVectorNeverNotifies) {
    TZyRealVector v(nullptr);
    Recorder rec;
    // A plain real vector accepts listeners but none of these edits calls them.
    v.ChangedList()->Add(rec.Handler());
    Fill(v, {1, 2});
    v.Insert(0, 3);
    v.Delete(0);
    v.Clear();
    EXPECT_TRUE(rec.notices.empty());
}

TEST(ChangedListTest, HoldsEachListenerOnceInRegistrationOrder) {
    TZyLiveVector v(nullptr);
    Recorder a, b;
    TZyValueIChangedList& list = *v.ChangedList();
    list.Add(a.Handler());
    list.Add(b.Handler());
    // Adding a listener that is already present does not duplicate it. It moves it behind the
    // others.
    list.Add(a.Handler());  // moves to the end
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(0), b.Handler());
    EXPECT_EQ(list.Items(1), a.Handler());
    // Indexes outside the list raise EListError, not ERangeError.
    EXPECT_THROW(list.Items(2), EListError);
    v.Add(1);
    EXPECT_EQ(a.notices.size(), 1u);
    EXPECT_EQ(b.notices.size(), 1u);
    list.Remove(b.Handler());
    // Removing a listener that is absent does nothing.
    list.Remove(b.Handler());
    v.Add(2);
    EXPECT_EQ(a.notices.size(), 2u);
    EXPECT_EQ(b.notices.size(), 1u);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

// Changes to the listener list during a pass: a removed listener is not called after its removal,
// an added one waits for the next pass.
TEST(ChangedListTest, RemovalDuringAPassTakesEffectAtOnce) {
    TZyLiveVector v(nullptr);
    TZyValueIChangedList& list = *v.ChangedList();
    Recorder first, self, added;
    auto later = std::make_unique<Recorder>();
    // On the first pass this listener removes `later` and destroys it before its turn comes.
    // Calling it afterwards would touch freed memory.
    first.during = [&] {
        // Removes and frees a listener further down the list; ASan sees any call to it.
        if (later == nullptr) return;
        list.Remove(later->Handler());
        later.reset();
    };
    // Removes itself during its own call and adds a new listener. The new one is not called in
    // this pass but is in the next.
    self.during = [&] {
        list.Remove(self.Handler());
        list.Add(added.Handler());
    };
    list.Add(first.Handler());
    list.Add(self.Handler());
    list.Add(later->Handler());
    v.Add(1);
    EXPECT_EQ(first.notices.size(), 1u);
    EXPECT_EQ(self.notices.size(), 1u);
    EXPECT_TRUE(added.notices.empty());
    // After the pass the list is first and added, since self and later were removed.
    EXPECT_EQ(list.Count(), 2);
    v.Add(2);
    EXPECT_EQ(first.notices.size(), 2u);
    EXPECT_EQ(self.notices.size(), 1u);
    EXPECT_EQ(added.notices.size(), 1u);
    EXPECT_EQ(list.Items(0), first.Handler());
    EXPECT_EQ(list.Items(1), added.Handler());
}

TEST(ChangedListTest, ReAddingDuringAPassDoesNotCallTwice) {
    TZyLiveVector v(nullptr);
    TZyValueIChangedList& list = *v.ChangedList();
    Recorder a, b;
    // Re-adding itself moves `a` behind `b`. The pass still calls `a` once and `b` once.
    a.during = [&] { list.Add(a.Handler()); };  // moves itself behind b
    list.Add(a.Handler());
    list.Add(b.Handler());
    v.Add(1);
    EXPECT_EQ(a.notices.size(), 1u);
    EXPECT_EQ(b.notices.size(), 1u);
    EXPECT_EQ(list.Items(0), b.Handler());
    EXPECT_EQ(list.Items(1), a.Handler());
}

TEST(ChangedListTest, NestedPassSeesTheListAsItIsThen) {
    TZyLiveVector v(nullptr);
    TZyValueIChangedList& list = *v.ChangedList();
    Recorder a, b, c;
    a.vector = b.vector = c.vector = &v;
    // Runs its body only on the first notice, when Count is 1. There it removes `c` and starts a
    // nested pass through Add.
    a.during = [&] {
        if (v.Count() != 1) return;
        list.Remove(c.Handler());
        v.Add(2);  // a nested pass from inside the first
    };
    list.Add(a.Handler());
    list.Add(b.Handler());
    list.Add(c.Handler());
    v.Add(1);
    // `a` sees the outer notice, then the nested one. In the nested pass Count is 2, so it returns
    // early.
    EXPECT_EQ(a.notices, (std::vector<Notice>{{0, false, 1}, {1, false, 2}}));
    // `b` is called first by the nested pass. It then gets the outer notice for index 0, but reads
    // Count 2, the state at its call.
    EXPECT_EQ(b.notices, (std::vector<Notice>{{1, false, 2}, {0, false, 2}}));
    // `c` was removed before either pass reached it.
    EXPECT_TRUE(c.notices.empty());
    EXPECT_EQ(list.Count(), 2);
}

// A series-like holder that lets go of the vector's list when the vector goes.
class TVectorHolder : public TComponent {
public:
    // Registers for the vector's removal notice and adds its Changed handler. Both are undone in
    // Notification.
    TVectorHolder(TComponent* owner, TZyLiveVector* data) : TComponent(owner), FData(data) {
        FData->FreeNotification(this);
        FData->ChangedList()->Add(TZyValueIChangedEvent(this, &TVectorHolder::Changed));
    }
    TZyLiveVector* Data() const { return FData; }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        // Reacts only to the removal of its own vector. Other components pass through to the base
        // class.
        if (Operation != opRemove || AComponent != FData) return;
        // The list must still exist at this point. This is what the next test checks for a plain
        // delete.
        FData->ChangedList()->Remove(TZyValueIChangedEvent(this, &TVectorHolder::Changed));
        FData = nullptr;
    }

private:
    void Changed(int, bool) {}
    TZyLiveVector* FData;
};

TEST(LiveVectorTest, HoldersMayStillTouchTheVectorWhileItGoes) {
    ComponentPtr<TComponent> form(new TComponent(nullptr));
    // With no owner, only the FreeNotification link tells the holder the vector is gone.
    auto* vector = new TZyLiveVector(nullptr);  // no owner: a FreeNotification link
    auto* holder = new TVectorHolder(form.get(), vector);
    delete vector;  // even a plain delete sends the notice while the list still exists
    // The holder was told and dropped its pointer. The form frees the holder later.
    EXPECT_EQ(holder->Data(), nullptr);
}

TEST(LiveVectorTest, ListenerMayFreeTheVectorDuringAPass) {
    ComponentPtr<TComponent> form(new TComponent(nullptr));
    auto* vector = new TZyLiveVector(form.get());
    auto* holder = new TVectorHolder(form.get(), vector);
    Recorder rec;
    // The listener frees the vector it is listening to in the middle of a notification.
    rec.during = [&] { vector->Free(); };
    vector->ChangedList()->Add(rec.Handler());
    vector->Add(1);  // freed once the pass is over; ASan sees any later touch
    // Once freed, the vector has left the form, so only the holder remains among the form's
    // components.
    EXPECT_EQ(holder->Data(), nullptr);
    EXPECT_EQ(form->ComponentCount(), 1);
}

// ---- form files --------------------------------------------------------------------------------

bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

TEST(VectorStreamingTest, ValuesAreWrittenOnlyWhenPersistent) {
    ComponentPtr<TComponent> form(new TComponent(nullptr));
    // The form owns the vector, so ObjectToText writes it as a child object.
    auto* v = new TZyRealVector(form.get());
    v->SetName("XVector");
    Fill(*v, {1, 2.5});
    // With PersistentValues off, only the settings are written, not the two values.
    EXPECT_EQ(ObjectToText(form.get()),
              "object TComponent\n"
              "  object XVector: TZyRealVector\n"
              "    PersistentValues = False\n"
              "    Capacity = 50\n"
              "    Increment = 50\n"
              "  end\n"
              "end\n");
    v->SetPersistentValues(true);
    // The values follow Capacity and Increment as a parenthesised list, one per line. 1 is written
    // as 1.0.
    EXPECT_EQ(ObjectToText(form.get()),
              "object TComponent\n"
              "  object XVector: TZyRealVector\n"
              "    PersistentValues = True\n"
              "    Capacity = 50\n"
              "    Increment = 50\n"
              "    Values = (\n"
              "      1.0\n"
              "      2.5)\n"
              "  end\n"
              "end\n");
}

TEST(VectorStreamingTest, LoadingAppendsThroughSetValueAndRoundTripsExactly) {
    // SameBits compares the exact 64-bit patterns, so -0.0 must not come back as 0.0, and the
    // smallest subnormal and the largest double must survive the text form unchanged.
    const std::vector<double> tricky = {
        0.1, -0.0, 1.0 / 3, 5e-324, 1.7976931348623157e308, -2.2250738585072014e-308, CZyUndefined, 1e21, 123.456};
    ComponentPtr<TComponent> form(new TComponent(nullptr));
    auto* source = new TZyLiveVector(form.get());
    source->SetName("V");
    source->SetPersistentValues(true);
    for (double x : tricky) source->Add(x);
    const std::string text = ObjectToText(form.get());

    ComponentPtr<TComponent> copy(new TComponent(nullptr));
    auto* target = new TZyLiveVector(copy.get());
    target->SetName("V");
    // The value 42 is kept at index 0. The loaded values follow it at 1..9.
    target->Add(42);  // reading appends: this value stays first
    Recorder rec;
    rec.vector = target;
    target->ChangedList()->Add(rec.Handler());
    // Reading finds the existing component named V and fills it, rather than creating another.
    TextToObject(text, copy.get());
    ASSERT_EQ(target->Count(), static_cast<int>(tricky.size()) + 1);
    EXPECT_EQ(target->GetValue(0), 42);
    for (std::size_t i = 0; i < tricky.size(); ++i)
        EXPECT_TRUE(SameBits(target->GetValue(static_cast<int>(i) + 1), tricky[i])) << i;
    // One notice per loaded value. The first is at index 1 with Count 2, since each value is
    // appended after 42.
    ASSERT_EQ(rec.notices.size(), tricky.size());
    EXPECT_EQ(rec.notices.front(), (Notice{1, false, 2}));
    // PersistentValues is read back as well as the values.
    EXPECT_TRUE(target->PersistentValues());
}

TEST(VectorStreamingTest, FaultsInTheValuesKeepWhatWasReadAndRaise) {
    ComponentPtr<TComponent> form(new TComponent(nullptr));
    auto* v = new TZyRealVector(form.get());
    v->SetName("V");
    struct Case {
        std::string body;
        std::string message;
        int count;
    };
    // Values read before a bad token are kept: two for "1 2 x" and for the list left open at
    // "end". An out-of-range Capacity shows SetCapacity's range error inside the reader's message,
    // with the property named.
    const Case cases[] = {
        {"Values = (1 2 x)", "Line 3: Floating point number expected", 2},
        {"Values = (1 2", "Line 4: Floating point number expected", 2},
        {"Values = 1", "Line 3: '(' expected", 0},
        {"Capacity = 2000000000", "Line 3: Error reading Capacity: i=2000000000 index out of range", 0},
        {"Increment = 'x'", "Line 3: Integer expected", 0},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty vector, so the expected count covers that case alone.
        v->Clear();
        try {
            TextToObject("object TComponent\n  object V: TZyRealVector\n    " + c.body + "\n  end\nend\n", form.get());
            ADD_FAILURE() << c.body;
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), c.message) << c.body;
        }
        // A failed read does not roll back values already appended.
        EXPECT_EQ(v->Count(), c.count) << c.body;
    }
}

}  // namespace
