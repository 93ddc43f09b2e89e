/*
 * Numeric helpers for rounding to steps, decimal exponents and polynomials. Scaling by a power of
 * ten goes through decimal text: the value is rounded to 15 significant digits, written with a
 * shifted exponent and read back. RoundUp and RoundDown scale by 10^N, move to a multiple of Step
 * and scale back. RoundLogUp and RoundLogDown split a logarithm into decade and mantissa and round
 * only the mantissa with those two.
 */
#include "core/ZyArithm.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/floatops.h"
#include "platform/rtl/numtext.h"

namespace {

constexpr const char* SRangeError = "Range check error";
constexpr int kDefaultDigits = 15;

DecimalDigits DefaultDecimal(double x) {
    // Infinities and NaN raise EInvalidOp instead of yielding digits.
    if (!std::isfinite(x)) throw EInvalidOp(SInvalidOp);
    return RoundedDecimal(x, kDefaultDigits);
}

// ExpMinus with a 64-bit shift, so that negating an extreme N cannot overflow.
double ScaledByPowerOfTen(double x, std::int64_t n) {
    if (!std::isfinite(x)) return x;
    const DecimalDigits d = RoundedDecimal(x, kDefaultDigits);
    if (d.IsZero()) return 0.0;
    std::string text;
    if (d.Negative) text += '-';
    // For 1234.5 and n 2 the text is "1.2345E1", which reads as 12.345.
    text.append(d.Digits, 0, 1).append(1, '.').append(d.Digits, 1).append(1, 'E').append(IntToStr(d.Exponent - n));
    double result = 0.0;
    // A text that does not read as a number leaves x unscaled.
    if (ScanReal(text, result) != 0) return x;
    return result == 0.0 ? 0.0 : result;
}

double RoundToStep(double Value, double Step, int N, bool up) {
    double v = ScaledByPowerOfTen(Value, N);
    // Away from zero the value moves by almost a whole step before truncation, so only a value
    // within 0.001 step of a multiple stays there; towards zero a 1E-9 nudge absorbs text noise.
    const bool awayFromZero = up ? Value > 0.0 : Value < 0.0;
    const double almostAStep = Step - 0.001 * Step;
    if (awayFromZero) v = up ? v + almostAStep : v - almostAStep;
    else v = up ? v - 1E-9 : v + 1E-9;
    // RoundUp(1234, 5, 2): 12.34 plus 4.995 is 17.335, which truncates to 3 steps, 15, scaled back
    // to 1500.
    const double multiple = Int(CheckedDivide(v, Step)) * Step;
    return ScaledByPowerOfTen(multiple, -static_cast<std::int64_t>(N));
}

double RoundLog(double Value, double Reference, double Step, bool up) {
    const double ratio = CheckedDivide(Value, Reference);
    if (!(ratio > 0.0)) throw EInvalidOp(SInvalidOp);
    const double logarithm = CheckedLog10(ratio);
    double decade = Int(logarithm);
    double fraction = logarithm - decade;
    // A negative logarithm truncates towards zero, so 0.035 gives decade -1 and fraction -0.456;
    // this moves it to decade -2 and fraction 0.544.
    if (fraction < 0.0) {
        fraction += 1.0;
        decade -= 1.0;
    }
    double mantissa = Exp10(fraction);
    mantissa = up ? RoundUp(mantissa, Step, 0) : RoundDown(mantissa, Step, 0);
    // A mantissa below 1.1 stands for exactly one, giving an exact power of ten; RoundLogUp(350,
    // 1, 1) rounds mantissa 3.5 up to 4 and returns 400.
    const double power = mantissa < 1.1 ? Exp10(decade) : Exp10(CheckedLog10(mantissa) + decade);
    const double result = CheckFinite(power * Reference);
    return result == 0.0 ? 0.0 : result;  // an underflowed power times a negative reference
}

}  // namespace

TRect OrderedRect(int X1, int Y1, int X2, int Y2) {
    return Rect(std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2));
}

void AssignRealArrays(const TZyRealArray& Source, TZyRealArray& Dest) {
    // Dest must be at least as long as Source; its elements past Source's length are kept.
    if (Dest.size() < Source.size()) throw ERangeError(SRangeError);
    std::copy(Source.begin(), Source.end(), Dest.begin());
}

void SwapReal(double& A, double& B) { std::swap(A, B); }
void SwapInteger(int& A, int& B) { std::swap(A, B); }

double Exp10(double x) {
    if (x == 0.0) return 1.0;
    const double power = std::pow(10.0, x);
    // An overflowing power reads as CZyUndefined rather than infinity.
    return std::isinf(power) ? CZyUndefined : power;
}

double IntExp10(int n) {
    // The decimal text "1E<n>" reads as the double nearest to the power, which is what an
    // extended-precision repeated multiplication rounds to.
    double power = 0.0;
    // An exponent whose text does not scan yields CZyUndefined.
    if (ScanReal("1E" + IntToStr(n), power) != 0) return CZyUndefined;
    return power;
}

int GetExponent(double x) {
    const DecimalDigits d = DefaultDecimal(x);
    return d.Exponent;
}

double ExpMinus(double x, int n) { return ScaledByPowerOfTen(x, n); }

double RoundUp(double Value, double Step, int N) { return RoundToStep(Value, Step, N, true); }
double RoundDown(double Value, double Step, int N) { return RoundToStep(Value, Step, N, false); }

double RoundLogUp(double Value, double Reference, double Step) { return RoundLog(Value, Reference, Step, true); }
double RoundLogDown(double Value, double Reference, double Step) { return RoundLog(Value, Reference, Step, false); }

int LastSignificant(double x) { return static_cast<int>(DefaultDecimal(x).Digits.size()); }

double EvaluatePolynomial(const TZyRealArray& A, double x, int N) {
    if (N < 0 || static_cast<std::size_t>(N) >= A.size()) throw ERangeError(SRangeError);
    double result = A[static_cast<std::size_t>(N)];
    // Horner's rule with A[i] the coefficient of x^i: A = {1, 2, 3}, x 2 and N 2 give 3, then 8,
    // then 17.
    for (int i = N - 1; i >= 0; --i) result = result * x + A[static_cast<std::size_t>(i)];
    return result;
}
