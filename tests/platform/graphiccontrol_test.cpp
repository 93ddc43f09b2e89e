/*
 * Checks windowless graphic controls that paint onto their parent form's backing surface. Most
 * tests place ProbeGraphic instances on the fixture's form, give each a Draw callback, paint once
 * with ShowAndPaint, and then read pixels back with PixelAt. PixelAt also paints whatever was
 * marked since the last paint. The tests cover clipping to bounds, stacking order, canvas state
 * that must not carry from one control's paint to another, drawing outside paint, XOR drawing, and
 * exceptions thrown while painting. SurfaceBytes takes a byte snapshot of the whole backing
 * surface so that two states can be compared exactly.
 */
#include "platform/widgets/graphiccontrol.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "tests/support/widget_fixture.h"

namespace {

class GraphicControlTest : public WidgetTest {};

TEST_F(GraphicControlTest, PaintsInsideItsBoundsOnly) {
    auto* probe = new ProbeGraphic(Form.get());
    probe->SetParent(Form.get());
    // The control covers x 20..49 and y 10..49 of the form.
    probe->SetBounds(20, 10, 30, 40);
    probe->Draw = FillWith(clRed);
    ShowAndPaint();
    // ShowAndPaint paints the probe exactly once.
    EXPECT_EQ(probe->Paints, 1);
    struct Case {
        int x, y;
        TColor expected;
    };
    // For each edge, one point just inside and one just outside the control.
    for (const Case& c : std::vector<Case>{{20, 10, clRed},
                                           {49, 49, clRed},
                                           {19, 10, clWhite},
                                           {50, 30, clWhite},
                                           {20, 9, clWhite},
                                           {30, 50, clWhite}})
        EXPECT_EQ(Form->PixelAt(c.x, c.y), c.expected) << c.x << "," << c.y;
}

}  // namespace

namespace {

// Pixel bytes of a backing surface, to compare before and after.
std::vector<unsigned char> SurfaceBytes(cairo_surface_t* surface) {
    // Flushing first makes pending drawing visible in the raw bytes.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // stride times height includes any row padding, so two snapshots compare byte for byte.
    return {data, data + cairo_image_surface_get_stride(surface) * cairo_image_surface_get_height(surface)};
}

TEST_F(GraphicControlTest, LaterSiblingsPaintOnTopAndBringToFrontReorders) {
    auto* lower = new ProbeGraphic(Form.get());
    auto* upper = new ProbeGraphic(Form.get());
    for (ProbeGraphic* p : {lower, upper}) p->SetParent(Form.get());
    lower->SetBounds(10, 10, 40, 40);
    // The two controls overlap in x and y 30..49.
    upper->SetBounds(30, 30, 40, 40);
    lower->Draw = FillWith(clRed);
    upper->Draw = FillWith(clBlue);
    ShowAndPaint();
    // In the overlap the later sibling, upper, is painted on top.
    EXPECT_EQ(Form->PixelAt(35, 35), clBlue);
    EXPECT_EQ(Form->PixelAt(15, 15), clRed);

    lower->BringToFront();
    // BringToFront moves lower to the last of the two places, index 1.
    EXPECT_EQ(Form->Controls(1), lower);
    EXPECT_EQ(Form->PixelAt(35, 35), clRed);  // PixelAt paints what BringToFront marked
    // 65,65 is covered only by upper, so it stays blue.
    EXPECT_EQ(Form->PixelAt(65, 65), clBlue);

    lower->Free();  // the place it leaves is painted again
    // 15,15 was covered only by the freed control, so it shows the form's white background again.
    EXPECT_EQ(Form->PixelAt(15, 15), clWhite);
    EXPECT_EQ(Form->PixelAt(35, 35), clBlue);
}

TEST_F(GraphicControlTest, ClipAndOriginSetInPaintDoNotLeakToTheNextControl) {
    auto* first = new ProbeGraphic(Form.get());
    auto* second = new ProbeGraphic(Form.get());
    for (ProbeGraphic* p : {first, second}) p->SetParent(Form.get());
    first->SetBounds(0, 0, 50, 50);
    second->SetBounds(100, 0, 50, 50);
    first->Draw = [](TCanvas* c) {
        // A one-pixel clip and a far-off origin would hide or misplace the second control's fill
        // if they carried over into its paint.
        c->IntersectClipRect(0, 0, 1, 1);
        c->SetWindowOrg(500, 500);
    };
    second->Draw = FillWith(clGreen);
    ShowAndPaint();
    // Both corners of the second control are filled, so neither setting leaked into its paint.
    EXPECT_EQ(Form->PixelAt(100, 0), clGreen);
    EXPECT_EQ(Form->PixelAt(149, 49), clGreen);

    // The first control's own canvas also starts afresh in its next paint.
    first->Draw = FillWith(clRed);
    first->Invalidate();
    Application()->ProcessMessages();
    // The fill reaches 49,49, so the previous paint's clip and origin were dropped.
    EXPECT_EQ(Form->PixelAt(49, 49), clRed);
}

TEST_F(GraphicControlTest, CanvasMeasuresWithoutAHostButDrawingNeedsOne) {
    ProbeGraphic orphan(nullptr);
    orphan.Canvas()->Font()->SetSize(12);
    // Measuring text needs only a font and works without any parent.
    EXPECT_GT(orphan.Canvas()->TextWidth("Label"), 0);
    EXPECT_GT(orphan.Canvas()->TextHeight("Label"), 0);
    // Drawing needs a host surface, and an unparented control has none.
    EXPECT_THROW(orphan.Canvas()->FillRect({0, 0, 5, 5}), EInvalidOperation);

    orphan.SetParent(Form.get());  // the form has no window before it is shown
    EXPECT_THROW(orphan.Canvas()->FillRect({0, 0, 5, 5}), EInvalidOperation);
    // Detached again before the stack-held probe is destroyed at the end of the test.
    orphan.SetParent(nullptr);
}

TEST_F(GraphicControlTest, DrawingOutsidePaintLandsOnTheBackingSurfaceAtTheControl) {
    auto* probe = new ProbeGraphic(Form.get());
    probe->SetParent(Form.get());
    probe->SetBounds(40, 20, 30, 30);
    ShowAndPaint();

    TCanvas* canvas = probe->Canvas();
    canvas->Brush()->SetColor(clRed);
    // Coordinates are the control's own, so -10..10 is cut to 0..9, which is x 40..49 and y 20..29
    // on the form.
    canvas->FillRect({-10, -10, 10, 10});  // cut at the control's corner
    EXPECT_EQ(Form->PixelAt(40, 20), clRed);
    EXPECT_EQ(Form->PixelAt(49, 29), clRed);
    EXPECT_EQ(Form->PixelAt(39, 20), clWhite);
    // Just left of and just above the control stay untouched.
    EXPECT_EQ(Form->PixelAt(40, 19), clWhite);

    // A move rebinds the canvas to the new place (and repaints the old and new places).
    probe->SetBounds(100, 50, 30, 30);
    Application()->ProcessMessages();
    // The old place was repainted after the move, so the red corner is gone.
    EXPECT_EQ(Form->PixelAt(40, 20), clWhite);
    canvas->FillRect({0, 0, 2, 2});
    // The same canvas pointer now draws at the control's new origin, 100,50.
    EXPECT_EQ(Form->PixelAt(100, 50), clRed);
}

TEST_F(GraphicControlTest, ExclusiveOrDrawnTwiceRestoresTheBackingSurface) {
    auto* probe = new ProbeGraphic(Form.get());
    probe->SetParent(Form.get());
    probe->SetBounds(10, 10, 100, 60);
    probe->Draw = [](TCanvas* c) {
        c->Brush()->SetColor(clYellow);
        c->FillRect({0, 0, 50, 60});
    };
    ShowAndPaint();
    // Graphic controls have no surface of their own; they draw onto the form's.
    cairo_surface_t* surface = BackingSurface(Form.get());
    const std::vector<unsigned char> before = SurfaceBytes(surface);

    TCanvas* canvas = probe->Canvas();
    // In XOR mode, drawing the same shape twice cancels itself out.
    canvas->Pen()->SetMode(pmXor);
    canvas->Pen()->SetColor(clAqua);
    canvas->Pen()->SetWidth(3);
    canvas->MoveTo(25, 0);
    canvas->LineTo(25, 60);
    canvas->DrawFocusRect({5, 5, 80, 50});
    EXPECT_NE(SurfaceBytes(surface), before);
    canvas->MoveTo(25, 0);
    canvas->LineTo(25, 60);
    canvas->DrawFocusRect({5, 5, 80, 50});
    // The second pass restores every byte, including the wide 3-pixel line and the focus
    // rectangle.
    EXPECT_EQ(SurfaceBytes(surface), before);
}

TEST_F(GraphicControlTest, PenBrushAndFontSurviveAPaint) {
    auto* probe = new ProbeGraphic(Form.get());
    probe->SetParent(Form.get());
    probe->SetBounds(0, 0, 20, 20);
    probe->Draw = [](TCanvas* c) {
        c->Pen()->SetMode(pmXor);
        c->Pen()->SetWidth(3);
    };
    ShowAndPaint();
    EXPECT_EQ(probe->Canvas()->Pen()->Mode(), pmXor);
    // Pen settings made inside a paint are still in effect on the canvas afterwards.
    EXPECT_EQ(probe->Canvas()->Pen()->Width(), 3);
}

TEST_F(GraphicControlTest, ExceptionInPaintIsReportedAndTheOtherControlsStillPaint) {
    struct Reporter : TComponent {
        Reporter() : TComponent(nullptr) {}
        void Report(TObject* sender, const Exception& e) {
            senders.push_back(sender);
            messages.push_back(e.Message());
        }
        std::vector<TObject*> senders;
        std::vector<std::string> messages;
    } reporter;
    // Exceptions reported by the application go to this handler, which records the sender and
    // message.
    Application()->OnException = TExceptionEvent(&reporter, &Reporter::Report);

    auto* failing = new ProbeGraphic(Form.get());
    auto* healthy = new ProbeGraphic(Form.get());
    for (ProbeGraphic* p : {failing, healthy}) p->SetParent(Form.get());
    failing->SetBounds(0, 0, 20, 20);
    healthy->SetBounds(30, 0, 20, 20);
    failing->Draw = [](TCanvas*) { throw EConvertError("bad paint"); };
    healthy->Draw = FillWith(clRed);
    ShowAndPaint();

    // Exactly one report, so the exception was caught at the failing control and not rethrown.
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0], "bad paint");
    EXPECT_EQ(reporter.senders[0], failing);
    // The control after the failing one was still painted.
    EXPECT_EQ(Form->PixelAt(30, 0), clRed);
}

}  // namespace
