// Series: binding to axes, vectors and the plot area; value ranges; pixel points.

#include "plot/ZyDataSeries.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/classes/typeinfo.h"
#include "platform/widgets/timer.h"
#include "plot/ZyGraph2D.h"

namespace {

// Every property is written: none has a stored default. The axes come before the vectors, so
// that the references read from a form file register the vector listeners.
const TClassInfo* const seriesClass = RegisterClass<TZySeries, TComponent>([](auto& c) {
    // The style is registered as an object, so it is streamed through its own registered
    // properties rather than as one value.
    c.Object("LineStyle", &TZySeries::LineStyle);
    c.Property("IncludeInLegend", &TZySeries::IncludeInLegend, &TZySeries::SetIncludeInLegend);
    c.Property("Caption", &TZySeries::Caption, &TZySeries::SetCaption).TypeName("TZyCaption");
});
// No property lambda: this class adds no properties of its own to the registration.
const TClassInfo* const notCalculatedClass = RegisterClass<TZyNotCalculatedSeries, TZySeries>();
const TClassInfo* const lineSeriesClass = RegisterClass<TZyLineSeries, TZyNotCalculatedSeries>([](auto& c) {
    c.Property("XAxis", &TZyLineSeries::XAxis, &TZyLineSeries::SetXAxis);
    c.Property("YAxis", &TZyLineSeries::YAxis, &TZyLineSeries::SetYAxis);
    c.Property("XData", &TZyLineSeries::XData, &TZyLineSeries::SetXData);
    c.Property("YData", &TZyLineSeries::YData, &TZyLineSeries::SetYData);
    // Read through the virtual GetWeight, so a subclass that answers another vector decides what
    // is written; SetWeight is virtual as well.
    c.Property("Weight", &TZyLineSeries::GetWeight, &TZyLineSeries::SetWeight);
    c.Object("AreaStyle", &TZyLineSeries::AreaStyle);
});

// Gates the order timer, the sample filling of empty vectors and DsgnUpdate, which all act only at
// design time.
bool IsDesigning(const TComponent* C) { return C->ComponentState().Contains(csDesigning); }

// Each call builds a new listener from this series and one member function; SetData, SetWeight and
// the destructor build one the same way to pass to Remove.
TZyValueIChangedEvent XListener(TZySeries* S) { return TZyValueIChangedEvent(S, &TZySeries::FOnXIChanged); }
TZyValueIChangedEvent YListener(TZySeries* S) { return TZyValueIChangedEvent(S, &TZySeries::FOnYIChanged); }
TZyValueIChangedEvent WeightListener(TZySeries* S) { return TZyValueIChangedEvent(S, &TZySeries::FOnWeightChanged); }

// Empty only when Start exceeds Stop; a range holding one value (Start == Stop) is not empty.
bool IsEmptyRange(const TRange* R) { return R->Start() > R->Stop(); }

// Uniform in [0, 1); only design-time sample data use it.
double RandomUnit() {
    // Static with a fixed seed: successive calls continue one sequence, and that sequence is the
    // same in every run.
    static std::mt19937_64 generator{20240611u};
    return std::uniform_real_distribution<double>(0.0, 1.0)(generator);
}

// Calculated children draw through their parent's axes.
void TellChildrenAxisChanged(const TZySeriesList& Childs, bool XAxisChanged, TZyAxis* Old, TZyAxis* New) {
    // Loops over a Snapshot rather than the list, so a child that changes the list while it
    // follows the axis does not disturb the loop.
    for (TZySeries* child : Childs.Snapshot()) child->FollowParentAxis(XAxisChanged, Old, New);
}

}  // namespace

// ---- life -----------------------------------------------------------------------------------------

TZySeries::TZySeries(TComponent* AOwner) : TComponent(AOwner) {
    SetIncludeInLegend(true);
    FLineStyle = std::make_unique<TZyLineStyle>(this);
    FAreaStyle = std::make_unique<TZyAreaStyle>(this);
    // The area style exists from the start but is hidden; only a series that makes it visible
    // fills an area.
    FAreaStyle->SetVisible(false);
    // Only at design time with a control as owner: every 100 ms TestOrder compares the component
    // index and repaints the graph when the series moved among its owner's components.
    if (IsDesigning(this) && dynamic_cast<TControl*>(AOwner) != nullptr) {
        FLastComponentIndex = ComponentIndex();
        FOrderTimer = new TTimer(this);
        FOrderTimer->SetInterval(100);
        FOrderTimer->OnTimer = TNotifyEvent(this, &TZySeries::TestOrder);
    }
    OpenStyleNotices();
}

TZySeries::~TZySeries() {
    TearDown();
    LeaveSeriesList();
    // The weight listener goes first, so a weight notice can no longer reach a series being torn
    // down.
    if (FWeight != nullptr) FWeight->ChangedList()->Remove(WeightListener(this));
    // Both axes are saved before the loop clears them, so each can unite its remaining ranges once
    // this series' ranges are unregistered.
    TZyAxis* xAxis = FX.Axis;
    TZyAxis* yAxis = FY.Axis;
    for (const Side S : {Side::X, Side::Y}) {
        if (Dir(S).Data != nullptr) Dir(S).Data->ChangedList()->Remove(DataListener(S));
        UnregisterRange(S);
        Dir(S).Axis = nullptr;
    }
    if (xAxis != nullptr) xAxis->RedoRanges();
    // An axis serving both sides is redone once, not twice.
    if (yAxis != nullptr && yAxis != xAxis) yAxis->RedoRanges();
    // Children leave the list themselves; last first.
    while (FChilds->Count() > 0) {
        TZySeries* child = FChilds->Items(FChilds->Count() - 1);
        child->Free();
        // The explicit Remove makes the count drop each round, so the loop ends even for a child
        // that stayed listed.
        FChilds->Remove(child);
    }
    // Uses the X axis saved above, since FX.Axis is already cleared; the repaint shows the graph
    // without this series.
    if (xAxis != nullptr && xAxis->Parent() != nullptr) xAxis->Parent()->Invalidate();
}

void TZySeries::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    // Only removals matter; inserts of components are ignored.
    if (Operation != opRemove) return;
    // While the plot area or the series itself is being destroyed, ranges are not recomputed for a
    // vanished axis.
    const bool worldGoing = FDrawingWorld != nullptr && FDrawingWorld->ComponentState().Contains(csDestroying);
    const bool selfGoing = ComponentState().Contains(csDestroying);
    for (const Side S : {Side::X, Side::Y}) {
        // The same axis may sit on both sides, so each side is checked and cleared on its own.
        if (AComponent != Dir(S).Axis) continue;
        UnregisterRange(S);
        Dir(S).Axis = nullptr;
        if (!worldGoing && !selfGoing) RangesModified();
    }
    // Points left out of the storage come from the data: they are stored before the data go, so
    // that they stay as they were until the next pass. Not when the series goes along with them.
    const bool ownerGoing = Owner() != nullptr && Owner()->ComponentState().Contains(csDestroying);
    const bool dataGone = AComponent == FX.Data || AComponent == FY.Data;
    if (dataGone && !selfGoing && !ownerGoing) FPoints.Store(DataPairs());
    // Cleared only now: DataPairs above still had to read the departing vector.
    for (const Side S : {Side::X, Side::Y})
        if (AComponent == Dir(S).Data) Dir(S).Data = nullptr;
    // With a vector gone CalculatePoints finds no data, sets the points count to 0 and returns, so
    // the series draws nothing until new data are set.
    if (dataGone && !selfGoing) {
        RangesModified();
        CalculatePoints();
        MarkGraphModified();
    }
    // These components are already going, so the pointers are only dropped, with nothing to
    // unregister.
    if (AComponent == FWeight) FWeight = nullptr;
    if (AComponent == FJoinedWorld) FJoinedWorld = nullptr;
    if (AComponent == FDrawingWorld) FDrawingWorld = nullptr;
}

TZy2DGraph* TZySeries::Graph() const { return FDrawingWorld != nullptr ? FDrawingWorld->Graph() : nullptr; }

void TZySeries::MarkGraphModified() const {
    // Goes through the X axis' graph, not the plot area; without an X axis nothing is marked.
    if (TZy2DGraph* graph = FX.Axis != nullptr ? ParentGraph(FX.Axis) : nullptr) graph->Modified();
}

// ---- binding --------------------------------------------------------------------------------------

void TZySeries::BindDrawingWorld(TZyDrawingWorld* Value) {
    // Unchanged value returns early; a new plot area is watched for freeing, the old one is simply
    // replaced.
    if (FDrawingWorld == Value) return;
    FDrawingWorld = Value;
    if (Value != nullptr) FreeNotification(Value);
}

void TZySeries::JoinSeriesList(TZyDrawingWorld* World) {
    World->AddSeries(this);
    // Records exactly which plot area's list holds the series, so LeaveSeriesList removes it from
    // that one even after the drawing world changes.
    FJoinedWorld = World;
    FreeNotification(World);
}

void TZySeries::LeaveSeriesList() {
    TZyDrawingWorld* world = FJoinedWorld;
    if (world == nullptr) return;
    // Cleared before RemoveSeries, so a call back into LeaveSeriesList during the removal finds
    // nothing and returns.
    FJoinedWorld = nullptr;
    world->RemoveSeries(this);
    // A graph that is itself being destroyed is not told to redraw.
    if (world->Graph() != nullptr && !world->Graph()->ComponentState().Contains(csDestroying))
        world->Graph()->Modified();
}

void TZySeries::RegisterRange(Side S) {
    const Direction& d = Dir(S);
    if (d.Axis == nullptr) return;
    // Changes of the range now reach the axis, which then knows the series' extremes for scaling.
    d.ValuesRange->OnChanged = TRangeChangedEvent(d.Axis, &TZyAxis::ValuesRangeChanged);
    d.Axis->ValuesRanges()->Add(d.ValuesRange.get());
}

void TZySeries::UnregisterRange(Side S) {
    const Direction& d = Dir(S);
    // The handler is cleared even without an axis, so a range never reports to a former axis.
    d.ValuesRange->OnChanged = nullptr;
    if (d.Axis != nullptr) d.Axis->ValuesRanges()->Remove(d.ValuesRange.get());
}

bool TZySeries::ReplaceAxis(Side S, TZyAxis* Value) {
    Direction& d = Dir(S);
    if (Value == d.Axis) return false;
    TZyAxis* old = d.Axis;
    // Whether the old axis held the range must be read before UnregisterRange takes it out.
    const bool held = old != nullptr && old->ValuesRanges()->IndexOf(d.ValuesRange.get()) >= 0;
    UnregisterRange(S);
    d.Axis = Value;
    if (Value != nullptr) FreeNotification(Value);
    // The range goes with the series: the old axis unites its other ranges again, the new one takes
    // it at once, whatever vector keeps the values. A live vector's range is taken in any case.
    if (held) old->RedoRanges();
    // Example: a range never registered (data set before any axis) is registered on the new axis
    // only when the data are a live vector.
    if (Value != nullptr && (held || dynamic_cast<TZyLiveVector*>(d.Data) != nullptr)) {
        RegisterRange(S);
        // A range with values reaches the new axis at once; an empty one reaches it only when it
        // changes.
        if (!IsEmptyRange(d.ValuesRange.get())) Value->ValuesRangeChanged(d.ValuesRange.get());
    }
    return true;
}

// The X axis also decides the graph, and so the plot area the series draws on.
void TZySeries::SetXAxis(TZyAxis* Value) {
    // The old axis is saved before ReplaceAxis overwrites it, so the children learn both old and
    // new.
    TZyAxis* old = FX.Axis;
    if (!ReplaceAxis(Side::X, Value)) return;
    // The series leaves the old plot area's list before it may join the new graph's one.
    LeaveSeriesList();
    TZy2DGraph* graph = Value != nullptr ? ParentGraph(Value) : nullptr;
    if (graph != nullptr) {
        BindDrawingWorld(graph->DrawingWorld());
        // Only series that say ListedInPlotArea join the list; the others are reached through
        // their parent.
        if (ListedInPlotArea()) JoinSeriesList(graph->DrawingWorld());
        FGraphDataColor = graph->DataColor();
        graph->Modified();
    } else {
        // Without a graph only the series itself is marked and its current plot area repainted.
        Modified();
    }
    TellChildrenAxisChanged(*FChilds, true, old, Value);
}

void TZySeries::SetYAxis(TZyAxis* Value) {
    TZyAxis* old = FY.Axis;
    if (!ReplaceAxis(Side::Y, Value)) return;
    // The graph is marked only once both axes exist; MarkGraphModified itself finds the graph
    // through the X axis.
    if (FX.Axis != nullptr && FY.Axis != nullptr) MarkGraphModified();
    TellChildrenAxisChanged(*FChilds, false, old, Value);
}

TZyValueIChangedEvent TZySeries::DataListener(Side S) { return S == Side::X ? XListener(this) : YListener(this); }

void TZySeries::SetXData(TZyCustomRealVector* Value) { SetData(Side::X, Value); }
void TZySeries::SetYData(TZyCustomRealVector* Value) { SetData(Side::Y, Value); }

void TZySeries::SetData(Side S, TZyCustomRealVector* Value) {
    Direction& d = Dir(S);
    // The old listener goes before the equality test; setting the same vector returns with its
    // listener still in place.
    if (d.Data != nullptr && d.Data != Value) d.Data->ChangedList()->Remove(DataListener(S));
    if (Value == d.Data) return;
    FPoints.Store(DataPairs());  // the points of the old data stay until the next pass
    UnregisterRange(S);
    d.Data = Value;
    // The count starts at the vector's current size, so the first notice can already tell an
    // insertion from an append.
    d.CountSeen = Value != nullptr ? Value->Count() : 0;
    FEmptyRangesScanned = false;
    if (Value != nullptr) FreeNotification(Value);
    // Range and listener are set up only with an axis; a vector set before its axis is not
    // followed here.
    if (Value != nullptr && d.Axis != nullptr) {
        RegisterRange(S);
        Value->ChangedList()->Add(DataListener(S));
    }
    // The ranges still hold the old vector's extremes: the axes must not keep them.
    if (Value != nullptr) RangesModified();
    // An empty vector at design time receives ten sample values, so the series shows a curve in
    // the designer.
    if (Value != nullptr && IsDesigning(this) && Value->Count() == 0) FillDesignSamples(Value, S == Side::Y);
    DsgnUpdate();
}

void TZySeries::SetWeight(TZyCustomRealVector* Value) {
    // Same pattern as SetData: a nullptr weight just drops the old listener and watches nothing.
    if (FWeight != nullptr && FWeight != Value) FWeight->ChangedList()->Remove(WeightListener(this));
    if (Value == FWeight) return;
    FWeight = Value;
    if (Value == nullptr) return;
    FreeNotification(Value);
    Value->ChangedList()->Add(WeightListener(this));
}

void TZySeries::FillDesignSamples(TZyCustomRealVector* Value, bool Rising) {
    // X samples rise by 10 per index: value 3 lies in [30, 40). Y samples get a random slope in
    // [0, 10) plus noise in [0, 10).
    const double slope = Rising ? 10.0 * RandomUnit() : 10.0;
    for (int i = 0; i < 10; ++i) Value->SetValue(i, i * slope + 10.0 * RandomUnit());
}

void TZySeries::FillMagnitudeSamples(TZyCustomRealVector* Value) {
    // Ten values, each in [5, 10).
    for (int i = 0; i < 10; ++i) Value->SetValue(i, 5.0 + 5.0 * RandomUnit());
}

// ---- marking --------------------------------------------------------------------------------------

void TZySeries::Modified() {
    // Marks only the points; the ranges and children keep their flags.
    FNeedsPoints = true;
    UpdateLegend();
    if (FDrawingWorld != nullptr) FDrawingWorld->Invalidate();
}

void TZySeries::ChildModified() {
    // A child's new curve may widen the parent's ranges, so those are rescanned too; the children
    // are not recalculated.
    FNeedsRanges = true;
    Modified();
}

void TZySeries::RangesModified() {
    // Also clears the all-empty memo, so a later pass rescans even data that earlier had no finite
    // value.
    FNeedsChildCalc = true;
    FNeedsRanges = true;
    FEmptyRangesScanned = false;
    Modified();
}

void TZySeries::DsgnUpdate() {
    // Outside design time the work waits for the next paint; in the designer it is done at once.
    if (!IsDesigning(this)) return;
    RangesModified();
    CalculatePoints();
    MarkGraphModified();
}

void TZySeries::TestOrder(TObject* /*Sender*/) {
    if (ComponentIndex() == FLastComponentIndex) return;
    FLastComponentIndex = ComponentIndex();
    if (TZy2DGraph* graph = Graph()) graph->Modified();
}

// ---- value ranges ---------------------------------------------------------------------------------

int TZySeries::XIdxNeeded() const { return FX.Data != nullptr ? std::min(FX.Data->Count(), FPointsCount) : 0; }
int TZySeries::YIdxNeeded() const { return FY.Data != nullptr ? std::min(FY.Data->Count(), FPointsCount) : 0; }

void TZySeries::GetNewStartStop(Side S) {
    if (S == Side::X) GetNewXStartStop();
    else GetNewYStartStop();
}

void TZySeries::SetValuesRange(Side S, const ValueExtremes& Ends) {
    Direction& d = Dir(S);
    // The indices are set before the range, whose change may notify the axis at once.
    d.MinIndex = Ends.LowIndex;
    d.MaxIndex = Ends.HighIndex;
    d.ValuesRange->SetStartStop(Ends.Low, Ends.High);
}

void TZySeries::WidenValuesRange(Side S, int i, double V) {
    Direction& d = Dir(S);
    // IfRangeChanged reports which end V moved; the index of that end follows, and only an actual
    // move marks the series.
    const TRangeChangedResult r = d.ValuesRange->IfRangeChanged(V);
    if (r == rgMinChanged || r == rgBothChanged) d.MinIndex = i;
    if (r == rgMaxChanged || r == rgBothChanged) d.MaxIndex = i;
    if (r != rgNotChanged) Modified();
}

void TZySeries::RescanRange(Side S) {
    const TZyCustomRealVector* data = Dir(S).Data;
    const int n = S == Side::X ? XIdxNeeded() : YIdxNeeded();
    SetValuesRange(
        S, FiniteExtremes(data != nullptr ? data->Contents().data() : nullptr, n, CZyUndefined, CZyUndefinedLow));
    Modified();
}

void TZySeries::GetNewXStartStop() { RescanRange(Side::X); }
void TZySeries::GetNewYStartStop() { RescanRange(Side::Y); }

void TZySeries::WidenRange(Side S, int i) {
    const Direction& d = Dir(S);
    const double v = d.Data->GetValue(i);
    if (i == d.MinIndex || i == d.MaxIndex) {
        // The value that held an extreme changed. Only when it moved inwards (or is no number any
        // more) may the extreme lie elsewhere now; a value that stayed or moved out just widens.
        const bool holdsMin = i != d.MinIndex || v <= d.ValuesRange->Start();
        // Example: range [2, 8] with its max held by index 5. Value 5 turns 6: holdsMax is false,
        // so the side is rescanned. It turns 9: holdsMax is true and the range widens to 9.
        const bool holdsMax = i != d.MaxIndex || v >= d.ValuesRange->Stop();
        if (!std::isfinite(v) || !holdsMin || !holdsMax) {
            GetNewStartStop(S);
            return;
        }
    }
    // A value that is not finite at a point holding no extreme leaves the range as it is.
    if (std::isfinite(v)) WidenValuesRange(S, i, v);
}

void TZySeries::RescanExtents(Side S, const ExtentEnds& EndsOf) {
    const TZyCustomRealVector* data = Dir(S).Data;
    ValueExtremes ends{CZyUndefined, CZyUndefinedLow};
    // Bounded by FPointsCount directly, not through the virtual XIdxNeeded or YIdxNeeded.
    const int n = data != nullptr ? std::min(FPointsCount, data->Count()) : 0;
    for (int i = 0; i < n; ++i) {
        const double v = data->GetValue(i);
        if (!std::isfinite(v)) continue;
        // TakeExtreme compares strictly, so on a tie the earliest end keeps the index.
        for (const double e : EndsOf(i, v)) TakeExtreme(ends, e, i);
    }
    SetValuesRange(S, ends);
}

void TZySeries::WidenExtents(Side S, int i, const ExtentEnds& EndsOf) {
    const Direction& d = Dir(S);
    // Unlike WidenRange no direction test is made: any change at a point holding an extreme
    // rescans the side.
    if (i == d.MinIndex || i == d.MaxIndex) {
        GetNewStartStop(S);
        return;
    }
    const double v = d.Data->GetValue(i);
    if (!std::isfinite(v)) return;
    for (const double e : EndsOf(i, v)) WidenValuesRange(S, i, e);
}

void TZySeries::CalcXValue(int i) { WidenRange(Side::X, i); }
void TZySeries::CalcYValue(int i) { WidenRange(Side::Y, i); }

// ---- recalculation ---------------------------------------------------------------------------------

bool TZySeries::RangeNeedsRescan() const {
    if (FNeedsRanges) return true;
    // A scan that already found no finite value is not repeated; ValueChanged and RangesModified
    // clear that memo.
    if (FPointsCount == 0 || FEmptyRangesScanned) return false;
    return IsEmptyRange(XValuesRange()) || IsEmptyRange(YValuesRange());
}

void TZySeries::CalculatePoints() {
    // Without both vectors and both axes there is nothing to draw; the flags stay set, so the work
    // comes back on the next call.
    if (FX.Data == nullptr || FY.Data == nullptr || FX.Axis == nullptr || FY.Axis == nullptr) {
        FPointsCount = 0;
        return;
    }
    SetPointsCount();
    // A rescan pass returns before any point is computed: Modified leaves FNeedsPoints set, so the
    // points come in a later call, after the new ranges reached the axes.
    if (RangeNeedsRescan()) {
        GetNewXStartStop();
        GetNewYStartStop();
        Modified();
        FNeedsRanges = false;
        FNeedsChildCalc = true;
        // All values not finite: the ranges stay empty, and rescanning again would change nothing.
        FEmptyRangesScanned = IsEmptyRange(XValuesRange()) || IsEmptyRange(YValuesRange());
        MarkGraphModified();
        return;
    }
    // The children are told before the parent recomputes its own points.
    for (TZySeries* child : FChilds->Snapshot()) {
        child->ParentPointsRecalculated();
        child->Modified();
    }
    const SeriesMaps maps{FX.Axis->Map(), FY.Axis->Map()};
    // Each pass drops the cached path, since the points behind it are about to change.
    FPath.Invalidate();
    if (PlainPoints()) {
        // Plain points are converted from the pairs in blocks, and kept one by one only when
        // KeepsEveryPoint says so.
        FPoints.Pass(maps, *DataPairs(), KeepsEveryPoint(FPointsCount));
    } else {
        FPoints.PointByPoint(DataPairs());
        MapPoints(maps);
    }
    FNeedsPoints = false;
}

void TZySeries::MapPoints(const SeriesMaps& Maps) {
    for (int i = 0; i <= FPointsCount; ++i) MapPoint(i, Maps);
}

void TZySeries::RecalculateChilds() {
    // ClearFlag clears FNeedsChildCalc when the function is left, by return or by exception, and
    // only after every child has run.
    FreeGuard busy(this);  // a child's error handler may free this series: that waits until the end
    struct ClearFlag {
        bool& Flag;
        ~ClearFlag() { Flag = false; }
    } clear{FNeedsChildCalc};
    for (TZySeries* child : FChilds->Snapshot()) {
        if (FChilds->IndexOf(child) < 0) continue;  // freed by a handler meanwhile
        child->ParentDataChanged();
    }
}

// ---- vector listeners -----------------------------------------------------------------------------

void TZySeries::FOnXIChanged(int i, bool WasDeleted) { ValueChanged(Side::X, i, WasDeleted); }
void TZySeries::FOnYIChanged(int i, bool WasDeleted) { ValueChanged(Side::Y, i, WasDeleted); }

void TZySeries::FOnWeightChanged(int /*i*/, bool /*WasDeleted*/) {
    // A weight change touches no range or point: only the children are marked for recalculation
    // and the plot area repainted.
    FNeedsChildCalc = true;
    if (FDrawingWorld != nullptr) FDrawingWorld->Invalidate();
}

void TZySeries::ValueChanged(Side S, int i, bool WasDeleted) {
    const TZyCustomRealVector* data = Dir(S).Data;
    int& seen = Dir(S).CountSeen;
    const int count = data != nullptr ? data->Count() : 0;
    // The vector reports an insertion only by the index of the new value: every value after it
    // moved up one place.
    const bool inserted = !WasDeleted && count == seen + 1 && i >= 0 && i < seen;
    // A deletion with a negative index resets the count seen to 0.
    if (WasDeleted) seen = i < 0 ? 0 : count - 1;
    else seen = count;
    FNeedsChildCalc = true;
    FEmptyRangesScanned = false;
    if (inserted) {
        ValuesInserted(i);
        return;
    }
    const int old = FPointsCount;
    SetPointsCount();
    if (!WasDeleted) {
        // Points that came into use bring their values of the other side; all new points but the
        // last (normally i itself) are converted here.
        for (int j = old; j < FPointsCount; ++j) CalcValue(S == Side::X ? Side::Y : Side::X, j);
        // Example: 4 points grow to 6 by X value 5. Y values 4 and 5 are converted, then X value 4
        // and point 4 here; X value 5 and point 5 follow below.
        for (int j = old; j < FPointsCount - 1; ++j) {
            CalcValue(S, j);
            CalculatePoint(j);
        }
    }
    if (i > FPointsCount) return;
    if (WasDeleted) {
        // A deletion may shift or remove the extremes, so the ranges are rebuilt at the next
        // paint.
        RangesModified();
        return;
    }
    CalcValue(S, i);
    CalculatePoint(i);
    if (FDrawingWorld != nullptr) FDrawingWorld->Invalidate();
}

void TZySeries::ExtentChanged(Side S, int i, bool WasDeleted) {
    // A negative index counts as a change of the whole vector, handled like a deletion.
    if (WasDeleted || i < 0) {
        RangesModified();
        return;
    }
    if (i >= FPointsCount) return;
    CalcValue(S, i);
    CalculatePoint(i);
    if (FDrawingWorld != nullptr) FDrawingWorld->Invalidate();
}

// Through the virtual widening, so that a series whose range is more than its values (error bars)
// widens by what it draws.
void TZySeries::CalcValue(Side S, int i) {
    if (S == Side::X) CalcXValue(i);
    else CalcYValue(i);
}

void TZySeries::ValuesInserted(int i) {
    SetPointsCount();
    // Every value after the insertion moved up one index, so the stored extreme indices are stale:
    // both sides are scanned in full.
    GetNewXStartStop();
    GetNewYStartStop();
    if (FX.Axis != nullptr && FY.Axis != nullptr) {
        const SeriesMaps maps{FX.Axis->Map(), FY.Axis->Map()};
        // Points below the insertion keep their pixels; from index i on each is mapped again.
        for (int j = std::max(i, 0); j < FPointsCount; ++j) MapPoint(j, maps);
    }
    if (FDrawingWorld != nullptr) FDrawingWorld->Invalidate();
}

// ---- coordinates ----------------------------------------------------------------------------------

int TZySeries::RealToIntX(double X) const {
    const int left = FDrawingWorld != nullptr ? FDrawingWorld->DataRect().Left : 0;
    // The axis gives a position inside the data rectangle; adding its left edge gives client
    // pixels. Example: left 40, position 100 gives pixel 140.
    return FX.Axis->RealToIntPosition(X) + left;
}

int TZySeries::RealToIntY(double Y) const {
    const int top = FDrawingWorld != nullptr ? FDrawingWorld->DataRect().Top : 0;
    return FY.Axis->RealToIntPosition(Y) + top;
}

double TZySeries::IntToRealX(int Pixel) const {
    const int left = FDrawingWorld != nullptr ? FDrawingWorld->DataRect().Left : 0;
    // The inverse: pixel 140 with left edge 40 reads position 100. Without a plot area the offset
    // is 0.
    return FX.Axis->IntToRealPosition(Pixel - left);
}

double TZySeries::IntToRealY(int Pixel) const {
    const int top = FDrawingWorld != nullptr ? FDrawingWorld->DataRect().Top : 0;
    return FY.Axis->IntToRealPosition(Pixel - top);
}

void TZySeries::BindToOwnersGraphs() {
    TComponent* owner = Owner();
    if (owner == nullptr) return;
    for (int k = 0; k < owner->ComponentCount(); ++k) {
        auto* graph = dynamic_cast<TZy2DGraph*>(owner->Components(k));
        if (graph == nullptr) continue;
        // Through SetXAxis the series also joins that graph's plot area and takes its data color.
        SetXAxis(graph->PrimaryXAxis());
        SetYAxis(graph->PrimaryYAxis());
        // Without an axis of that graph the series is not listed yet; it still paints there once
        // an axis of the graph is assigned.
        if (!Listed()) BindDrawingWorld(graph->DrawingWorld());
    }
}

// ---- line series ----------------------------------------------------------------------------------

TZyLineSeries::TZyLineSeries(TComponent* AOwner) : TZyNotCalculatedSeries(AOwner) { BindToOwnersGraphs(); }
