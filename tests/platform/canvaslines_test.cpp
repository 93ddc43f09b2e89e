// Lines on a canvas: the end pixel is left out, one pixel per step, wide pens centred, dashes,
// and coordinates far beyond the surface.

#include <gtest/gtest.h>

#include <vector>

#include "pixelprobe.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/exceptions.h"

namespace {

PixelSet Line(int x0, int y0, int x1, int y1, int width = 0) {
    TBitmap bitmap(40, 40);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Pen()->SetWidth(width);
    canvas.MoveTo(x0, y0);
    canvas.LineTo(x1, y1);
    EXPECT_EQ(canvas.PenPos(), Point(x1, y1));
    return InkedPixels(bitmap);
}

}  // namespace

TEST(CanvasLineTest, EndPixelIsLeftOut) {
    struct Case {
        const char* name;
        int x0, y0, x1, y1;
        PixelSet expected;
    };
    const Case cases[] = {
        {"horizontal", 0, 0, 5, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
        {"leftwards", 5, 3, 1, 3, {{5, 3}, {4, 3}, {3, 3}, {2, 3}}},
        {"vertical", 7, 2, 7, 5, {{7, 2}, {7, 3}, {7, 4}}},
        {"upwards", 7, 5, 7, 2, {{7, 5}, {7, 4}, {7, 3}}},
        {"diagonal", 1, 1, 5, 5, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {"anti-diagonal", 5, 1, 1, 5, {{5, 1}, {4, 2}, {3, 3}, {2, 4}}},
        {"one pixel", 10, 10, 10, 11, {{10, 10}}},
        {"empty", 10, 10, 10, 10, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Line(c.x0, c.y0, c.x1, c.y1), c.expected) << c.name;
}

TEST(CanvasLineTest, OnePixelPerStepAlongTheMajorAxis) {
    // A shallow line: one pixel in every column, rising by one every third.
    EXPECT_EQ(Line(0, 0, 9, 3), (PixelSet{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 2}, {8, 3}}));
    // A steep one: one pixel in every row.
    const PixelSet steep = Line(2, 0, 5, 12);
    EXPECT_EQ(steep.size(), 12u);
    EXPECT_EQ(BoundsOf(steep), Rect(2, 0, 6, 12));
    // Width 1 is the same one-pixel pen as width 0.
    EXPECT_EQ(Line(0, 0, 9, 3, 1), Line(0, 0, 9, 3, 0));
}

TEST(CanvasLineTest, WidePenIsCentredOnThePath) {
    const TRect bounds = BoundsOf(Line(10, 20, 30, 20, 3));
    EXPECT_EQ(bounds.Top, 19);
    EXPECT_EQ(bounds.Bottom, 22);
    const TRect vertical = BoundsOf(Line(20, 5, 20, 30, 5));
    EXPECT_EQ(vertical.Left, 18);
    EXPECT_EQ(vertical.Right, 23);
}

TEST(CanvasLineTest, FarOutCoordinatesDrawTheVisiblePart) {
    TBitmap bitmap(50, 20);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.MoveTo(-(1 << 30), 5);
    canvas.LineTo(1 << 30, 5);
    canvas.Pen()->SetWidth(3);
    canvas.MoveTo(-(1 << 30), 15);
    canvas.LineTo(1 << 30, 15);
    canvas.Pen()->SetWidth(1);
    // A steep line from far above whose visible part must lie exactly where the whole line runs.
    canvas.MoveTo(30, -2147483647 - 1);
    canvas.LineTo(30, 2147483647);
    const PixelSet inked = InkedPixels(bitmap);
    for (int x = 0; x < 50; ++x) {
        EXPECT_TRUE(inked.count({x, 5})) << x;
        EXPECT_TRUE(inked.count({x, 14}) && inked.count({x, 15}) && inked.count({x, 16})) << x;
        if (x == 30) continue;  // the vertical line
        EXPECT_FALSE(inked.count({x, 4}) || inked.count({x, 6}) || inked.count({x, 13}) || inked.count({x, 17})) << x;
    }
    for (int y = 0; y < 20; ++y) EXPECT_TRUE(inked.count({30, y})) << y;
}

TEST(CanvasLineTest, FarOutDiagonalMatchesTheSameLineDrawnNearby) {
    // The pixels of a long line do not depend on where its ends lie: shifted by a multiple of the
    // slope, the visible part is the same.
    TBitmap near(64, 64), far(64, 64);
    near.Canvas()->MoveTo(-64, -21);
    near.Canvas()->LineTo(128, 43);
    far.Canvas()->SetWindowOrg(0, 0);
    far.Canvas()->MoveTo(-64 - 3 * 100000000, -21 - 100000000);
    far.Canvas()->LineTo(128 + 3 * 100000000, 43 + 100000000);
    EXPECT_TRUE(SamePixels(near, far));
}

TEST(CanvasLineTest, PolylineLeavesOutOnlyTheLastPoint) {
    TBitmap bitmap(20, 20);
    const std::vector<TPoint> points = {{1, 1}, {5, 1}, {5, 4}, {2, 4}};
    bitmap.Canvas()->MoveTo(15, 15);
    bitmap.Canvas()->Polyline(points.data(), static_cast<int>(points.size()));
    EXPECT_EQ(InkedPixels(bitmap),
              (PixelSet{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {5, 2}, {5, 3}, {5, 4}, {4, 4}, {3, 4}}));
    EXPECT_EQ(bitmap.Canvas()->PenPos(), Point(15, 15));
}

TEST(CanvasLineTest, DashesOfTheOnePixelPen) {
    TBitmap bitmap(60, 6);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush()->SetColor(clYellow);  // gaps take a solid brush's colour
    canvas.Pen()->SetStyle(psDash);
    canvas.MoveTo(0, 1);
    canvas.LineTo(30, 1);
    canvas.Brush()->SetStyle(bsClear);  // and stay transparent with a clear one
    canvas.Pen()->SetStyle(psDot);
    canvas.MoveTo(0, 3);
    canvas.LineTo(13, 3);
    canvas.Pen()->SetWidth(2);  // a wider pen draws solid
    canvas.MoveTo(0, 5);
    canvas.LineTo(40, 5);
    for (int x = 0; x < 30; ++x) EXPECT_EQ(canvas.Pixels(x, 1), x < 18 || x >= 24 ? clBlack : clYellow) << x;
    for (int x = 0; x < 13; ++x) EXPECT_EQ(canvas.Pixels(x, 3), (x / 3) % 2 == 0 ? clBlack : clWhite) << x;
    for (int x = 1; x < 39; ++x) EXPECT_EQ(canvas.Pixels(x, 5), clBlack) << x;
}

TEST(CanvasLineTest, ClearPenDrawsNothingAndAnUnboundCanvasRefusesToDraw) {
    EXPECT_TRUE([] {
        TBitmap bitmap(10, 10);
        bitmap.Canvas()->Pen()->SetStyle(psClear);
        bitmap.Canvas()->LineTo(9, 9);
        return InkedPixels(bitmap).empty();
    }());
    TCanvas canvas;
    EXPECT_THROW(canvas.LineTo(5, 5), EInvalidOperation);
    EXPECT_GT(canvas.TextWidth("x"), 0);  // measuring needs no target
}
