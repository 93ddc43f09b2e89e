#pragma once
// Date-time values read from text, in the locale of FormatSettings() at the moment of each call.
//
// A date is two or three fields in the order of ShortDateFormat's d, m and y letters: numbers, or a
// month name (long or short) in the month's place. Fields are parted by
// DateSeparator, by a punctuation character of ShortDateFormat, or by blanks. Without a year the
// current year is taken; a year of one or two digits falls into the hundred years that start
// TwoDigitYearCenturyWindow years before the current one (no window when that is 0).
// A time is h:nn, h:nn:ss or h:nn:ss followed by DecimalSeparator and one to three digits of a
// second, parted by TimeSeparator, or an hour alone with an AM/PM marker; the marker (TimeAMString,
// TimePMString, AM, PM, A or P, any case) may stand before or after and makes the hour 1..12 a
// 12-hour one. Before the hour it also takes a 24-hour hour that agrees with it (AM 0:30, PM 13:05),
// as a pattern with the marker first writes it.
// A date and time is a date, blanks and a time; or a date alone (midnight) or a time alone (day 0).
// Blanks around the text are ignored. Errors raise EConvertError "'<text>' is not a valid date",
// "... valid time" or "... valid date and time".

#include <string>

#include "platform/rtl/datetime.h"

TDateTime StrToDate(const std::string& S);
TDateTime StrToTime(const std::string& S);
TDateTime StrToDateTime(const std::string& S);
bool TryStrToDate(const std::string& S, TDateTime& Value);
bool TryStrToTime(const std::string& S, TDateTime& Value);
bool TryStrToDateTime(const std::string& S, TDateTime& Value);
TDateTime StrToDateDef(const std::string& S, TDateTime Default);
TDateTime StrToTimeDef(const std::string& S, TDateTime Default);
TDateTime StrToDateTimeDef(const std::string& S, TDateTime Default);
