#pragma once
// Linear scaling of an axis: the ends rounded outwards to readable numbers, the steps of ticks,
// major ticks and labels chosen from the step tables, the ticks at the multiples of those steps,
// the label texts with their digits and common exponent, and the transform of linear (and
// date-time) maps.

#include <array>
#include <cmath>
#include <string>

#include "plot/AxisScale.h"
#include "plot/AxisScaleState.h"
#include "plot/AxisTicks.h"

// An axis step table: ten fractions of 10^RangeExponent for the leading digits m = 1..10 of a
// range width. The four tables are process-wide and shared by every axis.
using TZyStepTable = std::array<double, 10>;
extern TZyStepTable RoundField;
extern TZyStepTable TickField;
extern TZyStepTable MajorTickField;
extern TZyStepTable LabelsField;

// The entry of a table for the leading digits m; m is clamped to 1..10.
double StepTableEntry(const TZyStepTable& Table, int m);
// The three parts of the step tables for the leading digits m.
AxisStepParts TablePartsAt(int m);
// Round(ExpMinus(Width, Exponent)) clamped to 1..10: the index into the step tables.
int LeadingDigits(double Width, int Exponent);
// Makes the parts usable: a tick part that is not a positive finite number takes the tables at
// m; a major part below the tick part (or not finite) becomes the tick part, a label part below
// the major part the major part.
void RepairParts(AxisStepParts& Parts, int m);

// Checks and rounds the ends and sets the step fields. A reversed or non-finite range becomes
// 0..100, equal ends are spread by a unit of their exponent.
//
// Every end that is not fixed is rounded out to the major step that the final width selects, so
// that tick, major and label multiples all fall on round values.
AxisEnds CalculateLinearEnds(AxisScaleState& State, AxisEnds Ends);

// Ticks at the multiples of the tick step within the ends, majors and labels at the multiples of
// their steps; an end that is no multiple gets a plain tick of its own. Repairs unusable parts
// (see RepairParts), takes the tables when the parts give fewer than two or more than
// kMaxTickCount ticks, and sets LabelDigits for the label step it uses.
AxisTickDivision BuildLinearTicks(AxisScaleState& State, AxisEnds Ends, const AxisTickOptions& Options);

// The label text of a linear tick value: the mantissa when ShowExponent, else the value with the
// decimals that LabelDigits asks for; fixed-point with the locale's decimal separator.
std::string FormatScaleValue(const AxisScaleState& State, double Value);

// The significant digits of labels at multiples of LabelStep * 10^RangeExponent, the largest
// having the exponent ScaleExponent.
int LabelDigitsFor(int ScaleExponent, int RangeExponent, double LabelStep);
// The label step that a linear axis really shows: the label part rounded to whole tick steps.
double EffectiveLabelPart(const AxisStepParts& Parts);

// Values to pixels in proportion, as linear and date-time axes place them.
extern const AxisTransform LinearTransform;

// LinearSteps where the quotient of the plain formula is not finite.
double WideLinearSteps(const AxisScale& S, double Value);

// The pixel units of Value from the Start end on a linear scale, also where Value - Start
// overflows; -1 for NaN. Inline: every tick and every data point goes through it.
inline double LinearSteps(const AxisScale& S, double Value) {
    const double steps = (Value - S.Start) / S.ValuePerPixel;
    if (std::isfinite(steps)) [[likely]]
        return steps;
    return WideLinearSteps(S, Value);
}
