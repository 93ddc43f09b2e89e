/*
 * Parses and writes the ISO date-time texts, and records the shape of a parsed text in a
 * TIsoDateTimeForm so that DateTimeToIsoText can write a changed value back in that shape. Parsing
 * walks one position through the text with small readers, each of which fails on a mismatch. The
 * calendar encoders then check the parsed parts, which are joined as a date plus a millisecond
 * count over the day.
 */
#include "platform/db/isodatetime.h"

#include <cstdio>

namespace {

// Reads Digits decimal digits at Pos; false when there are not that many.
bool ReadNumber(std::string_view Text, std::size_t& Pos, int Digits, int& Number) {
    // The length is checked before reading, so a short text fails without reading past its end;
    // Pos may have moved when a digit check fails, but a false result ends the parse anyway.
    if (Pos + static_cast<std::size_t>(Digits) > Text.size()) return false;
    Number = 0;
    for (int k = 0; k < Digits; ++k) {
        const char c = Text[Pos++];
        if (c < '0' || c > '9') return false;
        Number = Number * 10 + (c - '0');
    }
    return true;
}

bool ReadChar(std::string_view Text, std::size_t& Pos, char Expected) {
    if (Pos >= Text.size() || Text[Pos] != Expected) return false;
    ++Pos;
    return true;
}

// The fraction ".ddd..." as milliseconds rounded to the nearest one (1000 when it rounds up to a
// whole second); Digits receives the number of digits.
bool ReadFraction(std::string_view Text, std::size_t& Pos, int& MilliSeconds, int& Digits) {
    Digits = 0;
    long long scaled = 0;  // the first four digits, as ten-thousandths
    while (Pos < Text.size() && Text[Pos] >= '0' && Text[Pos] <= '9') {
        // Digits past the fourth are counted and skipped, not rounded in: ".12349" keeps 1234 and
        // gives 123 ms.
        if (Digits < 4) scaled = scaled * 10 + (Text[Pos] - '0');
        ++Digits;
        ++Pos;
    }
    // Pads to four digits, then rounds the tenth of a millisecond: ".25" is 2500, giving 250;
    // ".9996" is 9996, giving 1000.
    for (int k = Digits; k < 4; ++k) scaled *= 10;
    MilliSeconds = static_cast<int>((scaled + 5) / 10);
    // A bare "." with no digit after it fails.
    return Digits > 0;
}

}  // namespace

bool TryIsoTextToDateTime(std::string_view Text, TDateTime& Value, TIsoDateTimeForm* Form) {
    // Form starts as a date alone without seconds or fraction; it reaches the caller only on
    // success, as Value does.
    TIsoDateTimeForm form{'\0', false, 0};
    std::size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, milliSeconds = 0;
    if (!ReadNumber(Text, pos, 4, year) || !ReadChar(Text, pos, '-') || !ReadNumber(Text, pos, 2, month) ||
        !ReadChar(Text, pos, '-') || !ReadNumber(Text, pos, 2, day))
        return false;
    // Anything after the date must be a separator followed by hours and minutes; a date alone
    // leaves the time at zero.
    if (pos < Text.size()) {
        form.Separator = Text[pos++];
        if (form.Separator != ' ' && form.Separator != 'T') return false;
        if (!ReadNumber(Text, pos, 2, hour) || !ReadChar(Text, pos, ':') || !ReadNumber(Text, pos, 2, minute))
            return false;
        // Seconds are optional: "05:06" sets Seconds false, and a fraction is looked for only
        // after seconds, so "05:06.5" fails on the leftover text.
        form.Seconds = ReadChar(Text, pos, ':');
        if (form.Seconds && !ReadNumber(Text, pos, 2, second)) return false;
        if (form.Seconds && ReadChar(Text, pos, '.') && !ReadFraction(Text, pos, milliSeconds, form.FractionDigits))
            return false;
        // Trailing text of any kind refuses the whole text.
        if (pos != Text.size()) return false;
    }
    TDateTime date = 0;
    TDateTime time = 0;
    // The encoders reject impossible parts such as month 13 or hour 24; the milliseconds are left
    // out here and added below, since a rounded 1000 would be no valid time.
    if (!TryEncodeDate(year, month, day, date) || !TryEncodeTime(hour, minute, second, 0, time)) return false;
    // A fraction that rounds up to a whole second carries through the time into the date.
    long long ms = ((hour * 60LL + minute) * 60 + second) * 1000 + milliSeconds;
    // 23:59:59.9996 gives 86399000 + 1000, which equals MSecsPerDay: that becomes midnight of the
    // next day, refused past the last encodable date.
    if (ms == MSecsPerDay) {
        if (date + 1 > MaxDateTime) return false;
        date += 1;
        ms = 0;
    }
    // The fraction of the day: 12:00 gives 43200000 / MSecsPerDay = 0.5.
    time = static_cast<double>(ms) / MSecsPerDay;
    Value = CombineDateTime(date, time);
    if (Form != nullptr) *Form = form;
    return true;
}

std::string DateTimeToIsoText(TDateTime Value, const TIsoDateTimeForm& Form) {
    Word year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
    DecodeDateTime(Value, year, month, day, hour, minute, second, ms);
    char text[48];
    int length = std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    // A date-alone form stays a date alone only when the value has no time of day; otherwise it is
    // widened with a space separator.
    const bool timeOfDay = hour != 0 || minute != 0 || second != 0 || ms != 0;
    if (Form.Separator == '\0' && !timeOfDay) return std::string(text, static_cast<std::size_t>(length));
    const char separator = Form.Separator == '\0' ? ' ' : Form.Separator;
    length += std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length), "%c%02d:%02d", separator,
                            hour, minute);
    // The fewest digits that show ms exactly: 500 needs 1 (".5"), 250 needs 2, 125 needs 3, and 0
    // needs none.
    const int needed = ms == 0 ? 0 : ms % 100 == 0 ? 1 : ms % 10 == 0 ? 2 : 3;
    // The form's own digit count is kept when larger, so a cell written with ".000" keeps three
    // digits.
    const int digits = needed > Form.FractionDigits ? needed : Form.FractionDigits;
    // Seconds are written when the form had them or when leaving them out would lose part of the
    // value: a form from "05:06" with a value at 05:06:30 gets ":30".
    if (Form.Seconds || second != 0 || digits > 0)
        length += std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length), ":%02d", second);
    std::string out(text, static_cast<std::size_t>(length));
    if (digits > 0) {
        char fraction[8];
        std::snprintf(fraction, sizeof fraction, "%03d", ms);
        out += '.';
        // Only the wanted millisecond digits are kept; a form with more than three digits is
        // padded with zeros, since nothing finer than a millisecond is held.
        out += std::string(fraction).substr(0, static_cast<std::size_t>(digits < 3 ? digits : 3));
        if (digits > 3) out.append(static_cast<std::size_t>(digits - 3), '0');
    }
    return out;
}
