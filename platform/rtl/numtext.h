#pragma once
// Number text of our own, exact to the digit and independent of any locale: the default
// scientific text of a real, the general/exponent/fixed float formats, integer and real scanners
// that report where reading stopped, and a shortest round-trip text for form files.
//
// Rounding to a number of significant digits always starts from the exact decimal value of the
// double and takes exact halves away from zero (0.125 to two digits is 0.13). Formatting never
// fails: NaN, +inf and -inf are written "NAN", "INF" and "-INF", and -0 is written like 0.

#include <string>
#include <string_view>

// The decimal digits of a finite double: |x| = D1.D2D3... * 10^Exponent.
struct DecimalDigits {
    bool Negative = false;
    // Significant digits without leading or trailing zeros; empty for zero.
    std::string Digits;
    int Exponent = 0;
    bool IsZero() const { return Digits.empty(); }
};

// Every digit of the exact binary value of a finite x (-0 counts as zero, not negative).
DecimalDigits ExactDecimal(double x);
// At most `significant` digits (clamped to at least 1), exact halves away from zero. The
// exponent is that of the rounded value: 9.9999999999999995 to 15 digits is 1 * 10^1.
DecimalDigits RoundedDecimal(double x, int significant);

// The 23-character default text of a real: sign position (blank or "-"), one digit, ".",
// fourteen digits, "E", exponent sign, four exponent digits. 125 -> " 1.25000000000000E+0002".
// Non-finite values are "NAN", "INF" or "-INF", right-aligned in 23 characters.
std::string DefaultRealText(double x);

enum TFloatFormat { ffGeneral, ffExponent, ffFixed };

// Precision is the number of significant digits, clamped to 1..17 (a double never needs more).
// ffGeneral: trailing zeros and point removed; fixed notation when the value is zero or, after
//   rounding, has at most Precision digits before the point and is at least 0.0001; otherwise
//   mantissa, "E", "-" only for a negative exponent, exponent of at least Digits (0..4) digits.
// ffExponent: mantissa of exactly Precision digits, "E", exponent sign, at least Digits (0..4)
//   exponent digits.
// ffFixed: exactly Digits (0..18) decimals, no more than Precision significant digits; a value
//   with more than Precision digits before the point falls back to ffGeneral (exponent width 0).
std::string FloatToStrF(double x, TFloatFormat Format, int Precision, int Digits, char DecimalSeparator);
// As above with the locale's decimal separator at the moment of the call.
std::string FloatToStrF(double x, TFloatFormat Format, int Precision, int Digits);
// General format, precision 15, exponent width 0, locale separator.
std::string FloatToStr(double x);

// Scanners: the result is 0 when the whole text was read, else the 1-based position of the first
// character that does not fit (one past the end when the text stops too early). On error the
// value is 0. Callers use the position to split lists such as "1.5;2;3".
//
// Integer: optional blanks, optional sign, decimal digits; nothing may follow. A value outside
// the 32-bit range is an error at the digit that overflows.
int ScanInteger(std::string_view text, int& value);
// Real: optional blanks, optional sign, digits with an optional "." fraction (".5" and "5." are
// numbers, "." alone is not) and an optional e/E exponent with optional sign and at least one
// digit ("1e" is an error one past the end); "." is the point whatever the locale; nothing may
// follow. A value too large for a double is an error one past the end (never inf), except the
// largest double rounded to the text's own number of significant digits ("1.79769313486232E308",
// "2E308"), which reads as the largest double, so that every text our formatting writes reads
// back. A value too small underflows to 0 without error.
int ScanReal(std::string_view text, double& value);

std::string IntToStr(long long n);
// Blanks around the number are allowed. Raises EConvertError "'<text>' is not a valid integer
// value".
int StrToInt(const std::string& S);
// The locale's decimal separator is the point; blanks around the number are allowed. Raises
// EConvertError "'<text>' is not a valid floating point value".
double StrToFloat(const std::string& S);

// The shortest text that reads back as exactly x (form files): "0.1", "1e+23", "-0", and the
// non-finite "NAN", "INF", "-INF".
std::string RoundTripRealText(double x);
// Reads RoundTripRealText (any text ScanReal accepts, or a non-finite word). Raises EConvertError
// "'<text>' is not a valid floating point value".
double RoundTripRealFromText(std::string_view text);
