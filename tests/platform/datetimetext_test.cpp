/*
 * Checks the pattern letters of FormatDateTime and DateTimeToString, and the DateToStr, TimeToStr
 * and DateTimeToStr shortcuts. These run first with the default locale, then with names,
 * separators and patterns edited in FormatSettings under a TFormatSettingsGuard. ExpectFormats
 * runs every case through both formatting calls, so the two must agree. Further tests check that
 * locale patterns which refer to themselves still return, and that values outside the calendar
 * raise EConvertError.
 */
#include "platform/rtl/datetimetext.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/formatsettings.h"

namespace {

// Sunday, 5 January 2003, 15:04:07.089.
const TDateTime Afternoon = EncodeDateTime(2003, 1, 5, 15, 4, 7, 89);
// Just after midnight with 5 ms, so hours print as 0, or as 12 with a marker, and single-digit
// fields show their padding.
const TDateTime Morning = EncodeDateTime(2003, 11, 23, 0, 30, 0, 5);

struct Case {
    const char* pattern;
    TDateTime value;
    const char* expected;
};

// result starts as "old", so DateTimeToString must replace the string's contents rather than
// append to them.
void ExpectFormats(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) {
        EXPECT_EQ(FormatDateTime(c->pattern, c->value), c->expected) << "pattern " << c->pattern;
        std::string result = "old";
        DateTimeToString(result, c->pattern, c->value);
        EXPECT_EQ(result, c->expected);
    }
}

}  // namespace

TEST(FormatDateTimeTest, LettersOfTheDefaultLocale) {
    // Right after an hour field, m is the minute; anywhere else it is the month. z is unpadded and
    // zzz is three digits. A marker copies the pattern's case and switches hours to 12-hour form.
    // c leaves out a zero time. A value 0.6 ms past 23:59:59.999 rounds to the next midnight and
    // so shows only the date.
    const Case cases[] = {
        {"d dd ddd dddd", Afternoon, "5 05 Sun Sunday"},
        {"ddddd", Afternoon, "1/5/2003"},
        {"dddddd", Afternoon, "Sunday, January 5, 2003"},
        {"m mm mmm mmmm", Afternoon, "1 01 Jan January"},
        {"M MM MMM MMMM", Morning, "11 11 Nov November"},
        {"y yy yyyy", Afternoon, "03 03 2003"},
        {"yyyy", EncodeDate(5, 6, 7), "0005"},
        {"h hh n nn s ss z zzz", Afternoon, "15 15 4 04 7 07 89 089"},
        {"h hh n nn s ss z zzz", Morning, "0 00 30 30 0 00 5 005"},
        {"hh:mm", Afternoon, "15:04"},  // m after h is the minute
        {"h:m", Afternoon, "15:4"},
        {"mm/dd hh", Afternoon, "01/05 15"},  // m before h is the month
        {"hh:nn mm", Afternoon, "15:04 01"},  // nn stands between: the month again
        {"h:nn am/pm", Afternoon, "3:04 pm"},
        {"h:nn AM/PM", Morning, "12:30 AM"},
        {"h:nn Am/pM", Afternoon, "3:04 pM"},
        {"h a/p", Afternoon, "3 p"},
        {"h A/P", Morning, "12 A"},
        {"hh ampm", Afternoon, "03 PM"},
        {"h:nn 'am/pm'", Afternoon, "15:04 am/pm"},  // a quoted specifier is text
        {"t | tt", Afternoon, "3:04 PM | 3:04:07 PM"},
        {"c", Afternoon, "1/5/2003 3:04:07 PM"},
        {"c", EncodeDate(2003, 1, 5), "1/5/2003"},
        {"'day' d \"of\" mmmm", Afternoon, "day 5 of January"},
        {"'unclosed d", Afternoon, "unclosed d"},
        {"yyyy-mm-dd, x!", Afternoon, "2003-01-05, x!"},
        {"hh:nn:ss.zzz", Afternoon, "15:04:07.089"},
        {"c", -1.25, "12/29/1899 6:00:00 AM"},
        {"c", EncodeDate(2003, 12, 31) + EncodeTime(23, 59, 59, 999) + 0.6e-3 / SecsPerDay, "1/1/2004"},
        {"", Afternoon, ""},
    };
    ExpectFormats(std::begin(cases), std::end(cases));
    EXPECT_EQ(DateToStr(Afternoon), "1/5/2003");
    EXPECT_EQ(TimeToStr(Afternoon), "3:04:07 PM");
    EXPECT_EQ(DateTimeToStr(Afternoon), "1/5/2003 3:04:07 PM");
    // Years below 1000 are still written with four digits.
    EXPECT_EQ(DateTimeToStr(EncodeDate(1, 1, 1)), "1/1/0001");
}

TEST(FormatDateTimeTest, SeparatorsNamesAndPatternsComeFromTheLocale) {
    TFormatSettingsGuard guard;
    TFormatSettings& fs = FormatSettings();
    fs.DateSeparator = '.';
    fs.TimeSeparator = '-';
    fs.ShortDateFormat = "dd/MM/yyyy";
    fs.LongDateFormat = "dddd, d. MMMM yyyy";
    fs.ShortTimeFormat = "hh:nn";
    fs.LongTimeFormat = "hh:nn:ss";
    fs.TimeAMString = "vorm.";
    fs.TimePMString = "nachm.";
    fs.LongMonthNames[0] = "Januar";
    fs.ShortMonthNames[10] = "Nov.";
    fs.LongDayNames[0] = "Sonntag";
    fs.ShortDayNames[0] = "So";
    // '/' and ':' in a pattern print the locale's DateSeparator and TimeSeparator, while names
    // come from the edited tables at index month-1 or day-1.
    const Case cases[] = {
        {"ddddd", Afternoon, "05.01.2003"},
        {"dddddd", Afternoon, "Sonntag, 5. Januar 2003"},
        {"ddd mmm", Morning, "So Nov."},
        {"c", Afternoon, "05.01.2003 15-04-07"},
        {"t", Morning, "00-30"},
        {"h ampm", Morning, "12 vorm."},
        {"d-m", Afternoon, "5-1"},  // a literal minus is no separator
    };
    ExpectFormats(std::begin(cases), std::end(cases));
    EXPECT_EQ(DateTimeToStr(Afternoon), "05.01.2003 15-04-07");
}

TEST(FormatDateTimeTest, SelfNamingLocalePatternsStop) {
    TFormatSettingsGuard guard;
    // Both locale patterns lead back to c, which expands through them again; the call must return
    // a short text instead of recursing without end.
    FormatSettings().ShortDateFormat = "c";
    FormatSettings().LongTimeFormat = "tt c";
    std::string text;
    ASSERT_NO_THROW(text = DateTimeToStr(Afternoon));
    EXPECT_LT(text.size(), 100u);
}

TEST(FormatDateTimeTest, ValuesOutsideTheCalendarRaise) {
    // NaN, and values one day beyond either end of the range, must raise rather than format.
    for (double bad : {std::nan(""), MaxDateTime + 1, MinDateTime - 1})
        EXPECT_THROW(FormatDateTime("c", bad), EConvertError) << bad;
}
