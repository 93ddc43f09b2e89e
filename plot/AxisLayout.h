#pragma once
// Where the axes of one parent go, apart from the axis controls so that it can be checked on plain
// numbers: the room that the graph's frame and title and the docked legends take, the axes stacked
// outwards side by side from the plot rectangle, their lines aligned to that rectangle, and the
// rectangle itself with the title and the legend placed by it; within one axis, where its scale
// labels and its caption stand. The axis control measures, calls these and applies the result.
//
// Sides are indexed by TZyAxisPos; the entries of AxFreeFloating are unused.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/rtl/geometry.h"
#include "plot/ZyAxisTypes.h"

inline constexpr std::size_t kAxisSides = 5;
using AxisSideValues = std::array<int, kAxisSides>;

// Where an axis control stands in its parent and where its line runs within it.
struct AxisPlacement {
    int Left = 0;
    int Top = 0;
    int Width = 0;  // a control is never less than 0 wide or high
    int Height = 0;
    int OriginX = 0;
    int OriginY = 0;
    int Length = 0;
    // The end ticks are left out where they would stand on the line of the crossing axis.
    bool DrawFirstTick = true;
    bool DrawLastTick = true;
};

// One axis of the group, in the group's order: its options, the extents that its last tick
// calculation measured, and its placement (in: as it is; out: laid out, for visible axes only).
struct AxisBox {
    bool Visible = true;
    bool AutoSize = true;
    TZyAxisPos Position = AxLeftPos;
    int MajorTickLength = 10;  // below 0 the ticks point away from the plot
    int AxisThickness = 0;
    int BorderCaptionGap = 0;
    int CaptionScalingsGap = 0;
    int ScalingsTicksGap = 1;
    int ExponentScalingsGap = 10;
    int ValuesTicksGap = 0;
    int MaxLabelWidth = 0;
    int MaxLabelHeight = 0;
    int CaptionWidth = 0;  // caption extent with its gap to the labels
    int CaptionHeight = 0;
    int ExponentLabelExtent = 0;
    bool ShowExponent = false;
    AxisPlacement Place;
};

// A visible legend of the parent, in the owner's order.
struct AxisLegendBox {
    TZyAxisPos Position = AxRightPos;  // docked side, or free floating
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int OutsideGap = 0;
};

// What surrounds the axes.
struct AxisLayoutFrame {
    int ParentWidth = 0;
    int ParentHeight = 0;
    // Of the graph that is the parent, 0 and false for any other parent: the width of its frame
    // line where that shows, the height of its shown title, and whether its axes cross at the zero
    // of the other (the vertical axes at the X axis' zero: XZero).
    int Frame = 0;
    int TitleHeight = 0;
    bool XZero = false;
    bool YZero = false;
    std::vector<AxisLegendBox> Legends;
};

struct AxisLayout {
    // Room from each side of the parent to the plot rectangle.
    AxisSideValues Margin{};
    // How far the major ticks of each side's first axis reach into the plot rectangle.
    AxisSideValues Inward{};
    // The values-ticks gap of each side's auto-sized axes.
    AxisSideValues ValueGap{};
    // Where the last legend goes, as far as the margins tell.
    TPoint Legend;
};

// The thickness of an axis across its line: ticks, gaps, labels and caption, or the exponent
// label where that reaches further.
int AxisThicknessOf(const AxisBox& Axis);

// Takes the frame, title and legend room, stacks the auto-sized axes on their sides (the first of
// a side innermost), keeps half the largest end label inside the parent, and aligns every line to
// the plot rectangle. A hidden axis keeps its placement and takes only its border gap.
AxisLayout LayOutAxes(std::vector<AxisBox>& Axes, const AxisLayoutFrame& Frame);

// Where the primary axes of a graph that crosses them at zero go: the top of the X axis, with
// the Y axis' zero at offset YZero on its line, and the left of the Y axis, YWidth wide.
int CrossingTop(const AxisPlacement& Y, int YZero, const AxisLayout& Layout);
int CrossingLeft(const AxisPlacement& X, int XZero, int YWidth, const AxisLayout& Layout);

struct PlotPlacement {
    // The plot rectangle in the parent, right and bottom exclusive.
    TRect Data;
    // The title's centre and top.
    TPoint Title;
};

// The plot rectangle between the lines of the primary axes, and the title centred over it below a
// frame line Frame wide.
PlotPlacement PlacePlot(const AxisPlacement& X, const AxisPlacement& Y, int Frame);

// Where the legend that the layout placed last goes: a docked legend centred along its side of the
// plot rectangle Data, From (AxisLayout::Legend) across that side and for a floating legend.
TPoint PlaceLegend(const AxisLegendBox& Legend, TPoint From, const TRect& Data);

// How a label stands at its anchor x: its left end, its right end or its centre there.
enum class AxisLabelAlignment : std::uint8_t { Left, Right, Centre };

// The left edge of a label Width wide that stands at X.
inline int LabelLeftAt(AxisLabelAlignment Alignment, int X, int Width) {
    switch (Alignment) {
        case AxisLabelAlignment::Left: return X;
        case AxisLabelAlignment::Right: return X - Width;
        default: return X - Width / 2;
    }
}

// Where the scale labels of an axis stand: the anchor of tick offset 0, in the control, and how the
// labels stand at their anchors.
struct AxisLabelAnchor {
    int X = 0;
    int Y = 0;
    AxisLabelAlignment Alignment = AxisLabelAlignment::Left;
};

// Labels stand beyond the major ticks where these point away from the plot, at the line where they
// point into it; the labels of a vertical axis are centred on rows RowHeight high.
AxisLabelAnchor LabelAnchorOf(const AxisBox& Axis, int RowHeight);

// Where the caption label of an axis goes and the room it takes.
struct AxisCaption {
    // The label's extent, with the gap to the scale labels where the caption lies beside them.
    int Width = 0;
    int Height = 0;
    // Where a zero crossing leaves the label where it is, it is not placed.
    bool Placed = false;
    bool RightJustified = false;
    // The label's anchor (its centre, or right end when right-justified) and its top, in the parent.
    TPoint At;
};

// The caption of a label Label big (measured at the axis' angle) beside the labels of an axis that
// stands in its parent as Axis.Place tells; rows of labels are RowHeight high. Where the axes cross
// at zero, a bottom or left caption goes to the far end of the line, right-justified.
AxisCaption PlaceCaption(const AxisBox& Axis, TSize Label, int RowHeight, bool ZeroCrossing);
