// A long line series converts its pairs in blocks and keeps no point it does not need; a series
// that converts point by point must come out the same: pixels, searches and Points.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "plot/ZyDataSeries.h"
#include "tests/plot/graph_fixture.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A line series that says its points are not plain: it takes the pass point by point and keeps
// every point.
class PointByPointLine : public TZyLineSeries {
public:
    using TZyLineSeries::TZyLineSeries;

protected:
    void MapPoint(int i, const SeriesMaps& Maps) override { TZyLineSeries::MapPoint(i, Maps); }
    bool PlainPoints() const override { return false; }
};

struct PassCase {
    std::string Name;
    std::vector<double> X;
    std::vector<double> Y;
    std::function<void(TZyAxis* X, TZyAxis* Y)> Axes = [](TZyAxis*, TZyAxis*) {};
    bool Area = false;
};

// A wave with noise: many points per pixel column once there are thousands of them.
PassCase Wave(const std::string& name, int count) {
    PassCase c{name, {}, {}};
    std::mt19937 generator(5);
    std::normal_distribution<double> noise(0.0, 0.2);
    for (int i = 0; i < count; ++i) {
        c.X.push_back(i);
        c.Y.push_back(std::sin(i * 0.01) + noise(generator));
    }
    return c;
}

void FixAxis(TZyAxis* Axis, double Start, double Stop) {
    Axis->SetStartEnd(AxFixed);
    Axis->SetStopEnd(AxFixed);
    Axis->SetStart(Start);
    Axis->SetStop(Stop);
}

std::vector<PassCase> Cases() {
    std::vector<PassCase> cases;
    cases.push_back(Wave("thousands of points per plot", 6000));
    PassCase area = Wave("filled area", 6000);
    area.Area = true;
    cases.push_back(area);
    cases.push_back(Wave("fewer points than pixel columns", 50));
    PassCase gaps = Wave("gaps", 6000);
    // Runs of one point, runs just below and above what is thinned, long runs.
    for (int i : {0, 2, 700, 701, 1300, 3000, 3002, 5999}) gaps.X[static_cast<std::size_t>(i)] = kNaN;
    for (int i : {1000, 4500}) gaps.Y[static_cast<std::size_t>(i)] = kInf;
    gaps.Y[4501] = -kInf;
    cases.push_back(gaps);
    PassCase log = Wave("logarithmic axis", 6000);
    for (std::size_t i = 0; i < log.Y.size(); ++i) log.Y[i] = std::pow(10.0, 3.0 * log.Y[i]);
    log.Y[10] = 0.0;
    log.Y[11] = -5.0;
    log.Y[12] = 1e-300;
    log.Axes = [](TZyAxis*, TZyAxis* y) { y->SetScaling(AxLog); };
    cases.push_back(log);
    PassCase twisted = Wave("twisted axes", 6000);
    twisted.Axes = [](TZyAxis* x, TZyAxis* y) {
        x->SetTwisted(true);
        y->SetTwisted(true);
    };
    cases.push_back(twisted);
    PassCase far = Wave("points far off the plot", 6000);
    far.Y[100] = 1e300;
    far.Y[101] = -1e300;
    far.Axes = [](TZyAxis* x, TZyAxis* y) {
        FixAxis(x, 2000.0, 2010.0);
        FixAxis(y, -0.5, 0.5);
    };
    cases.push_back(far);
    PassCase scatter{"columns visited again and again", {}, {}};
    std::mt19937 generator(9);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 4000; ++i) {
        scatter.X.push_back(unit(generator));
        scatter.Y.push_back(unit(generator));
    }
    cases.push_back(scatter);
    return cases;
}

class SeriesPassTest : public GraphTest {
protected:
    TZyRealVector* Vector(const std::vector<double>& Values) {
        auto* v = new TZyRealVector(Form.get());
        v->SetCapacity(static_cast<int>(Values.size()));
        for (double value : Values) v->Add(value);
        return v;
    }

    template <class S>
    S* NewSeries(TZyCustomRealVector* XData, TZyCustomRealVector* YData, bool Area) {
        auto* s = new S(Form.get());
        s->SetXData(XData);
        s->SetYData(YData);
        s->LineStyle()->SetColor(clRed);
        s->AreaStyle()->SetColor(clBlue);
        s->AreaStyle()->SetVisible(Area);
        return s;
    }

    static void Show(TZySeries* S, bool Visible, bool Area) {
        S->LineStyle()->SetVisible(Visible);
        S->AreaStyle()->SetVisible(Visible && Area);
    }

    // The plot area's pixels, row by row.
    std::vector<TColor> PlotPixels() {
        Paint();
        const Picture picture(Form.get());
        const TRect data = Data();
        std::vector<TColor> pixels;
        for (int y = data.Top; y < data.Bottom; ++y)
            for (int x = data.Left; x < data.Right; ++x) pixels.push_back(picture.At(x, y));
        return pixels;
    }

    // The first index where the two series' Points differ (their counts too); -1 when they agree.
    static int FirstDifferentPoint(const TZySeries* A, const TZySeries* B) {
        const int count = std::min(A->Points()->Count(), B->Points()->Count());
        for (int i = 0; i < count; ++i)
            if (A->Points()->GetValue(i) != B->Points()->GetValue(i)) return i;
        return A->Points()->Count() == B->Points()->Count() ? -1 : count;
    }
};

TEST_F(SeriesPassTest, BlockPassDrawsFindsAndStoresWhatThePointByPointPassDoes) {
    for (const PassCase& c : Cases()) {
        SCOPED_TRACE(c.Name);
        Form->DestroyComponents();
        Graph = new TZy2DGraph(Form.get());
        Graph->SetParent(Form.get());
        Graph->SetBounds(0, 0, 600, 400);
        Paint();
        c.Axes(X(), Y());
        TZyRealVector* x = Vector(c.X);
        TZyRealVector* y = Vector(c.Y);
        auto* plain = NewSeries<TZyLineSeries>(x, y, c.Area);
        auto* reference = NewSeries<PointByPointLine>(x, y, c.Area);

        Show(reference, false, c.Area);
        const std::vector<TColor> plainPixels = PlotPixels();
        Show(plain, false, c.Area);
        Show(reference, true, c.Area);
        const std::vector<TColor> referencePixels = PlotPixels();
        EXPECT_EQ(plainPixels, referencePixels);

        const TRect data = Data();
        for (const TPoint probe : {TPoint{data.Left + 40, data.Top + 100}, TPoint{(data.Left + data.Right) / 2, 200},
                                   TPoint{data.Right - 3, data.Bottom - 3}})
            EXPECT_EQ(plain->FindPoint(probe.X, probe.Y, 3), reference->FindPoint(probe.X, probe.Y, 3));
        EXPECT_EQ(FirstDifferentPoint(plain, reference), -1);
        EXPECT_EQ(plain->Points()->Capacity(), reference->Points()->Capacity());
    }
}

TEST_F(SeriesPassTest, PointsChangedAfterThePassComeOutTheSame) {
    auto* x = new TZyLiveVector(Form.get());
    auto* y = new TZyLiveVector(Form.get());
    const PassCase wave = Wave("wave", 6000);
    for (std::size_t i = 0; i < wave.X.size(); ++i) {
        x->Add(wave.X[i]);
        y->Add(wave.Y[i]);
    }
    FixAxis(X(), 0.0, 6000.0);
    FixAxis(Y(), -2.0, 2.0);
    auto* plain = NewSeries<TZyLineSeries>(x, y, false);
    auto* reference = NewSeries<PointByPointLine>(x, y, false);
    Paint();
    // A value within the ranges: the point follows through the maps of the pass.
    y->SetValue(3000, 1.5);
    EXPECT_EQ(FirstDifferentPoint(plain, reference), -1);
    Graph->Modified();  // a pass again, after which the points are left out once more
    Paint();
    // The axis moved but has not been recalculated yet: only the changed point takes the new
    // map, the others keep theirs until the next pass.
    FixAxis(Y(), -3.0, 3.0);
    y->SetValue(10, -1.0);
    x->Add(6000.0);
    y->Add(0.5);
    EXPECT_EQ(FirstDifferentPoint(plain, reference), -1);
    Show(reference, false, false);
    const std::vector<TColor> plainPixels = PlotPixels();
    Show(plain, false, false);
    Show(reference, true, false);
    EXPECT_EQ(plainPixels, PlotPixels());
}

}  // namespace
