// Logarithmic scaling: ends moved out to decades, decade and minor ticks, decade labels.

#include "plot/AxisLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/rtl/formatsettings.h"
#include "tests/plot/axis_scale_fixture.h"

namespace {

// Tick positions run from 0 to this length in every case below.
constexpr int kLength = kScaleLength;

using Scale = CalculatedScale;

AxisTickOptions Options(TZyAxisOrientation orientation = AxHorizontal) { return ScaleOptions(orientation); }

// Both ends follow the data unless a rule is passed.
Scale Calculate(TZyAxScaling scaling, double start, double stop, TZyAxEnd startEnd = AxAutoRange,
                TZyAxEnd stopEnd = AxAutoRange, const AxisTickOptions& options = Options()) {
    return CalculateScale(scaling, start, stop, startEnd, stopEnd, options);
}

TEST(AxisLogTest, LogRanges) {
    // decades is the expected TickCount and ticks the expected number of positions; a null labels
    // skips the label check for ranges with too many labels to list.
    struct Case {
        TZyAxScaling scaling;
        double start, stop;
        TZyAxEnd ends;
        AxisEnds expected;
        int decades;
        std::size_t ticks;
        const char* labels;
    };
    const Case cases[] = {
        {AxLog, 3, 700, AxAutoRange, {1, 1000}, 3, 28, "1 10 100 1000"},
        {AxLogEE, 0.01, 10, AxAutoRange, {0.01, 10}, 3, 28, "10\\+ -2 10\\+ -1 10\\+ 0 10\\+ 1"},
        {AxLog, 2, 2, AxAutoRange, {0.1, 10}, 2, 19, "0.1 1 10"},     // a decade on each side
        {AxLog, 5, 1, AxAutoRange, {1, 10}, 1, 10, "1 10"},           // reversed
        {AxLog, 0, 50, AxAutoRange, {1E-10, 100}, 12, 109, nullptr},  // start 0 -> 1E-10
        {AxLog, -3, -1, AxAutoRange, {1E-10, 1}, 10, 91, nullptr},
        {AxLog, 1E-25, 1E-24, AxFixed, {1E-25, 1E-24}, 1, 10, "1E-25 1E-24"},
        // Fixed ends of at least a decade stay (to a tenth of their decade); the minor ticks keep
        // to the decades, and only the ends a power of ten cannot name go without a label.
        {AxLog, 3, 2000, AxFixed, {3, 2000}, 3, 27, "3 10 100 1000 2000"},
        {AxLogEE, 3, 2000, AxFixed, {3, 2000}, 3, 27, "10\\+ 1 10\\+ 2 10\\+ 3"},
    };
    for (const auto& c : cases) {
        // The one end rule in each case applies to both ends.
        const Scale s = Calculate(c.scaling, c.start, c.stop, c.ends, c.ends);
        const std::string what = std::to_string(c.start) + ".." + std::to_string(c.stop);
        EXPECT_DOUBLE_EQ(s.Ends.Start, c.expected.Start) << what;
        EXPECT_DOUBLE_EQ(s.Ends.Stop, c.expected.Stop) << what;
        // Logarithmic scales always use the parts {0.1, 1, 1}, whatever the range.
        EXPECT_EQ(s.State.Parts, (AxisStepParts{0.1, 1, 1})) << what;
        // Each whole decade holds nine positions and one more closes the line: 1 .. 1000 spans 3
        // decades, so 3·9+1 = 28 positions; 0.1 .. 10 gives 2·9+1 = 19.
        EXPECT_EQ(s.Ticks.TickCount, c.decades) << what;
        EXPECT_EQ(s.Ticks.TickPositions.size(), c.ticks) << what;
        if (c.labels) {
            EXPECT_EQ(LabelTexts(s.Ticks), c.labels) << what;
        }
        EXPECT_EQ(s.Ticks.TickPositions.front(), 0) << what;
        EXPECT_EQ(s.Ticks.TickPositions.back(), kLength) << what;
        // Positions must rise strictly, with no two minor ticks on one pixel.
        for (std::size_t i = 1; i < s.Ticks.TickPositions.size(); ++i)
            EXPECT_LT(s.Ticks.TickPositions[i - 1], s.Ticks.TickPositions[i]) << what;
    }
    // Decades and ends are the major ticks, whichever way the axis counts.
    for (const bool vertical : {false, true}) {
        const auto options = Options(vertical ? AxVertical : AxHorizontal);
        const Scale s = Calculate(AxLog, 3, 2000, AxFixed, AxFixed, options);
        const auto& pos = s.Ticks.TickPositions;
        for (std::size_t i = 0; i < pos.size(); ++i) {
            // log10 of the value at a tick is a whole number at a decade; the tolerance reuses
            // ValuePerPixel as a bound in decades.
            const double decades = std::log10(s.Map.PixelToValue(pos[i]));
            const bool decade = std::fabs(decades - std::nearbyint(decades)) <= s.Ticks.ValuePerPixel;
            // The first and last positions are major because they are the fixed ends 3 and 2000,
            // not decades.
            const bool end = i == 0 || i + 1 == pos.size();
            EXPECT_EQ(s.Ticks.MajorTickFlags[i], decade || end) << i << (vertical ? " vertical" : "");
        }
    }
    // Auto ends move 3 .. 700 out to 1 .. 1000, so the decades fall on indices 0, 9, 18 and 27.
    const Scale s = Calculate(AxLog, 3, 700);
    for (std::size_t i = 0; i < s.Ticks.MajorTickFlags.size(); ++i)
        EXPECT_EQ(s.Ticks.MajorTickFlags[i], i % 9 == 0) << i;
    // Position 1 is the first minor tick after 1 (value 2), and position 10 is the first minor
    // tick after 10 (value 20).
    EXPECT_EQ(s.Ticks.TickPositions[1], s.Map.ValueToPixel(2.0));
    EXPECT_EQ(s.Ticks.TickPositions[10], s.Map.ValueToPixel(20.0));
}

TEST(AxisLogTest, LabelsUseTheLocaleSeparator) {
    TFormatSettingsGuard guard;
    FormatSettings().DecimalSeparator = ',';
    EXPECT_EQ(LabelTexts(Calculate(AxLog, 0.001, 0.1).Ticks), "0,001 0,01 0,1");
}

TEST(AxisLogTest, DecadeLabels) {
    EXPECT_EQ(DecadeLabel(AxLog, -3), "0.001");
    EXPECT_EQ(DecadeLabel(AxLog, 0), "1");
    EXPECT_EQ(DecadeLabel(AxLog, 3), "1000");
    // Down to 10^-18 the decade is written out in full; from 10^-19 it switches to E notation.
    EXPECT_EQ(DecadeLabel(AxLog, -18), "0.000000000000000001");
    EXPECT_EQ(DecadeLabel(AxLog, -19), "1E-19");
    EXPECT_EQ(DecadeLabel(AxLogEE, -2), "10\\+ -2");
}

}  // namespace
