// Scanners and text-to-number conversions declared in numtext.h.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/numtext.h"

namespace {

// Only the ASCII digits count, whatever the C locale says.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// 1-based position of index i.
int Position(std::size_t i) { return static_cast<int>(i) + 1; }

// Only the space character is skipped; a tab or other blank stays and ends the scan as an error.
std::size_t SkipBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    return i;
}

// Answers the first index at or after i that holds no digit, or i itself when text[i] is none.
std::size_t SkipDigits(std::string_view text, std::size_t i) {
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i;
}

// The pieces of a real text that passed the syntax check.
struct RealParts {
    bool Negative = false;
    // Views into the scanned text, so they are valid only while that text lives.
    std::string_view Whole;
    std::string_view Fraction;
    bool ExponentNegative = false;
    std::string_view ExponentDigits;
};

// Checks the syntax; returns 0 or the error position.
int SplitReal(std::string_view text, RealParts& parts) {
    std::size_t i = SkipBlanks(text);
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) parts.Negative = text[i++] == '-';
    std::size_t end = SkipDigits(text, i);
    parts.Whole = text.substr(i, end - i);
    i = end;
    // "5." is accepted with an empty fraction, but a lone "." fails the check below.
    if (i < text.size() && text[i] == '.') {
        end = SkipDigits(text, ++i);
        parts.Fraction = text.substr(i, end - i);
        i = end;
    }
    // For "-.e5" the sign and point are read, nothing else is, and the answer is 3, the position
    // of the "e".
    if (parts.Whole.empty() && parts.Fraction.empty()) return Position(i);
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) parts.ExponentNegative = text[i++] == '-';
        end = SkipDigits(text, i);
        // "1e" and "1e+" fail at the position where the first exponent digit was expected.
        if (end == i) return Position(i);
        parts.ExponentDigits = text.substr(i, end - i);
        i = end;
    }
    // Anything left over fails at its own position: "12x" answers 3, and so does "12 " with its
    // trailing blank.
    return i < text.size() ? Position(i) : 0;
}

// Rough decimal exponent of a value that the conversion found out of range: only its sign
// matters, positive for an overflow, negative for an underflow.
std::int64_t MagnitudeEstimate(const RealParts& parts) {
    std::int64_t exponent = 0;
    // Saturating at 10^9 keeps a very long exponent text from overflowing; only the sign of the
    // result is used.
    for (char c : parts.ExponentDigits) exponent = std::min<std::int64_t>(exponent * 10 + (c - '0'), 1'000'000'000);
    if (parts.ExponentNegative) exponent = -exponent;
    const auto firstWhole = parts.Whole.find_first_not_of('0');
    if (firstWhole != std::string_view::npos)
        return exponent + static_cast<std::int64_t>(parts.Whole.size() - firstWhole);
    const auto firstFraction = parts.Fraction.find_first_not_of('0');
    // For "0.001e-306" the whole part is all zeros and the first non-zero fraction digit is at
    // index 2, so the result is -308, an underflow.
    return exponent - static_cast<std::int64_t>(firstFraction);
}

// The significant digits of a non-zero text and the decimal exponent of its first digit, in the
// form RoundedDecimal gives.
DecimalDigits TextDigits(const RealParts& parts) {
    std::int64_t exponent = 0;
    for (char c : parts.ExponentDigits) exponent = std::min<std::int64_t>(exponent * 10 + (c - '0'), 1'000'000'000);
    if (parts.ExponentNegative) exponent = -exponent;
    std::string digits = std::string(parts.Whole) + std::string(parts.Fraction);
    const auto first = digits.find_first_not_of('0');
    // For "0012.50e3", digits is "001250" and first is 2, so the exponent is 3 + 4 - 1 - 2 = 4;
    // that is 1.25e4, which is 12500.
    exponent += static_cast<std::int64_t>(parts.Whole.size()) - 1 - static_cast<std::int64_t>(first);
    digits.erase(0, first);
    // Trailing zeros go as well, so "2.000E308" compares by the same digits as "2E308".
    digits.erase(digits.find_last_not_of('0') + 1);
    DecimalDigits d;
    d.Negative = parts.Negative;
    d.Digits = std::move(digits);
    d.Exponent = static_cast<int>(std::clamp<std::int64_t>(exponent, -1'000'000'000, 1'000'000'000));
    return d;
}

// True for the largest double rounded to the text's own number of digits ("1.79769313486232E308",
// "2E308"): such a text lies beyond the double range, but it is what our formatting writes for
// that value, and it must read back.
bool IsRoundedLargest(const RealParts& parts) {
    const DecimalDigits text = TextDigits(parts);
    const DecimalDigits largest = RoundedDecimal(std::numeric_limits<double>::max(),
                                                 static_cast<int>(std::min<std::size_t>(text.Digits.size(), 1000)));
    return text.Digits == largest.Digits && text.Exponent == largest.Exponent;
}

// Drops the leading blanks and a "+" sign and writes a "0" before a bare fraction: " +.5E-2"
// becomes "0.5e-2".
std::string NormalizedReal(const RealParts& parts) {
    std::string text;
    if (parts.Negative) text += '-';
    text.append(parts.Whole.empty() ? std::string_view("0") : parts.Whole);
    if (!parts.Fraction.empty()) text.append(1, '.').append(parts.Fraction);
    if (!parts.ExponentDigits.empty()) {
        text += 'e';
        if (parts.ExponentNegative) text += '-';
        text.append(parts.ExponentDigits);
    }
    return text;
}

[[noreturn]] void InvalidFloat(std::string_view text) {
    throw EConvertError(Format("'%s' is not a valid floating point value", {std::string(text)}));
}

}  // namespace

// Answers 0, or the 1-based position of the first offending character with value left at 0; the
// limit of 2^31 for a minus sign lets "-2147483648" through.
int ScanInteger(std::string_view text, int& value) {
    value = 0;
    std::size_t i = SkipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    const std::size_t first = i;
    std::int64_t magnitude = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        // The check comes after each digit, so magnitude stays below 2^32 * 10 and cannot
        // overflow; "2147483648" fails at 10, the position of its last digit.
        if (magnitude > limit) return Position(i);
    }
    // An empty text, a lone sign or a trailing non-digit fails here.
    if (i == first || i < text.size()) return Position(i);
    value = static_cast<int>(negative ? -magnitude : magnitude);
    return 0;
}

int ScanReal(std::string_view text, double& value) {
    value = 0.0;
    RealParts parts;
    if (const int error = SplitReal(text, parts)) return error;
    const std::string normalized = NormalizedReal(parts);
    double result = 0.0;
    const auto conversion = std::from_chars(normalized.data(), normalized.data() + normalized.size(), result);
    // from_chars reports both overflow and underflow this way: an underflow reads as a zero of the
    // text's sign, and an overflow is accepted only for the rounded largest double.
    if (conversion.ec == std::errc::result_out_of_range) {
        if (MagnitudeEstimate(parts) <= 0) {
            result = parts.Negative ? -0.0 : 0.0;
        } else if (IsRoundedLargest(parts)) {
            result = parts.Negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
        } else {
            // The position just past the end of the text, since the syntax itself was valid.
            return Position(text.size());
        }
    }
    value = result;
    return 0;
}

std::string IntToStr(long long n) { return std::to_string(n); }

// Leading blanks are skipped by ScanInteger and trailing ones here; the message quotes S as given.
int StrToInt(const std::string& S) {
    std::string_view text = S;
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    int value = 0;
    if (ScanInteger(text, value) != 0) throw EConvertError(Format("'%s' is not a valid integer value", {S}));
    return value;
}

double StrToFloat(const std::string& S) {
    // Read at each call, so a change to FormatSettings takes effect at once.
    const char separator = FormatSettings().DecimalSeparator;
    std::string text = S;
    while (!text.empty() && text.back() == ' ') text.pop_back();  // typed input often ends in blanks
    if (separator != '.') {
        // A "." is no point in this locale: make it a character the scanner rejects.
        for (char& c : text) c = c == separator ? '.' : c == '.' ? ',' : c;
    }
    double value = 0.0;
    if (ScanReal(text, value) != 0) InvalidFloat(S);
    return value;
}

std::string RoundTripRealText(double x) {
    if (std::isnan(x)) return "NAN";
    if (std::isinf(x)) return x > 0 ? "INF" : "-INF";
    char buffer[32];
    // to_chars writes the shortest text that reads back to the same double, always with ".",
    // whatever FormatSettings says; its longest form, such as "-2.2250738585072014e-308", has 24
    // characters.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
    return std::string(buffer, result.ptr);
}

// Reads only the exact spellings that RoundTripRealText writes for NaN and the infinities; other
// text must be a plain real with "." and no trailing blanks.
double RoundTripRealFromText(std::string_view text) {
    if (text == "NAN") return std::nan("");
    if (text == "INF") return HUGE_VAL;
    if (text == "-INF") return -HUGE_VAL;
    double value = 0.0;
    if (ScanReal(text, value) != 0) InvalidFloat(text);
    return value;
}
