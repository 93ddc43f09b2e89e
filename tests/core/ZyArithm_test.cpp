/*
 * Checks the decimal arithmetic helpers: exponent and significant digits of the decimal form,
 * powers of ten, decimal scaling, rounding to step multiples, logarithmic rounding, and small
 * array and polynomial helpers. Reference rows from LoadNumtextReference are checked alongside the
 * hand-written cases, with each row's line used as the failure message. SameDouble is used where
 * the sign of zero matters.
 */
#include "core/ZyArithm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <limits>

#include "platform/rtl/exceptions.h"
#include "tests/numtext_reference.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Equal including the sign of zero.
::testing::AssertionResult SameDouble(double actual, double expected) {
    // == treats 0 and -0 as equal, so the sign bits are compared too; NaN never passes.
    if (actual == expected && std::signbit(actual) == std::signbit(expected)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::setprecision(17) << actual << " instead of " << expected;
}

TEST(ZyArithmTest, DecimalFormMatchesTheReference) {
    const auto rows = LoadNumtextReference();
    // Requiring more than 300 rows stops an empty or cut-off reference file from passing with no
    // checks.
    ASSERT_GT(rows.size(), 300u);
    for (const auto& r : rows) {
        EXPECT_EQ(GetExponent(r.X), r.Exponent) << r.Line;
        EXPECT_EQ(LastSignificant(r.X), r.LastSignificant) << r.Line;
        EXPECT_TRUE(SameDouble(ExpMinus(r.X, r.Shift), r.ExpMinus)) << r.Line;
    }
}

TEST(ZyArithmTest, ExponentAndSignificantDigits) {
    struct Case {
        double x;
        int exponent;
        int last;
    };
    const Case cases[] = {
        {0.0, 0, 0},         {-0.0, 0, 0},   {0.00123, -3, 3},           {123.4, 2, 4}, {-5.0, 0, 1}, {1.0, 0, 1},
        {1.25, 0, 3},        {1200.0, 3, 2}, {9.9999999999999995, 1, 1},  // the rounded form is 1.00000000000000E+0001
        {0.1 + 0.2, -1, 1},                                               // 15 digits hide the binary error
        {1.0 / 3.0, -1, 15},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetExponent(c.x), c.exponent) << c.x;
        EXPECT_EQ(LastSignificant(c.x), c.last) << c.x;
    }
    // NaN and infinity raise EInvalidOp rather than giving an exponent.
    EXPECT_THROW(GetExponent(std::nan("")), EInvalidOp);
    EXPECT_THROW(LastSignificant(kInf), EInvalidOp);
}

TEST(ZyArithmTest, PowersOfTenNeverRaise) {
    EXPECT_EQ(Exp10(0.0), 1.0);
    EXPECT_EQ(Exp10(2.0), 100.0);
    EXPECT_EQ(Exp10(-3.0), 0.001);
    // Results too large become CZyUndefined and results too small become 0, with no exception.
    EXPECT_EQ(Exp10(400.0), CZyUndefined);
    EXPECT_EQ(Exp10(kInf), CZyUndefined);
    EXPECT_EQ(Exp10(-400.0), 0.0);
    for (int n = -330; n <= 308; ++n)
        EXPECT_EQ(IntExp10(n), std::strtod(("1e" + std::to_string(n)).c_str(), nullptr)) << n;
    EXPECT_EQ(IntExp10(309), CZyUndefined);
    EXPECT_EQ(IntExp10(std::numeric_limits<int>::max()), CZyUndefined);
    // INT_MIN must give +0, not -0.
    EXPECT_TRUE(SameDouble(IntExp10(std::numeric_limits<int>::min()), 0.0));
}

TEST(ZyArithmTest, ExpMinusScalesInDecimal) {
    struct Case {
        double x;
        int n;
        double expected;
    };
    const Case cases[] = {
        {123.4, 2, 1.234},
        {0.3, -1, 3.0},
        {0.1 + 0.2, -1, 3.0},
        {-0.31, -1, -3.1},
        {0.0, 5, 0.0},
        {-0.0, 5, 0.0},
        {-1.0, 400, 0.0},                                     // underflow is 0, never -0
        {1e300, -100, 1e300},                                 // overflow answers x
        {1.7976931348623157e308, 0, 1.7976931348623157e308},  // its 15 digits exceed the range
        {kInf, 3, kInf},
        {5.0, std::numeric_limits<int>::min(), 5.0},
        {5.0, std::numeric_limits<int>::max(), 0.0},
    };
    for (const auto& c : cases) EXPECT_TRUE(SameDouble(ExpMinus(c.x, c.n), c.expected)) << c.x << " " << c.n;
}

TEST(ZyArithmTest, RoundUpAndDownToStepMultiples) {
    struct Case {
        double value;
        double step;
        int n;
        double up;
        double down;
    };
    const Case cases[] = {
        {0.31, 1, -1, 0.4, 0.3},
        {0.30001, 1, -1, 0.3, 0.3},  // within 0.001 of a step beyond 0.3
        {0.39, 1, -1, 0.4, 0.3},
        {-0.31, 1, -1, -0.3, -0.4},
        {-0.30001, 1, -1, -0.3, -0.3},
        {0.0, 2, 0, 0.0, 0.0},
        {-0.5, 1, 0, 0.0, -1.0},  // rounding up to zero gives +0
        {0.5, 1, 0, 1.0, 0.0},
        {7.3, 2.5, 0, 7.5, 5.0},
        {1234.0, 5, 2, 1500.0, 1000.0},
        {1e-12, 1, -12, 1e-12, 1e-12},
        {0.37, 2, -2, 0.38, 0.36},
        {0.37, 2, -1, 0.4, 0.2},
        {2.9999999999, 1, 0, 3.0, 3.0},  // less than 1E-9 below a multiple rises to it
        {-2.9999999999, 1, 0, -3.0, -3.0},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(SameDouble(RoundUp(c.value, c.step, c.n), c.up)) << "up " << c.value << " " << c.step << " " << c.n;
        EXPECT_TRUE(SameDouble(RoundDown(c.value, c.step, c.n), c.down))
            << "down " << c.value << " " << c.step << " " << c.n;
    }
    // A zero step raises EZeroDivide.
    EXPECT_THROW(RoundUp(1.0, 0.0, 0), EZeroDivide);
}

TEST(ZyArithmTest, RoundLogRoundsTheMantissaOfTheDecade) {
    // Exact equality means the result is built as 10 to the power of log10 of the rounded mantissa
    // plus the decade: 350 has mantissa 3.5 in decade 2, which rounds up to 4.
    EXPECT_EQ(RoundLogUp(350, 1, 1), std::pow(10.0, std::log10(4.0) + 2.0));
    EXPECT_DOUBLE_EQ(RoundLogUp(350, 1, 1), 400.0);
    EXPECT_DOUBLE_EQ(RoundLogDown(350, 1, 1), 300.0);
    EXPECT_EQ(RoundLogDown(1050, 1, 1), 1000.0);  // mantissa 1 is below 1.1: the exact decade
    EXPECT_EQ(RoundLogDown(1000, 1, 1), 1000.0);
    EXPECT_EQ(RoundLogUp(1000, 1, 1), 1000.0);
    EXPECT_EQ(RoundLogUp(9.5, 1, 1), 10.0);             // the mantissa rounds up into the next decade
    EXPECT_DOUBLE_EQ(RoundLogDown(0.035, 1, 1), 0.03);  // negative logarithm
    // Rounding is done on the ratio to the reference: 0.02 / 0.01 = 2, rounded up to a multiple of
    // 5, gives 5 * 0.01; likewise 6 / 2 = 3 becomes 4, and 4 * 2 = 8.
    EXPECT_DOUBLE_EQ(RoundLogUp(0.02, 0.01, 5), 0.05);  // relative to the reference
    EXPECT_DOUBLE_EQ(RoundLogUp(6, 2, 2), 8.0);
    // A value of zero, a negative value or a negative reference raises EInvalidOp.
    const double bad[][2] = {{0, 1}, {-5, 1}, {5, -1}};
    for (const auto& b : bad) EXPECT_THROW(RoundLogUp(b[0], b[1], 1), EInvalidOp) << b[0] << " " << b[1];
}

TEST(ZyArithmTest, SmallHelpers) {
    // The corners are sorted so that Left <= Right and Top <= Bottom.
    EXPECT_EQ(OrderedRect(10, 20, 5, 2), Rect(5, 2, 10, 20));
    EXPECT_EQ(OrderedRect(1, 2, 3, 4), Rect(1, 2, 3, 4));
    double a = 1, b = 2;
    SwapReal(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    int i = 1, j = 2;
    SwapInteger(i, j);
    EXPECT_EQ(i, 2);
    EXPECT_EQ(j, 1);
}

TEST(ZyArithmTest, AssignRealArraysNeedsALongEnoughDestination) {
    TZyRealArray dest = {9, 9, 9};
    // The source fills the front of the destination and later elements keep their values.
    AssignRealArrays({1, 2}, dest);
    EXPECT_EQ(dest, (TZyRealArray{1, 2, 9}));
    TZyRealArray shortDest = {9};
    // A destination shorter than the source raises ERangeError and is left unchanged.
    EXPECT_THROW(AssignRealArrays({1, 2}, shortDest), ERangeError);
    EXPECT_EQ(shortDest, TZyRealArray{9});
}

TEST(ZyArithmTest, EvaluatePolynomialUsesCoefficientsUpToN) {
    const TZyRealArray a = {1, -2, 0.5, 7};
    // The coefficients a[0]..a[n] are used with a[0] as the constant term; n = 0 gives a[0] alone.
    EXPECT_EQ(EvaluatePolynomial(a, 2.0, 0), 1.0);
    EXPECT_EQ(EvaluatePolynomial(a, 2.0, 2), 1.0 - 4.0 + 2.0);
    EXPECT_EQ(EvaluatePolynomial(a, -1.5, 3), ((7 * -1.5 + 0.5) * -1.5 - 2) * -1.5 + 1);
    // An n outside 0..size-1, or an empty array, raises ERangeError.
    EXPECT_THROW(EvaluatePolynomial(a, 1.0, 4), ERangeError);
    EXPECT_THROW(EvaluatePolynomial(a, 1.0, -1), ERangeError);
    EXPECT_THROW(EvaluatePolynomial({}, 1.0, 0), ERangeError);
}

}  // namespace
