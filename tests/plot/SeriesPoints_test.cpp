// The points of a series on plain arrays: however they are kept (stored, left out and computed
// from the pairs, brought back), they are the pairs through the maps each came through; and the
// path drawn from them.

#include "plot/SeriesPoints.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "plot/AxisScaling.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

AxisMap Map(TZyAxScaling Scaling, double Start, double PerPixel, int Length, bool Forward) {
    AxisScale s;
    s.Transform = &MakeAxisScaling(Scaling)->Transform();
    s.Start = Start;
    s.LogStart = Scaling == AxLog ? std::log10(Start) : 0.0;
    s.ValuePerPixel = PerPixel;
    s.AxisLength = Length;
    s.Forward = Forward;
    return AxisMap(s);
}

// A plot 400 x 300 over X 0 .. 100 and Y -2 .. 2 (pixels fall as values rise).
SeriesMaps PlotMaps() { return {Map(AxNormal, 0.0, 0.25, 400, true), Map(AxNormal, -2.0, 4.0 / 300, 300, false)}; }
// The same plot zoomed: other maps.
SeriesMaps ZoomedMaps() { return {Map(AxNormal, 10.0, 0.1, 400, true), Map(AxNormal, -1.0, 2.0 / 300, 300, false)}; }
SeriesMaps LogMaps() { return {Map(AxNormal, 0.0, 0.25, 400, false), Map(AxLog, 1e-3, 0.02, 300, false)}; }

struct Pairs {
    std::vector<double> X;
    std::vector<double> Y;
    SeriesPairs Data() const { return {X.data(), Y.data(), static_cast<int>(std::min(X.size(), Y.size()))}; }
    int Count() const { return static_cast<int>(X.size()); }
};

// A noisy wave with values that are not finite here and there.
Pairs Wave(int Count) {
    Pairs p;
    std::mt19937 generator(3);
    std::normal_distribution<double> noise(0.0, 0.3);
    for (int i = 0; i < Count; ++i) {
        p.X.push_back(100.0 * i / std::max(Count, 1));
        p.Y.push_back(1.0 + std::sin(i * 0.01) + noise(generator));
    }
    for (int i : {5, 6, 700, 1500}) {
        if (i >= Count) continue;
        p.X[static_cast<std::size_t>(i)] = i == 700 ? kInf : kNaN;
    }
    if (Count > 900) p.Y[900] = -kInf;
    return p;
}

// What storing every point one by one gives: pair i through the maps, the gap point where a value
// is not finite.
TPoint Expected(const SeriesMaps& Maps, const Pairs& P, int i) {
    const double x = P.X[static_cast<std::size_t>(i)];
    const double y = P.Y[static_cast<std::size_t>(i)];
    if (!std::isfinite(x) || !std::isfinite(y)) return GapPoint;
    return {Maps.X.ToPixel(x), Maps.Y.ToPixel(y)};
}

std::vector<TPoint> Visited(SeriesPoints& Points, int Count, const SeriesData& Data) {
    std::vector<TPoint> out;
    Points.Visit(Count, Data, [&out](const PointBlock& Block) {
        for (int k = 0; k < Block.Count; ++k) out.push_back(Block.At(k));
    });
    return out;
}

std::vector<TPoint> Stored(SeriesPoints& Points) {
    const TZyPointVector& s = Points.Storage();
    std::vector<TPoint> out;
    for (int i = 0; i < s.Count(); ++i) out.push_back(s.GetValue(i));
    return out;
}

// Points after a pass over P through Maps, stored or left out.
void PassOver(SeriesPoints& Points, const Pairs& P, const SeriesMaps& Maps, bool KeepEvery) {
    Points.SetCount(P.Count(), [KeepEvery](int) { return !KeepEvery; });
    Points.Pass(Maps, P.Data(), KeepEvery);
}

TEST(SeriesPoints, LeftOutOrStoredThePointsAreThePairsThroughTheirMaps) {
    for (const int count : {0, 1, 2, 1023, 1025, 5000}) {
        for (const SeriesMaps& maps : {PlotMaps(), LogMaps()}) {
            SCOPED_TRACE(std::to_string(count) + " points");
            const Pairs p = Wave(count);
            std::vector<TPoint> expected;
            for (int i = 0; i < count; ++i) expected.push_back(Expected(maps, p, i));

            SeriesPoints stored;
            PassOver(stored, p, maps, true);
            EXPECT_EQ(stored.PointState(), SeriesPoints::State::Stored);
            EXPECT_EQ(Stored(stored), expected);

            SeriesPoints leftOut;
            PassOver(leftOut, p, maps, false);
            EXPECT_EQ(leftOut.PointState(), SeriesPoints::State::FromData);
            EXPECT_FALSE(leftOut.HoldsStorage());
            EXPECT_EQ(Visited(leftOut, count, p.Data()), expected);
            EXPECT_FALSE(leftOut.HoldsStorage()) << "a visit computes, it does not store";
            leftOut.Store(p.Data());
            EXPECT_EQ(leftOut.PointState(), SeriesPoints::State::Stored);
            EXPECT_EQ(Stored(leftOut), expected);
        }
    }
}

TEST(SeriesPoints, APointThroughOtherMapsBringsTheOthersBackFirst) {
    Pairs p = Wave(3000);
    SeriesPoints points;
    PassOver(points, p, PlotMaps(), false);

    // The same maps: the changed pair is simply computed again when asked for.
    p.Y[10] = 1.5;
    points.Map(10, PlotMaps(), p.Data());
    EXPECT_EQ(points.PointState(), SeriesPoints::State::FromData);
    EXPECT_EQ(Visited(points, p.Count(), p.Data())[10], Expected(PlotMaps(), p, 10));

    // Other maps: the others are stored through the old maps before the new point comes in, and
    // a later change of the pairs no longer moves them.
    p.Y[20] = -1.5;
    points.Map(20, ZoomedMaps(), p.Data());
    EXPECT_EQ(points.PointState(), SeriesPoints::State::Mixed);
    ASSERT_TRUE(points.HoldsStorage());
    p.Y[30] = 0.25;
    std::vector<TPoint> expected;
    for (int i = 0; i < p.Count(); ++i) expected.push_back(Expected(PlotMaps(), p, i));
    expected[20] = Expected(ZoomedMaps(), p, 20);
    expected[30] = Stored(points)[30];
    EXPECT_NE(expected[30], Expected(PlotMaps(), p, 30));
    EXPECT_EQ(Stored(points), expected);
    EXPECT_EQ(Visited(points, p.Count(), p.Data()), expected);

    // Mixed until the next pass, which takes one set of maps again.
    points.SetCount(p.Count(), [](int) { return true; });
    EXPECT_TRUE(points.HoldsStorage());
    points.Pass(ZoomedMaps(), p.Data(), false);
    EXPECT_EQ(points.PointState(), SeriesPoints::State::FromData);
}

TEST(SeriesPoints, StorageIsReleasedOnlyWhereItWouldGrowForAPassThatLeavesItOut) {
    const Pairs p = Wave(4000);
    SeriesPoints points;
    points.SetCount(10, [](int) { return true; });
    EXPECT_TRUE(points.HoldsStorage()) << "room for 10 is there";
    points.SetCount(3000, [](int) { return false; });
    EXPECT_TRUE(points.HoldsStorage()) << "the pass keeps them";
    points.SetCount(4000, [](int) { return true; });
    EXPECT_FALSE(points.HoldsStorage());
    EXPECT_EQ(points.PointState(), SeriesPoints::State::Unmapped);
    EXPECT_EQ(points.Storage().Count(), 4000);

    // Released before any point came through maps: the first one sets them, and the points are
    // computed from the pairs from then on.
    points.Map(7, PlotMaps(), p.Data());
    EXPECT_EQ(points.PointState(), SeriesPoints::State::FromData);
    EXPECT_EQ(Visited(points, 4000, p.Data())[3999], Expected(PlotMaps(), p, 3999));

    // Mixed points are never released.
    SeriesPoints mixed;
    mixed.SetCount(100, [](int) { return false; });
    mixed.PointByPoint(p.Data());
    mixed.SetCount(4000, [](int) { return true; });
    EXPECT_TRUE(mixed.HoldsStorage());
}

TEST(SeriesPoints, WithoutDataTheStorageComesBackAsItCan) {
    const Pairs p = Wave(3000);
    // Left out, then the data go: nothing to compute from, so the points come back as zeros.
    SeriesPoints points;
    PassOver(points, p, PlotMaps(), false);
    points.Store(std::nullopt);
    EXPECT_EQ(points.PointState(), SeriesPoints::State::Stored);
    EXPECT_EQ(points.Storage().GetValue(100), (TPoint{0, 0}));

    // Released before any point was computed: zeros, still unmapped.
    SeriesPoints fresh;
    fresh.SetCount(3000, [](int) { return true; });
    EXPECT_EQ(Visited(fresh, 3, p.Data()), std::vector<TPoint>(3, TPoint{0, 0}));
    EXPECT_EQ(fresh.PointState(), SeriesPoints::State::Unmapped);

    // A stored point beyond the pairs raises the vectors' index error.
    SeriesPoints held;
    held.SetCount(5, [](int) { return false; });
    const Pairs few = Wave(3);
    EXPECT_THROW(held.Map(4, PlotMaps(), few.Data()), ERangeError);
}

// ---- the path -----------------------------------------------------------------------------------

struct Polygons {
    std::vector<std::vector<TPoint>> Areas;
    std::vector<std::vector<TPoint>> Lines;
};

Polygons Drawn(SeriesPathCache& Path, SeriesPoints& Points, int Y0) {
    Polygons out;
    Path.ForEachArea(Points, Y0, [&out](const TPoint* P, int N) { out.Areas.emplace_back(P, P + N); });
    Path.ForEachLine(Points, [&out](const TPoint* P, int N) { out.Lines.emplace_back(P, P + N); });
    return out;
}

TEST(SeriesPathCache, FewPointsAreDrawnFromTheStorageClosedAlongTheZeroRow) {
    const Pairs p{{0.0, 50.0, 100.0}, {1.0, -1.0, 0.5}};
    SeriesPoints points;
    PassOver(points, p, PlotMaps(), true);
    SeriesPathCache path;
    path.Update(points, 3, p.Data(), 400);
    EXPECT_TRUE(path.DrawnFromStorage());
    const std::vector<TPoint> drawn = {Expected(PlotMaps(), p, 0), Expected(PlotMaps(), p, 1),
                                       Expected(PlotMaps(), p, 2)};
    const Polygons polygons = Drawn(path, points, 150);
    ASSERT_EQ(polygons.Lines.size(), 1u);
    EXPECT_EQ(polygons.Lines[0], drawn);
    std::vector<TPoint> area = drawn;
    area.push_back({drawn[2].X, 150});
    area.push_back({drawn[0].X, 150});
    ASSERT_EQ(polygons.Areas.size(), 1u);
    EXPECT_EQ(polygons.Areas[0], area);
}

TEST(SeriesPathCache, ThePathIsThatOfThePointsWhereverTheyAreKept) {
    constexpr int width = 400;
    Pairs p = Wave(6000);
    p.X[3] = kNaN;  // runs of 3 points (a line and an area) and of 1 (an area, no line)
    std::vector<TPoint> expectedPath;
    std::vector<PointRun> expectedRuns;
    {
        std::vector<TPoint> all;
        for (int i = 0; i < p.Count(); ++i) all.push_back(Expected(PlotMaps(), p, i));
        PathBuilder builder(width, expectedPath, expectedRuns);
        std::vector<int> xs;
        std::vector<int> ys;
        for (const TPoint q : all) {
            xs.push_back(q.X);
            ys.push_back(q.Y);
        }
        builder.Add(PointBlock{xs.data(), ys.data(), p.Count(), 0, true});
        builder.Finish();
    }
    for (const bool keepEvery : {true, false}) {
        SCOPED_TRACE(keepEvery ? "stored" : "left out");
        SeriesPoints points;
        PassOver(points, p, PlotMaps(), keepEvery);
        SeriesPathCache path;
        path.Update(points, p.Count(), p.Data(), width);
        EXPECT_FALSE(path.DrawnFromStorage());
        EXPECT_EQ(path.Runs(), expectedRuns);
        const Polygons polygons = Drawn(path, points, 0);
        EXPECT_EQ(polygons.Areas.size(), expectedRuns.size());
        ASSERT_EQ(polygons.Lines.size(), expectedRuns.size() - 1);  // the run of 1 draws no line
        std::vector<TPoint> lines;
        for (const auto& line : polygons.Lines) lines.insert(lines.end(), line.begin(), line.end());
        std::vector<TPoint> expectedLines;
        for (const PointRun& run : expectedRuns)
            if (run.Count >= 2)
                expectedLines.insert(expectedLines.end(), expectedPath.begin() + run.First,
                                     expectedPath.begin() + run.First + run.Count);
        EXPECT_EQ(lines, expectedLines);
    }
}

TEST(SeriesPathCache, KeptUntilAPointOrTheWidthChanges) {
    const Pairs p = Wave(2000);
    SeriesPoints points;
    PassOver(points, p, PlotMaps(), true);
    SeriesPathCache path;
    path.Update(points, 2000, p.Data(), 10);
    const std::vector<PointRun> thinned = path.Runs();

    // A point written behind the cache's back shows only once the cache is told.
    *points.Storage().GetPointer(0) = GapPoint;
    path.Update(points, 2000, p.Data(), 10);
    EXPECT_EQ(path.Runs(), thinned);
    path.Invalidate();
    path.Update(points, 2000, p.Data(), 10);
    const std::vector<PointRun> told = path.Runs();
    EXPECT_NE(told, thinned);

    // A wider plot thins less.
    path.Update(points, 2000, p.Data(), 1000);
    EXPECT_NE(path.Runs(), told);
}

}  // namespace
