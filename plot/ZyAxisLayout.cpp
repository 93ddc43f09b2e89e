// Axis layout: the axes of one owner and parent are stacked along the sides of the parent, their
// lines aligned to one plot rectangle, which the graph's plot area then receives. The arithmetic
// is AxisLayout's; this file measures the controls and applies its answers.

#include <vector>

#include "plot/AxisLayout.h"
#include "plot/ZyAxis.h"
#include "plot/ZyGraph2D.h"
#include "plot/ZyLabel.h"

namespace {

// Suspends the parent's alignment of its children for a scope, also when an exception passes.
class AlignSuspension {
public:
    // Disabling in the constructor and enabling in the destructor pairs the two calls on every
    // exit from the scope, and copying is deleted so that no second object can enable alignment a
    // second time.
    explicit AlignSuspension(TWinControl* Parent) : FParent(Parent) { FParent->DisableAlign(); }
    ~AlignSuspension() { FParent->EnableAlign(); }
    AlignSuspension(const AlignSuspension&) = delete;
    AlignSuspension& operator=(const AlignSuspension&) = delete;

private:
    TWinControl* FParent;
};

// The zero must lie strictly inside the range. An axis from 0 to 10 gives false, so the other axis
// is not moved to cross it, unlike ZeroLabelCrossed, which counts a Start of 0.
bool RunsThroughZero(const TZyAxis* Axis) { return Axis->GetStart() < 0.0 && 0.0 < Axis->GetStop(); }

// The graph that is this group's parent, when its primary X axis is laid out with the group:
// another graph on the form keeps its own layout.
TZy2DGraph* LaidOutGraph(TWinControl* Parent) {
    // The answer is nullptr when the parent is not a 2D graph, or when its primary X axis sits on
    // another parent. Calculate then collects no graph frame and places no plot rectangle.
    auto* graph = dynamic_cast<TZy2DGraph*>(Parent);
    if (graph == nullptr || graph->PrimaryXAxis() == nullptr || graph->PrimaryXAxis()->Parent() != Parent)
        return nullptr;
    return graph;
}

bool HasBothAxes(const TZy2DGraph* Graph, const TWinControl* Parent) {
    return Graph != nullptr && Graph->PrimaryYAxis() != nullptr && Graph->PrimaryYAxis()->Parent() == Parent;
}

// Each field of f is set only when its condition holds and otherwise keeps the frame's default.
// The zero flags need both primary axes in this group, ZeroOrigin on, and the axis strictly
// through zero.
void TakeGraphFrame(AxisLayoutFrame& f, TZy2DGraph* Graph, bool BothAxes) {
    if (Graph == nullptr) return;
    if (Graph->FrameLine()->Visible()) f.Frame = Graph->FrameLine()->Width();
    if (Graph->ShowTitle() && Graph->TitleLabel() != nullptr) f.TitleHeight = Graph->TitleLabel()->Height();
    f.XZero = BothAxes && Graph->ZeroOrigin() && RunsThroughZero(Graph->PrimaryXAxis());
    f.YZero = BothAxes && Graph->ZeroOrigin() && RunsThroughZero(Graph->PrimaryYAxis());
}

// The visible legends of the owner in Parent; answers the last, which the layout places.
IZyGraphLegend* TakeLegends(AxisLayoutFrame& f, const TComponent* Home, const TWinControl* Parent) {
    // Every visible legend on Parent adds one box in component order. Only the last one found is
    // returned, so with two legends only the later one is moved by PlacePlotRectangle.
    IZyGraphLegend* last = nullptr;
    if (Home == nullptr) return last;
    for (int i = 0; i < Home->ComponentCount(); ++i) {
        auto* legend = dynamic_cast<IZyGraphLegend*>(Home->Components(i));
        if (legend == nullptr) continue;
        const TControl* c = legend->LegendControl();
        if (c->Parent() != Parent || !c->Visible()) continue;
        AxisLegendBox box;
        box.OutsideGap = legend->OutsideGap();
        box.Position = legend->InGraphPosition();
        box.Left = c->Left();
        box.Top = c->Top();
        box.Width = c->Width();
        box.Height = c->Height();
        f.Legends.push_back(box);
        last = legend;
    }
    return last;
}

}  // namespace

// Start <= 0 counts an axis that starts exactly at 0, so a zero-origin graph with an axis from 0
// to 10 also leaves the label 0 out.
bool TZyAxis::ZeroLabelCrossed() const {
    const TZy2DGraph* graph = ParentGraph(this);
    return graph != nullptr && graph->ZeroOrigin() && GetStart() <= 0.0 && 0.0 < GetStop();
}

// Without an owner the group is this axis alone. Otherwise it holds every TZyAxis of the owner on
// the same parent, in component order, hidden ones included; Calculate skips the hidden ones
// itself.
std::vector<TZyAxis*> TZyAxis::LayoutGroup() const {
    std::vector<TZyAxis*> group;
    const TComponent* home = Owner();
    if (home == nullptr) {
        group.push_back(const_cast<TZyAxis*>(this));
        return group;
    }
    for (int i = 0; i < home->ComponentCount(); ++i) {
        auto* axis = dynamic_cast<TZyAxis*>(home->Components(i));
        if (axis != nullptr && axis->Parent() == Parent()) group.push_back(axis);
    }
    return group;
}

// TakePlacement reads these fields back under the names Left through DrawLastTick, so the two must
// stay in step.
AxisPlacement TZyAxis::Placement() const {
    return {Left(), Top(), Width(), Height(), FAxisOriginX, FAxisOriginY, FAxisLength, FDrawFirstTick, FDrawLastTick};
}

void TZyAxis::TakePlacement(const AxisPlacement& Place) {
    SetBounds(Place.Left, Place.Top, Place.Width, Place.Height);
    FAxisOriginX = Place.OriginX;
    FAxisOriginY = Place.OriginY;
    FAxisLength = Place.Length;
    FDrawFirstTick = Place.DrawFirstTick;
    FDrawLastTick = Place.DrawLastTick;
}

// The box reports the label and caption extents left by the last CalculateTicks and
// PlaceCaptionLabel, so it is only current after those have run.
AxisBox TZyAxis::LayoutBox() const {
    AxisBox b;
    b.Visible = Visible();
    b.AutoSize = AutoSize();
    b.Position = FPosition;
    b.MajorTickLength = FMajorTickLength;
    b.AxisThickness = FAxisThicknes;
    b.BorderCaptionGap = FBorderCaptionGap;
    b.CaptionScalingsGap = FCaptionScalingsGap;
    b.ScalingsTicksGap = FScalingsTicksGap;
    b.ExponentScalingsGap = FExponentScalingsGap;
    b.ValuesTicksGap = FValuesTicksGap;
    b.MaxLabelWidth = FMaxLabelWidth;
    b.MaxLabelHeight = FMaxLabelHeight;
    b.CaptionWidth = FCaptionWidth;
    b.CaptionHeight = FCaptionHeight;
    b.ExponentLabelExtent = FExponentLabelExtent;
    b.ShowExponent = FScale.ShowExponent;
    b.Place = Placement();
    return b;
}

// Calculate works on the whole group, whichever axis it is called on. A first pass computes ends
// and ticks so that labels can be measured, the layout places every axis, and a second pass redoes
// the ticks for the new origin and length. Without a parent nothing runs and NeedsCalculate stays
// set.
void TZyAxis::Calculate() {
    TWinControl* parent = Parent();
    if (parent == nullptr) return;
    const std::vector<TZyAxis*> group = LayoutGroup();
    for (TZyAxis* axis : group) {
        if (!axis->Visible()) continue;
        axis->CopyMaster();
        axis->CalculateEnds();
        axis->CalculateTicks();
        axis->FNeedsCalculate = false;
    }
    // With no laid-out graph the frame keeps only the parent's size and any legends.
    TZy2DGraph* graph = LaidOutGraph(parent);
    const bool bothAxes = HasBothAxes(graph, parent);
    AxisLayoutFrame frame;
    frame.ParentWidth = parent->Width();
    frame.ParentHeight = parent->Height();
    TakeGraphFrame(frame, graph, bothAxes);
    IZyGraphLegend* legend = TakeLegends(frame, Owner(), parent);
    std::vector<AxisBox> boxes;
    boxes.reserve(group.size());
    // boxes[i] belongs to group[i], and the second pass applies boxes[i].Place to that axis, so
    // both vectors must keep the same order.
    for (const TZyAxis* axis : group) boxes.push_back(axis->LayoutBox());
    const AxisLayout layout = LayOutAxes(boxes, frame);
    // The suspension lasts to the end of the function, so PlacePlotRectangle and Invalidate also
    // run while alignment is off.
    AlignSuspension suspended(parent);
    // i-- > 0 walks from the last index down to 0, and an empty group runs no step.
    for (std::size_t i = group.size(); i-- > 0;) {
        TZyAxis* axis = group[i];
        if (!axis->Visible()) continue;
        axis->TakePlacement(boxes[i].Place);
        // Tick offsets depend on the origin and length that TakePlacement just changed, so the
        // ticks are computed again.
        axis->CalculateTicks();
        axis->FNeedsCalculate = false;
    }
    if (bothAxes) PlacePlotRectangle(graph, layout, frame, legend);
    parent->Invalidate();
}

// The plot area of the graph gets its rectangle, after the primary axes moved to cross at zero;
// the title and the legend follow the rectangle.
void TZyAxis::PlacePlotRectangle(TZy2DGraph* Graph, const AxisLayout& Layout, const AxisLayoutFrame& Frame,
                                 IZyGraphLegend* Legend) {
    // Calls come only from Calculate when both primary axes were found on this parent, so x and y
    // are not null here.
    TZyAxis* x = Graph->PrimaryXAxis();
    TZyAxis* y = Graph->PrimaryYAxis();
    TZyDrawingWorld* world = Graph->DrawingWorld();
    if (world != nullptr) world->SetBounds(0, 0, Graph->Width(), Graph->Height());
    if (Graph->ZeroOrigin()) {
        if (RunsThroughZero(y)) {
            // X moves to the pixel where Y shows 0 and then Y uses x->Placement() with that new
            // top, so the order of the two moves matters. Ticks are recomputed after each move.
            x->SetTop(CrossingTop(y->Placement(), y->RealToIntPosition(0.0), Layout));
            x->CalculateTicks();
            x->FNeedsCalculate = false;
        }
        if (RunsThroughZero(x)) {
            y->SetLeft(CrossingLeft(x->Placement(), x->RealToIntPosition(0.0), y->Width(), Layout));
            y->CalculateTicks();
            y->FNeedsCalculate = false;
        }
    }
    // The rectangle is taken after the crossing moves, so it follows the final positions of both
    // axes.
    const PlotPlacement plot = PlacePlot(x->Placement(), y->Placement(), Frame.Frame);
    if (world != nullptr) {
        world->SetDataRect(plot.Data);
        world->BringToFront();
    }
    if (TZyLabel* title = Graph->TitleLabel()) {
        title->SetTop(plot.Title.Y);
        title->SetXPosition(plot.Title.X);
    }
    // The legend is placed only by its position setting and size against the data rectangle; its
    // old left and top are not used.
    if (Legend == nullptr) return;
    TControl* c = Legend->LegendControl();
    AxisLegendBox box;
    box.Position = Legend->InGraphPosition();
    box.Width = c->Width();
    box.Height = c->Height();
    const TPoint at = PlaceLegend(box, Layout.Legend, plot.Data);
    c->SetBounds(at.X, at.Y, c->Width(), c->Height());
}
