#include "plot/AxisScale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/ZyArithm.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/floatops.h"

namespace {

constexpr const char* SScalingNotSupported = "Axis scaling not supportet";

std::int64_t ClampOffset(std::int64_t offset) {
    return std::clamp<std::int64_t>(offset, -AxisScale::kOffsetLimit, AxisScale::kOffsetLimit);
}

}  // namespace

int AxisScale::DirectedOffset(double Steps) const {
    // 0/0 and inf/inf come from a degenerate value-per-pixel: such a scale puts values at Start.
    if (std::isnan(Steps)) Steps = 0.0;
    const double limit = kOffsetLimit;
    const std::int64_t d = Round(std::clamp(Steps, -limit, limit));
    return static_cast<int>(ClampOffset(Forward ? d : AxisLength - d));
}

int AxisScale::ValueToPixel(double Value) const {
    double units = 0.0;
    switch (Scaling) {
        case AxNormal:
        case AxDateTime:
            if (std::isnan(Value)) return DirectedOffset(-1.0);
            units = Value - Start;
            break;
        case AxLog:
        case AxLogEE:
            // Below the decades of any axis: just beyond the Start end, never beyond the Stop end.
            if (!(Value > 0.0)) return DirectedOffset(-1.0);
            units = std::log10(Value) - LogStart;
            break;
        default: throw EConvertError(SScalingNotSupported);
    }
    return DirectedOffset(units / ValuePerPixel);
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
