// Axis layout: the axes of one owner and parent are stacked along the sides of the parent, their
// lines aligned to one plot rectangle, which the graph's plot area then receives.

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "plot/ZyAxis.h"
#include "plot/ZyGraph2D.h"
#include "plot/ZyLabel.h"

namespace {

constexpr int kSides = 5;  // indexed by TZyAxisPos

// Suspends the parent's alignment of its children for a scope, also when an exception passes.
class AlignSuspension {
public:
    explicit AlignSuspension(TWinControl* Parent) : FParent(Parent) { FParent->DisableAlign(); }
    ~AlignSuspension() { FParent->EnableAlign(); }
    AlignSuspension(const AlignSuspension&) = delete;
    AlignSuspension& operator=(const AlignSuspension&) = delete;

private:
    TWinControl* FParent;
};

bool RunsThroughZero(const TZyAxis* Axis) { return Axis->GetStart() < 0.0 && 0.0 < Axis->GetStop(); }

}  // namespace

// The working state of one layout run.
struct AxisLayoutState {
    int Margin[kSides] = {};  // room taken so far; AxFreeFloating unused
    int Frame = 0;
    TZy2DGraph* Graph = nullptr;
    bool BothAxes = false;
    IZyGraphLegend* Legend = nullptr;
    int LegendLeft = 0;
    int LegendTop = 0;
    TZyAxis* First[kSides] = {};
    int Inward[kSides] = {};
    int ValueGap[kSides] = {};
    int WidestHorizontalLabel = 0;
    int TallestVerticalLabel = 0;
    bool XZero = false;
    bool YZero = false;
};

bool TZyAxis::ZeroLabelCrossed() const {
    const TZy2DGraph* graph = ParentGraph(this);
    return graph != nullptr && graph->ZeroOrigin() && GetStart() <= 0.0 && 0.0 < GetStop();
}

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
    AxisLayoutState s;
    TakeGraphAndLegendRoom(s);
    {
        AlignSuspension suspended(parent);
        for (auto it = group.rbegin(); it != group.rend(); ++it) (*it)->StackOnSide(s);
        SettleMargins(s);
        for (auto it = group.rbegin(); it != group.rend(); ++it) {
            TZyAxis* axis = *it;
            if (!axis->Visible()) continue;
            if (axis->AutoSize()) axis->AlignToPlot(s);
            axis->CalculateTicks();
            axis->FNeedsCalculate = false;
        }
        if (s.BothAxes) PlacePlotRectangle(s);
        parent->Invalidate();
    }
}

// Pass 2: the graph of this parent (frame, title) and the docked legends take their room.
void TZyAxis::TakeGraphAndLegendRoom(AxisLayoutState& s) const {
    TWinControl* parent = Parent();
    // Only the graph that is this group's parent: another graph on the form keeps its own layout.
    auto* graph = dynamic_cast<TZy2DGraph*>(parent);
    if (graph != nullptr && graph->PrimaryXAxis() != nullptr && graph->PrimaryXAxis()->Parent() == parent) {
        s.Graph = graph;
        s.BothAxes = graph->PrimaryYAxis() != nullptr && graph->PrimaryYAxis()->Parent() == parent;
        if (graph->FrameLine()->Visible()) {
            s.Frame = graph->FrameLine()->Width();
            for (int side = 0; side < AxFreeFloating; ++side) s.Margin[side] = s.Frame;
        }
        if (graph->ShowTitle() && graph->TitleLabel() != nullptr) s.Margin[AxTopPos] += graph->TitleLabel()->Height();
        s.XZero = s.BothAxes && graph->ZeroOrigin() && RunsThroughZero(graph->PrimaryXAxis());
        s.YZero = s.BothAxes && graph->ZeroOrigin() && RunsThroughZero(graph->PrimaryYAxis());
    }
    const TComponent* home = Owner();
    if (home == nullptr) return;
    const int pw = parent->Width();
    const int ph = parent->Height();
    for (int i = 0; i < home->ComponentCount(); ++i) {
        auto* legend = dynamic_cast<IZyGraphLegend*>(home->Components(i));
        if (legend == nullptr) continue;
        const TControl* c = legend->LegendControl();
        if (c->Parent() != parent || !c->Visible()) continue;
        s.Legend = legend;
        const int g = legend->OutsideGap();
        switch (legend->InGraphPosition()) {
            case AxBottomPos:
                s.Margin[AxBottomPos] += c->Height() + 2 * g;
                s.LegendLeft = (pw - c->Width()) / 2;
                s.LegendTop = ph - s.Margin[AxBottomPos] + g;
                break;
            case AxLeftPos:
                s.LegendLeft = s.Margin[AxLeftPos] + g;
                s.Margin[AxLeftPos] += c->Width() + 2 * g;
                break;
            case AxTopPos:
                s.LegendLeft = (pw - c->Width()) / 2;
                s.LegendTop = s.Margin[AxTopPos] + g;
                s.Margin[AxTopPos] += c->Height() + 2 * g;
                break;
            case AxRightPos:
                s.Margin[AxRightPos] += c->Width() + 2 * g;
                s.LegendLeft = pw - s.Margin[AxRightPos] + g;
                break;
            case AxFreeFloating:
                s.LegendLeft = c->Left();
                s.LegendTop = c->Top();
                break;
        }
    }
}

int TZyAxis::Thickness() const {
    const int mtl = std::abs(FMajorTickLength);
    if (FOrientation == AxVertical) {
        int t = mtl + FBorderCaptionGap + FScalingsTicksGap + FMaxLabelWidth + FCaptionWidth;
        if (FScale.ShowExponent) t = std::max(t, mtl + FExponentScalingsGap + FExponentLabelExtent + FScalingsTicksGap);
        return t;
    }
    int t = mtl + FBorderCaptionGap + FScalingsTicksGap + FMaxLabelHeight + FCaptionHeight;
    if (FScale.ShowExponent) t = std::max(t, mtl + FExponentScalingsGap + FMaxLabelHeight + FScalingsTicksGap);
    return t;
}

// Pass 3 for one axis: an auto-sized axis is sized and placed on its side and takes its room;
// every visible axis gets its line within its control.
void TZyAxis::StackOnSide(AxisLayoutState& s) {
    const TZyAxisPos side = FPosition;
    if (!Visible()) {
        if (side != AxFreeFloating) s.Margin[side] += FBorderCaptionGap;
        return;
    }
    FDrawFirstTick = true;
    FDrawLastTick = true;
    s.First[side] = this;
    const int t = Thickness();
    const int pw = Parent()->Width();
    const int ph = Parent()->Height();
    const int halfAT = FAxisThicknes / 2;
    if (AutoSize()) {
        switch (side) {
            case AxLeftPos:
                SetBounds(s.Margin[AxLeftPos], 0, t + 1, ph);
                if (!s.XZero) s.Margin[AxLeftPos] += t;
                break;
            case AxRightPos:
                s.Margin[AxRightPos] += t;
                SetBounds(pw - s.Margin[AxRightPos], 0, t + 1, ph);
                break;
            case AxBottomPos:
                if (!s.YZero) s.Margin[AxBottomPos] += t;
                SetBounds(0, ph - s.Margin[AxBottomPos] - halfAT, pw, t);
                break;
            case AxTopPos:
                SetBounds(0, s.Margin[AxTopPos], pw, t + 1);
                s.Margin[AxTopPos] += t;
                break;
            case AxFreeFloating:
                break;
        }
        if (side != AxFreeFloating) s.ValueGap[side] = FValuesTicksGap;
        if (side == AxLeftPos || side == AxRightPos)
            s.TallestVerticalLabel = std::max(s.TallestVerticalLabel, FMaxLabelHeight);
        if (side == AxBottomPos || side == AxTopPos)
            s.WidestHorizontalLabel = std::max(s.WidestHorizontalLabel, FMaxLabelWidth);
    }
    PlaceLineInControl(s, t);
}

void TZyAxis::PlaceLineInControl(AxisLayoutState& s, int t) {
    const int mtl = FMajorTickLength;
    const int halfAT = FAxisThicknes / 2;
    int inward = 0;
    switch (FPosition) {
        case AxLeftPos:
        case AxRightPos:
            FAxisOriginY = FMaxLabelHeight / 2;
            FAxisLength = Height() - FMaxLabelHeight;
            if (FPosition == AxLeftPos) {
                if (mtl > 0) {
                    inward = mtl;
                    FAxisOriginX = t - mtl - 1;
                } else {
                    FAxisOriginX = t - 1;
                    if (AutoSize()) SetWidth(Width() + halfAT);
                }
            } else if (mtl > 0) {
                FAxisOriginX = halfAT;
                if (AutoSize()) SetWidth(Width() + halfAT);
            } else {
                inward = -mtl;
                FAxisOriginX = -mtl;
            }
            break;
        case AxBottomPos:
        case AxTopPos:
            if (FPosition == AxBottomPos) {
                if (mtl > 0) {
                    FAxisOriginY = halfAT;
                    if (AutoSize()) SetHeight(Height() + halfAT);
                } else {
                    inward = -mtl;
                    FAxisOriginY = -mtl;
                }
            } else if (mtl > 0) {
                inward = mtl;
                FAxisOriginY = t - mtl;
            } else {
                FAxisOriginY = t;
                if (AutoSize()) SetHeight(Height() + halfAT);
            }
            FAxisLength = Width() - FMaxLabelWidth - 1;
            FAxisOriginX = FMaxLabelWidth / 2;
            break;
        case AxFreeFloating:
            return;
    }
    s.Inward[FPosition] = inward;
}

// The first axes' lines lie on the plot rectangle's edges; half end labels stay inside the parent.
void TZyAxis::SettleMargins(AxisLayoutState& s) {
    for (int side = 0; side < AxFreeFloating; ++side)
        if (s.Inward[side] > 0) s.Margin[side] -= s.Inward[side];
    const int h = s.TallestVerticalLabel / 2;
    s.Margin[AxTopPos] = std::max(s.Margin[AxTopPos], h + s.Frame);
    s.Margin[AxBottomPos] = std::max(s.Margin[AxBottomPos], h);
    const int w = s.WidestHorizontalLabel / 2;
    s.Margin[AxRightPos] = std::max(s.Margin[AxRightPos], w + s.Frame);
    s.Margin[AxLeftPos] = std::max(s.Margin[AxLeftPos], w);
}

bool TZyAxis::SideHasNoValueGap(const AxisLayoutState& s, TZyAxisPos Side) {
    return s.First[Side] != nullptr && s.First[Side]->FValuesTicksGap == 0;
}

// Pass 4 for one auto-sized axis: its line runs along the plot rectangle; the first axis of a side
// moves onto the rectangle's edge.
void TZyAxis::AlignToPlot(const AxisLayoutState& s) {
    const int pw = Parent()->Width();
    const int ph = Parent()->Height();
    const int mtl = FMajorTickLength;
    const int halfAT = FAxisThicknes / 2;
    const bool first = s.First[FPosition] == this;
    const bool ownGapZero = FValuesTicksGap == 0;
    switch (FPosition) {
        case AxLeftPos:
        case AxRightPos: {
            FAxisOriginY = s.Margin[AxTopPos] + s.ValueGap[AxTopPos] - 1;
            FAxisLength = Height() - s.Margin[AxBottomPos] - FAxisOriginY - s.ValueGap[AxBottomPos];
            const bool left = FPosition == AxLeftPos;
            if (left && !s.XZero && first)
                SetLeft(s.Margin[AxLeftPos] + s.Inward[AxLeftPos] - Width() + 1 + (mtl < 0 ? halfAT : 0));
            if (!left && first) SetLeft(pw - s.Margin[AxRightPos] - s.Inward[AxRightPos] - 1 - (mtl > 0 ? halfAT : 0));
            const bool intoPlot = left ? mtl > 0 : mtl < 0;
            if ((left ? !s.XZero && first : first) && ownGapZero && intoPlot) {
                if (SideHasNoValueGap(s, AxBottomPos)) FDrawLastTick = false;
                if (SideHasNoValueGap(s, AxTopPos)) FDrawFirstTick = false;
            }
            break;
        }
        case AxBottomPos:
        case AxTopPos: {
            FAxisOriginX = s.Margin[AxLeftPos] + s.ValueGap[AxLeftPos] - 1;
            FAxisLength = Width() - FAxisOriginX - s.Margin[AxRightPos] - s.ValueGap[AxRightPos] - 1;
            const bool bottom = FPosition == AxBottomPos;
            if (bottom && !s.YZero && first)
                SetTop(ph - s.Margin[AxBottomPos] - s.Inward[AxBottomPos] - (mtl > 0 ? halfAT : 0));
            if (!bottom && first) SetTop(s.Margin[AxTopPos] - Height() + s.Inward[AxTopPos] + (mtl < 0 ? halfAT : 0));
            const bool intoPlot = bottom ? mtl < 0 : mtl > 0;
            if ((bottom ? !s.YZero && first : first) && ownGapZero && intoPlot) {
                if (SideHasNoValueGap(s, AxRightPos)) FDrawLastTick = false;
                if (SideHasNoValueGap(s, AxLeftPos)) FDrawFirstTick = false;
            }
            break;
        }
        case AxFreeFloating:
            break;
    }
}

// Pass 5: the plot area of this parent's graph gets its rectangle; zero crossing, title, legend.
void TZyAxis::PlacePlotRectangle(AxisLayoutState& s) {
    TZy2DGraph* graph = s.Graph;
    TZyAxis* x = graph->PrimaryXAxis();
    TZyAxis* y = graph->PrimaryYAxis();
    TZyDrawingWorld* world = graph->DrawingWorld();
    if (world != nullptr) world->SetBounds(0, 0, graph->Width(), graph->Height());
    if (graph->ZeroOrigin()) {
        if (RunsThroughZero(y)) {
            x->SetTop(y->Top() + y->RealToIntPosition(0.0) + y->FAxisOriginY - s.Inward[AxBottomPos]);
            x->CalculateTicks();
            x->FNeedsCalculate = false;
        }
        if (RunsThroughZero(x)) {
            y->SetLeft(x->Left() + x->RealToIntPosition(0.0) + x->FAxisOriginX - y->Width() + s.Inward[AxLeftPos] + 2);
            y->CalculateTicks();
            y->FNeedsCalculate = false;
        }
    }
    // Axis lines are in the axis controls' coordinates: their own positions are added.
    const int left = x->Left() + x->FAxisOriginX;
    const int top = y->Top() + y->FAxisOriginY;
    const TRect data{left, top, left + x->FAxisLength + 1, top + y->FAxisLength + 1};
    if (world != nullptr) {
        world->SetDataRect(data);
        world->BringToFront();
    }
    if (TZyLabel* title = graph->TitleLabel()) {
        title->SetTop(s.Frame);
        title->SetXPosition(data.Left + x->FAxisLength / 2);
    }
    if (s.Legend == nullptr) return;
    TControl* legend = s.Legend->LegendControl();
    switch (s.Legend->InGraphPosition()) {
        case AxBottomPos:
        case AxTopPos:
            s.LegendLeft = data.Left + (x->FAxisLength - legend->Width()) / 2;
            break;
        case AxLeftPos:
        case AxRightPos:
            s.LegendTop = data.Top + (y->FAxisLength - legend->Height()) / 2;
            break;
        case AxFreeFloating:
            break;
    }
    legend->SetBounds(s.LegendLeft, s.LegendTop, legend->Width(), legend->Height());
}
