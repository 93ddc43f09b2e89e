#pragma once
// The map between values and pixel offsets along an axis line. Offsets count from the axis origin
// (the left end of a horizontal line, the top end of a vertical one). How values become pixel
// units is the transform of the axis' scaling (AxisLinear's for linear and date-time axes,
// AxisLog's for logarithmic ones); this unit adds the ends, the length and the direction.
//
// The map is total: every double, including NaN, infinities and values far off the axis, gives an
// offset within +-AxisScale::kOffsetLimit, so callers can hand it to the canvas unchecked.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/rtl/floatops.h"
#include "plot/AxisScaleState.h"

struct AxisScale;

// One kind of value-to-pixel conversion, as its scaling hands it to the map. Pixels count from the
// Start end of the scale.
struct AxisTransform {
    // The offset of Value (see AxisScale::ValueToPixel).
    int (*ToPixel)(const AxisScale& S, double Value);
    // The value at Pixels from the Start end.
    double (*ToValue)(const AxisScale& S, double Pixels);
    // Offsets[k] = ToPixel(S, Values[k]) for the finite values among Values[0 .. Count - 1], in one
    // pass; the offsets of the other values are left to the caller. Returns whether there was such
    // a value.
    bool (*FiniteToOffsets)(const AxisScale& S, const double* Values, int Count, int* Offsets);
};

// The transform of a scale that no scaling gave one: every conversion raises EConvertError "Axis
// scaling not supportet".
extern const AxisTransform NoAxisTransform;

struct AxisScale {
    // Far enough out to be off any surface, small enough that sums of two offsets stay integers.
    static constexpr int kOffsetLimit = 1 << 30;

    const AxisTransform* Transform = &NoAxisTransform;
    double Start = 0.0;
    // log10 of Start on a logarithmic axis.
    double LogStart = 0.0;
    // Value units (decades on a logarithmic axis, days on a date-time axis) per pixel.
    double ValuePerPixel = 1.0;
    int AxisLength = 0;
    bool Forward = true;

    // The offset of Value. A value the scale cannot place (NaN; 0 or below on a logarithmic axis)
    // lies one pixel beyond the Start end.
    int ValueToPixel(double Value) const { return Transform->ToPixel(*this, Value); }
    // The value at offset Pos; 1.7E308 where a logarithmic power overflows.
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
};

// The value-to-pixel map of one axis for a pass over many values.
class AxisMap {
public:
    explicit AxisMap(const AxisScale& Scale) : FScale(Scale) {}

    int ToPixel(double Value) const { return FScale.ValueToPixel(Value); }
    // The transform's block routine: Offsets[k] = ToPixel(Values[k]) for the finite values, the
    // others left to the caller; returns whether there was a value that is not finite.
    bool FiniteToOffsets(const double* Values, int Count, int* Offsets) const {
        return FScale.Transform->FiniteToOffsets(FScale, Values, Count, Offsets);
    }
    const AxisScale& Scale() const { return FScale; }

private:
    AxisScale FScale;
};

// Without a call or a branch, so that loops over many values vectorize.
inline bool IsFiniteValue(double V) { return std::fabs(V) <= std::numeric_limits<double>::max(); }

// A block routine of a transform that converts value by value through ToPixel.
template <class Conversion>
bool OffsetsOneByOne(const double* Values, int Count, int* Offsets, Conversion ToPixel) {
    bool seen = false;
    for (int k = 0; k < Count; ++k) {
        seen |= !IsFiniteValue(Values[k]);
        Offsets[k] = ToPixel(Values[k]);
    }
    return seen;
}

// The value-per-pixel of a span over an axis of AxisLength pixels; an axis without room counts
// as one pixel long, so the result stays finite for finite spans.
double ValuePerPixelOf(double Span, int AxisLength);
// The same for the span between two ends, finite also where Stop - Start overflows.
double ValuePerPixelOf(AxisEnds Ends, int AxisLength);
