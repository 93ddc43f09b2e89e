// The legend: binding to a graph, entries built from the series, their layout, and the mouse drag.

#include "plot/ZyLegend.h"

#include <algorithm>

#include "platform/classes/typeinfo.h"
#include "platform/graphics/imagesurface.h"
#include "platform/widgets/menus.h"
#include "plot/LegendLayout.h"
#include "plot/ZyDataSeries.h"

namespace {

const std::vector<std::string> kPositionNames{"AxBottomPos", "AxLeftPos", "AxTopPos", "AxRightPos", "AxFreeFloating"};

// Handed to the Enum registration of InGraphPosition below as the names under which that property
// is streamed.
const TClassInfo* const legendClass = RegisterClass<TZyLegend, TCustomControl>([](auto& c) {
    c.Property("PopupMenu", &TZyLegend::PopupMenu, &TZyLegend::SetPopupMenu);
    // OnContextPopup is not declared in TZyLegend, so the cast gives the inherited member pointer
    // the TZyLegend member-pointer type that Event is called with.
    c.Event("OnContextPopup", static_cast<TContextPopupEvent TZyLegend::*>(&TZyLegend::OnContextPopup));
    c.Property("Rows", &TZyLegend::Rows, &TZyLegend::SetRows);
    c.Property("Columns", &TZyLegend::Columns, &TZyLegend::SetColumns);
    c.Property("AssignedGraph", &TZyLegend::AssignedGraph, &TZyLegend::SetAssignedGraph);
    c.Property("AutoSize", &TZyLegend::AutoSize, &TZyLegend::SetAutoSize);
    c.Property("LineLength", &TZyLegend::LineLength, &TZyLegend::SetLineLength);
    c.Property("LineGap", &TZyLegend::LineGap, &TZyLegend::SetLineGap);
    c.Property("BorderGap", &TZyLegend::BorderGap, &TZyLegend::SetBorderGap);
    c.Property("HorizontalGap", &TZyLegend::HorizontalGap, &TZyLegend::SetHorizontalGap);
    c.Property("VerticalGap", &TZyLegend::VerticalGap, &TZyLegend::SetVerticalGap);
    c.Property("OutsideGap", &TZyLegend::OutsideGap, &TZyLegend::SetOutsideGap);
    c.Property("Horizontal", &TZyLegend::Horizontal, &TZyLegend::SetHorizontal);
    // Frame is registered as an object with no setter, so its own properties are reached through
    // the legend's instance.
    c.Object("Frame", &TZyLegend::Frame);
    c.Enum("InGraphPosition", &TZyLegend::InGraphPosition, &TZyLegend::SetPosition, kPositionNames);
});

}  // namespace

// ---- life -----------------------------------------------------------------------------------------

TZyLegend::TZyLegend(TComponent* AOwner) : TCustomControl(AOwner) {
    // Keeps the inherited Left and Top and starts at 200 x 50; with AutoSize on, which is the
    // default, the first Calculate replaces this size.
    SetBounds(Left(), Top(), 200, 50);
    // Owned by the legend, which is no style owner of its own: a frame change repaints it.
    FFrame = std::make_unique<TZyLineStyle>(this);
    // Captions are measured on this canvas in DoItemWidth, so it must carry the control font from
    // the start; FontChanged keeps the two in step afterwards.
    Canvas()->SetFont(Font());
    if (AOwner == nullptr) return;
    // Every graph found goes through SetAssignedGraph, which unhooks the one before, so the last
    // graph in component order is the one that stays bound.
    for (int i = 0; i < AOwner->ComponentCount(); ++i)
        if (auto* graph = dynamic_cast<TZy2DGraph*>(AOwner->Components(i))) SetAssignedGraph(graph);
}

TZyLegend::~TZyLegend() {
    TearDown();
    // Unregisters from the graph so that it keeps no pointer to this legend.
    if (FAssignedGraph != nullptr) FAssignedGraph->RemoveLegend(this);
}

void TZyLegend::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomControl::Notification(AComponent, Operation);
    // Only removal matters here: the graph, the home parent and the series behind the entries are
    // all held as raw pointers and must be dropped before the component goes.
    if (Operation != opRemove) return;
    // SetAssignedGraph(nullptr) also calls RemoveLegend on the departing graph and marks the
    // entries for a rebuild.
    if (AComponent == FAssignedGraph) SetAssignedGraph(nullptr);
    // Once the home parent is forgotten, MouseMove moves the legend with MoveWithin in whatever
    // parent it has, and EndDock does nothing.
    if (AComponent == FHomeParent) FHomeParent = nullptr;
    const bool listed = std::any_of(FItems.begin(), FItems.end(),
                                    [AComponent](const TZyLegendItem& item) { return item.Series == AComponent; });
    if (listed) {
        // Its styles go with it: no entry may keep pointing at them until the next paint.
        FItems.clear();
        // The cleared list is rebuilt from the graph by the next Calculate, which no longer finds
        // the removed series.
        ItemsModified();
    }
}

// ---- setters --------------------------------------------------------------------------------------

void TZyLegend::MarkLayout() {
    // Work is deferred to Paint, which calls Calculate when this flag is set, so several setter
    // calls in a row cost a single layout.
    FNeedsCalculate = true;
    Invalidate();
}

void TZyLegend::SetAssignedGraph(TZy2DGraph* Value) {
    if (Value == FAssignedGraph) return;
    // The old graph forgets the legend before the new one learns of it, so no two graphs list it
    // at once.
    if (FAssignedGraph != nullptr) FAssignedGraph->RemoveLegend(this);
    FAssignedGraph = Value;
    if (Value != nullptr) {
        // Lets Notification hear when the new graph is destroyed.
        FreeNotification(Value);
        Value->AddLegend(this);
        Value->Modified();
    }
    // Entries come from the graph's series, so any change of graph needs a rebuild; after
    // unbinding, the rebuilt list is empty.
    FItemsChanged = true;
    MarkLayout();
}

void TZyLegend::ItemsModified() {
    FItemsChanged = true;
    MarkLayout();
}

void TZyLegend::SetRows(int Value) {
    if (Value == FRows) return;
    // The early return compares the raw value, so SetRows(0) with FRows already 1 still runs,
    // stores max(0, 1) = 1 and marks a layout for no change.
    FRows = std::max(Value, 1);
    MarkLayout();
}

void TZyLegend::SetColumns(int Value) {
    if (Value == FColumns) return;
    FColumns = std::max(Value, 1);
    MarkLayout();
}

void TZyLegend::SetHorizontal(bool Value) {
    FHorizontal = Value;
    MarkLayout();
}

// Like the other gap and length setters, this takes any value, including an unchanged one, checks
// no range and always marks a new layout.
void TZyLegend::SetLineLength(int Value) {
    FLineLength = Value;
    MarkLayout();
}

void TZyLegend::SetLineGap(int Value) {
    FLineGap = Value;
    MarkLayout();
}

void TZyLegend::SetBorderGap(int Value) {
    FBorderGap = Value;
    MarkLayout();
}

void TZyLegend::SetHorizontalGap(int Value) {
    FHorizontalGap = Value;
    MarkLayout();
}

void TZyLegend::SetVerticalGap(int Value) {
    FVerticalGap = Value;
    MarkLayout();
}

void TZyLegend::SetOutsideGap(int Value) {
    // The outside gap changes only the room around a docked legend, not its content, so no layout
    // is marked.
    FOutsideGap = Value;
    CheckReposition();
}

void TZyLegend::SetAutoSize(bool Value) {
    FAutoSize = Value;
    // While a form is read the content is not computed yet: the stored bounds stand until the
    // next calculation sizes the legend.
    if (!ComponentState().Contains(csLoading)) AutoBorders();
    // A docked legend whose size may have changed needs its graph to lay out again.
    CheckReposition();
}

bool TZyLegend::DockedInGraph() const {
    // A legend on some control other than its graph, or at AxFreeFloating, counts as floating even
    // when it is bound to a graph.
    return FAssignedGraph != nullptr && FAssignedGraph == Parent() && FInGraphPosition != AxFreeFloating;
}

void TZyLegend::SetPosition(TZyAxisPos Value) {
    if (Value == FInGraphPosition) return;
    FInGraphPosition = Value;
    // This test ignores the position, unlike DockedInGraph, so a switch to AxFreeFloating also has
    // the axis layout redone and gives back the room the docked legend had.
    const bool inGraph = FAssignedGraph != nullptr && FAssignedGraph == Parent();
    if (inGraph && FAssignedGraph->PrimaryXAxis() != nullptr) FAssignedGraph->PrimaryXAxis()->Modified();
    // A docked legend cannot be dragged; a floating one follows a left-button drag.
    FDragMode = DockedInGraph() ? dmManual : dmAutomatic;
}

void TZyLegend::CheckReposition() {
    if (DockedInGraph() && FAssignedGraph->PrimaryXAxis() != nullptr) FAssignedGraph->PrimaryXAxis()->Modified();
}

void TZyLegend::SetParent(TWinControl* AParent) {
    // Only the first non-null parent becomes home; FreeNotification lets Notification clear the
    // pointer when that parent is destroyed.
    if (FHomeParent == nullptr && AParent != nullptr) {
        FHomeParent = AParent;
        FreeNotification(AParent);
    }
    TCustomControl::SetParent(AParent);
}

void TZyLegend::FontChanged() {
    TCustomControl::FontChanged();
    // Copies the changed font onto the measuring canvas before the layout is marked, so the next
    // Calculate measures with it.
    Canvas()->SetFont(Font());
    MarkLayout();
}

// ---- entries and layout ---------------------------------------------------------------------------

void TZyLegend::Calculate() {
    // The order matters: entries before widths, widths before positions, positions give the
    // content size that AutoBorders uses, and a size change then reaches the graph.
    if (FItemsChanged) NewItems();
    DoItemWidth();
    SetItemPositions();
    AutoBorders();
    CheckReposition();
    FNeedsCalculate = false;
}

void TZyLegend::ForgetItems() {
    // Stops removal notices for series whose entries are being dropped.
    for (const TZyLegendItem& item : FItems) RemoveFreeNotification(item.Series);
    FItems.clear();
}

void TZyLegend::NewItems() {
    ForgetItems();
    if (FAssignedGraph != nullptr) {
        for (TZySeries* series : FAssignedGraph->GetSeriesList()->Snapshot()) {
            // Each top-level series is followed directly by its own children, which gives the
            // legend its order.
            AppendItem(series);
            // Direct children only; deeper descendants get no entry.
            for (TZySeries* child : series->Childs()->Snapshot()) AppendItem(child);
        }
    }
    FItemsChanged = false;
}

void TZyLegend::AppendItem(TZySeries* Series) {
    // Lets Notification drop the entries when this series is destroyed, since the entry holds
    // pointers to its styles.
    FreeNotification(Series);
    TZyLegendItem item;
    item.Series = Series;
    item.Visible = Series->IncludeInLegend();
    item.Caption.Caption = Series->Caption();
    item.Caption.Canvas = Canvas();
    // The series sets the sample flags and the style pointers itself.
    Series->FillLegendSample(item);
    FItems.push_back(std::move(item));
}

void TZyLegend::DoItemWidth() {
    // Every row has the height of "M" in the current font.
    FItemHeight = Canvas()->TextHeight("M");
    for (TZyLegendItem& item : FItems) {
        item.Caption.Canvas = Canvas();
        // Measuring is done unrotated and without a selection.
        item.Caption.Angle = 0;
        item.Caption.SelStart = -1;
        item.Caption.SelEnd = -1;
        item.Caption.DoPaint = false;
        RichPaintTo(item.Caption);
        // With the default lengths, a caption 50 wide gives 50 + 80 + 4 = 134.
        item.Width = item.Caption.Width + FLineLength + FLineGap;
        // Set back to true so that the RichPaintTo call in PaintItem draws the caption.
        item.Caption.DoPaint = true;
    }
}

void TZyLegend::SetItemPositions() {
    std::vector<LegendSlot> slots;
    slots.reserve(FItems.size());
    // Slots are built in the order of FItems, so slot i belongs to entry i when the positions are
    // read back.
    for (const TZyLegendItem& item : FItems) slots.push_back({item.Visible, item.Width, item.X, item.Y});
    LegendGeometry geometry;
    geometry.Horizontal = FHorizontal;
    geometry.Columns = FColumns;
    geometry.Rows = FRows;
    geometry.ItemHeight = FItemHeight;
    geometry.BorderGap = FBorderGap;
    geometry.HorizontalGap = FHorizontalGap;
    geometry.VerticalGap = FVerticalGap;
    const LegendContent content = LayOutLegend(slots, geometry);
    FContentWidth = content.Width;
    FContentHeight = content.Height;
    for (std::size_t i = 0; i < FItems.size(); ++i) {
        TZyLegendItem& item = FItems[i];
        item.X = slots[i].X;
        item.Y = slots[i].Y;
        // The caption starts after the sample and the gap, at X + 80 + 4 with the defaults, on the
        // row's top.
        item.Caption.X = item.X + FLineLength + FLineGap;
        item.Caption.Y = item.Y;
    }
}

void TZyLegend::AutoBorders() {
    // A caption too long for any bitmap is cut at the legend's edge: no picture shows more of it.
    if (FAutoSize)
        SetBounds(Left(), Top(), std::min(FContentWidth + 2 * FBorderGap, MaxImageExtent),
                  std::min(FContentHeight + 2 * FBorderGap, MaxImageExtent));
}

// ---- dragging -------------------------------------------------------------------------------------

void TZyLegend::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // A drag starts only with the left button, in automatic mode, and when there is a parent to
    // move in.
    if (Button == mbLeft && FDragMode == dmAutomatic && Parent() != nullptr) {
        FDragging = true;
        // Screen coordinates are used because the legend moves during the drag, and client
        // coordinates would shift under the mouse.
        FDragStartMouse = ClientToScreen({X, Y});
        FDragStartPlace = {Left(), Top()};
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TZyLegend::MouseMove(TShiftState Shift, int X, int Y) {
    if (FDragging) {
        const TPoint mouse = ClientToScreen({X, Y});
        // A start at (10, 20) with the mouse moved by (5, -3) gives the place (15, 17).
        const TPoint place{FDragStartPlace.X + mouse.X - FDragStartMouse.X,
                           FDragStartPlace.Y + mouse.Y - FDragStartMouse.Y};
        // Away from home the legend follows the mouse freely; the drop brings it home.
        if (Parent() == FHomeParent || FHomeParent == nullptr) MoveWithin(place);
        else SetBounds(place.X, place.Y, Width(), Height());
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TZyLegend::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (FDragging && Button == mbLeft) {
        FDragging = false;
        // Back in the home parent, the legend is placed where it was dropped.
        EndDock();
    }
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

// Keeps the whole legend inside its parent where it fits.
void TZyLegend::MoveWithin(TPoint TopLeft) {
    const TWinControl* parent = Parent();
    if (parent == nullptr) return;
    // The outer max keeps the clamp range valid: in a parent 300 wide, a legend 200 wide may stand
    // at 0..100, and one 400 wide stands at 0.
    const int left = std::clamp(TopLeft.X, 0, std::max(0, parent->ClientWidth() - Width()));
    const int top = std::clamp(TopLeft.Y, 0, std::max(0, parent->ClientHeight() - Height()));
    SetBounds(left, top, Width(), Height());
}

void TZyLegend::EndDock() {
    if (FHomeParent == nullptr || Parent() == FHomeParent) return;
    // The screen position is taken before reparenting and is then turned into the home parent's
    // client coordinates, so the legend lands where it was dropped before it is clamped.
    const TPoint screen = ClientOrigin();
    SetParent(FHomeParent);
    const TPoint place = FHomeParent->ScreenToClient(screen);
    MoveWithin(place);
}
