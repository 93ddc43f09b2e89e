/*
 * Checks TList, a list of raw pointers: editing keeps order, a pointer may appear twice, Remove
 * drops only the first occurrence and returns its old index or -1, and every bad index raises
 * EListError with the index in its message and leaves the list as it was. First and Last on an
 * empty list raise too.
 */
#include "platform/classes/list.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/rtl/exceptions.h"

namespace {

// Five distinct addresses to store; the list never reads through them.
int items[5];

TEST(ListTest, KeepsOrderThroughEditing) {
    TList list;
    for (int& item : items) list.Add(&item);
    list.Insert(0, &items[4]);  // a pointer may be held twice
    EXPECT_EQ(list.Count(), 6);
    EXPECT_EQ(list.IndexOf(&items[4]), 0);
    EXPECT_EQ(list.Remove(&items[4]), 0);  // the first occurrence only
    // After the front copy is removed the list is [0 1 2 3 4], so the second copy is now at index
    // 4.
    EXPECT_EQ(list.IndexOf(&items[4]), 4);
    EXPECT_EQ(list.Remove(nullptr), -1);
    list.Exchange(0, 4);
    // Exchange(0, 4) turned [0 1 2 3 4] into [4 1 2 3 0].
    EXPECT_EQ(list.First(), &items[4]);
    EXPECT_EQ(list.Last(), &items[0]);
    list.Move(0, 2);  // [1 2 4 3 0]
    EXPECT_EQ(list[2], &items[4]);
    EXPECT_EQ(list[0], &items[1]);
    list.Delete(0);
    // Deleting index 0 of [1 2 4 3 0] leaves [2 4 3 0].
    EXPECT_EQ(list.Count(), 4);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(ListTest, IndexErrorsNameTheIndex) {
    TList list;
    list.Add(&items[0]);
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* message;
    };
    // With one item the only valid index is 0, but Insert also takes Count (here 1), so 2 is its
    // first bad index; Exchange and Move name whichever argument is out of range.
    const Case cases[] = {
        {"Items", [&] { list.Items(1); }, "List index out of bounds (1)"},
        {"Items negative", [&] { list.Items(-1); }, "List index out of bounds (-1)"},
        {"Delete", [&] { list.Delete(1); }, "List index out of bounds (1)"},
        {"Insert past end", [&] { list.Insert(2, nullptr); }, "List index out of bounds (2)"},
        {"Exchange", [&] { list.Exchange(0, 5); }, "List index out of bounds (5)"},
        {"Move", [&] { list.Move(0, 3); }, "List index out of bounds (3)"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            // Reached only when the call did not throw.
            ADD_FAILURE() << c.what;
        } catch (const EListError& e) {
            EXPECT_STREQ(e.what(), c.message) << c.what;
        }
    }
    // None of the failing calls changed the list.
    EXPECT_EQ(list.Count(), 1);
    TList empty;
    EXPECT_THROW(empty.First(), EListError);
    EXPECT_THROW(empty.Last(), EListError);
}

}  // namespace
