// The string grid: cells, selection by mouse and keys, scrolling into view.

#include "platform/widgets/grid.h"

#include <gtest/gtest.h>

#include "platform/rtl/exceptions.h"
#include "tests/support/widget_fixture.h"

namespace {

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
        Grid->SetScrollBars(ssVertical);
        Form->SetActiveControl(Grid);
        ShowAndPaint();
    }
    TStringGrid* Grid = new TStringGrid(Form.get());
};

TEST_F(GridTest, CellsKeepTheirTextThroughResizingAndRefuseOutsideIndices) {
    Grid->SetCells(3, 9, "z");
    Grid->SetCells(1, 2, "a");
    Grid->SetColCount(3);
    EXPECT_EQ(Grid->Cells(1, 2), "a");
    EXPECT_THROW(Grid->Cells(3, 9), EInvalidOperation);
    EXPECT_THROW(Grid->SetCells(-1, 0, "x"), EInvalidOperation);
}

TEST_F(GridTest, MouseAndKeysSelectAndTheViewFollows) {
    EXPECT_EQ(Grid->VisibleRowCount(), 5);
    EXPECT_TRUE(Grid->ScrollBarShown());
    SimulateClick(Form.get(), 65, 45);
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_EQ(Grid->Row(), 2);
    for (int i = 0; i < 4; ++i) SimulateKeyStroke(VK_DOWN);
    EXPECT_EQ(Grid->Row(), 6);
    EXPECT_EQ(Grid->TopRow(), 2);
    EXPECT_EQ(Grid->MouseCoord(5, 5), (TGridCoord{0, 2}));
    SimulateClick(Form.get(), 195, 90);  // the lower part of the scroll bar pages down
    EXPECT_EQ(Grid->TopRow(), 5);
    SimulateKeyStroke(VK_UP);
    EXPECT_EQ(Grid->TopRow(), 5);
    EXPECT_EQ(Grid->Row(), 5);
    Grid->SetRow(40);
    EXPECT_EQ(Grid->Row(), 9);
    EXPECT_EQ(Grid->MouseCoord(150, 5), (TGridCoord{-1, -1}));
    EXPECT_EQ(Form->PixelAt(Grid->CellRect(0, 9).Left + 1, Grid->CellRect(0, 9).Top + 1), ColorToRGB(clWindow));
    EXPECT_EQ(Form->PixelAt(Grid->CellRect(2, 9).Left + 1, Grid->CellRect(2, 9).Top + 1), ColorToRGB(clHighlight));
}

}  // namespace
