// Series drawing: line widths, gaps, filled areas (plain and exclusive-or), thinning of long runs.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "plot/ZyDataSeries.h"
#include "tests/plot/graph_fixture.h"

namespace {

// Every axis gets fixed ends at 0 and 100, so painting a series never rescales them and At maps a
// value to the same pixel in each test. A white data colour lets ink checks tell drawn pixels from
// the plot's background.
class SeriesDrawTest : public GraphTest {
protected:
    SeriesDrawTest() {
        Graph->SetDataColor(clWhite);
        for (TZyAxis* axis : {X(), Y()}) {
            axis->SetStartEnd(AxFixed);
            axis->SetStopEnd(AxFixed);
            axis->SetStart(0);
            axis->SetStop(100);
        }
    }

    // The two vectors and the series are created with Form as their owner. The series is returned
    // so that a test can set its line and area styles before Paint.
    TZyLineSeries* NewSeries(const std::vector<double>& xs, const std::vector<double>& ys, TColor color) {
        auto* x = new TZyLiveVector(Form.get());
        auto* y = new TZyLiveVector(Form.get());
        for (double v : xs) x->Add(v);
        for (double v : ys) y->Add(v);
        auto* series = new TZyLineSeries(Form.get());
        series->SetXData(x);
        series->SetYData(y);
        series->LineStyle()->SetColor(color);
        return series;
    }

    // The graph's pixel of a value pair.
    TPoint At(double x, double y) const {
        // Each axis' integer position is offset by the data rectangle's left and top edges. The Y
        // axis alone decides which screen direction a larger value goes.
        return {Data().Left + X()->RealToIntPosition(x), Data().Top + Y()->RealToIntPosition(y)};
    }

    // Pixels of Color in the column through x = value, inside the plot.
    int InkInColumn(double x, TColor color) {
        // A fresh Picture is taken on every call, so the count reflects the most recent Paint.
        const Picture picture(Form.get());
        const int column = At(x, 0).X;
        int count = 0;
        // Only rows Top + 1 through Bottom - 2 are scanned, which leaves the rectangle's edge rows
        // out of the count. The comparison adds 1 for each matching pixel.
        for (int row = Data().Top + 1; row < Data().Bottom - 1; ++row) count += picture.At(column, row) == color;
        return count;
    }
};

TEST_F(SeriesDrawTest, LineWidthsZeroAndOneDrawOnePixelTwoDrawsMore) {
    TZyLineSeries* series = NewSeries({10, 90}, {50, 50}, clRed);
    // This is indexed by width: widths 0 and 1 both give one red pixel in column 50, and width 2
    // gives two.
    const int expected[] = {1, 1, 2};
    for (int width = 0; width <= 2; ++width) {
        series->LineStyle()->SetWidth(width);
        Paint();
        EXPECT_EQ(InkInColumn(50, clRed), expected[width]) << "width " << width;
    }
}

TEST_F(SeriesDrawTest, FewerThanTwoPointsDrawNothing) {
    TZyLineSeries* series = NewSeries({50}, {50}, clRed);
    // A visible blue area on the one-point series shows that neither the line nor the fill is
    // drawn.
    series->AreaStyle()->SetVisible(true);
    series->AreaStyle()->SetColor(clBlue);
    Paint();
    EXPECT_EQ(InkInColumn(50, clRed), 0);
    EXPECT_EQ(InkInColumn(50, clBlue), 0);
}

TEST_F(SeriesDrawTest, ValueThatIsNoNumberLeavesAGap) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The NaN at x = 50 splits the line into a flat run from 10 to 30 at height 20 and another
    // from 70 to 90 at height 80. Column 50 falls between the two runs, while columns 20 and 80
    // each cross one run once.
    NewSeries({10, 30, 50, 70, 90}, {20, 20, nan, 80, 80}, clRed);
    Paint();
    EXPECT_EQ(InkInColumn(20, clRed), 1);
    EXPECT_EQ(InkInColumn(50, clRed), 0);
    EXPECT_EQ(InkInColumn(80, clRed), 1);
}

TEST_F(SeriesDrawTest, AreaFillsDownToZeroAlsoBelowThePlot) {
    Y()->SetStart(40);  // the value 0 lies below the plot rectangle
    TZyLineSeries* series = NewSeries({10, 90}, {60, 60}, clRed);
    series->AreaStyle()->SetVisible(true);
    series->AreaStyle()->SetColor(clBlue);
    Paint();
    const Picture picture(Form.get());
    // The axis now runs from 40 to 100. The fill from 60 down towards 0 covers y = 50 and y = 41,
    // leaves y = 70 above the line white, and stops at the clip below Bottom.
    EXPECT_EQ(picture.At(At(50, 50).X, At(50, 50).Y), clBlue);
    EXPECT_EQ(picture.At(At(50, 41).X, At(50, 41).Y), clBlue);
    EXPECT_EQ(picture.At(At(50, 70).X, At(50, 70).Y), clWhite);
    EXPECT_NE(picture.At(At(50, 0).X, Data().Bottom + 3), clBlue);  // cut by the clip
}

TEST_F(SeriesDrawTest, ExclusiveOrAreasShowTheirColourAndMixWhereTheyOverlap) {
    const TColor plot = clWhite;
    const TColor a = 0x00C08040;
    const TColor b = 0x00204080;
    // The first area spans x 10 to 60 and the second spans 40 to 90, so they overlap from 40 to
    // 60.
    TZyLineSeries* first = NewSeries({10, 60}, {80, 80}, clBlack);
    TZyLineSeries* second = NewSeries({40, 90}, {80, 80}, clBlack);
    for (auto [series, colour] : {std::pair{first, a}, std::pair{second, b}}) {
        series->LineStyle()->SetVisible(false);
        series->AreaStyle()->SetVisible(true);
        series->AreaStyle()->SetDrawXOred(true);
        series->AreaStyle()->SetColor(colour);
    }
    Paint();
    const Picture picture(Form.get());
    // The row for y = 40 lies under both lines at 80, so it is inside both areas wherever they
    // reach.
    const int row = At(0, 40).Y;
    EXPECT_EQ(picture.At(At(20, 0).X, row), a);
    EXPECT_EQ(picture.At(At(80, 0).X, row), b);
    // A column inside one area shows that area's colour, and the overlap shows a ^ b ^ plot. This
    // matches each area XORing (its colour ^ plot) onto the picture: white ^ (a ^ white) ^ (b ^
    // white) = a ^ b ^ white.
    EXPECT_EQ(picture.At(At(50, 0).X, row), a ^ b ^ plot);
}

TEST_F(SeriesDrawTest, ThinnedLongSeriesPaintsLikeItsPlainPath) {
    // 40 000 points over the plot's few hundred columns are drawn thinned: each column still
    // reaches the curve's lowest and highest row and is inked all the way between.
    std::vector<double> xs;
    std::vector<double> ys;
    for (int i = 0; i < 40000; ++i) {
        // The points spread evenly from x = 5 at i = 0 to x = 95 at i = 39999.
        xs.push_back(5 + 90.0 * i / 39999);
        // With a step of 0.37 radians per point, each column gathers many values across 50 ± 30,
        // so every column reaches near 20 and near 80.
        ys.push_back(50 + 30 * std::sin(i * 0.37));
    }
    NewSeries(xs, ys, clRed);
    Paint();
    const Picture picture(Form.get());
    for (double x : {20.0, 50.0, 80.0}) {
        const int column = At(x, 0).X;
        // These sentinels guarantee that any red pixel found replaces both the top and the bottom.
        int top = 1 << 30;
        int bottom = -1;
        for (int row = Data().Top; row < Data().Bottom; ++row)
            if (picture.At(column, row) == clRed) {
                top = std::min(top, row);
                bottom = std::max(bottom, row);
            }
        // The rows are allowed to be up to 3 pixels from the rows of 80 and 20, since the samples
        // only come near the sine's extremes.
        EXPECT_NEAR(top, At(0, 80).Y, 3) << x;
        EXPECT_NEAR(bottom, At(0, 20).Y, 3) << x;
        // Every row in between is inked: the column is one vertical run.
        for (int row = top; row <= bottom; ++row) ASSERT_EQ(picture.At(column, row), clRed) << x << " row " << row;
    }
}

}  // namespace
