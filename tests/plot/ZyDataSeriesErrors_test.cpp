// The error-bar series: bar lengths, ranges to the bar ends, bars and caps on the screen, error
// vectors that come, go, shrink and serve several roles, and the settings keys.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/classes/application.h"
#include "plot/ZyDataSeriesErrors.h"
#include "tests/plot/data_series_fixture.h"

namespace {

class ErrorSeriesTest : public DataSeriesTest {
protected:
    // One point at (x, y) with no errors yet.
    TZyDataWithErrorSeries* OnePoint(double XValue, double YValue) {
        // The point gets one-element X and Y vectors; no error vector is assigned.
        return NewSeries<TZyDataWithErrorSeries>(Vector({XValue}), Vector({YValue}));
    }
    static int Pixels(double Magnitude, const TZyAxis* Axis) {
        // A magnitude in axis units is divided by the axis' value per pixel and rounded to the
        // nearest integer. For example, 3 units at 0.05 per pixel give 60 pixels.
        return static_cast<int>(std::nearbyint(Magnitude / Axis->ValuePerPixel()));
    }
    bool IsRed(int X, int Y) const { return Picture(Form.get()).At(X, Y) == clRed; }
};

TEST_F(ErrorSeriesTest, BarLengthsAreMagnitudesInPixels) {
    auto* s = NewSeries<TZyDataWithErrorSeries>(Vector({1, 2, 3, 4}), Vector({1, 2, 3, 4}));
    // The four dX+ entries give these lengths: -3 counts by its magnitude, as 3 does, while 0 and
    // NaN give 0 pixels. dYMinus holds only two entries for the four points.
    s->SetdXPlus(Vector({-3, 3, 0, NAN}));
    s->SetdYMinus(Vector({2.5, -2.5}));
    Paint();
    const int x3 = Pixels(3, X());
    ASSERT_GT(x3, 0);
    // Each pixel vector's length follows its error vector, not the point count: four for dX+, two
    // for dY-, and none for the unassigned dX-.
    ASSERT_EQ(s->dXPlusPixels()->Count(), 4);
    EXPECT_EQ(s->dXPlusPixels()->GetValue(0), x3);
    EXPECT_EQ(s->dXPlusPixels()->GetValue(1), x3);
    EXPECT_EQ(s->dXPlusPixels()->GetValue(2), 0);
    EXPECT_EQ(s->dXPlusPixels()->GetValue(3), 0);  // not finite counts as 0
    ASSERT_EQ(s->dYMinusPixels()->Count(), 2);
    EXPECT_EQ(s->dYMinusPixels()->GetValue(0), Pixels(2.5, Y()));
    EXPECT_EQ(s->dYMinusPixels()->GetValue(1), Pixels(2.5, Y()));
    EXPECT_EQ(s->dXMinusPixels()->Count(), 0);
    // GetXPlusD returns the magnitude 3 for the stored -3, 0 for NaN, and 0 for an index past the
    // vector's end.
    EXPECT_EQ(s->GetXPlusD(0), 3.0);
    EXPECT_EQ(s->GetXPlusD(3), 0.0);
    EXPECT_EQ(s->GetYMinusD(2), 0.0);  // beyond the vector
}

TEST_F(ErrorSeriesTest, RangesReachToTheBarEndsWhileSymbolsShow) {
    auto* s = OnePoint(10, 5);
    s->SetdXPlus(Vector({2}));
    s->SetdXMinus(Vector({1}));
    s->SetdYPlus(Vector({-0.5}));
    s->SetdYMinus(Vector({4}));
    Paint();
    // X runs from 10 - 1 = 9 to 10 + 2 = 12. For Y, the -0.5 plus error counts as 0.5, giving 5.5,
    // and the minus error 4 gives 5 - 4 = 1.
    EXPECT_EQ(s->XValuesRange()->Start(), 9.0);
    EXPECT_EQ(s->XValuesRange()->Stop(), 12.0);
    EXPECT_EQ(s->YValuesRange()->Start(), 1.0);
    EXPECT_EQ(s->YValuesRange()->Stop(), 5.5);

    // Once the symbols are hidden the bars no longer widen the ranges, which shrink back to the
    // point itself. Showing the symbols again restores the widening.
    s->PointStyle()->SetVisible(false);
    Paint();
    EXPECT_EQ(s->XValuesRange()->Start(), 10.0);
    EXPECT_EQ(s->XValuesRange()->Stop(), 10.0);
    EXPECT_EQ(s->YValuesRange()->Stop(), 5.0);

    s->PointStyle()->SetVisible(true);
    Paint();
    EXPECT_EQ(s->XValuesRange()->Stop(), 12.0);
}

TEST_F(ErrorSeriesTest, AxisFollowingTheDataMakesRoomForTheBars) {
    // With automatic ends, the axis must take in the bar ends 9 and 12, not only the point at 10.
    X()->SetStartEnd(AxAutoRange);
    X()->SetStopEnd(AxAutoRange);
    auto* s = OnePoint(10, 5);
    s->SetdXPlus(Vector({2}));
    s->SetdXMinus(Vector({1}));
    Paint();
    EXPECT_LE(X()->Start(), 9.0);
    EXPECT_GE(X()->Stop(), 12.0);
}

// A value that changes where no extreme lies widens the range by its bar too.
TEST_F(ErrorSeriesTest, DataChangeWidensByTheBar) {
    TZyLiveVector* x = Vector({0, 5, 10});
    auto* s = NewSeries<TZyDataWithErrorSeries>(x, Vector({1, 1, 1}));
    // Before the change, point 1 reaches only 5 + 3 = 8, which is below the extreme 10, so Stop
    // stays 10.
    s->SetdXPlus(Vector({0, 3, 0}));
    Paint();
    ASSERT_EQ(s->XValuesRange()->Stop(), 10.0);
    // Moving point 1 to 9 makes it reach 9 + 3 = 12. The range takes this up straight from the
    // data change, without a Paint.
    x->SetValue(1, 9);
    EXPECT_EQ(s->XValuesRange()->Stop(), 12.0);
}

struct BarCase {
    const char* Name;
    bool TwistedY;
};

class ErrorBarPaintTest : public ErrorSeriesTest, public ::testing::WithParamInterface<BarCase> {};

// Plus Y goes up and minus X to the left on the screen, also on a twisted axis; caps of 2 S + 1.
TEST_P(ErrorBarPaintTest, BarsAndCapsOnTheirScreenSides) {
    // On a twisted Y axis, plus Y must still be drawn upward on the screen.
    Y()->SetTwisted(GetParam().TwistedY);
    auto* s = OnePoint(5, 5);
    s->SetErrorColor(clRed);
    s->PointStyle()->SetStyle(SyPoint);
    // With size 4, each cap is 2 * 4 + 1 = 9 pixels wide, from offset -4 to +4. The checks below
    // test offsets -4 and +3.
    s->PointStyle()->SetSize(4);
    s->SetdYPlus(Vector({2}));
    s->SetdXMinus(Vector({2}));
    Paint();
    const TPoint p = PixelOf(s, 5, 5);
    const int dy = s->dYPlusPixels()->GetValue(0);
    const int dx = s->dXMinusPixels()->GetValue(0);
    // Bars longer than 10 pixels keep the midpoints tested below clear of the symbol.
    ASSERT_GT(dy, 10);
    ASSERT_GT(dx, 10);
    EXPECT_TRUE(IsRed(p.X, p.Y - dy / 2));
    EXPECT_TRUE(IsRed(p.X - 4, p.Y - dy));
    EXPECT_TRUE(IsRed(p.X + 3, p.Y - dy));
    // Only plus Y and minus X are set, so nothing red lies below the point or to its right.
    EXPECT_FALSE(IsRed(p.X, p.Y + dy / 2));
    EXPECT_TRUE(IsRed(p.X - dx / 2, p.Y));
    EXPECT_TRUE(IsRed(p.X - dx, p.Y - 4));
    EXPECT_TRUE(IsRed(p.X - dx, p.Y + 3));
    EXPECT_FALSE(IsRed(p.X + dx / 2, p.Y));
    // The symbol lies on top of the bars.
    EXPECT_EQ(Picture(Form.get()).At(p.X, p.Y), clBlue);
}

INSTANTIATE_TEST_SUITE_P(Axes, ErrorBarPaintTest, ::testing::Values(BarCase{"Plain", false}, BarCase{"TwistedY", true}),
                         [](const ::testing::TestParamInfo<BarCase>& info) { return std::string(info.param.Name); });

TEST_F(ErrorSeriesTest, PointOutsideThePlotShowsNoBarAndNoSymbol) {
    // At x = -0.1 the point is left of the data rectangle but still on the form. The checks show
    // that neither the red square nor its red bar is drawn there.
    auto* s = OnePoint(-0.1, 5);
    s->PointStyle()->SetStyle(SySquareFilled);
    s->PointStyle()->SetColor(clRed);
    s->SetErrorColor(clRed);
    s->SetdYPlus(Vector({2}));
    Paint();
    const TPoint p = PixelOf(s, -0.1, 5);
    ASSERT_LT(p.X, Data().Left);
    ASSERT_GE(p.X, 0);
    for (int y = p.Y - 6; y <= p.Y + 6; ++y) EXPECT_FALSE(IsRed(p.X, y)) << y;
}

TEST_F(ErrorSeriesTest, PointsBeyondAShortErrorVectorHaveNoBar) {
    // The error vector has two entries for three points, so only the first two points get a bar.
    auto* s = NewSeries<TZyDataWithErrorSeries>(Vector({2, 5, 8}), Vector({5, 5, 5}));
    s->SetErrorColor(clRed);
    TZyLiveVector* errors = Vector({1, 1});
    s->SetdYPlus(errors);
    Paint();
    const int d = s->dYPlusPixels()->GetValue(0);
    // Every error here is 1, so the first point's length d serves as the bar length at every
    // point. The check looks at the midpoint of the plus-Y bar.
    auto barAt = [&](double x) { return IsRed(PixelOf(s, x, 5).X, PixelOf(s, x, 5).Y - d / 2); };
    EXPECT_TRUE(barAt(2));
    EXPECT_TRUE(barAt(5));
    EXPECT_FALSE(barAt(8));

    // A vector that gets shorter leaves no stale bar behind.
    errors->Delete(1);
    Paint();
    EXPECT_EQ(s->dYPlusPixels()->Count(), 1);
    EXPECT_TRUE(barAt(2));
    EXPECT_FALSE(barAt(5));

    errors->Clear();
    Paint();
    EXPECT_EQ(s->dYPlusPixels()->Count(), 0);
    EXPECT_FALSE(barAt(2));
}

TEST_F(ErrorSeriesTest, DestroyedErrorVectorTakesItsBarsAndRoomAlong) {
    auto* s = OnePoint(5, 5);
    s->SetErrorColor(clRed);
    TZyLiveVector* errors = Vector({2});
    s->SetdYPlus(errors);
    // One vector serves both plus and minus Y, so freeing it must clear both roles.
    s->SetdYMinus(errors);
    Paint();
    const TPoint p = PixelOf(s, 5, 5);
    const int d = s->dYPlusPixels()->GetValue(0);
    ASSERT_TRUE(IsRed(p.X, p.Y - d / 2));
    // The range reaches 5 + 2 = 7.
    ASSERT_EQ(s->YValuesRange()->Stop(), 7.0);

    // Freeing the vector clears both references and empties both pixel vectors right away, before
    // any Paint. The next paint then shows no bar, and the range is back to the point's 5.
    errors->Free();
    EXPECT_EQ(s->dYPlus(), nullptr);
    EXPECT_EQ(s->dYMinus(), nullptr);
    EXPECT_EQ(s->dYPlusPixels()->Count(), 0);
    EXPECT_EQ(s->dYMinusPixels()->Count(), 0);
    Paint();
    EXPECT_FALSE(IsRed(p.X, p.Y - d / 2));
    EXPECT_EQ(s->YValuesRange()->Stop(), 5.0);
}

TEST_F(ErrorSeriesTest, SeriesAndVectorsGoInAnyOrder) {
    TZyLiveVector* errors = Vector({1, 2});
    auto* first = OnePoint(5, 5);
    first->SetdXPlus(errors);
    first->SetdYMinus(errors);
    auto* second = OnePoint(5, 5);
    second->SetdXPlus(errors);
    Paint();
    // The first series registers once for each of its two roles and the second once for its one
    // role, which gives 3 entries. Freeing the first series removes its two.
    ASSERT_EQ(errors->ChangedList()->Count(), 2 + 1);
    first->Free();
    EXPECT_EQ(errors->ChangedList()->Count(), 1);
    // Freeing the vector afterwards clears the remaining series' reference, and the later Paint
    // must not touch the freed vector.
    errors->Free();
    EXPECT_EQ(second->dXPlus(), nullptr);
    Paint();
}

TEST_F(ErrorSeriesTest, RunTimeAssignmentShowsTheBarsAtTheNextPaint) {
    auto* s = OnePoint(5, 5);
    s->SetErrorColor(clRed);
    Paint();
    // Assigning at run time after a finished paint must mark the graph for calculation and the
    // series for ranges, and must queue a paint.
    ASSERT_FALSE(Graph->NeedsCalculate());
    s->SetdYPlus(Vector({2}));
    EXPECT_TRUE(Graph->NeedsCalculate());
    EXPECT_TRUE(s->NeedsRanges());
    EXPECT_TRUE(PaintPending(Graph));
    Paint();
    EXPECT_EQ(s->YValuesRange()->Stop(), 7.0);
    const TPoint p = PixelOf(s, 5, 5);
    EXPECT_TRUE(IsRed(p.X, p.Y - s->dYPlusPixels()->GetValue(0) / 2));
}

// The application's own Add never raises, whichever vector it fills first.
TEST_F(ErrorSeriesTest, ErrorsFilledBeforeTheData) {
    TZyLiveVector* x = Vector({});
    TZyLiveVector* y = Vector({});
    auto* s = NewSeries<TZyDataWithErrorSeries>(x, y);
    TZyLiveVector* errors = Vector({});
    s->SetdXPlus(errors);
    s->SetdYMinus(errors);
    // The errors run ahead of the data. x ends with two values and y with one, so only one point
    // pairs up: (1, 2), whose minus error 1 gives a Y range of 1 to 2.
    EXPECT_NO_THROW({
        for (int i = 0; i < 3; ++i) errors->Add(1);
        x->Add(1);
        y->Add(2);
        errors->Add(1);  // at index 3, one beyond the data
        x->Add(3);
    });
    Paint();
    EXPECT_EQ(s->PointsCount(), 1);
    EXPECT_EQ(s->YValuesRange()->Start(), 1.0);
    EXPECT_EQ(s->YValuesRange()->Stop(), 2.0);
}

struct ManyBarsCase {
    const char* Name;
    bool XBars;
    bool YBars;
    int CapSize;
    TZyPointSymbol Symbol;
    int PenWidth;
    bool TwistedX;
    bool TwistedY;
    bool LogY;
    bool Zoomed;
    bool Symmetric;  // one vector for both ways of a side
};

// Test messages show the case by its name instead of its raw bytes.
void PrintTo(const ManyBarsCase& c, std::ostream* os) { *os << c.Name; }

class ManyErrorBarsTest : public ErrorSeriesTest, public ::testing::WithParamInterface<ManyBarsCase> {
protected:
    // Twists and logarithmic scaling are applied, and one Paint is done, before any series exists.
    ManyErrorBarsTest() {
        const ManyBarsCase& c = GetParam();
        X()->SetTwisted(c.TwistedX);
        Y()->SetTwisted(c.TwistedY);
        if (c.LogY) {
            // The logarithmic axis is given the positive range 0.1 to 100.
            FixAxis(Y(), 0.1, 100);
            Y()->SetScaling(AxLog);
        }
        Paint();
    }

    // A series of the case's look over values First .. First + Count - 1 of every column.
    TZyDataWithErrorSeries* Part(const std::vector<std::array<double, 6>>& Values, int First, int Count, int ShortBy) {
        const ManyBarsCase& c = GetParam();
        std::array<TZyLiveVector*, 6> v{};
        for (TZyLiveVector*& vector : v) vector = Vector({});
        for (int i = First; i < First + Count; ++i)
            for (std::size_t k = 0; k < v.size(); ++k)
                if (k != 2 || i < First + Count - ShortBy) v[k]->Add(Values[static_cast<std::size_t>(i)][k]);
        auto* s = NewSeries<TZyDataWithErrorSeries>(v[0], v[1]);
        if (c.XBars) {
            s->SetdXPlus(v[2]);
            s->SetdXMinus(c.Symmetric ? v[2] : v[3]);
        }
        if (c.YBars) {
            s->SetdYPlus(v[4]);
            s->SetdYMinus(c.Symmetric ? v[4] : v[5]);
        }
        s->PointStyle()->SetStyle(c.Symbol);
        s->PointStyle()->SetSize(c.CapSize);
        s->PointStyle()->SetWidth(c.PenWidth);
        s->PointStyle()->SetColor(clBlue);
        s->SetErrorColor(clRed);
        return s;
    }

    ::testing::AssertionResult SamePictures(const Picture& A, const Picture& B) const {
        // The whole client area is compared, so bars reaching past the plot count too.
        return SamePixels(A, B, Form->ClientWidth(), Form->ClientHeight());
    }
};

// Bars beyond the pixel columns give the picture of drawing every bar and symbol: the same points
// split over series few enough to be drawn one by one, in the same order. Half the points run
// densely along a curve, so that many repeat their neighbour's place and bars; the others lie
// anywhere, also beyond the plot with bars reaching in over every edge. Errors are negative, zero,
// not finite or missing (one vector stops short of the points).
TEST_P(ManyErrorBarsTest, GiveThePictureOfDrawingEveryBar) {
    const ManyBarsCase& c = GetParam();
    // There are three points per pixel column, split into three parts of one plot width each.
    const int n = 3 * Data().Width();
    const int part = Data().Width();
    const double low = c.LogY ? 0.1 : 0.0;
    const double high = c.LogY ? 100.0 : 10.0;
    // The fixed seed gives the same points on every run.
    std::mt19937 random{11};
    std::uniform_real_distribution<double> place(-1.0, 11.0), unit(0.0, 1.0), error(-3.0, 3.0);
    std::vector<std::array<double, 6>> values;
    for (int i = 0; i < n; ++i) {
        const bool dense = i < n / 2;
        // The dense half steps evenly from t = -0.5 towards 10.5. Its u of 0.5 + 0.4 sin t stays
        // within 0.1 to 0.9.
        const double t = dense ? -0.5 + 11.0 * i / (n / 2) : place(random);
        // The sparse points have u from -0.1 to 1.1, so their y can fall beyond both ends of the
        // range.
        const double u = dense ? 0.5 + 0.4 * std::sin(t) : unit(random) * 1.2 - 0.1;
        // On the logarithmic axis y = 0.1 * 1000^u: u = 0 gives 0.1, u = 1 gives 100, and u = 0.5
        // gives about 3.16.
        const double y = c.LogY ? low * std::pow(high / low, u) : low + (high - low) * u;
        std::array<double, 6> row{t, y, 0, 0, 0, 0};
        // Dense errors stay between 0.1 and 0.5, while sparse ones range from -3 to 3.
        for (int k = 2; k < 6; ++k) row[k] = dense ? 0.3 + 0.2 * std::cos(t * k) : error(random);
        // Different periods scatter NaN dX+, infinite dY-, zero dY+ and NaN y values without
        // making them coincide.
        if (i % 97 == 5) row[2] = std::numeric_limits<double>::quiet_NaN();
        if (i % 89 == 7) row[5] = std::numeric_limits<double>::infinity();
        if (i % 83 == 9) row[4] = 0.0;
        if (i % 211 == 13) row[1] = std::numeric_limits<double>::quiet_NaN();
        values.push_back(row);
    }
    // The whole series has n - 70 dX+ values. Only the last part is short by 70, so the parts' dX+
    // values also end at point n - 70.
    TZyDataWithErrorSeries* whole = Part(values, 0, n, 70);
    std::vector<TZyDataWithErrorSeries*> parts;
    for (int first = 0; first < n; first += part)
        parts.push_back(Part(values, first, std::min(part, n - first), first + part >= n ? 70 : 0));
    // Only the symbols' visibility is toggled between the whole series and the parts. This relies
    // on bars showing only with their symbols, as the range test above shows.
    auto show = [&](bool Whole) {
        whole->PointStyle()->SetVisible(Whole);
        for (TZyDataWithErrorSeries* p : parts) p->PointStyle()->SetVisible(!Whole);
        Paint();
        return Picture(Form.get());
    };
    auto each = [&](auto Change) {
        Change(whole);
        for (TZyDataWithErrorSeries* p : parts) Change(p);
    };
    if (c.Zoomed) {
        // Zooming happens after the series are built, and Modified marks the graph so the next
        // paint uses the new view.
        X()->ZoomIn(1.5, 8.5);
        Y()->ZoomIn(c.LogY ? 0.5 : 2.0, c.LogY ? 50 : 8.0);
        Graph->Modified();
    }
    EXPECT_TRUE(SamePictures(show(true), show(false))) << "first paint";
    // A second comparison checks that the repaint matches too, not just the first paint.
    EXPECT_TRUE(SamePictures(show(true), show(false))) << "again";
    each([](TZyDataWithErrorSeries* s) { s->SetErrorColor(clGreen); });
    each([](TZyDataWithErrorSeries* s) { s->PointStyle()->SetColor(clRed); });
    EXPECT_TRUE(SamePictures(show(true), show(false))) << "colours";
}

INSTANTIATE_TEST_SUITE_P(
    Looks, ManyErrorBarsTest,
    ::testing::Values(ManyBarsCase{"XBarsCircles", true, false, 3, SyCircle, 1, false, false, false, false, true},
                      ManyBarsCase{"YBarsSquares", false, true, 2, SySquareFilled, 1, false, false, false, false,
                                   false},
                      ManyBarsCase{"BothDiamonds", true, true, 4, SyDiamond, 1, false, false, false, false, false},
                      ManyBarsCase{"NoCapsPoints", true, true, 0, SyPoint, 0, false, false, false, false, true},
                      ManyBarsCase{"TwistedStars", true, true, 3, Sy5StarFilled, 1, true, true, false, false, false},
                      ManyBarsCase{"LogarithmicY", true, true, 2, SyCircleFilled, 1, false, false, true, false, true},
                      ManyBarsCase{"ZoomedCircles", true, true, 5, SyCircle, 1, false, false, false, true, false},
                      ManyBarsCase{"ZoomedDeltas", true, true, 3, SyDelta, 1, false, true, false, true, false},
                      ManyBarsCase{"WidePen", true, true, 3, SyCross, 2, false, false, false, false, false}),
    [](const ::testing::TestParamInfo<ManyBarsCase>& info) { return std::string(info.param.Name); });

// A pass converts the points and the bar lengths in blocks straight from the vectors: the lengths are
// those of converting point by point, with values that are not finite, negative, huge and tiny, and
// vectors shorter and longer than the points.
TEST_F(ErrorSeriesTest, BlockPassGivesTheLengthsOfThePointByPointPass) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The listed magnitudes come first, at indices 0 to 11, and are checked below: 0.5 at index 2,
    // 1e300 at index 4, and infinity at index 6.
    std::vector<double> magnitudes{0.0, -0.0, 0.5, -2.5, 1e300, -1e300, inf, -inf, nan, 1e-300, 3.25, 7.0};
    // Every seventh of the added values is scaled to about 1e9, so huge lengths are mixed in
    // throughout.
    for (int i = 0; i < 3000; ++i) magnitudes.push_back(std::sin(i) * (i % 7 == 0 ? 1e9 : 4.0));
    const int n = static_cast<int>(magnitudes.size());
    TZyLiveVector* x = Vector({});
    TZyLiveVector* y = Vector({});
    for (int i = 0; i < n; ++i) {
        x->Add(10.0 * i / n);
        // Every thirteenth point has a NaN y, so the block pass also meets points with no place.
        y->Add(i % 13 == 0 ? nan : 5.0);
    }
    TZyLiveVector* longer = Vector({});
    TZyLiveVector* shorter = Vector({});
    // The longer vector wraps around to n + 5 entries. The shorter one holds n - 9 negated
    // entries.
    for (int i = 0; i < n + 5; ++i) longer->Add(magnitudes[static_cast<std::size_t>(i % n)]);
    for (int i = 0; i < n - 9; ++i) shorter->Add(-magnitudes[static_cast<std::size_t>(i)]);
    auto* s = NewSeries<TZyDataWithErrorSeries>(x, y);
    s->SetdXPlus(longer);
    s->SetdXMinus(longer);
    s->SetdYMinus(shorter);
    Paint();
    // The longer vector gives n + 1 lengths, and the shorter one gives exactly its own n - 9.
    ASSERT_EQ(s->dXPlusPixels()->Count(), n + 1);
    ASSERT_EQ(s->dYMinusPixels()->Count(), n - 9);
    const std::vector<int> xs(s->dXPlusPixels()->Values(), s->dXPlusPixels()->Values() + n + 1);
    const std::vector<int> ys(s->dYMinusPixels()->Values(), s->dYMinusPixels()->Values() + n - 9);
    std::vector<TPoint> points(s->Points()->GetPointer(0), s->Points()->GetPointer(0) + n);
    // The block pass's lengths and points are saved first. CalculatePoint then recomputes each
    // index point by point, so the comparisons below set one path against the other.
    for (int i = 0; i <= n; ++i) s->CalculatePoint(i);
    for (int i = 0; i <= n; ++i) EXPECT_EQ(s->dXPlusPixels()->GetValue(i), xs[static_cast<std::size_t>(i)]) << i;
    for (int i = 0; i < n - 9; ++i) EXPECT_EQ(s->dYMinusPixels()->GetValue(i), ys[static_cast<std::size_t>(i)]) << i;
    for (int i = 0; i < n; ++i) {
        const TPoint p = s->Points()->GetValue(i);
        EXPECT_TRUE(p.X == points[static_cast<std::size_t>(i)].X && p.Y == points[static_cast<std::size_t>(i)].Y) << i;
    }
    const std::vector<int> minus(s->dXMinusPixels()->Values(), s->dXMinusPixels()->Values() + n + 1);
    // dXMinus shares the longer vector with dXPlus, so its lengths must match.
    EXPECT_EQ(minus, xs);
    EXPECT_EQ(xs[2], Pixels(0.5, X()));
    // A magnitude of 1e300 becomes 1 << 29 pixels, while infinity becomes 0.
    EXPECT_EQ(xs[4], 1 << 29);
    EXPECT_EQ(xs[6], 0);
}

struct SharedCase {
    const char* Name;
    // Which roles the shared vector E takes, and which role lets go of it.
    bool XData, XPlus, XMinus, YPlus;
    enum Release { ReleaseXPlus, ReleaseXMinus } Let;
    // The range of the side that must keep following E after E's value 0 becomes 4.
    bool XSide;
    double Start, Stop;
};

class SharedVectorTest : public ErrorSeriesTest, public ::testing::WithParamInterface<SharedCase> {};

TEST_P(SharedVectorTest, VectorKeepsNotifyingForTheRolesThatStillUseIt) {
    const SharedCase& c = GetParam();
    TZyLiveVector* e = Vector({1});
    // When E is also the X data, the point's x follows E. Otherwise it sits at x = 6.
    TZyLiveVector* x = c.XData ? e : Vector({6});
    auto* s = NewSeries<TZyDataWithErrorSeries>(x, Vector({5}));
    if (c.XPlus) s->SetdXPlus(e);
    if (c.XMinus) s->SetdXMinus(e);
    if (c.YPlus) s->SetdYPlus(e);
    Paint();
    if (c.Let == SharedCase::ReleaseXPlus) s->SetdXPlus(nullptr);
    else s->SetdXMinus(nullptr);
    // Every case changes E's only value from 1 to 4 after one role has let go of it.
    e->SetValue(0, 4);
    const TRange* range = c.XSide ? s->XValuesRange() : s->YValuesRange();
    EXPECT_EQ(range->Start(), c.Start);
    EXPECT_EQ(range->Stop(), c.Stop);
}

INSTANTIATE_TEST_SUITE_P(
    Roles, SharedVectorTest,
    ::testing::Values(SharedCase{"PlusAndMinus", false, true, true, false, SharedCase::ReleaseXPlus, true, 2, 6},
                      SharedCase{"DataAndPlus", true, true, false, false, SharedCase::ReleaseXPlus, true, 4, 4},
                      SharedCase{"DataAndMinus", true, false, true, false, SharedCase::ReleaseXMinus, true, 4, 4},
                      SharedCase{"BothSides", false, true, false, true, SharedCase::ReleaseXPlus, false, 5, 9}),
    [](const ::testing::TestParamInfo<SharedCase>& info) { return std::string(info.param.Name); });

TEST_F(ErrorSeriesTest, DesignTimeSamplesFillOnlyTheEmptyVectorAssigned) {
    auto* s = OnePoint(5, 5);
    // While designing, assigning an empty vector fills it with ten sample values in [5, 10), but a
    // vector that already holds values is left alone.
    s->SetDesigning(true);
    TZyLiveVector* empty = Vector({});
    TZyLiveVector* held = Vector({0.5});
    s->SetdYMinus(empty);
    s->SetdXMinus(held);
    ASSERT_EQ(empty->Count(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_GE(empty->GetValue(i), 5.0);
        EXPECT_LT(empty->GetValue(i), 10.0);
    }
    EXPECT_EQ(held->Count(), 1);

    s->SetDesigning(false);
    TZyLiveVector* runTime = Vector({});
    // Outside design time an empty vector stays empty.
    s->SetdXPlus(runTime);
    EXPECT_EQ(runTime->Count(), 0);
}

TEST(ErrorSeriesSettingsTest, KeysFollowThePointKeysAndReadBack) {
    auto* form = new TForm(Application());
    form->SetName("ErrorForm");
    auto vector = [form](const char* name) {
        auto* v = new TZyLiveVector(form);
        v->SetName(name);
        v->Add(1);
        return v;
    };
    TZyLiveVector* xm = vector("XMinus");
    TZyLiveVector* xp = vector("XPlus");
    TZyLiveVector* ym = vector("YMinus");
    auto* s = new TZyDataWithErrorSeries(form);
    s->SetdXMinus(xm);
    s->SetdXPlus(xp);
    s->SetdYMinus(ym);
    s->SetErrorColor(0x00FF00);
    TZyIniList ini;
    // The error keys follow the line right after Point.Style in a fixed order. Each vector is
    // written as form name, dot, vector name, the unset dYPlus is written with an empty value, and
    // the colour is written as the decimal 65280, which is 0xFF00.
    s->WriteToIni(&ini, "G.Series(1)");
    const int style = ini.IndexOfName("Point.Style");
    ASSERT_GE(style, 0);
    const char* lines[] = {"dXMinus=ErrorForm.XMinus", "dXPlus=ErrorForm.XPlus", "dYMinus=ErrorForm.YMinus",
                           "dYPlus=", "ErrorBars.Color=65280"};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(ini[style + 1 + k], lines[k]);

    auto* copy = new TZyDataWithErrorSeries(form);
    TZyLiveVector* keep = vector("Keep");
    copy->SetdYPlus(keep);
    // On reading, the three references resolve to the same vectors, and the empty dYPlus reference
    // keeps the vector assigned before.
    copy->ReadFromIni(&ini, "G.Series(1)");
    EXPECT_EQ(copy->dXMinus(), xm);
    EXPECT_EQ(copy->dXPlus(), xp);
    EXPECT_EQ(copy->dYMinus(), ym);
    EXPECT_EQ(copy->dYPlus(), keep);  // an empty reference leaves the vector
    EXPECT_EQ(copy->ErrorIndicatorsColor(), 0x00FF00);
    form->Free();
}

TEST_F(ErrorSeriesTest, ColourReadFromSettingsDoesNotMarkTheSeries) {
    auto* s = OnePoint(5, 5);
    Paint();
    ASSERT_FALSE(s->NeedsPoints());
    TZyIniList colour;
    colour.WriteInteger("S", "ErrorBars.Color", 0x0000FF);
    // A colour read from settings takes effect without marking the series for new points.
    s->ReadFromIni(&colour, "S");
    EXPECT_EQ(s->ErrorIndicatorsColor(), 0x0000FF);
    EXPECT_FALSE(s->NeedsPoints());
    // The setter marks, and only on a change.
    s->SetErrorColor(0x0000FF);
    EXPECT_FALSE(s->NeedsPoints());
    // Setting the same colour again leaves the mark clear, while a different colour sets it.
    s->SetErrorColor(clGreen);
    EXPECT_TRUE(s->NeedsPoints());
}

}  // namespace
