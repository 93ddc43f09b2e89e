/*
 * Checks how an AxisScale turns values into pixel offsets and back. The Linear and Log helpers
 * fill the public fields directly, so each case fixes transform, start, value per pixel, length
 * and direction without any scaling object. The cases cover round trips, rounding, the
 * kOffsetLimit clamp for far or unplaceable input, refusal under NoAxisTransform, and the
 * ValuePerPixelOf division.
 */
#include "plot/AxisScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/rtl/exceptions.h"
#include "plot/AxisLinear.h"
#include "plot/AxisLog.h"
#include "plot/AxisScaling.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// Far values come out as plus or minus this bound, or as the length minus it on a backward axis.
constexpr int kLimit = AxisScale::kOffsetLimit;

AxisScale Linear(double start, double vpp, int length, bool forward) {
    AxisScale s;
    s.Transform = &LinearTransform;
    s.Start = start;
    s.ValuePerPixel = vpp;
    s.AxisLength = length;
    s.Forward = forward;
    return s;
}

// LogStart is counted in decades: Log(-2, 0.02, 200, true) maps 1 to (0 - (-2)) / 0.02 = 100.
AxisScale Log(double logStart, double vpp, int length, bool forward) {
    AxisScale s = Linear(0.0, vpp, length, forward);
    s.Transform = &LogTransform;
    s.LogStart = logStart;
    return s;
}

TEST(AxisScaleTest, DirectionFollowsOrientationAndTwist) {
    EXPECT_TRUE(CountsForward(AxHorizontal, false));
    EXPECT_FALSE(CountsForward(AxHorizontal, true));
    EXPECT_FALSE(CountsForward(AxVertical, false));
    EXPECT_TRUE(CountsForward(AxVertical, true));
    EXPECT_EQ(OrientationOf(AxBottomPos), AxHorizontal);
    EXPECT_EQ(OrientationOf(AxTopPos), AxHorizontal);
    EXPECT_EQ(OrientationOf(AxLeftPos), AxVertical);
    EXPECT_EQ(OrientationOf(AxRightPos), AxVertical);
    EXPECT_EQ(OrientationOf(AxFreeFloating), AxVertical);
}

TEST(AxisScaleTest, ValuesAndPixelsBothWays) {
    struct Case {
        AxisScale scale;
        double value;
        int pixel;
    };
    // A backward axis counts from its far end: 10 / 0.5 = 20 forward, 200 - 20 = 180 backward. The
    // halves 2.5 and 3.5 round to the even pixels 2 and 4.
    const Case cases[] = {
        {Linear(0, 0.5, 200, true), 10, 20},                                        // untwisted horizontal
        {Linear(0, 0.5, 200, false), 10, 180},                                      // untwisted vertical: from the top
        {Linear(-50, 0.25, 400, true), 0, 200}, {Linear(0, 1, 100, true), 2.5, 2},  // halves to the even neighbour
        {Linear(0, 1, 100, true), 3.5, 4},      {Log(0, 0.01, 300, true), 100, 200},
        {Log(0, 0.01, 300, false), 100, 100},   {Log(-2, 0.02, 200, true), 1, 100},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.scale.ValueToPixel(c.value), c.pixel) << c.value;
        // Back to the value of the pixel, and again to the same pixel.
        const double back = c.scale.PixelToValue(c.pixel);
        EXPECT_EQ(c.scale.ValueToPixel(back), c.pixel) << c.value;
    }
    // Exact values are checked only where the pixel is a whole number of steps: 20 * 0.5 = 10, and
    // 10 to the power 200 * 0.01 = 100.
    EXPECT_DOUBLE_EQ(Linear(0, 0.5, 200, true).PixelToValue(20), 10.0);
    EXPECT_DOUBLE_EQ(Log(0, 0.01, 300, true).PixelToValue(200), 100.0);
}

TEST(AxisScaleTest, EveryInputGivesABoundedPixel) {
    const double nan = std::nan("");
    struct Case {
        const char* what;
        AxisScale scale;
        double value;
        int pixel;
    };
    // Backward axes of 300 and 100 put unplaceable values at 301 and 101. An infinite value per
    // pixel gives offset 0, which a backward axis of 100 turns into 100. Both 1.7e308 - (-1.7e308)
    // and 1 / 1e-300 leave the range of offsets and are clamped.
    const Case cases[] = {
        // Unplaceable values lie one pixel beyond the Start end, whichever way the axis counts.
        {"log zero, forward", Log(0, 0.01, 300, true), 0.0, -1},
        {"log negative, backward", Log(0, 0.01, 300, false), -5.0, 301},
        {"log NaN, backward", Log(0, 0.01, 300, false), nan, 301},
        {"linear NaN, forward", Linear(0, 1, 100, true), nan, -1},
        {"linear NaN, backward", Linear(0, 1, 100, false), nan, 101},
        // Far values are clamped, never converted unchecked.
        {"huge", Linear(0, 1, 100, true), 1e300, kLimit},
        {"huge negative", Linear(0, 1, 100, true), -1e300, -kLimit},
        {"infinity", Linear(0, 1, 100, true), kInf, kLimit},
        {"infinity backward", Linear(0, 1, 100, false), kInf, 100 - kLimit},
        {"minus infinity", Linear(0, 1, 100, true), -kInf, -kLimit},
        {"overflowing difference", Linear(-1.7e308, 1, 100, true), 1.7e308, kLimit},
        {"tiny value per pixel", Linear(0, 1e-300, 100, true), 1.0, kLimit},
        {"log infinity", Log(0, 0.01, 300, true), kInf, kLimit},
        // A degenerate value per pixel puts values on their side of Start or at it.
        {"zero per pixel, above", Linear(5, 0, 100, true), 6.0, kLimit},
        {"zero per pixel, below", Linear(5, 0, 100, true), 4.0, -kLimit},
        {"zero per pixel, at start", Linear(5, 0, 100, true), 5.0, 0},
        {"infinite per pixel", Linear(5, kInf, 100, false), 6.0, 100},
        {"NaN per pixel", Linear(5, nan, 100, true), 6.0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.scale.ValueToPixel(c.value), c.pixel) << c.what;
}

// A scale that no scaling gave a transform converts nothing.
TEST(AxisScaleTest, ScaleWithoutScalingIsRefused) {
    // ValueToPixel, PixelToValue and AxisMap::FiniteToOffsets all throw EConvertError here, and a
    // default-built AxisScale does too, so a scale needs a transform before it converts.
    AxisScale s = Linear(0, 1, 100, true);
    s.Transform = &NoAxisTransform;
    try {
        s.ValueToPixel(1.0);
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "Axis scaling not supportet");
    }
    EXPECT_THROW(s.PixelToValue(1), EConvertError);
    const double values[] = {1.0, 2.0};
    int offsets[2];
    EXPECT_THROW(AxisMap(s).FiniteToOffsets(values, 2, offsets), EConvertError);
    EXPECT_THROW(AxisScale().ValueToPixel(1.0), EConvertError);
}

TEST(AxisScaleTest, DateTimeIsLinearInDays) {
    // Ten days past Start at 0.25 per pixel give 10 / 0.25 = 40, so day numbers are scaled as
    // plain linear values.
    AxisScale s = Linear(37636.0, 0.25, 400, true);
    s.Transform = &MakeAxisScaling(AxDateTime)->Transform();
    EXPECT_EQ(s.ValueToPixel(37646.0), 40);
    EXPECT_DOUBLE_EQ(s.PixelToValue(40), 37646.0);
}

TEST(AxisScaleTest, OverflowingLogPowerIsTheUndefinedValue) {
    // 300 + 50 * 1 = 350 decades is beyond a double, and PixelToValue returns 1.7e308 instead of
    // infinity.
    EXPECT_EQ(Log(300, 1, 100, true).PixelToValue(50), 1.7e308);
    // The range is divided by the length, 10 / 4 = 2.5; with a length of 0 the range itself comes
    // back rather than a division by zero.
    EXPECT_EQ(ValuePerPixelOf(10.0, 0), 10.0);
    EXPECT_EQ(ValuePerPixelOf(10.0, 4), 2.5);
}

}  // namespace
