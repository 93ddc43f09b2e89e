#pragma once
// Types and constants shared by every unit of the library.

#include <cmath>
#include <vector>

#include "platform/rtl/delegate.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/geometry.h"
#include "platform/rtl/object.h"

using TZyRealArray = std::vector<double>;
using TZyIntegerArray = std::vector<int>;
using TZyBooleanArray = std::vector<bool>;
using TZyPointArray = std::vector<TPoint>;
using TZyRealMatrix = std::vector<TZyRealArray>;

struct TZyRealPos {
    double X = 0.0;
    double Y = 0.0;
    friend bool operator==(const TZyRealPos&, const TZyRealPos&) = default;
};
using TZyRealPosArray = std::vector<TZyRealPos>;

using TZyAnyEvent = TDelegate<void()>;
// Receives the exception of a failed calculation; the handler may read or rewrite its message.
using TZyErrorEvent = TDelegate<void(TObject* Sender, Exception& E)>;

// 2^-52: the band solver skips an elimination step below a pivot smaller than this.
inline constexpr double CMaxAcurancy = 0x1p-52;

// The values that stand for an undefined or unbounded number in ranges, results and overflowing
// powers of ten (the doubles nearest to the decimal values).
inline constexpr double CZyUndefined = 1.7E308;
inline constexpr double CZyUndefinedLow = -1.7E308;
