/*
 * Supplies the transform that raises for a scale no scaling set up, the value at a pixel offset
 * through the scale's Transform, and the value-per-pixel of a span or of two ends.
 */
#include "plot/AxisScale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/rtl/exceptions.h"

namespace {

constexpr const char* SScalingNotSupported = "Axis scaling not supportet";

int NoPixel(const AxisScale&, double) { AxisScale::RaiseScalingNotSupported(); }
double NoValue(const AxisScale&, double) { AxisScale::RaiseScalingNotSupported(); }
bool NoOffsets(const AxisScale&, const double*, int, int*) { AxisScale::RaiseScalingNotSupported(); }

}  // namespace

const AxisTransform NoAxisTransform{&NoPixel, &NoValue, &NoOffsets};

void AxisScale::RaiseScalingNotSupported() { throw EConvertError(SScalingNotSupported); }

double AxisScale::PixelToValue(int Pos) const {
    // A backward scale counts from the AxisLength end. The 64-bit type keeps AxisLength - Pos from
    // overflowing int.
    const std::int64_t p = Forward ? Pos : std::int64_t{AxisLength} - Pos;
    return Transform->ToValue(*this, static_cast<double>(p));
}

double ValuePerPixelOf(double Span, int AxisLength) { return Span / std::max(AxisLength, 1); }

double ValuePerPixelOf(AxisEnds Ends, int AxisLength) {
    const double span = Ends.Stop - Ends.Start;
    // Only two finite ends whose difference overflows, such as -1E308..1E308, have each end
    // divided by the length before the subtraction.
    if (std::isfinite(span) || !std::isfinite(Ends.Start) || !std::isfinite(Ends.Stop))
        return ValuePerPixelOf(span, AxisLength);
    const double length = std::max(AxisLength, 1);
    return Ends.Stop / length - Ends.Start / length;
}
