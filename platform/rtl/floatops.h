#pragma once
// Checked conversions from double to integer and explicit detection of the floating-point faults
// (division by zero, invalid operation, overflow) that numeric code treats as exceptions.
// Every double-to-int conversion of the library goes through here: an unchecked one is undefined
// behaviour for NaN or out-of-range values.

#include <cmath>
#include <cstdint>

namespace floatops_detail {

// Half to even: for |x| below 2^52, |x| + 2^52 lies where doubles are exactly the integers, so the
// addition rounds |x| to the nearest one, ties to even, under the default rounding mode, which the
// library never changes. From 2^52 on every double is an integer; NaN and infinities pass through.
inline double RoundHalfEven(double x) {
    constexpr double shifter = 0x1p52;
    const double magnitude = std::fabs(x);
    return magnitude < shifter ? std::copysign((magnitude + shifter) - shifter, x) : x;
}

[[noreturn]] void RaiseInvalidOp();

}  // namespace floatops_detail

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4). Raises EInvalidOp for NaN,
// infinities and values outside the 32-bit range. Inline: pixel arithmetic calls it per point.
inline int Round(double x) {
    const double r = floatops_detail::RoundHalfEven(x);
    if (!(r >= -0x1p31 && r < 0x1p31)) floatops_detail::RaiseInvalidOp();
    return static_cast<int>(r);
}
// Integer part, towards zero. Raises EInvalidOp like Round.
int Trunc(double x);
std::int64_t Round64(double x);
std::int64_t Trunc64(double x);
// Round, but clamps finite out-of-range values to the 32-bit range and NaN to 0; for pixel
// arithmetic that must never fail.
int RoundClamped(double x);
// The integer part as a double, towards zero (Pascal's Int).
double Int(double x);
// The fraction, x - Int(x).
double Frac(double x);

// Raise EZeroDivide when divisor is 0, EInvalidOp for 0/0, EOverflow when the quotient overflows.
double CheckedDivide(double dividend, double divisor);
// Raise EInvalidOp for NaN and EOverflow for an infinity; otherwise return x.
double CheckFinite(double x);
// log10 that raises EInvalidOp for x < 0 or NaN and EZeroDivide for 0, as a trapping FPU does.
double CheckedLog10(double x);
// sqrt that raises EInvalidOp for x < 0 or NaN.
double CheckedSqrt(double x);
