#include "platform/rtl/datetimescan.h"

#include <cctype>
#include <cstddef>

#include "platform/rtl/asciitext.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/formatsettings.h"

namespace {

enum class DateField { Day, Month, Year };

struct DateOrder {
    DateField Fields[3] = {DateField::Month, DateField::Day, DateField::Year};
    std::string Separators;  // punctuation of the pattern that may part the fields
    // A number followed by this character starts a time, not a date field; none ('\0') when the
    // time separator also parts date fields.
    char TimeStart = '\0';
};

// A date field as typed: a number or a month name.
struct DateFieldText {
    int Value = 0;
    int Digits = 0;
    bool IsName = false;
};

// The order of the d, m and y letters of a short date pattern (fields it lacks follow in the order
// month, day, year) and the characters that part its fields.
DateOrder ReadDateOrder(const TFormatSettings& settings) {
    DateOrder order;
    int found = 0;
    const auto add = [&](DateField field) {
        for (int i = 0; i < found; ++i)
            if (order.Fields[i] == field) return;
        order.Fields[found++] = field;
    };
    const std::string& pattern = settings.ShortDateFormat;
    for (std::size_t pos = 0; pos < pattern.size(); ++pos) {
        const char c = UpperAscii(pattern[pos]);
        if (c == '\'' || c == '"') {
            const std::size_t close = pattern.find(pattern[pos], pos + 1);
            pos = close == std::string::npos ? pattern.size() : close;
        } else if (c == 'D') {
            add(DateField::Day);
        } else if (c == 'M') {
            add(DateField::Month);
        } else if (c == 'Y') {
            add(DateField::Year);
        } else if (std::ispunct(static_cast<unsigned char>(c))) {
            order.Separators += c == '/' ? settings.DateSeparator : c;
        }
    }
    for (DateField field : {DateField::Month, DateField::Day, DateField::Year}) add(field);
    order.Separators += settings.DateSeparator;
    if (order.Separators.find(settings.TimeSeparator) == std::string::npos) order.TimeStart = settings.TimeSeparator;
    return order;
}

int CurrentYear() { return YearOf(Date()); }

// A year typed with one or two digits, placed by the century window.
int WindowedYear(int year, int window) {
    const int current = CurrentYear();
    if (window <= 0) return current / 100 * 100 + year;
    const int windowStart = current - window;
    int full = windowStart / 100 * 100 + year;
    if (full < windowStart) full += 100;
    return full;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Bytes of UTF-8 sequences count as letters, so names in other scripts read as whole words.
bool IsLetter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return std::isalpha(byte) != 0 || byte >= 0x80;
}

// Reads dates and times from the front of a text; each Scan leaves the position after what it
// read when it succeeds.
class DateTimeScanner {
public:
    DateTimeScanner(const std::string& text, const TFormatSettings& settings) : FText(text), FSettings(settings) {}

    std::size_t Position() const { return FPos; }
    void SetPosition(std::size_t pos) { FPos = pos; }

    bool SkipBlanks() {
        const std::size_t start = FPos;
        while (FPos < FText.size() && IsBlank(FText[FPos])) ++FPos;
        return FPos > start;
    }

    bool AtEnd() {
        SkipBlanks();
        return FPos == FText.size();
    }

    bool ScanDate(TDateTime& date) {
        const DateOrder order = ReadDateOrder(FSettings);
        DateFieldText fields[3];
        int count = 0;
        for (; count < 3; ++count) {
            const std::size_t before = FPos;
            if ((count > 0 && !ScanDateSeparator(order.Separators)) || !ScanDateField(order, fields[count])) {
                FPos = before;
                break;
            }
        }
        return count >= 2 && EncodeFields(order, fields, count, date);
    }

    bool ScanTime(TDateTime& time) {
        SkipBlanks();
        int half = ScanHalfOfDay();
        const bool markerFirst = half != 0;
        int hour = 0, minute = 0, second = 0, milliSecond = 0;
        if (!ScanNumber(hour, 2)) return false;
        if (ScanChar(FSettings.TimeSeparator)) {
            if (!ScanNumber(minute, 2)) return false;
            if (ScanChar(FSettings.TimeSeparator)) {
                if (!ScanNumber(second, 2)) return false;
                if (ScanChar(FSettings.DecimalSeparator) && !ScanMilliSeconds(milliSecond)) return false;
            }
            if (half == 0) half = ScanSuffixHalf();
        } else {
            half = half == 0 ? ScanSuffixHalf() : half;
            if (half == 0) return false;  // an hour alone needs its half of the day
        }
        if (half != 0 && !HourOfHalf(hour, half, markerFirst)) return false;
        return TryEncodeTime(hour, minute, second, milliSecond, time);
    }

private:
    const std::string& FText;
    const TFormatSettings& FSettings;
    std::size_t FPos = 0;

    char Current() const { return FPos < FText.size() ? FText[FPos] : '\0'; }

    bool ScanChar(char c) {
        const std::size_t before = FPos;
        SkipBlanks();
        if (Current() == c && c != '\0') {
            ++FPos;
            SkipBlanks();
            return true;
        }
        FPos = before;
        return false;
    }

    // Unsigned decimal of 1 to maxDigits digits, not followed by a further digit.
    bool ScanNumber(int& value, int maxDigits, int* digitsRead = nullptr) {
        int digits = 0;
        value = 0;
        while (IsDigit(Current())) {
            if (++digits > maxDigits) return false;
            value = value * 10 + (Current() - '0');
            ++FPos;
        }
        if (digitsRead != nullptr) *digitsRead = digits;
        return digits > 0;
    }

    // One of the separators, or blanks; blanks around a separator are allowed.
    bool ScanDateSeparator(const std::string& separators) {
        const bool blanks = SkipBlanks();
        if (Current() != '\0' && separators.find(Current()) != std::string::npos) {
            ++FPos;
            SkipBlanks();
            return true;
        }
        return blanks;
    }

    bool ScanDateField(const DateOrder& order, DateFieldText& field) {
        if (IsLetter(Current())) return field.IsName = ScanMonthName(field.Value);
        const std::size_t start = FPos;
        if (!ScanNumber(field.Value, 4, &field.Digits)) return false;
        if (order.TimeStart != '\0' && Current() == order.TimeStart) {
            FPos = start;
            return false;
        }
        return true;
    }

    // The longest long or short month name at the position, not followed by a further letter.
    bool ScanMonthName(int& month) {
        std::size_t longest = 0;
        for (int i = 0; i < 12; ++i) {
            for (const std::string* name : {&FSettings.LongMonthNames[i], &FSettings.ShortMonthNames[i]}) {
                const std::size_t end = FPos + name->size();
                if (name->size() <= longest || !WordAtAscii(FText, FPos, *name)) continue;
                if (end < FText.size() && IsLetter(FText[end])) continue;
                longest = name->size();
                month = i + 1;
            }
        }
        FPos += longest;
        return longest > 0;
    }

    // The typed fields in the pattern's order; two fields are the day and the month.
    bool EncodeFields(const DateOrder& order, const DateFieldText fields[3], int count, TDateTime& date) const {
        int day = 0, month = 0, year = count == 2 ? CurrentYear() : 0;
        int next = 0;
        for (const DateField kind : order.Fields) {
            if (count == 2 && kind == DateField::Year) continue;
            const DateFieldText& field = fields[next++];
            if (field.IsName && kind != DateField::Month) return false;
            if (kind == DateField::Day) day = field.Value;
            else if (kind == DateField::Month) month = field.Value;
            else if (field.Digits <= 2) year = WindowedYear(field.Value, FSettings.TwoDigitYearCenturyWindow);
            else year = field.Value;
        }
        return TryEncodeDate(year, month, day, date);
    }

    // Fraction of a second, one to three digits.
    bool ScanMilliSeconds(int& milliSecond) {
        int digits = 0;
        if (!ScanNumber(milliSecond, 3, &digits)) return false;
        for (; digits < 3; ++digits) milliSecond *= 10;
        return true;
    }

    // 1 for the morning marker, 2 for the afternoon one, 0 when none stands at the position.
    int ScanHalfOfDay() {
        const std::string markers[][2] = {{FSettings.TimeAMString, FSettings.TimePMString}, {"AM", "PM"}, {"A", "P"}};
        for (const auto& pair : markers) {
            for (int half = 0; half < 2; ++half) {
                const std::string& marker = pair[half];
                if (!WordAtAscii(FText, FPos, marker)) continue;
                if (FPos + marker.size() < FText.size() && IsLetter(FText[FPos + marker.size()])) continue;
                FPos += marker.size();
                SkipBlanks();
                return half + 1;
            }
        }
        return 0;
    }

    // An hour of 1..12 is on the 12-hour clock. A marker before the hour leaves the hour on the
    // 24-hour clock where it is written ("PM 13:05"), so there 0 and 13..23 stand as they are when
    // the marker agrees with them.
    static bool HourOfHalf(int& hour, int half, bool markerFirst) {
        if (hour >= 1 && hour <= 12) {
            hour = hour % 12 + (half == 2 ? 12 : 0);
            return true;
        }
        return markerFirst && (half == 2 ? hour >= 13 && hour <= 23 : hour == 0);
    }

    int ScanSuffixHalf() {
        SkipBlanks();
        return ScanHalfOfDay();
    }
};

}  // namespace

bool TryStrToDate(const std::string& S, TDateTime& Value) {
    DateTimeScanner scanner(S, FormatSettings());
    scanner.SkipBlanks();
    TDateTime date = 0;
    if (!scanner.ScanDate(date) || !scanner.AtEnd()) return false;
    Value = date;
    return true;
}

bool TryStrToTime(const std::string& S, TDateTime& Value) {
    DateTimeScanner scanner(S, FormatSettings());
    TDateTime time = 0;
    if (!scanner.ScanTime(time) || !scanner.AtEnd()) return false;
    Value = time;
    return true;
}

bool TryStrToDateTime(const std::string& S, TDateTime& Value) {
    DateTimeScanner scanner(S, FormatSettings());
    scanner.SkipBlanks();
    const std::size_t start = scanner.Position();
    TDateTime date = 0;
    TDateTime time = 0;
    if (scanner.ScanDate(date)) {
        const bool blanks = scanner.SkipBlanks();
        if (scanner.AtEnd()) {
            Value = date;
            return true;
        }
        if (blanks && scanner.ScanTime(time) && scanner.AtEnd()) {
            Value = CombineDateTime(date, time);
            return true;
        }
    }
    scanner.SetPosition(start);
    if (!scanner.ScanTime(time) || !scanner.AtEnd()) return false;
    Value = time;
    return true;
}

TDateTime StrToDate(const std::string& S) {
    TDateTime value = 0;
    if (!TryStrToDate(S, value)) throw EConvertError(Format("'%s' is not a valid date", {S}));
    return value;
}

TDateTime StrToTime(const std::string& S) {
    TDateTime value = 0;
    if (!TryStrToTime(S, value)) throw EConvertError(Format("'%s' is not a valid time", {S}));
    return value;
}

TDateTime StrToDateTime(const std::string& S) {
    TDateTime value = 0;
    if (!TryStrToDateTime(S, value)) throw EConvertError(Format("'%s' is not a valid date and time", {S}));
    return value;
}

TDateTime StrToDateDef(const std::string& S, TDateTime Default) {
    TDateTime value = Default;
    return TryStrToDate(S, value) ? value : Default;
}

TDateTime StrToTimeDef(const std::string& S, TDateTime Default) {
    TDateTime value = Default;
    return TryStrToTime(S, value) ? value : Default;
}

TDateTime StrToDateTimeDef(const std::string& S, TDateTime Default) {
    TDateTime value = Default;
    return TryStrToDateTime(S, value) ? value : Default;
}
