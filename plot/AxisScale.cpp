#include "plot/AxisScale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/ZyArithm.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/floatops.h"

namespace {

constexpr const char* SScalingNotSupported = "Axis scaling not supportet";

}  // namespace

void AxisScale::RaiseScalingNotSupported() { throw EConvertError(SScalingNotSupported); }

AxisScale::Transform AxisScale::TransformOf(TZyAxScaling Scaling) {
    switch (Scaling) {
        case AxNormal:
        case AxDateTime: return &LinearValueToPixel;
        case AxLog:
        case AxLogEE: return &LogValueToPixel;
        default: RaiseScalingNotSupported();
    }
}

double AxisScale::PixelToValue(int Pos) const {
    const std::int64_t p = Forward ? Pos : std::int64_t{AxisLength} - Pos;
    const double units = static_cast<double>(p) * ValuePerPixel;
    switch (Scaling) {
        case AxNormal:
        case AxDateTime: return units + Start;
        case AxLog:
        case AxLogEE: return Exp10(units + LogStart);
        default: throw EConvertError(SScalingNotSupported);
    }
}

double ValuePerPixelOf(double Span, int AxisLength) { return Span / std::max(AxisLength, 1); }
