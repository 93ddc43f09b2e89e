/*
 * Checks number-to-text and text-to-number conversions: DefaultRealText's fixed 23-character
 * scientific form, FloatToStrF in general, exponent and fixed formats, ScanInteger and ScanReal,
 * StrToInt and StrToFloat, and exact round trips through RoundTripRealText. The reference rows are
 * loaded once per suite and compared row by row; other tests use hand-made case tables with the
 * expected text or stop position. The scanners return 0 on success or a 1-based stop position and
 * write 0 on failure. Tests that change the decimal separator hold a TFormatSettingsGuard for
 * their whole body.
 */
#include "platform/rtl/numtext.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/formatsettings.h"
#include "tests/numtext_reference.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// std::nan is not constexpr, so this is a plain const.
const double kNaN = std::nan("");

class NumtextReferenceTest : public ::testing::Test {
protected:
    // Loaded once for all tests of the suite into the static member.
    static void SetUpTestSuite() { rows = LoadNumtextReference(); }
    static inline std::vector<NumtextReference> rows;
};

// Guards against a missing or cut-short table, which would let the row loops pass without checking
// anything.
TEST_F(NumtextReferenceTest, FixtureIsPresent) { ASSERT_GT(rows.size(), 300u); }

TEST_F(NumtextReferenceTest, DefaultTextMatchesExactDecimalRounding) {
    for (const auto& r : rows) {
        EXPECT_EQ(DefaultRealText(r.X), r.DefaultText) << r.Line;
        // The text is always 23 characters, whatever the value.
        EXPECT_EQ(DefaultRealText(r.X).size(), 23u) << r.Line;
    }
}

TEST_F(NumtextReferenceTest, GeneralFormatMatchesAtSeveralPrecisionsAndWidths) {
    for (const auto& r : rows) {
        EXPECT_EQ(FloatToStrF(r.X, ffGeneral, 14, 0, '.'), r.General14) << r.Line;
        EXPECT_EQ(FloatToStrF(r.X, ffGeneral, 8, 4, '.'), r.General8Width4) << r.Line;
        EXPECT_EQ(FloatToStrF(r.X, ffGeneral, r.Precision, r.Width, '.'), r.GeneralPW) << r.Line;
    }
}

TEST_F(NumtextReferenceTest, FixedFormatMatches) {
    for (const auto& r : rows) {
        // "-" marks rows with no fixed-format expectation.
        if (r.Fixed15 == "-") continue;
        EXPECT_EQ(FloatToStrF(r.X, ffFixed, 15, r.FixedDecimals, '.'), r.Fixed15) << r.Line;
    }
}

TEST(DefaultRealTextTest, EdgeValues) {
    struct Case {
        double x;
        const char* text;
    };
    // The form is a sign or space, 15 significant digits and a signed four-digit exponent; NaN and
    // infinities are right-aligned in the same width.
    const Case cases[] = {
        {125.0, " 1.25000000000000E+0002"},
        {9.9999999999999995, " 1.00000000000000E+0001"},  // rounding carries into the exponent
        {-0.00123, "-1.23000000000000E-0003"},
        {0.0, " 0.00000000000000E+0000"},
        {-0.0, " 0.00000000000000E+0000"},
        {1234567890123445.0, " 1.23456789012345E+0015"},  // an exact half goes away from zero
        {5e-324, " 4.94065645841247E-0324"},
        {1.7976931348623157e308, " 1.79769313486232E+0308"},
        {kNaN, "                    NAN"},
        {kInf, "                    INF"},
        {-kInf, "                   -INF"},
    };
    for (const auto& c : cases) EXPECT_EQ(DefaultRealText(c.x), c.text) << c.x;
}

TEST(FloatToStrFTest, GeneralFormatEdgeCases) {
    struct Case {
        double x;
        int precision;
        int width;
        const char* text;
    };
    // Precision is the number of significant digits and width the fewest exponent digits; the
    // exponent form is used when rounding leaves more digits before the point than precision or
    // the value is below 0.0001.
    const Case cases[] = {
        {0.125, 2, 0, "0.13"},  // exact half: away from zero, not to even
        {2.5, 1, 0, "3"},
        {-2.5, 1, 0, "-3"},
        {0.45, 1, 0, "0.5"},     // 0.45 is just above the half in binary
        {0.35, 1, 0, "0.3"},     // and 0.35 just below
        {99999.5, 5, 0, "1E5"},  // rounding adds a digit before the point
        {99999.4, 5, 0, "99999"},
        {0.00009999951, 4, 0, "0.0001"},  // the 0.0001 limit applies after rounding
        {0.00009999951, 6, 0, "9.99995E-5"},
        {0.0001, 15, 0, "0.0001"},
        {1e-5, 14, 2, "1E-05"},
        {1e20, 14, 7, "1E0020"},  // exponent width capped at 4
        {1e20, 14, -3, "1E20"},
        {123456.0, 0, 0, "1E5"},              // precision below 1 counts as 1
        {0.1, 30, 0, "0.10000000000000001"},  // and above 17 as 17
        {-0.0, 15, 0, "0"},
        {-1e-300, 15, 0, "-1E-300"},
        {kNaN, 15, 0, "NAN"},
        {kInf, 15, 0, "INF"},
        {-kInf, 15, 0, "-INF"},
    };
    for (const auto& c : cases) EXPECT_EQ(FloatToStrF(c.x, ffGeneral, c.precision, c.width, '.'), c.text) << c.x;
}

// 17 significant digits identify every double: the general text must read back exactly, over the
// whole range including subnormals (the scanner's conversion is the independent reference).
TEST(FloatToStrFTest, SeventeenDigitsReadBackExactly) {
    // A fixed seed keeps the run repeatable; random 64-bit patterns as doubles cover every
    // exponent, including subnormals.
    std::mt19937_64 random(3);
    for (int i = 0; i < 5000; ++i) {
        const double x = std::bit_cast<double>(random());
        if (!std::isfinite(x)) continue;
        const std::string text = FloatToStrF(x, ffGeneral, 17, 0, '.');
        double back = 0.0;
        // 0 means the whole text was read.
        ASSERT_EQ(ScanReal(text, back), 0) << text;
        EXPECT_EQ(back, x) << text;
    }
}

TEST(FloatToStrFTest, ExponentAndFixedFormats) {
    struct Case {
        double x;
        TFloatFormat format;
        int precision;
        int digits;
        const char* text;
    };
    // For ffExponent precision is the digit count and digits the fewest exponent digits; for
    // ffFixed digits is the count of decimals.
    const Case cases[] = {
        {125.0, ffExponent, 4, 2, "1.250E+02"},
        {-0.00123, ffExponent, 3, 0, "-1.23E-3"},
        {0.0, ffExponent, 2, 4, "0.0E+0000"},
        {9.96, ffExponent, 2, 1, "1.0E+1"},
        {0.005, ffFixed, 15, 2, "0.01"},  // rounds at the first digit
        {0.004, ffFixed, 15, 2, "0.00"},
        {-0.004, ffFixed, 15, 2, "0.00"},  // no minus on a zero text
        {1.005, ffFixed, 15, 2, "1.00"},   // 1.005 is below the half in binary
        {2.675, ffFixed, 2, 2, "2.70"},    // precision is the tighter limit, zeros pad
        {1234.5, ffFixed, 15, 0, "1235"},
        {1234.5, ffFixed, 3, 1, "1.23E3"},               // more digits before the point than precision
        {0.3, ffFixed, 17, 20, "0.299999999999999990"},  // decimals capped at 18
        {kNaN, ffFixed, 15, 2, "NAN"},
    };
    for (const auto& c : cases) EXPECT_EQ(FloatToStrF(c.x, c.format, c.precision, c.digits, '.'), c.text) << c.x;
}

TEST(FloatToStrFTest, UsesTheDecimalSeparatorInForceAtTheCall) {
    TFormatSettingsGuard guard;
    FormatSettings().DecimalSeparator = ',';
    EXPECT_EQ(FloatToStr(1.5), "1,5");
    EXPECT_EQ(FloatToStrF(-2.5e-7, ffGeneral, 15, 0), "-2,5E-7");
    EXPECT_EQ(FloatToStrF(1.25, ffFixed, 15, 3), "1,250");
    FormatSettings().DecimalSeparator = '.';
    EXPECT_EQ(FloatToStr(1.5), "1.5");
    // 0.1 + 0.2 is 0.30000000000000004, which rounds to 0.3 at 15 digits.
    EXPECT_EQ(FloatToStr(0.1 + 0.2), "0.3");  // 15 digits hide the binary error
}

TEST(ScanIntegerTest, ReportsWhereReadingStopped) {
    struct Case {
        const char* text;
        int stop;
        int value;
    };
    // The stop is 0 on success, otherwise the 1-based position of the first rejected character, or
    // length + 1 when the text ends too early: "" gives 1, "   " gives 4, and the ';' in "12;7"
    // gives 3.
    const Case cases[] = {
        {"12", 0, 12},
        {"  -7", 0, -7},
        {"+5", 0, 5},
        {"2147483647", 0, 2147483647},
        {"-2147483648", 0, -2147483647 - 1},
        {"", 1, 0},
        {"-", 2, 0},
        {"   ", 4, 0},
        {"12;7", 3, 0},
        {"12 ", 3, 0},
        {"1.5", 2, 0},
        {"2147483648", 10, 0},  // the digit that overflows
        {"-2147483649", 11, 0},
        {"99999999999", 10, 0},
        {"$1F", 1, 0},  // decimal only
        {"\t3", 1, 0},  // only the space is a blank
    };
    for (const auto& c : cases) {
        // 99 shows that a failed scan writes 0.
        int value = 99;
        EXPECT_EQ(ScanInteger(c.text, value), c.stop) << '\'' << c.text << '\'';
        EXPECT_EQ(value, c.value) << '\'' << c.text << '\'';
    }
}

TEST(ScanRealTest, ReportsWhereReadingStopped) {
    struct Case {
        const char* text;
        int stop;
        double value;
    };
    // Same convention: the stop in "12.5 " is 5, the trailing space; an out-of-range value stops
    // one past the whole text, 6 for "1e400" and 23 for the 22-character exponent.
    const Case cases[] = {
        {" 12.5", 0, 12.5},    {"-1.5e2", 0, -150.0},
        {"+.5E-3", 0, 0.0005}, {".5", 0, 0.5},
        {"5.", 0, 5.0},        {"1E3", 0, 1000.0},
        {"0.1", 0, 0.1},       {"1e-400", 0, 0.0},  // underflow reads as 0
        {"", 1, 0.0},          {"-", 2, 0.0},
        {".", 2, 0.0},         {"e5", 1, 0.0},
        {"1e", 3, 0.0},        {"1e+", 4, 0.0},
        {"1ex", 3, 0.0},       {"12.5 ", 5, 0.0},  // nothing may follow
        {"1,5", 2, 0.0},                           // the point is always "."
        {"1.5.3", 4, 0.0},     {"1.5e2 rest", 6, 0.0},
        {"1e400", 6, 0.0},  // too large: an error after the number, never inf
        {"-1e309", 7, 0.0},    {"1e99999999999999999999", 23, 0.0},
        {"inf", 1, 0.0},       {"nan", 1, 0.0},
    };
    for (const auto& c : cases) {
        double value = 99.0;
        EXPECT_EQ(ScanReal(c.text, value), c.stop) << '\'' << c.text << '\'';
        EXPECT_EQ(value, c.value) << '\'' << c.text << '\'';
    }
    double value = 0.0;
    EXPECT_EQ(ScanReal("1.7976931348623157e308", value), 0);
    EXPECT_EQ(value, std::numeric_limits<double>::max());
    EXPECT_EQ(ScanReal("4.9e-324", value), 0);
    EXPECT_EQ(value, std::numeric_limits<double>::denorm_min());
    // Underflow keeps the sign: "-1e-400" reads as -0.
    EXPECT_EQ(ScanReal("-1e-400", value), 0);
    EXPECT_TRUE(std::signbit(value));
}

TEST(ScanRealTest, TextOfTheLargestDoubleReadsBack) {
    constexpr double largest = std::numeric_limits<double>::max();
    for (const double x : {largest, -largest}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(StrToFloat(FloatToStr(x)), x);
        EXPECT_EQ(StrToFloat(DefaultRealText(x)), x);
        for (int precision = 1; precision <= 17; ++precision) {
            SCOPED_TRACE(precision);
            // Each text reads as a double within half a unit of its last digit.
            const double tolerance = largest * 0.5 * std::pow(10.0, 1 - precision);
            EXPECT_NEAR(StrToFloat(FloatToStrF(x, ffGeneral, precision, 0)), x, tolerance);
            EXPECT_NEAR(StrToFloat(FloatToStrF(x, ffExponent, precision, 4)), x, tolerance);
        }
    }
    // Only the largest double's own rounding is taken; other texts beyond the range stay errors.
    struct Case {
        const char* text;
        double value;
        int stop;
    };
    // The first four texts are the largest double rounded to 1, 2 and 16 significant digits, so
    // they read as it; the others name values that are not such a rounding and fail one past their
    // text, 6 for "3E308".
    const Case cases[] = {
        {"2E308", largest, 0},
        {"-1.8e308", -largest, 0},
        {"0017.97693134862316E307", largest, 0},
        {"1.797693134862316E+0308", largest, 0},
        {"3E308", 0.0, 6},
        {"2.5E308", 0.0, 8},
        {"1.79769313486232E309", 0.0, 21},
        {"1.7976931348623159e308", 0.0, 23},  // beyond the rounding to the largest double, not its text
    };
    for (const auto& c : cases) {
        double value = 99.0;
        EXPECT_EQ(ScanReal(c.text, value), c.stop) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(StrToNumberTest, ConvertsOrRaisesWithTheText) {
    EXPECT_EQ(StrToInt("+0002"), 2);
    // Unlike ScanInteger, StrToInt accepts spaces after the number too.
    EXPECT_EQ(StrToInt(" -15 "), -15);
    EXPECT_EQ(IntToStr(-2147483648LL), "-2147483648");
    try {
        StrToInt("12a");
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'12a' is not a valid integer value");
    }
    try {
        StrToFloat("1e400");
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'1e400' is not a valid floating point value");
    }
    EXPECT_EQ(StrToFloat(" 2.5 "), 2.5);
    // Empty text raises, not zero.
    EXPECT_THROW(StrToFloat(""), EConvertError);
}

TEST(StrToNumberTest, StrToFloatReadsTheLocaleSeparatorOnly) {
    TFormatSettingsGuard guard;
    FormatSettings().DecimalSeparator = ',';
    EXPECT_EQ(StrToFloat("1,5"), 1.5);
    EXPECT_EQ(StrToFloat("-2,5E-1"), -0.25);
    // With ',' in force, '.' is rejected, as is a second ','.
    EXPECT_THROW(StrToFloat("1.5"), EConvertError);
    EXPECT_THROW(StrToFloat("1,5,0"), EConvertError);
}

TEST(RoundTripRealTextTest, EveryDoubleReadsBackExactly) {
    std::mt19937_64 random(7);
    // Hard cases: 1e23 and 0.1 are not exact in binary, the smallest subnormal, the largest
    // double, the negated smallest normal, 1/3 and an 18-digit integer.
    std::vector<double> values = {0.1,
                                  1e23,
                                  5e-324,
                                  std::numeric_limits<double>::max(),
                                  -2.2250738585072014e-308,
                                  1.0 / 3.0,
                                  123456789012345680.0};
    while (values.size() < 2000) {
        const double x = std::bit_cast<double>(random());
        if (std::isfinite(x)) values.push_back(x);
    }
    for (double x : values) {
        const std::string text = RoundTripRealText(x);
        // Comparing bit patterns also tells -0 from 0.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(RoundTripRealFromText(text)), std::bit_cast<std::uint64_t>(x)) << text;
    }
}

TEST(RoundTripRealTextTest, SpecialValuesAndErrors) {
    // The text is the shortest that reads back, so 0.1 gives "0.1" rather than 17 digits.
    EXPECT_EQ(RoundTripRealText(0.1), "0.1");
    EXPECT_EQ(RoundTripRealText(-0.0), "-0");
    EXPECT_TRUE(std::signbit(RoundTripRealFromText("-0")));
    EXPECT_EQ(RoundTripRealText(kNaN), "NAN");
    EXPECT_EQ(RoundTripRealText(-kInf), "-INF");
    EXPECT_TRUE(std::isnan(RoundTripRealFromText("NAN")));
    EXPECT_EQ(RoundTripRealFromText("INF"), kInf);
    EXPECT_EQ(RoundTripRealFromText("-INF"), -kInf);
    // The point is always '.', and a value beyond the range raises rather than giving infinity.
    EXPECT_THROW(RoundTripRealFromText("1,5"), EConvertError);
    EXPECT_THROW(RoundTripRealFromText("1e999"), EConvertError);
}

}  // namespace
