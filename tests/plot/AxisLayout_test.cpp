// The axis layout on plain numbers: margins of stacked axes, frame, title, legends and label room,
// the lines on the plot rectangle's edges, hidden axes, no room, zero crossing and end ticks; the
// places of an axis' labels and caption.

#include "plot/AxisLayout.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

constexpr int kParentWidth = 600;
constexpr int kParentHeight = 400;

// Defaults of a new axis: major ticks 10 long, pointing into the plot on the left and top sides
// and out of it on the others; a gap of 1 between ticks and labels.
AxisBox Axis(TZyAxisPos position, int labelWidth, int labelHeight) {
    AxisBox a;
    a.Position = position;
    a.MaxLabelWidth = labelWidth;
    a.MaxLabelHeight = labelHeight;
    return a;
}

// Labels 20 x 14 on the left (thickness 31), 30 x 14 at the bottom (thickness 25).
AxisBox Left() { return Axis(AxLeftPos, 20, 14); }
AxisBox Bottom() { return Axis(AxBottomPos, 30, 14); }

AxisLayoutFrame Parent(int width = kParentWidth, int height = kParentHeight) {
    AxisLayoutFrame f;
    f.ParentWidth = width;
    f.ParentHeight = height;
    return f;
}

AxisLegendBox Legend(TZyAxisPos position, int width, int height, int gap) {
    AxisLegendBox l;
    l.Position = position;
    l.Width = width;
    l.Height = height;
    l.OutsideGap = gap;
    return l;
}

std::array<int, 4> Bounds(const AxisPlacement& p) { return {p.Left, p.Top, p.Width, p.Height}; }

struct Margins {
    int Bottom, Left, Top, Right;
};

Margins MarginsOf(const AxisLayout& l) {
    return {l.Margin[AxBottomPos], l.Margin[AxLeftPos], l.Margin[AxTopPos], l.Margin[AxRightPos]};
}

std::string Text(const Margins& m) {
    return "B" + std::to_string(m.Bottom) + " L" + std::to_string(m.Left) + " T" + std::to_string(m.Top) + " R" +
           std::to_string(m.Right);
}

std::string Text(const TRect& r) {
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
           std::to_string(r.Bottom);
}

struct LayoutCase {
    const char* Name;
    std::vector<AxisBox> Axes;
    AxisLayoutFrame Frame;
    std::size_t X, Y;  // the primary axes among Axes
    Margins Expected;
    TRect Plot;
};

AxisLayoutFrame Framed(int frame, int title) {
    AxisLayoutFrame f = Parent();
    f.Frame = frame;
    f.TitleHeight = title;
    return f;
}

AxisLayoutFrame WithLegend(const AxisLegendBox& legend) {
    AxisLayoutFrame f = Parent();
    f.Legends.push_back(legend);
    return f;
}

AxisBox Hidden(AxisBox a, int borderGap) {
    a.Visible = false;
    a.BorderCaptionGap = borderGap;
    return a;
}

// Margins: an axis takes its thickness, the major ticks reaching into the plot are given back, and
// half the widest bottom label (15) and the tallest left label (7) stay inside the parent.
const LayoutCase kCases[] = {
    {"LeftAndBottom", {Left(), Bottom()}, Parent(), 1, 0, {25, 21, 7, 15}, {20, 6, 585, 376}},
    {"TwoLeftAxesStack", {Left(), Left(), Bottom()}, Parent(), 2, 0, {25, 52, 7, 15}, {51, 6, 585, 376}},
    {"FrameAndTitle", {Left(), Bottom()}, Framed(2, 20), 1, 0, {27, 23, 22, 17}, {22, 21, 583, 374}},
    {"LegendOnTheRight",
     {Left(), Bottom()},
     WithLegend(Legend(AxRightPos, 80, 50, 5)),
     1,
     0,
     {25, 21, 7, 90},
     {20, 6, 510, 376}},
    {"LegendAtTheBottom",
     {Left(), Bottom()},
     WithLegend(Legend(AxBottomPos, 100, 30, 4)),
     1,
     0,
     {63, 21, 7, 15},
     {20, 6, 585, 338}},
    {"FloatingLegendTakesNoRoom",
     {Left(), Bottom()},
     WithLegend(Legend(AxFreeFloating, 100, 30, 4)),
     1,
     0,
     {25, 21, 7, 15},
     {20, 6, 585, 376}},
    {"HiddenAxisKeepsItsBorderGap",
     {Left(), Hidden(Left(), 4), Bottom()},
     Parent(),
     2,
     0,
     {25, 25, 7, 15},
     {24, 6, 585, 376}},
    {"LargeLabelsKeepHalfInside",
     {Axis(AxLeftPos, 20, 40), Axis(AxBottomPos, 100, 14)},
     Parent(),
     1,
     0,
     {25, 50, 20, 50},
     {49, 19, 550, 376}},
    {"AxesOnAllSides",
     {Left(), Bottom(), Axis(AxRightPos, 20, 14), Axis(AxTopPos, 30, 14)},
     Parent(),
     1,
     0,
     {25, 21, 15, 31},
     {20, 14, 569, 376}},
};

TEST(AxisLayoutTest, MarginsAndPlotRectangle) {
    for (const LayoutCase& c : kCases) {
        std::vector<AxisBox> axes = c.Axes;
        const AxisLayout layout = LayOutAxes(axes, c.Frame);
        EXPECT_EQ(Text(MarginsOf(layout)), Text(c.Expected)) << c.Name;
        const PlotPlacement plot = PlacePlot(axes[c.X].Place, axes[c.Y].Place, c.Frame.Frame);
        EXPECT_EQ(Text(plot.Data), Text(c.Plot)) << c.Name;
        // The first axis of each side has its line on the rectangle's edge.
        const AxisPlacement& x = axes[c.X].Place;
        const AxisPlacement& y = axes[c.Y].Place;
        EXPECT_EQ(x.Top + x.OriginY, kParentHeight - layout.Margin[AxBottomPos]) << c.Name;
        EXPECT_EQ(y.Left + y.OriginX, layout.Margin[AxLeftPos] - 1) << c.Name;
        EXPECT_EQ(plot.Data.Left, y.Left + y.OriginX) << c.Name;
        EXPECT_EQ(plot.Data.Bottom - 1, x.Top + x.OriginY) << c.Name;
    }
}

TEST(AxisLayoutTest, StackedAxesStandSideBySide) {
    std::vector<AxisBox> axes{Left(), Left(), Bottom()};
    LayOutAxes(axes, Parent());
    // The group's first axis is the inner one, at the plot; the second lies outside it.
    EXPECT_EQ(axes[1].Place.Left, 0);
    EXPECT_EQ(axes[0].Place.Left, 31);
    for (const AxisBox& a : {axes[0], axes[1]}) {
        EXPECT_EQ(a.Place.Width, 32);
        EXPECT_EQ(a.Place.Height, kParentHeight);
        EXPECT_EQ(a.Place.OriginX, 20);  // the labels and the tick outside the line
        EXPECT_EQ(a.Place.OriginY, 6);
        EXPECT_EQ(a.Place.Length, 369);
    }
    EXPECT_EQ(axes[2].Place.Top, 375);
    EXPECT_EQ(axes[2].Place.Height, 25);
    EXPECT_EQ(axes[2].Place.Length, 533);
}

TEST(AxisLayoutTest, FrameTitleAndLegendFollowThePlot) {
    std::vector<AxisBox> axes{Left(), Bottom()};
    const AxisLayoutFrame framed = Framed(2, 20);
    LayOutAxes(axes, framed);
    const PlotPlacement plot = PlacePlot(axes[1].Place, axes[0].Place, framed.Frame);
    EXPECT_EQ(plot.Title, (TPoint{22 + 560 / 2, 2}));

    struct Case {
        AxisLegendBox legend;
        TPoint at;
    };
    const Case cases[] = {
        {Legend(AxRightPos, 80, 50, 5), {515, 6 + (369 - 50) / 2}},
        {Legend(AxBottomPos, 100, 30, 4), {20 + (564 - 100) / 2, 366}},
        {Legend(AxLeftPos, 40, 50, 5), {5, 6 + (369 - 50) / 2}},
    };
    for (const Case& c : cases) {
        std::vector<AxisBox> docked{Left(), Bottom()};
        const AxisLayoutFrame frame = WithLegend(c.legend);
        const AxisLayout l = LayOutAxes(docked, frame);
        const TRect data = PlacePlot(docked[1].Place, docked[0].Place, 0).Data;
        EXPECT_EQ(PlaceLegend(c.legend, l.Legend, data), c.at) << static_cast<int>(c.legend.Position);
    }
    AxisLegendBox floating = Legend(AxFreeFloating, 100, 30, 4);
    floating.Left = 123;
    floating.Top = 45;
    EXPECT_EQ(PlaceLegend(floating, LayOutAxes(axes, WithLegend(floating)).Legend, {}), (TPoint{123, 45}));
}

TEST(AxisLayoutTest, HiddenAndFixedAxesKeepTheirPlace) {
    const AxisPlacement kept{7, 8, 9, 10, 11, 12, 13, false, false};
    AxisBox hidden = Hidden(Left(), 4);
    hidden.Place = kept;
    AxisBox fixed = Axis(AxRightPos, 20, 14);
    fixed.AutoSize = false;
    fixed.Place = kept;
    std::vector<AxisBox> axes{Left(), hidden, fixed, Bottom()};
    LayOutAxes(axes, Parent());
    const AxisPlacement& h = axes[1].Place;
    EXPECT_EQ(Bounds(h), (Bounds(kept)));
    EXPECT_EQ(h.Length, 13);
    EXPECT_FALSE(h.DrawFirstTick);
    // A visible axis that is not auto-sized keeps its bounds; its line is placed within them.
    const AxisPlacement& f = axes[2].Place;
    EXPECT_EQ(Bounds(f), Bounds(kept));
    EXPECT_EQ(f.OriginY, 7);
    // Too small for its labels: the line has no room, not less.
    EXPECT_EQ(f.Length, 0);
    EXPECT_TRUE(f.DrawFirstTick);
}

TEST(AxisLayoutTest, WithoutRoomNoControlGetsANegativeSize) {
    std::vector<AxisBox> axes{Left(), Bottom()};
    const AxisLayout layout = LayOutAxes(axes, Parent(20, 10));
    // Lines without room are a pixel long: the plot rectangle is at most a pixel.
    const TRect data = PlacePlot(axes[1].Place, axes[0].Place, 0).Data;
    EXPECT_EQ(axes[0].Place.Length, 0);
    EXPECT_LE(data.Width(), 1);
    EXPECT_LE(data.Height(), 1);
    EXPECT_EQ(layout.Margin[AxLeftPos], 21);
    // Gaps below zero make a thickness below zero: the control is 0 wide, not less.
    AxisBox thin = Left();
    thin.BorderCaptionGap = -50;
    EXPECT_EQ(AxisThicknessOf(thin), -19);
    std::vector<AxisBox> negative{thin, Bottom()};
    LayOutAxes(negative, Parent());
    EXPECT_EQ(negative[0].Place.Width, 0);
    EXPECT_GE(negative[1].Place.Height, 0);
}

// Axes through the zero of the crossing axis take no room; moved there, their lines meet the
// crossing axis' zero pixel.
TEST(AxisLayoutTest, AxesCrossingAtZeroMeetTheZeroPixels) {
    std::vector<AxisBox> axes{Left(), Bottom()};
    AxisLayoutFrame frame = Parent();
    frame.XZero = true;
    frame.YZero = true;
    const AxisLayout layout = LayOutAxes(axes, frame);
    EXPECT_EQ(layout.Margin[AxLeftPos], 15);  // only half the widest bottom label
    EXPECT_EQ(layout.Margin[AxBottomPos], 7);
    // Not moved to the rectangle's edge, and no end tick left out.
    EXPECT_EQ(axes[0].Place.Left, 0);
    EXPECT_TRUE(axes[0].Place.DrawLastTick);
    const AxisPlacement& x = axes[1].Place;
    const AxisPlacement& y = axes[0].Place;
    for (const int zero : {0, 100, 285}) {
        EXPECT_EQ(CrossingLeft(x, zero, y.Width, layout) + y.OriginX, x.Left + x.OriginX + zero) << zero;
        EXPECT_EQ(CrossingTop(y, zero, layout) + x.OriginY, y.Top + y.OriginY + zero) << zero;
    }
}

TEST(AxisLayoutTest, EndTicksOnTheCrossingLinesAreLeftOut) {
    struct Case {
        const char* name;
        int bottomTicks;
        int bottomGap;
        bool leftLast, bottomFirst;
    };
    const Case cases[] = {
        // Left ticks point into the plot; the bottom line runs through the left axis' last tick.
        {"bottom ticks out", 10, 0, false, true},
        {"both point in", -10, 0, false, false},
        // A values-ticks gap keeps the lines apart.
        {"bottom with a gap", -10, 3, true, true},
    };
    for (const Case& c : cases) {
        AxisBox bottom = Bottom();
        bottom.MajorTickLength = c.bottomTicks;
        bottom.ValuesTicksGap = c.bottomGap;
        std::vector<AxisBox> axes{Left(), bottom};
        LayOutAxes(axes, Parent());
        EXPECT_EQ(axes[0].Place.DrawLastTick, c.leftLast) << c.name;
        EXPECT_TRUE(axes[0].Place.DrawFirstTick) << c.name;
        EXPECT_EQ(axes[1].Place.DrawFirstTick, c.bottomFirst) << c.name;
        EXPECT_TRUE(axes[1].Place.DrawLastTick) << c.name;
    }
}

TEST(AxisLayoutTest, Thickness) {
    struct Case {
        const char* name;
        AxisBox axis;
        int thickness;
    };
    AxisBox captioned = Left();
    captioned.CaptionWidth = 18;
    captioned.BorderCaptionGap = 3;
    AxisBox exponent = Left();
    exponent.ShowExponent = true;
    exponent.ExponentLabelExtent = 30;
    AxisBox outward = Bottom();
    outward.MajorTickLength = -10;
    outward.CaptionHeight = 16;
    AxisBox bottomExponent = Bottom();
    bottomExponent.ShowExponent = true;
    const Case cases[] = {
        {"left", Left(), 10 + 1 + 20},
        {"caption and border gap", captioned, 10 + 3 + 1 + 20 + 18},
        {"exponent label reaches further", exponent, 10 + 10 + 30 + 1},
        {"bottom, ticks either way", outward, 10 + 1 + 14 + 16},
        {"exponent label beside the labels", bottomExponent, 10 + 10 + 14 + 1},
    };
    for (const Case& c : cases) EXPECT_EQ(AxisThicknessOf(c.axis), c.thickness) << c.name;
}

TEST(AxisLayoutTest, LabelAnchors) {
    struct Case {
        TZyAxisPos position;
        int ticks;
        AxisLabelAnchor anchor;
    };
    // Line origin 40,5, label rows 14 high, gap 1 between ticks and labels.
    const Case cases[] = {
        {AxBottomPos, 10, {40, 5 + 1 + 10, AxisLabelAlignment::Centre}},  // below the ticks
        {AxBottomPos, -10, {40, 5 + 1, AxisLabelAlignment::Centre}},      // ticks point up into the plot
        {AxLeftPos, 10, {40, 5 - 7, AxisLabelAlignment::Right}},
        {AxLeftPos, -10, {40 - 10, 5 - 7, AxisLabelAlignment::Right}},
        {AxTopPos, 10, {40, 5 - 1 - 14, AxisLabelAlignment::Centre}},
        {AxTopPos, -10, {40, 5 - 1 - 14 - 10, AxisLabelAlignment::Centre}},
        {AxRightPos, 10, {40 + 1 + 10, 5 - 7, AxisLabelAlignment::Left}},
        {AxRightPos, -10, {40 + 1, 5 - 7, AxisLabelAlignment::Left}},
        {AxFreeFloating, 10, {0, 0, AxisLabelAlignment::Left}},
    };
    for (const Case& c : cases) {
        AxisBox a = Axis(c.position, 0, 0);
        a.MajorTickLength = c.ticks;
        a.Place.OriginX = 40;
        a.Place.OriginY = 5;
        const AxisLabelAnchor anchor = LabelAnchorOf(a, 14);
        const std::string what = std::to_string(c.position) + " ticks " + std::to_string(c.ticks);
        EXPECT_EQ(anchor.X, c.anchor.X) << what;
        EXPECT_EQ(anchor.Y, c.anchor.Y) << what;
        EXPECT_EQ(anchor.Alignment, c.anchor.Alignment) << what;
    }
}

TEST(AxisLayoutTest, CaptionPlaces) {
    struct Case {
        const char* name;
        TZyAxisPos position;
        bool zeroCrossing;
        AxisCaption caption;
    };
    // Vertical axes: a control at 10,20, 50 x 300, line from 30,6, 280 long, captions 16 x 60.
    // Horizontal ones: at 0,370, 600 wide, line from 20,0, 560 long, captions 80 x 16.
    // Border gap 2, caption gap 3, label rows 14 below ticks 10 long and a gap of 1.
    const Case cases[] = {
        {"left, centred along the line", AxLeftPos, false, {16 + 3, 60, true, false, {12, 20 + 6 + (280 - 60) / 2}}},
        {"right, at the outer border", AxRightPos, false, {16 + 3, 60, true, false, {10 + 50 - 16 - 2, 136}}},
        {"bottom, below the labels", AxBottomPos, false, {80, 16 + 3, true, false, {20 + 280, 370 + 1 + 14 + 3 + 10}}},
        {"top, at the outer border", AxTopPos, false, {80, 16 + 3, true, false, {20 + 280, 370 + 2}}},
        {"left through zero, at the top end", AxLeftPos, true, {16 + 3, 60, true, true, {12, 20 + 6}}},
        {"bottom through zero, at the right end", AxBottomPos, true, {80, 16 + 3, true, true, {20 + 560, 398}}},
        {"right through zero stays", AxRightPos, true, {16, 60, false, false, {}}},
        {"floating stays", AxFreeFloating, false, {16, 60, false, false, {}}},
    };
    for (const Case& c : cases) {
        const bool vertical = OrientationOf(c.position) == AxVertical;
        AxisBox a = Axis(c.position, 0, 0);
        a.BorderCaptionGap = 2;
        a.CaptionScalingsGap = 3;
        a.Place = vertical ? AxisPlacement{10, 20, 50, 300, 30, 6, 280} : AxisPlacement{0, 370, 600, 25, 20, 0, 560};
        const TSize label = vertical ? TSize{16, 60} : TSize{80, 16};
        const AxisCaption caption = PlaceCaption(a, label, 14, c.zeroCrossing);
        EXPECT_EQ(caption.Width, c.caption.Width) << c.name;
        EXPECT_EQ(caption.Height, c.caption.Height) << c.name;
        EXPECT_EQ(caption.Placed, c.caption.Placed) << c.name;
        EXPECT_EQ(caption.RightJustified, c.caption.RightJustified) << c.name;
        if (c.caption.Placed) {
            EXPECT_EQ(caption.At, c.caption.At) << c.name;
        }
    }
}

}  // namespace
