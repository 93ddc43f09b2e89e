#include "plot/AxisDateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/rtl/datetime.h"
#include "platform/rtl/formatsettings.h"

namespace {

constexpr int kLength = 600;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return EncodeDateTime(y, mo, d, h, mi, s, ms);
}

AxisTickOptions Options(TZyAxisOrientation orientation = AxHorizontal) {
    AxisTickOptions o;
    o.AxisLength = kLength;
    o.Orientation = orientation;
    // Labels centred on their anchor, as the axis places them below or above a horizontal line.
    o.MeasureLabel = [](const std::string& text) {
        const int width = 7 * static_cast<int>(text.size());
        return LabelExtent{-width / 2, width};
    };
    return o;
}

struct Axis {
    DateTimeSteps Steps;
    AxisEnds Ends;
    AxisTickDivision Ticks;
};

Axis Calculate(TDateTime start, TDateTime stop, bool zoomed = false, const AxisTickOptions& options = Options()) {
    Axis a;
    const auto ends = ChooseDateTimeSteps(a.Steps, {start, stop}, zoomed);
    EXPECT_TRUE(ends.has_value());
    a.Ends = ends.value_or(AxisEnds{start, stop});
    a.Ticks = BuildDateTimeTicks(a.Steps, a.Ends, options);
    return a;
}

std::vector<std::string> Texts(const AxisTickDivision& d) {
    std::vector<std::string> texts;
    for (const auto& l : d.Labels) texts.push_back(l.Text);
    return texts;
}

std::vector<std::string> FirstTexts(const AxisTickDivision& d, std::size_t n) {
    std::vector<std::string> texts = Texts(d);
    if (texts.size() > n) texts.resize(n);
    return texts;
}

std::vector<int> MajorPositions(const AxisTickDivision& d) {
    std::vector<int> positions;
    for (std::size_t i = 0; i < d.TickPositions.size(); ++i)
        if (d.MajorTickFlags[i]) positions.push_back(d.TickPositions[i]);
    return positions;
}

std::string Steps(const DateTimeSteps& s) {
    return std::to_string(s.LabelRegion) + "/" + std::to_string(s.TickRegion) + " " + std::to_string(s.DTTickStep) +
           "," + std::to_string(s.DTMajorStep) + "," + std::to_string(s.DTLabelStep);
}

// ---- spans from a millisecond to centuries on a 600-pixel axis ---------------------------------

struct SpanCase {
    const char* Name;
    TDateTime Start, Stop;
    const char* Steps;  // label region / tick region, tick, major and label steps
    TDateTime SnappedStart, SnappedStop;
    int TickCount;
    std::vector<std::string> FirstLabels;
};

TEST(DateTimeAxis, SpansFromMilliSecondsToCenturiesGetTheirCalendarSteps) {
    const TDateTime t0 = At(2003, 1, 15, 10, 30, 0, 130);
    const TDateTime day = At(2003, 1, 15, 10, 17);
    const std::vector<SpanCase> cases = {
        {"1 ms",
         t0,
         IncMilliSecond(t0, 1),
         "6/6 1,2,2",
         t0,
         At(2003, 1, 15, 10, 30, 0, 132),
         3,
         {"10:30:00.13", "10:30:00.132"}},
        // 50 ms snap to 100 ms, whose steps keep them.
        {"50 ms",
         t0,
         IncMilliSecond(t0, 50),
         "6/6 5,100,100",
         At(2003, 1, 15, 10, 30, 0, 100),
         At(2003, 1, 15, 10, 30, 0, 200),
         21,
         {"10:30:00.1", "10:30:00.2"}},
        // A second snaps to a second and a half, which takes the steps of two seconds.
        {"1 s",
         t0,
         IncSecond(t0, 1),
         "5/6 100,1000,1",
         At(2003, 1, 15, 10, 30),
         At(2003, 1, 15, 10, 30, 2),
         21,
         {"10:30:00", "10:30:01", "10:30:02"}},
        // A minute snaps to a minute and a half, and that to two minutes, whose steps keep them.
        {"1 min",
         At(2003, 1, 15, 10, 30, 20),
         At(2003, 1, 15, 10, 31, 20),
         "4/5 5,60,1",
         At(2003, 1, 15, 10, 30),
         At(2003, 1, 15, 10, 32),
         25,
         {"10:30", "10:31", "10:32"}},
        {"1 h",
         day,
         IncHour(day, 1),
         "4/4 1,15,30",
         At(2003, 1, 15, 10, 15),
         At(2003, 1, 15, 11, 30),
         76,
         {"10:30", "11:00", "11:30"}},
        {"1 day",
         day,
         IncDay(day, 1),
         "3/3 1,6,4",
         At(2003, 1, 15, 6),
         At(2003, 1, 16, 12),
         31,
         {"12:00", "00:00", "12:00"}},
        {"3 days",
         day,
         IncDay(day, 3),
         "2/3 1,12,1",
         At(2003, 1, 15),
         At(2003, 1, 18, 12),
         85,
         {"1/15", "1/16", "1/17", "1/18"}},
        {"2 weeks", day, IncDay(day, 14), "2/2 7,1,1", At(2003, 1, 15), At(2003, 1, 30), 16, {"1/20", "1/27"}},
        {"2 months",
         day,
         At(2003, 3, 15, 10, 17),
         "1/2 1,1,1",
         At(2003, 1, 1),
         At(2003, 4, 1),
         91,
         {"January", "February", "March"}},
        {"1 year",
         day,
         At(2004, 1, 15, 10, 17),
         "1/1 1,3,3",
         At(2003, 1, 1),
         At(2004, 4, 1),
         16,
         {"Jan", "Apr", "Jul", "Oct", "Jan", "Apr"}},
        {"10 years",
         day,
         At(2013, 1, 15, 10, 17),
         "0/0 1,5,5",
         At(2000, 1, 1),
         At(2015, 1, 1),
         16,
         {"2000", "2005", "2010", "2015"}},
        {"200 years",
         At(1850, 1, 15, 10, 17),
         At(2050, 1, 15, 10, 17),
         "0/0 10,50,100",
         At(1850, 1, 1),
         At(2100, 1, 1),
         26,
         {"1900", "2000", "2100"}},
    };
    for (const SpanCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const Axis a = Calculate(c.Start, c.Stop);
        EXPECT_EQ(Steps(a.Steps), c.Steps);
        EXPECT_NEAR(a.Ends.Start, c.SnappedStart, 1E-9);
        EXPECT_NEAR(a.Ends.Stop, c.SnappedStop, 1E-9);
        EXPECT_EQ(a.Steps.TickCount, c.TickCount);
        const AxisTickDivision& d = a.Ticks;
        ASSERT_EQ(d.TickCount, c.TickCount);
        EXPECT_EQ(d.TickPositions.front(), 0);
        EXPECT_EQ(d.TickPositions.back(), kLength);
        for (std::size_t i = 1; i < d.TickPositions.size(); ++i) EXPECT_LE(d.TickPositions[i - 1], d.TickPositions[i]);
        EXPECT_EQ(FirstTexts(d, c.FirstLabels.size()), c.FirstLabels);
        // Snapped ends are settled: a second calculation keeps them and their steps.
        DateTimeSteps again;
        EXPECT_EQ(ChooseDateTimeSteps(again, a.Ends, false), a.Ends);
        EXPECT_EQ(again, a.Steps);
    }
}

TEST(DateTimeAxis, TickPositionsFollowTheDayNumbers) {
    // Whole seconds of two seconds: majors every 1000 ms, 300 pixels apart, ticks every 100 ms.
    const Axis a = Calculate(At(2003, 1, 15, 10, 30, 0, 130), At(2003, 1, 15, 10, 30, 1, 130));
    EXPECT_EQ(MajorPositions(a.Ticks), (std::vector<int>{0, 300, 600}));
    EXPECT_EQ(a.Ticks.TickPositions[1], 30);
    EXPECT_NEAR(a.Ticks.ValuePerPixel, 2.0 / SecsPerDay / kLength, 1E-14);
}

// Before and after 30 December 1899 alike: the snapped ends hold the range in day numbers, a
// second calculation keeps them, and every tick and label lies on the line.
TEST(DateTimeAxis, SnappedEndsHoldTheRangeAndTheTicksReachBothEnds) {
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> start(-73000.0, 73000.0);  // 1700 to 2099
    std::uniform_real_distribution<double> decades(-8.0, 4.9);        // a millisecond to two centuries
    for (int i = 0; i < 4000; ++i) {
        const AxisEnds e{start(random), 0.0};
        const AxisEnds range{e.Start, e.Start + std::pow(10.0, decades(random))};
        const bool zoomed = i % 3 == 0;
        const TZyAxisOrientation orientation = i % 2 ? AxVertical : AxHorizontal;
        SCOPED_TRACE(std::to_string(range.Start) + " .. " + std::to_string(range.Stop) + (zoomed ? " zoomed" : "") +
                     (orientation == AxVertical ? " vertical" : ""));
        DateTimeSteps s;
        const auto ends = ChooseDateTimeSteps(s, range, zoomed);
        ASSERT_TRUE(ends);
        EXPECT_LE(ends->Start, range.Start);
        EXPECT_GE(ends->Stop, range.Stop);
        const AxisTickDivision d = BuildDateTimeTicks(s, *ends, Options(orientation));
        ASSERT_GE(d.TickCount, 2);
        EXPECT_EQ(d.TickPositions.front(), 0);
        EXPECT_EQ(d.TickPositions.back(), kLength);
        for (std::size_t k = 1; k < d.TickPositions.size(); ++k)
            ASSERT_LE(d.TickPositions[k - 1], d.TickPositions[k]) << "tick " << k;
        for (const AxisTickLabel& l : d.Labels) {
            EXPECT_GE(l.Offset, 0) << l.Text;
            EXPECT_LE(l.Offset, kLength) << l.Text;
        }
        // Zoomed ends align to ticks only, so a short zoomed span may hold no labelled tick.
        if (!zoomed) {
            EXPECT_FALSE(d.Labels.empty());
        }
        // Not more ticks than the axis has pixels to tell apart at a few per major step.
        EXPECT_LE(d.TickCount, 200);
        DateTimeSteps again;
        EXPECT_EQ(ChooseDateTimeSteps(again, *ends, zoomed), ends);
        EXPECT_EQ(again, s);
    }
}

// Ends calculated from the ends of the last calculation stay where they are, also where the
// snapped span selects coarser steps; a range too narrow to tell its ends apart is widened as
// equal ends are.
TEST(DateTimeAxis, RecalculatedEndsStayPut) {
    const std::vector<AxisEnds> cases = {
        {0.0, 100.0},
        {37600.0, 38000.0},
        {-100.0, 0.0},
        {-5.75, -3.25},
        {At(2003, 1, 15), At(2003, 3, 31)},
        {0.0, 1E-12},
        {-1.0, -1.0 + 1E-12},
        {At(2003, 1, 15, 10), At(2003, 1, 15, 10) + 1E-10},
    };
    for (const AxisEnds& e : cases) {
        SCOPED_TRACE(std::to_string(e.Start) + " .. " + std::to_string(e.Stop));
        DateTimeSteps s;
        const auto first = ChooseDateTimeSteps(s, e, false);
        ASSERT_TRUE(first);
        EXPECT_LE(first->Start, e.Start);
        EXPECT_GE(first->Stop, e.Stop);
        EXPECT_GE(s.TickCount, 2);
        DateTimeSteps again;
        EXPECT_EQ(ChooseDateTimeSteps(again, *first, false), first);
        EXPECT_EQ(again, s);
        const AxisTickDivision d = BuildDateTimeTicks(s, *first, Options());
        EXPECT_GE(d.Labels.size(), 1u);
    }
}

// ---- the worked examples of step choice and snapping -------------------------------------------

TEST(DateTimeAxis, EqualEndsBecomeOneSecondOfFiftyMilliSecondTicks) {
    const TDateTime t = At(2003, 1, 15, 10, 30, 5);
    const Axis a = Calculate(t, t);
    EXPECT_EQ(Steps(a.Steps), "6/6 50,500,1000");
    EXPECT_EQ(a.Ends.Start, t);
    EXPECT_NEAR(a.Ends.Stop, At(2003, 1, 15, 10, 30, 6), 1E-12);
    EXPECT_EQ(a.Steps.TickCount, 21);
}

TEST(DateTimeAxis, MonthlyTicksOverThreeYearsEndOnJanuaries) {
    const Axis a = Calculate(At(2003, 1, 15), At(2005, 11, 20));
    EXPECT_EQ(Steps(a.Steps), "0/1 1,12,1");
    EXPECT_EQ(a.Ends.Start, At(2003, 1, 1));
    EXPECT_EQ(a.Ends.Stop, At(2006, 1, 1));
    EXPECT_EQ(a.Steps.TickCount, 37);
    // Year numbers centred in their years, the one at the right end dropped.
    EXPECT_EQ(Texts(a.Ticks), (std::vector<std::string>{"2003", "2004", "2005"}));
    EXPECT_TRUE(a.Ticks.LabelsCentred);
    EXPECT_EQ(MajorPositions(a.Ticks), (std::vector<int>{0, 200, 400, 600}));
    EXPECT_EQ(a.Ticks.Labels[0].Offset, 100);
    EXPECT_EQ(a.Ticks.Labels[2].Offset, 500);
}

TEST(DateTimeAxis, YearSpansRoundHalfToEven) {
    DateTimeSteps s;
    // 4.5 years count 4, whose whole years snap to more than five: the steps of five to nine.
    ASSERT_TRUE(ChooseDateTimeSteps(s, {0.0, 1643.625}, false));
    EXPECT_EQ(Steps(s), "0/1 3,12,2");
    ASSERT_TRUE(ChooseDateTimeSteps(s, {0.0, 3469.875}, false));  // 9.5 years
    EXPECT_EQ(Steps(s), "0/0 1,5,5");
}

TEST(DateTimeAxis, ZoomedAxesAlignToTheTickStep) {
    DateTimeSteps s;
    // Two months of daily ticks: the first of the month only while not zoomed.
    const TDateTime a = At(2003, 1, 15, 10, 17);
    const TDateTime b = At(2003, 3, 15, 10, 17);
    EXPECT_EQ(ChooseDateTimeSteps(s, {a, b}, false), (AxisEnds{At(2003, 1, 1), At(2003, 4, 1)}));
    EXPECT_EQ(ChooseDateTimeSteps(s, {a, b}, true), (AxisEnds{At(2003, 1, 15), At(2003, 3, 16)}));
    EXPECT_EQ(s.TickCount, 61);
    // Seven years of quarterly ticks: Januaries, or quarter starts while zoomed.
    const TDateTime c = At(2003, 5, 15);
    const TDateTime d = At(2010, 5, 20);
    EXPECT_EQ(ChooseDateTimeSteps(s, {c, d}, false), (AxisEnds{At(2003, 1, 1), At(2011, 1, 1)}));
    EXPECT_EQ(ChooseDateTimeSteps(s, {c, d}, true), (AxisEnds{At(2003, 4, 1), At(2010, 7, 1)}));
    EXPECT_EQ(s.TickCount, 30);
}

TEST(DateTimeAxis, MilliSecondEndsAlignToTheMajorStep) {
    DateTimeSteps s;
    // 480 ms (steps of 250 ms) snap to 750 ms, whose steps are of 250 ms too.
    const auto ends = ChooseDateTimeSteps(s, {At(2003, 1, 15, 10, 30, 0, 130), At(2003, 1, 15, 10, 30, 0, 610)}, false);
    EXPECT_EQ(Steps(s), "6/6 25,250,500");
    ASSERT_TRUE(ends);
    EXPECT_NEAR(ends->Start, At(2003, 1, 15, 10, 30), 1E-12);
    EXPECT_NEAR(ends->Stop, At(2003, 1, 15, 10, 30, 0, 750), 1E-12);
    // The start is aligned also when the stop is aligned already.
    const auto aligned =
        ChooseDateTimeSteps(s, {At(2003, 1, 15, 10, 30, 0, 130), At(2003, 1, 15, 10, 30, 0, 500)}, false);
    ASSERT_TRUE(aligned);
    EXPECT_NEAR(aligned->Start, At(2003, 1, 15, 10, 30), 1E-12);
    EXPECT_EQ(aligned->Stop, At(2003, 1, 15, 10, 30, 0, 500));
}

TEST(DateTimeAxis, EndsBetweenMilliSecondsMoveOutToWholeOnes) {
    const TDateTime t0 = At(2003, 1, 15, 10, 30, 0, 130);
    const Axis a = Calculate(t0 + 0.2 / MSecsPerDay, t0 + 0.7 / MSecsPerDay);
    EXPECT_EQ(a.Ends.Start, t0);
    EXPECT_EQ(a.Ends.Stop, At(2003, 1, 15, 10, 30, 0, 132));
    EXPECT_EQ(a.Ticks.TickPositions, (std::vector<int>{0, 300, 600}));
}

// ---- dates before 30 December 1899 -------------------------------------------------------------

// The axis is linear in day numbers, and within a day before 1899 they run back in time: ends
// snap outwards in day numbers, so that they hold the requested ends.
TEST(DateTimeAxis, NegativeDayNumbersSnapOutwardsInDayNumbers) {
    DateTimeSteps s;
    // 29 December 1899, 06:00 lies between the day numbers of 28 and 29 December, 00:00.
    auto ends = ChooseDateTimeSteps(s, {-1.25, 14.0}, false);
    EXPECT_EQ(Steps(s), "2/2 7,1,1");
    EXPECT_EQ(ends, (AxisEnds{-2.0, 14.0}));
    ends = ChooseDateTimeSteps(s, {At(1899, 12, 28, 20), At(1899, 12, 29, 20)}, false);
    EXPECT_EQ(Steps(s), "3/3 1,6,4");
    ASSERT_TRUE(ends);
    EXPECT_EQ(ends->Start, -3.0);
    EXPECT_EQ(ends->Stop, At(1899, 12, 29, 18));
    EXPECT_EQ(s.TickCount, 31);
    // Ticks from -5.75 to -3.25 stand on the line, the midnights labelled with their days.
    const Axis a = Calculate(-5.75, -3.25);
    EXPECT_EQ(a.Ends, (AxisEnds{-6.0, -3.0}));
    EXPECT_EQ(a.Ticks.TickPositions.front(), 0);
    EXPECT_EQ(a.Ticks.TickPositions.back(), kLength);
    for (const AxisTickLabel& l : a.Ticks.Labels) {
        EXPECT_GE(l.Offset, 0) << l.Text;
        EXPECT_LE(l.Offset, kLength) << l.Text;
    }
    EXPECT_EQ(Texts(a.Ticks), (std::vector<std::string>{"12/24", "12/25", "12/26", "12/27"}));
}

TEST(DateTimeAxis, EqualNegativeEndsSpanTheSecondAfterThem) {
    DateTimeSteps s;
    const TDateTime t = At(1899, 12, 29, 6);
    const auto ends = ChooseDateTimeSteps(s, {t, t}, false);
    ASSERT_TRUE(ends);
    // One second on in day numbers, which is back in time before 1899: 05:59:59.
    EXPECT_EQ(ends->Start, t);
    EXPECT_NEAR(ends->Stop, At(1899, 12, 29, 5, 59, 59), 1E-12);
    EXPECT_EQ(s.TickCount, 21);
    EXPECT_EQ(ChooseDateTimeSteps(s, *ends, false), ends);
    const AxisTickDivision d = BuildDateTimeTicks(s, *ends, Options());
    EXPECT_EQ(Texts(d), (std::vector<std::string>{"06:00:00.0", "05:59:59.0"}));
}

TEST(DateTimeAxis, CenturiesAcrossEighteenNinetyNineTickOnJanuaries) {
    const Axis a = Calculate(At(1850, 1, 15), At(2050, 1, 15));
    const auto majors = MajorPositions(a.Ticks);
    ASSERT_EQ(majors.size(), 6u);
    EXPECT_EQ(majors[1], Round((At(1900, 1, 1) - a.Ends.Start) / a.Ticks.ValuePerPixel));
}

// ---- ranges the calendar cannot hold -----------------------------------------------------------

TEST(DateTimeAxis, RangesOutsideTheCalendarAreDeclinedAndKeepTheSteps) {
    DateTimeSteps s;
    ASSERT_TRUE(ChooseDateTimeSteps(s, {At(2003, 1, 15), At(2003, 3, 15)}, false));
    const DateTimeSteps before = s;
    const std::vector<AxisEnds> outside = {
        {0.0, 1E9},  // plain numbers
        {-1E9, 0.0},
        {0.0, kInf},
        {kNaN, 1.0},
        {-1E308, 1E308},
        {At(1, 3, 1), At(40, 1, 1)},                                             // a start aligned to year 0
        {At(9990, 6, 1), At(9999, 6, 1)},                                        // a stop aligned to year 10000
        {At(9999, 12, 31, 23, 59, 59, 999), At(9999, 12, 31, 23, 59, 59, 999)},  // one second past the last
    };
    for (const AxisEnds& e : outside) {
        SCOPED_TRACE(std::to_string(e.Start) + " .. " + std::to_string(e.Stop));
        EXPECT_FALSE(ChooseDateTimeSteps(s, e, false));
        EXPECT_EQ(s, before);
    }
    EXPECT_FALSE(IsCalendarRange({0.0, 1E9}));
    EXPECT_TRUE(IsCalendarRange({MinDateTime, MaxDateTime}));
}

TEST(DateTimeAxis, TicksWithoutUsableStepsStandAtTheEnds) {
    const DateTimeSteps never;
    const std::vector<AxisEnds> cases = {{At(2003, 1, 1), At(2004, 1, 1)}, {0.0, 1E9}, {0.0, kInf}, {kNaN, kNaN}};
    for (const AxisEnds& e : cases) {
        for (TZyAxisOrientation orientation : {AxHorizontal, AxVertical}) {
            const AxisTickDivision d = BuildDateTimeTicks(never, e, Options(orientation));
            EXPECT_EQ(d.TickCount, 2);
            // In drawing order, as every tick list.
            EXPECT_EQ(d.TickPositions, (TZyIntegerArray{0, kLength}));
            EXPECT_TRUE(d.Labels.empty());
        }
    }
    // No room on the axis: finite offsets all the same.
    AxisTickOptions none = Options();
    none.AxisLength = 0;
    const Axis a = Calculate(At(2003, 1, 1), At(2004, 1, 1), false, none);
    EXPECT_EQ(a.Ticks.TickCount, a.Steps.TickCount);
}

// ---- ticks and labels --------------------------------------------------------------------------

TEST(DateTimeAxis, MonthLabelsAreCentredInTheirMonths) {
    const Axis a = Calculate(At(2003, 3, 1), At(2003, 5, 1));
    const AxisTickDivision& d = a.Ticks;
    EXPECT_EQ(d.TickCount, 62);
    EXPECT_EQ(MajorPositions(d), (std::vector<int>{0, 305, 600}));
    EXPECT_EQ(Texts(d), (std::vector<std::string>{"March", "April"}));
    EXPECT_EQ(d.Labels[0].Offset, 152);
    EXPECT_EQ(d.Labels[1].Offset, 452);
    EXPECT_TRUE(a.Ticks.LabelsCentred);
    // A left-aligned label moves its centre, not its left edge, half-way.
    AxisTickOptions left = Options();
    left.MeasureLabel = [](const std::string& text) { return LabelExtent{0, 10 * static_cast<int>(text.size())}; };
    const Axis l = Calculate(At(2003, 3, 1), At(2003, 5, 1), false, left);
    EXPECT_EQ(l.Ticks.Labels[0].Offset, 152);  // centres at 25 and 330
}

TEST(DateTimeAxis, MoreThanThreeMonthsTakeTheShortNames) {
    const Axis a = Calculate(At(2003, 3, 1), At(2003, 6, 1));
    EXPECT_EQ(Texts(a.Ticks), (std::vector<std::string>{"Mar", "Apr", "May"}));
}

TEST(DateTimeAxis, VerticalLabelsStayBesideTheirTicks) {
    const Axis a = Calculate(At(2003, 3, 1), At(2003, 5, 1), false, Options(AxVertical));
    const AxisTickDivision& d = a.Ticks;
    EXPECT_FALSE(a.Ticks.LabelsCentred);
    // Drawing order: from the top, where the latest date stands.
    EXPECT_EQ(Texts(d), (std::vector<std::string>{"May", "April", "March"}));
    EXPECT_EQ(MajorPositions(d), (std::vector<int>{0, 295, 600}));
    EXPECT_EQ(d.Labels[1].Offset, 295);
    EXPECT_EQ(d.TickPositions.front(), 0);
    EXPECT_EQ(d.TickPositions.back(), kLength);
}

TEST(DateTimeAxis, ASingleCentredLabelIsKept) {
    // Zoomed, two months of days from 2 January: only 1 February is a major tick.
    const Axis a = Calculate(At(2003, 1, 2), At(2003, 2, 17), true);
    EXPECT_EQ(Steps(a.Steps), "1/2 1,1,1");
    EXPECT_EQ(Texts(a.Ticks), (std::vector<std::string>{"February"}));
    EXPECT_FALSE(a.Ticks.LabelsCentred);
    EXPECT_EQ(a.Ticks.Labels[0].Offset, a.Ticks.TickPositions[30]);
}

TEST(DateTimeAxis, DailyTicksHaveMajorsOnMondays) {
    const Axis a = Calculate(At(2003, 1, 15), At(2003, 2, 10));
    const AxisTickDivision& d = a.Ticks;
    EXPECT_EQ(Steps(a.Steps), "2/2 7,1,1");
    ASSERT_EQ(d.TickCount, 27);
    for (int i = 0; i < d.TickCount; ++i) EXPECT_EQ(d.MajorTickFlags[i], DayOfTheWeek(At(2003, 1, 15) + i) == 1) << i;
    EXPECT_EQ(Texts(d), (std::vector<std::string>{"1/20", "1/27", "2/3", "2/10"}));
}

TEST(DateTimeAxis, HalfSecondLabelsEndInTheSeparatorAndFive) {
    const Axis a = Calculate(At(2003, 1, 15, 10, 30, 0, 100), At(2003, 1, 15, 10, 30, 0, 700));
    EXPECT_EQ(Steps(a.Steps), "6/6 25,250,500");
    EXPECT_EQ(Texts(a.Ticks), (std::vector<std::string>{"10:30:00.0", "10:30:00.5"}));
}

TEST(DateTimeAxis, FormatSettingsReachTheLabels) {
    TFormatSettingsGuard guard;
    TFormatSettings& fs = FormatSettings();
    fs.ShortDateFormat = "dd.MM.yyyy";
    fs.DateSeparator = '.';
    fs.DecimalSeparator = ',';
    fs.TimeSeparator = '.';
    fs.LongMonthNames[2] = "M\xC3\xA4rz";
    fs.ShortMonthNames[2] = "Mrz";
    EXPECT_EQ(Texts(Calculate(At(2003, 1, 15), At(2003, 2, 10)).Ticks),
              (std::vector<std::string>{"20.01", "27.01", "03.02", "10.02"}));
    EXPECT_EQ(FirstTexts(Calculate(At(2003, 1, 15, 10, 30), At(2003, 1, 15, 10, 30, 1)).Ticks, 1),
              (std::vector<std::string>{"10.30.00,0"}));
    EXPECT_EQ(FirstTexts(Calculate(At(2003, 3, 1), At(2003, 5, 1)).Ticks, 1),
              (std::vector<std::string>{"M\xC3\xA4rz"}));
    EXPECT_EQ(FirstTexts(Calculate(At(2003, 3, 1), At(2003, 6, 1)).Ticks, 1), (std::vector<std::string>{"Mrz"}));
    fs.ShortDateFormat = "d/M/yyyy";  // day first, "/" standing for the separator
    EXPECT_EQ(FirstTexts(Calculate(At(2003, 1, 15), At(2003, 2, 10)).Ticks, 1), (std::vector<std::string>{"20.1"}));
}

TEST(DateTimeAxis, DayLabelFormatDropsTheYearAndItsSeparator) {
    TFormatSettingsGuard guard;
    struct Case {
        const char* Pattern;
        char Separator;
        const char* Expected;
    };
    const std::vector<Case> cases = {
        {"dd.MM.yyyy", '.', "dd.MM"}, {"M/d/yyyy", '/', "M/d"}, {"yyyy-MM-dd", '-', "MM-dd"},
        {"d/M/yy", '.', "d/M"},       {"yyyy", '/', ""},        {"dd.MM.YYYY", '.', "dd.MM"},
    };
    for (const Case& c : cases) {
        FormatSettings().ShortDateFormat = c.Pattern;
        FormatSettings().DateSeparator = c.Separator;
        EXPECT_EQ(DayLabelFormat(), c.Expected) << c.Pattern;
    }
    // A pattern of year letters alone makes empty day labels.
    FormatSettings().ShortDateFormat = "yyyy";
    EXPECT_EQ(Texts(Calculate(At(2003, 1, 15), At(2003, 2, 10)).Ticks), (std::vector<std::string>(4, "")));
}

TEST(DateTimeAxis, HiddenLabelsLeaveTicksAndMajors) {
    AxisTickOptions hidden = Options();
    hidden.ShowScaleLabels = false;
    const Axis shown = Calculate(At(2003, 1, 15), At(2005, 11, 20));
    const Axis a = Calculate(At(2003, 1, 15), At(2005, 11, 20), false, hidden);
    EXPECT_TRUE(a.Ticks.Labels.empty());
    EXPECT_FALSE(a.Ticks.LabelsCentred);
    EXPECT_EQ(a.Ticks.TickPositions, shown.Ticks.TickPositions);
    EXPECT_EQ(a.Ticks.MajorTickFlags, shown.Ticks.MajorTickFlags);
}

}  // namespace
