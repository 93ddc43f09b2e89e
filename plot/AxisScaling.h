#pragma once
// The scaling of an axis: one object per kind of scale (TZyAxScaling), made when the axis' scaling
// is set. The axis asks it for its ends and ticks, and takes from it the transform of its value
// map; nothing else decides on the kind.
//
// Each kind keeps its arithmetic in a unit of its own: AxisLinear (AxNormal), AxisLog (AxLog,
// AxLogEE) and AxisDateTime (AxDateTime, whose transform is AxisLinear's). Those units know
// nothing of this interface; the objects are made here.

#include <memory>
#include <optional>

#include "plot/AxisScale.h"
#include "plot/AxisScaleState.h"
#include "plot/AxisTicks.h"
#include "plot/ZyAxisTypes.h"

struct DateTimeSteps;

class AxisScaling {
public:
    virtual ~AxisScaling() = default;

    // Checks the ends and rounds them by the state's end rules, and sets the state's steps and
    // exponents. Zoomed: the ends are a zoomed part of the data (calendar ends then align to the
    // ticks rather than the major ticks).
    virtual AxisEnds CalculateEnds(AxisScaleState& State, AxisEnds Ends, bool Zoomed) = 0;
    // The ticks, major flags and labels of the ends that CalculateEnds gave.
    virtual AxisTickDivision BuildTicks(AxisScaleState& State, AxisEnds Ends, const AxisTickOptions& Options) = 0;
    // How the value map of the axis turns values into pixels. Static: it outlives the object.
    virtual const AxisTransform& Transform() const = 0;

    // The calendar steps that a date-time scaling chose last; nullptr for every other scaling.
    virtual const DateTimeSteps* CalendarSteps() const { return nullptr; }
    // The tick count that the steps of the last ends give, where it is known before the ticks are
    // built (calendar steps).
    virtual std::optional<int> StepsTickCount() const { return std::nullopt; }

protected:
    AxisScaling() = default;
    AxisScaling(const AxisScaling&) = default;
    AxisScaling& operator=(const AxisScaling&) = default;
};

// A new object of Scaling. Raises EConvertError "Axis scaling not supportet" for a scaling outside
// the enumeration.
std::unique_ptr<AxisScaling> MakeAxisScaling(TZyAxScaling Scaling);
