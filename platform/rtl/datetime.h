#pragma once
// Date-time values and the calendar routines on them.
//
// A TDateTime is a day number: the whole part counts days from 30 December 1899, the fraction is
// the time of day. Days before that date are negative, and their time of day is the magnitude of
// the fraction: -1.25 is 29 December 1899, 06:00 (not 18:00), so the time of day always counts
// forward from midnight. The calendar is the Gregorian one extended backwards, years 1 to 9999.
//
// Every routine that reads calendar components first rounds the value to the nearest millisecond,
// carrying into the date: a value a hair below a whole unit reads as that whole unit, so sums of
// hour or millisecond steps, whose last bits drift, still land on the intended components.
// Components out of the calendar range, NaN or infinite values raise EConvertError.

#include <cstdint>

using TDateTime = double;
using Word = std::uint16_t;

inline constexpr int HoursPerDay = 24;
inline constexpr int MinsPerDay = HoursPerDay * 60;
inline constexpr int SecsPerDay = MinsPerDay * 60;
inline constexpr int MSecsPerDay = SecsPerDay * 1000;
// The day lengths of the approximate year and month spans.
inline constexpr double ApproxDaysPerYear = 365.25;
inline constexpr double ApproxDaysPerMonth = 30.4375;
// 1 January 0001, 00:00 and 31 December 9999, 23:59:59.999.
inline constexpr TDateTime MinDateTime = -693593.0;
inline constexpr TDateTime MaxDateTime = 2958465.0 + (MSecsPerDay - 1.0) / MSecsPerDay;

// Messages of the conversion errors of this unit.
inline constexpr const char* SDateEncodeError = "Invalid argument to date encode";
inline constexpr const char* STimeEncodeError = "Invalid argument to time encode";
inline constexpr const char* SDateDecodeError = "Invalid argument to date decode";

bool IsLeapYear(int Year);
// Days of a month of a year; raises EConvertError for a year outside 1..9999 or a month outside 1..12.
Word DaysInAMonth(int Year, int Month);
// Days of the month that holds the value.
Word DaysInMonth(TDateTime AValue);

// Encoding: the Try forms return false on components out of range (year 1..9999, a day that the
// month has, hour 0..23, minute and second 0..59, millisecond 0..999) and leave the result alone;
// the plain forms raise EConvertError with SDateEncodeError or STimeEncodeError.
bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Date);
bool TryEncodeTime(int Hour, int Min, int Sec, int MSec, TDateTime& Time);
bool TryEncodeDateTime(int Year, int Month, int Day, int Hour, int Min, int Sec, int MSec, TDateTime& AValue);
TDateTime EncodeDate(int Year, int Month, int Day);
TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec);
TDateTime EncodeDateTime(int Year, int Month, int Day, int Hour, int Min, int Sec, int MSec);
// A date (whole day number) and a time of day (0 <= Time < 1) joined by the sign rule above.
TDateTime CombineDateTime(TDateTime Date, TDateTime Time);

// Decoding, rounded to the nearest millisecond. DecodeDate and DecodeTime give the two halves of
// DecodeDateTime: 31 Dec 23:59:59.9996 decodes as 1 Jan 00:00:00.000 in both.
void DecodeDate(TDateTime Date, Word& Year, Word& Month, Word& Day);
void DecodeTime(TDateTime Time, Word& Hour, Word& Min, Word& Sec, Word& MSec);
void DecodeDateTime(TDateTime AValue, Word& Year, Word& Month, Word& Day, Word& Hour, Word& Min, Word& Sec, Word& MSec);
Word YearOf(TDateTime AValue);
Word MonthOf(TDateTime AValue);
Word DayOf(TDateTime AValue);
Word HourOf(TDateTime AValue);
Word MinuteOf(TDateTime AValue);
Word SecondOf(TDateTime AValue);
Word MilliSecondOf(TDateTime AValue);
// 1 = Sunday .. 7 = Saturday.
Word DayOfWeek(TDateTime DateTime);
// 1 = Monday .. 7 = Sunday.
Word DayOfTheWeek(TDateTime AValue);

// The clock, in local time.
TDateTime Now();
TDateTime Date();
TDateTime Time();

// Calendar steps: the day is clamped to the target month's length and the time of day is kept
// (to the millisecond). Raise EConvertError when the result leaves years 1..9999.
TDateTime IncYear(TDateTime AValue, int NumberOfYears = 1);
TDateTime IncMonth(TDateTime AValue, int NumberOfMonths = 1);
// Plain arithmetic on the day number (AValue + n days, n/24 days ...). Across 30 December 1899 this
// is not a calendar step: a positive n moves a negative day number to an earlier time of day.
TDateTime IncWeek(TDateTime AValue, int NumberOfWeeks = 1);
TDateTime IncDay(TDateTime AValue, int NumberOfDays = 1);
TDateTime IncHour(TDateTime AValue, std::int64_t NumberOfHours = 1);
TDateTime IncMinute(TDateTime AValue, std::int64_t NumberOfMinutes = 1);
TDateTime IncSecond(TDateTime AValue, std::int64_t NumberOfSeconds = 1);
TDateTime IncMilliSecond(TDateTime AValue, std::int64_t NumberOfMilliSeconds = 1);

// Spans: |Then - Now| in days, converted to the unit (a year is 365.25 days, a month 30.4375).
double YearSpan(TDateTime ANow, TDateTime AThen);
double MonthSpan(TDateTime ANow, TDateTime AThen);
double WeekSpan(TDateTime ANow, TDateTime AThen);
double DaySpan(TDateTime ANow, TDateTime AThen);
double HourSpan(TDateTime ANow, TDateTime AThen);
double MinuteSpan(TDateTime ANow, TDateTime AThen);
double SecondSpan(TDateTime ANow, TDateTime AThen);
double MilliSecondSpan(TDateTime ANow, TDateTime AThen);
// Whole units in the span. The span is first rounded to the millisecond so that a distance built
// from unit steps is not a unit short through rounding of the last bit.
std::int64_t YearsBetween(TDateTime ANow, TDateTime AThen);
std::int64_t MonthsBetween(TDateTime ANow, TDateTime AThen);
std::int64_t WeeksBetween(TDateTime ANow, TDateTime AThen);
std::int64_t DaysBetween(TDateTime ANow, TDateTime AThen);
std::int64_t HoursBetween(TDateTime ANow, TDateTime AThen);
std::int64_t MinutesBetween(TDateTime ANow, TDateTime AThen);
std::int64_t SecondsBetween(TDateTime ANow, TDateTime AThen);
std::int64_t MilliSecondsBetween(TDateTime ANow, TDateTime AThen);
