#pragma once
// Turning a raw range into a readable scale: the ends are checked, rounded outwards to readable
// numbers, and the steps of ticks, major ticks and labels are chosen from the axis step tables.
// Pure arithmetic on the scale state of an axis; the axis control calls it and stores the ends.

#include <array>

#include "plot/ZyAxisTypes.h"

// An axis step table: ten fractions of 10^RangeExponent for the leading digits m = 1..10 of a
// range width. The four tables are process-wide and shared by every axis.
using TZyStepTable = std::array<double, 10>;
extern TZyStepTable RoundField;
extern TZyStepTable TickField;
extern TZyStepTable MajorTickField;
extern TZyStepTable LabelsField;

// The entry of a table for the leading digits m; m is clamped to 1..10.
double StepTableEntry(const TZyStepTable& Table, int m);

// Fractions of the decade of the range width: a tick step of TickPart * 10^RangeExponent.
struct AxisStepParts {
    double TickPart = 0.05;
    double MajorTickPart = 0.1;
    double LabelPart = 0.5;
    friend bool operator==(const AxisStepParts&, const AxisStepParts&) = default;
};

// The three parts of the step tables for the leading digits m.
AxisStepParts TablePartsAt(int m);
// Round(ExpMinus(Width, Exponent)) clamped to 1..10: the index into the step tables.
int LeadingDigits(double Width, int Exponent);
// Makes the parts usable: a tick part that is not a positive finite number takes the tables at
// m; a major part below the tick part (or not finite) becomes the tick part, a label part below
// the major part the major part.
void RepairParts(AxisStepParts& Parts, int m);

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

// Checks and rounds the ends for the state's scaling and sets the step fields. A reversed or
// non-finite range becomes 0..100 (linear) or 1..10 (every other scaling); a date-time or unknown
// scaling gets only that repair here, its calendar steps are chosen elsewhere.
//
// On a linear axis every end that is not fixed is rounded out to the major step that the final
// width selects, so that tick, major and label multiples all fall on round values.
AxisEnds CalculateAxisEnds(AxisScaleState& State, AxisEnds Ends);

// The significant digits of labels at multiples of LabelStep * 10^RangeExponent, the largest
// having the exponent ScaleExponent.
int LabelDigitsFor(int ScaleExponent, int RangeExponent, double LabelStep);
// The label step that a linear axis really shows: the label part rounded to whole tick steps.
double EffectiveLabelPart(const AxisStepParts& Parts);
