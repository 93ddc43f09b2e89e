/*
 * Turns doubles into decimal text by first taking every exact digit of the binary value from
 * std::to_chars, then rounding that digit string once, with exact halves away from zero, and only
 * then laying it out. ExactDecimal and RoundedDecimal yield a DecimalDigits: a digit string plus
 * the decimal exponent of its first digit. GeneralText, ExponentText, FixedText and
 * DefaultRealText build their layouts from that form with a few shared pieces: DigitAt, Mantissa,
 * ExponentSuffix and Signed. FloatToStrF clamps the precision and dispatches on the format.
 * Non-finite values are turned into fixed words before any digit work.
 */
#include "platform/rtl/numtext.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "platform/rtl/formatsettings.h"

namespace {

constexpr int kMaxPrecision = 17;
constexpr int kMaxExponentDigits = 4;
constexpr int kMaxFixedDecimals = 18;

// Enough digits after the first to hold the whole exact expansion of |x| = m * 2^q, m < 2^53:
// for q < 0 it is the digit count of m * 5^-q (log10 5 < 0.7), for q >= 0 that of the integer.
int ExactPrecision(double x) {
    int binaryExponent = 0;
    // frexp gives |x| = f * 2^e with f in [0.5, 1), so the 53-bit integer mantissa scales by 2^(e
    // - 53). For x = 1.0, e = 1 and q = -52, which gives 18 + 52 * 7 / 10 = 54 digits.
    std::frexp(x, &binaryExponent);
    const int q = binaryExponent - 53;
    return q < 0 ? 18 + (-q) * 7 / 10 : 18 + q * 31 / 100;
}

void StripTrailingZeros(DecimalDigits& d) {
    const auto last = d.Digits.find_last_not_of('0');
    // find_last_not_of answers npos when every digit is '0', so the string becomes empty.
    d.Digits.resize(last == std::string::npos ? 0 : last + 1);
    // An emptied string is reset to the default value, which also clears Negative and Exponent, so
    // every zero is the same plain zero.
    if (d.Digits.empty()) d = DecimalDigits{};
}

// Keeps the first `keep` digits (none or fewer is allowed) and rounds the rest away, exact halves
// away from zero: the digit after the kept ones decides alone, since the digits are exact.
void RoundToDigits(DecimalDigits& d, int keep) {
    // Zero, or no more digits than are kept, leaves nothing to round.
    if (d.IsZero() || keep >= static_cast<int>(d.Digits.size())) return;
    // FixedText passes a negative count when the value lies wholly below the last decimal place,
    // for example 0.0004 with 2 decimals: -4 + 1 + 2 = -1.
    if (keep < 0) {
        d = DecimalDigits{};
        return;
    }
    // With keep 0 the first digit alone decides: 0.006 with 2 decimals keeps 0 digits, rounds up
    // and becomes "1" at exponent -2, which is 0.01.
    const bool up = d.Digits[static_cast<std::size_t>(keep)] >= '5';
    d.Digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.Digits[static_cast<std::size_t>(i)] == '9') d.Digits[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++d.Digits[static_cast<std::size_t>(i)];
        } else {
            // All kept digits were nines: "999" kept to 2 becomes "00", then "100" with the
            // exponent one higher, and after stripping "1", which is 10 for exponent 0.
            d.Digits.insert(d.Digits.begin(), '1');
            ++d.Exponent;
        }
    }
    // A carry leaves zeros at the end, and the significant digits must not end in zero.
    StripTrailingZeros(d);
}

// "E", the exponent's sign ("-", or "+" when plusSign) and at least minDigits (0..4) digits.
std::string ExponentSuffix(int exponent, bool plusSign, int minDigits) {
    std::string digits = std::to_string(std::abs(exponent));
    const auto width = static_cast<std::size_t>(std::clamp(minDigits, 0, kMaxExponentDigits));
    std::string text = "E";
    if (exponent < 0) text += '-';
    else if (plusSign) text += '+';
    if (digits.size() < width) text.append(width - digits.size(), '0');
    return text.append(digits);
}

// The digit of d standing at the decimal place 10^place, "0" outside the significant digits.
char DigitAt(const DecimalDigits& d, int place) {
    // Digits[0] stands at place Exponent. For {"125", 2}, place 0 gives index 2, which is '5'.
    const int index = d.Exponent - place;
    return index >= 0 && index < static_cast<int>(d.Digits.size()) ? d.Digits[static_cast<std::size_t>(index)] : '0';
}

std::string IntegerPart(const DecimalDigits& d) {
    // Values below 1 have no digit at place 0 or above.
    if (d.Exponent < 0) return "0";
    std::string text;
    for (int place = d.Exponent; place >= 0; --place) text += DigitAt(d, place);
    return text;
}

std::string FixedDigits(const DecimalDigits& d, int decimals, char separator) {
    std::string text = IntegerPart(d);
    // With no decimals the separator is left out as well.
    if (decimals > 0) text += separator;
    for (int place = -1; place >= -decimals; --place) text += DigitAt(d, place);
    return text;
}

// Mantissa of d with its first digit before the point and at least minDigits digits.
std::string Mantissa(const DecimalDigits& d, std::size_t minDigits, char separator) {
    // Zero has no digits, so "0" stands in its place. DefaultRealText then pads it to
    // "0.00000000000000".
    std::string digits = d.IsZero() ? "0" : d.Digits;
    if (digits.size() < minDigits) digits.append(minDigits - digits.size(), '0');
    // A single digit gets no separator, so ffGeneral writes "1E5" and not "1.E5".
    if (digits.size() > 1) digits.insert(digits.begin() + 1, separator);
    return digits;
}

const char* NonFiniteText(double x) {
    if (std::isnan(x)) return "NAN";
    return x > 0 ? "INF" : "-INF";
}

std::string Signed(const DecimalDigits& d, std::string text) {
    // Only nonzero values get a '-', so a value that rounds to zero is written unsigned.
    if (d.Negative && !d.IsZero()) text.insert(text.begin(), '-');
    return text;
}

std::string GeneralText(double x, int precision, int exponentDigits, char separator) {
    const DecimalDigits d = RoundedDecimal(x, precision);
    // Zero is always the bare "0", with no separator and no exponent.
    if (d.IsZero()) return "0";
    // After rounding, 123456 at precision 5 is 1.2346 * 10^5. Exponent 5 is not below 5, so the
    // result is "1.2346E5". The value 0.0001 has exponent -4 and stays fixed; 0.00001 becomes
    // "1E-5".
    if (d.Exponent >= -4 && d.Exponent < precision) {
        // The decimals are the digits after the point: "125" at exponent 0 gives 2 ("1.25"). At
        // exponent 3 the result is negative and clamps to 0, giving "1250".
        const int decimals = std::max(0, static_cast<int>(d.Digits.size()) - 1 - d.Exponent);
        return Signed(d, FixedDigits(d, decimals, separator));
    }
    return Signed(d, Mantissa(d, 1, separator) + ExponentSuffix(d.Exponent, false, exponentDigits));
}

std::string ExponentText(double x, int precision, int exponentDigits, char separator) {
    const DecimalDigits d = RoundedDecimal(x, precision);
    // The mantissa is padded to exactly precision digits: 125 at precision 4 is "1.250E+2", and
    // zero is "0.000E+0".
    return Signed(d, Mantissa(d, static_cast<std::size_t>(precision), separator) +
                         ExponentSuffix(d.Exponent, true, exponentDigits));
}

std::string FixedText(double x, int precision, int decimals, char separator) {
    DecimalDigits d = ExactDecimal(x);
    // One rounding at the tighter of the two limits, so no value is rounded twice.
    RoundToDigits(d, std::min(precision, d.Exponent + 1 + decimals));
    // Rounding can add an integer digit: 99999.5 at precision 5 becomes 1 * 10^5, which needs 6
    // digits, so the general text "1E5" is used.
    if (d.Exponent + 1 > precision) return GeneralText(x, precision, 0, separator);
    return Signed(d, FixedDigits(d, decimals, separator));
}

}  // namespace

DecimalDigits ExactDecimal(double x) {
    // -0.0 == 0.0 holds, so negative zero is also returned as the plain zero.
    if (x == 0.0 || !std::isfinite(x)) return {};
    std::array<char, 1024> buffer{};
    // Scientific form of |x|, so the text carries no sign. ExactPrecision digits after the point
    // are enough to hold the whole expansion.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(x),
                                      std::chars_format::scientific, ExactPrecision(x));
    const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    const auto e = text.find('e');
    DecimalDigits d;
    d.Negative = x < 0;
    // e counts the mantissa characters including the '.', which is at least the number of digits.
    d.Digits.reserve(e);
    for (char c : text.substr(0, e))
        if (c != '.') d.Digits += c;
    // std::from_chars takes no leading '+', so the sign is skipped in that case, while a '-' is
    // left for from_chars to read.
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), d.Exponent);
    // The fixed precision pads the exact digits with zeros.
    StripTrailingZeros(d);
    return d;
}

DecimalDigits RoundedDecimal(double x, int significant) {
    DecimalDigits d = ExactDecimal(x);
    // At least one digit is kept, so a nonzero value never rounds to zero here.
    RoundToDigits(d, std::max(1, significant));
    return d;
}

std::string DefaultRealText(double x) {
    if (!std::isfinite(x)) {
        const std::string_view word = NonFiniteText(x);
        // Right-aligned in the 23 columns of a finite text.
        return std::string(23 - word.size(), ' ').append(word);
    }
    // Fifteen significant digits give one digit before the point and fourteen after it.
    const DecimalDigits d = RoundedDecimal(x, 15);
    std::string text(1, d.Negative && !d.IsZero() ? '-' : ' ');
    return text.append(Mantissa(d, 15, '.')).append(ExponentSuffix(d.Exponent, true, 4));
}

std::string FloatToStrF(double x, TFloatFormat Format, int Precision, int Digits, char DecimalSeparator) {
    if (!std::isfinite(x)) return NonFiniteText(x);
    const int precision = std::clamp(Precision, 1, kMaxPrecision);
    switch (Format) {
        case ffExponent: return ExponentText(x, precision, Digits, DecimalSeparator);
        case ffFixed: return FixedText(x, precision, std::clamp(Digits, 0, kMaxFixedDecimals), DecimalSeparator);
        // ffGeneral, and any other value of Format, falls through to the general layout.
        case ffGeneral: break;
    }
    return GeneralText(x, precision, Digits, DecimalSeparator);
}

std::string FloatToStrF(double x, TFloatFormat Format, int Precision, int Digits) {
    // The separator is read again on every call.
    return FloatToStrF(x, Format, Precision, Digits, FormatSettings().DecimalSeparator);
}

std::string FloatToStr(double x) { return FloatToStrF(x, ffGeneral, 15, 0); }
