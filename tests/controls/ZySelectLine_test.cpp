/*
 * Checks the line style list and combo: five pen styles that read back, masking of extra style
 * bits, drawing of each line, and picking from the dropped combo by keyboard.
 */
#include "controls/ZySelectLine.h"

#include <gtest/gtest.h>

#include "tests/support/widget_fixture.h"

namespace {

class LinePickerTest : public WidgetTest {
protected:
    LinePickerTest() {
        List->SetParent(Form.get());
        Combo->SetParent(Form.get());
        Combo->SetLeft(130);
        ShowAndPaint();
    }
    TZyLineStylesList* List = new TZyLineStylesList(Form.get());
    TZyLineStylesCombo* Combo = new TZyLineStylesCombo(Form.get());
};

TEST_F(LinePickerTest, FiveStylesReadBackAndTheMaskApplies) {
    EXPECT_EQ(List->Items()->Count(), 5);
    EXPECT_EQ(List->GetPenStyle(), psSolid);
    List->SetPenStyle(psDashDot);
    EXPECT_EQ(List->GetPenStyle(), psDashDot);
    // The added 128 is masked off and psDot remains.
    List->SetPenStyle(static_cast<TPenStyle>(128 + psDot));
    EXPECT_EQ(List->GetPenStyle(), psDot);
    // psClear has no item, so reading returns psSolid.
    List->SetPenStyle(psClear);  // no such item
    EXPECT_EQ(List->GetPenStyle(), psSolid);
    Combo->SetPenStyle(psDashDotDot);
    EXPECT_EQ(Combo->GetPenStyle(), psDashDotDot);
}

TEST_F(LinePickerTest, EachItemDrawsItsLineAcrossTheMiddle) {
    // Item 0, solid red from x = 2 to Right - 3 at y = 16 div 2.
    EXPECT_EQ(Form->PixelAt(2, 8), ColorToRGB(clRed));
    // The line runs from x = 2 to ClientWidth - 3; the pixels just outside stay the window colour.
    EXPECT_EQ(Form->PixelAt(List->ClientWidth() - 3, 8), ColorToRGB(clRed));
    EXPECT_EQ(Form->PixelAt(List->ClientWidth() - 2, 8), ColorToRGB(clWindow));
    EXPECT_EQ(Form->PixelAt(1, 8), ColorToRGB(clWindow));
    // A y of 16 * 3 + 2 is in row 3, the psDashDot item.
    SimulateClick(Form.get(), 20, 16 * 3 + 2);
    EXPECT_EQ(List->GetPenStyle(), psDashDot);
    List->SetLineColor(clGreen);
    Application()->ProcessMessages();
    // Changing the line colour repaints each item in the new colour.
    EXPECT_EQ(Form->PixelAt(2, 8), ColorToRGB(clGreen));
}

TEST_F(LinePickerTest, TheComboDropsDownAndTheChoiceReadsBack) {
    Combo->SetPenStyle(psDash);
    SimulateClick(Form.get(), 140, 10);
    ASSERT_TRUE(Combo->DroppedDown());
    // The list opens on psDash, item 1, so one step down selects psDot; Return closes it and keeps
    // that item.
    SimulateKeyStroke(VK_DOWN);  // the open list starts at the chosen item
    SimulateKeyStroke(VK_RETURN);
    EXPECT_FALSE(Combo->DroppedDown());
    EXPECT_EQ(Combo->GetPenStyle(), psDot);
}

}  // namespace
