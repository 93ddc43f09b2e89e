#pragma once
// Date-time values as text, in the locale of FormatSettings() at the moment of each call.
//
// Pattern letters (case does not matter, except in am/pm and a/p):
//   d dd        day, without / with a leading zero     ddd dddd   short / long day name
//   ddddd       ShortDateFormat                        dddddd     LongDateFormat
//   m mm        month, without / with a leading zero   mmm mmmm   short / long month name
//               (m and mm right after an h or hh specifier are minutes: "h:mm")
//   yy yyyy     two-digit / four-digit year            (y counts as yy, yyy as yyyy)
//   h hh        hour, 24-hour clock unless an am/pm specifier follows later in the pattern
//   n nn        minute     s ss   second     z zzz   millisecond
//   am/pm a/p   the half of the day, in the letter case of the specifier
//   ampm        TimeAMString or TimePMString
//   t tt        ShortTimeFormat / LongTimeFormat
//   c           ShortDateFormat, then a blank and LongTimeFormat unless the time is 00:00:00.000
//   /  :        DateSeparator / TimeSeparator
//   '...' "..." literal text; any other character stands for itself.
// Formatting decodes the value as DecodeDateTime does (rounded to the millisecond) and raises
// EConvertError for values outside the calendar. Reading text back: datetimescan.h.

#include <string>

#include "platform/rtl/datetime.h"

std::string FormatDateTime(const std::string& Format, TDateTime DateTime);
void DateTimeToString(std::string& Result, const std::string& Format, TDateTime DateTime);
// ShortDateFormat; LongTimeFormat; the two joined as by the pattern "c".
std::string DateToStr(TDateTime DateTime);
std::string TimeToStr(TDateTime DateTime);
std::string DateTimeToStr(TDateTime DateTime);
