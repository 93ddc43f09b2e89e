#pragma once
// The scale state of an axis that every scaling reads and writes: the end rules, the step parts,
// the exponents of linear labels and the decades of a logarithmic scale. Each scaling rounds the
// ends and divides them in a unit of its own (AxisLinear, AxisLog, AxisDateTime); AxisScaling
// picks the one of an axis.

#include <cmath>

#include "plot/ZyAxisTypes.h"

// Fractions of the decade of the range width: a tick step of TickPart * 10^RangeExponent.
struct AxisStepParts {
    double TickPart = 0.05;
    double MajorTickPart = 0.1;
    double LabelPart = 0.5;
    friend bool operator==(const AxisStepParts&, const AxisStepParts&) = default;
};

// The scale fields of an axis that the ends and the ticks read and write.
struct AxisScaleState {
    TZyAxScaling Scaling = AxNormal;
    TZyAxEnd StartEnd = AxAutoRange;
    TZyAxEnd StopEnd = AxAutoRange;
    bool AutoTicks = true;
    AxisStepParts Parts;
    int MinExpForScaleExp = -2;
    int MaxExpForScaleExp = 3;
    // Decimal exponent of the range width (decades of a logarithmic axis).
    int RangeExponent = 2;
    // Decimal exponent of the larger end, an end equal to 0 ignored.
    int ScaleExponent = 0;
    // Significant digits that a label needs at the label step.
    int LabelDigits = 0;
    // Labels are mantissas with a common exponent label.
    bool ShowExponent = false;
    double LogStart = 0.0;
    double LogStop = 0.0;
};

struct AxisEnds {
    double Start = 0.0;
    double Stop = 100.0;
    friend bool operator==(const AxisEnds&, const AxisEnds&) = default;
};

// Finite ends in order (their difference may overflow); any other range is replaced by the
// default ends of the scaling before it is rounded.
inline bool IsUsableRange(AxisEnds e) { return std::isfinite(e.Start) && std::isfinite(e.Stop) && e.Start <= e.Stop; }

// Every scaling shows a common exponent below MinExpForScaleExp; only a linear one also above.
inline bool ScaleExponentTooSmall(const AxisScaleState& State) { return State.ScaleExponent < State.MinExpForScaleExp; }
