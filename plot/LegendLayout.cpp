/*
 * Computes where legend entries go. LayOutLegend counts the visible entries and splits them into
 * lines of ceil(visible / lines) slots. It then picks the entries that get a slot and hands them
 * to the column or the row layout. That layout writes X and Y, offset by BorderGap, and returns
 * the extent of the content.
 */
#include "plot/LegendLayout.h"

#include <algorithm>

namespace {

// Indices of the entries that get a slot, in slot order.
std::vector<int> SlottedEntries(const std::vector<LegendSlot>& Slots, int Capacity) {
    std::vector<int> slotted;
    const int last = static_cast<int>(Slots.size()) - 1;
    // Stops at Capacity, so a hidden last entry gets a slot only if the visible ones leave one
    // free.
    for (int i = 0; i <= last && static_cast<int>(slotted.size()) < Capacity; ++i)
        if (Slots[i].Visible || i == last) slotted.push_back(i);
    return slotted;
}

int CountVisible(const std::vector<LegendSlot>& Slots) {
    return static_cast<int>(std::count_if(Slots.begin(), Slots.end(), [](const LegendSlot& s) { return s.Visible; }));
}

// Rounds up for a positive b, as in CeilDiv(7, 3) = 3.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }

LegendContent LayOutColumns(std::vector<LegendSlot>& Slots, const std::vector<int>& Slotted, int PerColumn,
                            const LegendGeometry& G) {
    const int rowPitch = G.ItemHeight + G.VerticalGap;
    // Height is always PerColumn rows minus the last row's gap, even when the final column is
    // shorter.
    LegendContent content{0, rowPitch * PerColumn - G.VerticalGap};
    int x = G.BorderGap;
    for (std::size_t first = 0; first < Slotted.size(); first += static_cast<std::size_t>(PerColumn)) {
        const std::size_t end = std::min(Slotted.size(), first + static_cast<std::size_t>(PerColumn));
        int columnWidth = 0;
        int y = G.BorderGap;
        for (std::size_t s = first; s < end; ++s) {
            LegendSlot& entry = Slots[static_cast<std::size_t>(Slotted[s])];
            entry.X = x;
            entry.Y = y;
            columnWidth = std::max(columnWidth, entry.Width);
            y += rowPitch;
        }
        x += columnWidth + G.HorizontalGap;
        content.Width += columnWidth + G.HorizontalGap;
    }
    content.Width -= G.HorizontalGap;
    return content;
}

// Rows rows of height are kept even where the entries fill fewer.
LegendContent LayOutRows(std::vector<LegendSlot>& Slots, const std::vector<int>& Slotted, int Rows, int PerRow,
                         const LegendGeometry& G) {
    const int rowPitch = G.ItemHeight + G.VerticalGap;
    std::vector<int> rowWidths;
    for (std::size_t s = 0; s < Slotted.size(); ++s) {
        // Each row starts at -HorizontalGap, so after adding width plus gap for every entry only
        // the gaps between entries count.
        if (s % static_cast<std::size_t>(PerRow) == 0) rowWidths.push_back(-G.HorizontalGap);
        rowWidths.back() += Slots[static_cast<std::size_t>(Slotted[s])].Width + G.HorizontalGap;
    }
    const int rows = static_cast<int>(rowWidths.size());
    // max_element needs a non-empty Slotted, which holds because LayOutLegend calls here only with
    // a visible entry. Widths 30 and 40 in one row and 50 in the next, with a gap of 10, give row
    // widths 80 and 50 and a content width of 80.
    LegendContent content{*std::max_element(rowWidths.begin(), rowWidths.end()), rowPitch * Rows - G.VerticalGap};
    int y = G.BorderGap;
    for (int row = 0; row < rows; ++row) {
        // Centres the row: the 50-wide row starts (80 - 50) / 2 = 15 pixels in, plus BorderGap.
        int x = (content.Width - rowWidths[static_cast<std::size_t>(row)]) / 2 + G.BorderGap;
        const std::size_t first = static_cast<std::size_t>(row) * static_cast<std::size_t>(PerRow);
        const std::size_t end = std::min(Slotted.size(), first + static_cast<std::size_t>(PerRow));
        for (std::size_t s = first; s < end; ++s) {
            LegendSlot& entry = Slots[static_cast<std::size_t>(Slotted[s])];
            entry.X = x;
            entry.Y = y;
            x += entry.Width + G.HorizontalGap;
        }
        y += rowPitch;
    }
    return content;
}

}  // namespace

LegendContent LayOutLegend(std::vector<LegendSlot>& Slots, const LegendGeometry& Geometry) {
    const int visible = CountVisible(Slots);
    if (visible == 0) return {Geometry.HorizontalGap, Geometry.VerticalGap};
    // Four visible entries with Columns 3 give 3 lines of 2 slots. Only two columns fill, and the
    // third takes no room, while Rows 3 would keep the height of all three rows.
    const int lines = std::min(visible, std::max(1, Geometry.Horizontal ? Geometry.Rows : Geometry.Columns));
    const int perLine = CeilDiv(visible, lines);
    const std::vector<int> slotted = SlottedEntries(Slots, lines * perLine);
    return Geometry.Horizontal ? LayOutRows(Slots, slotted, lines, perLine, Geometry)
                               : LayOutColumns(Slots, slotted, perLine, Geometry);
}
