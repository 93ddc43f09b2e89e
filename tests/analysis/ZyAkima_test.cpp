/*
 * Tests TZyAkima against reference cases loaded from the akima reference file, against curves the
 * method must reproduce exactly, and on its input handling: point order, weights, calculation
 * range, repeated abscissas, too few points, smoothing and overflowing differences. Each curve is
 * built by RecalculateFromArrays; extrema, slope extrema and integral turns appear only after the
 * later FindExtrema, FindDiffExtrema and Integrate calls. Several tests check that a new or failed
 * calculation empties all of those lists. Tolerances grow with the largest value magnitude, and
 * for integrals also with the x range.
 */
#include "analysis/ZyAkima.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "analysis/CurvePoints.h"
#include "analysis/ZySmoothing.h"
#include "tests/analysis/interp_reference.h"

namespace {

void Recalculate(TZyAkima& akima, const TZyRealArray& x, const TZyRealArray& y) {
    // The range from -kAllPoints to kAllPoints takes every point, and the absent third member
    // means no weights.
    akima.RecalculateFromArrays(-kAllPoints, kAllPoints, {x, y, std::nullopt});
}

TEST(ZyAkimaTest, MatchesSciPyBetweenTheFirstAndLastNode) {
    const auto cases = LoadInterpReference("akima");
    ASSERT_EQ(cases.size(), 3u);
    for (const auto& c : cases) {
        TZyAkima akima;
        Recalculate(akima, c.X, c.Y);  // the points come shuffled
        // Tolerances are relative to this, so a case with values in the thousands is not held to
        // the absolute error of one near 1.
        const double scale = LargestMagnitude(c.Y);
        // More evaluation points than nodes means the curve is checked between nodes, not only at
        // them.
        ASSERT_GT(c.Evals.size(), c.X.size());
        for (const auto& e : c.Evals) {
            EXPECT_NEAR(akima.Interpolate(e.X), e.Value, 1e-13 * scale) << c.Name << " x=" << e.X;
            EXPECT_NEAR(akima.Slope(e.X), e.Slope, 1e-12 * scale) << c.Name << " x=" << e.X;
        }
        akima.FindExtrema();
        // Pairs of pointers let one loop body compare both minima and maxima with the reference.
        for (const auto& [found, expected] :
             {std::pair{&akima.Minima, &c.Minima}, std::pair{&akima.Maxima, &c.Maxima}}) {
            ASSERT_EQ(found->size(), expected->size()) << c.Name;
            for (std::size_t i = 0; i < found->size(); ++i) {
                EXPECT_NEAR((*found)[i].X, (*expected)[i].X, 1e-9 * scale) << c.Name;
                EXPECT_NEAR((*found)[i].Y, (*expected)[i].Y, 1e-12 * scale) << c.Name;
            }
        }
        TZyRealArray samples, integral;
        for (const auto& p : c.Integral) samples.push_back(p.X);
        akima.Integrate(samples, integral);
        // The integral's error grows with the width it is taken over, so its tolerance is scaled
        // by the sample span as well.
        const double range = samples.back() - samples.front();
        for (std::size_t i = 0; i < samples.size(); ++i)
            EXPECT_NEAR(integral[i], c.Integral[i].Y, 1e-12 * scale * range) << c.Name;
        // The integral turns at the crossings of the curve, in ascending order.
        TZyRealPosArray turns = akima.IntMinima;
        // Merging the two lists and sorting by X compares them with the roots in one pass,
        // whichever list a crossing lands in.
        turns.insert(turns.end(), akima.IntMaxima.begin(), akima.IntMaxima.end());
        std::sort(turns.begin(), turns.end(), [](auto& a, auto& b) { return a.X < b.X; });
        ASSERT_EQ(turns.size(), c.Roots.size()) << c.Name;
        for (std::size_t i = 0; i < turns.size(); ++i) {
            EXPECT_NEAR(turns[i].X, c.Roots[i].X, 1e-9 * range) << c.Name;
            EXPECT_NEAR(turns[i].Y, c.Roots[i].Y, 1e-12 * scale * range) << c.Name;
        }
    }
}

TEST(ZyAkimaTest, ReproducesWhatTheMethodMustReproduce) {
    struct Case {
        std::string name;
        TZyRealArray x;
        std::function<double(double)> f, slope;
        double below, beyond;  // how far outside the nodes the curve must still agree
    };
    const Case cases[] = {
        // A line, unevenly spaced: every node slope is the line's, everywhere.
        {"line", {-3, -1, 0, 0.25, 2, 7}, [](double x) { return 1.5 - 0.75 * x; }, [](double) { return -0.75; }, 5, 5},
        // A parabola on an even grid: Akima's slopes are exact and the end rule extends it.
        {"parabola",
         {-2, -1, 0, 1, 2, 3, 4},
         [](double x) { return 2 * x * x - x + 3; },
         [](double x) { return 4 * x - 1; },
         1.5,
         1.9},
    };
    for (const auto& c : cases) {
        TZyRealArray y;
        for (double x : c.x) y.push_back(c.f(x));
        TZyAkima akima;
        Recalculate(akima, c.x, y);
        // The step 0.0625 is a power of two, so x accumulates without rounding; for the parabola x
        // runs from -3.5 to 5.9, past both end nodes.
        for (double x = c.x.front() - c.below; x <= c.x.back() + c.beyond; x += 0.0625) {
            // The 1 + |f| factor makes the check absolute, 1e-12, where the function is near zero,
            // and relative elsewhere.
            EXPECT_NEAR(akima.Interpolate(x), c.f(x), 1e-12 * (1 + std::abs(c.f(x)))) << c.name << " " << x;
            EXPECT_NEAR(akima.Slope(x), c.slope(x), 1e-12 * (1 + std::abs(c.slope(x)))) << c.name << " " << x;
        }
    }
}

TEST(ZyAkimaTest, SymmetricDataGiveASymmetricCurve) {
    // Both arrays mirror about x = 0: x is antisymmetric and y symmetric, so the curve must be
    // even and its slope odd.
    const TZyRealArray x{-4, -2.5, -1, -0.5, 0, 0.5, 1, 2.5, 4};
    const TZyRealArray y{3, 1, 2, -1, 0.5, -1, 2, 1, 3};
    TZyAkima akima;
    Recalculate(akima, x, y);
    for (double t = 0; t <= 4; t += 0.125) {
        EXPECT_NEAR(akima.Interpolate(-t), akima.Interpolate(t), 1e-13) << t;
        EXPECT_NEAR(akima.Slope(-t), -akima.Slope(t), 1e-13) << t;
    }
    akima.FindExtrema();
    ASSERT_EQ(akima.Minima.size() + akima.Maxima.size(), 7u);  // three on each side, one at 0
    // The check expects the second maximum to sit at the centre, x = 0.
    EXPECT_NEAR(akima.Maxima[1].X, 0, 1e-15);
}

TEST(ZyAkimaTest, CornerBetweenTwoRunsGetsTheMeanSlope) {
    TZyAkima akima;
    // The segment slopes are 0, 0, 1, 1, 1; at node 2 both Akima weights |1 - 1| and |0 - 0| are
    // 0, so the slope falls back to the mean (0 + 1) / 2 = 0.5.
    Recalculate(akima, {0, 1, 2, 3, 4, 5}, {0, 0, 0, 1, 2, 3});
    // Exact comparisons hold because every value in this case is exact in binary.
    EXPECT_EQ(akima.Slope(2), 0.5);
    EXPECT_EQ(akima.Slope(0.5), 0.0);
    EXPECT_EQ(akima.Slope(4.5), 1.0);
    EXPECT_EQ(akima.Interpolate(1), 0.0);
}

TEST(ZyAkimaTest, OrderOfThePointsAndZeroWeightsDoNotMatter) {
    const TZyRealArray x{0.5, 1, 2, 3.5, 4, 6, 7.25}, y{1, 3, 2, 2.5, 0, 1, 4};
    TZyAkima sorted, shuffled, weighted;
    Recalculate(sorted, x, y);
    Recalculate(shuffled, {4, 0.5, 7.25, 2, 3.5, 6, 1}, {0, 1, 4, 2, 2.5, 1, 3});
    // Point 3 is left out by its zero weight; the other weights play no part.
    const TZyRealArray wx{4, 0.5, 9, 7.25, 2, 3.5, 6, 1}, wy{0, 1, 100, 4, 2, 2.5, 1, 3}, w{1, 2, 0, 0.5, -1, 7, 1, 1};
    weighted.RecalculateFromArrays(-kAllPoints, kAllPoints, {wx, wy, std::span<const double>(w)});
    for (const TZyAkima* other : {&shuffled, &weighted}) {
        // Eight weighted points minus the one with weight 0 leave 7 nodes.
        EXPECT_EQ(other->Count, 7);
        for (auto member : {&TZyAkima::X, &TZyAkima::A, &TZyAkima::B, &TZyAkima::C, &TZyAkima::D})
            EXPECT_TRUE(std::equal((sorted.*member).begin(), (sorted.*member).begin() + 8, (other->*member).begin()));
    }
}

TEST(ZyAkimaTest, CalculationRangeIncludesItsEnds) {
    const TZyRealArray x{0, 1, 2, 3, 4, 5, 6}, y{0, 1, 4, 9, 16, 25, 36};
    TZyAkima akima;
    // Both ends are included: the range 1 to 4 keeps x = 1, 2, 3, 4, four points.
    akima.RecalculateFromArrays(1, 4, {x, y, std::nullopt});
    EXPECT_EQ(akima.Count, 4);
    EXPECT_EQ(akima.X[0], 1.0);
    EXPECT_EQ(akima.X[3], 4.0);
}

TEST(ZyAkimaTest, RepeatedAbscissasMergeByARunningMean) {
    // At x = 2 the running mean takes (2 + 4) / 2 = 3, then (3 + 8) / 2 = 5.5, not the plain mean
    // 14 / 3.
    GatheredPoints points{{1, 2, 2, 2, 3}, {0, 2, 4, 8, 0}, {}};
    MergeEqualAbscissas(points);
    EXPECT_EQ(points.X, (TZyRealArray{1, 2, 3}));
    EXPECT_EQ(points.Y, (TZyRealArray{0, 5.5, 0}));

    TZyAkima akima;
    Recalculate(akima, {0, 1, 1, 1, 2}, {0, 2, 4, 8, 0});
    // Five points on three distinct abscissas leave three nodes.
    EXPECT_EQ(akima.Count, 3);
    // Which of the three runs the sort leaves first decides; never the plain mean.
    EXPECT_TRUE(akima.A[1] == 5.5 || akima.A[1] == 3.5 || akima.A[1] == 4.0) << akima.A[1];
}

TEST(ZyAkimaTest, TooFewPointsLeaveAnEmptyCurve) {
    struct Case {
        const char* name;
        TZyRealArray x, y;
        std::optional<TZyRealArray> w;
        double start, stop;
    };
    // Each case ends with too little usable data: too few points, too few after merging, dropping
    // or range selection, arrays of unequal length, or a start after the stop.
    const Case cases[] = {
        {"two points", {0, 1}, {1, 2}, std::nullopt, -kAllPoints, kAllPoints},
        {"two distinct x", {0, 1, 1}, {1, 2, 3}, std::nullopt, -kAllPoints, kAllPoints},
        {"zero weight", {0, 1, 2}, {1, 2, 3}, TZyRealArray{1, 0, 1}, -kAllPoints, kAllPoints},
        {"short weights", {0, 1, 2}, {1, 2, 3}, TZyRealArray{1, 1}, -kAllPoints, kAllPoints},
        {"short values", {0, 1, 2}, {1, 2}, std::nullopt, -kAllPoints, kAllPoints},
        {"range", {0, 1, 2, 3}, {1, 2, 3, 4}, std::nullopt, 0.5, 2.5},
        {"start after stop", {0, 1, 2, 3}, {1, 2, 3, 4}, std::nullopt, 3, 0},
    };
    for (const auto& c : cases) {
        TZyAkima akima;
        // A curve with extrema is built first so the test can see that the failed recalculation
        // clears them.
        Recalculate(akima, {0, 1, 2, 3, 4, 5, 6, 7}, {1, 0, 3, 2, 5, 4, 7, 6});
        akima.FindExtrema();
        akima.FindDiffExtrema();
        ASSERT_FALSE(akima.Minima.empty());
        ASSERT_FALSE(akima.SlopeMaxima.empty());
        CurveData data{c.x, c.y, std::nullopt};
        if (c.w) data.W = std::span<const double>(*c.w);
        try {
            akima.RecalculateFromArrays(c.start, c.stop, data);
            // Reaching this line means RecalculateFromArrays did not throw.
            ADD_FAILURE() << c.name;
        } catch (const EMathError& e) {
            EXPECT_STREQ(e.what(), "Not enough data!") << c.name;
        }
        EXPECT_EQ(akima.Count, 0) << c.name;
        // The extrema of the curve before are gone with it.
        EXPECT_TRUE(akima.Minima.empty() && akima.Maxima.empty()) << c.name;
        EXPECT_TRUE(akima.SlopeMinima.empty() && akima.SlopeMaxima.empty()) << c.name;
        // An empty curve evaluates to 0 inside and outside the old node range.
        EXPECT_EQ(akima.Interpolate(3.5), 0.0) << c.name;
        EXPECT_EQ(akima.Slope(100), 0.0) << c.name;
        akima.FindExtrema();
        EXPECT_TRUE(akima.Minima.empty()) << c.name;
    }
}

TEST(ZyAkimaTest, SmoothingActsOnTheMergedNodes) {
    const TZyRealArray x{1, 2, 3, 5, 8, 10, 10, 30, 100}, y{0, 3, 0, 3, 1, 4, 2, 0, 2};
    // These are x and y after merging the two points at x = 10, whose values 4 and 2 average to 3.
    TZyRealArray nodes{1, 2, 3, 5, 8, 10, 30, 100}, values{0, 3, 0, 3, 1, 3, 0, 2};
    TZyAkima plain, unsmoothed, smoothed, logSmoothed;
    Recalculate(plain, x, y);
    unsmoothed.DoSmoothing = true;  // with a range of 0
    Recalculate(unsmoothed, x, y);
    // Eight entries cover the eight merged nodes.
    EXPECT_TRUE(std::equal(plain.A.begin(), plain.A.begin() + 8, unsmoothed.A.begin()));

    smoothed.DoSmoothing = true;
    smoothed.SmoothM = 2.5;
    Recalculate(smoothed, x, y);
    TZyRealArray expected = values;
    // The expected values smooth the already merged values, so smoothing has to run after the
    // merge.
    SmoothVector(2.5, nodes, expected);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), smoothed.A.begin()));

    logSmoothed.DoSmoothing = logSmoothed.LogX = true;
    logSmoothed.SmoothM = 0.5;
    Recalculate(logSmoothed, x, y);
    expected = values;
    SmoothVectorLog(0.5, nodes, expected);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), logSmoothed.A.begin()));

    // A logarithmic window over x <= 0 fails and leaves the curve empty.
    EXPECT_THROW(Recalculate(logSmoothed, {-1, 1, 2}, {1, 2, 3}), EInvalidOp);
    // A failure in the smoothing step empties the curve too.
    EXPECT_EQ(logSmoothed.Count, 0);
    EXPECT_EQ(logSmoothed.Interpolate(1.5), 0.0);
}

TEST(ZyAkimaTest, RecalculationEmptiesEveryResultList) {
    TZyAkima akima;
    Recalculate(akima, {0, 1, 2, 3, 4, 5}, {0, 2, -1, 3, -2, 1});
    akima.FindExtrema();
    akima.FindDiffExtrema();
    TZyRealArray integral;
    akima.Integrate(TZyRealArray{0, 0.4, 0.8, 1.2, 1.6, 2, 2.4, 2.8, 3.2, 3.6, 4}, integral);
    // This precondition makes sure the lists are filled before the recalculation that must empty
    // them.
    ASSERT_FALSE(akima.Minima.empty() || akima.SlopeMaxima.empty() || akima.IntMaxima.empty());
    Recalculate(akima, {0, 1, 2, 3, 4, 5}, {0, 2, -1, 3, -2, 1});
    EXPECT_TRUE(akima.Minima.empty() && akima.Maxima.empty() && akima.SlopeMinima.empty() &&
                akima.SlopeMaxima.empty() && akima.IntMinima.empty() && akima.IntMaxima.empty());
}

TEST(ZyAkimaTest, OverflowingDifferencesBecomeSteepButFinite) {
    TZyAkima akima;
    // The quotient (1 - 0) / 1e-310 exceeds the double range.
    Recalculate(akima, {0, 1e-310, 1, 2, 3}, {0, 1, 1, 1, 1});  // the first quotient overflows
    // The test expects 1.0E9 stored at Diffs[2] instead of an infinity.
    EXPECT_EQ(akima.Diffs[2], 1.0E9);
    // Past the steep start the points stay flat at 1, and the curve must too.
    EXPECT_EQ(akima.Interpolate(2.5), 1.0);
    EXPECT_EQ(akima.Slope(1.5), 0.0);
}

}  // namespace
