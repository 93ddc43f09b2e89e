#include "plot/SeriesPass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "core/ZyTypes.h"
#include "plot/AxisScaling.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kLimit = AxisScale::kOffsetLimit;

AxisScale Scale(TZyAxScaling scaling, double start, double vpp, int length, bool forward) {
    AxisScale s;
    s.Transform = &MakeAxisScaling(scaling)->Transform();
    s.Start = start;
    s.LogStart = scaling == AxLog || scaling == AxLogEE ? std::log10(start) : 0.0;
    s.ValuePerPixel = vpp;
    s.AxisLength = length;
    s.Forward = forward;
    return s;
}

// The scales a pass meets: both directions, logarithmic and date-time axes, and the degenerate
// ones of an empty or broken span.
std::vector<AxisScale> Scales() {
    return {
        Scale(AxNormal, 0.0, 0.5, 200, true),
        Scale(AxNormal, 0.0, 0.5, 200, false),
        Scale(AxNormal, -1e6, 3.7e3, 1100, true),
        Scale(AxNormal, 1.0, -0.25, 300, true),  // a span that runs backwards
        Scale(AxDateTime, 45000.0, 1.0 / 1440, 800, false),
        Scale(AxLog, 1e-3, 0.01, 500, true),
        Scale(AxLogEE, 10.0, 0.02, 400, false),
        Scale(AxNormal, 5.0, 0.0, 100, true),  // no span: 0/0 for the start itself
        Scale(AxNormal, 5.0, kInf, 100, false),
        Scale(AxNormal, 5.0, kNaN, 100, true),
        Scale(AxNormal, -kInf, 1.0, 100, true),
        Scale(AxNormal, 0.0, 1e-300, 2000000000, false),  // offsets far off any surface
        Scale(AxNormal, 0.0, 5e-324, 100, true),          // a denormal step
        // Ends near the largest doubles, whose difference overflows.
        Scale(AxNormal, -1e308, ValuePerPixelOf(AxisEnds{-1e308, 1e308}, 400), 400, false),
    };
}

// Values at every edge the conversion has: halves, signed zeros, the clamp, denormals, the
// ends of the doubles, and what is not finite; then noise.
std::vector<double> EdgeValues() {
    std::vector<double> v = {0.0,
                             -0.0,
                             0.5,
                             1.5,
                             2.5,
                             -2.5,
                             -3.5,
                             1e-310,
                             -1e-310,
                             5.0,
                             1e300,
                             -1e300,
                             1.7e308,
                             -1.7e308,
                             kInf,
                             -kInf,
                             kNaN,
                             kLimit,
                             kLimit + 0.5,
                             -kLimit - 0.5,
                             1e9,
                             -1e9,
                             0.49999999999999994,
                             45000.25,
                             1e-3,
                             999.9999999,
                             1e15};
    std::mt19937_64 generator(11);
    std::uniform_real_distribution<double> noise(-2e3, 2e3);
    while (v.size() < 1031) v.push_back(noise(generator));  // a count that leaves a tail
    return v;
}

TEST(SeriesPass, BlockOffsetsAreTheMapsOffsets) {
    const std::vector<double> values = EdgeValues();
    const std::vector<AxisScale> scales = Scales();
    for (std::size_t which = 0; which < scales.size(); ++which) {
        const AxisScale& scale = scales[which];
        const AxisMap map(scale);
        for (const double unit : {1.0, 1e-3, 1e6}) {  // the same values near and far off the axis
            std::vector<double> scaled;
            for (double v : values) scaled.push_back(v * unit);
            // All at once, and in short pieces, which the narrower vector steps take.
            for (const std::size_t piece : {scaled.size(), std::size_t{2}, std::size_t{3}}) {
                std::vector<int> offsets(scaled.size());
                for (std::size_t first = 0; first < scaled.size(); first += piece) {
                    const std::size_t n = std::min(piece, scaled.size() - first);
                    ValuesToOffsets(map, scaled.data() + first, static_cast<int>(n), offsets.data() + first);
                }
                for (std::size_t k = 0; k < scaled.size(); ++k)
                    ASSERT_EQ(offsets[k], map.ToPixel(scaled[k]))
                        << "value " << scaled[k] << " in pieces of " << piece << ", scale " << which << ", start "
                        << scale.Start << ", per pixel " << scale.ValuePerPixel << ", forward " << scale.Forward;
            }
        }
    }
}

TEST(SeriesPass, PairPointsHaveGapsWhereAValueIsNotFinite) {
    const AxisMap xMap(Scale(AxNormal, 0.0, 0.5, 200, true));
    const AxisMap yMap(Scale(AxLog, 1.0, 0.01, 300, false));
    const std::vector<double> x = {1.0, kNaN, 3.0, 4.0, kInf, 6.0, 7.0, 8.0, 9.0};
    const std::vector<double> y = {1.0, 2.0, -kInf, 0.0, 5.0, kNaN, -3.0, 100.0, 1e9};
    std::vector<TPoint> points(x.size());
    PairsToPoints(xMap, yMap, x.data(), y.data(), static_cast<int>(x.size()), points.data());
    for (std::size_t k = 0; k < x.size(); ++k) {
        const TPoint expected =
            std::isfinite(x[k]) && std::isfinite(y[k]) ? TPoint{xMap.ToPixel(x[k]), yMap.ToPixel(y[k])} : GapPoint;
        EXPECT_EQ(points[k], expected) << "pair " << k;
    }
}

// The range scan value by value: the first value below the low bound and above the high one.
ValueExtremes ScanOneByOne(const std::vector<double>& v, double low, double high) {
    ValueExtremes e{low, high};
    for (int i = 0; i < static_cast<int>(v.size()); ++i) {
        if (!std::isfinite(v[i])) continue;
        if (v[i] < e.Low) {
            e.Low = v[i];
            e.LowIndex = i;
        }
        if (v[i] > e.High) {
            e.High = v[i];
            e.HighIndex = i;
        }
    }
    return e;
}

TEST(SeriesPass, ExtremesAreThoseOfAScanValueByValue) {
    std::vector<std::vector<double>> tables = {
        {},
        {kNaN, kInf, -kInf},
        {0.0, -0.0, 0.0},  // equal zeros: the first one stays, with its sign
        {-0.0, 0.0, -0.0},
        {1.79e308, 1.75e308},  // beyond the bounds: no value passes them
        {kInf, 3.0, -kInf, 2.0, kNaN, 3.0, 2.0},
    };
    // The extremes repeated in later blocks, rising and falling data, infinities in between.
    std::vector<double> repeated(5000, 1.0);
    repeated[7] = -4.0;
    repeated[900] = -4.0;
    repeated[1500] = 9.0;
    repeated[4999] = 9.0;
    repeated[3000] = -kInf;
    repeated[3001] = kNaN;
    tables.push_back(repeated);
    std::vector<double> rising(3000);
    for (int i = 0; i < 3000; ++i) rising[static_cast<std::size_t>(i)] = i * 0.5 - 100.0;
    tables.push_back(rising);
    tables.emplace_back(rising.rbegin(), rising.rend());
    for (const std::vector<double>& table : tables) {
        const ValueExtremes expected = ScanOneByOne(table, CZyUndefined, CZyUndefinedLow);
        const ValueExtremes e =
            FiniteExtremes(table.data(), static_cast<int>(table.size()), CZyUndefined, CZyUndefinedLow);
        EXPECT_EQ(e.LowIndex, expected.LowIndex) << table.size() << " values";
        EXPECT_EQ(e.HighIndex, expected.HighIndex) << table.size() << " values";
        EXPECT_EQ(std::signbit(e.Low), std::signbit(expected.Low)) << table.size() << " values";
        EXPECT_EQ(e.Low, expected.Low);
        EXPECT_EQ(e.High, expected.High);
    }
}

// Every count around the width of a vector step, with the gap point (and points that only share
// one of its coordinates) at every place.
TEST(SeriesPass, SplitPointsGivesTheCoordinatesAndFindsEveryGap) {
    constexpr TPoint gap{INT_MIN, INT_MIN};
    for (int count = 0; count <= 11; ++count) {
        std::vector<TPoint> points(count);
        for (int k = 0; k < count; ++k) points[k] = {k % 3 == 0 ? INT_MIN : 7 * k, k % 3 == 1 ? INT_MIN : -k};
        for (int gapAt = -1; gapAt < count; ++gapAt) {
            std::vector<TPoint> withGap = points;
            if (gapAt >= 0) withGap[gapAt] = gap;
            std::vector<int> xs(count), ys(count);
            EXPECT_EQ(SplitPoints(withGap.data(), count, xs.data(), ys.data()), gapAt >= 0) << count << " " << gapAt;
            for (int k = 0; k < count; ++k) {
                EXPECT_EQ(xs[k], withGap[k].X);
                EXPECT_EQ(ys[k], withGap[k].Y);
            }
        }
    }
}

}  // namespace
