// Runs gathered per column: joined where they meet or touch, kept apart where they do not, unseen
// outside the columns, and forgotten after each flush.

#include "plot/BarColumns.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using Pixels = std::set<std::pair<int, int>>;

Pixels Flushed(BarColumns& Columns) {
    Pixels pixels;
    Columns.Flush([&](int Column, int Low, int High) {
        for (int y = Low; y <= High; ++y) pixels.insert({Column, y});
    });
    return pixels;
}

TEST(BarColumnsTest, FlushGivesTheUnionOfTheRunsOfEachColumn) {
    BarColumns columns;
    columns.Start(10, 5);
    columns.Add(11, 5, 8);
    columns.Add(11, 9, 9);    // touches: joins
    columns.Add(11, 20, 22);  // apart: kept as well
    columns.Add(11, 6, 7);    // inside the first run, no longer the open one
    columns.Add(12, 3, 2);    // empty
    columns.Add(9, 0, 100);   // outside the columns
    columns.Add(15, 0, 100);
    columns.Add(14, -4, -4);
    EXPECT_TRUE(columns.Touches(11, 11));
    EXPECT_TRUE(columns.Touches(0, 12));
    EXPECT_FALSE(columns.Touches(15, 20));
    Pixels expected{{14, -4}};
    for (int y = 5; y <= 9; ++y) expected.insert({11, y});
    for (int y = 20; y <= 22; ++y) expected.insert({11, y});
    EXPECT_EQ(Flushed(columns), expected);
    EXPECT_FALSE(columns.Touches(0, 100));
    EXPECT_TRUE(Flushed(columns).empty());
    columns.Add(12, 1, 1);
    EXPECT_EQ(Flushed(columns), (Pixels{{12, 1}}));
}

}  // namespace
