// Number and date-time text: every text the library writes must read back. The input gives a
// real, an integer, format choices, a date-time, locale settings and a free text; the texts made
// from them are read again and compared with what they were made from, and the free text is read
// as a number and as a date-time, and what was read is written and read again.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "core/ZyStrings.h"
#include "fuzz/support/FuzzInput.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/datetimescan.h"
#include "platform/rtl/datetimetext.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/numtext.h"

namespace {

// Caps the length of both the format pattern and the free text taken from the input, so each run
// stays short.
constexpr std::size_t kMaxText = 64;

// Prints the double with "%a", which shows its exact bits in hexadecimal, so a failure message
// shows the value exactly and not a rounded decimal.
std::string Hex(double X) {
    char text[40];
    std::snprintf(text, sizeof text, "%a", X);
    return text;
}

// Turns the given decimal separator back into '.' before scanning. A stop of 0 counts as the whole
// text read; any other value fails the run and is reported as the place where reading stopped.
double ReadBack(const std::string& Text, char DecimalSeparator, const std::string& What) {
    std::string text = Text;
    if (DecimalSeparator != '.')
        for (char& c : text)
            if (c == DecimalSeparator) c = '.';
    double value = 0;
    const int stop = ScanReal(text, value);
    fuzz::Check(stop == 0, What + " reads back: '" + Text + "' stops at " + std::to_string(stop));
    return value;
}

// |Read - X| within half a unit of the last digit kept (Precision significant digits, or Decimals
// decimals for the fixed format).
void CheckClose(double X, double Read, int Precision, int Decimals, const std::string& Text) {
    // Half a unit of the last kept significant digit. For example, X = 123.456 with Precision 4
    // gives 0.5 * 123.456 * 10^-3 ≈ 0.0617, so the text "123.5" (off by 0.044) passes.
    const double relative = 0.5 * std::fabs(X) * std::pow(10.0, 1 - Precision);
    // Only the fixed format passes Decimals ≥ 0. For example, 2 decimals allow 0.005; -1 turns
    // this part off.
    const double absolute = Decimals >= 0 ? 0.5 * std::pow(10.0, -Decimals) : 0.0;
    // Reading the text back adds up to half a unit in the last place of the double.
    const double ulp = X == 0 ? std::numeric_limits<double>::denorm_min() : std::ldexp(1.0, std::ilogb(X) - 52);
    // The looser of the two bounds applies. The 1e-9 factor absorbs rounding inside pow.
    const double bound = std::max(relative, absolute) * (1 + 1e-9) + ulp;
    fuzz::Check(std::fabs(Read - X) <= bound, "'" + Text + "' is " + Hex(X) + " to its digits, read " + Hex(Read));
}

// General and exponent texts get Digits % 5 (0..4) as their digits, while fixed gets the full
// Digits (0..18). The bound clamps Precision to 1..17, so 0 is judged as 1 and 20 as 17.
void CheckRealTexts(double X, int Precision, int Digits, char Separator) {
    if (std::isfinite(X)) {
        const std::string general = FloatToStrF(X, ffGeneral, Precision, Digits % 5, Separator);
        CheckClose(X, ReadBack(general, Separator, "general"), std::clamp(Precision, 1, 17), -1, general);
        const std::string exponent = FloatToStrF(X, ffExponent, Precision, Digits % 5, Separator);
        CheckClose(X, ReadBack(exponent, Separator, "exponent"), std::clamp(Precision, 1, 17), -1, exponent);
        const std::string fixed = FloatToStrF(X, ffFixed, Precision, Digits, Separator);
        CheckClose(X, ReadBack(fixed, Separator, "fixed"), std::clamp(Precision, 1, 17), Digits, fixed);
        // 17 significant digits single out every finite double, so this text must read back bit
        // for bit. The comparison is made on magnitudes only.
        const std::string exact = FloatToStrF(X, ffExponent, 17, 0, '.');
        fuzz::Check(fuzz::SameReal(std::fabs(ReadBack(exact, '.', "17 digits")), std::fabs(X)),
                    "17 digits read back exactly: " + exact);
        std::string standard = DefaultRealText(X);
        fuzz::Check(standard.size() == 23, "the default text has 23 characters: " + standard);
        CheckClose(X, ReadBack(standard, '.', "default"), 15, -1, standard);
    }
    // Runs for every X, including infinities and NaN. SameReal treats any two NaNs as equal.
    const std::string shortest = RoundTripRealText(X);
    fuzz::Check(fuzz::SameReal(RoundTripRealFromText(shortest), X), "round trip of " + Hex(X) + " via " + shortest);
}

// Digits of the mantissa from the first non-zero one.
int SignificantDigits(const std::string& Text) {
    // For example, "0.00120E5" counts 1, 2, 0, giving 3. Leading zeros are skipped, zeros after
    // the first non-zero digit count, and the exponent ends the count.
    int count = 0;
    bool started = false;
    for (char c : Text) {
        if (c == 'E' || c == 'e') break;
        if (c < '0' || c > '9') continue;
        started = started || c != '0';
        if (started) ++count;
    }
    return count;
}

// The texts of settings files and results lists: 14 digits, or at most Digits digits.
void CheckSettingsTexts(double X, int Digits) {
    // Non-finite values have no settings text to check.
    if (!std::isfinite(X)) return;
    const std::string text = RealToAmericanStr(X);
    fuzz::Check(IsNumber(text), "a settings real is a number: " + text);
    std::string rest = text;
    // ExtractOneReal takes the number off the front of rest; rest must then be empty.
    CheckClose(X, ExtractOneReal(rest), 14, -1, text);
    fuzz::Check(rest.empty(), "the whole text is taken: " + text);
    const std::string shortText = RealToAmericanStrDigits(X, Digits);
    fuzz::Check(IsNumber(shortText), "a real of " + std::to_string(Digits) + " digits is a number: " + shortText);
    // Fewer digits where the text must stay short: the text's own digits tell how many.
    CheckClose(X, ReadBack(shortText, '.', "digits"), std::max(1, SignificantDigits(shortText)), -1, shortText);
    // Applies only for a positive digit count and magnitudes of at least 1e-300. The text may run
    // to max(Digits, 8) characters, or longer only if it holds a single significant digit.
    if (Digits > 0 && std::fabs(X) >= 1e-300)
        fuzz::Check(static_cast<int>(shortText.size()) <= std::max(Digits, 8) || SignificantDigits(shortText) == 1,
                    "at most " + std::to_string(Digits) + " characters where possible: " + shortText);
}

// Taking numbers one by one out of any text ends, each step shortening the text.
void CheckExtraction(const std::string& Text) {
    // Pass 0 extracts reals, pass 1 integers, each from the same text.
    for (int asInteger = 0; asInteger < 2; ++asInteger) {
        std::string rest = Text;
        while (!rest.empty()) {
            const std::size_t before = rest.size();
            try {
                if (asInteger == 1) {
                    ExtractOneInt(rest);
                } else {
                    ExtractOneReal(rest);
                }
            } catch (const EConvertError&) {}
            fuzz::Check(rest.size() < before || rest.empty(), "extraction moves on: " + Text);
        }
        rest = Text;
        // EraseToNextNumber may only remove characters.
        EraseToNextNumber(rest);
        fuzz::Check(rest.size() <= Text.size(), "erasing never grows the text");
    }
}

// The caller draws from the whole int range, so INT_MIN and INT_MAX are exercised too.
void CheckIntegerTexts(int N) {
    const std::string text = IntToStr(N);
    fuzz::Check(StrToInt(text) == N, "integer " + text);
    int read = 0;
    fuzz::Check(ScanInteger(text, read) == 0 && read == N, "scanned integer " + text);
}

void CheckFreeText(const std::string& Text) {
    // The value starts at 1 rather than 0, so that a failed scan which leaves it untouched fails
    // the "gives 0" check.
    double value = 1;
    const int stop = ScanReal(Text, value);
    // A stop value may point at most one position past the end of the text.
    fuzz::Check(stop >= 0 && stop <= static_cast<int>(Text.size()) + 1, "the real scanner stops inside");
    if (stop == 0) {
        fuzz::Check(std::isfinite(value), "a scanned real is finite: " + Text);
        // A real read from free text must survive all the real-text checks, using precision 15, 2
        // digits and '.'.
        CheckRealTexts(value, 15, 2, '.');
    } else {
        fuzz::Check(value == 0, "a failed real scan gives 0");
    }
    int n = 1;
    const int intStop = ScanInteger(Text, n);
    fuzz::Check(intStop >= 0 && intStop <= static_cast<int>(Text.size()) + 1, "the integer scanner stops inside");
    if (intStop == 0) {
        CheckIntegerTexts(n);
    } else {
        fuzz::Check(n == 0, "a failed integer scan gives 0");
    }
}

// ---- date-time ----------------------------------------------------------------------------------

struct Moment {
    Word Year, Month, Day, Hour, Minute, Second, MSec;
};

Moment Decode(TDateTime D) {
    Moment m{};
    DecodeDateTime(D, m.Year, m.Month, m.Day, m.Hour, m.Minute, m.Second, m.MSec);
    return m;
}

std::string Show(const Moment& M) {
    return std::to_string(M.Year) + "-" + std::to_string(M.Month) + "-" + std::to_string(M.Day) + " " +
           std::to_string(M.Hour) + ":" + std::to_string(M.Minute) + ":" + std::to_string(M.Second) + "." +
           std::to_string(M.MSec);
}

bool SameDate(const Moment& A, const Moment& B) { return A.Year == B.Year && A.Month == B.Month && A.Day == B.Day; }
// Milliseconds are compared only when the format writes them.
bool SameTime(const Moment& A, const Moment& B, bool Millis) {
    return A.Hour == B.Hour && A.Minute == B.Minute && A.Second == B.Second && (!Millis || A.MSec == B.MSec);
}

// Locales whose texts hold every field in full: four-digit years, seconds in the long time.
const char* const kShortDates[] = {"M/d/yyyy",   "dd/MM/yyyy",   "yyyy/MM/dd",
                                   "d/MMM/yyyy", "MMMM d, yyyy", "d. MMMM yyyy"};
const char kDateSeparators[] = {'/', '.', '-', ' '};
// A marker before the hour leaves the hour on the 24-hour clock.
const char* const kLongTimes[] = {"h:nn:ss AMPM",       "hh:nn:ss",  "h:nn:ss.zzz",
                                  "hh:nn:ss.zzz am/pm", "h:n:s a/p", "AMPM h:nn:ss"};
const char kTimeSeparators[] = {':', '.'};
const char* const kAM[] = {"AM", "vorm.", "a.m."};
const char* const kPM[] = {"PM", "nachm.", "p.m."};

void SetLocale(fuzz::Input& In) {
    TFormatSettings& s = FormatSettings();
    s.ShortDateFormat = In.Pick(kShortDates);
    s.DateSeparator = In.Pick(kDateSeparators);
    s.LongTimeFormat = In.Pick(kLongTimes);
    s.TimeSeparator = In.Pick(kTimeSeparators);
    // The decimal separator becomes ',' whenever '.' already serves as the date or time separator,
    // so the two never clash.
    s.DecimalSeparator = s.TimeSeparator == '.' || s.DateSeparator == '.' ? ',' : '.';
    // The milliseconds follow the decimal separator, as the reader expects them.
    const std::size_t point = s.LongTimeFormat.find(".zzz");
    // For example, "h:nn:ss.zzz" with ',' as the decimal separator becomes "h:nn:ss,zzz".
    if (point != std::string::npos) s.LongTimeFormat[point] = s.DecimalSeparator;
    // A single index picks the matching AM and PM strings from the two tables.
    const int half = In.IntIn(0, 2);
    s.TimeAMString = kAM[half];
    s.TimePMString = kPM[half];
}

void CheckDateTimeTexts(TDateTime D) {
    const Moment m = Decode(D);
    const std::string date = DateToStr(D);
    const std::string time = TimeToStr(D);
    const std::string both = DateTimeToStr(D);
    // Only formats containing 'z' write milliseconds; otherwise the read-back time may differ in
    // its milliseconds.
    const bool millis = FormatSettings().LongTimeFormat.find('z') != std::string::npos;
    TDateTime read = 0;
    fuzz::Check(TryStrToDate(date, read), "the date text reads back: " + date);
    fuzz::Check(SameDate(Decode(read), m), "date " + date + " of " + Show(m) + " reads " + Show(Decode(read)));
    fuzz::Check(TryStrToTime(time, read), "the time text reads back: " + time);
    fuzz::Check(SameTime(Decode(read), m, millis), "time " + time + " of " + Show(m) + " reads " + Show(Decode(read)));
    fuzz::Check(TryStrToDateTime(both, read), "the date-time text reads back: " + both);
    const Moment r = Decode(read);
    fuzz::Check(SameDate(r, m) && SameTime(r, m, millis), both + " of " + Show(m) + " reads " + Show(r));
}

TDateTime CalendarMoment(fuzz::Input& In) {
    // Whole days in the range MinDateTime + 1 .. MaxDateTime, together with a millisecond of the
    // day.
    const double days = In.IntIn(static_cast<int>(MinDateTime) + 1, static_cast<int>(MaxDateTime));
    const double millis = In.IntIn(0, MSecsPerDay - 1);
    const double fraction = millis / MSecsPerDay;
    // The time of day moves the value away from zero. For example, day -3 at 06:00 gives -3.25,
    // and day 3 gives 3.25.
    return days < 0 ? days - fraction : days + fraction;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    fuzz::Input in(Data, Size);
    // Held for the whole run, across the locale changes that SetLocale makes below.
    TFormatSettingsGuard keepLocale;
    // The order of the reads fixes which input bytes feed which value. Reordering them changes
    // what every kept input means.
    const double x = in.RawDouble();
    const int precision = in.IntIn(0, 20);
    const int digits = in.IntIn(0, 18);
    const char separator = in.Bool() ? ',' : '.';
    CheckRealTexts(x, precision, digits, separator);
    // Precision doubles as the digit count for the short settings text.
    CheckSettingsTexts(x, precision);
    CheckIntegerTexts(in.IntIn(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));

    SetLocale(in);
    CheckDateTimeTexts(CalendarMoment(in));
    const std::string pattern = in.Text(kMaxText);
    // Any bit pattern is possible here, including NaN and infinities.
    const TDateTime raw = in.RawDouble();
    try {
        FormatDateTime(pattern, raw);
    } catch (const EConvertError&) {
        // A refusal is allowed only outside the calendar range. NaN fails both comparisons, so it
        // counts as outside.
        fuzz::Check(!(raw >= MinDateTime && raw <= MaxDateTime), "a moment in the calendar formats: " + Hex(raw));
    }

    // The remaining bytes, at most 64, form the free text.
    const std::string text = in.Rest(kMaxText);
    CheckFreeText(text);
    CheckExtraction(text);
    TDateTime read = 0;
    // Only a moment read inside the calendar range goes on to the full date-time round trip.
    if (TryStrToDateTime(text, read) && read >= MinDateTime && read <= MaxDateTime) CheckDateTimeTexts(read);
    return 0;
}
