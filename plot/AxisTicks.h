#pragma once
// The tick division of linear and logarithmic axes: where the ticks fall, which are major, and
// the texts and places of the scale labels. Pure arithmetic; the axis control measures and places
// the labels it is given.
//
// Ticks and flags come in drawing order: index 0 is the tick nearest the axis origin (left or top
// end), and TickPositions[i] and MajorTickFlags[i] always describe the same tick. The first and
// the last tick stand at the two ends of the axis line.

#include <string>
#include <vector>

#include "core/ZyTypes.h"
#include "plot/AxisEnds.h"
#include "plot/AxisScale.h"

// More ticks than this are never made: a tiny tick part falls back to the step tables.
inline constexpr int kMaxTickCount = 10000;

// The axis geometry and options that the tick division depends on.
struct AxisTickOptions {
    int AxisLength = 0;
    TZyAxisOrientation Orientation = AxVertical;
    bool Twisted = false;
    bool ShowScaleLabels = true;
    // Leave out the label of the value 0 (a perpendicular axis crosses there).
    bool SkipZeroLabel = false;
};

struct AxisTickLabel {
    // Pixel offset of the labelled tick from the axis origin.
    int Offset = 0;
    std::string Text;
    friend bool operator==(const AxisTickLabel&, const AxisTickLabel&) = default;
};

struct AxisTickDivision {
    double ValuePerPixel = 1.0;
    // Ticks of a linear axis; decades of a logarithmic one.
    int TickCount = 0;
    TZyIntegerArray TickPositions;
    TZyBooleanArray MajorTickFlags;
    // Labels in drawing order.
    std::vector<AxisTickLabel> Labels;
    // The common power of ten of mantissa labels; empty when the labels are plain values.
    std::string ExponentLabel;
};

// The scale in which the division's offsets are counted.
AxisScale ScaleOf(const AxisScaleState& State, AxisEnds Ends, double ValuePerPixel, const AxisTickOptions& Options);

// Ticks at the multiples of the tick step within the ends, majors and labels at the multiples of
// their steps; an end that is no multiple gets a plain tick of its own. Repairs unusable parts
// (see RepairParts), takes the tables when the parts give fewer than two or more than
// kMaxTickCount ticks, and sets LabelDigits for the label step it uses.
AxisTickDivision BuildLinearTicks(AxisScaleState& State, AxisEnds Ends, const AxisTickOptions& Options);

// A major tick and a label at every decade, minor ticks at the multiples of TickPart * 10 of the
// decade, and a major tick at each end. Sets LogStart and LogStop from the ends.
AxisTickDivision BuildLogTicks(AxisScaleState& State, AxisEnds Ends, const AxisTickOptions& Options);

// The label text of a linear tick value: the mantissa when ShowExponent, else the value with the
// decimals that LabelDigits asks for; fixed-point with the locale's decimal separator.
std::string FormatScaleValue(const AxisScaleState& State, double Value);
// The text of a decade label: "0.001", "1", "1000" (AxLog) or 10 with a raised exponent (AxLogEE).
std::string DecadeLabel(TZyAxScaling Scaling, int Exponent);
