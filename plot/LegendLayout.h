#pragma once
// Where the entries of a legend go: the slot arithmetic of the column and the row layout, apart
// from the legend control so that it can be checked on plain numbers.
//
// Slots take the visible entries in order; the last entry also takes one when it is hidden (its
// width counts, it is not painted) as long as a slot is left. A layout of c columns (or r rows)
// holds k = ceil(v / c) entries per column (row), so every visible entry has a slot. Columns that
// stay empty take no room; the row layout keeps the height of all r = min(v, Rows) rows.

#include <vector>

struct LegendSlot {
    bool Visible = true;  // in
    int Width = 0;        // in: caption width + line length + line gap
    int X = 0;            // out: left of the sample (unchanged for an entry without a slot)
    int Y = 0;            // out: top of the entry's row
};

struct LegendGeometry {
    bool Horizontal = false;  // rows (true) or columns (false)
    int Columns = 1;          // taken as at least 1
    int Rows = 1;             // taken as at least 1
    int ItemHeight = 0;
    int BorderGap = 6;
    int HorizontalGap = 10;
    int VerticalGap = 3;
};

struct LegendContent {
    int Width = 0;
    int Height = 0;
};

// Places the entries and answers the extent of the content. Without entries, or with none
// visible, the content is HorizontalGap x VerticalGap and no entry moves.
LegendContent LayOutLegend(std::vector<LegendSlot>& Slots, const LegendGeometry& Geometry);
