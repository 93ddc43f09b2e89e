/*
 * Tests of the date-time routines on TDateTime values. As the expected values show, these count
 * days as the whole part and the time of day as the fraction, with 0.0 at 30 December 1899 00:00.
 * ReferenceTest checks encoding, decoding, weekdays, month lengths and month steps against tagged
 * lines of a reference file. CalendarTest covers every day of the supported range, leap years,
 * rounding to the millisecond, sums that drift in their last bits, range errors, month and plain
 * steps, spans, whole-unit counts and the live clock. Decode gathers all seven parts for one
 * comparison. ConvertErrorText turns an expected EConvertError into its message.
 */
#include "platform/rtl/datetime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "platform/rtl/exceptions.h"

namespace {

struct Parts {
    // The time fields default to zero, so a date-only brace list such as {2003, 1, 16} stands for
    // midnight of that day.
    int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0, MilliSecond = 0;
    bool operator==(const Parts&) const = default;
};

// Lets gtest print a mismatched Parts as year-month-day hour:minute:second.millisecond.
std::ostream& operator<<(std::ostream& out, const Parts& p) {
    return out << p.Year << '-' << p.Month << '-' << p.Day << ' ' << p.Hour << ':' << p.Minute << ':' << p.Second << '.'
               << p.MilliSecond;
}

Parts Decode(TDateTime value) {
    Word y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    DecodeDateTime(value, y, mo, d, h, mi, s, ms);
    return {y, mo, d, h, mi, s, ms};
}

// Only EConvertError is caught. Any other exception leaves the helper, and no exception at all
// returns "no error".
std::string ConvertErrorText(const std::function<void()>& action) {
    try {
        action();
    } catch (const EConvertError& e) {
        return e.Message();
    }
    return "no error";
}

// Python's datetime module wrote these facts (tests/data/make_datetime_reference.py).
class ReferenceTest : public ::testing::Test {
protected:
    // Keeps the lines whose first character is the kind tag and drops the tag with the character
    // after it. A missing file yields no lines, which the callers' size assertions report.
    static std::vector<std::string> Lines(char kind) {
        std::ifstream in(std::string(HELVORA_TEST_DATA) + "/datetime_reference.txt");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] == kind) lines.push_back(line.substr(2));
        return lines;
    }
};

}  // namespace

TEST_F(ReferenceTest, DatesMatchTheGregorianCalendar) {
    const auto lines = Lines('D');
    ASSERT_GT(lines.size(), 100u);
    for (const auto& line : lines) {
        std::istringstream in(line);
        double value = 0;
        int year = 0, month = 0, day = 0, dayOfWeek = 0, daysInMonth = 0, leap = 0;
        in >> value >> year >> month >> day >> dayOfWeek >> daysInMonth >> leap;
        EXPECT_EQ(EncodeDate(year, month, day), value) << line;
        EXPECT_EQ(Decode(value), (Parts{year, month, day})) << line;
        EXPECT_EQ(DayOfWeek(value), dayOfWeek) << line;
        // DayOfTheWeek is DayOfWeek shifted down by one, with a DayOfWeek of 1 mapping to 7.
        EXPECT_EQ(DayOfTheWeek(value), dayOfWeek == 1 ? 7 : dayOfWeek - 1) << line;
        EXPECT_EQ(DaysInMonth(value), daysInMonth) << line;
        EXPECT_EQ(IsLeapYear(year), leap == 1) << line;
    }
}

TEST_F(ReferenceTest, DateTimesDecodeAndEncode) {
    const auto lines = Lines('T');
    ASSERT_GT(lines.size(), 100u);
    for (const auto& line : lines) {
        std::istringstream in(line);
        double value = 0;
        Parts p;
        in >> value >> p.Year >> p.Month >> p.Day >> p.Hour >> p.Minute >> p.Second >> p.MilliSecond;
        // Decoding is compared exactly because it rounds to whole milliseconds. Encoding is
        // compared with EXPECT_DOUBLE_EQ because a day fraction is rarely exact in binary.
        EXPECT_EQ(Decode(value), p) << line;
        EXPECT_DOUBLE_EQ(EncodeDateTime(p.Year, p.Month, p.Day, p.Hour, p.Minute, p.Second, p.MilliSecond), value)
            << line;
    }
}

TEST_F(ReferenceTest, IncMonthClampsTheDayAndKeepsTheTime) {
    const auto lines = Lines('M');
    ASSERT_GT(lines.size(), 100u);
    for (const auto& line : lines) {
        std::istringstream in(line);
        double value = 0, expected = 0;
        int months = 0;
        in >> value >> months >> expected;
        EXPECT_DOUBLE_EQ(IncMonth(value, months), expected) << line;
        // Whenever the month count is a multiple of 12, IncYear by months / 12 must give the same
        // result.
        if (months % 12 == 0) {
            EXPECT_DOUBLE_EQ(IncYear(value, months / 12), expected) << line;
        }
    }
}

// Every day from 1 January 0001 to 31 December 9999 decodes as the calendar successor of the one
// before and encodes back to its own number.
TEST(CalendarTest, EveryDayOfTheRangeFollowsItsPredecessor) {
    Parts previous = Decode(MinDateTime);
    ASSERT_EQ(previous, (Parts{1, 1, 1}));
    // Each day number is checked against the calendar successor of the previous one, built with
    // DaysInAMonth. The loop stops at the first mismatch, so one error does not flood the output
    // across the several million days.
    for (int day = static_cast<int>(MinDateTime) + 1; day <= static_cast<int>(MaxDateTime); ++day) {
        const Parts p = Decode(day);
        Parts expected = previous;
        if (++expected.Day > DaysInAMonth(expected.Year, expected.Month)) {
            expected.Day = 1;
            if (++expected.Month > 12) {
                expected.Month = 1;
                ++expected.Year;
            }
        }
        if (p != expected || EncodeDate(p.Year, p.Month, p.Day) != day) {
            ADD_FAILURE() << "day " << day << " decodes as " << p << ", expected " << expected;
            return;
        }
        previous = p;
    }
    EXPECT_EQ(previous, (Parts{9999, 12, 31}));
}

TEST(CalendarTest, LeapYearsAndMonthLengths) {
    struct Case {
        int year;
        bool leap;
    };
    // These cases follow the Gregorian rule: a year divisible by 100 is leap only if also
    // divisible by 400. So 1900, 2100 and 100 are common years, while 1600 and 2000 are leap
    // years.
    const Case cases[] = {{1900, false}, {2000, true}, {2004, true}, {2100, false}, {1600, true},
                          {1, false},    {4, true},    {100, false}, {9996, true},  {2003, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(IsLeapYear(c.year), c.leap) << c.year;
        EXPECT_EQ(DaysInAMonth(c.year, 2), c.leap ? 29 : 28) << c.year;
    }
    EXPECT_EQ(DaysInAMonth(2003, 4), 30);
    EXPECT_EQ(DaysInAMonth(2003, 12), 31);
    // Month 13 and year 0 lie outside the calendar and raise rather than return a length.
    EXPECT_THROW(DaysInAMonth(2003, 13), EConvertError);
    EXPECT_THROW(DaysInAMonth(0, 1), EConvertError);
}

// Decoding rounds to the nearest millisecond and carries into the date; before 30 December 1899 the
// time of day is the magnitude of the fraction.
TEST(CalendarTest, DecodingRoundsToTheMillisecond) {
    // lastMs is 23:59:59.999 as a day fraction, and tenthMs is a tenth of a millisecond in days.
    const double lastMs = EncodeTime(23, 59, 59, 999);
    const double tenthMs = 0.0001 / SecsPerDay;
    struct Case {
        double value;
        Parts expected;
    };
    // Adding 4 tenths gives 23:59:59.9994, which rounds down to .999. Adding 6 tenths gives .9996,
    // which rounds up and carries into 16 January. For -1.25 the whole part -1 gives 29 December,
    // and the fraction's magnitude 0.25 gives 06:00.
    const Case cases[] = {
        {37636 + lastMs, {2003, 1, 15, 23, 59, 59, 999}},
        {37636 + lastMs + 4 * tenthMs, {2003, 1, 15, 23, 59, 59, 999}},
        {37636 + lastMs + 6 * tenthMs, {2003, 1, 16, 0, 0, 0, 0}},  // 23:59:59.9996: no second 60
        {std::nextafter(1.0, 0.0), {1899, 12, 31, 0, 0, 0, 0}},     // a hair below a whole day
        {0.5 - 4 * tenthMs, {1899, 12, 30, 12, 0, 0, 0}},
        {-1.25, {1899, 12, 29, 6, 0, 0, 0}},
        {-0.5, {1899, 12, 30, 12, 0, 0, 0}},
        {std::nextafter(-2.0, 0.0), {1899, 12, 30, 0, 0, 0, 0}},  // 29 Dec 23:59:59.99999...
        {-1.0 - lastMs - 6 * tenthMs, {1899, 12, 30, 0, 0, 0, 0}},
        {MinDateTime, {1, 1, 1, 0, 0, 0, 0}},
        {MaxDateTime, {9999, 12, 31, 23, 59, 59, 999}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Decode(c.value), c.expected) << std::hexfloat << c.value;
        Word h = 0, mi = 0, s = 0, ms = 0, y = 0, mo = 0, d = 0;
        DecodeTime(c.value, h, mi, s, ms);
        DecodeDate(c.value, y, mo, d);
        // DecodeTime and DecodeDate must apply the same rounding and carry as the combined
        // decoder.
        EXPECT_EQ((Parts{y, mo, d, h, mi, s, ms}), c.expected) << "split decoders agree";
        EXPECT_EQ(HourOf(c.value), c.expected.Hour);
        EXPECT_EQ(MilliSecondOf(c.value), c.expected.MilliSecond);
        EXPECT_EQ(DayOf(c.value), c.expected.Day);
    }
}

// Sums of plain steps drift in their last bits; the components must not.
TEST(CalendarTest, RepeatedStepsDecodeOnWholeUnits) {
    double t = EncodeDate(2003, 1, 15);
    // 72 steps of 20 minutes make exactly 24 hours, which must decode as midnight of the next day.
    for (int i = 0; i < 24 * 3; ++i) t = IncMinute(t, 20);
    EXPECT_EQ(Decode(t), (Parts{2003, 1, 16}));
    double ms = 0;
    // 1000 steps of one millisecond must decode as exactly one second, and both between functions
    // must count whole units from it.
    for (int i = 0; i < 1000; ++i) ms = IncMilliSecond(ms, 1);
    EXPECT_EQ(Decode(ms), (Parts{1899, 12, 30, 0, 0, 1, 0}));
    EXPECT_EQ(SecondsBetween(0, ms), 1);
    EXPECT_EQ(MilliSecondsBetween(ms, 0), 1000);
}

TEST(CalendarTest, EncodingRefusesComponentsOutOfRange) {
    struct DateCase {
        int y, m, d;
    };
    // The bad dates cover years 0 and 10000, months 0 and 13, day 0, 31 April, and 29 February in
    // the common years 1900 and 2003.
    const DateCase badDates[] = {{0, 1, 1},    {10000, 1, 1}, {2003, 0, 1},  {2003, 13, 1},
                                 {2003, 1, 0}, {2003, 4, 31}, {1900, 2, 29}, {2003, 2, 29}};
    for (const auto& c : badDates) {
        TDateTime value = 42;
        EXPECT_FALSE(TryEncodeDate(c.y, c.m, c.d, value)) << c.y << '-' << c.m << '-' << c.d;
        // A failed Try call must leave the output variable untouched.
        EXPECT_EQ(value, 42) << "left alone";
        EXPECT_EQ(ConvertErrorText([&] { EncodeDate(c.y, c.m, c.d); }), "Invalid argument to date encode");
        EXPECT_EQ(ConvertErrorText([&] { EncodeDateTime(c.y, c.m, c.d, 0, 0, 0, 0); }),
                  "Invalid argument to date encode");
    }
    struct TimeCase {
        int h, n, s, ms;
    };
    const TimeCase badTimes[] = {{24, 0, 0, 0}, {-1, 0, 0, 0},   {0, 60, 0, 0},
                                 {0, 0, 60, 0}, {0, 0, 0, 1000}, {0, 0, 0, -1}};
    for (const auto& c : badTimes) {
        TDateTime value = 42;
        EXPECT_FALSE(TryEncodeTime(c.h, c.n, c.s, c.ms, value)) << c.h << ':' << c.n << ':' << c.s << '.' << c.ms;
        EXPECT_FALSE(TryEncodeDateTime(2003, 1, 15, c.h, c.n, c.s, c.ms, value));
        EXPECT_EQ(value, 42);
        EXPECT_EQ(ConvertErrorText([&] { EncodeTime(c.h, c.n, c.s, c.ms); }), "Invalid argument to time encode");
    }
    EXPECT_EQ(EncodeDate(2000, 2, 29), 36585);
    // 18 hours is 18/24 = 0.75 of a day, and 29 December 1899 06:00 encodes as -1 day with its
    // quarter-day fraction taken as a negative value.
    EXPECT_EQ(EncodeTime(18, 0, 0, 0), 0.75);
    EXPECT_EQ(EncodeDateTime(1899, 12, 29, 6, 0, 0, 0), -1.25);
}

TEST(CalendarTest, DecodingRefusesValuesOutsideTheCalendar) {
    // NaN, infinity, values far beyond the calendar, one day before MinDateTime, and a value past
    // the last millisecond of MaxDateTime must all be refused.
    const double bad[] = {std::nan(""),    std::numeric_limits<double>::infinity(),
                          -1e300,          1e15,
                          MinDateTime - 1, std::nextafter(MaxDateTime, 3e6) + 1.0 / MSecsPerDay};
    for (double value : bad) {
        EXPECT_EQ(ConvertErrorText([&] { Decode(value); }), "Invalid argument to date decode") << value;
        EXPECT_THROW(DayOfWeek(value), EConvertError);
        EXPECT_THROW(IncMonth(value, 1), EConvertError);
    }
}

TEST(CalendarTest, MonthStepsClampTheDay) {
    struct Case {
        Parts from;
        int months;
        Parts expected;
    };
    // A step that lands on a shorter month clamps the day to that month's last day and keeps the
    // time of day. For example, 31 January 2003 plus 13 months is February 2004, a leap year, so
    // the day becomes 29.
    const Case cases[] = {
        {{2003, 1, 31}, 1, {2003, 2, 28}},
        {{2004, 1, 31}, 1, {2004, 2, 29}},
        {{2004, 3, 31}, -1, {2004, 2, 29}},
        {{2003, 5, 31}, -1, {2003, 4, 30}},
        {{2003, 1, 31}, 13, {2004, 2, 29}},  // one step of 13 months, not a year after a month
        {{2003, 12, 15}, 1, {2004, 1, 15}},
        {{2003, 1, 15}, -1, {2002, 12, 15}},
        {{2003, 1, 31, 18, 30, 5, 250}, 1, {2003, 2, 28, 18, 30, 5, 250}},
        {{1899, 11, 30, 6, 0, 0, 0}, 1, {1899, 12, 30, 6, 0, 0, 0}},  // sign of the day number changes
        {{1900, 1, 29, 6, 0, 0, 0}, -1, {1899, 12, 29, 6, 0, 0, 0}},
        {{1, 1, 1}, 9999 * 12 - 1, {9999, 12, 1}},
    };
    for (const auto& c : cases) {
        const Parts& f = c.from;
        const double from = EncodeDateTime(f.Year, f.Month, f.Day, f.Hour, f.Minute, f.Second, f.MilliSecond);
        EXPECT_EQ(Decode(IncMonth(from, c.months)), c.expected) << f << " + " << c.months;
    }
    EXPECT_EQ(IncMonth(-1.25, 1), 30.25);  // 29 Dec 1899 06:00 -> 29 Jan 1900 06:00
    EXPECT_EQ(Decode(IncYear(EncodeDate(2004, 2, 29), 1)), (Parts{2005, 2, 28}));
    EXPECT_EQ(Decode(IncYear(EncodeDate(2004, 2, 29), -4)), (Parts{2000, 2, 29}));
    // The value just below 1 February 2003 decodes, with millisecond rounding, as 1 February
    // itself, so one month later is 1 March.
    EXPECT_EQ(Decode(IncMonth(std::nextafter(EncodeDate(2003, 2, 1), 0.0), 1)), (Parts{2003, 3, 1}));
    const double outOfRange[][2] = {{EncodeDate(9999, 12, 31), 1}, {EncodeDate(1, 1, 31), -1}};
    for (const auto& c : outOfRange)
        EXPECT_EQ(ConvertErrorText([&] { IncMonth(c[0], static_cast<int>(c[1])); }), "Invalid argument to date encode");
    // Counts too large to fit a valid result raise EConvertError.
    EXPECT_THROW(IncMonth(0, std::numeric_limits<int>::max()), EConvertError);
    EXPECT_THROW(IncYear(0, std::numeric_limits<int>::min()), EConvertError);
}

TEST(CalendarTest, PlainStepsAreArithmeticOnTheDayNumber) {
    // IncDay and IncWeek add n and 7n to the day number: 37636.5 - 3 = 37633.5 and 37636.5 + 14 =
    // 37650.5.
    EXPECT_EQ(IncDay(37636.5, -3), 37633.5);
    EXPECT_EQ(IncWeek(37636.5, 2), 37650.5);
    EXPECT_EQ(IncHour(-1.25, 6), -1.0);  // 29 Dec 1899 06:00 moves back to its midnight
    EXPECT_EQ(IncHour(0, 6), 0.25);
    // 90 minutes is 90/1440 = 0.0625 of a day, and 43200000 milliseconds is half a day.
    EXPECT_EQ(IncMinute(0, 90), 0.0625);
    EXPECT_EQ(IncSecond(0, 86400), 1.0);
    EXPECT_EQ(IncMilliSecond(1, -43200000), 0.5);
    EXPECT_EQ(Decode(IncSecond(37636, 1)), (Parts{2003, 1, 15, 0, 0, 1, 0}));
}

TEST(CalendarTest, SpansAreFractionalAndSymmetric) {
    struct Case {
        double (*span)(TDateTime, TDateTime);
        double a, b, expected;
    };
    // Each span is the distance between the two values divided by the unit's length in days. A
    // year counts 365.25 days, so 1643.625 days is 4.5 years. A month counts 30.4375 days, so
    // 60.875 days is 2 months.
    const Case cases[] = {
        {YearSpan, 0, 1643.625, 4.5}, {YearSpan, 3469.875, 0, 9.5}, {MonthSpan, 37636, 37636 + 60.875, 2},
        {WeekSpan, -3.5, 0, 0.5},     {DaySpan, -1.25, 2.5, 3.75},  {HourSpan, 0, 0.125, 3},
        {MinuteSpan, 1, 0.5, 720},    {SecondSpan, 0, 1, 86400},    {MilliSecondSpan, 0.25, 0, 21600000},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(c.span(c.a, c.b), c.expected) << c.a << ' ' << c.b;
        EXPECT_DOUBLE_EQ(c.span(c.b, c.a), c.expected) << "symmetric";
    }
}

TEST(CalendarTest, BetweenCountsWholeUnits) {
    const double a = EncodeDate(2000, 1, 1);
    struct Case {
        std::int64_t (*between)(TDateTime, TDateTime);
        double b;
        std::int64_t expected;
    };
    // Each count is the span truncated to whole units. 366 days reaches one 365.25-day year but
    // 365 does not, and 30.4 days falls short of a 30.4375-day month.
    const Case cases[] = {
        {YearsBetween, EncodeDate(2001, 1, 1), 1},    // 366 days
        {YearsBetween, EncodeDate(2000, 12, 31), 0},  // 365 days, short of 365.25
        {MonthsBetween, a + 30.4375, 1},
        {MonthsBetween, a + 30.4, 0},
        {WeeksBetween, a + 13.9, 1},
        {DaysBetween, a + 2.99, 2},
        {DaysBetween, a - 2.99, 2},
        {HoursBetween, IncHour(IncHour(IncHour(a, 1), 1), 1), 3},
        {MinutesBetween, IncSecond(a, 119), 1},
        {SecondsBetween, IncMilliSecond(a, 2999), 2},
        {MilliSecondsBetween, a + 0.5, 43200000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.between(a, c.b), c.expected) << c.b;
        EXPECT_EQ(c.between(c.b, a), c.expected) << "symmetric";
    }
}

TEST(CalendarTest, ClockReadsLocalTimeOfToday) {
    // Date is read before and after the other calls; if it changed, a midnight fell between them,
    // so the reads start again. If all three attempts cross a midnight, nothing is checked.
    for (int attempt = 0; attempt < 3; ++attempt) {  // a midnight between the reads tries again
        const double today = Date();
        const double now = Now();
        const double time = Time();
        if (Date() != today) continue;
        EXPECT_EQ(today, std::trunc(today));
        EXPECT_GE(now, today);
        EXPECT_LT(now, today + 1);
        EXPECT_GE(time, 0.0);
        EXPECT_LT(time, 1.0);
        EXPECT_GE(YearOf(now), 2020);
        return;
    }
}
