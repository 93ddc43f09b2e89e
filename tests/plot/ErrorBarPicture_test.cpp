#include "plot/ErrorBarPicture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "plot/SeriesPath.h"

namespace {

// A point with its four bars (right, left, up, down); -1 for none.
struct Mark {
    TPoint P;
    std::array<int, 4> Bars{-1, -1, -1, -1};
};

struct PictureCase {
    const char* Name;
    std::vector<Mark> Marks;
    int CapSize;
    TRect Area;
    // One letter a pixel of Area, row by row: . nothing, b bar, p symbol pen, f symbol brush.
    std::vector<std::string> Expected;
    std::array<int, 4> BarCounts{INT_MAX, INT_MAX, INT_MAX, INT_MAX};
};

// A plus of pen pixels over a brush pixel to each side of it: pen at the centre and above and
// below, brush left and right.
SymbolShape Plus() {
    SymbolShape s;
    s.Runs = {{-1, 0, 1, ErrorInk::SymbolPen},
              {0, -1, 1, ErrorInk::SymbolBrush},
              {0, 0, 1, ErrorInk::SymbolPen},
              {0, 1, 1, ErrorInk::SymbolBrush},
              {1, 0, 1, ErrorInk::SymbolPen}};
    s.Reach = 1;
    return s;
}

SymbolShape Dot() {
    SymbolShape s;
    s.Runs = {{0, 0, 1, ErrorInk::SymbolPen}};
    return s;
}

char Letter(ErrorInk Ink) {
    switch (Ink) {
        case ErrorInk::None: return '.';
        case ErrorInk::Bar: return 'b';
        case ErrorInk::SymbolPen: return 'p';
        case ErrorInk::SymbolBrush: return 'f';
    }
    return '?';
}

struct FieldOf {
    explicit FieldOf(const PictureCase& C, int PlotWidth = 100, int PlotHeight = 100) {
        for (const Mark& m : C.Marks) {
            Points.push_back(m.P);
            for (int k = 0; k < 4; ++k) Bars[k].push_back(m.Bars[k]);
        }
        Field.Points = Points.data();
        Field.Count = static_cast<int>(Points.size());
        for (int k = 0; k < 4; ++k) {
            Field.Bars[k] = Bars[k].data();
            Field.BarCounts[k] = std::min(C.BarCounts[k], Field.Count);
        }
        Field.CapSize = C.CapSize;
        Field.PlotWidth = PlotWidth;
        Field.PlotHeight = PlotHeight;
    }
    std::vector<TPoint> Points;
    std::array<std::vector<int>, 4> Bars;
    ErrorBarField Field;
};

// Draws the points FindChanges finds, found in pieces as a pass over blocks finds them.
bool DrawField(ErrorBarPicture& Picture, const TRect& Area, const ErrorBarField& Field, const SymbolShape& Symbol) {
    std::vector<ErrorMark> changes;
    int noted = 0;
    for (int first = 0; first < Field.Count; first += 2) {
        const int last = std::min(first + 2, Field.Count);
        ErrorBarPicture::FindChanges(Field, noted, last - 1, changes);
        noted = last - 1;
    }
    ErrorBarPicture::FindChanges(Field, noted, Field.Count, changes);
    return Picture.Draw(Area, changes, Field.CapSize, Symbol);
}

std::vector<std::string> Drawn(const ErrorBarPicture& Picture) {
    std::vector<std::string> rows;
    const TRect a = Picture.Area();
    for (int y = a.Top; y < a.Bottom; ++y) {
        rows.emplace_back();
        for (int x = a.Left; x < a.Right; ++x) rows.back() += Letter(Picture.At(x, y));
    }
    return rows;
}

class ErrorBarPictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(ErrorBarPictureTest, InksWhatDrawingThePointsInOrderLeaves) {
    const PictureCase& c = GetParam();
    FieldOf f(c);
    ErrorBarPicture picture;
    ASSERT_TRUE(DrawField(picture, c.Area, f.Field, Plus()));
    EXPECT_TRUE(picture.Valid());
    EXPECT_EQ(Drawn(picture), c.Expected);
    // The inked rectangle holds every inked pixel and no empty border.
    const TRect inked = picture.Inked();
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int y = c.Area.Top; y < c.Area.Bottom; ++y)
        for (int x = c.Area.Left; x < c.Area.Right; ++x)
            if (picture.At(x, y) != ErrorInk::None) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
    if (left == INT_MAX) EXPECT_EQ(inked.Right - inked.Left, 0);
    else EXPECT_EQ(inked, (TRect{left, top, right, bottom}));
}

const TRect kArea{0, 0, 10, 8};

INSTANTIATE_TEST_SUITE_P(Fields, ErrorBarPictureTest,
                         ::testing::Values(
                             // Bars leave out their end pixel; caps run from S before the end to S - 1 after it.
                             PictureCase{"RightBarWithCap",
                                         {{{2, 3}, {4, -1, -1, -1}}},
                                         1,
                                         kArea,
                                         {"..........", "..........", "..p...b...", ".fpfbbb...", "..p.......",
                                          "..........", "..........", ".........."}},
                             PictureCase{"FourSides",
                                         {{{4, 4}, {3, 2, 3, 2}}},
                                         2,
                                         kArea,
                                         {"..........", "..bbbb....", "..b.b..b..", "..b.p..b..", "..bfpfbb..",
                                          "..b.p..b..", "..bbbb....", ".........."}},
                             // A bar of no length leaves its cap; a negative one or one past the entries nothing.
                             PictureCase{"EmptyAndHiddenBars",
                                         {{{2, 2}, {0, -3, -1, -1}}, {{6, 4}, {-1, 2, 3, 2}}},
                                         1,
                                         kArea,
                                         {"..........", "..p.......", ".fpf......", "..p.b.p...", "....bfpf..",
                                          "......p...", "..........", ".........."},
                                         {2, 2, 1, 1}},
                             // The later point's bar crosses the earlier symbol, whose brush it covers.
                             PictureCase{"LaterPointOnTop",
                                         {{{3, 3}, {-1, -1, -1, -1}}, {{6, 3}, {-1, 4, -1, -1}}},
                                         0,
                                         kArea,
                                         {"..........", "..........", "...p..p...", "..bbbfpf..", "...p..p...",
                                          "..........", "..........", ".........."}},
                             // Repeated marks: only the next one repeating a point takes its place, so the order stays.
                             PictureCase{"RepeatsKeepTheOrder",
                                         {{{3, 3}, {-1, -1, -1, -1}},
                                          {{3, 3}, {-1, -1, -1, -1}},
                                          {{5, 3}, {-1, 3, -1, -1}},
                                          {{3, 3}, {-1, -1, -1, -1}},
                                          {{3, 5}, {-1, -1, 2, -1}},
                                          {{3, 5}, {-1, -1, 2, -1}}},
                                         0,
                                         kArea,
                                         {"..........", "..........", "...p.p....", "..fbfpf...", "...p.p....",
                                          "..fpf.....", "...p......", ".........."}},
                             // Outside the plot or at a gap nothing; on the plot's edge the whole mark.
                             PictureCase{"OnlyPointsInThePlot",
                                         {{{101, 3}, {-1, 95, -1, -1}},
                                          {GapPoint, {1, 1, 1, 1}},
                                          {{3, -1}, {-1, -1, -1, 4}},
                                          {{0, 7}, {3, -1, -1, -1}}},
                                         0,
                                         kArea,
                                         {"..........", "..........", "..........", "..........", "..........",
                                          "..........", "p.........", "pfb......."}},
                             // Cut at the area, however far the bars reach.
                             PictureCase{"CutAtTheArea",
                                         {{{0, 0}, {1 << 29, -1, -1, 1 << 29}}, {{1, 100}, {-1, 1 << 29, 1 << 29, -1}}},
                                         3,
                                         TRect{-2, -1, 4, 3},
                                         {"..pb..", ".fpbbb", "..pb..", "..bb.."}}),
                         [](const ::testing::TestParamInfo<PictureCase>& info) {
                             return std::string(info.param.Name);
                         });

// A symbol the canvas cuts before it draws it may not reach further beyond the area than the cut
// band; one it draws the same everywhere may.
TEST(ErrorBarPicture, SymbolsCutAtTheEdgeAreNotStamped) {
    SymbolShape cut = Plus();
    cut.Reach = 4;
    cut.CutNearEdges = true;
    const TRect area{10, 10, 50, 40};
    for (const auto& [p, whole] : std::vector<std::pair<TPoint, bool>>{{{30, 25}, true},
                                                                       {{12, 12}, true},
                                                                       {{11, 25}, false},
                                                                       {{30, 37}, true},
                                                                       {{30, 38}, false},
                                                                       {{47, 25}, true},
                                                                       {{48, 25}, false}}) {
        PictureCase c{"", {{p, {2, 2, 2, 2}}}, 1, area, {}};
        FieldOf f(c);
        ErrorBarPicture picture;
        EXPECT_EQ(DrawField(picture, area, f.Field, cut), whole) << p.X << "," << p.Y;
        EXPECT_EQ(picture.Valid(), whole);
        cut.CutNearEdges = false;
        EXPECT_TRUE(DrawField(picture, area, f.Field, cut));
        cut.CutNearEdges = true;
    }
}

// Drawing again starts from a blank area, and forgetting makes the picture stale.
TEST(ErrorBarPicture, EachDrawStartsBlank) {
    PictureCase first{"", {{{2, 2}, {3, -1, -1, -1}}}, 0, kArea, {}};
    PictureCase second{"", {{{7, 6}, {-1, -1, -1, -1}}}, 0, kArea, {}};
    FieldOf a(first), b(second);
    ErrorBarPicture picture;
    ASSERT_TRUE(DrawField(picture, kArea, a.Field, Dot()));
    EXPECT_EQ(picture.At(3, 2), ErrorInk::Bar);
    EXPECT_EQ(picture.LastDrawn(), 0);
    ASSERT_TRUE(DrawField(picture, kArea, b.Field, Dot()));
    EXPECT_EQ(picture.At(3, 2), ErrorInk::None);
    EXPECT_EQ(picture.At(7, 6), ErrorInk::SymbolPen);
    EXPECT_EQ(picture.Inked(), (TRect{7, 6, 8, 7}));
    picture.Invalidate();
    EXPECT_FALSE(picture.Valid());
}

// The points left to draw are those that do not repeat the next one, however the pass is cut into
// pieces and whatever skips long runs of repeats: runs of every length, a change deep inside a
// run, negative lengths (no bar) that differ, and a side whose entries stop short.
TEST(ErrorBarPicture, ChangesAreThePointsThatDoNotRepeatTheNext) {
    std::vector<TPoint> points;
    std::array<std::vector<int>, 4> bars;
    const int runs[] = {1, 2, 3, 5, 8, 13, 16, 17, 31, 33, 40, 64};
    int step = 0;
    for (int left = runs[0], i = 0; i < 600; ++i, --left) {
        if (left == 0) left = runs[++step % std::size(runs)];
        points.push_back({step % 7, step / 7});
        bars[0].push_back(i == 333 ? 9 : 2);      // a change deep inside a run
        bars[1].push_back(i % 5 == 0 ? -5 : -1);  // no bar either way
        bars[2].push_back(step % 3 == 0 ? 4 : 3);
        bars[3].push_back(1);
    }
    ErrorBarField field;
    field.Points = points.data();
    field.Count = static_cast<int>(points.size());
    for (int k = 0; k < 4; ++k) field.Bars[k] = bars[k].data();
    field.BarCounts = {600, 600, 600, 451};
    field.PlotWidth = 5;  // the points in the last two columns do not draw
    field.PlotHeight = 100;
    std::vector<int> expected;
    for (int i = 0; i < field.Count; ++i) {
        bool same = i + 1 < field.Count && points[i].X == points[i + 1].X && points[i].Y == points[i + 1].Y;
        for (int k = 0; k < 4 && same; ++k) {
            const int here = i < field.BarCounts[k] ? bars[k][i] : -1;
            const int next = i + 1 < field.BarCounts[k] ? bars[k][i + 1] : -1;
            same = here == next || (here < 0 && next < 0);
        }
        if (!same && field.Draws(i)) expected.push_back(i);
    }
    ASSERT_GT(expected.size(), 30u);
    for (const int piece : {1, 7, 17, 64, 600}) {
        std::vector<ErrorMark> changes;
        int noted = 0;
        for (int first = 0; first < field.Count; first += piece) {
            const int last = std::min(first + piece, field.Count);
            ErrorBarPicture::FindChanges(field, noted, last - 1, changes);
            noted = last - 1;
        }
        ErrorBarPicture::FindChanges(field, noted, field.Count, changes);
        std::vector<int> found;
        for (const ErrorMark& m : changes) {
            found.push_back(m.Index);
            const std::size_t i = static_cast<std::size_t>(m.Index);
            EXPECT_TRUE(m.P.X == points[i].X && m.P.Y == points[i].Y && m.Bars[0] == bars[0][i] &&
                        m.Bars[3] == (m.Index < 451 ? bars[3][i] : -1))
                << m.Index;
        }
        EXPECT_EQ(found, expected) << piece;
    }
}

}  // namespace
