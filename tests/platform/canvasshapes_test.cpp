// Shapes on a canvas: covered pixels of Rectangle, Ellipse and Polygon, fills, and drawing with
// raster operations.

#include <gtest/gtest.h>

#include <vector>

#include "pixelprobe.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/painter.h"
#include "platform/graphics/shapes.h"
#include "platform/graphics/target.h"

// Both shapes with box (5, 6, 25, 20) ink columns 5..24 and rows 6..19, so the pen sits on row 19
// and column 24, one short of the given right and bottom.
TEST(CanvasShapeTest, RectangleAndEllipseLeaveOutTheRightAndBottomEdges) {
    for (bool ellipse : {false, true}) {
        TBitmap bitmap(40, 40);
        TCanvas& canvas = *bitmap.Canvas();
        canvas.Pen()->SetColor(clRed);
        canvas.Brush()->SetColor(clBlue);
        if (ellipse) canvas.Ellipse(5, 6, 25, 20);
        else canvas.Rectangle(5, 6, 25, 20);
        EXPECT_EQ(BoundsOf(InkedPixels(bitmap)), Rect(5, 6, 25, 20)) << ellipse;
        EXPECT_EQ(canvas.Pixels(15, 13), clBlue) << ellipse;  // the inside takes the brush
        EXPECT_EQ(canvas.Pixels(15, 6), clRed) << ellipse;    // the outline the pen
        EXPECT_EQ(canvas.Pixels(15, 19), clRed) << ellipse;
        EXPECT_EQ(canvas.Pixels(24, 13), clRed) << ellipse;
    }
}

TEST(CanvasShapeTest, OnePixelBoxesDrawTheirPixel) {
    for (bool ellipse : {false, true}) {
        TBitmap bitmap(10, 10);
        TCanvas& canvas = *bitmap.Canvas();
        if (ellipse) canvas.Ellipse(4, 5, 5, 6);
        else canvas.Rectangle(4, 5, 5, 6);
        // A box one pixel wide and high, (4, 5, 5, 6), inks just (4, 5) with either shape.
        EXPECT_EQ(InkedPixels(bitmap), (PixelSet{{4, 5}})) << ellipse;
    }
}

TEST(CanvasShapeTest, RectangleOutlineAndFill) {
    TBitmap bitmap(20, 20);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush()->SetColor(clLime);
    canvas.Rectangle(2, 2, 6, 5);  // outline 2..5 x 2..4, inside 3..4 x 3
    const PixelSet inked = InkedPixels(bitmap);
    // The 4x3 box has 12 pixels: 10 of black outline and 2 of lime inside at (3, 3) and (4, 3).
    EXPECT_EQ(inked.size(), 12u);
    EXPECT_EQ(canvas.Pixels(3, 3), clLime);
    EXPECT_EQ(canvas.Pixels(4, 3), clLime);
    EXPECT_EQ(canvas.Pixels(5, 4), clBlack);
    // A clear pen fills one column and one row less.
    canvas.Pen()->SetStyle(psClear);
    canvas.Brush()->SetColor(clRed);
    canvas.Rectangle(10, 10, 14, 13);
    PixelSet red;
    for (int y = 8; y < 16; ++y)
        for (int x = 8; x < 16; ++x)
            if (canvas.Pixels(x, y) == clRed) red.insert({x, y});
    // Without an outline the fill for (10, 10, 14, 13) covers only 10..12 by 10..11, ending one
    // pixel before where the pen's right and bottom edges would be.
    EXPECT_EQ(BoundsOf(red), Rect(10, 10, 13, 12));
}

TEST(CanvasShapeTest, ASmallSquareSymbolCoversItsBox) {
    // A 5-pixel square around (10, 10): pixels 8..12 both ways.
    TBitmap bitmap(20, 20);
    bitmap.Canvas()->Rectangle(8, 8, 13, 13);
    const PixelSet inked = InkedPixels(bitmap);
    EXPECT_EQ(BoundsOf(inked), Rect(8, 8, 13, 13));
    // 25 pixels in the 5x5 box less the 3x3 white inside leaves the 16 of the black rim.
    EXPECT_EQ(inked.size(), 16u);  // the white inside is the brush
}

TEST(CanvasShapeTest, PolygonFillsEvenOddAndOutlinesEveryVertex) {
    // A pentagram: its centre is covered twice, so even-odd leaves it unfilled.
    TBitmap bitmap(60, 60);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Pen()->SetStyle(psClear);
    canvas.Brush()->SetColor(clNavy);
    const std::vector<TPoint> star = {{30, 2}, {47, 55}, {2, 21}, {58, 21}, {13, 55}};
    // Under even-odd the inner pentagon, enclosed twice, stays white, while the five points are
    // filled.
    canvas.Polygon(star.data(), 5);
    EXPECT_EQ(canvas.Pixels(30, 30), clWhite);
    EXPECT_EQ(canvas.Pixels(30, 12), clNavy);  // a point of the star
    EXPECT_EQ(canvas.Pixels(10, 22), clNavy);

    TBitmap square(20, 20);
    const std::vector<TPoint> corners = {{2, 2}, {10, 2}, {10, 8}, {2, 8}};
    square.Canvas()->Polygon(corners.data(), 4);
    // Unlike Rectangle, the outline of (2, 2)-(10, 8) inks the last vertex column 10 and row 8, so
    // the bounds reach 11 and 9.
    EXPECT_EQ(BoundsOf(InkedPixels(square)), Rect(2, 2, 11, 9));  // the closing vertex pixels too
}

TEST(CanvasShapeTest, FillAndFrameUseTheBrush) {
    TBitmap bitmap(20, 20);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush()->SetColor(clRed);
    canvas.FillRect(Rect(1, 1, 4, 3));
    EXPECT_EQ(BoundsOf(InkedPixels(bitmap)), Rect(1, 1, 4, 3));
    canvas.Brush()->SetColor(clBlue);
    // FrameRect paints the brush around the edge 8..11 only: the inside (9, 9) and the exclusive
    // corner (12, 12) stay white.
    canvas.FrameRect(Rect(8, 8, 12, 12));
    EXPECT_EQ(canvas.Pixels(8, 8), clBlue);
    EXPECT_EQ(canvas.Pixels(11, 11), clBlue);
    EXPECT_EQ(canvas.Pixels(9, 9), clWhite);
    EXPECT_EQ(canvas.Pixels(12, 12), clWhite);
    canvas.Brush()->SetStyle(bsClear);
    // A clear brush makes FillRect draw nothing.
    canvas.FillRect(Rect(0, 0, 20, 20));
    EXPECT_EQ(canvas.Pixels(15, 15), clWhite);
}

TEST(CanvasShapeTest, HatchesLeaveTheirGapsAlone) {
    TBitmap bitmap(16, 16);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush()->SetColor(clRed);
    canvas.Brush()->SetStyle(bsHorizontal);
    canvas.FillRect(Rect(0, 0, 16, 16));
    int red = 0;
    for (int y = 0; y < 16; ++y) {
        const bool line = canvas.Pixels(0, y) == clRed;
        red += line;
        // bsHorizontal paints whole rows: each row must be red in every column or in none, and 2
        // of the 16 rows are red.
        for (int x = 1; x < 16; ++x) EXPECT_EQ(canvas.Pixels(x, y) == clRed, line) << x << "," << y;
    }
    EXPECT_EQ(red, 2);  // one line in eight
}

TEST(CanvasXorTest, DrawingTwiceRestoresEveryPixel) {
    TBitmap original(80, 60);
    TCanvas& canvas = *original.Canvas();
    for (int x = 0; x < 80; x += 7) {  // some content to restore
        canvas.Pen()->SetColor(RGB(x * 3, 255 - x, 100));
        canvas.MoveTo(x, 0);
        canvas.LineTo(80 - x, 59);
    }
    TBitmap drawn(80, 60);
    // drawn starts as a copy of original, so after two passes the two must match pixel for pixel.
    drawn.Assign(&original);
    TCanvas& xored = *drawn.Canvas();
    xored.Pen()->SetMode(pmXor);
    xored.Pen()->SetColor(clAqua);
    xored.Brush()->SetColor(RGB(0x55, 0x66, 0x77));
    const std::vector<TPoint> polygon = {{5, 5}, {70, 10}, {20, 50}, {60, 55}};
    const auto drawAll = [&] {
        xored.Pen()->SetWidth(1);
        xored.Rectangle(3, 4, 50, 40);
        xored.Ellipse(10, 10, 70, 50);
        xored.Polygon(polygon.data(), 4);
        xored.MoveTo(0, 30);
        xored.LineTo(79, 31);
        xored.Pen()->SetStyle(psDot);
        xored.Rectangle(20, 20, 60, 58);
        xored.Pen()->SetStyle(psSolid);
        xored.Pen()->SetWidth(3);
        xored.Polyline(polygon.data(), 4);
        xored.Rectangle(30, 5, 75, 25);
        xored.DrawFocusRect(Rect(2, 2, 77, 57));
    };
    // Xor with the same colours is its own inverse, so the second identical pass undoes the first
    // whatever it drew, including dotted and 3-wide strokes and the focus rect.
    drawAll();
    EXPECT_FALSE(SamePixels(original, drawn));
    drawAll();
    EXPECT_TRUE(SamePixels(original, drawn));
}

TEST(CanvasXorTest, FillAndOutlineCombineWithTheDestinationBits) {
    TBitmap bitmap(20, 20);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush()->SetColor(RGB(0x10, 0x20, 0x30));
    canvas.FillRect(Rect(0, 0, 20, 20));
    canvas.Pen()->SetMode(pmXor);
    canvas.Pen()->SetColor(RGB(0x0F, 0xF0, 0x01));
    canvas.Brush()->SetColor(RGB(0xFF, 0x00, 0x33));
    canvas.Rectangle(2, 2, 10, 10);
    canvas.Brush()->SetStyle(bsDiagCross);  // the general path
    canvas.Ellipse(11, 2, 19, 10);
    // Each channel is the xor of background and pen: 0x10 ^ 0x0F = 0x1F, 0x20 ^ 0xF0 = 0xD0, 0x30
    // ^ 0x01 = 0x31.
    EXPECT_EQ(canvas.Pixels(2, 2), RGB(0x10 ^ 0x0F, 0x20 ^ 0xF0, 0x30 ^ 0x01));  // outline: pen xor background
    // The brush green is 0x00, so the inside keeps the background green 0x20.
    EXPECT_EQ(canvas.Pixels(5, 5), RGB(0x10 ^ 0xFF, 0x20, 0x30 ^ 0x33));         // inside: brush xor background
    // The hatched ellipse's outline at (15, 2) gets the same pen xor as the rectangle's.
    EXPECT_EQ(canvas.Pixels(15, 2), RGB(0x10 ^ 0x0F, 0x20 ^ 0xF0, 0x30 ^ 0x01));
    // An area xored with (area colour xor data colour) over the data colour shows the area colour.
    canvas.Brush()->SetColor(RGB(0x10, 0x20, 0x30) ^ clYellow);
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Pen()->SetStyle(psClear);
    canvas.Rectangle(0, 12, 20, 20);
    EXPECT_EQ(canvas.Pixels(5, 15), clYellow);
}

TEST(CanvasXorTest, FastRectanglePathEqualsTheMaskPath) {
    struct Case {
        TPenMode mode;
        TPenStyle pen;
        TBrushStyle brush;
        TRect r;
    };
    const Case cases[] = {
        {pmXor, psSolid, bsSolid, {3, 4, 40, 30}},     {pmXor, psClear, bsSolid, {3, 4, 40, 30}},
        {pmNot, psSolid, bsClear, {0, 0, 50, 40}},     {pmXor, psSolid, bsSolid, {10, 10, 11, 30}},
        {pmMerge, psSolid, bsSolid, {-5, -5, 20, 20}}, {pmXor, psInsideFrame, bsSolid, {45, 35, 60, 60}}};
    // Each case draws once with Canvas::Rectangle and once by painting a RectangleJob through
    // Painter on the second bitmap, over an identical setup whose left half is prefilled so
    // destination bits matter; the cases cover a clear pen, pmNot with a clear brush, a one-column
    // rect, one sticking out top-left and psInsideFrame past the bottom-right.
    for (const auto& c : cases) {
        TBitmap fast(50, 40), general(50, 40);
        for (TBitmap* b : {&fast, &general}) {
            b->Canvas()->Brush()->SetColor(RGB(0x12, 0x9A, 0xC3));
            b->Canvas()->FillRect(Rect(0, 0, 25, 40));
            TCanvas& canvas = *b->Canvas();
            canvas.Pen()->SetMode(c.mode);
            canvas.Pen()->SetStyle(c.pen);
            canvas.Pen()->SetColor(RGB(0xF0, 0x0F, 0x55));
            canvas.Brush()->SetColor(RGB(0x33, 0x44, 0xEE));
            canvas.Brush()->SetStyle(c.brush);
        }
        TCanvas& canvas = *fast.Canvas();
        canvas.Rectangle(c.r);
        CanvasTarget target(general.Surface());
        const TRect clip = target.Bounds();
        const TCanvas& g = *general.Canvas();
        Painter(target, clip, *g.Pen(), *g.Brush())
            .Paint(RectangleJob({c.r.Left, c.r.Top}, {c.r.Right, c.r.Bottom}, *g.Pen(), clip));
        EXPECT_TRUE(SamePixels(fast, general)) << c.mode << " " << c.pen << " " << c.brush;
        // Every case must also change something, so two empty results cannot pass as equal.
        EXPECT_FALSE(SamePixels(fast, TBitmap(50, 40))) << c.mode;
    }
}

TEST(CanvasXorTest, FocusRectIsDottedAndErasesItself) {
    TBitmap bitmap(20, 20);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.DrawFocusRect(Rect(2, 2, 12, 8));
    const PixelSet inked = InkedPixels(bitmap);
    EXPECT_EQ(BoundsOf(inked), Rect(2, 2, 12, 8));
    // The dots start at the corner (2, 2) and skip every other pixel, and drawing the same focus
    // rect again erases them.
    EXPECT_TRUE(inked.count({2, 2}));
    EXPECT_FALSE(inked.count({3, 2}));  // every other pixel
    EXPECT_EQ(canvas.Pixels(4, 2), clBlack);
    canvas.DrawFocusRect(Rect(2, 2, 12, 8));
    EXPECT_TRUE(InkedPixels(bitmap).empty());
}

TEST(CanvasShapeTest, EllipseOutlineIsAThinSymmetricRing) {
    TBitmap bitmap(30, 30);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush()->SetColor(clYellow);
    // Box 2..24 by 3..15 is 23 by 13; x maps to 2 + 24 - x and y to 3 + 15 - y, which map each
    // span onto itself, e.g. column 2 to 24.
    canvas.Ellipse(2, 3, 25, 16);  // odd width and height
    const PixelSet pen = [&] {
        PixelSet black;
        for (auto [x, y] : InkedPixels(bitmap))
            if (PixelAt(bitmap, x, y) == clBlack) black.insert({x, y});
        return black;
    }();
    const PixelSet shape = InkedPixels(bitmap);
    for (auto [x, y] : shape) {
        EXPECT_TRUE(shape.count({2 + 24 - x, y}) && shape.count({x, 3 + 15 - y})) << x << "," << y;  // mirror images
        const bool touchesOutside = !shape.count({x - 1, y}) || !shape.count({x + 1, y}) || !shape.count({x, y - 1}) ||
                                    !shape.count({x, y + 1});
        // A shape pixel is pen black exactly when one of its four neighbours is outside the shape,
        // so the pen covers the rim and nothing inside it.
        EXPECT_EQ(pen.count({x, y}) == 1, touchesOutside) << x << "," << y;  // pen exactly on the rim
    }
    EXPECT_EQ(BoundsOf(shape), Rect(2, 3, 25, 16));
}

TEST(CanvasShapeTest, FarOutEllipseShowsItsVisibleArc) {
    TBitmap bitmap(50, 20);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush()->SetColor(clYellow);
    // The top is at y = 10 and the horizontal radius is 2^30, so across the 50 visible columns
    // near x = 0 the curve stays on row 10: row 9 is untouched, row 10 is pen and row 19 brush.
    canvas.Ellipse(-(1 << 30), 10, 1 << 30, 1 << 30);  // the visible part is the flat top
    for (int x = 0; x < 50; ++x) {
        EXPECT_EQ(PixelAt(bitmap, x, 9), clWhite) << x;
        EXPECT_EQ(PixelAt(bitmap, x, 10), clBlack) << x;
        EXPECT_EQ(PixelAt(bitmap, x, 19), clYellow) << x;
    }
}
