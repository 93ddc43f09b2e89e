// The pixel cover: runs and drawings gathered over an area, cut at its edges, recoloured, and laid
// down on a canvas with its logical origin moved; a captured shape's runs stamp the shape again;
// a shape's mask stamps the pixels of its runs, alone or at many starts of a row word at once,
// cut at every edge of the area; a cover laid down straight from its bits and one laid down
// through its image give the same pixels, also under a clip.

#include "platform/graphics/pixelcover.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <vector>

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

// Random shapes, some wider than a word, moved to random starts in and around the area, some
// starts sharing a row word: stamped by their runs, by their masks one by one, and by their masks
// at all starts of a row word at once, the cover holds the same pixels. The runs' cover goes down
// through its image, the others straight from their bits.
TEST(PixelCoverTest, MasksStampThePixelsOfTheirRuns) {
    const TRect area{-5, 4, 150, 90};
    std::mt19937 random{23};
    std::uniform_int_distribution<int> offset(-40, 40), length(1, 30), rows(1, 12), bit(0, 63);
    std::uniform_int_distribution<int> startX(area.Left - 140, area.Right + 60),
        startY(area.Top - 50, area.Bottom + 20);
    std::vector<std::uint64_t> pool;
    for (int shape = 0; shape < 40; ++shape) {
        std::vector<PixelRun> runs;
        const int top = offset(random) / 4;
        const bool wide = shape % 5 == 0;
        for (int r = rows(random); r-- > 0;)
            runs.push_back({top + r, offset(random), wide ? 4 * length(random) : length(random)});
        const PixelMask mask = AppendMask(runs, pool);
        PixelCover byRuns, byMask, byWord;
        for (PixelCover* c : {&byRuns, &byMask, &byWord}) c->Start(area, clRed);
        for (int k = 0; k < 30; ++k) {
            // A start and a few more in its row word.
            const TPoint start{startX(random), startY(random)};
            std::uint64_t starts = 0;
            const std::int64_t word = (std::int64_t{start.X} - area.Left) >> 6;
            for (int more = 0; more < 1 + k % 7; ++more) {
                const int j = more == 0 ? static_cast<int>((start.X - area.Left) & 63) : bit(random);
                const int at = static_cast<int>(area.Left + 64 * word + j);
                starts |= std::uint64_t{1} << j;
                for (const PixelRun& r : runs) byRuns.SetRun(start.Y + r.Dy, at + r.X0, r.Length);
                byMask.Stamp(mask, pool.data(), at, start.Y);
            }
            if (mask.Words == 1)
                byWord.StampStarts(mask, pool.data(), start.Y - area.Top, static_cast<int>(word), starts);
            else
                for (std::uint64_t b = starts; b != 0; b &= b - 1)
                    byWord.Stamp(mask, pool.data(), area.Left + 64 * word + std::countr_zero(b), start.Y);
        }
        byRuns.Draw(TPen(), [](TCanvas*) {});
        TBitmap expected(170, 110), stamped(170, 110), grouped(170, 110);
        TBitmap clippedExpected(170, 110), clippedGrouped(170, 110);
        for (TBitmap* b : {&expected, &stamped, &grouped, &clippedExpected, &clippedGrouped})
            b->Canvas()->SetWindowOrg(-8, 0);
        for (TBitmap* b : {&clippedExpected, &clippedGrouped}) b->Canvas()->IntersectClipRect(17, 9, 97, 61);
        byRuns.LayDown(expected.Canvas());
        byMask.LayDown(stamped.Canvas());
        byWord.LayDown(grouped.Canvas());
        byRuns.LayDown(clippedExpected.Canvas());
        byWord.LayDown(clippedGrouped.Canvas());
        ASSERT_FALSE(InkedPixels(expected).empty());
        EXPECT_TRUE(SamePixels(stamped, expected)) << shape;
        EXPECT_TRUE(SamePixels(grouped, expected)) << shape;
        EXPECT_TRUE(SamePixels(clippedGrouped, clippedExpected)) << shape;
    }
}

}  // namespace
