#pragma once
// Logarithmic scaling of an axis (AxLog and AxLogEE): the ends moved out to whole decades, a major
// tick and a label at every decade, minor ticks at the multiples within a decade, and the decade
// labels as plain numbers (AxLog) or as 10 with a raised exponent (AxLogEE), and the transform of
// logarithmic maps.

#include <string>

#include "plot/AxisScale.h"
#include "plot/AxisScaleState.h"
#include "plot/AxisTicks.h"

// Checks and rounds the ends and sets the steps and the decades. A reversed or non-finite range
// becomes 1..10; a start of 0 or below becomes 1E-10, a stop of 0 or below 1. A range narrower
// than a hundredth of its stop gets a decade on each side. Fixed ends of a range that rounds to at
// least a decade keep their value to a tenth of their decade; every other end moves out to its
// decade.
AxisEnds CalculateLogEnds(AxisScaleState& State, AxisEnds Ends);

// A major tick and a label at every decade, minor ticks at the multiples of TickPart * 10 of the
// decade, and a major tick at each end. Sets LogStart and LogStop from the ends.
AxisTickDivision BuildLogTicks(AxisScaleState& State, AxisEnds Ends, const AxisTickOptions& Options);

// The text of a decade label: "0.001", "1", "1000" (AxLog) or 10 with a raised exponent (AxLogEE).
std::string DecadeLabel(TZyAxScaling Scaling, int Exponent);

// Values to pixels in proportion to their decimal logarithms (AxisScale::LogStart and decades per
// pixel); a value of 0 or below lies one pixel beyond the Start end.
extern const AxisTransform LogTransform;
