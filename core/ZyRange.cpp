/*
 * Implements the start/stop range, whose setters and widening fire OnChanged through DoOnChanged,
 * registers Start and Stop as class properties, and keeps a list holding each range reference
 * once.
 */
#include "core/ZyRange.h"

#include "platform/classes/typeinfo.h"

namespace {

const TClassInfo* const rangeClass = RegisterClass<TRange, TPersistent>([](auto& c) {
    c.Property("Start", &TRange::Start, &TRange::SetStart);
    c.Property("Stop", &TRange::Stop, &TRange::SetStop);
});

}  // namespace

void TRange::SetStart(double Value) {
    FStart = Value;
    DoOnChanged();
}

void TRange::SetStop(double Value) {
    FStop = Value;
    DoOnChanged();
}

void TRange::SetStartStop(double Start, double Stop) {
    FStart = Start;
    FStop = Stop;
    DoOnChanged();
}

void TRange::Reset() {
    FStart = CZyUndefined;
    FStop = CZyUndefinedLow;
}

// On a reset range the first value moves both ends: 5 lies below 1.7E308 and above -1.7E308, so
// Start and Stop become 5 and the result is rgBothChanged.
TRangeChangedResult TRange::IfRangeChanged(double Value) {
    TRangeChangedResult result = rgNotChanged;
    if (Value < FStart) {
        FStart = Value;
        result = rgMinChanged;
    }
    if (Value > FStop) {
        FStop = Value;
        result = result == rgMinChanged ? rgBothChanged : rgMaxChanged;
    }
    if (result != rgNotChanged) DoOnChanged();
    return result;
}

void TRange::Assign(const TPersistent* Source) {
    const auto* range = dynamic_cast<const TRange*>(Source);
    if (range == nullptr) throw EConvertError("Cannot be assigned to TRange");
    SetStartStop(range->FStart, range->FStop);
}

void TRange::DoOnChanged() {
    if (OnChanged) OnChanged(this);
}

int TRangeList::Add(TRange* Range) {
    // Removing first keeps each range once and moves a re-added one to the end.
    Remove(Range);
    return TList::Add(Range);
}

void TRangeList::Remove(TRange* Range) {
    while (TList::Remove(Range) >= 0) {}
}
