#include "platform/rtl/floatops.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/rtl/exceptions.h"

namespace {

// Half to even regardless of the current rounding mode. Beyond 2^52 every double is an integer
// already (and NaN and infinities pass through); below it the floor comes from one truncating
// conversion, which keeps this cheap enough for a conversion per data point.
double RoundHalfEven(double x) {
    if (!(std::fabs(x) < 0x1p52)) return x;
    const double truncated = static_cast<double>(static_cast<std::int64_t>(x));
    const double floor = truncated > x ? truncated - 1.0 : truncated;
    const double diff = x - floor;
    if (diff > 0.5) return floor + 1.0;
    if (diff < 0.5) return floor;
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

template <class Int>
Int ToInteger(double whole) {
    // The limits are exactly representable as doubles for both 32 and 64 bits (-2^31, 2^31 and
    // -2^63, 2^63), so comparing against them is exact.
    constexpr double low = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr double high = -low;
    if (!(whole >= low && whole < high)) throw EInvalidOp(SInvalidOp);
    return static_cast<Int>(whole);
}

}  // namespace

int Round(double x) { return ToInteger<int>(RoundHalfEven(x)); }
int Trunc(double x) { return ToInteger<int>(std::trunc(x)); }
std::int64_t Round64(double x) { return ToInteger<std::int64_t>(RoundHalfEven(x)); }
std::int64_t Trunc64(double x) { return ToInteger<std::int64_t>(std::trunc(x)); }

int RoundClamped(double x) {
    if (std::isnan(x)) return 0;
    const double r = RoundHalfEven(x);
    if (r <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (r >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(r);
}

double Int(double x) { return std::trunc(x); }
double Frac(double x) { return x - std::trunc(x); }

double CheckedDivide(double dividend, double divisor) {
    if (std::isnan(dividend) || std::isnan(divisor)) throw EInvalidOp(SInvalidOp);
    if (divisor == 0.0) {
        if (dividend == 0.0) throw EInvalidOp(SInvalidOp);
        throw EZeroDivide(SZeroDivide);
    }
    return CheckFinite(dividend / divisor);
}

double CheckFinite(double x) {
    if (std::isnan(x)) throw EInvalidOp(SInvalidOp);
    if (std::isinf(x)) throw EOverflow(SOverflow);
    return x;
}

double CheckedLog10(double x) {
    if (std::isnan(x) || x < 0.0) throw EInvalidOp(SInvalidOp);
    if (x == 0.0) throw EZeroDivide(SZeroDivide);
    return std::log10(x);
}

double CheckedSqrt(double x) {
    if (std::isnan(x) || x < 0.0) throw EInvalidOp(SInvalidOp);
    return std::sqrt(x);
}
