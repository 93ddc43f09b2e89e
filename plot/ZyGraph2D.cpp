// The graph control: construction, references, the change protocol and the primary axes.

#include "plot/ZyGraph2D.h"

#include <algorithm>
#include <string>

#include "platform/classes/typeinfo.h"
#include "platform/widgets/menus.h"
#include "plot/ZyLabel.h"

namespace {

// Every property is written: none has a stored default.
const TClassInfo* const graphClass = RegisterClass<TZy2DGraph, TCustomPanel>([](auto& c) {
    // Registers the graph's streamed properties, objects and the context-popup event on top of the
    // panel's.
    c.Property("PopupMenu", &TZy2DGraph::PopupMenu, &TZy2DGraph::SetPopupMenu);
    c.Event("OnContextPopup", static_cast<TContextPopupEvent TZy2DGraph::*>(&TZy2DGraph::OnContextPopup));
    c.Property("AutoZoom", &TZy2DGraph::GetAutoZoom, &TZy2DGraph::SetAutoZoom);
    c.Object("TitleFont", &TZy2DGraph::GetTitleFont);
    c.Property("PrimaryXAxis", &TZy2DGraph::PrimaryXAxis, &TZy2DGraph::SetPrimaryXAxis);
    c.Property("PrimaryYAxis", &TZy2DGraph::PrimaryYAxis, &TZy2DGraph::SetPrimaryYAxis);
    c.Property("DataColor", &TZy2DGraph::DataColor, &TZy2DGraph::SetDataColor);
    c.Object("FrameLine", &TZy2DGraph::FrameLine);
    c.Object("MajorGridX", &TZy2DGraph::MajorGridX);
    c.Object("MajorGridY", &TZy2DGraph::MajorGridY);
    c.Object("MinorGridX", &TZy2DGraph::MinorGridX);
    c.Object("MinorGridY", &TZy2DGraph::MinorGridY);
    c.Property("ZeroOrigin", &TZy2DGraph::ZeroOrigin, &TZy2DGraph::SetZeroOrigin);
    c.Property("ShowTitle", &TZy2DGraph::ShowTitle, &TZy2DGraph::SetShowTitle);
    c.Property("Caption", &TZy2DGraph::GetCaption, &TZy2DGraph::SetCaption).TypeName("TZyCaption");
});

}  // namespace

// Returns nullptr for a null control and for a parent that is not a graph.
TZy2DGraph* ParentGraph(const TControl* Control) {
    return Control != nullptr ? dynamic_cast<TZy2DGraph*>(Control->Parent()) : nullptr;
}

TZy2DGraph::TZy2DGraph(TComponent* AOwner) : TCustomPanel(AOwner) {
    // The plot area is created with the graph as its owner, the only owner its constructor
    // accepts.
    FDrawingWorld = new TZyDrawingWorld(this);
    FNeedsCalculate = true;
    FDataColor = Color();
    FFrameLine = std::make_unique<TZyLineStyle>(this);
    FFrameLine->SetVisible(false);
    // The four grids start dotted and hidden, and the frame starts hidden.
    for (auto* grid : {&FMajorGridX, &FMajorGridY, &FMinorGridX, &FMinorGridY}) {
        *grid = std::make_unique<TZyLineStyle>(this);
        (*grid)->SetStyle(psDot);
        (*grid)->SetVisible(false);
    }
    FTitleLabel = new TZyLabel(this);
    FTitleLabel->SetFont(Font());
    FTitleLabel->SetParent(this);
    FTitleLabel->SetAlignment(taCenter);
    FTitleLabel->SetCaption(Caption());
    FTitleLabel->SetTransparent(true);
    // The title stays hidden until ShowTitle is set, even though it already holds the caption.
    FTitleLabel->SetVisible(false);
    FNeedsCalculate = true;
    // Keeps the current position. The overridden SetBounds also marks the layout for calculation.
    SetBounds(Left(), Top(), 600, 400);
    OpenStyleNotices();
}

TZy2DGraph::~TZy2DGraph() {
    // Legends, series and axes hear of the graph while it is whole; the legend list outlives the
    // notices, since a legend takes itself off it then.
    TearDown();
}

// Axes are created in and searched among the owner's components, so they stream with the form. A
// graph with no owner holds its own axes.
TComponent* TZy2DGraph::AxisHome() const { return Owner() != nullptr ? Owner() : const_cast<TZy2DGraph*>(this); }

void TZy2DGraph::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomPanel::Notification(AComponent, Operation);
    // The base class is notified first; then any pointer to a component that is going away is
    // cleared.
    if (Operation == opRemove) ForgetReference(AComponent);
}

void TZy2DGraph::ForgetReference(TComponent* AComponent) {
    if (AComponent == FPrimaryXAxis) FPrimaryXAxis = nullptr;
    if (AComponent == FPrimaryYAxis) FPrimaryYAxis = nullptr;
    // Both are owned by the graph, but the application may still free them.
    if (AComponent == FTitleLabel) FTitleLabel = nullptr;
    if (AComponent == FDrawingWorld) FDrawingWorld = nullptr;
    // While the graph itself is being destroyed, a removal does not call Modified, so no repaint
    // is asked of a half-destroyed control.
    const bool destroying = ComponentState().Contains(csDestroying);
    auto* axis = dynamic_cast<TZyAxis*>(AComponent);
    // Losing an axis that sits on this graph changes the layout.
    if (axis != nullptr && axis->Parent() == this && !destroying) Modified();
    const auto legend = std::find_if(FLegendControls.begin(), FLegendControls.end(),
                                     [AComponent](const TControl* c) { return c == AComponent; });
    if (legend != FLegendControls.end()) {
        // The two legend vectors are parallel, so the entry at the same index is erased from both
        // to keep them aligned.
        const auto index = legend - FLegendControls.begin();
        FLegendControls.erase(legend);
        FLegends.erase(FLegends.begin() + index);
        if (!destroying) Modified();
    }
}

// ---- change protocol ------------------------------------------------------------------------------

void TZy2DGraph::EndUpdate() {
    // An unmatched EndUpdate cannot push the count below zero.
    if (FUpdateCount > 0) --FUpdateCount;
    // Without both primary axes the paint cannot calculate, so a repaint would only come back here.
    if (FUpdateCount == 0 && FNeedsCalculate && FPrimaryXAxis != nullptr && FPrimaryYAxis != nullptr) Invalidate();
}

void TZy2DGraph::Modified() {
    FNeedsCalculate = true;
    Invalidate();
}

void TZy2DGraph::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // The flag is set before the base call, so the resize is laid out at the paint it causes.
    FNeedsCalculate = true;
    TCustomPanel::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TZy2DGraph::FontChanged() {
    TCustomPanel::FontChanged();
    Modified();
}

void TZy2DGraph::TextChanged() {
    TCustomPanel::TextChanged();
    // A hidden title keeps the empty caption SetShowTitle gave it and does not follow text
    // changes.
    if (!FShowTitle || FTitleLabel == nullptr) return;
    FTitleLabel->SetCaption(Caption());
    FTitleLabel->Invalidate();
}

// ---- properties -----------------------------------------------------------------------------------

void TZy2DGraph::SetPrimaryXAxis(TZyAxis* Value) {
    if (Value == FPrimaryXAxis) return;
    FPrimaryXAxis = Value;
    // Clearing the axis triggers no relayout. A new axis asks for its removal notice and is moved
    // to the bottom before the layout is marked.
    if (Value == nullptr) return;
    FreeNotification(Value);
    Value->SetPosition(AxBottomPos);
    Modified();
}

void TZy2DGraph::SetPrimaryYAxis(TZyAxis* Value) {
    if (Value == FPrimaryYAxis) return;
    FPrimaryYAxis = Value;
    // The same steps as the X axis, except that the axis goes to the left.
    if (Value == nullptr) return;
    FreeNotification(Value);
    Value->SetPosition(AxLeftPos);
    Modified();
}

void TZy2DGraph::SetFrameLine(const TZyLineStyle* Value) {
    FFrameLine->Assign(Value);
    Modified();
}

void TZy2DGraph::AssignGrid(TZyLineStyle* Own, const TZyLineStyle* Value) {
    Own->Assign(Value);
    // Grids only repaint. A grid style does not change the layout, so no calculation is marked.
    Invalidate();
}

void TZy2DGraph::SetMajorGridX(const TZyLineStyle* Value) { AssignGrid(FMajorGridX.get(), Value); }
void TZy2DGraph::SetMajorGridY(const TZyLineStyle* Value) { AssignGrid(FMajorGridY.get(), Value); }
void TZy2DGraph::SetMinorGridX(const TZyLineStyle* Value) { AssignGrid(FMinorGridX.get(), Value); }
void TZy2DGraph::SetMinorGridY(const TZyLineStyle* Value) { AssignGrid(FMinorGridY.get(), Value); }

void TZy2DGraph::SetDataColor(TColor Value) {
    if (Value == FDataColor) return;
    FDataColor = Value;
    // The plot area takes the colour too, when it still exists.
    if (FDrawingWorld != nullptr) FDrawingWorld->SetColor(Value);
    Invalidate();
}

void TZy2DGraph::SetShowTitle(bool Value) {
    if (Value == FShowTitle) return;
    FShowTitle = Value;
    if (FTitleLabel != nullptr) {
        // Hiding the title also clears its text, so a hidden label carries no stale caption.
        FTitleLabel->SetCaption(Value ? Caption() : std::string());
        FTitleLabel->SetVisible(Value);
    }
    Modified();
}

TFont* TZy2DGraph::GetTitleFont() const { return FTitleLabel != nullptr ? FTitleLabel->Font() : nullptr; }

void TZy2DGraph::SetTitleFont(const TFont* Value) {
    if (FTitleLabel != nullptr) FTitleLabel->SetFont(Value);
    Modified();
}

void TZy2DGraph::AddLegend(IZyGraphLegend* Legend) {
    // A null legend or one already bound is ignored, so each legend appears once in both lists.
    if (Legend == nullptr || std::find(FLegends.begin(), FLegends.end(), Legend) != FLegends.end()) return;
    FLegends.push_back(Legend);
    FLegendControls.push_back(Legend->LegendControl());
    FreeNotification(Legend->LegendControl());
}

void TZy2DGraph::RemoveLegend(IZyGraphLegend* Legend) {
    const auto it = std::find(FLegends.begin(), FLegends.end(), Legend);
    if (it == FLegends.end()) return;
    // The control is erased first, at the index taken from the iterator, because erasing from
    // FLegends would invalidate that iterator.
    FLegendControls.erase(FLegendControls.begin() + (it - FLegends.begin()));
    FLegends.erase(it);
}

// ---- primary axes ---------------------------------------------------------------------------------

TZyAxis* TZy2DGraph::FindAxisAtPosition(TZyAxisPos Position) const {
    TComponent* home = AxisHome();
    TZyAxis* found = nullptr;
    // The scan runs over every component of the home and ignores the axis' parent. A later match
    // replaces an earlier one, so the last axis at that position is returned.
    for (int i = 0; i < home->ComponentCount(); ++i) {
        auto* axis = dynamic_cast<TZyAxis*>(home->Components(i));
        if (axis != nullptr && axis->Position() == Position) found = axis;
    }
    return found;
}

std::string TZy2DGraph::MakeUniqueAxisName(const std::string& Base) const {
    TComponent* home = AxisHome();
    // Numbering starts at 1. With "XAxis1" taken, the result is "XAxis2".
    for (int n = 1;; ++n) {
        std::string name = Base + std::to_string(n);
        if (home->FindComponent(name) == nullptr) return name;
    }
}

TZyAxis* TZy2DGraph::CreatePrimaryAxis(TZyAxisPos Position, const std::string& BaseName) {
    // The axis is owned by the axis home but parented to this graph, which is what ForgetReference
    // checks when the axis goes away.
    auto* axis = new TZyAxis(AxisHome());
    axis->SetParent(this);
    axis->SetPosition(Position);
    if (Position == AxLeftPos) {
        // A new left axis draws its ticks towards the plot.
        axis->SetMajorTickLength(-axis->MajorTickLength());
        axis->SetTickLength(-axis->TickLength());
    }
    axis->SetName(MakeUniqueAxisName(BaseName));
    FreeNotification(axis);
    return axis;
}

void TZy2DGraph::CreateWnd() {
    // The primary axes are settled before the window exists. An existing axis at the matching
    // position is reused; otherwise a new one is created. The removal notice is asked for again,
    // since a found axis had not yet asked for it.
    if (FPrimaryXAxis == nullptr) FPrimaryXAxis = FindAxisAtPosition(AxBottomPos);
    if (FPrimaryXAxis == nullptr) FPrimaryXAxis = CreatePrimaryAxis(AxBottomPos, "XAxis");
    if (FPrimaryYAxis == nullptr) FPrimaryYAxis = FindAxisAtPosition(AxLeftPos);
    if (FPrimaryYAxis == nullptr) FPrimaryYAxis = CreatePrimaryAxis(AxLeftPos, "YAxis");
    FreeNotification(FPrimaryXAxis);
    FreeNotification(FPrimaryYAxis);
    TCustomPanel::CreateWnd();
}
