// The pixel cover: runs and drawings gathered over an area, cut at its edges, recoloured, and laid
// down on a canvas with its logical origin moved; a captured shape's runs stamp the shape again.

#include "platform/graphics/pixelcover.h"

#include <gtest/gtest.h>

#include "platform/graphics/bitmap.h"
#include "tests/platform/pixelprobe.h"

namespace {

TEST(PixelCoverTest, RunsAndDrawingsLaidDownAsTheCanvasDrawsThem) {
    const TRect area{-4, 3, 40, 30};
    auto sheet = [](TBitmap& Bitmap) {
        Bitmap.Canvas()->SetWindowOrg(-6, -2);
        Bitmap.Canvas()->Pen()->SetColor(clRed);
    };
    TBitmap expected(60, 40);
    sheet(expected);
    TCanvas& e = *expected.Canvas();
    e.IntersectClipRect(area.Left, area.Top, area.Right, area.Bottom);
    e.Pen()->SetColor(clBlue);
    e.Brush()->SetStyle(bsClear);
    e.MoveTo(-10, 5);
    e.LineTo(50, 5);
    e.Rectangle(30, 20, 45, 35);
    for (int x = -9; x < 3; ++x) e.SetPixels(x, 10, clBlue);

    TBitmap covered(60, 40);
    sheet(covered);
    ASSERT_TRUE(CoverServes(*covered.Canvas()));
    PixelCover cover;
    cover.Start(area, clRed);
    cover.SetRun(10, -9, 12);
    cover.SetRun(2, 0, 5);  // above the area: not seen
    cover.Draw(*covered.Canvas()->Pen(), [](TCanvas* C) {
        C->Brush()->SetStyle(bsClear);
        C->MoveTo(-10, 5);
        C->LineTo(50, 5);
        C->Rectangle(30, 20, 45, 35);
    });
    cover.SetColour(clBlue);
    cover.LayDown(covered.Canvas());
    EXPECT_TRUE(SamePixels(covered, expected));
}

TEST(PixelCoverTest, CapturedRunsStampTheShapeElsewhere) {
    TPen pen;
    pen.SetColor(clRed);
    auto shape = [](TCanvas* C) {
        C->Brush()->SetColor(clRed);
        C->Ellipse(-3, -2, 4, 5);
    };
    ShapeCapture capture;
    std::vector<PixelRun> runs;
    capture.Capture({-6, -6, 8, 8}, pen, shape, runs);
    ASSERT_FALSE(runs.empty());
    TBitmap expected(30, 30);
    expected.Canvas()->SetWindowOrg(-12, -9);
    expected.Canvas()->Pen()->SetColor(clRed);
    shape(expected.Canvas());
    TBitmap stamped(30, 30);
    PixelCover cover;
    cover.Start({0, 0, 30, 30}, clRed);
    for (const PixelRun& r : runs) cover.SetRun(9 + r.Dy, 12 + r.X0, r.Length);
    cover.LayDown(stamped.Canvas());
    EXPECT_TRUE(SamePixels(stamped, expected));
}

}  // namespace
