/*
 * Checks QuickSortYtoX and QuickSortYWtoX, which sort the key array x over an inclusive index
 * range and apply the same swaps to y and w. Each result is compared with ReferenceQuickSort
 * element by element, so that ties must land in the same order. Ranges outside the arrays must
 * raise ERangeError. Adversarial inputs of up to a million keys run on a thread with a 256 KiB
 * stack, where unbounded recursion depth would crash.
 */
#include "analysis/ZySort.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "platform/rtl/exceptions.h"

namespace {

// The plain recursive form of the sort: both sides by recursion. The library's sort must leave
// every array exactly as this does, ties included (callers merge equal keys in sorted order).
void ReferenceQuickSort(int L, int R, TZyRealArray& x, TZyRealArray& y, TZyRealArray& w) {
    // Hoare partition around the value at the middle index, not its position: swaps can move that
    // element while the pivot value stays fixed.
    const double p = x[(L + R) / 2];
    int i = L, j = R;
    do {
        while (x[i] < p) ++i;
        while (p < x[j]) --j;
        // Swapping when i == j moves both indices past the pivot, so the loop always ends with j <
        // i.
        if (i <= j) {
            std::swap(x[i], x[j]);
            std::swap(y[i], y[j]);
            std::swap(w[i], w[j]);
            ++i;
            --j;
        }
    } while (i <= j);
    // Everything between j and i equals the pivot and is already in place.
    if (L < j) ReferenceQuickSort(L, j, x, y, w);
    if (i < R) ReferenceQuickSort(i, R, x, y, w);
}

// Keys for which the middle value of every range is the range's maximum: a quicksort that recurses
// into the larger side goes one level deeper per element.
TZyRealArray MiddlePivotKiller(int n) {
    // original[k] is the input index now at position k as the sort would move it; each step gives
    // the middle of 0..r the largest remaining key r, then swaps it to r, out of later ranges. For
    // n = 3 this yields keys {1, 2, 0}. The keys form a permutation of 0..n-1.
    std::vector<int> original(n);
    std::iota(original.begin(), original.end(), 0);
    TZyRealArray keys(n, 0.0);
    for (int r = n - 1; r >= 1; --r) {
        keys[original[r / 2]] = r;
        std::swap(original[r / 2], original[r]);
    }
    return keys;
}

// Runs work on a thread with a small stack, so that deep recursion crashes the test.
void RunOnSmallStack(const std::function<void()>& work) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 256 * 1024);
    pthread_t thread;
    // A lambda without captures converts to the plain function pointer pthread_create needs.
    auto trampoline = [](void* arg) -> void* {
        (*static_cast<const std::function<void()>*>(arg))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, trampoline, const_cast<std::function<void()>*>(&work)), 0);
    // Joining before returning keeps work and everything it captures by reference alive for the
    // whole run.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

TEST(QuickSortTest, SortsByTheKeysAndCarriesTheOtherArrays) {
    TZyRealArray x = {3, 1, 2}, y = {30, 10, 20};
    QuickSortYtoX(0, 2, x, y);
    EXPECT_EQ(x, (TZyRealArray{1, 2, 3}));
    EXPECT_EQ(y, (TZyRealArray{10, 20, 30}));

    TZyRealArray x2 = {9, 5, -1, 5, 0}, y2 = {1, 2, 3, 4, 5}, w2 = {-1, -2, -3, -4, -5};
    // Sorting 1..3 turns {5, -1, 5} into {-1, 5, 5}; indices 0 and 4 must keep 9 and 0.
    QuickSortYWtoX(1, 3, x2, y2, w2);  // only 1..3
    EXPECT_EQ(x2, (TZyRealArray{9, -1, 5, 5, 0}));
    EXPECT_EQ(y2[1], 3.0);
    EXPECT_EQ(w2[1], -3.0);
    EXPECT_EQ(y2[0] + y2[4], 6.0);
    // The two 5s may come in either order, but w must still be -y at each index because it moves
    // with y.
    for (int i = 2; i <= 3; ++i) EXPECT_EQ(w2[i], -y2[i]);
}

TEST(QuickSortTest, EmptyOrSingleRangesChangeNothingAndBadRangesRaise) {
    TZyRealArray x = {2, 1}, y = {20, 10}, w = {0, 0};
    // A range with L == R or L > R is a no-op.
    QuickSortYtoX(1, 1, x, y);
    QuickSortYWtoX(1, 0, x, y, w);
    EXPECT_EQ(x, (TZyRealArray{2, 1}));
    EXPECT_EQ(y, (TZyRealArray{20, 10}));
    TZyRealArray shortY = {20};
    // Each of these ranges reaches outside x, y or w.
    EXPECT_THROW(QuickSortYtoX(0, 1, x, shortY), ERangeError);
    EXPECT_THROW(QuickSortYtoX(-1, 1, x, y), ERangeError);
    EXPECT_THROW(QuickSortYWtoX(0, 2, x, y, w), ERangeError);
}

TEST(QuickSortTest, LeavesTiesInTheOrderOfThePlainRecursiveSort) {
    // Fixed seed for reproducible runs; keys from 0..40 force many ties at n = 1000, and y = i, w
    // = -i record where every element came from.
    std::mt19937 random(5);
    std::uniform_int_distribution<int> key(0, 40);
    for (int n : {2, 3, 17, 1000}) {
        TZyRealArray x(n), y(n), w(n);
        for (int i = 0; i < n; ++i) {
            x[i] = key(random);
            y[i] = i;
            w[i] = -i;
        }
        TZyRealArray rx = x, ry = y, rw = w, x2 = x, y2 = y;
        ReferenceQuickSort(0, n - 1, rx, ry, rw);
        QuickSortYWtoX(0, n - 1, x, y, w);
        QuickSortYtoX(0, n - 1, x2, y2);
        EXPECT_EQ(x, rx) << n;
        EXPECT_EQ(y, ry) << n;
        EXPECT_EQ(w, rw) << n;
        EXPECT_EQ(x2, rx) << n;
        EXPECT_EQ(y2, ry) << n;
    }
}

TEST(QuickSortTest, StackStaysSmallOnAdversarialLargeInputs) {
    TZyRealArray sorted(1000000), equal(1000000, 0.5);
    std::iota(sorted.begin(), sorted.end(), 0.0);
    TZyRealArray reversed(sorted.rbegin(), sorted.rend());
    const std::tuple<std::string, TZyRealArray> cases[] = {
        {"middle-pivot killer", MiddlePivotKiller(10000)},
        {"sorted", sorted},
        {"reversed", reversed},
        {"equal", equal},
    };
    for (const auto& [name, keys] : cases) {
        // y starts equal to x, so after the sort y must equal the sorted keys exactly.
        TZyRealArray x = keys, y = keys, x2 = keys, y2 = keys, w2 = keys;
        const int last = static_cast<int>(keys.size()) - 1;
        // Sorted, reversed and all-equal keys of a million elements, plus the middle-pivot killer,
        // pass only if the recursion the sorts reach fits in 256 KiB.
        RunOnSmallStack([&] {
            QuickSortYtoX(0, last, x, y);
            QuickSortYWtoX(0, last, x2, y2, w2);
        });
        EXPECT_TRUE(std::is_sorted(x.begin(), x.end())) << name;
        EXPECT_EQ(y, x) << name;
        EXPECT_EQ(x2, x) << name;
        EXPECT_EQ(w2, x) << name;
    }
}

}  // namespace
