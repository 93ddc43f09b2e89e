/*
 * Checks that a label sizes itself to its caption as measured in its own font, keeps its right
 * edge when right-justified, calls AdjustBounds on caption, font, AutoSize and Loaded changes, and
 * paints its background only when opaque. Each test starts from a CountingLabel placed on the
 * fixture's form at (100, 10), 65 by 17. Measure gives the expected extents from a separate canvas
 * that copies the label's current font.
 */
#include "platform/widgets/label.h"

#include <gtest/gtest.h>

#include "tests/support/widget_fixture.h"

namespace {

// Counts AdjustBounds calls.
class CountingLabel : public TLabel {
public:
    using TLabel::TLabel;
    int adjustments = 0;
    using TLabel::Loaded;

protected:
    // The count goes up before the base call, so the label still sizes itself as usual while each
    // call is counted.
    void AdjustBounds() override {
        ++adjustments;
        TLabel::AdjustBounds();
    }
};

class LabelTest : public WidgetTest {
protected:
    LabelTest() {
        Label->SetParent(Form.get());
        Label->SetBounds(100, 10, 65, 17);
    }
    // The width and height the label's font gives Text.
    TSize Measure(const std::string& text) {
        // The canvas copies whatever font the label has at the time of the call, so expectations
        // follow later font changes such as SetSize(20).
        TCanvas canvas;
        canvas.Font()->Assign(Label->Font());
        return {canvas.TextWidth(text), canvas.TextHeight(text)};
    }
    CountingLabel* Label = new CountingLabel(Form.get());
};

TEST_F(LabelTest, AutoSizeFitsTheCaptionAndARightJustifiedLabelKeepsItsRightEdge) {
    Label->SetCaption("Voltage");
    const TSize size = Measure("Voltage");
    EXPECT_EQ(Label->Width(), size.cx);
    EXPECT_EQ(Label->Height(), size.cy);
    // Left-justified auto-sizing grows to the right, so Left stays where the fixture put it.
    EXPECT_EQ(Label->Left(), 100);

    Label->SetAlignment(taRightJustify);
    // The right edge is taken before the caption grows; the longer caption must move Left left by
    // exactly the added width.
    const int right = Label->Left() + Label->Width();
    Label->SetCaption("Voltage [mV]");
    EXPECT_EQ(Label->Width(), Measure("Voltage [mV]").cx);
    EXPECT_EQ(Label->Left() + Label->Width(), right);

    Label->Font()->SetSize(20);
    // A font change alone re-measures the current caption.
    EXPECT_EQ(Label->Height(), Measure("Voltage [mV]").cy);
}

TEST_F(LabelTest, AdjustBoundsRunsOnTextFontAutoSizeAndLoaded) {
    Label->SetAutoSize(false);
    // The counter is zeroed after AutoSize is turned off, so only the four calls below count, and
    // they must add up to exactly four.
    Label->adjustments = 0;
    Label->SetCaption("a");
    Label->Font()->SetStyle({fsBold});
    Label->SetAutoSize(true);
    Label->Loaded();
    EXPECT_EQ(Label->adjustments, 4);

    Label->SetAutoSize(false);
    Label->SetBounds(100, 10, 200, 40);
    Label->SetCaption("keeps its size");
    // With AutoSize off the bounds set by hand survive a caption change.
    EXPECT_EQ(Label->Width(), 200);
}

TEST_F(LabelTest, AnOpaqueLabelFillsItsAreaAndATransparentOneDrawsOnlyText) {
    Label->SetAutoSize(false);
    Label->SetBounds(100, 10, 60, 30);
    Label->SetColor(clYellow);
    Label->SetCaption(".");
    ShowAndPaint();
    // (158, 38) lies just inside the bottom-right corner of the 60 by 30 label at (100, 10), where
    // the one-character caption is not expected to reach.
    EXPECT_EQ(Form->PixelAt(158, 38), clYellow);
    Label->SetTransparent(true);
    // The repaint after SetTransparent happens in the message loop; the form's white then shows
    // through at the same point.
    Application()->ProcessMessages();
    EXPECT_EQ(Form->PixelAt(158, 38), clWhite);
}

}  // namespace
