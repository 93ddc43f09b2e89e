/*
 * Checks the point symbol list and combo: their size follows the item height, they list every
 * symbol from 0 to LastPtSymbol, and picks and drawing are verified by clicks and pixel reads.
 */
#include "controls/ZySelectPoints.h"

#include <gtest/gtest.h>

#include "tests/support/widget_fixture.h"

namespace {

class PointPickerTest : public WidgetTest {
protected:
    PointPickerTest() {
        List->SetParent(Form.get());
        Combo->SetParent(Form.get());
        Combo->SetLeft(100);
        ShowAndPaint();
    }
    TZyPointSymbolsList* List = new TZyPointSymbolsList(Form.get());
    TZyPointSymbolsCombo* Combo = new TZyPointSymbolsCombo(Form.get());
};

TEST_F(PointPickerTest, SizedForTheItemHeightWithEverySymbol) {
    EXPECT_EQ(List->Width(), 89);
    EXPECT_EQ(List->Height(), 55);
    EXPECT_EQ(List->SymbolSize(), 5);
    EXPECT_EQ(List->Columns(), 4);
    // There is one item per symbol from 0 to LastPtSymbol.
    EXPECT_EQ(List->Items()->Count(), LastPtSymbol + 1);
    EXPECT_EQ(Combo->Width(), 89);
    EXPECT_EQ(Combo->Items()->Count(), LastPtSymbol + 1);
}

TEST_F(PointPickerTest, PickedSymbolsReadBack) {
    EXPECT_EQ(List->GetPointSymbol(), SyPoint);
    const TRect r = List->ItemRect(SyCircle);
    SimulateClick(Form.get(), r.Left + 3, r.Top + 3);
    EXPECT_EQ(List->GetPointSymbol(), SyCircle);
    Combo->SetPointSymbol(SyNablaFilled);
    EXPECT_EQ(Combo->GetPointSymbol(), SyNablaFilled);
}

TEST_F(PointPickerTest, TheSymbolIsDrawnAtTheItemCentreAndTheWidthWaitsForAPaint) {
    // Item 0 (a point) at (L + (R - L) div 2 - 1, T + 16 div 2).
    const TRect r = List->ItemRect(SySquareFilled);
    // The pixel checked is one left of the item's horizontal centre and 8 below its top.
    const int x = r.Left + r.Width() / 2 - 1;
    const int y = r.Top + 8;
    EXPECT_EQ(Form->PixelAt(x, y), ColorToRGB(clRed));
    List->SetLineWidth(3);
    EXPECT_EQ(List->LineWidth(), 3);
    // Setting the line width stores it but schedules no repaint.
    EXPECT_FALSE(PaintPending(Form.get()));
}

}  // namespace
