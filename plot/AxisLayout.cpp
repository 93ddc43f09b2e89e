/*
 * Lays out the axis controls around a plot in a fixed order of passes. LayOutAxes sets each side's
 * margin from the frame, title and legends, then stacks every visible axis outwards on its side
 * and places its line inside its control. Once the margins are settled, it aligns the auto-sized
 * axes to the plot rectangle. Placements are written into the caller's AxisBox vector in place,
 * and the margins, inward tick reach, values-ticks gaps and legend point come back in an
 * AxisLayout. The remaining functions work from those placements: zero crossings, the plot and
 * legend positions, label anchors and captions.
 */
#include "plot/AxisLayout.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// Marks a side with no visible axis in Stack::First.
constexpr std::size_t kNoAxis = std::numeric_limits<std::size_t>::max();

std::size_t SideOf(TZyAxisPos Position) { return static_cast<std::size_t>(Position); }

bool IsVerticalSide(TZyAxisPos Side) { return Side == AxLeftPos || Side == AxRightPos; }
bool IsHorizontalSide(TZyAxisPos Side) { return Side == AxBottomPos || Side == AxTopPos; }

// The working state of one layout run.
struct Stack {
    // Both are references: the stacking and aligning passes write into the caller's axes and read
    // the caller's frame for the whole run.
    const AxisLayoutFrame& Frame;
    std::vector<AxisBox>& Axes;
    AxisLayout Result;
    // Index of each side's first visible axis.
    std::array<std::size_t, kAxisSides> First;
    // Largest label extents of the auto-sized axes only; SettleMargins keeps half of each inside
    // the parent.
    int WidestHorizontalLabel = 0;
    int TallestVerticalLabel = 0;

    Stack(const AxisLayoutFrame& F, std::vector<AxisBox>& A) : Frame(F), Axes(A) { First.fill(kNoAxis); }

    int& Margin(TZyAxisPos Side) { return Result.Margin[SideOf(Side)]; }
    int Inward(TZyAxisPos Side) const { return Result.Inward[SideOf(Side)]; }
    int ValueGap(TZyAxisPos Side) const { return Result.ValueGap[SideOf(Side)]; }
    // Axes are stacked from the last index down, so the last assignment to First wins and the
    // first axis of a side is its lowest-indexed visible axis.
    bool IsFirst(std::size_t Index) const { return First[SideOf(Axes[Index].Position)] == Index; }
    // The first axis of Side stands right at the plot rectangle, without a values-ticks gap.
    bool SideHasNoValueGap(TZyAxisPos Side) const {
        const std::size_t first = First[SideOf(Side)];
        return first != kNoAxis && Axes[first].ValuesTicksGap == 0;
    }
};

// Negative sizes are clamped to 0; the position is kept as given.
void SetBounds(AxisPlacement& p, int Left, int Top, int Width, int Height) {
    p.Left = Left;
    p.Top = Top;
    p.Width = std::max(Width, 0);
    p.Height = std::max(Height, 0);
}

void SetWidth(AxisPlacement& p, int Width) { p.Width = std::max(Width, 0); }
void SetHeight(AxisPlacement& p, int Height) { p.Height = std::max(Height, 0); }

// ---- frame, title and legends ------------------------------------------------------------------

void TakeLegendRoom(Stack& s, const AxisLegendBox& legend) {
    const int pw = s.Frame.ParentWidth;
    const int ph = s.Frame.ParentHeight;
    const int g = legend.OutsideGap;
    // Each legend overwrites this point, so with several legends the last one in Frame.Legends
    // decides it.
    TPoint& at = s.Result.Legend;
    switch (legend.Position) {
        // The bottom margin grows first, so the legend sits g above the new inner edge of the
        // margin; the left and top cases take their point before growing.
        case AxBottomPos:
            s.Margin(AxBottomPos) += legend.Height + 2 * g;
            at.X = (pw - legend.Width) / 2;
            at.Y = ph - s.Margin(AxBottomPos) + g;
            break;
        // Left and right legends set only X; PlaceLegend later centres them on the plot's height.
        case AxLeftPos:
            at.X = s.Margin(AxLeftPos) + g;
            s.Margin(AxLeftPos) += legend.Width + 2 * g;
            break;
        case AxTopPos:
            at.X = (pw - legend.Width) / 2;
            at.Y = s.Margin(AxTopPos) + g;
            s.Margin(AxTopPos) += legend.Height + 2 * g;
            break;
        case AxRightPos:
            s.Margin(AxRightPos) += legend.Width + 2 * g;
            at.X = pw - s.Margin(AxRightPos) + g;
            break;
        // A floating legend keeps its own position and takes no margin.
        case AxFreeFloating: at = {legend.Left, legend.Top}; break;
    }
}

void TakeFrameAndLegendRoom(Stack& s) {
    // The margins are reset here, so every run starts from the frame width alone.
    for (TZyAxisPos side : {AxBottomPos, AxLeftPos, AxTopPos, AxRightPos}) s.Margin(side) = s.Frame.Frame;
    s.Margin(AxTopPos) += s.Frame.TitleHeight;
    for (const AxisLegendBox& legend : s.Frame.Legends) TakeLegendRoom(s, legend);
}

// ---- stacking ----------------------------------------------------------------------------------

// An auto-sized axis takes its thickness on its side, outside the axes stacked before it. Axes
// through the zero of the crossing axis take no room.
void StackAutoSized(Stack& s, AxisBox& a, int t) {
    const int pw = s.Frame.ParentWidth;
    const int ph = s.Frame.ParentHeight;
    const int halfAT = a.AxisThickness / 2;
    switch (a.Position) {
        case AxLeftPos:
            // A left axis through the X axis' zero gets its bounds but adds nothing to the margin;
            // AlignVertical skips moving it.
            SetBounds(a.Place, s.Margin(AxLeftPos), 0, t + 1, ph);
            if (!s.Frame.XZero) s.Margin(AxLeftPos) += t;
            break;
        case AxRightPos:
            // The right and top sides grow before or after placing so that the control always lies
            // between the old and the new inner edge of the margin.
            s.Margin(AxRightPos) += t;
            SetBounds(a.Place, pw - s.Margin(AxRightPos), 0, t + 1, ph);
            break;
        case AxBottomPos:
            if (!s.Frame.YZero) s.Margin(AxBottomPos) += t;
            SetBounds(a.Place, 0, ph - s.Margin(AxBottomPos) - halfAT, pw, t);
            break;
        case AxTopPos:
            SetBounds(a.Place, 0, s.Margin(AxTopPos), pw, t + 1);
            s.Margin(AxTopPos) += t;
            break;
        case AxFreeFloating: return;
    }
    // ValueGap of a side keeps the last auto-sized axis stacked there, which is its lowest-indexed
    // one.
    s.Result.ValueGap[SideOf(a.Position)] = a.ValuesTicksGap;
    if (IsVerticalSide(a.Position)) s.TallestVerticalLabel = std::max(s.TallestVerticalLabel, a.MaxLabelHeight);
    if (IsHorizontalSide(a.Position)) s.WidestHorizontalLabel = std::max(s.WidestHorizontalLabel, a.MaxLabelWidth);
}

// Whether the major ticks of a stacked axis point into the plot (a right or bottom axis without
// tick length counts as pointing in).
bool TicksPointIn(const AxisBox& a) {
    // For a 0 tick length, left and top axes count as pointing out, right and bottom axes as
    // pointing in.
    return a.Position == AxLeftPos || a.Position == AxTopPos ? a.MajorTickLength > 0 : a.MajorTickLength <= 0;
}

// The line of a vertical axis within its control, half an end label from the top. Ticks that
// point out of the plot are the control's outer part; otherwise the line is, and the control gets
// room for the line's other half. The answer is how far the ticks reach into the plot.
int PlaceVerticalLine(AxisBox& a, int t) {
    AxisPlacement& p = a.Place;
    const int mtl = a.MajorTickLength;
    const int halfAT = a.AxisThickness / 2;
    const bool pointIn = TicksPointIn(a);
    p.OriginY = a.MaxLabelHeight / 2;
    // A control too small for its labels leaves no line, not a negative one.
    p.Length = std::max(0, p.Height - a.MaxLabelHeight);
    // Example: a left axis with t = 40 and inward ticks of 5 has its line at x = 34, so the ticks
    // end on the control's right edge.
    if (a.Position == AxLeftPos) p.OriginX = pointIn ? t - mtl - 1 : t - 1;
    else p.OriginX = pointIn ? -mtl : halfAT;
    // Outward ticks leave half the line's thickness past the control's inner edge, so an
    // auto-sized control is widened by that half.
    if (!pointIn && a.AutoSize) SetWidth(p, p.Width + halfAT);
    return pointIn ? std::abs(mtl) : 0;
}

int PlaceHorizontalLine(AxisBox& a, int t) {
    AxisPlacement& p = a.Place;
    const int mtl = a.MajorTickLength;
    const int halfAT = a.AxisThickness / 2;
    const bool pointIn = TicksPointIn(a);
    if (a.Position == AxBottomPos) p.OriginY = pointIn ? -mtl : halfAT;
    else p.OriginY = pointIn ? t - mtl : t;
    if (!pointIn && a.AutoSize) SetHeight(p, p.Height + halfAT);
    // A control too small for its labels leaves no line, not a negative one.
    p.Length = std::max(0, p.Width - a.MaxLabelWidth - 1);
    p.OriginX = a.MaxLabelWidth / 2;
    return pointIn ? std::abs(mtl) : 0;
}

void StackOnSide(Stack& s, std::size_t Index) {
    AxisBox& a = s.Axes[Index];
    if (!a.Visible) {
        if (a.Position != AxFreeFloating) s.Margin(a.Position) += a.BorderCaptionGap;
        return;
    }
    a.Place.DrawFirstTick = true;
    a.Place.DrawLastTick = true;
    // Only visible axes enter First; an invisible one adds just its border-caption gap to the
    // margin.
    s.First[SideOf(a.Position)] = Index;
    const int t = AxisThicknessOf(a);
    if (a.AutoSize) StackAutoSized(s, a, t);
    // Inward is overwritten by each axis on the side, so SettleMargins uses the reach of the
    // side's first axis.
    if (IsVerticalSide(a.Position)) s.Result.Inward[SideOf(a.Position)] = PlaceVerticalLine(a, t);
    if (IsHorizontalSide(a.Position)) s.Result.Inward[SideOf(a.Position)] = PlaceHorizontalLine(a, t);
}

// The first axes' lines lie on the plot rectangle's edges; half end labels stay inside the parent.
void SettleMargins(Stack& s) {
    // Removing the inward reach lets ticks that point in overlap the plot, while the first axis'
    // line lies on the rectangle's edge.
    for (TZyAxisPos side : {AxBottomPos, AxLeftPos, AxTopPos, AxRightPos})
        if (s.Inward(side) > 0) s.Margin(side) -= s.Inward(side);
    // Example: a tallest vertical label of 15 gives h = 7, so the top margin is at least 7 + Frame
    // and the bottom at least 7.
    const int h = s.TallestVerticalLabel / 2;
    s.Margin(AxTopPos) = std::max(s.Margin(AxTopPos), h + s.Frame.Frame);
    s.Margin(AxBottomPos) = std::max(s.Margin(AxBottomPos), h);
    const int w = s.WidestHorizontalLabel / 2;
    s.Margin(AxRightPos) = std::max(s.Margin(AxRightPos), w + s.Frame.Frame);
    s.Margin(AxLeftPos) = std::max(s.Margin(AxLeftPos), w);
}

// ---- aligning ----------------------------------------------------------------------------------

// The end ticks of a first axis whose major ticks point into the plot would stand on the lines of
// the crossing sides' first axes where those have no values-ticks gap either.
void LeaveOutCoveredEndTicks(const Stack& s, AxisBox& a, bool FirstAtPlot, TZyAxisPos FirstEndSide,
                             TZyAxisPos LastEndSide) {
    const int mtl = a.MajorTickLength;
    const bool intoPlot = a.Position == AxLeftPos || a.Position == AxTopPos ? mtl > 0 : mtl < 0;
    if (!(FirstAtPlot && a.ValuesTicksGap == 0 && intoPlot)) return;
    if (s.SideHasNoValueGap(LastEndSide)) a.Place.DrawLastTick = false;
    if (s.SideHasNoValueGap(FirstEndSide)) a.Place.DrawFirstTick = false;
}

void AlignVertical(Stack& s, std::size_t Index) {
    AxisBox& a = s.Axes[Index];
    AxisPlacement& p = a.Place;
    const int mtl = a.MajorTickLength;
    const int halfAT = a.AxisThickness / 2;
    const bool left = a.Position == AxLeftPos;
    // Vertical lines all start at the top margin plus the top side's values-ticks gap, one pixel
    // up.
    p.OriginY = s.Margin(AxTopPos) + s.ValueGap(AxTopPos) - 1;
    p.Length = std::max(0, p.Height - s.Margin(AxBottomPos) - p.OriginY - s.ValueGap(AxBottomPos));
    // Through the X axis' zero, a left axis is moved there later.
    const bool atPlot = s.IsFirst(Index) && !(left && s.Frame.XZero);
    // Only the side's first axis is moved to the plot edge; outer axes keep the left they got
    // while stacking.
    if (atPlot && left) p.Left = s.Margin(AxLeftPos) + s.Inward(AxLeftPos) - p.Width + 1 + (mtl < 0 ? halfAT : 0);
    if (atPlot && !left)
        p.Left = s.Frame.ParentWidth - s.Margin(AxRightPos) - s.Inward(AxRightPos) - 1 - (mtl > 0 ? halfAT : 0);
    LeaveOutCoveredEndTicks(s, a, atPlot, AxTopPos, AxBottomPos);
}

void AlignHorizontal(Stack& s, std::size_t Index) {
    AxisBox& a = s.Axes[Index];
    AxisPlacement& p = a.Place;
    const int mtl = a.MajorTickLength;
    const int halfAT = a.AxisThickness / 2;
    const bool bottom = a.Position == AxBottomPos;
    p.OriginX = s.Margin(AxLeftPos) + s.ValueGap(AxLeftPos) - 1;
    p.Length = std::max(0, p.Width - p.OriginX - s.Margin(AxRightPos) - s.ValueGap(AxRightPos) - 1);
    // A bottom axis through the Y axis' zero is left for the caller to move.
    const bool atPlot = s.IsFirst(Index) && !(bottom && s.Frame.YZero);
    if (atPlot && bottom)
        p.Top = s.Frame.ParentHeight - s.Margin(AxBottomPos) - s.Inward(AxBottomPos) - (mtl > 0 ? halfAT : 0);
    if (atPlot && !bottom) p.Top = s.Margin(AxTopPos) - p.Height + s.Inward(AxTopPos) + (mtl < 0 ? halfAT : 0);
    LeaveOutCoveredEndTicks(s, a, atPlot, AxLeftPos, AxRightPos);
}

}  // namespace

// Thickness across the axis is the tick length, both gaps, the label extent and the caption
// extent. Example: ticks of -5, gaps 2 and 3, labels 30 wide and a caption 12 wide give 52 on a
// vertical axis.
int AxisThicknessOf(const AxisBox& a) {
    const int mtl = std::abs(a.MajorTickLength);
    const int gaps = mtl + a.BorderCaptionGap + a.ScalingsTicksGap;
    const bool vertical = OrientationOf(a.Position) == AxVertical;
    const int t = gaps + (vertical ? a.MaxLabelWidth + a.CaptionWidth : a.MaxLabelHeight + a.CaptionHeight);
    if (!a.ShowExponent) return t;
    // With an exponent label, the exponent column can make the axis thicker than its labels and
    // caption.
    const int exponent = vertical ? a.ExponentLabelExtent : a.MaxLabelHeight;
    return std::max(t, mtl + a.ExponentScalingsGap + exponent + a.ScalingsTicksGap);
}

AxisLayout LayOutAxes(std::vector<AxisBox>& Axes, const AxisLayoutFrame& Frame) {
    Stack s(Frame, Axes);
    TakeFrameAndLegendRoom(s);
    // Stacks from the last axis to the first, so lower indices lie closer to the plot.
    for (std::size_t i = Axes.size(); i-- > 0;) StackOnSide(s, i);
    SettleMargins(s);
    // Runs after SettleMargins, whose final margins it reads.
    for (std::size_t i = Axes.size(); i-- > 0;) {
        const AxisBox& a = Axes[i];
        if (!a.Visible || !a.AutoSize) continue;
        if (IsVerticalSide(a.Position)) AlignVertical(s, i);
        if (IsHorizontalSide(a.Position)) AlignHorizontal(s, i);
    }
    return s.Result;
}

int CrossingTop(const AxisPlacement& Y, int YZero, const AxisLayout& Layout) {
    // The Y axis' origin offset by YZero, less the bottom side's inward reach, in the parent's
    // coordinates.
    return Y.Top + YZero + Y.OriginY - Layout.Inward[SideOf(AxBottomPos)];
}

int CrossingLeft(const AxisPlacement& X, int XZero, int YWidth, const AxisLayout& Layout) {
    return X.Left + XZero + X.OriginX - YWidth + Layout.Inward[SideOf(AxLeftPos)] + 2;
}

PlotPlacement PlacePlot(const AxisPlacement& X, const AxisPlacement& Y, int Frame) {
    // Axis lines are in the axis controls' coordinates: their own positions are added.
    const int left = X.Left + X.OriginX;
    const int top = Y.Top + Y.OriginY;
    // Right and bottom are one past the line's last pixel, so the rectangle spans Length + 1
    // pixels. Example: Left 40, OriginX 5 and Length 300 give 45..346.
    const TRect data{left, top, left + X.Length + 1, top + Y.Length + 1};
    // The second point is the middle of the X axis at the height of the frame.
    return {data, {data.Left + X.Length / 2, Frame}};
}

TPoint PlaceLegend(const AxisLegendBox& Legend, TPoint From, const TRect& Data) {
    // The axis lengths, which the rectangle exceeds by its last pixel.
    const int xLength = Data.Width() - 1;
    // Example: a rectangle 301 wide gives xLength 300, so a legend 100 wide starts 100 right of
    // Data.Left.
    const int yLength = Data.Height() - 1;
    if (IsHorizontalSide(Legend.Position)) From.X = Data.Left + (xLength - Legend.Width) / 2;
    if (IsVerticalSide(Legend.Position)) From.Y = Data.Top + (yLength - Legend.Height) / 2;
    return From;
}

AxisLabelAnchor LabelAnchorOf(const AxisBox& Axis, int RowHeight) {
    const AxisPlacement& p = Axis.Place;
    const int gap = Axis.ScalingsTicksGap;
    const int mtl = Axis.MajorTickLength;
    // Labels clear only ticks that point out of the plot: a positive length below or right of the
    // line, a negative one left of or above it.
    const int outward = mtl > 0 ? mtl : 0;
    const int inward = mtl < 0 ? mtl : 0;
    switch (Axis.Position) {
        case AxBottomPos: return {p.OriginX, p.OriginY + gap + outward, AxisLabelAlignment::Centre};
        // Vertical anchors stand half a row above the tick so the text is centred on it.
        case AxLeftPos: return {p.OriginX - gap + 1 + inward, p.OriginY - RowHeight / 2, AxisLabelAlignment::Right};
        case AxTopPos: return {p.OriginX, p.OriginY - gap - RowHeight + inward, AxisLabelAlignment::Centre};
        case AxRightPos: return {p.OriginX + gap + outward, p.OriginY - RowHeight / 2, AxisLabelAlignment::Left};
        default: return {0, 0, AxisLabelAlignment::Left};
    }
}

AxisCaption PlaceCaption(const AxisBox& Axis, TSize Label, int RowHeight, bool ZeroCrossing) {
    const AxisPlacement& p = Axis.Place;
    const int csg = Axis.CaptionScalingsGap;
    const int bcg = Axis.BorderCaptionGap;
    // The caption of a bottom axis goes below the labels, past outward ticks and the
    // caption-scalings gap.
    const int belowLine = p.Top + p.OriginY + Axis.ScalingsTicksGap + RowHeight + csg +
                          (Axis.MajorTickLength > 0 ? Axis.MajorTickLength : 0);
    const int besideLine = p.Top + p.OriginY + (p.Length - Label.cy) / 2;
    AxisCaption c;
    c.Width = Label.cx;
    c.Height = Label.cy;
    // On zero-crossing axes, bottom and left captions move to the far end of the line,
    // right-justified.
    const bool farEnd = ZeroCrossing && (Axis.Position == AxBottomPos || Axis.Position == AxLeftPos);
    // Zero-crossing top and right axes return with only the label size set.
    if (ZeroCrossing && !farEnd) return c;
    c.Placed = Axis.Position != AxFreeFloating;
    c.RightJustified = farEnd;
    switch (Axis.Position) {
        case AxBottomPos:
            c.Height += csg;
            // The added gap counts towards the caption's extent across the axis.
            c.At = {p.Left + p.OriginX + (farEnd ? p.Length : p.Length / 2), belowLine};
            break;
        case AxLeftPos:
            c.Width += csg;
            c.At = {p.Left + bcg, farEnd ? p.Top + p.OriginY : besideLine};
            break;
        case AxTopPos:
            c.Height += csg;
            c.At = {p.Left + p.OriginX + p.Length / 2, p.Top + bcg};
            break;
        case AxRightPos:
            c.Width += csg;
            c.At = {p.Left + p.Width - Label.cx - bcg, besideLine};
            break;
        case AxFreeFloating: break;
    }
    return c;
}
