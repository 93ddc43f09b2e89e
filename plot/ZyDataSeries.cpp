// Series: binding to axes, vectors and the plot area; value ranges; pixel points.

#include "plot/ZyDataSeries.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/classes/typeinfo.h"
#include "platform/widgets/timer.h"
#include "plot/SeriesPass.h"
#include "plot/SeriesPath.h"
#include "plot/ZyGraph2D.h"

namespace {

// Every property is written: none has a stored default. The axes come before the vectors, so
// that the references read from a form file register the vector listeners.
const TClassInfo* const seriesClass = RegisterClass<TZySeries, TComponent>([](auto& c) {
    c.Object("LineStyle", &TZySeries::LineStyle);
    c.Property("IncludeInLegend", &TZySeries::IncludeInLegend, &TZySeries::SetIncludeInLegend);
    c.Property("Caption", &TZySeries::Caption, &TZySeries::SetCaption).TypeName("TZyCaption");
});
const TClassInfo* const notCalculatedClass = RegisterClass<TZyNotCalculatedSeries, TZySeries>();
const TClassInfo* const lineSeriesClass = RegisterClass<TZyLineSeries, TZyNotCalculatedSeries>([](auto& c) {
    c.Property("XAxis", &TZyLineSeries::XAxis, &TZyLineSeries::SetXAxis);
    c.Property("YAxis", &TZyLineSeries::YAxis, &TZyLineSeries::SetYAxis);
    c.Property("XData", &TZyLineSeries::XData, &TZyLineSeries::SetXData);
    c.Property("YData", &TZyLineSeries::YData, &TZyLineSeries::SetYData);
    c.Property("Weight", &TZyLineSeries::GetWeight, &TZyLineSeries::SetWeight);
    c.Object("AreaStyle", &TZyLineSeries::AreaStyle);
});

bool IsDesigning(const TComponent* C) { return C->ComponentState().Contains(csDesigning); }

TZyValueIChangedEvent XListener(TZySeries* S) { return TZyValueIChangedEvent(S, &TZySeries::FOnXIChanged); }
TZyValueIChangedEvent YListener(TZySeries* S) { return TZyValueIChangedEvent(S, &TZySeries::FOnYIChanged); }
TZyValueIChangedEvent WeightListener(TZySeries* S) {
    return TZyValueIChangedEvent(S, &TZySeries::FOnWeightChanged);
}

bool IsEmptyRange(const TRange* R) { return R->Start() > R->Stop(); }

// Uniform in [0, 1); only design-time sample data use it.
double RandomUnit() {
    static std::mt19937_64 generator{20240611u};
    return std::uniform_real_distribution<double>(0.0, 1.0)(generator);
}

// Calculated children draw through their parent's axes.
void TellChildrenAxisChanged(const TZySeriesList& Childs, bool XAxisChanged, TZyAxis* Old, TZyAxis* New) {
    for (TZySeries* child : Childs.Snapshot()) child->FollowParentAxis(XAxisChanged, Old, New);
}

}  // namespace

// ---- life -----------------------------------------------------------------------------------------

TZySeries::TZySeries(TComponent* AOwner) : TComponent(AOwner) {
    SetIncludeInLegend(true);
    FLineStyle = std::make_unique<TZyLineStyle>(this);
    FAreaStyle = std::make_unique<TZyAreaStyle>(this);
    FAreaStyle->SetVisible(false);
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
    if (FXData != nullptr) FXData->ChangedList()->Remove(XListener(this));
    if (FYData != nullptr) FYData->ChangedList()->Remove(YListener(this));
    if (FWeight != nullptr) FWeight->ChangedList()->Remove(WeightListener(this));
    TZyAxis* xAxis = FXAxis;
    TZyAxis* yAxis = FYAxis;
    UnregisterRange(Side::X);
    UnregisterRange(Side::Y);
    FXAxis = nullptr;
    FYAxis = nullptr;
    if (xAxis != nullptr) xAxis->RedoRanges();
    if (yAxis != nullptr && yAxis != xAxis) yAxis->RedoRanges();
    // Children leave the list themselves; last first.
    while (FChilds->Count() > 0) {
        TZySeries* child = FChilds->Items(FChilds->Count() - 1);
        child->Free();
        FChilds->Remove(child);
    }
    if (xAxis != nullptr && xAxis->Parent() != nullptr) xAxis->Parent()->Invalidate();
}

void TZySeries::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    const bool worldGoing = FDrawingWorld != nullptr && FDrawingWorld->ComponentState().Contains(csDestroying);
    const bool selfGoing = ComponentState().Contains(csDestroying);
    if (AComponent == FXAxis) {
        UnregisterRange(Side::X);
        FXAxis = nullptr;
        if (!worldGoing && !selfGoing) RangesModified();
    }
    if (AComponent == FYAxis) {
        UnregisterRange(Side::Y);
        FYAxis = nullptr;
        if (!worldGoing && !selfGoing) RangesModified();
    }
    // Points left out of the storage come from the data: they are stored before the data go, so
    // that they stay as they were until the next pass. Not when the series goes along with them.
    const bool ownerGoing = Owner() != nullptr && Owner()->ComponentState().Contains(csDestroying);
    if ((AComponent == FXData || AComponent == FYData) && !selfGoing && !ownerGoing) StorePoints();
    bool dataGone = false;
    if (AComponent == FXData) {
        FXData = nullptr;
        dataGone = true;
    }
    if (AComponent == FYData) {
        FYData = nullptr;
        dataGone = true;
    }
    if (dataGone && !selfGoing) {
        RangesModified();
        CalculatePoints();
        MarkGraphModified();
    }
    if (AComponent == FWeight) FWeight = nullptr;
    if (AComponent == FJoinedWorld) FJoinedWorld = nullptr;
    if (AComponent == FDrawingWorld) FDrawingWorld = nullptr;
}

TZy2DGraph* TZySeries::Graph() const { return FDrawingWorld != nullptr ? FDrawingWorld->Graph() : nullptr; }

void TZySeries::MarkGraphModified() const {
    if (TZy2DGraph* graph = FXAxis != nullptr ? ParentGraph(FXAxis) : nullptr) graph->Modified();
}

// ---- binding --------------------------------------------------------------------------------------

void TZySeries::BindDrawingWorld(TZyDrawingWorld* Value) {
    if (FDrawingWorld == Value) return;
    FDrawingWorld = Value;
    if (Value != nullptr) FreeNotification(Value);
}

void TZySeries::JoinSeriesList(TZyDrawingWorld* World) {
    World->AddSeries(this);
    FJoinedWorld = World;
    FreeNotification(World);
}

void TZySeries::LeaveSeriesList() {
    TZyDrawingWorld* world = FJoinedWorld;
    if (world == nullptr) return;
    FJoinedWorld = nullptr;
    world->RemoveSeries(this);
    if (world->Graph() != nullptr && !world->Graph()->ComponentState().Contains(csDestroying))
        world->Graph()->Modified();
}

void TZySeries::RegisterRange(Side S) {
    TZyAxis* axis = S == Side::X ? FXAxis : FYAxis;
    TRange* range = S == Side::X ? FXValuesRange.get() : FYValuesRange.get();
    if (axis == nullptr) return;
    range->OnChanged = TRangeChangedEvent(axis, &TZyAxis::ValuesRangeChanged);
    axis->ValuesRanges()->Add(range);
}

void TZySeries::UnregisterRange(Side S) {
    TZyAxis* axis = S == Side::X ? FXAxis : FYAxis;
    TRange* range = S == Side::X ? FXValuesRange.get() : FYValuesRange.get();
    range->OnChanged = nullptr;
    if (axis != nullptr) axis->ValuesRanges()->Remove(range);
}

void TZySeries::SetXAxis(TZyAxis* Value) {
    if (Value == FXAxis) return;
    TZyAxis* old = FXAxis;
    UnregisterRange(Side::X);
    FXAxis = Value;
    if (Value != nullptr) FreeNotification(Value);
    LeaveSeriesList();
    TZy2DGraph* graph = Value != nullptr ? ParentGraph(Value) : nullptr;
    if (graph != nullptr) {
        BindDrawingWorld(graph->DrawingWorld());
        if (ListedInPlotArea()) JoinSeriesList(graph->DrawingWorld());
        FGraphDataColor = graph->DataColor();
        graph->Modified();
    } else {
        Modified();
    }
    if (FXAxis != nullptr && dynamic_cast<TZyLiveVector*>(FXData) != nullptr) RegisterRange(Side::X);
    TellChildrenAxisChanged(*FChilds, true, old, Value);
}

void TZySeries::SetYAxis(TZyAxis* Value) {
    if (Value == FYAxis) return;
    TZyAxis* old = FYAxis;
    UnregisterRange(Side::Y);
    FYAxis = Value;
    if (Value != nullptr) FreeNotification(Value);
    if (FYAxis != nullptr && dynamic_cast<TZyLiveVector*>(FYData) != nullptr) RegisterRange(Side::Y);
    if (FXAxis != nullptr && FYAxis != nullptr) MarkGraphModified();
    TellChildrenAxisChanged(*FChilds, false, old, Value);
}

void TZySeries::SetXData(TZyCustomRealVector* Value) {
    if (FXData != nullptr && FXData != Value) FXData->ChangedList()->Remove(XListener(this));
    if (Value == FXData) return;
    StorePoints();  // the points of the old data stay until the next pass
    UnregisterRange(Side::X);
    FXData = Value;
    FXCountSeen = Value != nullptr ? Value->Count() : 0;
    FEmptyRangesScanned = false;
    if (Value != nullptr) FreeNotification(Value);
    if (Value != nullptr && FXAxis != nullptr) {
        RegisterRange(Side::X);
        Value->ChangedList()->Add(XListener(this));
    }
    if (Value != nullptr && IsDesigning(this) && Value->Count() == 0) FillDesignSamples(Value, false);
    DsgnUpdate();
}

void TZySeries::SetYData(TZyCustomRealVector* Value) {
    if (FYData != nullptr && FYData != Value) FYData->ChangedList()->Remove(YListener(this));
    if (Value == FYData) return;
    StorePoints();
    UnregisterRange(Side::Y);
    FYData = Value;
    FYCountSeen = Value != nullptr ? Value->Count() : 0;
    FEmptyRangesScanned = false;
    if (Value != nullptr) FreeNotification(Value);
    if (Value != nullptr && FYAxis != nullptr) {
        RegisterRange(Side::Y);
        Value->ChangedList()->Add(YListener(this));
    }
    if (Value != nullptr && IsDesigning(this) && Value->Count() == 0) FillDesignSamples(Value, true);
    DsgnUpdate();
}

void TZySeries::SetWeight(TZyCustomRealVector* Value) {
    if (FWeight != nullptr && FWeight != Value) FWeight->ChangedList()->Remove(WeightListener(this));
    if (Value == FWeight) return;
    FWeight = Value;
    if (Value == nullptr) return;
    FreeNotification(Value);
    Value->ChangedList()->Add(WeightListener(this));
}

void TZySeries::FillDesignSamples(TZyCustomRealVector* Value, bool Rising) {
    const double slope = Rising ? 10.0 * RandomUnit() : 10.0;
    for (int i = 0; i < 10; ++i) Value->SetValue(i, i * slope + 10.0 * RandomUnit());
}

void TZySeries::FillMagnitudeSamples(TZyCustomRealVector* Value) {
    for (int i = 0; i < 10; ++i) Value->SetValue(i, 5.0 + 5.0 * RandomUnit());
}

// ---- marking --------------------------------------------------------------------------------------

void TZySeries::Modified() {
    FNeedsPoints = true;
    UpdateLegend();
    if (FDrawingWorld != nullptr) FDrawingWorld->Invalidate();
}

void TZySeries::ChildModified() {
    FNeedsRanges = true;
    Modified();
}

void TZySeries::RangesModified() {
    FNeedsChildCalc = true;
    FNeedsRanges = true;
    FEmptyRangesScanned = false;
    Modified();
}

void TZySeries::DsgnUpdate() {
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

int TZySeries::XIdxNeeded() const { return FXData != nullptr ? std::min(FXData->Count(), FPointsCount) : 0; }
int TZySeries::YIdxNeeded() const { return FYData != nullptr ? std::min(FYData->Count(), FPointsCount) : 0; }

void TZySeries::RescanRange(Side S) {
    TZyCustomRealVector* data = S == Side::X ? FXData : FYData;
    const int n = S == Side::X ? XIdxNeeded() : YIdxNeeded();
    int& minIndex = S == Side::X ? FXMinIndex : FYMinIndex;
    int& maxIndex = S == Side::X ? FXMaxIndex : FYMaxIndex;
    const ValueExtremes e = FiniteExtremes(data != nullptr ? data->Contents().data() : nullptr, n, CZyUndefined,
                                           CZyUndefinedLow);
    minIndex = e.LowIndex;
    maxIndex = e.HighIndex;
    (S == Side::X ? FXValuesRange : FYValuesRange)->SetStartStop(e.Low, e.High);
    Modified();
}

void TZySeries::GetNewXStartStop() { RescanRange(Side::X); }
void TZySeries::GetNewYStartStop() { RescanRange(Side::Y); }

void TZySeries::WidenRange(Side S, int i) {
    int& minIndex = S == Side::X ? FXMinIndex : FYMinIndex;
    int& maxIndex = S == Side::X ? FXMaxIndex : FYMaxIndex;
    TRange* range = S == Side::X ? FXValuesRange.get() : FYValuesRange.get();
    const double v = S == Side::X ? XValue(i) : YValue(i);
    if (i == minIndex || i == maxIndex) {
        // The value that held an extreme changed. Only when it moved inwards (or is no number any
        // more) may the extreme lie elsewhere now; a value that stayed or moved out just widens.
        const bool holdsMin = i != minIndex || v <= range->Start();
        const bool holdsMax = i != maxIndex || v >= range->Stop();
        if (!std::isfinite(v) || !holdsMin || !holdsMax) {
            if (S == Side::X)
                GetNewXStartStop();
            else
                GetNewYStartStop();
            return;
        }
    }
    if (!std::isfinite(v)) return;
    const TRangeChangedResult r = range->IfRangeChanged(v);
    if (r == rgMinChanged || r == rgBothChanged) minIndex = i;
    if (r == rgMaxChanged || r == rgBothChanged) maxIndex = i;
    if (r != rgNotChanged) Modified();
}

void TZySeries::RescanExtents(bool XSide, const ExtentEnds& EndsOf) {
    TZyCustomRealVector* data = XSide ? FXData : FYData;
    int& minIndex = XSide ? FXMinIndex : FYMinIndex;
    int& maxIndex = XSide ? FXMaxIndex : FYMaxIndex;
    minIndex = -1;
    maxIndex = -1;
    double low = CZyUndefined;
    double high = CZyUndefinedLow;
    const int n = data != nullptr ? std::min(FPointsCount, data->Count()) : 0;
    for (int i = 0; i < n; ++i) {
        const double v = data->GetValue(i);
        if (!std::isfinite(v)) continue;
        for (const double e : EndsOf(i, v)) {
            if (e < low) {
                low = e;
                minIndex = i;
            }
            if (e > high) {
                high = e;
                maxIndex = i;
            }
        }
    }
    (XSide ? FXValuesRange : FYValuesRange)->SetStartStop(low, high);
}

void TZySeries::WidenExtents(bool XSide, int i, const ExtentEnds& EndsOf) {
    int& minIndex = XSide ? FXMinIndex : FYMinIndex;
    int& maxIndex = XSide ? FXMaxIndex : FYMaxIndex;
    if (i == minIndex || i == maxIndex) {
        if (XSide)
            GetNewXStartStop();
        else
            GetNewYStartStop();
        return;
    }
    const double v = XSide ? XValue(i) : YValue(i);
    if (!std::isfinite(v)) return;
    TRange* range = XSide ? FXValuesRange.get() : FYValuesRange.get();
    for (const double e : EndsOf(i, v)) {
        const TRangeChangedResult r = range->IfRangeChanged(e);
        if (r == rgMinChanged || r == rgBothChanged) minIndex = i;
        if (r == rgMaxChanged || r == rgBothChanged) maxIndex = i;
        if (r != rgNotChanged) Modified();
    }
}

void TZySeries::CalcXValue(int i) { WidenRange(Side::X, i); }
void TZySeries::CalcYValue(int i) { WidenRange(Side::Y, i); }

// ---- recalculation ---------------------------------------------------------------------------------

bool TZySeries::RangeNeedsRescan() const {
    if (FNeedsRanges) return true;
    if (FPointsCount == 0 || FEmptyRangesScanned) return false;
    return IsEmptyRange(FXValuesRange.get()) || IsEmptyRange(FYValuesRange.get());
}

void TZySeries::CalculatePoints() {
    if (FXData == nullptr || FYData == nullptr || FXAxis == nullptr || FYAxis == nullptr) {
        FPointsCount = 0;
        return;
    }
    SetPointsCount();
    if (RangeNeedsRescan()) {
        GetNewXStartStop();
        GetNewYStartStop();
        Modified();
        FNeedsRanges = false;
        FNeedsChildCalc = true;
        // All values not finite: the ranges stay empty, and rescanning again would change nothing.
        FEmptyRangesScanned = IsEmptyRange(FXValuesRange.get()) || IsEmptyRange(FYValuesRange.get());
        MarkGraphModified();
        return;
    }
    for (TZySeries* child : FChilds->Snapshot()) {
        child->ParentPointsRecalculated();
        child->Modified();
    }
    const SeriesMaps maps{FXAxis->Map(), FYAxis->Map()};
    if (PlainPoints()) {
        MapPairs(maps);
    } else {
        FPointMaps.reset();
        FPointsMixed = true;
        for (int i = 0; i <= FPointsCount; ++i) MapPoint(i, maps);
    }
    FNeedsPoints = false;
}

void TZySeries::RecalculateChilds() {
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
    FNeedsChildCalc = true;
    if (FDrawingWorld != nullptr) FDrawingWorld->Invalidate();
}

void TZySeries::ValueChanged(Side S, int i, bool WasDeleted) {
    TZyCustomRealVector* data = S == Side::X ? FXData : FYData;
    int& seen = S == Side::X ? FXCountSeen : FYCountSeen;
    const int count = data != nullptr ? data->Count() : 0;
    // The vector reports an insertion only by the index of the new value: every value after it
    // moved up one place.
    const bool inserted = !WasDeleted && count == seen + 1 && i >= 0 && i < seen;
    if (WasDeleted)
        seen = i < 0 ? 0 : count - 1;
    else
        seen = count;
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
        for (int j = old; j < FPointsCount - 1; ++j) {
            CalcValue(S, j);
            CalculatePoint(j);
        }
    }
    if (i > FPointsCount) return;
    if (WasDeleted) {
        RangesModified();
        return;
    }
    CalcValue(S, i);
    CalculatePoint(i);
    if (FDrawingWorld != nullptr) FDrawingWorld->Invalidate();
}

void TZySeries::ExtentChanged(bool XSide, int i, bool WasDeleted) {
    if (WasDeleted || i < 0) {
        RangesModified();
        return;
    }
    if (i >= FPointsCount) return;
    CalcValue(XSide ? Side::X : Side::Y, i);
    CalculatePoint(i);
    if (FDrawingWorld != nullptr) FDrawingWorld->Invalidate();
}

// Through the virtual widening, so that a series whose range is more than its values (error bars)
// widens by what it draws.
void TZySeries::CalcValue(Side S, int i) {
    if (S == Side::X)
        CalcXValue(i);
    else
        CalcYValue(i);
}

void TZySeries::ValuesInserted(int i) {
    SetPointsCount();
    GetNewXStartStop();
    GetNewYStartStop();
    if (FXAxis != nullptr && FYAxis != nullptr) {
        const SeriesMaps maps{FXAxis->Map(), FYAxis->Map()};
        for (int j = std::max(i, 0); j < FPointsCount; ++j) MapPoint(j, maps);
    }
    if (FDrawingWorld != nullptr) FDrawingWorld->Invalidate();
}

// ---- coordinates ----------------------------------------------------------------------------------

int TZySeries::RealToIntX(double X) const {
    const int left = FDrawingWorld != nullptr ? FDrawingWorld->DataRect().Left : 0;
    return FXAxis->RealToIntPosition(X) + left;
}

int TZySeries::RealToIntY(double Y) const {
    const int top = FDrawingWorld != nullptr ? FDrawingWorld->DataRect().Top : 0;
    return FYAxis->RealToIntPosition(Y) + top;
}

double TZySeries::IntToRealX(int Pixel) const {
    const int left = FDrawingWorld != nullptr ? FDrawingWorld->DataRect().Left : 0;
    return FXAxis->IntToRealPosition(Pixel - left);
}

double TZySeries::IntToRealY(int Pixel) const {
    const int top = FDrawingWorld != nullptr ? FDrawingWorld->DataRect().Top : 0;
    return FYAxis->IntToRealPosition(Pixel - top);
}

void TZySeries::BindToOwnersGraphs() {
    TComponent* owner = Owner();
    if (owner == nullptr) return;
    for (int k = 0; k < owner->ComponentCount(); ++k) {
        auto* graph = dynamic_cast<TZy2DGraph*>(owner->Components(k));
        if (graph == nullptr) continue;
        SetXAxis(graph->PrimaryXAxis());
        SetYAxis(graph->PrimaryYAxis());
        // Without an axis of that graph the series is not listed yet; it still paints there once
        // an axis of the graph is assigned.
        if (!Listed()) BindDrawingWorld(graph->DrawingWorld());
    }
}

// ---- line series ----------------------------------------------------------------------------------

TZyLineSeries::TZyLineSeries(TComponent* AOwner) : TZyNotCalculatedSeries(AOwner) { BindToOwnersGraphs(); }
