// Axis zoom history, master and slave axes, and letting go of the registered data ranges.

#include <memory>

#include "plot/ZyAxis.h"
#include "plot/ZyGraph2D.h"

namespace {

std::unique_ptr<TRange> Snapshot(double Start, double Stop) {
    auto range = std::make_unique<TRange>();
    range->SetStartStop(Start, Stop);
    return range;
}

}  // namespace

void TZyAxis::ZoomIn(double AStart, double AStop) {
    if (FZoomHistory.empty()) FZoomHistory.push_back(Snapshot(GetStart(), GetStop()));
    SetStart(AStart);
    SetStop(AStop);
    const AxisEnds zoomed = AskedEnds();
    FZoomHistory.push_back(Snapshot(zoomed.Start, zoomed.Stop));
    FZoomIndex = static_cast<int>(FZoomHistory.size());
}

void TZyAxis::ZoomBack() {
    if (FZoomHistory.empty()) return;
    --FZoomIndex;
    // The walk wraps round to the newest snapshot.
    if (FZoomIndex <= 0 || FZoomIndex > static_cast<int>(FZoomHistory.size()))
        FZoomIndex = static_cast<int>(FZoomHistory.size());
    const TRange& snapshot = *FZoomHistory[static_cast<std::size_t>(FZoomIndex - 1)];
    SetStart(snapshot.Start());
    SetStop(snapshot.Stop());
}

void TZyAxis::SetIsSlave(bool Value) {
    if (Value == FIsSlaveAxis) return;
    FIsSlaveAxis = Value;
    FNeedsCalculate = true;
    Invalidate();
    if (TZy2DGraph* graph = ParentGraph(this)) graph->Modified();
}

void TZyAxis::SetMasterAxis(TZyAxis* Value) {
    if (Value == nullptr) {
        if (FMasterAxis != nullptr) RemoveFreeNotification(FMasterAxis);
        FMasterAxis = nullptr;
        FIsSlaveAxis = false;
        Invalidate();
        if (TZy2DGraph* graph = ParentGraph(this)) graph->Modified();
        return;
    }
    const bool acceptable =
        Value != FMasterAxis && Value != this && Value->Orientation() == Orientation() && !Value->IsSlaveAxis();
    if (!acceptable) return;
    if (FMasterAxis != nullptr) RemoveFreeNotification(FMasterAxis);
    FMasterAxis = Value;
    FreeNotification(Value);
    FIsSlaveAxis = true;
    FNeedsCalculate = true;
    Invalidate();
    if (TZy2DGraph* graph = ParentGraph(this)) graph->Modified();
}

void TZyAxis::CopyMaster() {
    if (!FIsSlaveAxis || FMasterAxis == nullptr) return;
    // The ends the master was asked for, so that a date-time slave snaps them as the master does.
    const AxisEnds ends = FMasterAxis->AskedEnds();
    SetStart(ends.Start);
    SetStop(ends.Stop);
    SetScaling(FMasterAxis->Scaling());
    SetAutoCaption(FMasterAxis->AutoCaption());
}

// Every registered range stops calling this axis: the series that own them may outlive it.
void TZyAxis::ReleaseValuesRanges() {
    const TRangeChangedEvent handler(this, &TZyAxis::ValuesRangeChanged);
    for (int i = 0; i < FValuesRanges->Count(); ++i) {
        TRange* r = FValuesRanges->Items(i);
        if (r->OnChanged == handler) r->OnChanged = nullptr;
    }
    FValuesRanges->Clear();
}
