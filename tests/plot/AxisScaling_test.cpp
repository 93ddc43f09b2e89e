// The scalings behind one interface: each scaling value reaches its own unit, a date-time scaling
// keeps its calendar steps and scales ranges outside the calendar linearly.

#include "plot/AxisScaling.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/datetime.h"
#include "platform/rtl/exceptions.h"
#include "plot/AxisDateTime.h"
#include "plot/AxisLinear.h"
#include "tests/plot/axis_scale_fixture.h"

namespace {

// Ends widen the range to the steps of the scaling: 0.3..97 becomes 0..100 with ticks every 20,
// 3..700 becomes the decades 1..1000, and the date range becomes whole years.
TEST(AxisScalingTest, EachScalingRoundsAndDividesItsOwnWay) {
    struct Case {
        TZyAxScaling scaling;
        double start, stop;
        AxisEnds ends;
        const char* labels;
    };
    const Case cases[] = {
        {AxNormal, 0.3, 97, {0, 100}, "0 20 40 60 80 100"},
        {AxLog, 3, 700, {1, 1000}, "1 10 100 1000"},
        {AxLogEE, 0.01, 10, {0.01, 10}, "10\\+ -2 10\\+ -1 10\\+ 0 10\\+ 1"},
        {AxDateTime,
         EncodeDate(2003, 1, 15),
         EncodeDate(2005, 11, 20),
         {EncodeDate(2003, 1, 1), EncodeDate(2006, 1, 1)},
         "2003 2004 2005"},
        // Unusable ranges take the default ends of their scaling first.
        {AxNormal, 5, 1, {0, 100}, "0 20 40 60 80 100"},
        {AxLog, 5, 1, {1, 10}, "1 10"},
    };
    for (const Case& c : cases) {
        const CalculatedScale s = CalculateScale(c.scaling, c.start, c.stop);
        EXPECT_EQ(s.Ends, c.ends) << c.labels;
        EXPECT_EQ(LabelTexts(s.Ticks), c.labels);
        // Whatever the scaling, the first and last ticks sit on the two ends of the axis length
        // kScaleLength.
        EXPECT_EQ(s.Ticks.TickPositions.front(), 0) << c.labels;
        EXPECT_EQ(s.Ticks.TickPositions.back(), kScaleLength) << c.labels;
    }
}

TEST(AxisScalingTest, UnknownScalingIsRefused) {
    // The unary plus turns both captureless lambdas into function pointers, so the braced list has
    // one element type. Values 4 and 200 are refused with the same message as a scale without a
    // transform.
    for (const auto& use : {+[] { MakeAxisScaling(static_cast<TZyAxScaling>(4)); },
                            +[] { MakeAxisScaling(static_cast<TZyAxScaling>(200)); }}) {
        try {
            use();
            ADD_FAILURE() << "no exception";
        } catch (const EConvertError& e) {
            EXPECT_STREQ(e.what(), "Axis scaling not supportet");
        }
    }
}

// The map of an axis converts as its scaling says: date-time axes are linear in day numbers.
TEST(AxisScalingTest, EachScalingHandsTheTransformOfItsMap) {
    struct Case {
        TZyAxScaling scaling;
        double value;
        int pixel;
    };
    // Start and LogStart keep their defaults, under which the pixel is the value, or its decade,
    // over 0.01: 100 gives 2 / 0.01 = 200, 0.1 gives -1 / 0.01 = -100, below the axis but not
    // clamped.
    const Case cases[] = {{AxNormal, 1.0, 100}, {AxLog, 100.0, 200}, {AxLogEE, 0.1, -100}, {AxDateTime, 2.5, 250}};
    for (const Case& c : cases) {
        const auto object = MakeAxisScaling(c.scaling);
        AxisScale s;
        // s points into object, which lives only for this iteration.
        s.Transform = &object->Transform();
        s.ValuePerPixel = 0.01;
        s.AxisLength = 300;
        EXPECT_EQ(s.ValueToPixel(c.value), c.pixel) << static_cast<int>(c.scaling);
        EXPECT_DOUBLE_EQ(s.PixelToValue(c.pixel), c.value) << static_cast<int>(c.scaling);
    }
}

// Outside the calendar a date-time axis is scaled as a linear one, exponent label included; the
// calendar steps it chose before stay until a range within the calendar comes again.
TEST(AxisScalingTest, DateTimeOutsideTheCalendarIsScaledLinearly) {
    // One scaling object serves every step, because it keeps the calendar steps of its last
    // CalculateEnds call.
    const auto scaling = MakeAxisScaling(AxDateTime);
    AxisScaleState state;
    state.Scaling = AxDateTime;
    const AxisTickOptions options = ScaleOptions();
    // A span of about six weeks picks month labels.
    const AxisEnds months = scaling->CalculateEnds(state, {EncodeDate(2003, 3, 10), EncodeDate(2003, 4, 25)}, false);
    ASSERT_NE(scaling->CalendarSteps(), nullptr);
    const DateTimeSteps steps = *scaling->CalendarSteps();
    EXPECT_EQ(steps.LabelRegion, rgMonth);
    EXPECT_EQ(scaling->StepsTickCount(), steps.TickCount);
    EXPECT_EQ(scaling->BuildTicks(state, months, options).TickCount, steps.TickCount);

    AxisScaleState linear;
    // 1.03E9 days lies outside the calendar; the linear calculation on a fresh state gives the
    // ends the date-time scaling must match.
    const AxisEnds expected = CalculateLinearEnds(linear, {0.0, 1.03E9});
    const AxisEnds ends = scaling->CalculateEnds(state, {0.0, 1.03E9}, false);
    EXPECT_EQ(ends, expected);
    // Outside the calendar StepsTickCount reports none, yet CalendarSteps still returns the month
    // steps of the first range.
    EXPECT_EQ(scaling->StepsTickCount(), std::nullopt);
    EXPECT_EQ(*scaling->CalendarSteps(), steps);
    EXPECT_TRUE(state.ShowExponent);
    const AxisTickDivision ticks = scaling->BuildTicks(state, ends, options);
    const AxisTickDivision linearTicks = BuildLinearTicks(linear, expected, options);
    EXPECT_EQ(ticks.TickPositions, linearTicks.TickPositions);
    EXPECT_EQ(LabelTexts(ticks), LabelTexts(linearTicks));
    EXPECT_EQ(ticks.ExponentLabel,
              "\xC2\xB7"
              "10\\+9");
    // The linear fallback leaves state.Scaling at AxDateTime, so the next range is judged as a
    // date-time one again.
    EXPECT_EQ(state.Scaling, AxDateTime);

    // Back in the calendar: calendar steps, and only an exponent below the range shows.
    scaling->CalculateEnds(state, {EncodeDate(2003, 1, 15), EncodeDate(2005, 11, 20)}, false);
    // Almost three years pick year labels, and coming back into the calendar clears the
    // ShowExponent set above.
    EXPECT_EQ(scaling->CalendarSteps()->LabelRegion, rgYear);
    EXPECT_FALSE(state.ShowExponent);
    EXPECT_NE(scaling->StepsTickCount(), std::nullopt);
}

// Ticks come in drawing order and never leave the line, an axis without room included.
TEST(AxisScalingTest, TicksStayOnTheLineInDrawingOrder) {
    struct Case {
        TZyAxScaling scaling;
        double start, stop;
    };
    const Case cases[] = {
        {AxNormal, 0, 100},         {AxLog, 1, 100},
        {AxLogEE, 3, 700},          {AxDateTime, EncodeDate(2003, 1, 15), EncodeDate(2004, 1, 15)},
        {AxDateTime, -5.75, -3.25}, {AxDateTime, 0, 1E9},  // outside the calendar
    };
    for (const Case& c : cases) {
        // Lengths 0 and 1 leave no room between ticks, so positions may repeat and are checked
        // only as non-decreasing.
        for (int length : {0, 1, kScaleLength}) {
            for (TZyAxisOrientation orientation : {AxHorizontal, AxVertical}) {
                AxisTickOptions options = ScaleOptions(orientation, c.scaling != AxDateTime && length == 1);
                options.AxisLength = length;
                const CalculatedScale s = CalculateScale(c.scaling, c.start, c.stop, AxAutoRange, AxAutoRange, options);
                // The text names scaling, start, length and orientation, telling the 36 runs of
                // the loops apart.
                const std::string what = std::to_string(c.scaling) + " " + std::to_string(c.start) + " length " +
                                         std::to_string(length) + (orientation == AxVertical ? " vertical" : "");
                const auto& pos = s.Ticks.TickPositions;
                ASSERT_GE(pos.size(), 2u) << what;
                EXPECT_EQ(pos.front(), 0) << what;
                EXPECT_EQ(pos.back(), length) << what;
                for (std::size_t i = 1; i < pos.size(); ++i) EXPECT_LE(pos[i - 1], pos[i]) << what << " at " << i;
                for (const AxisTickLabel& l : s.Ticks.Labels) {
                    EXPECT_GE(l.Offset, 0) << what << " " << l.Text;
                    EXPECT_LE(l.Offset, length) << what << " " << l.Text;
                }
            }
        }
    }
}

TEST(AxisScalingTest, OnlyTheDateTimeScalingHasCalendarSteps) {
    for (const TZyAxScaling scaling : {AxNormal, AxLog, AxLogEE}) {
        const auto object = MakeAxisScaling(scaling);
        AxisScaleState state;
        state.Scaling = scaling;
        // The range that gives the date-time scaling year steps still leaves these scalings
        // without calendar steps.
        object->CalculateEnds(state, {EncodeDate(2003, 1, 15), EncodeDate(2005, 11, 20)}, false);
        EXPECT_EQ(object->CalendarSteps(), nullptr) << static_cast<int>(scaling);
        EXPECT_EQ(object->StepsTickCount(), std::nullopt) << static_cast<int>(scaling);
    }
}

}  // namespace
