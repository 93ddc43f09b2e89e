// Slot arithmetic of the legend: columns and rows, hidden entries, every visible entry placed.

#include "plot/LegendLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kUnplaced = -99;

struct Entry {
    bool Visible;
    int Width;
};

struct Place {
    int X;
    int Y;
};

struct LayoutCase {
    std::string Name;
    std::vector<Entry> Entries;
    bool Horizontal;
    int Lines;  // Columns, or Rows when Horizontal
    std::vector<Place> Expected;
    LegendContent Content;
};

// Item height 16, the default gaps: border 6, horizontal 10, vertical 3; rows are 19 apart.
const LayoutCase kCases[] = {
    {"NoEntries", {}, false, 1, {}, {10, 3}},
    {"AllHidden", {{false, 50}, {false, 60}}, false, 1, {{kUnplaced, kUnplaced}, {kUnplaced, kUnplaced}}, {10, 3}},
    {"TwoInOneColumn", {{true, 50}, {true, 70}}, false, 1, {{6, 6}, {6, 25}}, {70, 35}},
    {"HiddenEntryTakesNoSlot",
     {{true, 50}, {false, 100}, {true, 60}},
     false,
     1,
     {{6, 6}, {kUnplaced, kUnplaced}, {6, 25}},
     {60, 35}},
    // Four slots for three visible entries: the hidden last one fills the fourth and widens column 2.
    {"HiddenLastTakesSpareSlot",
     {{true, 10}, {true, 20}, {true, 30}, {false, 100}},
     false,
     2,
     {{6, 6}, {6, 25}, {36, 6}, {36, 25}},
     {130, 35}},
    // With no slot left the hidden last entry is simply not placed.
    {"HiddenLastWithoutSpareSlot", {{true, 50}, {false, 100}}, false, 1, {{6, 6}, {kUnplaced, kUnplaced}}, {50, 16}},
    // 4 entries in 3 columns need 2 per column; rounding 4/3 to the nearest would leave one out.
    {"EveryVisibleEntryGetsASlot",
     {{true, 10}, {true, 20}, {true, 30}, {true, 40}},
     false,
     3,
     {{6, 6}, {6, 25}, {36, 6}, {36, 25}},
     {70, 35}},
    {"MoreColumnsThanEntries", {{true, 10}, {true, 20}}, false, 5, {{6, 6}, {26, 6}}, {40, 16}},
    {"ColumnsBelowOneCountAsOne", {{true, 10}, {true, 20}}, false, 0, {{6, 6}, {6, 25}}, {20, 35}},
    // Rows of 120 and 71: the second is centred with truncating division, (120 - 71) / 2 = 24.
    {"RowsCentred", {{true, 50}, {true, 60}, {true, 71}}, true, 2, {{6, 6}, {66, 6}, {30, 25}}, {120, 35}},
    {"OneRow", {{true, 50}, {true, 60}}, true, 1, {{6, 6}, {66, 6}}, {120, 16}},
    // Two entries per row fill two of the three rows; the legend keeps the height of all three.
    {"RowsEveryVisibleEntryGetsASlot",
     {{true, 10}, {true, 10}, {true, 10}, {true, 10}},
     true,
     3,
     {{6, 6}, {26, 6}, {6, 25}, {26, 25}},
     {30, 54}},
};

class LegendLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LegendLayoutTest, PlacesEntries) {
    const LayoutCase& c = GetParam();
    std::vector<LegendSlot> slots;
    for (const Entry& e : c.Entries) slots.push_back({e.Visible, e.Width, kUnplaced, kUnplaced});
    LegendGeometry geometry;
    geometry.Horizontal = c.Horizontal;
    (c.Horizontal ? geometry.Rows : geometry.Columns) = c.Lines;
    geometry.ItemHeight = 16;

    const LegendContent content = LayOutLegend(slots, geometry);

    EXPECT_EQ(content.Width, c.Content.Width);
    EXPECT_EQ(content.Height, c.Content.Height);
    ASSERT_EQ(slots.size(), c.Expected.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(slots[i].X, c.Expected[i].X) << "entry " << i;
        EXPECT_EQ(slots[i].Y, c.Expected[i].Y) << "entry " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LegendLayoutTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.Name; });

}  // namespace
