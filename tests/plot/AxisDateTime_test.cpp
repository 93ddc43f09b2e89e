/*
 * Tests the date-time axis in two stages. ChooseDateTimeSteps turns a range of day numbers into
 * calendar steps and outward-snapped ends, or declines the range. BuildDateTimeTicks then turns
 * those steps and ends into tick positions, major flags and labels on a 600-pixel line. Calculate
 * runs both stages in that order, because the ticks read the steps chosen first. A plain model of
 * one pass (the decision table, then millisecond and calendar snapping) is checked against the
 * real code over random ranges. Fixed cases pin worked examples, negative day numbers before 1899,
 * declined ranges, label placement and the format settings.
 */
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

// Every tick position is expected between 0 and this length, inclusive.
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
        // Seven pixels per byte of text, with the left edge at minus half the width. For "April"
        // the width is 35, so the extent is -17 to 18.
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

// A declined range still counts as a failure, but the given ends are kept so that the ticks can
// still be built.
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

// Pairs each position with the flag at the same index.
std::vector<int> MajorPositions(const AxisTickDivision& d) {
    std::vector<int> positions;
    for (std::size_t i = 0; i < d.TickPositions.size(); ++i)
        if (d.MajorTickFlags[i]) positions.push_back(d.TickPositions[i]);
    return positions;
}

// Writes regions as their enumerator numbers, from 0 for years to 6 for milliseconds, so "6/6
// 50,500,1000" means millisecond labels and ticks, ticks every 50 ms, majors every 500 ms and
// labels every 1000 ms.
std::string Steps(const DateTimeSteps& s) {
    return std::to_string(s.LabelRegion) + "/" + std::to_string(s.TickRegion) + " " + std::to_string(s.DTTickStep) +
           "," + std::to_string(s.DTMajorStep) + "," + std::to_string(s.DTLabelStep);
}

// ---- spans from a millisecond to centuries on a 600-pixel axis ---------------------------------

struct SpanCase {
    const char* Name;
    TDateTime Start, Stop;
    // Uses the same text that Steps builds.
    const char* Steps;  // label region / tick region, tick, major and label steps
    TDateTime SnappedStart, SnappedStop;
    int TickCount;
    std::vector<std::string> FirstLabels;
};

TEST(DateTimeAxis, SpansFromMilliSecondsToCenturiesGetTheirCalendarSteps) {
    // Sits 130 ms past a whole second, so millisecond snapping has something to move.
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
        {"50 ms",
         t0,
         IncMilliSecond(t0, 50),
         "6/6 2,50,50",
         At(2003, 1, 15, 10, 30, 0, 100),
         At(2003, 1, 15, 10, 30, 0, 200),
         51,
         {"10:30:00.1", "10:30:00.15", "10:30:00.2"}},
        // Snapped to a second and a half, the ends keep the steps of the second they were given.
        {"1 s",
         t0,
         IncSecond(t0, 1),
         "6/6 50,500,1000",
         At(2003, 1, 15, 10, 30),
         At(2003, 1, 15, 10, 30, 1, 500),
         31,
         {"10:30:00.0", "10:30:01.0"}},
        {"1 min",
         At(2003, 1, 15, 10, 30, 20),
         At(2003, 1, 15, 10, 31, 20),
         "5/5 2,30,30",
         At(2003, 1, 15, 10, 30),
         At(2003, 1, 15, 10, 31, 30),
         46,
         {"10:30:00", "10:30:30", "10:31:00", "10:31:30"}},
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
    // The "50 ms" case runs from 130 to 180 ms. Ticks are 2 ms and majors 50 ms, so the ends snap
    // to 100 and 200 ms, giving 100 / 2 + 1 = 51 ticks.
    for (const SpanCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const Axis a = Calculate(c.Start, c.Stop);
        EXPECT_EQ(Steps(a.Steps), c.Steps);
        EXPECT_NEAR(a.Ends.Start, c.SnappedStart, 1E-9);
        EXPECT_NEAR(a.Ends.Stop, c.SnappedStop, 1E-9);
        EXPECT_EQ(a.Steps.TickCount, c.TickCount);
        const AxisTickDivision& d = a.Ticks;
        ASSERT_EQ(d.TickCount, c.TickCount);
        // The snapped ends land exactly on the two ends of the line.
        EXPECT_EQ(d.TickPositions.front(), 0);
        EXPECT_EQ(d.TickPositions.back(), kLength);
        for (std::size_t i = 1; i < d.TickPositions.size(); ++i) EXPECT_LE(d.TickPositions[i - 1], d.TickPositions[i]);
        EXPECT_EQ(FirstTexts(d, c.FirstLabels.size()), c.FirstLabels);
    }
}

// Majors are 500 ms apart on a 1500 ms axis, so they stand every 200 pixels, and a 50 ms tick
// lands at 20 pixels.
TEST(DateTimeAxis, TickPositionsFollowTheDayNumbers) {
    // A second and a half: majors every 500 ms, 200 pixels apart, ticks every 50 ms.
    const Axis a = Calculate(At(2003, 1, 15, 10, 30, 0, 130), At(2003, 1, 15, 10, 30, 1, 130));
    EXPECT_EQ(MajorPositions(a.Ticks), (std::vector<int>{0, 200, 400, 600}));
    EXPECT_EQ(a.Ticks.TickPositions[1], 20);
    EXPECT_NEAR(a.Ticks.ValuePerPixel, 1.5 / SecsPerDay / kLength, 1E-14);
}

// ---- a plain model of one pass: the decision table, then snapping in day numbers ----------------

struct TableRow {
    // Indexes the counts array in ModelSteps, in the order listed.
    int Level;  // the count tested: years, months, days, hours, minutes, seconds, milliseconds
    int From, To;
    DateTimeSteps Steps;
};

// The last field is left zero; ModelPass fills the tick count afterwards.
DateTimeSteps S(TZyDTRegion label, TZyDTRegion tick, int tickStep, int majorStep, int labelStep) {
    return {label, tick, tickStep, majorStep, labelStep, 0};
}

// Rows are tried top to bottom and the first whose range holds the rounded count wins, so a longer
// unit is preferred. Three days counts 0 years, 0 months and 3 days, which matches no row, then 72
// hours, which falls in the 48 to 95 row, giving "2/3 1,12,1".
const std::vector<TableRow>& DecisionTable() {
    static const std::vector<TableRow> rows = {
        {0, 5000, 9999, S(rgYear, rgYear, 100, 1000, 2000)},
        {0, 2000, 4999, S(rgYear, rgYear, 100, 500, 1000)},
        {0, 1000, 1999, S(rgYear, rgYear, 25, 100, 500)},
        {0, 500, 999, S(rgYear, rgYear, 10, 100, 200)},
        {0, 200, 499, S(rgYear, rgYear, 10, 50, 100)},
        {0, 100, 199, S(rgYear, rgYear, 5, 25, 50)},
        {0, 50, 99, S(rgYear, rgYear, 1, 10, 20)},
        {0, 20, 49, S(rgYear, rgYear, 1, 10, 10)},
        {0, 10, 19, S(rgYear, rgYear, 1, 5, 5)},
        {0, 5, 9, S(rgYear, rgMonth, 3, 12, 2)},
        {0, 2, 4, S(rgYear, rgMonth, 1, 12, 1)},
        {1, 5, 9999, S(rgMonth, rgMonth, 1, 3, 3)},
        {1, 2, 4, S(rgMonth, rgDay, 1, 1, 1)},
        {2, 10, 9999, S(rgDay, rgDay, 7, 1, 1)},
        {3, 144, 9999, S(rgDay, rgHour, 6, 24, 3)},
        {3, 96, 143, S(rgDay, rgHour, 3, 24, 2)},
        {3, 48, 95, S(rgDay, rgHour, 1, 12, 1)},
        {3, 24, 47, S(rgHour, rgHour, 1, 6, 4)},
        {3, 12, 23, S(rgHour, rgHour, 1, 3, 2)},
        {3, 6, 11, S(rgHour, rgMinute, 15, 60, 3)},
        {3, 4, 5, S(rgHour, rgMinute, 10, 60, 2)},
        {4, 120, 9999, S(rgMinute, rgMinute, 5, 15, 60)},
        {4, 60, 119, S(rgMinute, rgMinute, 1, 15, 30)},
        {4, 30, 59, S(rgMinute, rgMinute, 1, 5, 15)},
        {4, 15, 29, S(rgMinute, rgMinute, 1, 5, 10)},
        {4, 10, 14, S(rgMinute, rgSecond, 10, 60, 5)},
        {4, 4, 9, S(rgMinute, rgSecond, 10, 60, 2)},
        {5, 90, 9999, S(rgMinute, rgSecond, 5, 60, 1)},
        {5, 60, 89, S(rgSecond, rgSecond, 2, 30, 30)},
        {5, 30, 59, S(rgSecond, rgSecond, 1, 10, 20)},
        {5, 15, 29, S(rgSecond, rgSecond, 1, 5, 10)},
        {5, 7, 14, S(rgSecond, rgSecond, 1, 5, 5)},
        {5, 3, 6, S(rgSecond, rgMilliSecond, 100, 1000, 2)},
        {5, 2, 2, S(rgSecond, rgMilliSecond, 100, 1000, 1)},
        {6, 900, 9999, S(rgMilliSecond, rgMilliSecond, 50, 500, 1000)},
        {6, 500, 899, S(rgMilliSecond, rgMilliSecond, 25, 250, 500)},
        {6, 200, 499, S(rgMilliSecond, rgMilliSecond, 10, 250, 250)},
        {6, 100, 199, S(rgMilliSecond, rgMilliSecond, 5, 100, 100)},
        {6, 50, 99, S(rgMilliSecond, rgMilliSecond, 2, 50, 50)},
        {6, 25, 49, S(rgMilliSecond, rgMilliSecond, 1, 25, 25)},
        {6, 15, 24, S(rgMilliSecond, rgMilliSecond, 1, 10, 20)},
        {6, 6, 14, S(rgMilliSecond, rgMilliSecond, 1, 5, 10)},
        {6, 3, 5, S(rgMilliSecond, rgMilliSecond, 1, 5, 5)},
        {6, 0, 2, S(rgMilliSecond, rgMilliSecond, 1, 2, 2)},
    };
    return rows;
}

// Each span is rounded with nearbyint, which under the default rounding mode sends halves to the
// even neighbour.
DateTimeSteps ModelSteps(double start, double stop) {
    const double counts[] = {YearSpan(start, stop),       MonthSpan(start, stop),  DaySpan(start, stop),
                             HourSpan(start, stop),       MinuteSpan(start, stop), SecondSpan(start, stop),
                             MilliSecondSpan(start, stop)};
    for (const TableRow& row : DecisionTable()) {
        const double count = std::nearbyint(counts[row.Level]);
        if (count >= row.From && count <= row.To) return row.Steps;
    }
    ADD_FAILURE() << "no row";
    return {};
}

// Whole milliseconds of day number; a value within a microsecond of one lies on it, unless that
// one would not hold the value.
long long MsDown(double t) {
    const double ms = t * MSecsPerDay;
    // The tolerance is 1E-3 ms, which is one microsecond.
    auto n = static_cast<long long>(std::fabs(ms - std::nearbyint(ms)) <= 1E-3 ? std::nearbyint(ms) : std::floor(ms));
    if (static_cast<double>(n) / MSecsPerDay > t) --n;
    return n;
}
// Negating on both sides turns the rounding down into a rounding up.
long long MsUp(double t) { return -MsDown(-t); }
// The millisecond an end decodes to.
long long MsNearest(double t) { return std::llround(t * MSecsPerDay); }

// Floors toward minus infinity even for negative values. FloorTo(-130, 50) gives -(179 / 50) * 50
// = -150, and CeilTo(130, 50) gives 150.
long long FloorTo(long long v, long long step) { return (v >= 0 ? v / step : -((-v + step - 1) / step)) * step; }
long long CeilTo(long long v, long long step) { return -FloorTo(-v, step); }

double DayOf(long long ms) { return static_cast<double>(ms) / MSecsPerDay; }

// Day and longer regions give 1, but ModelPass only calls this for regions finer than a day.
long long UnitMs(TZyDTRegion region) {
    switch (region) {
        case rgHour: return 3600000;
        case rgMinute: return 60000;
        case rgSecond: return 1000;
        default: return 1;
    }
}

struct Ymd {
    int Year, Month, Day;
};
Ymd DateOf(double midnight) {
    Word y, m, d;
    DecodeDate(midnight, y, m, d);
    return {y, m, d};
}
// A month of 13 gives January of the next year, because (13 - 1) / 12 adds one year and (12 % 12)
// + 1 gives month 1.
double FirstOfMonth(int year, int month) {  // month may run past December
    return EncodeDate(static_cast<Word>(year + (month - 1) / 12), static_cast<Word>((month - 1) % 12 + 1), 1);
}

// Round(span in tick units / tick step) + 1; daily ticks count every day.
int ModelTickCount(const DateTimeSteps& s, AxisEnds e) {
    double span = 0.0;
    switch (s.TickRegion) {
        case rgYear: span = YearSpan(e.Start, e.Stop); break;
        case rgMonth: span = MonthSpan(e.Start, e.Stop); break;
        case rgDay: return static_cast<int>(std::nearbyint(DaySpan(e.Start, e.Stop))) + 1;
        case rgHour: span = HourSpan(e.Start, e.Stop); break;
        case rgMinute: span = MinuteSpan(e.Start, e.Stop); break;
        case rgSecond: span = SecondSpan(e.Start, e.Stop); break;
        default: span = MilliSecondSpan(e.Start, e.Stop); break;
    }
    return static_cast<int>(std::nearbyint(span / s.DTTickStep)) + 1;
}

struct ModelAxis {
    DateTimeSteps Steps;
    AxisEnds Ends;
};

// One pass: equal ends get a second, the span chooses the row, the ends are decoded to their
// milliseconds (millisecond ticks take the whole ones outside them) and snap outwards in day
// numbers (as the axis draws them) to whole units aligned to K.
ModelAxis ModelPass(AxisEnds e, bool zoomed) {
    // Two ends inside one millisecond count as equal.
    if (e.Start == e.Stop || MsDown(e.Start) == MsUp(e.Stop)) e.Stop = IncSecond(e.Start, 1);
    ModelAxis m;
    m.Steps = ModelSteps(e.Start, e.Stop);
    const DateTimeSteps& s = m.Steps;
    // A zoomed axis aligns to the tick step, and an axis that is not zoomed aligns to the major
    // step.
    const int K = zoomed ? s.DTTickStep : s.DTMajorStep;
    const bool milliSecondTicks = s.TickRegion == rgMilliSecond;
    // Coarser ticks round each end to its nearest millisecond, so noise under half a millisecond
    // vanishes. Millisecond ticks instead take the whole milliseconds outside the ends.
    const long long lo = milliSecondTicks ? MsDown(e.Start) : MsNearest(e.Start);
    const long long hi = milliSecondTicks ? MsUp(e.Stop) : MsNearest(e.Stop);
    // Regions are ordered from years to milliseconds, so this branch covers hours, minutes,
    // seconds and milliseconds.
    if (s.TickRegion > rgDay) {
        // Hourly ticks with K = 6 snap to multiples of 21 600 000 ms.
        const long long step = K * UnitMs(s.TickRegion);
        m.Ends = {DayOf(FloorTo(lo, step)), DayOf(CeilTo(hi, step))};
    } else {
        // Calendar regions first move out to midnights.
        double start = DayOf(FloorTo(lo, MSecsPerDay)), stop = DayOf(CeilTo(hi, MSecsPerDay));
        // Month labels over daily ticks start on the first of a month unless the axis is zoomed.
        const bool monthFirsts = s.TickRegion <= rgMonth || (s.LabelRegion == rgMonth && !zoomed);
        if (monthFirsts) {
            const Ymd a = DateOf(start), b = DateOf(stop);
            start = FirstOfMonth(a.Year, a.Month);
            // A stop that is already on a first stays where it is.
            if (b.Day > 1) stop = FirstOfMonth(b.Year, b.Month + 1);
        }
        if (s.TickRegion == rgYear) {
            const Ymd a = DateOf(start), b = DateOf(stop);
            // In the "10 years" case the start year 2003 drops to 2000. The stop, 1 February 2013,
            // counts as 2014 because its month is past January, and 2014 rounds up to 2015.
            const int y1 = a.Year - a.Year % K;
            const int y2 = b.Year + (b.Month > 1) + (K - (b.Year + (b.Month > 1)) % K) % K;
            start = FirstOfMonth(y1, 1);
            stop = FirstOfMonth(y2, 1);
        } else if (s.TickRegion == rgMonth) {
            const Ymd a = DateOf(start), b = DateOf(stop);
            // Seven zoomed years of quarterly ticks use K = 3. A May start moves back to April,
            // and a June first stop moves on to July. With K = 12 the same range runs from January
            // to January.
            start = FirstOfMonth(a.Year, a.Month - (a.Month - 1) % K);
            stop = FirstOfMonth(b.Year, b.Month + (K - (b.Month - 1) % K) % K);
        }
        m.Ends = {start, stop};
    }
    m.Steps.TickCount = ModelTickCount(s, m.Ends);
    return m;
}
// Over random ranges before and after 30 December 1899, zoomed or not, on either orientation: the
// steps, ends and tick count of one pass, snapped ends that hold the range, and every tick and
// label on the line.
TEST(DateTimeAxis, OnePassOverRandomRangesIsTheModelsAndStaysOnTheLine) {
    std::mt19937_64 random(5);
    // Day numbers at about 365 per year, on both sides of zero.
    std::uniform_real_distribution<double> start(-73000.0, 73000.0);  // 1700 to 2099
    std::uniform_real_distribution<double> decades(-8.0, 4.9);        // a millisecond to two centuries
    for (int i = 0; i < 20000; ++i) {
        const double first = start(random);
        // Ten to the power of -8 to 4.9 days spans from under a millisecond to about two
        // centuries.
        const AxisEnds range{first, first + std::pow(10.0, decades(random))};
        const bool zoomed = i % 3 == 0;
        const TZyAxisOrientation orientation = i % 2 ? AxVertical : AxHorizontal;
        SCOPED_TRACE(std::to_string(range.Start) + " .. " + std::to_string(range.Stop) + (zoomed ? " zoomed" : "") +
                     (orientation == AxVertical ? " vertical" : ""));
        DateTimeSteps s;
        const auto ends = ChooseDateTimeSteps(s, range, zoomed);
        ASSERT_TRUE(ends);
        const ModelAxis model = ModelPass(range, zoomed);
        ASSERT_EQ(Steps(s), Steps(model.Steps));
        ASSERT_NEAR(ends->Start, model.Ends.Start, 1E-9);
        ASSERT_NEAR(ends->Stop, model.Ends.Stop, 1E-9);
        ASSERT_EQ(s.TickCount, model.Steps.TickCount);
        // Ticks of a second and longer may leave out up to half a millisecond at either end.
        const double slack = s.TickRegion == rgMilliSecond ? 0.0 : 0.5 / MSecsPerDay;
        EXPECT_LE(ends->Start, range.Start + slack);
        EXPECT_GE(ends->Stop, range.Stop - slack);
        const AxisTickDivision d = BuildDateTimeTicks(s, *ends, Options(orientation));
        ASSERT_EQ(d.TickCount, s.TickCount);
        EXPECT_EQ(d.TickPositions.front(), 0);
        EXPECT_EQ(d.TickPositions.back(), kLength);
        for (std::size_t k = 1; k < d.TickPositions.size(); ++k)
            ASSERT_LE(d.TickPositions[k - 1], d.TickPositions[k]) << "tick " << k;
        for (const AxisTickLabel& l : d.Labels) {
            EXPECT_GE(l.Offset, 0) << l.Text;
            EXPECT_LE(l.Offset, kLength) << l.Text;
        }
    }
}

// ---- the worked examples of step choice and snapping -------------------------------------------

TEST(DateTimeAxis, FirstPicturesAreThoseOfOnePass) {
    struct Case {
        const char* Name;
        AxisEnds Range;
        const char* Steps;
        AxisEnds Snapped;
        int TickCount;
        std::vector<std::string> Labels;
    };
    const TDateTime t = At(2003, 1, 15, 10, 17, 23, 456);
    const std::vector<Case> cases = {
        {"50 ms",
         {t, IncMilliSecond(t, 50)},
         "6/6 2,50,50",
         {At(2003, 1, 15, 10, 17, 23, 450), At(2003, 1, 15, 10, 17, 23, 550)},
         51,
         {"10:17:23.45", "10:17:23.5", "10:17:23.55"}},
        {"100 days",
         {0.0, 100.0},
         "1/2 1,1,1",
         {At(1899, 12, 1), At(1900, 5, 1)},
         152,
         {"Dec", "Jan", "Feb", "Mar", "Apr"}},
        {"row 37",
         {At(2003, 1, 15, 10, 0, 0, 130), At(2003, 1, 15, 10, 0, 0, 610)},
         "6/6 10,250,250",
         {At(2003, 1, 15, 10), At(2003, 1, 15, 10, 0, 0, 750)},
         76,
         {"10:00:00.0", "10:00:00.25", "10:00:00.5", "10:00:00.75"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const Axis a = Calculate(c.Range.Start, c.Range.Stop);
        EXPECT_EQ(Steps(a.Steps), c.Steps);
        EXPECT_NEAR(a.Ends.Start, c.Snapped.Start, 1E-12);
        EXPECT_NEAR(a.Ends.Stop, c.Snapped.Stop, 1E-12);
        EXPECT_EQ(a.Steps.TickCount, c.TickCount);
        EXPECT_EQ(Texts(a.Ticks), c.Labels);
    }
}

// One data point: the axis spans the second after it, whichever part of a millisecond it falls on.
TEST(DateTimeAxis, EqualEndsOffTheMilliSecondGridSpanASecond) {
    // The three values lie on a half day, off the millisecond grid, and before 1899.
    for (const TDateTime t : {37622.5, 37622.123456789, -2.000000123}) {
        SCOPED_TRACE(std::to_string(t));
        DateTimeSteps s;
        const auto ends = ChooseDateTimeSteps(s, {t, t}, false);
        ASSERT_TRUE(ends);
        EXPECT_EQ(Steps(s), "6/6 50,500,1000");
        EXPECT_LE(ends->Start, t);
        EXPECT_GE(ends->Stop, IncSecond(t, 1));
        // Start and stop share the same offset from the 500 ms grid, so snapping both ends adds
        // either nothing or exactly half a second.
        EXPECT_LE(ends->Stop - ends->Start, 1.5 / SecsPerDay + 1E-12);
    }
}

// Each label reads the value at its tick: only trailing zeros of the milliseconds go.
TEST(DateTimeAxis, MilliSecondLabelsKeepTheirSignificantDigits) {
    const TDateTime noon = At(2024, 3, 1, 12);
    struct Case {
        int Ms;
        std::vector<std::string> Labels;
    };
    const std::vector<Case> cases = {
        {1, {"12:00:00.0", "12:00:00.002"}},
        {2, {"12:00:00.0", "12:00:00.002"}},
        {5, {"12:00:00.0", "12:00:00.005"}},
        {10, {"12:00:00.0", "12:00:00.01"}},
    };
    // Spans of two milliseconds or less label every 2 ms, so a 1 ms span still shows .002.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Ms);
        EXPECT_EQ(Texts(Calculate(noon, IncMilliSecond(noon, c.Ms)).Ticks), c.Labels);
    }
}

TEST(DateTimeAxis, EqualEndsBecomeOneSecondOfFiftyMilliSecondTicks) {
    const TDateTime t = At(2003, 1, 15, 10, 30, 5);
    const Axis a = Calculate(t, t);
    EXPECT_EQ(Steps(a.Steps), "6/6 50,500,1000");
    EXPECT_EQ(a.Ends.Start, t);
    EXPECT_NEAR(a.Ends.Stop, At(2003, 1, 15, 10, 30, 6), 1E-12);
    // The start is already on the 500 ms grid, so it stays put, and 1000 ms of 50 ms ticks gives
    // 21 ticks.
    EXPECT_EQ(a.Steps.TickCount, 21);
}

TEST(DateTimeAxis, MonthlyTicksOverThreeYearsEndOnJanuaries) {
    // About 2.85 years rounds to 3, which gives year labels over monthly ticks with majors every
    // 12 months.
    const Axis a = Calculate(At(2003, 1, 15), At(2005, 11, 20));
    EXPECT_EQ(Steps(a.Steps), "0/1 1,12,1");
    EXPECT_EQ(a.Ends.Start, At(2003, 1, 1));
    // The stop moves out to 1 December 2005, then up to the next multiple of 12 months.
    EXPECT_EQ(a.Ends.Stop, At(2006, 1, 1));
    EXPECT_EQ(a.Steps.TickCount, 37);
    // Year numbers centred in their years, the one at the right end dropped.
    EXPECT_EQ(Texts(a.Ticks), (std::vector<std::string>{"2003", "2004", "2005"}));
    EXPECT_TRUE(a.Ticks.LabelsCentred);
    EXPECT_EQ(MajorPositions(a.Ticks), (std::vector<int>{0, 200, 400, 600}));
    // Centred between the majors at 0 and 200.
    EXPECT_EQ(a.Ticks.Labels[0].Offset, 100);
    EXPECT_EQ(a.Ticks.Labels[2].Offset, 500);
}

TEST(DateTimeAxis, YearSpansRoundHalfToEven) {
    DateTimeSteps s;
    // 4.5 years count 4: monthly ticks from January 1899 to January 1905.
    EXPECT_EQ(ChooseDateTimeSteps(s, {0.0, 1643.625}, false), (AxisEnds{At(1899, 1, 1), At(1905, 1, 1)}));
    EXPECT_EQ(Steps(s), "0/1 1,12,1");
    EXPECT_EQ(s.TickCount, 73);
    // The 9.5 years round to the even 10, which picks the 10 to 19 year row.
    ASSERT_TRUE(ChooseDateTimeSteps(s, {0.0, 3469.875}, false));  // 9.5 years
    EXPECT_EQ(Steps(s), "0/0 1,5,5");
}

TEST(DateTimeAxis, ZoomedAxesAlignToTheTickStep) {
    DateTimeSteps s;
    // Two months of daily ticks: the first of the month only while not zoomed.
    const TDateTime a = At(2003, 1, 15, 10, 17);
    const TDateTime b = At(2003, 3, 15, 10, 17);
    EXPECT_EQ(ChooseDateTimeSteps(s, {a, b}, false), (AxisEnds{At(2003, 1, 1), At(2003, 4, 1)}));
    // Zoomed uses K = 1 day, so the ends only move out to midnights: 15 January to 16 March is 60
    // days, giving 61 ticks.
    EXPECT_EQ(ChooseDateTimeSteps(s, {a, b}, true), (AxisEnds{At(2003, 1, 15), At(2003, 3, 16)}));
    EXPECT_EQ(s.TickCount, 61);
    // Seven years of quarterly ticks: Januaries, or quarter starts while zoomed.
    const TDateTime c = At(2003, 5, 15);
    const TDateTime d = At(2010, 5, 20);
    EXPECT_EQ(ChooseDateTimeSteps(s, {c, d}, false), (AxisEnds{At(2003, 1, 1), At(2011, 1, 1)}));
    EXPECT_EQ(ChooseDateTimeSteps(s, {c, d}, true), (AxisEnds{At(2003, 4, 1), At(2010, 7, 1)}));
    // Zoomed, April 2003 to July 2010 is 87 months of 3-month ticks, so 29 steps give 30 ticks.
    EXPECT_EQ(s.TickCount, 30);
}

TEST(DateTimeAxis, MilliSecondEndsAlignToTheMajorStep) {
    DateTimeSteps s;
    // 480 ms: ticks every 10 ms, the ends on multiples of 250 ms.
    const auto ends = ChooseDateTimeSteps(s, {At(2003, 1, 15, 10, 30, 0, 130), At(2003, 1, 15, 10, 30, 0, 610)}, false);
    EXPECT_EQ(Steps(s), "6/6 10,250,250");
    ASSERT_TRUE(ends);
    EXPECT_NEAR(ends->Start, At(2003, 1, 15, 10, 30), 1E-12);
    EXPECT_NEAR(ends->Stop, At(2003, 1, 15, 10, 30, 0, 750), 1E-12);
    EXPECT_EQ(s.TickCount, 76);
    // The start is aligned also when the stop is aligned already.
    const auto aligned =
        ChooseDateTimeSteps(s, {At(2003, 1, 15, 10, 30, 0, 130), At(2003, 1, 15, 10, 30, 0, 500)}, false);
    ASSERT_TRUE(aligned);
    EXPECT_NEAR(aligned->Start, At(2003, 1, 15, 10, 30), 1E-12);
    EXPECT_EQ(aligned->Stop, At(2003, 1, 15, 10, 30, 0, 500));
}

TEST(DateTimeAxis, EndsBetweenMilliSecondsMoveOutToWholeOnes) {
    const TDateTime t0 = At(2003, 1, 15, 10, 30, 0, 130);
    // The ends sit 0.2 and 0.7 ms past 130 ms. They widen to 130 and 131 ms, and the 2 ms row then
    // snaps them to 130 and 132.
    const Axis a = Calculate(t0 + 0.2 / MSecsPerDay, t0 + 0.7 / MSecsPerDay);
    EXPECT_EQ(a.Ends.Start, t0);
    EXPECT_EQ(a.Ends.Stop, At(2003, 1, 15, 10, 30, 0, 132));
    EXPECT_EQ(a.Ticks.TickPositions, (std::vector<int>{0, 300, 600}));
}

// Ends less than half a millisecond inside a unit boundary (the rounding noise of summed day
// numbers) stand on it when ticks are a second or longer, as the calendar decodes them; millisecond
// ticks still take the whole milliseconds outside the ends.
TEST(DateTimeAxis, RoundingNoiseAtABoundaryAddsNoStep) {
    constexpr double kNoise = 1E-11;  // days: under a microsecond
    // Adding 1/24 twenty-four times does not land exactly on midnight, which is the noise this
    // test covers.
    double hourly = At(2003, 1, 14);
    for (int h = 0; h < 24; ++h) hourly += 1.0 / 24;
    double weekLater = hourly;
    for (int h = 0; h < 7 * 24; ++h) weekLater += 1.0 / 24;
    struct Case {
        const char* Name;
        AxisEnds Given, Shown;
        int TickCount;
    };
    // Without the rounding to the nearest millisecond, the start would drop to the previous day's
    // midnight and then to 1 December 1999.
    const Case cases[] = {
        {"start below midnight",
         {At(2000, 1, 1) - kNoise, At(2000, 1, 1) - kNoise + 100},
         {At(2000, 1, 1), At(2000, 5, 1)},
         122},
        {"stop above midnight", {At(2000, 1, 1), At(2000, 4, 1) + kNoise}, {At(2000, 1, 1), At(2000, 4, 1)}, 92},
        {"a week of summed hours", {hourly, weekLater}, {At(2003, 1, 15), At(2003, 1, 22)}, 29},
        {"start below noon",
         {At(2003, 1, 15, 12) - kNoise, At(2003, 1, 15, 13)},
         {At(2003, 1, 15, 12), At(2003, 1, 15, 13)},
         61},
        {"stop above a second",
         {At(2003, 1, 15, 12), At(2003, 1, 15, 12, 0, 20) + kNoise},
         {At(2003, 1, 15, 12), At(2003, 1, 15, 12, 0, 20)},
         21},
        {"before 1899", {-29.0 - kNoise, 71.0}, {-29.0, At(1900, 4, 1)}, 122},
        {"millisecond ticks",
         {At(2003, 1, 15, 12) - kNoise, At(2003, 1, 15, 12, 0, 0, 300)},
         {At(2003, 1, 15, 11, 59, 59, 750), At(2003, 1, 15, 12, 0, 0, 500)},
         76},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        DateTimeSteps s;
        const auto ends = ChooseDateTimeSteps(s, c.Given, false);
        ASSERT_TRUE(ends);
        EXPECT_NEAR(ends->Start, c.Shown.Start, 1E-9);
        EXPECT_NEAR(ends->Stop, c.Shown.Stop, 1E-9);
        EXPECT_EQ(s.TickCount, c.TickCount);
    }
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
    // These are day numbers -2.833 and -1.833, that is -68 and -44 hours. With K = 6 hours they
    // snap to -72 hours (-3.0) and -42 hours, which is 18:00 on the 29th.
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
    // A second pass over ends that are already snapped returns them unchanged.
    EXPECT_EQ(ChooseDateTimeSteps(s, *ends, false), ends);
    const AxisTickDivision d = BuildDateTimeTicks(s, *ends, Options());
    EXPECT_EQ(Texts(d), (std::vector<std::string>{"06:00:00.0", "05:59:59.0"}));
}

TEST(DateTimeAxis, CenturiesAcrossEighteenNinetyNineTickOnJanuaries) {
    const Axis a = Calculate(At(1850, 1, 15), At(2050, 1, 15));
    const auto majors = MajorPositions(a.Ticks);
    ASSERT_EQ(majors.size(), 6u);
    // The 1900 major stands where a linear map of day numbers puts it, even though the ends lie on
    // opposite sides of day 0.
    EXPECT_EQ(majors[1], Round((At(1900, 1, 1) - a.Ends.Start) / a.Ticks.ValuePerPixel));
}

// ---- ranges the calendar cannot hold -----------------------------------------------------------

TEST(DateTimeAxis, RangesOutsideTheCalendarAreDeclinedAndKeepTheSteps) {
    DateTimeSteps s;
    // The successful call sets the steps that every declined range must leave alone.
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
    // Default steps carry no usable step, so only the two ends get ticks.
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
    // On a zero-length line the tick count still follows the steps.
    const Axis a = Calculate(At(2003, 1, 1), At(2004, 1, 1), false, none);
    EXPECT_EQ(a.Ticks.TickCount, a.Steps.TickCount);
}

// ---- ticks and labels --------------------------------------------------------------------------

TEST(DateTimeAxis, MonthLabelsAreCentredInTheirMonths) {
    const Axis a = Calculate(At(2003, 3, 1), At(2003, 5, 1));
    const AxisTickDivision& d = a.Ticks;
    EXPECT_EQ(d.TickCount, 62);
    // March holds 31 of the 61 days, so the April major stands at 31 / 61 * 600, which rounds to
    // 305.
    EXPECT_EQ(MajorPositions(d), (std::vector<int>{0, 305, 600}));
    EXPECT_EQ(Texts(d), (std::vector<std::string>{"March", "April"}));
    // Halfway between 0 and 305, and then between 305 and 600.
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
    // April's first lies 30 of 61 days down from May's, which puts it at 295.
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
    // Index 30 counts on from 2 January to 1 February.
    EXPECT_EQ(a.Ticks.Labels[0].Offset, a.Ticks.TickPositions[30]);
}

TEST(DateTimeAxis, DailyTicksHaveMajorsOnMondays) {
    const Axis a = Calculate(At(2003, 1, 15), At(2003, 2, 10));
    const AxisTickDivision& d = a.Ticks;
    EXPECT_EQ(Steps(a.Steps), "2/2 7,1,1");
    ASSERT_EQ(d.TickCount, 27);
    // Day 1 of DayOfTheWeek is Monday, so 20 January 2003 is the first major.
    for (int i = 0; i < d.TickCount; ++i) EXPECT_EQ(d.MajorTickFlags[i], DayOfTheWeek(At(2003, 1, 15) + i) == 1) << i;
    EXPECT_EQ(Texts(d), (std::vector<std::string>{"1/20", "1/27", "2/3", "2/10"}));
}

TEST(DateTimeAxis, HalfSecondLabelsEndInTheSeparatorAndFive) {
    // 600 ms picks 25 ms ticks and 500 ms labels over ends snapped to 0 and 750 ms.
    const Axis a = Calculate(At(2003, 1, 15, 10, 30, 0, 100), At(2003, 1, 15, 10, 30, 0, 700));
    EXPECT_EQ(Steps(a.Steps), "6/6 25,250,500");
    EXPECT_EQ(Texts(a.Ticks), (std::vector<std::string>{"10:30:00.0", "10:30:00.5"}));
}

TEST(DateTimeAxis, FormatSettingsReachTheLabels) {
    // The guard puts the settings back when the test ends, so later tests see the defaults.
    TFormatSettingsGuard guard;
    TFormatSettings& fs = FormatSettings();
    fs.ShortDateFormat = "dd.MM.yyyy";
    fs.DateSeparator = '.';
    fs.DecimalSeparator = ',';
    fs.TimeSeparator = '.';
    // The index is zero-based, so entry 2 is March.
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
    // The day comes first because the pattern puts it first, and "/" takes the configured
    // separator.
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
        // Year letters are dropped in either case, together with the separator next to them.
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
    // Hiding the labels changes neither the ticks nor the majors.
    EXPECT_EQ(a.Ticks.TickPositions, shown.Ticks.TickPositions);
    EXPECT_EQ(a.Ticks.MajorTickFlags, shown.Ticks.MajorTickFlags);
}

}  // namespace
