#pragma once
// The map between values and pixel offsets along an axis line. Offsets count from the axis origin
// (the left end of a horizontal line, the top end of a vertical one). Linear and date-time axes
// are linear in the value, logarithmic axes in its decimal logarithm.
//
// The map is total: every double, including NaN, infinities and values far off the axis, gives an
// offset within +-AxisScale::kOffsetLimit, so callers can hand it to the canvas unchecked.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/rtl/floatops.h"
#include "plot/AxisScaleState.h"
#include "plot/ZyAxisTypes.h"

struct AxisScale {
    // Far enough out to be off any surface, small enough that sums of two offsets stay integers.
    static constexpr int kOffsetLimit = 1 << 30;

    TZyAxScaling Scaling = AxNormal;
    double Start = 0.0;
    // log10 of Start on a logarithmic axis.
    double LogStart = 0.0;
    // Value units (decades on a logarithmic axis, days on a date-time axis) per pixel.
    double ValuePerPixel = 1.0;
    int AxisLength = 0;
    bool Forward = true;

    // The offset of Value. A value the scale cannot place (NaN; 0 or below on a logarithmic axis)
    // lies one pixel beyond the Start end. Raises EConvertError "Axis scaling not supportet" for a
    // scaling outside the enumeration.
    int ValueToPixel(double Value) const { return TransformOf(Scaling)(*this, Value); }
    // The value at offset Pos; 1.7E308 where a logarithmic power overflows. Raises like above.
    double PixelToValue(int Pos) const;

    // The offset of a distance of Steps pixel units from the Start end, in drawing order.
    int DirectedOffset(double Steps) const {
        // 0/0 and inf/inf come from a degenerate value-per-pixel: such a scale puts values at Start.
        if (std::isnan(Steps)) Steps = 0.0;
        const double limit = kOffsetLimit;
        const std::int64_t d = Round(std::clamp(Steps, -limit, limit));
        const std::int64_t offset = Forward ? d : std::int64_t{AxisLength} - d;
        return static_cast<int>(std::clamp<std::int64_t>(offset, -kOffsetLimit, kOffsetLimit));
    }

    [[noreturn]] static void RaiseScalingNotSupported();

    // Value to offset on a linear (and date-time) axis and on a logarithmic one.
    // Inline: every data point of every series goes through one of them.
    static int LinearValueToPixel(const AxisScale& S, double Value) { return S.DirectedOffset(LinearSteps(S, Value)); }
    // The pixel units of Value from the Start end on a linear scale, also where Value - Start
    // overflows; -1 for NaN.
    static double LinearSteps(const AxisScale& S, double Value) {
        const double steps = (Value - S.Start) / S.ValuePerPixel;
        if (std::isfinite(steps)) [[likely]]
            return steps;
        return WideLinearSteps(S, Value);
    }
    static double WideLinearSteps(const AxisScale& S, double Value);
    static int LogValueToPixel(const AxisScale& S, double Value) {
        // Below the decades of any axis: just beyond the Start end, never beyond the Stop end.
        if (!(Value > 0.0)) return S.DirectedOffset(-1.0);
        return S.DirectedOffset((std::log10(Value) - S.LogStart) / S.ValuePerPixel);
    }

    using Transform = int (*)(const AxisScale&, double);
    // The value-to-offset function of Scaling; raises like ValueToPixel.
    static Transform TransformOf(TZyAxScaling Scaling);

    // Pixels from the Start end back to a value, on a linear (and date-time) axis and on a
    // logarithmic one.
    static double LinearPixelsToValue(const AxisScale& S, double Pixels);
    static double LogPixelsToValue(const AxisScale& S, double Pixels);
    using InverseTransform = double (*)(const AxisScale&, double);
};

// The value-to-pixel map of one axis for a pass over many values: the scale with its transform
// chosen once, so that converting a value costs no decision on the scaling.
class AxisMap {
public:
    // Raises EConvertError for a scaling outside the enumeration, like AxisScale.
    explicit AxisMap(const AxisScale& Scale) : FScale(Scale), FToPixel(AxisScale::TransformOf(Scale.Scaling)) {}

    int ToPixel(double Value) const { return FToPixel(FScale, Value); }
    const AxisScale& Scale() const { return FScale; }

private:
    AxisScale FScale;
    AxisScale::Transform FToPixel;
};

// The value-per-pixel of a span over an axis of AxisLength pixels; an axis without room counts
// as one pixel long, so the result stays finite for finite spans.
double ValuePerPixelOf(double Span, int AxisLength);
// The same for the span between two ends, finite also where Stop - Start overflows.
double ValuePerPixelOf(AxisEnds Ends, int AxisLength);
