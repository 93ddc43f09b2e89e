/*
 * Implements the calendar routines on day-number doubles. Encoding checks the components, turns a
 * date into days from 1970 with DaysFromCivil, shifts that to the 1899 origin and joins a
 * millisecond-exact time with CombineDateTime. Every reading of components goes through
 * SplitDateTime, which rounds to the millisecond, carries a full day into the date, checks the
 * range and converts back with CivilFromDays. Month and year steps rebuild the value from those
 * parts. Day-based steps and spans work on the raw double, while the Between counts first round
 * the span to whole milliseconds.
 */
#include "platform/rtl/datetime.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/floatops.h"

namespace {

constexpr std::int64_t MSecsPerHour = 3600000;
constexpr std::int64_t MSecsPerMinute = 60000;
constexpr std::int64_t MSecsPerSecond = 1000;
// Day numbers on the 30 December 1899 origin; SplitDateTime rejects any day outside them.
constexpr std::int64_t MinDay = -693593;  // 1 January 0001
constexpr std::int64_t MaxDay = 2958465;  // 31 December 9999
// Day number of 1 January 1970, the origin of the civil-date arithmetic below.
constexpr std::int64_t UnixEpochDay = 25569;

struct CivilDate {
    int Year = 0;
    int Month = 0;
    int Day = 0;
};

// The rounded components of one value. DayNumber is on the 1899 origin and is used by DayOfWeek;
// Date is converted through the 1970 origin.
struct DateTimeParts {
    std::int64_t DayNumber = 0;
    CivilDate Date;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int MilliSecond = 0;
};

// Days since 1 January 1970 of a Gregorian date, by whole 400-year eras that start on 1 March.
std::int64_t DaysFromCivil(int year, int month, int day) {
    // January and February count as months 10 and 11 of the previous year, so each leap day falls
    // at the end of its counted year.
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    // Subtracting 399 first makes the division floor for negative years: y = -1 lies in era -1,
    // not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t monthFromMarch = month > 2 ? month - 3 : month + 9;
    // (153m + 2) / 5 gives the days before month m counted from March: 0 for March, 31 for April,
    // 337 for February.
    const std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 146097 is the number of days in 400 Gregorian years, and 719468 is the number of days from 1
    // March of year 0 to 1 January 1970.
    return era * 146097 + dayOfEra - 719468;
}

CivilDate CivilFromDays(std::int64_t days) {
    // Inverse of DaysFromCivil: the count now starts on 1 March of year 0.
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    // The divisions strip the leap days from the day of the era, leaving the year of the era,
    // 0..399. For days 0 this gives z 719468, era 4, dayOfEra 135080, yearOfEra 369, dayOfYear 306
    // and monthFromMarch 10, which is 1 January 1970.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    CivilDate date;
    date.Day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    date.Month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    // Months 10 and 11 counted from March belong to the following calendar year.
    date.Year = static_cast<int>(yearOfEra + era * 400 + (date.Month <= 2 ? 1 : 0));
    return date;
}

bool IsValidDate(int year, int month, int day) {
    // Year and month are tested first, so DaysInAMonth only gets arguments it accepts and never
    // throws here.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInAMonth(year, month);
}

bool IsValidTime(int hour, int minute, int second, int milliSecond) {
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 && milliSecond >= 0 &&
           milliSecond < 1000;
}

// The whole day and the millisecond of the day, rounded, with a full day carried into the date.
DateTimeParts SplitDateTime(TDateTime value) {
    // The bound keeps the integer conversions below defined; the calendar check follows.
    if (!(std::fabs(value) < 1e9)) throw EConvertError(SDateDecodeError);
    // trunc rounds toward zero, and the time comes from the fraction's magnitude: -1.25 gives day
    // -1 and 21600000 ms, which is 06:00.
    std::int64_t day = static_cast<std::int64_t>(std::trunc(value));
    std::int64_t msOfDay = Round64(std::fabs(value - std::trunc(value)) * MSecsPerDay);
    // A fraction within half a millisecond of a whole day rounds to 86400000 and becomes the start
    // of the next day: 0.99999999999 reads as day 1, 00:00:00.000.
    if (msOfDay >= MSecsPerDay) {
        ++day;
        msOfDay -= MSecsPerDay;
    }
    // The range is checked after the carry, so a carry past 31 December 9999 is rejected too.
    if (day < MinDay || day > MaxDay) throw EConvertError(SDateDecodeError);
    DateTimeParts parts;
    parts.DayNumber = day;
    // CivilFromDays counts from 1 January 1970, which is day number 25569.
    parts.Date = CivilFromDays(day - UnixEpochDay);
    parts.Hour = static_cast<int>(msOfDay / MSecsPerHour);
    parts.Minute = static_cast<int>(msOfDay / MSecsPerMinute % 60);
    parts.Second = static_cast<int>(msOfDay / MSecsPerSecond % 60);
    parts.MilliSecond = static_cast<int>(msOfDay % MSecsPerSecond);
    return parts;
}

TDateTime TimeOfParts(const DateTimeParts& parts) {
    return EncodeTime(parts.Hour, parts.Minute, parts.Second, parts.MilliSecond);
}

// Moves by whole calendar months, the day clamped to the target month, the time of day kept.
TDateTime ShiftMonths(TDateTime value, std::int64_t months) {
    const DateTimeParts parts = SplitDateTime(value);
    // A running count of months from January of year 0. For 31 January 2024 plus 1 month, target
    // is 24289: year 2024, month 2, with the day cut to 29.
    const std::int64_t target = parts.Date.Year * std::int64_t{12} + (parts.Date.Month - 1) + months;
    // 12 is January of year 1 and 120000 is January of year 10000, the first month out of range.
    if (target < 12 || target >= std::int64_t{10000} * 12) throw EConvertError(SDateEncodeError);
    const int year = static_cast<int>(target / 12);
    const int month = static_cast<int>(target % 12) + 1;
    const int lastDay = DaysInAMonth(year, month);
    const int day = parts.Date.Day < lastDay ? parts.Date.Day : lastDay;
    // The time is rebuilt from the rounded parts, so it is kept to the millisecond.
    return CombineDateTime(EncodeDate(year, month, day), TimeOfParts(parts));
}

// Whole milliseconds in |then - now|.
std::int64_t SpanMilliSeconds(TDateTime now, TDateTime then) { return Round64(std::fabs(then - now) * MSecsPerDay); }

}  // namespace

bool IsLeapYear(int Year) { return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0); }

Word DaysInAMonth(int Year, int Month) {
    static constexpr Word days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (Year < 1 || Year > 9999 || Month < 1 || Month > 12) throw EConvertError(SDateEncodeError);
    return Month == 2 && IsLeapYear(Year) ? 29 : days[Month - 1];
}

Word DaysInMonth(TDateTime AValue) {
    // This goes through SplitDateTime, so a value a hair before midnight on a month's last day
    // reads as the next month.
    const CivilDate date = SplitDateTime(AValue).Date;
    return DaysInAMonth(date.Year, date.Month);
}

bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Date) {
    if (!IsValidDate(Year, Month, Day)) return false;
    // 1 January 1970 is 0 from DaysFromCivil and becomes 25569 here.
    Date = static_cast<double>(DaysFromCivil(Year, Month, Day) + UnixEpochDay);
    return true;
}

bool TryEncodeTime(int Hour, int Min, int Sec, int MSec, TDateTime& Time) {
    if (!IsValidTime(Hour, Min, Sec, MSec)) return false;
    // The int64 constants make each product 64-bit. 12:00 gives 43200000 ms, which is 0.5 of a
    // day.
    const std::int64_t ms = Hour * MSecsPerHour + Min * MSecsPerMinute + Sec * MSecsPerSecond + MSec;
    Time = static_cast<double>(ms) / MSecsPerDay;
    return true;
}

bool TryEncodeDateTime(int Year, int Month, int Day, int Hour, int Min, int Sec, int MSec, TDateTime& AValue) {
    TDateTime date = 0;
    TDateTime time = 0;
    // Both parts are built before AValue is written, so on failure it keeps its old value.
    if (!TryEncodeDate(Year, Month, Day, date) || !TryEncodeTime(Hour, Min, Sec, MSec, time)) return false;
    AValue = CombineDateTime(date, time);
    return true;
}

TDateTime EncodeDate(int Year, int Month, int Day) {
    TDateTime date = 0;
    if (!TryEncodeDate(Year, Month, Day, date)) throw EConvertError(SDateEncodeError);
    return date;
}

TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec) {
    TDateTime time = 0;
    if (!TryEncodeTime(Hour, Min, Sec, MSec, time)) throw EConvertError(STimeEncodeError);
    return time;
}

TDateTime EncodeDateTime(int Year, int Month, int Day, int Hour, int Min, int Sec, int MSec) {
    return CombineDateTime(EncodeDate(Year, Month, Day), EncodeTime(Hour, Min, Sec, MSec));
}

// For a negative date the time is subtracted, so the fraction's magnitude stays the time of day:
// -1 and 0.25 give -1.25, which is 29 December 1899, 06:00. Date 0 is not negative, so its time is
// added.
TDateTime CombineDateTime(TDateTime Date, TDateTime Time) { return Date < 0 ? Date - Time : Date + Time; }

void DecodeDate(TDateTime Date, Word& Year, Word& Month, Word& Day) {
    Word hour = 0, minute = 0, second = 0, milliSecond = 0;
    // Both halves go through the full split, so a carry into the next day shows in the date as it
    // does in the time.
    DecodeDateTime(Date, Year, Month, Day, hour, minute, second, milliSecond);
}

void DecodeTime(TDateTime Time, Word& Hour, Word& Min, Word& Sec, Word& MSec) {
    Word year = 0, month = 0, day = 0;
    DecodeDateTime(Time, year, month, day, Hour, Min, Sec, MSec);
}

void DecodeDateTime(TDateTime AValue, Word& Year, Word& Month, Word& Day, Word& Hour, Word& Min, Word& Sec,
                    Word& MSec) {
    const DateTimeParts parts = SplitDateTime(AValue);
    Year = static_cast<Word>(parts.Date.Year);
    Month = static_cast<Word>(parts.Date.Month);
    Day = static_cast<Word>(parts.Date.Day);
    Hour = static_cast<Word>(parts.Hour);
    Min = static_cast<Word>(parts.Minute);
    Sec = static_cast<Word>(parts.Second);
    MSec = static_cast<Word>(parts.MilliSecond);
}

Word YearOf(TDateTime AValue) { return static_cast<Word>(SplitDateTime(AValue).Date.Year); }
Word MonthOf(TDateTime AValue) { return static_cast<Word>(SplitDateTime(AValue).Date.Month); }
Word DayOf(TDateTime AValue) { return static_cast<Word>(SplitDateTime(AValue).Date.Day); }
Word HourOf(TDateTime AValue) { return static_cast<Word>(SplitDateTime(AValue).Hour); }
Word MinuteOf(TDateTime AValue) { return static_cast<Word>(SplitDateTime(AValue).Minute); }
Word SecondOf(TDateTime AValue) { return static_cast<Word>(SplitDateTime(AValue).Second); }
Word MilliSecondOf(TDateTime AValue) { return static_cast<Word>(SplitDateTime(AValue).MilliSecond); }

Word DayOfWeek(TDateTime DateTime) {
    // Day number 0, 30 December 1899, was a Saturday (7).
    const std::int64_t sinceSunday = ((SplitDateTime(DateTime).DayNumber + 6) % 7 + 7) % 7;
    return static_cast<Word>(sinceSunday + 1);
}

Word DayOfTheWeek(TDateTime AValue) {
    const Word fromSunday = DayOfWeek(AValue);
    // Sunday, 1, moves to 7, and every other day moves down by one.
    return fromSunday == 1 ? 7 : static_cast<Word>(fromSunday - 1);
}

TDateTime Now() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The milliseconds within the second. They are negative for instants before 1970, so they are
    // moved into 0..999 below.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    return EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                          // A leap second reads as the last second of its minute.
                          local.tm_sec > 59 ? 59 : local.tm_sec, static_cast<int>(ms < 0 ? ms + 1000 : ms));
}

// A date after 1899 has a non-negative day number, so trunc drops only the time of day.
TDateTime Date() { return std::trunc(Now()); }

TDateTime Time() {
    const TDateTime now = Now();
    // fabs keeps the time of day positive for any day number.
    return std::fabs(now - std::trunc(now));
}

TDateTime IncYear(TDateTime AValue, int NumberOfYears) {
    // The count is multiplied in 64 bits so a large year count cannot overflow int.
    return ShiftMonths(AValue, static_cast<std::int64_t>(NumberOfYears) * 12);
}

TDateTime IncMonth(TDateTime AValue, int NumberOfMonths) { return ShiftMonths(AValue, NumberOfMonths); }

TDateTime IncWeek(TDateTime AValue, int NumberOfWeeks) { return AValue + 7.0 * NumberOfWeeks; }
TDateTime IncDay(TDateTime AValue, int NumberOfDays) { return AValue + NumberOfDays; }

TDateTime IncHour(TDateTime AValue, std::int64_t NumberOfHours) {
    return AValue + static_cast<double>(NumberOfHours) / HoursPerDay;
}

TDateTime IncMinute(TDateTime AValue, std::int64_t NumberOfMinutes) {
    return AValue + static_cast<double>(NumberOfMinutes) / MinsPerDay;
}

TDateTime IncSecond(TDateTime AValue, std::int64_t NumberOfSeconds) {
    return AValue + static_cast<double>(NumberOfSeconds) / SecsPerDay;
}

TDateTime IncMilliSecond(TDateTime AValue, std::int64_t NumberOfMilliSeconds) {
    return AValue + static_cast<double>(NumberOfMilliSeconds) / MSecsPerDay;
}

// Spans use the raw difference with no millisecond rounding, unlike the Between counts.
double YearSpan(TDateTime ANow, TDateTime AThen) { return DaySpan(ANow, AThen) / ApproxDaysPerYear; }
double MonthSpan(TDateTime ANow, TDateTime AThen) { return DaySpan(ANow, AThen) / ApproxDaysPerMonth; }
double WeekSpan(TDateTime ANow, TDateTime AThen) { return DaySpan(ANow, AThen) / 7.0; }
double DaySpan(TDateTime ANow, TDateTime AThen) { return std::fabs(AThen - ANow); }
double HourSpan(TDateTime ANow, TDateTime AThen) { return DaySpan(ANow, AThen) * HoursPerDay; }
double MinuteSpan(TDateTime ANow, TDateTime AThen) { return DaySpan(ANow, AThen) * MinsPerDay; }
double SecondSpan(TDateTime ANow, TDateTime AThen) { return DaySpan(ANow, AThen) * SecsPerDay; }
double MilliSecondSpan(TDateTime ANow, TDateTime AThen) { return DaySpan(ANow, AThen) * MSecsPerDay; }

std::int64_t YearsBetween(TDateTime ANow, TDateTime AThen) {
    // 365.25 days of milliseconds, a whole number.
    return SpanMilliSeconds(ANow, AThen) / static_cast<std::int64_t>(ApproxDaysPerYear * MSecsPerDay);
}

std::int64_t MonthsBetween(TDateTime ANow, TDateTime AThen) {
    // 30.4375 days are 2629800000 ms, a whole number, so the cast loses nothing.
    return SpanMilliSeconds(ANow, AThen) / static_cast<std::int64_t>(ApproxDaysPerMonth * MSecsPerDay);
}

std::int64_t WeeksBetween(TDateTime ANow, TDateTime AThen) {
    return SpanMilliSeconds(ANow, AThen) / (7 * static_cast<std::int64_t>(MSecsPerDay));
}

// A span of 0.99999999999 days rounds to 86400000 ms and counts as one day, not zero.
std::int64_t DaysBetween(TDateTime ANow, TDateTime AThen) { return SpanMilliSeconds(ANow, AThen) / MSecsPerDay; }
std::int64_t HoursBetween(TDateTime ANow, TDateTime AThen) { return SpanMilliSeconds(ANow, AThen) / MSecsPerHour; }

std::int64_t MinutesBetween(TDateTime ANow, TDateTime AThen) { return SpanMilliSeconds(ANow, AThen) / MSecsPerMinute; }

std::int64_t SecondsBetween(TDateTime ANow, TDateTime AThen) { return SpanMilliSeconds(ANow, AThen) / MSecsPerSecond; }

std::int64_t MilliSecondsBetween(TDateTime ANow, TDateTime AThen) { return SpanMilliSeconds(ANow, AThen); }
