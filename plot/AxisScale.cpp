#include "plot/AxisScale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/ZyArithm.h"
#include "platform/rtl/exceptions.h"
#include "plot/AxisScaling.h"

namespace {

constexpr const char* SScalingNotSupported = "Axis scaling not supportet";

}  // namespace

void AxisScale::RaiseScalingNotSupported() { throw EConvertError(SScalingNotSupported); }

AxisScale::Transform AxisScale::TransformOf(TZyAxScaling Scaling) { return ValueMapOf(Scaling).ToPixel; }

double AxisScale::LinearPixelsToValue(const AxisScale& S, double Pixels) {
    const double value = Pixels * S.ValuePerPixel + S.Start;
    if (std::isfinite(value) || !std::isfinite(S.ValuePerPixel) || !std::isfinite(S.Start)) return value;
    // Ends whose difference overflows: halved, summed and doubled.
    return 2.0 * (Pixels * (S.ValuePerPixel * 0.5) + S.Start * 0.5);
}

double AxisScale::LogPixelsToValue(const AxisScale& S, double Pixels) {
    return Exp10(Pixels * S.ValuePerPixel + S.LogStart);
}

double AxisScale::WideLinearSteps(const AxisScale& S, double Value) {
    if (std::isnan(Value)) return -1.0;
    const double perPixel = S.ValuePerPixel;
    // Ends whose difference overflows: each value is divided first.
    if (std::isfinite(Value) && std::isfinite(perPixel) && perPixel > 0.0) return Value / perPixel - S.Start / perPixel;
    return (Value - S.Start) / perPixel;
}

double AxisScale::PixelToValue(int Pos) const {
    const std::int64_t p = Forward ? Pos : std::int64_t{AxisLength} - Pos;
    return ValueMapOf(Scaling).ToValue(*this, static_cast<double>(p));
}

double ValuePerPixelOf(double Span, int AxisLength) { return Span / std::max(AxisLength, 1); }

double ValuePerPixelOf(AxisEnds Ends, int AxisLength) {
    const double span = Ends.Stop - Ends.Start;
    if (std::isfinite(span) || !std::isfinite(Ends.Start) || !std::isfinite(Ends.Stop))
        return ValuePerPixelOf(span, AxisLength);
    const double length = std::max(AxisLength, 1);
    return Ends.Stop / length - Ends.Start / length;
}
