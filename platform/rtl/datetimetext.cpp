/*
 * Expands a date-time format pattern into text. DateTimeWriter decodes the value once into
 * Components, then walks the pattern item by item, writing quoted literals, separators, am/pm
 * markers and runs of specifier letters into FOut. Named specifiers (t, c, ddddd, dddddd) re-enter
 * Append with a locale pattern, and all levels share FOut and the h-then-m state. Each public
 * function builds one writer over the current FormatSettings().
 */
#include "platform/rtl/datetimetext.h"

#include <cstddef>

#include "platform/rtl/asciitext.h"
#include "platform/rtl/formatsettings.h"

namespace {

// The length of the am/pm specifier at pos ("am/pm", "a/p" or "ampm"), or 0.
std::size_t AmPmSpecifierLength(const std::string& pattern, std::size_t pos) {
    if (WordAtAscii(pattern, pos, "am/pm")) return 5;
    if (WordAtAscii(pattern, pos, "ampm")) return 4;
    if (WordAtAscii(pattern, pos, "a/p")) return 3;
    return 0;
}

// Whether an am/pm specifier stands at or after pos, outside quoted literals.
bool HasAmPmFrom(const std::string& pattern, std::size_t pos) {
    while (pos < pattern.size()) {
        const char c = pattern[pos];
        if (c == '\'' || c == '"') {
            const std::size_t close = pattern.find(c, pos + 1);
            // An unclosed quote makes the rest of the pattern literal, so no specifier can follow
            // it.
            if (close == std::string::npos) return false;
            pos = close + 1;
        } else if (AmPmSpecifierLength(pattern, pos) > 0) {
            return true;
        } else {
            ++pos;
        }
    }
    return false;
}

struct Components {
    Word Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0, MilliSecond = 0, WeekDay = 0;
};

// Expands one pattern into text. Named patterns (c, ddddd, t ...) expand recursively, at most
// two levels deep, so a locale pattern that names itself cannot recurse without end.
class DateTimeWriter {
public:
    // The value is decoded only here, so every specifier at every nesting level reads the same
    // parts.
    DateTimeWriter(TDateTime value, const TFormatSettings& settings) : FSettings(settings) {
        DecodeDateTime(value, FParts.Year, FParts.Month, FParts.Day, FParts.Hour, FParts.Minute, FParts.Second,
                       FParts.MilliSecond);
        FParts.WeekDay = DayOfWeek(value);
    }

    std::string Write(const std::string& pattern) {
        Append(pattern);
        return FOut;
    }

private:
    static constexpr int MaxNesting = 2;

    const TFormatSettings& FSettings;
    Components FParts;
    std::string FOut;
    int FNesting = 0;
    bool FAfterHour = false;  // the last specifier was h or hh: m means minutes

    void Append(const std::string& pattern) {
        // Write enters at level 1 and each named specifier adds one. A call that would open a
        // fourth level writes nothing, so in c → ddddd → a pattern naming ddddd again, that last
        // expansion is dropped.
        if (FNesting > MaxNesting) return;
        ++FNesting;
        std::size_t pos = 0;
        while (pos < pattern.size()) pos = AppendItem(pattern, pos);
        --FNesting;
    }

    std::size_t AppendItem(const std::string& pattern, std::size_t pos) {
        const char c = pattern[pos];
        if (c == '\'' || c == '"') return AppendQuoted(pattern, pos);
        if (c == '/' || c == ':') {
            FOut += c == '/' ? FSettings.DateSeparator : FSettings.TimeSeparator;
            return pos + 1;
        }
        if (UpperAscii(c) == 'A') return AppendAmPm(pattern, pos);
        // A run of one letter in any mix of cases is read as one specifier, so "yyYy" is a
        // four-digit year.
        std::size_t count = 1;
        while (pos + count < pattern.size() && UpperAscii(pattern[pos + count]) == UpperAscii(c)) ++count;
        if (AppendSpecifier(UpperAscii(c), static_cast<int>(count), pattern, pos + count)) return pos + count;
        // Not a specifier: only the first letter is copied, and the rest of the run is read again
        // from the next position.
        FOut += c;
        return pos + 1;
    }

    std::size_t AppendQuoted(const std::string& pattern, std::size_t pos) {
        const std::size_t close = pattern.find(pattern[pos], pos + 1);
        const std::size_t end = close == std::string::npos ? pattern.size() : close;
        FOut.append(pattern, pos + 1, end - pos - 1);
        return close == std::string::npos ? end : end + 1;
    }

    // Writes a run of count letters c (upper case); false when c is no specifier letter.
    // rest is where the pattern goes on after the run.
    bool AppendSpecifier(char c, int count, const std::string& pattern, std::size_t rest) {
        // Literals, quotes and separators never change FAfterHour, and the default case restores
        // it, so "hh 'x' mm" still writes minutes. Any specifier in between, such as n, clears it.
        const bool afterHour = FAfterHour;
        FAfterHour = c == 'H';
        switch (c) {
            case 'Y': AppendYear(count); break;
            case 'M':
                if (afterHour && count <= 2) AppendNumber(FParts.Minute, count);
                else AppendMonth(count);
                break;
            case 'D': AppendDay(count); break;
            // Only the pattern being expanded is searched for a later am/pm, not the one that
            // named it, so "t am/pm" keeps ShortTimeFormat's hours on the 24-hour clock.
            case 'H': AppendHour(count, HasAmPmFrom(pattern, rest)); break;
            case 'N': AppendNumber(FParts.Minute, count); break;
            case 'S': AppendNumber(FParts.Second, count); break;
            // z writes no zeros, zz pads to two digits and zzz or longer to three: 7 ms gives 7,
            // 07, 007.
            case 'Z': AppendNumber(FParts.MilliSecond, count < 3 ? count : 3); break;
            case 'T': Append(count == 1 ? FSettings.ShortTimeFormat : FSettings.LongTimeFormat); break;
            case 'C': AppendDateAndTime(); break;
            default: FAfterHour = afterHour; return false;
        }
        return true;
    }

    // value with leading zeros up to width digits (width 1 or less: no zeros).
    void AppendNumber(int value, int width) {
        const std::string digits = std::to_string(value);
        // Longer numbers are not cut: 123 at width 2 stays 123.
        if (static_cast<int>(digits.size()) < width) FOut.append(width - digits.size(), '0');
        FOut += digits;
    }

    void AppendYear(int count) {
        // y and yy keep the last two digits (2005 gives 05). Longer runs pad to four (987 gives
        // 0987).
        if (count <= 2) AppendNumber(FParts.Year % 100, 2);
        else AppendNumber(FParts.Year, 4);
    }

    // Month names are indexed from 0, so Month must lie in 1..12.
    void AppendMonth(int count) {
        if (count <= 2) AppendNumber(FParts.Month, count);
        else if (count == 3) FOut += FSettings.ShortMonthNames[FParts.Month - 1];
        else FOut += FSettings.LongMonthNames[FParts.Month - 1];
    }

    void AppendDay(int count) {
        switch (count) {
            case 1:
            case 2: AppendNumber(FParts.Day, count); break;
            // Day names are indexed by WeekDay - 1, so DayOfWeek must give 1..7.
            case 3: FOut += FSettings.ShortDayNames[FParts.WeekDay - 1]; break;
            case 4: FOut += FSettings.LongDayNames[FParts.WeekDay - 1]; break;
            case 5: Append(FSettings.ShortDateFormat); break;
            default: Append(FSettings.LongDateFormat); break;
        }
    }

    void AppendHour(int count, bool twelveHour) {
        int hour = FParts.Hour;
        // Midnight and noon both show as 12: hour 0 gives 12, 12 gives 12, 13 gives 1.
        if (twelveHour) hour = hour % 12 == 0 ? 12 : hour % 12;
        AppendNumber(hour, count < 2 ? 1 : 2);
    }

    std::size_t AppendAmPm(const std::string& pattern, std::size_t pos) {
        const std::size_t length = AmPmSpecifierLength(pattern, pos);
        const bool pm = FParts.Hour >= 12;
        // The text is copied from the specifier itself, so "AM/PM" at 14:00 writes PM and "am/pm"
        // writes pm. For a/p a single letter is taken the same way.
        if (length == 5) FOut.append(pattern, pm ? pos + 3 : pos, 2);  // am/pm in its own case
        else if (length == 3) FOut += pattern[pm ? pos + 2 : pos];     // a/p
        else if (length == 4) FOut += pm ? FSettings.TimePMString : FSettings.TimeAMString;
        else FOut += pattern[pos];
        return pos + (length > 0 ? length : 1);
    }

    void AppendDateAndTime() {
        Append(FSettings.ShortDateFormat);
        // A value with no time of day writes the date alone, with no trailing blank.
        if (FParts.Hour == 0 && FParts.Minute == 0 && FParts.Second == 0 && FParts.MilliSecond == 0) return;
        FOut += ' ';
        Append(FSettings.LongTimeFormat);
    }
};

}  // namespace

std::string FormatDateTime(const std::string& Format, TDateTime DateTime) {
    // A new writer on each call, so nesting depth and the h-then-m state start fresh.
    return DateTimeWriter(DateTime, FormatSettings()).Write(Format);
}

void DateTimeToString(std::string& Result, const std::string& Format, TDateTime DateTime) {
    Result = FormatDateTime(Format, DateTime);
}

std::string DateToStr(TDateTime DateTime) { return FormatDateTime("ddddd", DateTime); }
std::string TimeToStr(TDateTime DateTime) { return FormatDateTime("tt", DateTime); }
std::string DateTimeToStr(TDateTime DateTime) { return FormatDateTime("c", DateTime); }
