/*
 * Checks the reading and writing of date-time text in the ISO forms that SQLite stores.
 * TryIsoTextToDateTime parses a text and can report the form it found: the separator, whether
 * seconds were present, and the number of fraction digits. DateTimeToIsoText writes a value back
 * in such a form, widening it where the value needs more detail. A randomised round trip checks
 * that text written in any form reads back to the same millisecond.
 */
#include "platform/db/isodatetime.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/rtl/exceptions.h"

namespace {

TEST(IsoDateTimeTest, ReadsTheFormsSQLiteKeeps) {
    struct Case {
        const char* text;
        TDateTime value;
        char separator;
        bool seconds;
        int digits;
    };
    // Each case gives the text, the value expected from it, and the form that reading should
    // detect.
    const Case cases[] = {
        {"2026-03-04", EncodeDate(2026, 3, 4), '\0', false, 0},
        {"2026-03-04 05:06:07", EncodeDateTime(2026, 3, 4, 5, 6, 7, 0), ' ', true, 0},
        {"2026-03-04T05:06:07", EncodeDateTime(2026, 3, 4, 5, 6, 7, 0), 'T', true, 0},
        {"2026-03-04T05:06", EncodeDateTime(2026, 3, 4, 5, 6, 0, 0), 'T', false, 0},
        {"2026-03-04 05:06:07.25", EncodeDateTime(2026, 3, 4, 5, 6, 7, 250), ' ', true, 2},
        {"2026-03-04 05:06:07.123456", EncodeDateTime(2026, 3, 4, 5, 6, 7, 123), ' ', true, 6},
        {"2026-03-04 23:59:59.9996", EncodeDate(2026, 3, 5), ' ', true, 4},  // rounds into the next day
        {"1899-12-29 06:00:00", -1.25, ' ', true, 0},
    };
    for (const Case& c : cases) {
        TDateTime value = 0;
        TIsoDateTimeForm form;
        ASSERT_TRUE(TryIsoTextToDateTime(c.text, value, &form)) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(form.Separator, c.separator) << c.text;
        EXPECT_EQ(form.Seconds, c.seconds) << c.text;
        EXPECT_EQ(form.FractionDigits, c.digits) << c.text;
    }
    // Rejected texts: empty, a bare number, a one-digit month, a day that does not exist, hour 24,
    // minute 60, an unknown separator, a dangling dot, a zone suffix and a trailing space.
    for (const char* text : {"", "45000.5", "2026-3-04", "2026-02-30", "2026-03-04 24:00:00", "2026-03-04 05:60",
                             "2026-03-04X05:06", "2026-03-04 05:06:07.", "2026-03-04 05:06:07Z", "2026-03-04 "}) {
        // The value 7 marks the output, which must stay untouched on failure.
        TDateTime value = 7;
        EXPECT_FALSE(TryIsoTextToDateTime(text, value)) << text;
        EXPECT_EQ(value, 7);
    }
}

// A changed value keeps the cell's form where it can, and widens it where the value needs more.
TEST(IsoDateTimeTest, WritesInTheFormOfTheCell) {
    const TIsoDateTimeForm dateOnly{'\0', false, 0}, spaced{' ', true, 0}, tee{'T', false, 0}, fine{'T', true, 3};
    struct Case {
        TDateTime value;
        TIsoDateTimeForm form;
        const char* text;
    };
    const Case cases[] = {
        {EncodeDate(2026, 3, 5), dateOnly, "2026-03-05"},
        {EncodeDateTime(2026, 3, 5, 6, 0, 0, 0), dateOnly, "2026-03-05 06:00"},
        {EncodeDate(2026, 3, 5), spaced, "2026-03-05 00:00:00"},
        {EncodeDateTime(2026, 3, 5, 6, 7, 0, 0), tee, "2026-03-05T06:07"},
        {EncodeDateTime(2026, 3, 5, 6, 7, 8, 0), tee, "2026-03-05T06:07:08"},
        {EncodeDateTime(2026, 3, 5, 6, 7, 8, 500), spaced, "2026-03-05 06:07:08.5"},
        {EncodeDateTime(2026, 3, 5, 6, 7, 8, 1), spaced, "2026-03-05 06:07:08.001"},
        {EncodeDateTime(2026, 3, 5, 6, 7, 8, 0), fine, "2026-03-05T06:07:08.000"},
        {-1.25, spaced, "1899-12-29 06:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(DateTimeToIsoText(c.value, c.form), c.text);
    // A value this far out of range cannot be written and raises EConvertError.
    EXPECT_THROW(DateTimeToIsoText(1e12, spaced), EConvertError);
}

// Every millisecond value reads back exactly from the text written in any form.
TEST(IsoDateTimeTest, WrittenTextsReadBackToTheSameMillisecond) {
    // A fixed seed makes any failing text reproducible.
    std::mt19937_64 random(7);
    std::uniform_int_distribution<long long> days(-693593, 2958465);
    std::uniform_int_distribution<int> msOfDay(0, MSecsPerDay - 1);
    // The date-only form still round-trips, because writing widens it whenever the time is
    // nonzero.
    const TIsoDateTimeForm forms[] = {{'\0', false, 0}, {' ', true, 0}, {'T', false, 0}, {'T', true, 6}};
    for (int k = 0; k < 4000; ++k) {
        const TDateTime value =
            CombineDateTime(static_cast<double>(days(random)), static_cast<double>(msOfDay(random)) / MSecsPerDay);
        const std::string text = DateTimeToIsoText(value, forms[k % 4]);
        TDateTime back = 0;
        ASSERT_TRUE(TryIsoTextToDateTime(text, back)) << text;
        EXPECT_EQ(back, value) << text;
    }
}

}  // namespace
