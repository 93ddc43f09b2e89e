// Linear scaling: ends, steps, ticks and labels over ranges of every kind.

#include "plot/AxisLinear.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "core/ZyArithm.h"
#include "platform/rtl/formatsettings.h"
#include "tests/plot/axis_scale_fixture.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int kLength = kScaleLength;

using Scale = CalculatedScale;

AxisTickOptions Options(TZyAxisOrientation orientation = AxHorizontal, bool twisted = false) {
    return ScaleOptions(orientation, twisted);
}

Scale Calculate(TZyAxScaling scaling, double start, double stop, TZyAxEnd startEnd = AxAutoRange,
                TZyAxEnd stopEnd = AxAutoRange, const AxisTickOptions& options = Options()) {
    return CalculateScale(scaling, start, stop, startEnd, stopEnd, options);
}

int MajorCount(const AxisTickDivision& d) {
    int n = 0;
    for (bool major : d.MajorTickFlags) n += major ? 1 : 0;
    return n;
}

// The value a linear label reads, its mantissa scaled by the common exponent.
double LabelValue(const Scale& s, const AxisTickLabel& l) {
    const double v = std::stod(l.Text);
    return s.State.ShowExponent ? v * IntExp10(s.State.ScaleExponent) : v;
}

TEST(AxisLinearTest, LinearRanges) {
    struct Case {
        double start, stop;
        TZyAxEnd startEnd, stopEnd;
        AxisEnds ends;
        AxisStepParts parts;
        int ticks;
        const char* labels;
        const char* exponentLabel;
    };
    const Case cases[] = {
        {0.3, 97, AxAutoRange, AxAutoRange, {0, 100}, {0.02, 0.1, 0.2}, 51, "0 20 40 60 80 100", ""},
        {0, 1, AxAutoRange, AxAutoRange, {0, 1}, {0.02, 0.1, 0.2}, 51, "0.0 0.2 0.4 0.6 0.8 1.0", ""},
        {0,
         1E6,
         AxAutoRange,
         AxAutoRange,
         {0, 1E6},
         {0.02, 0.1, 0.2},
         51,
         "0.0 0.2 0.4 0.6 0.8 1.0",
         "\xC2\xB7"
         "10\\+6"},
        {0,
         0.001,
         AxAutoRange,
         AxAutoRange,
         {0, 0.001},
         {0.02, 0.1, 0.2},
         51,
         "0.0 0.2 0.4 0.6 0.8 1.0",
         "\xC2\xB7"
         "10\\+-3"},
        // The following ends settle on the major step, so every label stands on its value.
        {-0.1, 2.4, AxAutoRange, AxAutoRange, {-0.5, 2.5}, {0.1, 0.5, 1}, 31, "0 1 2", ""},
        {-6.4, 0.1, AxFirstSet, AxFirstSet, {-7, 1}, {0.2, 1, 2}, 41, "-6 -4 -2 0", ""},
        // A fixed end keeps its value up to the finest table step and gets a plain tick.
        {0.37, 70, AxFixed, AxAutoRange, {0.2, 70}, {0.2, 1, 2}, 36, "20 40 60", ""},
        {0.37, 69.5, AxFixed, AxFixed, {0.2, 69.6}, {0.2, 1, 2}, 36, "20 40 60", ""},
        {5, 5, AxAutoRange, AxAutoRange, {4, 6}, {0.05, 0.25, 0.5}, 41, "4.0 4.5 5.0 5.5 6.0", ""},
        {250, 250, AxAutoRange, AxAutoRange, {150, 350}, {0.05, 0.25, 0.5}, 41, "150 200 250 300 350", ""},
        {0, 0, AxAutoRange, AxAutoRange, {-1, 1}, {0.05, 0.25, 0.5}, 41, "-1.0 -0.5 0.0 0.5 1.0", ""},
        {5, 1, AxAutoRange, AxAutoRange, {0, 100}, {0.02, 0.1, 0.2}, 51, "0 20 40 60 80 100", ""},
        {kNaN, 5, AxAutoRange, AxAutoRange, {0, 100}, {0.02, 0.1, 0.2}, 51, "0 20 40 60 80 100", ""},
    };
    for (const auto& c : cases) {
        const Scale s = Calculate(AxNormal, c.start, c.stop, c.startEnd, c.stopEnd);
        const std::string what = std::to_string(c.start) + ".." + std::to_string(c.stop);
        EXPECT_DOUBLE_EQ(s.Ends.Start, c.ends.Start) << what;
        EXPECT_DOUBLE_EQ(s.Ends.Stop, c.ends.Stop) << what;
        EXPECT_EQ(s.State.Parts, c.parts) << what;
        EXPECT_EQ(s.Ticks.TickCount, c.ticks) << what;
        EXPECT_EQ(LabelTexts(s.Ticks), c.labels) << what;
        EXPECT_EQ(s.Ticks.ExponentLabel, c.exponentLabel) << what;
        // Whatever the ends, the ticks span the whole line.
        ASSERT_FALSE(s.Ticks.TickPositions.empty()) << what;
        EXPECT_EQ(s.Ticks.TickPositions.front(), 0) << what;
        EXPECT_EQ(s.Ticks.TickPositions.back(), kLength) << what;
    }
}

// Ranges too narrow for the digits of their values, and ranges wider than the largest double: the
// ends hold the data and are finite, at least two distinct labels each stand at the value they
// read, and every tick lies on the line.
TEST(AxisLinearTest, ExtremeRangesKeepReadableLabelsOnTheLine) {
    constexpr double kMax = std::numeric_limits<double>::max();
    struct Case {
        double start, stop;
    };
    const Case cases[] = {
        {1E6, 1E6 + 2E-9}, {1, 1 + 2E-14},      {1, std::nextafter(1.0, 2.0)},
        {3E6, 3E6 + 1E-6}, {-1E6 - 2E-9, -1E6}, {1E300, std::nextafter(1E300, kMax)},
        {kMax, kMax},      {-1E308, 1E308},     {-kMax, 1E300},
        {-kMax, kMax},     {-1E300, kMax},
    };
    for (const auto& c : cases) {
        for (TZyAxisOrientation orientation : {AxHorizontal, AxVertical}) {
            const Scale s = Calculate(AxNormal, c.start, c.stop, AxAutoRange, AxAutoRange, Options(orientation));
            std::ostringstream what;
            what.precision(17);
            what << c.start << ".." << c.stop << (orientation == AxVertical ? " vertical" : "");
            ASSERT_TRUE(std::isfinite(s.Ends.Start) && std::isfinite(s.Ends.Stop)) << what.str();
            EXPECT_LE(s.Ends.Start, c.start) << what.str();
            EXPECT_GE(s.Ends.Stop, c.stop) << what.str();
            for (int pos : s.Ticks.TickPositions) {
                EXPECT_GE(pos, 0) << what.str();
                EXPECT_LE(pos, kLength) << what.str();
            }
            ASSERT_GE(s.Ticks.Labels.size(), 2u) << what.str();
            std::set<std::string> texts;
            for (const auto& l : s.Ticks.Labels) {
                EXPECT_TRUE(texts.insert(l.Text).second) << what.str() << " twice: " << l.Text;
                const double shown = LabelValue(s, l);
                ASSERT_TRUE(std::isfinite(shown)) << what.str() << " " << l.Text;
                const double atPixel = s.Map.PixelToValue(l.Offset);
                const double pixel = s.Ticks.ValuePerPixel;
                EXPECT_LE(std::fabs(shown - atPixel), pixel * 0.5 + 1E-12 * std::fabs(shown))
                    << what.str() << " " << l.Text;
            }
            EXPECT_EQ(s.Map.ValueToPixel(s.Ends.Start), orientation == AxHorizontal ? 0 : kLength) << what.str();
            EXPECT_EQ(s.Map.ValueToPixel(s.Ends.Stop), orientation == AxHorizontal ? kLength : 0) << what.str();
        }
    }
}

TEST(AxisLinearTest, ScaleExponentAndDigits) {
    struct Case {
        double start, stop;
        int rangeExponent, scaleExponent, labelDigits;
        bool showExponent;
    };
    const Case cases[] = {
        {0.3, 97, 2, 2, 2, false},        {0, 1, 0, 0, 2, false}, {0, 1E6, 6, 6, 2, true},  // 6 > 3 and 6 > 2
        {0, 0.001, -3, -3, 2, true},                                                        // -3 < -2
        {-5000, -10, 3, 3, 1, false},  // the larger end in magnitude; 3 is not above 3
        {-1E-3, 0, -3, -3, 2, true},   // an end of 0 does not count
        {123456, 123457, 0, 5, 7, false},
    };
    for (const auto& c : cases) {
        const Scale s = Calculate(AxNormal, c.start, c.stop);
        EXPECT_EQ(s.State.RangeExponent, c.rangeExponent) << c.start << ".." << c.stop;
        EXPECT_EQ(s.State.ScaleExponent, c.scaleExponent) << c.start << ".." << c.stop;
        EXPECT_EQ(s.State.LabelDigits, c.labelDigits) << c.start << ".." << c.stop;
        EXPECT_EQ(s.State.ShowExponent, c.showExponent) << c.start << ".." << c.stop;
    }
}

// Labels read the values at which they stand, majors and labels are never all lost, and no label
// reads "-0", over many ranges with every kind of end.
TEST(AxisLinearTest, LabelsStandAtTheirValuesOverManyRanges) {
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-6, 8);
    const TZyAxEnd rules[] = {AxAutoRange, AxFirstSet, AxFixed};
    for (int n = 0; n < 3000; ++n) {
        const double scale = IntExp10(exponent(random));
        double a = mantissa(random) * scale;
        double b = a + std::fabs(mantissa(random)) * scale * 0.5 + scale * 1e-3;
        const TZyAxEnd startEnd = rules[n % 3];
        const TZyAxEnd stopEnd = rules[(n / 3) % 3];
        const auto options = Options(n % 2 ? AxVertical : AxHorizontal, n % 5 == 0);
        const Scale s = Calculate(AxNormal, a, b, startEnd, stopEnd, options);
        const std::string what = std::to_string(a) + ".." + std::to_string(b) + " rule " + std::to_string(startEnd) +
                                 "/" + std::to_string(stopEnd);
        ASSERT_GE(MajorCount(s.Ticks), 2) << what;
        ASSERT_GE(s.Ticks.Labels.size(), 2u) << what;
        for (const auto& l : s.Ticks.Labels) {
            EXPECT_FALSE(l.Text.rfind("-0", 0) == 0 && std::stod(l.Text) == 0.0) << what << " " << l.Text;
            const double shown = LabelValue(s, l);
            const double atPixel = s.Map.PixelToValue(l.Offset);
            EXPECT_LE(std::fabs(shown - atPixel), s.Ticks.ValuePerPixel * 0.5 + 1e-9 * scale) << what << " " << l.Text;
        }
    }
}

// Flags and positions describe the same tick in drawing order, also on axes that count backwards.
TEST(AxisLinearTest, MajorTicksAreNotMirrored) {
    struct Case {
        TZyAxisOrientation orientation;
        bool twisted;
    };
    for (const Case c :
         {Case{AxHorizontal, false}, Case{AxVertical, false}, Case{AxHorizontal, true}, Case{AxVertical, true}}) {
        const Scale s = Calculate(AxNormal, 0.37, 70, AxFixed, AxAutoRange, Options(c.orientation, c.twisted));
        const auto& pos = s.Ticks.TickPositions;
        for (std::size_t i = 1; i < pos.size(); ++i) EXPECT_LT(pos[i - 1], pos[i]);
        for (std::size_t i = 0; i < pos.size(); ++i) {
            const double value = s.Map.PixelToValue(pos[i]);
            const bool onMajorStep =
                std::fabs(value - 10.0 * std::nearbyint(value / 10.0)) <= s.Ticks.ValuePerPixel * 0.5;
            EXPECT_EQ(s.Ticks.MajorTickFlags[i], onMajorStep) << i << " value " << value;
        }
        // The plain tick of the fixed start stands at the Start end of the line.
        const bool forward = CountsForward(c.orientation, c.twisted);
        EXPECT_FALSE(forward ? s.Ticks.MajorTickFlags.front() : s.Ticks.MajorTickFlags.back());
        EXPECT_EQ(s.Map.ValueToPixel(0.2), forward ? 0 : kLength);
    }
}

TEST(AxisLinearTest, UnusableTickPartsFallBackToTheTables) {
    struct Case {
        double tickPart;
        AxisStepParts expected;
    };
    const Case cases[] = {
        {0.0, {0.02, 0.1, 0.2}},   {-0.5, {0.02, 0.1, 0.2}},
        {kNaN, {0.02, 0.1, 0.2}},  {1E-12, {0.02, 0.1, 0.2}},  // far more ticks than the bound
        {5.0, {0.02, 0.1, 0.2}},                               // fewer than two ticks
        {0.25, {0.25, 0.25, 0.5}},                             // usable: the major part is raised to the tick part
    };
    for (const auto& c : cases) {
        AxisScaleState state;
        state.AutoTicks = false;
        state.Parts = {c.tickPart, 0.1, 0.5};
        const AxisEnds ends = CalculateLinearEnds(state, {0, 100});
        const AxisTickDivision d = BuildLinearTicks(state, ends, Options());
        EXPECT_EQ(state.Parts, c.expected) << c.tickPart;
        EXPECT_LE(d.TickPositions.size(), static_cast<std::size_t>(kMaxTickCount)) << c.tickPart;
        EXPECT_GE(d.Labels.size(), 2u) << c.tickPart;
    }
}

// Ends are widened as equal ends only where the range is too narrow for its magnitude, whatever
// tick part was asked for: parts too fine to draw give way to the tables.
TEST(AxisLinearTest, TinyTickPartsDoNotWidenFixedEnds) {
    struct Case {
        double tickPart;
        AxisEnds given, expected;
    };
    const Case cases[] = {
        {1E-12, {3, 97}, {3, 97}},
        {1E-15, {3, 97}, {3, 97}},
        {1E-300, {3, 97}, {3, 97}},
        {0.05, {1E16, 1E16 + 2}, {0, 2E16}},  // narrow for its magnitude
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tickPart);
        AxisScaleState state;
        state.AutoTicks = false;
        state.StartEnd = AxFixed;
        state.StopEnd = AxFixed;
        state.Parts = {c.tickPart, 0.1, 0.5};
        const AxisEnds ends = CalculateLinearEnds(state, c.given);
        EXPECT_EQ(ends, c.expected);
        const AxisTickDivision d = BuildLinearTicks(state, ends, Options());
        EXPECT_GE(d.Labels.size(), 2u);
    }
}

TEST(AxisLinearTest, ZeroLabelLeftOutWhereAnAxisCrosses) {
    auto options = Options();
    options.SkipZeroLabel = true;
    EXPECT_EQ(LabelTexts(Calculate(AxNormal, -10, 10, AxAutoRange, AxAutoRange, options).Ticks), "-10 -5 5 10");
    // Only where 0 lies inside: at the stop end the label stays.
    EXPECT_EQ(LabelTexts(Calculate(AxNormal, -10, 0, AxAutoRange, AxAutoRange, options).Ticks), "-10 -8 -6 -4 -2 0");
    options.ShowScaleLabels = false;
    const Scale hidden = Calculate(AxNormal, 0, 1E6, AxAutoRange, AxAutoRange, options);
    EXPECT_TRUE(hidden.Ticks.Labels.empty());
    EXPECT_TRUE(hidden.Ticks.ExponentLabel.empty());
    EXPECT_EQ(hidden.Ticks.TickCount, 51);
}

TEST(AxisLinearTest, LabelsUseTheLocaleSeparator) {
    TFormatSettingsGuard guard;
    FormatSettings().DecimalSeparator = ',';
    EXPECT_EQ(LabelTexts(Calculate(AxNormal, 0, 1).Ticks), "0,0 0,2 0,4 0,6 0,8 1,0");
}

}  // namespace
