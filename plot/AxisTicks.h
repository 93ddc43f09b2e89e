#pragma once
// The tick division of an axis, whatever its scaling: where the ticks fall, which are major, and
// the texts and places of the scale labels. The scalings fill it (AxisLinear, AxisLog,
// AxisDateTime); the axis control measures and places the labels it is given.
//
// Ticks and flags come in drawing order: index 0 is the tick nearest the axis origin (left or top
// end), and TickPositions[i] and MajorTickFlags[i] always describe the same tick. The first and
// the last tick stand at the two ends of the axis line.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ZyTypes.h"
#include "plot/AxisScale.h"
#include "plot/AxisScaleState.h"

// More ticks than this are never made: a tiny tick part falls back to the step tables.
inline constexpr int kMaxTickCount = 10000;
// Tick values within this fraction of a step of an end or a decade count as lying on it.
inline constexpr double kOnStepTolerance = 1E-9;

// Where a label stands: its left edge relative to its anchor, and its width, in pixels.
struct LabelExtent {
    int Left = 0;
    int Width = 0;
};

// The axis geometry and options that the tick division depends on.
struct AxisTickOptions {
    int AxisLength = 0;
    TZyAxisOrientation Orientation = AxVertical;
    // Calendar ticks run one way only and ignore it.
    bool Twisted = false;
    bool ShowScaleLabels = true;
    // Leave out the label of the value 0 (a perpendicular axis crosses there).
    bool SkipZeroLabel = false;
    // Measures a label as the axis will place it; needed only where date-time labels are moved
    // into the middle of their intervals. Without it labels count as centred on their anchor and
    // zero wide.
    std::function<LabelExtent(const std::string&)> MeasureLabel;
};

struct AxisTickLabel {
    // Pixel offset of the labelled tick from the axis origin.
    int Offset = 0;
    std::string Text;
    friend bool operator==(const AxisTickLabel&, const AxisTickLabel&) = default;
};

struct AxisTickDivision {
    double ValuePerPixel = 1.0;
    // Ticks of a linear axis; decades of a logarithmic one; calendar ticks of a date-time one.
    int TickCount = 0;
    TZyIntegerArray TickPositions;
    TZyBooleanArray MajorTickFlags;
    // Labels in drawing order.
    std::vector<AxisTickLabel> Labels;
    // The common power of ten of mantissa labels; empty when the labels are plain values.
    std::string ExponentLabel;
    // The labels were moved into the middle of the intervals they name and the last one dropped:
    // none reaches beyond the ends of the axis line.
    bool LabelsCentred = false;
};

// The scale in which the division's offsets are counted, with the transform of its scaling.
AxisScale ScaleOf(const AxisTransform& Transform, const AxisScaleState& State, AxisEnds Ends, double ValuePerPixel,
                  const AxisTickOptions& Options);

// Collects ticks in value order, counted in pixel units from the Start end, and hands them out in
// drawing order on the line: an offset that rounding puts beyond an end is taken back to it.
class TickList {
public:
    explicit TickList(const AxisScale& Scale) : FScale(Scale) {}

    void Add(double Steps, bool Major, std::optional<std::string> Label = std::nullopt) {
        FTicks.push_back({Steps, Major, std::move(Label)});
    }
    // Replaces the ticks, flags and labels of Division.
    void WriteInto(AxisTickDivision& Division) const;

private:
    struct Tick {
        double Steps = 0.0;
        bool Major = false;
        std::optional<std::string> Label;
    };

    const AxisScale& FScale;
    std::vector<Tick> FTicks;
};

// A range that cannot be divided: one plain tick at each end of the line.
AxisTickDivision EndTicksOnly(AxisTickDivision Division, const AxisScale& Scale);
