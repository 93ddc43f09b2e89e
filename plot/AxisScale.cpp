#include "plot/AxisScale.h"

#include <algorithm>
#include <cstdint>

#include "core/ZyArithm.h"
#include "platform/rtl/exceptions.h"
#include "plot/AxisScaling.h"

namespace {

constexpr const char* SScalingNotSupported = "Axis scaling not supportet";

}  // namespace

void AxisScale::RaiseScalingNotSupported() { throw EConvertError(SScalingNotSupported); }

AxisScale::Transform AxisScale::TransformOf(TZyAxScaling Scaling) { return ValueMapOf(Scaling).ToPixel; }

double AxisScale::LogUnitsToValue(const AxisScale& S, double Units) { return Exp10(Units + S.LogStart); }

double AxisScale::PixelToValue(int Pos) const {
    const std::int64_t p = Forward ? Pos : std::int64_t{AxisLength} - Pos;
    return ValueMapOf(Scaling).ToValue(*this, static_cast<double>(p) * ValuePerPixel);
}

double ValuePerPixelOf(double Span, int AxisLength) { return Span / std::max(AxisLength, 1); }
