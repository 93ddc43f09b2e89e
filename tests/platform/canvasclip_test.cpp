// Clip rectangles and the window origin, in logical coordinates.

#include <gtest/gtest.h>

#include "pixelprobe.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/exceptions.h"

// Logical (x, y) maps to device (x - orgX, y - orgY): with origin (-10, -20) the 2x2 fill lands at
// device 10..11, 20..21, and with origin (5, 5) logical (15, 25) is device (10, 20) and the 40x30
// surface spans logical 5..45 by 5..35.
TEST(CanvasClipTest, WindowOriginMovesLogicalZero) {
    TBitmap bitmap(40, 30);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.SetWindowOrg(-10, -20);  // logical (0, 0) at device (10, 20)
    canvas.Brush()->SetColor(clRed);
    canvas.FillRect(Rect(0, 0, 2, 2));
    canvas.SetWindowOrg(0, 0);
    EXPECT_EQ(BoundsOf(InkedPixels(bitmap)), Rect(10, 20, 12, 22));
    canvas.SetWindowOrg(5, 5);  // and the other way
    EXPECT_EQ(canvas.Pixels(15, 25), clRed);
    EXPECT_EQ(canvas.ClipRect(), Rect(5, 5, 45, 35));
}

TEST(CanvasClipTest, ClipsAreLogicalAndNarrowEachOther) {
    TBitmap bitmap(40, 30);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.SetWindowOrg(-10, -5);
    // Both rects are logical and intersect: (0, 0, 20, 20) with (5, -100, 100, 10) leaves (5, 0,
    // 20, 10), which at origin (-10, -5) is device (15, 5, 30, 15).
    canvas.IntersectClipRect(0, 0, 20, 20);
    canvas.IntersectClipRect(5, -100, 100, 10);
    EXPECT_EQ(canvas.ClipRect(), Rect(5, 0, 20, 10));
    canvas.Brush()->SetColor(clBlue);
    canvas.FillRect(Rect(-100, -100, 100, 100));
    canvas.SetWindowOrg(0, 0);
    EXPECT_EQ(BoundsOf(InkedPixels(bitmap)), Rect(15, 5, 30, 15));

    // Removing the application clip keeps the system clip; ResetClip removes both.
    const TRect system{0, 0, 8, 8};
    canvas.SetSystemClip(&system);
    canvas.SelectClipRect(nullptr);
    EXPECT_EQ(canvas.ClipRect(), Rect(0, 0, 8, 8));
    const TRect device{4, 4, 100, 100};
    // A newly selected rect is intersected with the system clip: (4, 4, 100, 100) with (0, 0, 8,
    // 8) gives (4, 4, 8, 8).
    canvas.SelectClipRect(&device);
    EXPECT_EQ(canvas.ClipRect(), Rect(4, 4, 8, 8));
    const CanvasClipState saved = canvas.SaveClipState();
    canvas.ResetClip();
    EXPECT_EQ(canvas.ClipRect(), Rect(0, 0, 40, 30));
    canvas.SetWindowOrg(3, 3);
    // RestoreClipState puts back both clips that ResetClip dropped.
    canvas.RestoreClipState(saved);
    EXPECT_EQ(canvas.ClipRect(), Rect(4, 4, 8, 8));
}

TEST(CanvasClipTest, EveryPrimitiveRespectsTheClip) {
    TBitmap bitmap(40, 40);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.IntersectClipRect(10, 10, 30, 30);
    canvas.Brush()->SetColor(clGreen);
    canvas.Rectangle(0, 0, 40, 40);
    canvas.Ellipse(0, 0, 40, 40);
    canvas.MoveTo(0, 20);
    canvas.LineTo(40, 20);
    canvas.Pen()->SetWidth(5);
    canvas.LineTo(0, 0);
    canvas.Pen()->SetMode(pmXor);
    canvas.Rectangle(5, 5, 35, 35);
    canvas.Font()->SetSize(30);
    canvas.TextOut(0, 0, "WWW");
    canvas.SetPixels(5, 5, clRed);
    canvas.DrawFocusRect(Rect(0, 0, 40, 40));
    EXPECT_EQ(BoundsOf(InkedPixels(bitmap)), Rect(10, 10, 30, 30));
    // Pixels outside the clip reads as -1 rather than the pixel's colour, here at (5, 5) where
    // SetPixels was clipped away.
    EXPECT_EQ(canvas.Pixels(5, 5), -1);
}

TEST(CanvasBindingTest, AnyImageSurfaceCanBeBoundAndTheCanvasKeepsItsTools) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 4);  // transparent
    TCanvas canvas;
    canvas.Pen()->SetColor(clRed);
    canvas.SetSurface(surface);
    EXPECT_EQ(canvas.DeviceBounds(), Rect(0, 0, 8, 4));
    canvas.MoveTo(0, 1);
    canvas.LineTo(8, 1);
    canvas.SetSurface(nullptr);
    EXPECT_EQ(canvas.Pen()->Color(), clRed);
    EXPECT_THROW(canvas.Rectangle(0, 0, 2, 2), EInvalidOperation);
    cairo_surface_flush(surface);
    // LineTo from (0, 1) to (8, 1) inks x 0..7 of row 1, so row 1 starts one stride into the data
    // and row[7] is its last inked pixel.
    const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface) +
                                                             cairo_image_surface_get_stride(surface));
    EXPECT_EQ(row[7], 0xFFFF0000u);  // opaque red, a valid premultiplied pixel
    cairo_surface_destroy(surface);
}
