/*
 * Checks how StrToDate, StrToTime and StrToDateTime, and their Try and Def forms, read text under
 * the default locale and under locales edited through FormatSettings. Small helpers run each text
 * through two parsers at once, check that a Try function fails without touching its output, or
 * capture the EConvertError message a throwing parser raises. Every test that edits FormatSettings
 * first creates a TFormatSettingsGuard in the same scope. The last test writes values with
 * DateTimeToStr in six locales, for years from 1 to 9999, and reads each text back with
 * TryStrToDateTime.
 */
#include "platform/rtl/datetimescan.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/datetimetext.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/formatsettings.h"

namespace {

// Texts without a year take the current year, so expectations are computed from Date() at each
// call rather than fixed.
int ThisYear() { return YearOf(Date()); }

// Returns the message of the EConvertError that parse throws, or "no error" if it returns
// normally, so a test can compare the exact wording; any other exception type propagates to the
// test.
std::string ConvertErrorText(TDateTime (*parse)(const std::string&), const std::string& text) {
    try {
        parse(text);
    } catch (const EConvertError& e) {
        return e.Message();
    }
    return "no error";
}

struct Case {
    const char* text;
    TDateTime expected;
};

// Each text must give the same value through StrToDate and through StrToDateTime, so a date with
// no time part must also parse as a date-time at midnight.
void ExpectDates(std::initializer_list<Case> cases) {
    for (const auto& c : cases) {
        EXPECT_EQ(StrToDate(c.text), c.expected) << '"' << c.text << '"';
        EXPECT_EQ(StrToDateTime(c.text), c.expected) << '"' << c.text << '"';
    }
}

// The output is set to 42 before each call, so the second check proves a failing Try function
// leaves its output untouched, not merely that it returned false.
void ExpectInvalid(bool (*tryParse)(const std::string&, TDateTime&), std::initializer_list<const char*> texts) {
    for (const char* text : texts) {
        TDateTime value = 42;
        EXPECT_FALSE(tryParse(text, value)) << '"' << text << '"';
        EXPECT_EQ(value, 42) << "left alone";
    }
}

}  // namespace

TEST(StrToDateTest, FieldsFollowTheShortDatePattern) {
    const TDateTime jan15 = EncodeDate(2003, 1, 15);
    // With the default month-first pattern, a month name may replace the number, blanks around
    // separators are skipped, years run from 1 to 9999, a three-digit year is kept as typed, and a
    // text without a year takes the current year.
    ExpectDates({{"1/15/2003", jan15},
                 {"01/15/2003", jan15},
                 {"  1 / 15 / 2003  ", jan15},
                 {"Jan/15/2003", jan15},
                 {"january 15 2003", jan15},  // month name and blanks as separators
                 {"2/29/2004", EncodeDate(2004, 2, 29)},
                 {"12/31/9999", EncodeDate(9999, 12, 31)},
                 {"1/1/0001", EncodeDate(1, 1, 1)},
                 {"1/1/100", EncodeDate(100, 1, 1)},
                 {"1/15", EncodeDate(ThisYear(), 1, 15)}});

    // Created before the edits below, so its lifetime covers all of them.
    TFormatSettingsGuard guard;
    TFormatSettings& fs = FormatSettings();
    fs.ShortDateFormat = "dd.MM.yyyy";
    fs.DateSeparator = '.';
    // Day-first pattern with '.' as separator: leading zeros are optional, and two fields are read
    // as day and month of the current year.
    ExpectDates({{"15.01.2003", jan15}, {"15.1.2003", jan15}, {"15.01", EncodeDate(ThisYear(), 1, 15)}});
    fs.ShortDateFormat = "yyyy-MM-dd";
    fs.DateSeparator = '-';
    const TDateTime jan15ThisYear = EncodeDate(ThisYear(), 1, 15);
    // Year-first pattern: a two-field text is read as month then day, and a month name may replace
    // the month number.
    ExpectDates({{"2003-01-15", jan15}, {"01-15", jan15ThisYear}, {"jan-15", jan15ThisYear}});
    ExpectInvalid(TryStrToDate, {"2003-15-jan"});  // a name only where the month stands
    fs.ShortDateFormat = "d mmm yyyy";
    fs.DateSeparator = '/';
    fs.ShortMonthNames[0] = "Jan.";
    fs.LongMonthNames[0] = "Janvier";
    ExpectDates({{"15 Jan. 2003", jan15}, {"15/jan./2003", jan15}, {"15 1 2003", jan15}, {"15 JANVIER 2003", jan15}});
    // Names must match a short or long name in full, with case ignored: "Janv" is neither, and
    // "Jan" no longer matches once the short name has become "Jan.".
    ExpectInvalid(TryStrToDate, {"15 Janv 2003", "15 Jan 2003"});
}

TEST(StrToDateTest, TwoDigitYearsFallIntoTheCenturyWindow) {
    TFormatSettingsGuard guard;
    const int year = ThisYear();
    // With the default window of 50 the hundred years start 50 years back.
    for (int twoDigits : {0, 3, 49, 50, 51, 99}) {
        // Each result must keep the two typed digits and fall in the hundred years from year-50 to
        // year+49.
        const int full = YearOf(StrToDate("1/1/" + std::to_string(twoDigits)));
        EXPECT_EQ(full % 100, twoDigits);
        EXPECT_GE(full, year - 50) << twoDigits;
        EXPECT_LT(full, year + 50) << twoDigits;
    }
    // Boundary: the year exactly 50 back stays in the past, while one year earlier wraps to 49
    // years ahead.
    EXPECT_EQ(YearOf(StrToDate("1/1/" + std::to_string((year - 50) % 100))), year - 50);
    EXPECT_EQ(YearOf(StrToDate("1/1/" + std::to_string((year - 51) % 100))), year + 49);
    FormatSettings().TwoDigitYearCenturyWindow = 0;
    // With a window of 0 the two digits go into the current century; in a year such as 2024, "99"
    // gives 2099.
    EXPECT_EQ(YearOf(StrToDate("1/1/99")), year / 100 * 100 + 99);
    EXPECT_EQ(YearOf(StrToDate("1/1/0099")), 99);  // four digits are taken as typed
}

TEST(StrToDateTest, RefusesWhatIsNoDate) {
    // A time part, '-' where the pattern has '/', an empty field, a five-digit field, out-of-range
    // parts and trailing text are all refused by the date parser.
    ExpectInvalid(TryStrToDate,
                  {"", "   ", "15", "1/32/2003", "13/1/2003", "2/29/2003", "0/1/2003", "1/15/10000", "1/15/2003x",
                   "1-15-2003", "1//2003", "1/15/", "12345/1/1", "Foo/15/2003", "1/15/2003 10:00", "10:00"});
    // The message quotes the input and ends with "is not a valid date".
    EXPECT_EQ(ConvertErrorText(StrToDate, "2/30/2003"), "'2/30/2003' is not a valid date");
    // Def returns its default when the text fails and the parsed value when it succeeds.
    EXPECT_EQ(StrToDateDef("2/30/2003", 7), 7);
    EXPECT_EQ(StrToDateDef("2/3/2003", 7), EncodeDate(2003, 2, 3));
}

TEST(StrToTimeTest, HoursMinutesSecondsAndHalvesOfTheDay) {
    struct TimeCase {
        const char* text;
        int h, n, s, ms;
    };
    // A bare hour is accepted only with a marker. Digits after the seconds are a fraction of a
    // second, so .5 is 500 ms and .025 is 25 ms. 12 AM is midnight and 12 PM is noon, and the
    // marker may be a single letter and may come first.
    const TimeCase cases[] = {
        {"10:30", 10, 30, 0, 0},           {" 10:30:15 ", 10, 30, 15, 0},
        {"10 : 30", 10, 30, 0, 0},         {"0:00:00", 0, 0, 0, 0},
        {"23:59:59.999", 23, 59, 59, 999}, {"10:30:15.5", 10, 30, 15, 500},
        {"10:30:15.025", 10, 30, 15, 25},  {"3 PM", 15, 0, 0, 0},
        {"3:04 pm", 15, 4, 0, 0},          {"3:04:05 p", 15, 4, 5, 0},
        {"12:00 AM", 0, 0, 0, 0},          {"12:30 PM", 12, 30, 0, 0},
        {"11:59 am", 11, 59, 0, 0},        {"PM 3:04", 15, 4, 0, 0},
    };
    for (const auto& c : cases) {
        // Each expectation is built with EncodeTime, so the comparison is exact, including the
        // milliseconds.
        const TDateTime expected = EncodeTime(c.h, c.n, c.s, c.ms);
        EXPECT_EQ(StrToTime(c.text), expected) << '"' << c.text << '"';
        EXPECT_EQ(StrToDateTime(c.text), expected) << '"' << c.text << '"';
    }
    // Refused: hour 24 or more, minute or second 60, hours 13 and 0 next to a 12-hour marker, an
    // unknown marker, more than three fraction digits or an empty fraction, a date, and trailing
    // text.
    ExpectInvalid(TryStrToTime, {"", "10", "10:", "24:00", "10:60", "10:30:60", "13:00 PM", "0:30 AM", "10:30 XM",
                                 "10:30:15.1234", "10:30:15.", "1/15/2003", "10:30 PMx", "123:00"});
    // The time parser's message ends with "is not a valid time" instead of "date".
    EXPECT_EQ(ConvertErrorText(StrToTime, "25:00"), "'25:00' is not a valid time");
    EXPECT_EQ(StrToTimeDef("25:00", 0.5), 0.5);
}

// A pattern with the marker before the hour writes the hour on the 24-hour clock.
TEST(StrToTimeTest, AMarkerBeforeTheHourAlsoTakesAnAgreeing24HourHour) {
    struct TimeCase {
        const char* text;
        int h, n, s;
    };
    // Before the hour, a PM with 13 to 23 or an AM with 0 is read as 24-hour, while 12 keeps its
    // 12-hour meaning, so AM 12:30 is 0:30.
    const TimeCase cases[] = {
        {"PM 13:05:00", 13, 5, 0}, {"pm 23:59", 23, 59, 0}, {"AM 0:30:15", 0, 30, 15},
        {"PM 17", 17, 0, 0},       {"PM 12:30", 12, 30, 0}, {"AM 12:30", 0, 30, 0},  // 1..12 stay 12-hour
    };
    for (const auto& c : cases) {
        const TDateTime expected = EncodeTime(c.h, c.n, c.s, 0);
        EXPECT_EQ(StrToTime(c.text), expected) << '"' << c.text << '"';
        // The same text after a date checks that StrToDateTime applies the rule inside a full
        // date-time too.
        EXPECT_EQ(StrToDateTime(std::string("1/15/2003 ") + c.text), EncodeDate(2003, 1, 15) + expected) << c.text;
    }
    // A marker that contradicts the hour, or one after it, still refuses a 24-hour hour.
    ExpectInvalid(TryStrToTime, {"AM 13:00", "PM 0:30", "PM 24:00", "A 23:00", "PM 13:00 PM"});
}

TEST(StrToTimeTest, SeparatorsAndMarkersComeFromTheLocale) {
    TFormatSettingsGuard guard;
    TFormatSettings& fs = FormatSettings();
    fs.TimeSeparator = '.';
    fs.DecimalSeparator = ',';
    fs.TimeAMString = "vorm.";
    fs.TimePMString = "nachm.";
    // With ',' as the decimal separator, ",25" is a quarter second: 250 ms.
    EXPECT_EQ(StrToTime("10.30.15,25"), EncodeTime(10, 30, 15, 250));
    EXPECT_EQ(StrToTime("3.04 nachm."), EncodeTime(15, 4, 0, 0));
    EXPECT_EQ(StrToTime("3.04 PM"), EncodeTime(15, 4, 0, 0));  // the English markers still count
    // The locale separator replaces ':' entirely, and a fraction needs the ',', so a fourth
    // dot-separated field is refused.
    ExpectInvalid(TryStrToTime, {"10:30", "10.30.15.25"});
    // The same separator for dates and times: the blank tells the date from the time.
    fs.ShortDateFormat = "d.M.yyyy";
    fs.DateSeparator = '.';
    // With '.' in both patterns, the blank before 10.30 marks where the time begins.
    EXPECT_EQ(StrToDateTime("15.1.2003 10.30"), EncodeDateTime(2003, 1, 15, 10, 30, 0, 0));
    // Without a blank, the three dotted fields are read as a time alone.
    EXPECT_EQ(StrToDateTime("10.30.15"), EncodeTime(10, 30, 15, 0));
}

TEST(StrToDateTimeTest, DateThenTime) {
    struct DateTimeCase {
        const char* text;
        TDateTime expected;
    };
    // Before 30 December 1899 values are negative: day -1 plus a quarter day for 6:00 AM gives
    // -1.25.
    const DateTimeCase cases[] = {
        {"1/15/2003 10:30", EncodeDateTime(2003, 1, 15, 10, 30, 0, 0)},
        {" 1/15/2003   3:04:05 PM ", EncodeDateTime(2003, 1, 15, 15, 4, 5, 0)},
        {"12/29/1899 6:00 AM", -1.25},
        {"1/15 10:30", EncodeDateTime(ThisYear(), 1, 15, 10, 30, 0, 0)},
        {"Jan 15 2003 10:30", EncodeDateTime(2003, 1, 15, 10, 30, 0, 0)},
    };
    for (const auto& c : cases) EXPECT_EQ(StrToDateTime(c.text), c.expected) << '"' << c.text << '"';
    // Refused: a bad hour, no blank or an extra digit between date and time, a time without
    // minutes, and a time placed before the date.
    ExpectInvalid(TryStrToDateTime, {"", "1/15/2003 25:00", "1/15/2003x10:30", "1/15/200310:30", "1/15/2003 10",
                                     "10:30 1/15/2003", "junk"});
    // The combined parser's message ends with "is not a valid date and time".
    EXPECT_EQ(ConvertErrorText(StrToDateTime, "1/15/2003 25:00"), "'1/15/2003 25:00' is not a valid date and time");
    EXPECT_EQ(StrToDateTimeDef("junk", 0), 0);
    // A date-only text passes through the Def form as that date at midnight.
    EXPECT_EQ(StrToDateTimeDef("1/15/2003", 7), EncodeDate(2003, 1, 15));
}

// What DateTimeToStr writes, StrToDateTime reads back (to the second the long time shows), in
// several locales and across the calendar, before and after 30 December 1899.
TEST(StrToDateTimeTest, ReadsBackWhatDateTimeToStrWrites) {
    struct Locale {
        const char* shortDate;
        char dateSep;
        const char* longTime;
        char timeSep;
    };
    // The locales pair short date and long time patterns, including a marker before the hour, a
    // lower-case am/pm, month names and '.' as the time separator.
    const Locale locales[] = {{"M/d/yyyy", '/', "h:nn:ss AMPM", ':'}, {"M/d/yyyy", '/', "AMPM h:nn:ss", ':'},
                              {"dd.MM.yyyy", '.', "hh:nn:ss", ':'},   {"yyyy-MM-dd", '-', "hh.nn.ss", '.'},
                              {"d mmmm yyyy", '/', "hh:nn:ss", ':'},  {"dd/mmm/yyyy", '-', "h:nn:ss am/pm", ':'}};
    for (const auto& locale : locales) {
        TFormatSettingsGuard guard;
        TFormatSettings& fs = FormatSettings();
        fs.ShortDateFormat = locale.shortDate;
        fs.DateSeparator = locale.dateSep;
        fs.LongTimeFormat = locale.longTime;
        fs.TimeSeparator = locale.timeSep;
        // Every 97th year from 1 to 9992 is sampled; the other fields are derived from the year,
        // so year 98 gives 3/15 at 2:38:26.
        for (int year = 1; year <= 9999; year += 97) {
            const int month = year % 12 + 1, day = year % 28 + 1;
            const int hour = year % 24, minute = year % 60, second = (year * 7) % 60;
            const TDateTime value = EncodeDateTime(year, month, day, hour, minute, second, 0);
            // The text is written from a value 400 ms later than the expected one: the long time
            // shows no milliseconds, so the round trip must yield the whole second.
            const std::string text = DateTimeToStr(EncodeDateTime(year, month, day, hour, minute, second, 400));
            TDateTime back = 0;
            // ASSERT ends the test at the first failing text, instead of repeating the failure for
            // every later year.
            ASSERT_TRUE(TryStrToDateTime(text, back)) << locale.shortDate << ": " << text;
            ASSERT_EQ(back, value) << locale.shortDate << ": " << text;
        }
    }
}
