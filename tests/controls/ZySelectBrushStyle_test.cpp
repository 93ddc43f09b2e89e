/*
 * Checks how brush styles map to item indices, with and without a bsClear item, and the list and
 * combo pickers built on that mapping. Clicks and pixel reads confirm that the picked and drawn
 * styles match.
 */
#include "controls/ZySelectBrushStyle.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/widgets/popupform.h"
#include "tests/support/widget_fixture.h"

namespace {

TEST(BrushStyleMappingTest, ItemsAndStylesWithAndWithoutClear) {
    struct Case {
        TBrushStyle style;
        int itemWithout;
        int itemWith;
    };
    const std::vector<Case> cases = {
        {bsSolid, 0, 0}, {bsClear, 0, 1}, {bsHorizontal, 1, 2}, {bsCross, 5, 6}, {bsDiagCross, 6, 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(BrushStyleToItem(c.style, false), c.itemWithout) << c.style;
        EXPECT_EQ(BrushStyleToItem(c.style, true), c.itemWith) << c.style;
        // Item 0 without Clear reads back as bsSolid, so bsClear cannot round-trip there.
        if (c.style != bsClear) {
            EXPECT_EQ(ItemToBrushStyle(c.itemWithout, false), c.style);
        }
        EXPECT_EQ(ItemToBrushStyle(c.itemWith, true), c.style);
    }
    EXPECT_EQ(ItemToBrushStyle(7, false), bsSolid);  // no such style: never an invalid ordinal
    EXPECT_EQ(ItemToBrushStyle(-1, true), bsSolid);
}

class BrushPickerTest : public WidgetTest {
protected:
    BrushPickerTest() {
        List->SetParent(Form.get());
        Combo->SetParent(Form.get());
        Combo->SetTop(120);
        Form->SetHeight(200);
        ShowAndPaint();
    }
    TZyBrushStylesList* List = new TZyBrushStylesList(Form.get());
    TZyBrushStylesCombo* Combo = new TZyBrushStylesCombo(Form.get());
};

TEST_F(BrushPickerTest, ClearIsSolidUntilShownAndSwitchingKeepsTheStyle) {
    // With nothing selected, reading the style selects item 0.
    EXPECT_EQ(List->GetBrushStyle(), bsSolid);  // reading selects item 0
    EXPECT_EQ(List->ItemIndex(), 0);
    List->SetBrushStyle(bsClear);
    // bsClear is not listed, so it reads back as bsSolid.
    EXPECT_EQ(List->GetBrushStyle(), bsSolid);
    List->SetBrushStyle(bsDiagCross);
    EXPECT_EQ(List->ItemIndex(), 6);
    List->SetShowBSClear(true);
    EXPECT_EQ(List->Items()->Count(), 8);
    // Adding the Clear item keeps the chosen style; only its index moves.
    EXPECT_EQ(List->GetBrushStyle(), bsDiagCross);
    List->SetBrushStyle(bsClear);
    List->SetShowBSClear(false);
    EXPECT_EQ(List->Items()->Count(), 7);
    // Hiding Clear while it is chosen falls back to bsSolid.
    EXPECT_EQ(List->GetBrushStyle(), bsSolid);

    Combo->SetShowBSClear(true);
    EXPECT_EQ(Combo->DropDownCount(), 8);
    Combo->SetBrushStyle(bsCross);
    // With Clear shown, bsCross moves from item 5 to 6.
    EXPECT_EQ(Combo->ItemIndex(), 6);
}

TEST_F(BrushPickerTest, AClickPicksTheStyleDrawnThere) {
    // Three columns of 35-pixel items: the third row of the second column is item 5, bsCross.
    const TRect r = List->ItemRect(5);
    SimulateClick(Form.get(), r.Left + 5, r.Top + 5);
    EXPECT_EQ(List->GetBrushStyle(), bsCross);
    // The second of three columns starts one third of the way across.
    EXPECT_EQ(r.Left, List->ClientWidth() / 3);
    // The framed rectangle is inset by 35 div 5 = 7: its frame is the frame colour.
    const TRect first = List->ItemRect(0);
    EXPECT_EQ(Form->PixelAt(first.Left + 7, first.Top + 10), ColorToRGB(clBlack));
    EXPECT_EQ(Form->PixelAt(first.Left + 9, first.Top + 10), ColorToRGB(clBlue));  // bsSolid in FillColor
    EXPECT_EQ(Form->PixelAt(first.Left + 5, first.Top + 10), ColorToRGB(clWindow));
}

TEST_F(BrushPickerTest, TheDroppedComboListsEveryStyleAndAPickReadsBack) {
    // (10, 130) lies inside the combo, whose top is at 120.
    SimulateClick(Form.get(), 10, 130);
    ASSERT_TRUE(Combo->DroppedDown());
    EXPECT_EQ(Combo->DropListBox()->Items()->Count(), 7);
    // A y of 16 * 3 + 4 is in the fourth 16-pixel row, item 3.
    SimulateClick(Combo->DropList(), 10, 16 * 3 + 4);
    EXPECT_EQ(Combo->GetBrushStyle(), bsFDiagonal);
}

}  // namespace
