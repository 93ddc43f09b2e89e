// The cover of an arrow field against the same arrows drawn one by one: the same pixels for every
// pen, with arrows over the clip's edges, far-reaching ones, shapes met many times and dense fields
// whose starts share rows and pixels, and again after the arrows, the pen colour or the visible
// area changed.

#include "plot/ArrowCover.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "../platform/pixelprobe.h"
#include "core/ZyDraw.h"
#include "platform/graphics/metafile.h"
#include "plot/SeriesPath.h"

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

struct Field {
    std::vector<TPoint> Starts;
    TZyIntegerVector EndX{0};
    TZyIntegerVector EndY{0};
    int TipLength = 6;
    int TipWidth = 3;

    void Add(TPoint From, TPoint To) {
        Starts.push_back(From);
        EndX.Add(To.X);
        EndY.Add(To.Y);
    }
    ArrowField View() const {
        return {Starts.data(), &EndX, &EndY, static_cast<int>(Starts.size()), TipLength, TipWidth};
    }
};

// Arrows of a few shapes from random starts, some of them off the sheet, so that most shapes come
// many times; arrows of random shapes; far-reaching, zero-length and heads-only arrows; a gap; two
// arrows from one pixel pointing apart; a crowd of arrows of many more shapes than a row word has
// pixels from two pixels of one row word.
void FillMixed(Field& f, unsigned Seed) {
    std::mt19937 random{Seed};
    std::uniform_int_distribution<int> x(-30, kWidth + 30), y(-30, kHeight + 30), d(-25, 25);
    const TPoint shapes[] = {{12, 5}, {-7, 9}, {0, -14}, {20, 0}, {3, 3}};
    for (int i = 0; i < 300; ++i) {
        const TPoint from{x(random), y(random)};
        const TPoint shape = shapes[i % 5];
        f.Add(from, {from.X + shape.X, from.Y + shape.Y});
    }
    for (int i = 0; i < 60; ++i) {
        const TPoint from{x(random), y(random)};
        f.Add(from, {from.X + d(random), from.Y + d(random)});
    }
    f.Add({10, 10}, {10 + 2000, 10 + 700});
    f.Add({-5000, 60}, {kWidth + 5000, 61});
    f.Add({50, 50}, {50, 50});
    f.Add({70, 20}, {71, 20});
    f.Starts.push_back(GapPoint);
    f.EndX.Add(0);
    f.EndY.Add(0);
    f.Add({90, 90}, {90, 75});
    f.Add({90, 90}, {90, 105});
    for (const TPoint from : {TPoint{30, 40}, TPoint{36, 40}})
        for (int i = 0; i < 150; ++i) f.Add(from, {from.X + i % 15 - 7, from.Y + i / 15 - 5});
}

// A dense field: thousands of arrows of a smooth field of offsets, so that starts of one shape
// share rows and pixels; from some pixels a second arrow points another way; zero-length arrows,
// arrows wider than 64 pixels and a gap among them.
void FillDense(Field& f, unsigned Seed) {
    std::mt19937 random{Seed};
    std::uniform_int_distribution<int> x(-30, kWidth + 30), y(-30, kHeight + 30);
    for (int i = 0; i < 8000; ++i) {
        const TPoint from{x(random), y(random)};
        const TPoint d{static_cast<int>(std::lround(9 * std::cos(from.Y / 8.0))),
                       static_cast<int>(std::lround(7 * std::sin(from.X / 10.0)))};
        f.Add(from, {from.X + d.X, from.Y + d.Y});
        if (i % 97 == 0) f.Add(from, {from.X - d.Y, from.Y + d.X});
        if (i % 211 == 0) f.Add(from, from);
        if (i % 331 == 0) f.Add(from, {from.X + 70 + i % 3, from.Y + 2});
        if (i == 4000) {
            f.Starts.push_back(GapPoint);
            f.EndX.Add(0);
            f.EndY.Add(0);
        }
    }
}

struct PenCase {
    const char* Name;
    TPenStyle Style;
    int Width;
    int TipLength;
    int TipWidth;
};

// A white sheet whose logical origin is moved and whose clip leaves a margin, so that arrows cross
// its edges.
struct Sheet {
    explicit Sheet(const PenCase& Pen, TColor Colour = clRed, TRect Clip = {-3, 4, 140, 100}) {
        canvas.SetWindowOrg(-7, -5);
        canvas.IntersectClipRect(Clip.Left, Clip.Top, Clip.Right, Clip.Bottom);
        canvas.Pen()->SetStyle(Pen.Style);
        canvas.Pen()->SetWidth(Pen.Width);
        canvas.Pen()->SetColor(Colour);
        canvas.Brush()->SetColor(clLime);
    }
    void DrawOneByOne(const Field& F) {
        for (std::size_t i = 0; i < F.Starts.size(); ++i)
            if (!IsGapPoint(F.Starts[i]))
                DrawArrow(F.Starts[i].X, F.Starts[i].Y, F.EndX.GetValue(static_cast<int>(i)),
                          F.EndY.GetValue(static_cast<int>(i)), F.TipLength, F.TipWidth, &canvas);
    }
    TBitmap bitmap{kWidth, kHeight};
    TCanvas& canvas = *bitmap.Canvas();
};

class ArrowCoverTest : public ::testing::TestWithParam<PenCase> {};

TEST_P(ArrowCoverTest, HoldsThePixelsOfTheArrowsDrawnOneByOne) {
    const PenCase& pen = GetParam();
    for (const auto fill : {FillMixed, FillDense}) {
        Field field;
        fill(field, 11);
        field.TipLength = pen.TipLength;
        field.TipWidth = pen.TipWidth;
        Sheet expected(pen);
        expected.DrawOneByOne(field);
        ASSERT_FALSE(InkedPixels(expected.bitmap).empty());
        Sheet covered(pen);
        ASSERT_TRUE(ArrowCover::Serves(covered.canvas));
        ArrowCover cover;
        cover.Paint(field.View(), &covered.canvas);
        EXPECT_TRUE(SamePixels(covered.bitmap, expected.bitmap)) << (fill == FillDense ? "dense" : "mixed");
    }
}

INSTANTIATE_TEST_SUITE_P(Pens, ArrowCoverTest,
                         ::testing::Values(PenCase{"Thin", psSolid, 1, 6, 3}, PenCase{"Cosmetic", psSolid, 0, 10, 4},
                                           PenCase{"Dashed", psDash, 1, 8, 3}, PenCase{"Dotted", psDot, 1, 5, 5},
                                           PenCase{"Wide", psSolid, 3, 9, 4}, PenCase{"ClearPen", psClear, 1, 7, 3},
                                           PenCase{"Headless", psSolid, 1, 0, 3},
                                           PenCase{"BackwardHead", psSolid, 1, -6, 2}),
                         [](const ::testing::TestParamInfo<PenCase>& info) { return std::string(info.param.Name); });

// The cover is drawn again when told the arrows moved, when the pen's shape or the visible area
// grows past what it holds; a new pen colour recolours it.
TEST(ArrowCoverChangeTest, FollowsArrowsColourAndVisibleArea) {
    const PenCase thin{"Thin", psSolid, 1, 6, 3};
    Field field;
    FillMixed(field, 5);
    ArrowCover cover;
    auto matches = [&](const PenCase& Pen, TColor Colour, TRect Clip) {
        Sheet expected(Pen, Colour, Clip);
        expected.DrawOneByOne(field);
        Sheet covered(Pen, Colour, Clip);
        cover.Paint(field.View(), &covered.canvas);
        return SamePixels(covered.bitmap, expected.bitmap);
    };
    EXPECT_TRUE(matches(thin, clRed, {0, 0, 100, 80}));
    for (int i = 0; i < field.EndX.Count(); i += 3) field.EndX.SetValue(i, field.EndX.GetValue(i) + 4);
    cover.Invalidate();
    EXPECT_TRUE(matches(thin, clRed, {0, 0, 100, 80}));
    EXPECT_TRUE(matches(thin, clBlue, {0, 0, 100, 80}));
    EXPECT_TRUE(matches(thin, clBlue, {10, 10, 60, 50}));
    EXPECT_TRUE(matches(thin, clBlue, {-7, -5, kWidth, kHeight}));
    EXPECT_TRUE(matches({"Wide", psSolid, 2, 6, 3}, clBlue, {-7, -5, kWidth, kHeight}));
    field.TipLength = 12;
    EXPECT_TRUE(matches({"Wide", psSolid, 2, 12, 3}, clBlue, {-7, -5, kWidth, kHeight}));
    field.Add({20, 20}, {60, 22});
    EXPECT_TRUE(matches({"Wide", psSolid, 2, 12, 3}, clBlue, {-7, -5, kWidth, kHeight}));
}

// Only a copying pen on an image adds up to a set of pixels.
TEST(ArrowCoverServesTest, ImagesWithACopyingPen) {
    TBitmap image(10, 10);
    EXPECT_TRUE(ArrowCover::Serves(*image.Canvas()));
    image.Canvas()->Pen()->SetMode(pmXor);
    EXPECT_FALSE(ArrowCover::Serves(*image.Canvas()));
    TMetafile metafile;
    metafile.SetWidth(10);
    metafile.SetHeight(10);
    TMetafileCanvas recording(&metafile);
    EXPECT_FALSE(ArrowCover::Serves(recording));
    EXPECT_FALSE(ArrowCover::Serves(TCanvas()));
}

}  // namespace
