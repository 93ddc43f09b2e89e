#pragma once
// Date-time texts of the ISO 8601 form that SQLite keeps in DATE, DATETIME and TIMESTAMP columns:
// "2026-03-04", "2026-03-04 05:06:07" or "2026-03-04T05:06:07", the seconds optional, a fraction
// of a second optional ("05:06:07.25").

#include <string>
#include <string_view>

#include "platform/rtl/datetime.h"

// The shape of such a text, so that a changed value is written back the way the cell held it.
struct TIsoDateTimeForm {
    char Separator = '\0';  // ' ' or 'T' between date and time; '\0' for a date alone
    bool Seconds = true;
    int FractionDigits = 0;
};

// The day number of Text, rounded to the millisecond; false (Value unchanged) when Text is no such
// text or names no calendar date.
bool TryIsoTextToDateTime(std::string_view Text, TDateTime& Value, TIsoDateTimeForm* Form = nullptr);
// Value in Form, widened where Form cannot hold it (a time of day on a date alone, milliseconds
// beyond its digits), so that the text reads back to Value rounded to the millisecond.
// EConvertError for a value outside the calendar.
std::string DateTimeToIsoText(TDateTime Value, const TIsoDateTimeForm& Form);
