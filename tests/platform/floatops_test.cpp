/*
 * Tests the float helpers. Round and Round64 send exact halves to the even neighbour, while Trunc,
 * Int and Frac work towards zero. Converting a non-finite value or one outside the int range
 * throws EInvalidOp, and RoundClamped saturates instead, mapping NaN to 0. The Checked functions
 * raise EZeroDivide, EInvalidOp or EOverflow where plain arithmetic would give inf or NaN. Format
 * fills %d and %s from a list.
 */
#include "platform/rtl/floatops.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/rtl/exceptions.h"

TEST(RoundTest, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double x;
        int expected;
    };
    // 2.4999999999999996 and 2.5000000000000004 are the doubles just below and just above 2.5, so
    // only the exact half goes to even.
    const Case cases[] = {{0.5, 0},
                          {1.5, 2},
                          {2.5, 2},
                          {3.5, 4},
                          {-0.5, 0},
                          {-1.5, -2},
                          {-2.5, -2},
                          {2.4999999999999996, 2},
                          {2.5000000000000004, 3},
                          {-7.0, -7},
                          {1e9, 1000000000}};
    for (const auto& c : cases) EXPECT_EQ(Round(c.x), c.expected) << c.x;
}

TEST(RoundTest, WideValuesRoundHalfToEvenToo) {
    struct Case {
        double x;
        std::int64_t expected;
    };
    // The last literal cannot be held exactly in a double and is read as -2^53, which is the
    // expected result.
    const Case cases[] = {{-0.3, 0},
                          {-1e-300, 0},
                          {-3.5, -4},
                          {4503599627370495.5, 4503599627370496},    // 2^52 - 0.5
                          {-4503599627370494.5, -4503599627370494},  // -(2^52 - 1.5)
                          {4503599627370497.0, 4503599627370497},    // beyond 2^52: already whole
                          {-9007199254740993.0, -9007199254740992}};
    for (const auto& c : cases) EXPECT_EQ(Round64(c.x), c.expected) << c.x;
}

TEST(RoundTest, TruncGoesTowardsZero) {
    EXPECT_EQ(Trunc(2.9), 2);
    EXPECT_EQ(Trunc(-2.9), -2);
    EXPECT_EQ(Int(-2.9), -2.0);
    EXPECT_DOUBLE_EQ(Frac(-2.25), -0.25);
}

TEST(RoundTest, ConversionsOutsideTheIntegerRangeRaise) {
    // 2147483648 is one past the int maximum and -2147483649 is one below the minimum.
    const double bad[] = {std::nan(""), std::numeric_limits<double>::infinity(), 2147483648.0, -2147483649.0, 1e300};
    for (double x : bad) {
        EXPECT_THROW(Round(x), EInvalidOp) << x;
        EXPECT_THROW(Trunc(x), EInvalidOp) << x;
    }
    EXPECT_THROW(Round(2147483647.5), EInvalidOp);  // rounds to the even 2^31
    EXPECT_EQ(Trunc(2147483647.5), 2147483647);
    // -2147483648.9 truncates to the int minimum, which is still in range. The expression
    // -2147483647 - 1 is that minimum as an int.
    EXPECT_EQ(Trunc(-2147483648.9), -2147483647 - 1);
    EXPECT_EQ(RoundClamped(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(RoundClamped(-1e300), std::numeric_limits<int>::min());
    // NaN clamps to 0 rather than throwing.
    EXPECT_EQ(RoundClamped(std::nan("")), 0);
}

TEST(FloatFaultTest, FaultsRaiseTheirClasses) {
    EXPECT_THROW(CheckedDivide(1.0, 0.0), EZeroDivide);
    EXPECT_THROW(CheckedDivide(0.0, 0.0), EInvalidOp);
    // 1e308 / 1e-10 = 1e318, which is past the largest double, near 1.8e308.
    EXPECT_THROW(CheckedDivide(1e308, 1e-10), EOverflow);
    EXPECT_DOUBLE_EQ(CheckedDivide(1.0, 4.0), 0.25);
    EXPECT_THROW(CheckedLog10(-1.0), EInvalidOp);
    // log10 of 0 counts as a division by zero, while a negative argument is an invalid operation.
    EXPECT_THROW(CheckedLog10(0.0), EZeroDivide);
    EXPECT_EQ(CheckedLog10(1000.0), 3.0);
    EXPECT_THROW(CheckedSqrt(-1.0), EInvalidOp);
    EXPECT_THROW(CheckFinite(std::nan("")), EInvalidOp);
}

TEST(FormatTest, FillsIntegersAndStrings) {
    EXPECT_EQ(Format("i=%d index out of range", {-3}), "i=-3 index out of range");
    EXPECT_EQ(Format("%s: %d%%", {std::string("a"), 5}), "a: 5%");
    // Two %d with only one argument throws EConvertError.
    EXPECT_THROW(Format("%d %d", {1}), EConvertError);
}
