/*
 * Tests TZyApproxSpline, a weighted smoothing spline: against reference minimisers loaded from the
 * spline reference file, on straight lines it must return exactly, at the two extremes of
 * WeightFactor, for independence from point order and zero weights, for merging repeated
 * abscissas, for the failures that empty the curve, and for slope extrema near the last node.
 * Every curve is built by the Recalculate helper over the full range, then checked through
 * Interpolate, Slope and the arrays X, A, B, C, D and Weights.
 */
#include "analysis/ZyApproxSpline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/analysis/interp_reference.h"

namespace {

void Recalculate(TZyApproxSpline& spline, const TZyRealArray& x, const TZyRealArray& y,
                 const std::optional<TZyRealArray>& w = std::nullopt) {
    CurveData data{x, y, std::nullopt};
    // Without w, data.W stays nullopt and the spline gets no weights; with it, the span views the
    // caller's array for the call's duration.
    if (w) data.W = std::span<const double>(*w);
    spline.RecalculateFromArrays(-kAllPoints, kAllPoints, data);
}

TEST(ZyApproxSplineTest, MatchesTheExactMinimiserOfItsObjective) {
    const auto cases = LoadInterpReference("spline");
    ASSERT_EQ(cases.size(), 5u);
    for (const auto& c : cases) {
        TZyApproxSpline spline;
        spline.WeightFactor = c.Parameter;
        Recalculate(spline, c.X, c.Y, c.W);  // shuffled, one weight negative or zero
        // Small weights make the system ill-conditioned (its fourth-difference part dominates):
        // there the band solve keeps about 9 digits, elsewhere 12 or more.
        const double loss = c.Parameter < 1 ? 2000 : 1;
        const double scale = LargestMagnitude(c.Y) * loss;
        // Slope tolerances divide the value scale by the x span from the smallest x to the last
        // node.
        const double slopeScale = scale / (c.End.X - *std::min_element(c.X.begin(), c.X.end()));
        for (const auto& e : c.Evals) {
            EXPECT_NEAR(spline.Interpolate(e.X), e.Value, 1e-12 * scale) << c.Name << " x=" << e.X;
            EXPECT_NEAR(spline.Slope(e.X), e.Slope, 5e-11 * slopeScale) << c.Name << " x=" << e.X;
        }
        // The last node carries the true end slope, and the spline runs straight on along it.
        EXPECT_NEAR(spline.Slope(c.End.X), c.End.Slope, 5e-11 * slopeScale) << c.Name;
        for (const double beyond : {0.0, 0.5, 3.0, 40.0}) {
            const double x = c.End.X + beyond;
            // Past the last node the value must be End.Value + beyond × End.Slope: at beyond = 40
            // that is the end value plus 40 end slopes.
            EXPECT_NEAR(spline.Interpolate(x), c.End.Value + beyond * c.End.Slope, 1e-11 * scale) << c.Name;
            EXPECT_NEAR(spline.Slope(x), c.End.Slope, 5e-11 * slopeScale) << c.Name;
        }
    }
}

TEST(ZyApproxSplineTest, StraightLinesComeBackUnchanged) {
    // Spacings that are powers of two keep every step exact, so the line is reproduced exactly.
    const TZyRealArray x{0, 1, 2, 4, 4.5, 5, 7, 8};
    TZyRealArray y;
    for (double v : x) y.push_back(3 * v - 1);
    TZyApproxSpline spline;
    // The weights vary from 0.1 to 7, yet collinear points must give the line itself whatever
    // their weights.
    Recalculate(spline, x, y, TZyRealArray{1, 5, 0.1, 2, 2, 7, 0.5, 1});
    for (int i = 0; i <= spline.Count; ++i) {
        // The loop runs to i == Count, so it also checks the entry one past the last node's index.
        EXPECT_EQ(spline.A[i], 3 * spline.X[i] - 1) << i;
        EXPECT_EQ(spline.B[i], 3.0) << i;
        EXPECT_EQ(spline.C[i], 0.0) << i;
        EXPECT_EQ(spline.D[i], 0.0) << i;
    }
    // Straight extrapolation on both sides: 3 × -10 - 1 = -31 and 3 × 20 - 1 = 59.
    EXPECT_EQ(spline.Interpolate(-10), -31.0);
    EXPECT_EQ(spline.Interpolate(20), 59.0);
}

TEST(ZyApproxSplineTest, WeightFactorMovesBetweenInterpolationAndTheLine) {
    const TZyRealArray x{0, 1, 2.5, 3, 4, 6, 7, 9};
    const TZyRealArray y{1, 3, 2, 5, 4, 4.5, 7, 6};
    const TZyRealArray w{1, 2, 1, 0.5, 3, 1, 1, 2};
    TZyApproxSpline stiff, loose;
    // Large weights: the curve passes through the points, off by about curvature jump / weight.
    loose.WeightFactor = 1e9;
    Recalculate(loose, x, y, w);
    // With a factor of 1e9 every node must lie within 1e-6 of its point.
    for (std::size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(loose.Interpolate(x[i]), y[i], 1e-6) << i;
    // Tiny weights: the weighted least-squares straight line, in closed form.
    stiff.WeightFactor = 1e-9;
    Recalculate(stiff, x, y, w);
    // These weighted sums give the closed-form least-squares line: slope = (Σw·Σwxy - Σwx·Σwy) /
    // (Σw·Σwxx - (Σwx)²) and offset = (Σwy - slope·Σwx) / Σw.
    double sw = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sw += w[i], sx += w[i] * x[i], sy += w[i] * y[i], sxx += w[i] * x[i] * x[i], sxy += w[i] * x[i] * y[i];
    }
    const double slope = (sw * sxy - sx * sy) / (sw * sxx - sx * sx);
    const double offset = (sy - slope * sx) / sw;
    // The range -1 to 10 reaches past both end nodes, where the stiff curve must stay on the same
    // line.
    for (double t = -1; t <= 10; t += 0.5) EXPECT_NEAR(stiff.Interpolate(t), offset + slope * t, 1e-6) << t;
}

TEST(ZyApproxSplineTest, OrderAndZeroWeightsDoNotChangeTheCurve) {
    const TZyRealArray x{0, 1, 2, 3.5, 4, 6, 7.25}, y{1, 3, 2, 2.5, 0, 1, 4}, w{1, 2, 0.5, 4, 1, 3, 0.25};
    TZyApproxSpline sorted, shuffled;
    Recalculate(sorted, x, y, w);
    // Shuffled, each point keeping its weight, with one extra point of weight 0.
    Recalculate(shuffled, {4, 0, 7.25, 5, 2, 3.5, 6, 1}, {0, 1, 4, 99, 2, 2.5, 1, 3},
                TZyRealArray{1, 1, 0.25, 0, 0.5, 4, 3, 2});
    ASSERT_EQ(shuffled.Count, 7);
    for (auto member :
         {&TZyApproxSpline::X, &TZyApproxSpline::A, &TZyApproxSpline::B, &TZyApproxSpline::C, &TZyApproxSpline::D})
        EXPECT_EQ(sorted.*member, shuffled.*member);
    // The stored weights must match too, not only the coefficients.
    EXPECT_EQ(sorted.Weights, shuffled.Weights);
}

TEST(ZyApproxSplineTest, RepeatedAbscissasAverageValueAndWeight) {
    TZyApproxSpline spline;
    // At x = 2 the values 4 and 6 with weights 2 and 4 become value 5 and weight 3, each an
    // equal-share average; the weighted mean of the values would be about 5.33.
    Recalculate(spline, {0, 1, 2, 2, 3, 4, 5}, {0, 1, 4, 6, 9, 16, 25}, TZyRealArray{1, 1, 2, 4, 1, 1, 1});
    // Seven points on six distinct abscissas leave six nodes.
    ASSERT_EQ(spline.Count, 6);
    EXPECT_EQ(spline.Weights[2], 3.0);
    TZyApproxSpline merged;
    Recalculate(merged, {0, 1, 2, 3, 4, 5}, {0, 1, 5, 9, 16, 25}, TZyRealArray{1, 1, 3, 1, 1, 1});
    EXPECT_EQ(spline.A, merged.A);
}

TEST(ZyApproxSplineTest, FailuresLeaveAnEmptyCurve) {
    struct Case {
        std::string name;
        TZyRealArray x;
        std::optional<TZyRealArray> w;
        double factor;
        std::string message;
    };
    const std::string notEnough = "Not enough data!";
    const std::string badFactor = "Approximating spline: the weight factor must be greater than 0";
    // The cases fail by count (five points, five distinct x, a zero weight leaving five), by a
    // factor that is not greater than 0 (zero, negative or NaN), or by a weight of 1e-320 whose
    // product with the factor 1e-10 underflows to zero.
    const Case cases[] = {
        {"five points", {0, 1, 2, 3, 4}, std::nullopt, 1, notEnough},
        {"five distinct x", {0, 1, 2, 2, 3, 4}, std::nullopt, 1, notEnough},
        {"zero weight", {0, 1, 2, 3, 4, 5}, TZyRealArray{1, 1, 0, 1, 1, 1}, 1, notEnough},
        {"zero factor", {0, 1, 2, 3, 4, 5, 6}, std::nullopt, 0, badFactor},
        {"negative factor", {0, 1, 2, 3, 4, 5, 6}, std::nullopt, -2, badFactor},
        {"no factor", {0, 1, 2, 3, 4, 5, 6}, std::nullopt, std::nan(""), badFactor},
        {"weight underflows",
         {0, 1, 2, 3, 4, 5, 6},
         TZyRealArray{1, 1, 1e-320, 1, 1, 1, 1},
         1e-10,
         "Floating point division by zero"},
    };
    for (const auto& c : cases) {
        TZyApproxSpline spline;
        // A valid seven-point curve is built first, so each failure is seen to empty it.
        Recalculate(spline, {0, 1, 2, 3, 4, 5, 6}, {1, 0, 3, 2, 5, 4, 7});
        ASSERT_EQ(spline.Count, 7);
        spline.WeightFactor = c.factor;
        // The y values play no part in these failures, so they are all 1.
        const TZyRealArray y(c.x.size(), 1.0);
        try {
            Recalculate(spline, c.x, y, c.w);
            ADD_FAILURE() << c.name;
        } catch (const EMathError& e) {
            // The comparison is of string contents, since c.message is a std::string.
            EXPECT_EQ(e.what(), c.message) << c.name;
        }
        EXPECT_EQ(spline.Count, 0) << c.name;
        EXPECT_EQ(spline.Interpolate(2.5), 0.0) << c.name;
        EXPECT_EQ(spline.Slope(9), 0.0) << c.name;
    }
}

TEST(ZyApproxSplineTest, NoSpuriousSlopeExtremumBeforeTheLastNode) {
    // y = x² bent down at the end: the slope rises and then falls once, near the last nodes.
    const TZyRealArray x{0, 1, 2, 3, 4, 5, 6, 7};
    const TZyRealArray y{0, 1, 4, 9, 16, 25, 36, 40};
    TZyApproxSpline spline;
    spline.WeightFactor = 100;
    Recalculate(spline, x, y);
    const double h = 1e-7;
    const int n = spline.Count;
    // A backward difference quotient with step 1e-7 at the last node, x = 7, must agree with Slope
    // to 1e-5.
    EXPECT_NEAR(spline.Slope(x[n - 1]), (spline.Interpolate(x[n - 1]) - spline.Interpolate(x[n - 1] - h)) / h, 1e-5);
    spline.FindDiffExtrema();
    // One slope maximum and no minimum: the slope rises and falls once, and that turn lies past x
    // = 4.
    EXPECT_TRUE(spline.SlopeMinima.empty());
    ASSERT_EQ(spline.SlopeMaxima.size(), 1u);
    EXPECT_GT(spline.SlopeMaxima[0].X, 4.0);
}

}  // namespace
