/*
 * Checks the moving average SmoothVector and its logarithmic form SmoothVectorLog, which replace
 * each y in place by a weighted mean of its neighbours and leave x unchanged. Weights fall
 * linearly to zero at the given range, measured in x or, for the log form, in decades of x. The
 * tests cover hand-traced values, reference curves, zero, negative or NaN ranges, too few points,
 * arrays of unequal length and abscissas that have no logarithm.
 */
#include "analysis/ZySmoothing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/analysis/interp_reference.h"

namespace {

TEST(ZySmoothingTest, TriangularWindowWeighsByDistance) {
    TZyRealArray x{0, 1, 2, 3}, y{0, 3, 0, 3};
    SmoothVector(1.5, x, y);
    // At x = 1: (0·1/3 + 3·1 + 0·1/3) / (1/3 + 1 + 1/3); the point at distance 2 weighs nothing.
    EXPECT_DOUBLE_EQ(y[1], 1.8);
    // At x = 0 the point itself weighs 1 and x = 1 weighs 1/3, so 3·(1/3)/(4/3) = 0.75.
    EXPECT_DOUBLE_EQ(y[0], 3.0 / 3 / (1 + 1.0 / 3));
    EXPECT_EQ(x, (TZyRealArray{0, 1, 2, 3}));
}

TEST(ZySmoothingTest, MatchesTheNormalisedConvolution) {
    // Two cases are required, so a missing or truncated data file, which yields none, fails here
    // instead of passing vacuously.
    const auto cases = LoadInterpReference("smooth");
    ASSERT_EQ(cases.size(), 2u);
    for (const auto& c : cases) {
        TZyRealArray x = c.X, y = c.Y;
        SmoothVector(c.Parameter, x, y);
        ASSERT_EQ(y.size(), c.Smoothed.size());
        // Absolute tolerance of 1e-15, since the reference values are computed exactly.
        for (std::size_t i = 0; i < y.size(); ++i) EXPECT_NEAR(y[i], c.Smoothed[i], 1e-15) << c.Name << " " << i;
    }
}

TEST(ZySmoothingTest, LogVariantMeasuresInDecades) {
    const TZyRealArray values{1, -2, 4, 0.5, 3, 3, -1};
    TZyRealArray decades, powers, linear = values, logarithmic = values;
    for (int i = 0; i < 7; ++i) {
        decades.push_back(i);
        powers.push_back(std::pow(10.0, i));
    }
    SmoothVector(2.5, decades, linear);
    // Abscissas 10^i are one decade apart, so a range of 2.5 in the log form must give what 2.5
    // gives on 0..6 in the linear form.
    SmoothVectorLog(2.5, powers, logarithmic);
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(logarithmic[i], linear[i], 1e-14) << i;
}

TEST(ZySmoothingTest, NoRangeOrTooFewPoints) {
    for (const double m : {0.0, -1.0, std::nan("")}) {
        TZyRealArray x{0, 1, 2}, y{5, -5, 5};
        SmoothVector(m, x, y);
        SmoothVectorLog(m, x, y);  // x = 0 is never taken to a logarithm without a range
        EXPECT_EQ(y, (TZyRealArray{5, -5, 5})) << m;
    }
    // Two abscissas are too few even with a zero range, so the point count is checked before the
    // range.
    TZyRealArray x{0, 1}, y{1, 2, 3};
    EXPECT_THROW(SmoothVector(0.0, x, y), EMathError);
    try {
        SmoothVectorLog(1.0, x, y);
        FAIL();
    } catch (const EMathError& e) {
        EXPECT_STREQ(e.what(), "Not enough data!");
    }
    // Only the shorter length is smoothed.
    TZyRealArray x3{0, 1, 2}, y5{3, 0, 3, 7, 7};
    SmoothVector(1.5, x3, y5);
    EXPECT_EQ(y5[3], 7.0);
    EXPECT_EQ(y5[4], 7.0);
    // At x = 1 both neighbours weigh 1/3: (3/3 + 3/3)/(1 + 2/3) = 1.2; y5[3] = 7 never enters,
    // since x has only three entries.
    EXPECT_DOUBLE_EQ(y5[1], 6.0 / 3 / (1 + 2.0 / 3));
}

TEST(ZySmoothingTest, LogVariantNeedsPositiveAbscissas) {
    TZyRealArray y{1, 2, 3};
    TZyRealArray zero{0, 1, 2}, negative{-1, 1, 2};
    EXPECT_THROW(SmoothVectorLog(1.0, zero, y), EZeroDivide);
    EXPECT_THROW(SmoothVectorLog(1.0, negative, y), EInvalidOp);
    // Both failures leave y untouched, so the logarithms are taken before any value is written.
    EXPECT_EQ(y, (TZyRealArray{1, 2, 3}));
}

}  // namespace
