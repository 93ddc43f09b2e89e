#pragma once
// The scalings of an axis behind one interface. An axis makes the object of its scaling once,
// when the scaling is set, and asks it for its ends and ticks; the value map picks its transforms
// from the same place. Nothing else decides on the scaling.
//
// Each scaling keeps its ends, steps, ticks and labels in a unit of its own: AxisLinear (AxNormal),
// AxisLog (AxLog, AxLogEE) and AxisDateTime (AxDateTime).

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

// A scaling whose state is all in AxisScaleState: its ends and ticks are two plain functions.
template <AxisEnds (*EndsOf)(AxisScaleState&, AxisEnds),
          AxisTickDivision (*TicksOf)(AxisScaleState&, AxisEnds, const AxisTickOptions&)>
class StatelessScaling final : public AxisScaling {
public:
    AxisEnds CalculateEnds(AxisScaleState& State, AxisEnds Ends, bool) override { return EndsOf(State, Ends); }
    AxisTickDivision BuildTicks(AxisScaleState& State, AxisEnds Ends, const AxisTickOptions& Options) override {
        return TicksOf(State, Ends, Options);
    }
};

// A new object of Scaling. Raises EConvertError "Axis scaling not supportet" for a scaling outside
// the enumeration.
std::unique_ptr<AxisScaling> MakeAxisScaling(TZyAxScaling Scaling);

// The value map of a scaling both ways (see AxisScale).
struct AxisValueMap {
    AxisScale::Transform ToPixel = nullptr;
    AxisScale::InverseTransform ToValue = nullptr;
};

// Raises like MakeAxisScaling.
AxisValueMap ValueMapOf(TZyAxScaling Scaling);
