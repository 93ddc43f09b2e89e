/*
 * Tests of how custom controls paint on the WidgetTest fixture's form. Each test builds controls
 * with bounds and colors, runs ShowAndPaint or ProcessMessages, then reads pixels back through
 * PixelAt or a bitmap canvas. OrderedControl logs its erase and paint steps. The probe helpers
 * draw through a Draw callback and count their paints in Paints. This lets a test check both the
 * order of the painting steps and the pixels that result.
 */
#include "platform/widgets/customcontrol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "tests/support/widget_fixture.h"

namespace {

// Logs erase and paint of itself and of a graphic child.
class OrderedControl : public TCustomControl {
public:
    // FLog refers to the caller's vector rather than a copy, so each erase and paint entry lands
    // where the test reads it.
    explicit OrderedControl(TComponent* AOwner, std::vector<std::string>& log) : TCustomControl(AOwner), FLog(log) {}

protected:
    void EraseBackground(TCanvas* DC) override {
        FLog.push_back("erase");
        // The canvas handed to the erase must already carry the control's Color in its brush,
        // which the base EraseBackground then fills with.
        EXPECT_EQ(DC->Brush()->Color(), Color());
        TCustomControl::EraseBackground(DC);
    }
    // Paint draws nothing itself, so the silver the test later finds inside the control comes from
    // the erase alone.
    void Paint() override {
        FLog.push_back("paint");
        // The background is already there when Paint runs.
        EXPECT_EQ(Canvas()->Pixels(0, 0), ColorToRGB(Color()));
    }

private:
    std::vector<std::string>& FLog;
};

class CustomControlTest : public WidgetTest {};

TEST_F(CustomControlTest, EraseThenPaintThenGraphicChildren) {
    std::vector<std::string> log;
    auto* control = new OrderedControl(Form.get(), log);
    control->SetParent(Form.get());
    // Bounds of 10,10,80,60 cover form pixels 10..89 across and 10..69 down. That makes (89,69)
    // the last pixel inside and (90,70) the first outside, where the form's white shows.
    control->SetBounds(10, 10, 80, 60);
    control->SetColor(clSilver);
    auto* child = new ProbeGraphic(Form.get());
    child->SetParent(control);
    child->SetBounds(5, 5, 10, 10);
    child->Draw = [&log](TCanvas*) { log.push_back("child"); };
    ShowAndPaint();
    // The order is the control's erase, then its Paint, then its graphic child's Draw.
    EXPECT_EQ(log, (std::vector<std::string>{"erase", "paint", "child"}));
    EXPECT_EQ(Form->PixelAt(10, 10), clSilver);
    EXPECT_EQ(Form->PixelAt(89, 69), clSilver);
    EXPECT_EQ(Form->PixelAt(90, 70), clWhite);
}

TEST_F(CustomControlTest, ChildWindowsClipTheParentsDrawing) {
    auto* child = new ProbeCustom(Form.get());
    child->SetParent(Form.get());
    // The window covers form pixels 50..89 by 20..59, so (60,30) lies inside it and (10,10) lies
    // outside it.
    child->SetBounds(50, 20, 40, 40);
    child->Draw = FillWith(clBlue);
    auto* beneath = new ProbeGraphic(Form.get());  // later sibling, but windows lie above graphics
    beneath->SetParent(Form.get());
    beneath->SetBounds(0, 0, 200, 100);
    beneath->Draw = FillWith(clRed);
    ShowAndPaint();
    EXPECT_EQ(Form->PixelAt(60, 30), clBlue);
    EXPECT_EQ(Form->PixelAt(10, 10), clRed);

    // Also outside a paint: the form's canvas draws under the child window.
    Form->Canvas()->Brush()->SetColor(clLime);
    // The form canvas fill covers the whole form, yet pixels inside the child window keep their
    // blue.
    Form->Canvas()->FillRect({0, 0, 200, 100});
    EXPECT_EQ(Form->PixelAt(60, 30), clBlue);
    EXPECT_EQ(Form->PixelAt(10, 10), clLime);
    // A child window's own drawing is cut to its bounds.
    child->Canvas()->Brush()->SetColor(clYellow);
    // The rectangle is in the child's coordinates and reaches far past its 40x40 area. Only form
    // pixels 50..89 by 20..59 turn yellow: (50,20) is the child's corner, (49,20) is just left of
    // it, and (90,60) is just past its far corner.
    child->Canvas()->FillRect({-50, -50, 500, 500});
    EXPECT_EQ(Form->PixelAt(50, 20), clYellow);
    EXPECT_EQ(Form->PixelAt(49, 20), clLime);
    EXPECT_EQ(Form->PixelAt(90, 60), clLime);
}

TEST_F(CustomControlTest, InvalidatingAWindowRepaintsOnlyThatWindow) {
    auto* child = new ProbeCustom(Form.get());
    child->SetParent(Form.get());
    child->SetBounds(10, 10, 20, 20);
    auto* formProbe = new ProbeGraphic(Form.get());
    formProbe->SetParent(Form.get());
    formProbe->SetBounds(100, 0, 20, 20);
    ShowAndPaint();
    ASSERT_EQ(child->Paints, 1);
    ASSERT_EQ(formProbe->Paints, 1);
    // Invalidating the child window repaints only the child; the form's graphic probe keeps a
    // count of 1.
    child->Invalidate();
    Application()->ProcessMessages();
    EXPECT_EQ(child->Paints, 2);
    EXPECT_EQ(formProbe->Paints, 1);

    // A move keeps the window's picture; a new size needs a new one.
    child->Draw = FillWith(clRed);
    // Repaint paints at once, bringing the count to 3. The following move adds no paint: the red
    // picture is carried to x 40, and its old spot at (10,10) shows the form's white again.
    child->Repaint();
    child->SetLeft(40);
    Application()->ProcessMessages();
    EXPECT_EQ(child->Paints, 3);
    EXPECT_EQ(Form->PixelAt(40, 10), clRed);
    EXPECT_EQ(Form->PixelAt(10, 10), clWhite);
    // A width of 30 from left 40 ends at pixel 69. The resize costs a fourth paint, which is what
    // fills that last column red.
    child->SetWidth(30);
    Application()->ProcessMessages();
    EXPECT_EQ(child->Paints, 4);
    EXPECT_EQ(Form->PixelAt(69, 10), clRed);
}

TEST_F(CustomControlTest, APaintThatResizesItsOwnWindowIsSafeAndPaintsAgain) {
    auto* growing = new ProbeCustom(Form.get());
    growing->SetParent(Form.get());
    growing->SetBounds(0, 0, 20, 20);
    // Each paint widens the window by 20 while it is under 60, so the width goes 20, 40, 60. The
    // paint at width 60 stops growing and leaves the final red fill across pixels 0..59.
    growing->Draw = [growing](TCanvas* c) {
        if (growing->Width() < 60) growing->SetWidth(growing->Width() + 20);
        c->Brush()->SetColor(clRed);
        c->FillRect({0, 0, 100, 100});
    };
    auto* child = new ProbeGraphic(Form.get());
    // The graphic child is painted after a Paint that has just changed its parent's size.
    child->SetParent(growing);
    child->SetBounds(0, 0, 5, 5);
    ShowAndPaint();
    EXPECT_EQ(growing->Width(), 60);
    EXPECT_EQ(Form->PixelAt(59, 19), clRed);
}

TEST_F(CustomControlTest, PaintToDrawsTheTreeAtAnOffsetOnAnyCanvas) {
    auto* child = new ProbeCustom(Form.get());
    child->SetParent(Form.get());
    child->SetBounds(20, 10, 30, 30);
    child->SetColor(clSilver);
    child->Draw = [](TCanvas* c) {
        c->SetWindowOrg(-5, -5);  // relative to the child's own corner, also in PaintTo
        c->Brush()->SetColor(clRed);
        c->FillRect({0, 0, 5, 5});
    };
    auto* label = new ProbeGraphic(Form.get());
    label->SetParent(child);
    label->SetBounds(15, 15, 10, 10);
    label->Draw = FillWith(clBlue);

    TBitmap bitmap(300, 200);
    // With offset 50,40 the form's corner lands at bitmap (50,40) and the child's corner at
    // (70,50). The child's window origin of -5,-5 moves its red square to 75..79 by 55..59. The
    // label sits at (85,65), and the child's 30x30 area ends at (99,79).
    Form->PaintTo(bitmap.Canvas(), 50, 40);
    TCanvas* c = bitmap.Canvas();
    EXPECT_EQ(c->Pixels(49, 39), clWhite);   // bitmap background
    EXPECT_EQ(c->Pixels(50, 40), clWhite);   // the form's erased background
    EXPECT_EQ(c->Pixels(70, 50), clSilver);  // the child's corner, erased
    EXPECT_EQ(c->Pixels(75, 55), clRed);
    EXPECT_EQ(c->Pixels(85, 65), clBlue);
    EXPECT_EQ(c->Pixels(99, 79), clSilver);
    EXPECT_EQ(c->Pixels(100, 80), clWhite);

    // The same picture as the form's own rendering.
    EXPECT_EQ(Form->PixelAt(25, 15), clRed);
    EXPECT_EQ(Form->PixelAt(35, 25), clBlue);
}

}  // namespace
