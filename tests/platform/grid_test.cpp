// The string grid: cells, selection by mouse and keys, scrolling into view.

#include "platform/widgets/grid.h"

#include <gtest/gtest.h>

#include "platform/rtl/exceptions.h"
#include "tests/support/widget_fixture.h"

namespace {

// Every grid test starts with a 4 by 10 grid with no fixed cells, 30-pixel columns and 19-pixel
// rows, shown inside a 200 by 100 area.
class GridTest : public WidgetTest {
protected:
    GridTest() {
        Form->SetBounds(0, 0, 300, 200);
        Grid->SetParent(Form.get());
        Grid->SetBounds(0, 0, 200, 100);
        Grid->SetFixedCols(0);
        Grid->SetFixedRows(0);
        Grid->SetColCount(4);
        Grid->SetRowCount(10);
        Grid->SetDefaultColWidth(30);
        Grid->SetDefaultRowHeight(19);  // 20 per row with the line: 5 rows show
        // Only a vertical scroll bar, at the grid's right side.
        Grid->SetScrollBars(ssVertical);
        Form->SetActiveControl(Grid);
        ShowAndPaint();
    }
    // Owned by Form, so it is freed along with the form.
    TStringGrid* Grid = new TStringGrid(Form.get());
};

TEST_F(GridTest, CellsKeepTheirTextThroughResizingAndRefuseOutsideIndices) {
    Grid->SetCells(3, 9, "z");
    Grid->SetCells(1, 2, "a");
    // Dropping the last column discards column 3, while cells in the remaining columns keep their
    // text.
    Grid->SetColCount(3);
    EXPECT_EQ(Grid->Cells(1, 2), "a");
    // Cell 3,9 is now outside the grid, so reading it raises.
    EXPECT_THROW(Grid->Cells(3, 9), EInvalidOperation);
    EXPECT_THROW(Grid->SetCells(-1, 0, "x"), EInvalidOperation);
}

TEST_F(GridTest, MouseAndKeysSelectAndTheViewFollows) {
    // 100 pixels divided by 20 per row gives 5 visible rows.
    EXPECT_EQ(Grid->VisibleRowCount(), 5);
    EXPECT_TRUE(Grid->ScrollBarShown());
    // Columns are 31 pixels apart, so x 65 falls in column 2 (62..92), and y 45 falls in row 2
    // (40..59).
    SimulateClick(Form.get(), 65, 45);
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_EQ(Grid->Row(), 2);
    for (int i = 0; i < 4; ++i) SimulateKeyStroke(VK_DOWN);
    EXPECT_EQ(Grid->Row(), 6);
    // From row 2, four steps down reach row 6; the view scrolls just far enough to show it as the
    // last row, so the top row is 2.
    EXPECT_EQ(Grid->TopRow(), 2);
    // With the top row at 2, a point in the first visible row maps to row 2.
    EXPECT_EQ(Grid->MouseCoord(5, 5), (TGridCoord{0, 2}));
    SimulateClick(Form.get(), 195, 90);  // the lower part of the scroll bar pages down
    // Paging down would go past the end, so the top row stops at 10-5 = 5.
    EXPECT_EQ(Grid->TopRow(), 5);
    SimulateKeyStroke(VK_UP);
    // Row 5 is still visible, so moving up does not scroll the view.
    EXPECT_EQ(Grid->TopRow(), 5);
    EXPECT_EQ(Grid->Row(), 5);
    Grid->SetRow(40);
    // Out-of-range rows are clamped to the last row, 9.
    EXPECT_EQ(Grid->Row(), 9);
    // The four columns end at x 124, so x 150 lies past every cell and gives -1,-1.
    EXPECT_EQ(Grid->MouseCoord(150, 5), (TGridCoord{-1, -1}));
    EXPECT_EQ(Form->PixelAt(Grid->CellRect(0, 9).Left + 1, Grid->CellRect(0, 9).Top + 1), ColorToRGB(clWindow));
    // The selected cell is at column 2 (from the click) and row 9, so it is highlighted, while
    // column 0 of the same row is not.
    EXPECT_EQ(Form->PixelAt(Grid->CellRect(2, 9).Left + 1, Grid->CellRect(2, 9).Top + 1), ColorToRGB(clHighlight));
}

}  // namespace

// ---- widths, ranges and editing ----------------------------------------------------------------

namespace {

// Records the texts the grid hands on.
struct EditLog {
    // One entry per handed-on edit, written as "col,row=value".
    std::vector<std::string> Entries;
    void Set(TObject*, int ACol, int ARow, const std::string& Value) {
        Entries.push_back(std::to_string(ACol) + "," + std::to_string(ARow) + "=" + Value);
    }
};

class EditingGridTest : public GridTest {
protected:
    EditingGridTest() {
        // One fixed column and one fixed row, so the editable cells start at 1,1.
        Grid->SetFixedCols(1);
        Grid->SetFixedRows(1);
        Grid->SetOptions({goVertLine, goHorzLine, goRangeSelect, goColSizing, goEditing, goAlwaysShowEditor});
        Grid->OnSetEditText = TSetEditEvent(&Log, &EditLog::Set);
        Grid->SetCells(1, 1, "old");
        // Painted again so that the new fixed cells and options take effect before each test.
        ShowAndPaint();
    }
    EditLog Log;
};

}  // namespace

TEST_F(EditingGridTest, ColumnWidthsPlaceTheCellsAndCanBeDragged) {
    Grid->SetColWidths(1, 50);
    // The fixed column's 30 pixels, a 1-pixel line, column 1's 50 pixels and another line give 82.
    EXPECT_EQ(Grid->CellRect(2, 1).Left, 30 + 1 + 50 + 1);
    EXPECT_EQ(Grid->MouseCoord(75, 25).X, 1);
    // Column 1 spans 31..80, so x 75 is in column 1 and x 85 in column 2.
    EXPECT_EQ(Grid->MouseCoord(85, 25).X, 2);
    // Dragging the edge of column 1 in the fixed row.
    SimulateMouseDown(Form.get(), mbLeft, {}, 81, 5);
    SimulateMouseMove(Form.get(), {ssLeft}, 101, 5);
    SimulateMouseUp(Form.get(), mbLeft, {}, 101, 5);
    EXPECT_EQ(Grid->ColWidths(1), 70);
    // Index 4 equals ColCount, so it is out of range.
    EXPECT_THROW(Grid->ColWidths(4), EInvalidOperation);
}

TEST_F(EditingGridTest, ShiftExtendsTheSelectionFromTheAnchor) {
    Grid->SetCol(1);
    Grid->SetRow(2);
    // Columns are 31 pixels apart, rows 20.
    SimulateMouseDown(Form.get(), mbLeft, {ssShift}, 72, 65);
    SimulateMouseUp(Form.get(), mbLeft, {}, 72, 65);
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 2, 2, 3}));
    SimulateClick(Form.get(), 72, 85);
    // A plain click collapses the selection to the clicked cell, 2,4.
    EXPECT_EQ(Grid->Selection(), (TGridRect{2, 4, 2, 4}));
    Grid->SetSelection({3, 1, 1, 5});
    // A reversed rectangle is normalised so that left is at most right: {3,1,1,5} becomes
    // {1,1,3,5}.
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 1, 3, 5}));
}

TEST_F(EditingGridTest, EditedTextIsHandedOnWhenTheCellIsLeft) {
    Grid->SetCol(1);
    Grid->SetRow(1);
    Grid->SetFocus();
    // goAlwaysShowEditor opens the editor as soon as the grid gets focus.
    ASSERT_TRUE(Grid->EditorMode());
    EXPECT_EQ(Grid->InplaceEditor()->Text(), "old");
    SimulateTyping("12");
    EXPECT_TRUE(Log.Entries.empty());  // nothing while typing
    // The cell keeps its old text until the editor is left.
    EXPECT_EQ(Grid->Cells(1, 1), "old");
    SimulateKeyStroke(VK_DOWN);
    // Moving down leaves the cell, which hands on the typed text exactly once and stores it.
    EXPECT_EQ(Log.Entries, (std::vector<std::string>{"1,1=12"}));
    EXPECT_EQ(Grid->Cells(1, 1), "12");
    EXPECT_EQ(Grid->Row(), 2);
    // Esc puts the text back; leaving an unchanged cell hands nothing on.
    SimulateTyping("x");
    SimulateKeyStroke(VK_ESCAPE);
    SimulateKeyStroke(VK_UP);
    // Esc restored the text, so leaving the unchanged cell added no entry.
    EXPECT_EQ(Log.Entries.size(), 1u);
    // Enter hands the text on and the editor stays.
    SimulateTyping("7");
    SimulateKeyStroke(VK_RETURN);
    EXPECT_EQ(Log.Entries.back(), "1,1=7");
    // Enter hands on "7" for cell 1,1 without moving off row 1.
    EXPECT_EQ(Grid->Row(), 1);
}
