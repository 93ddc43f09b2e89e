#pragma once
// Ranges: a start/stop pair of doubles with a change event. Series widen one per direction value
// by value; axes keep their shown range, the range of their data and the list of the data ranges
// of the series drawn through them. Start > Stop marks an empty range.

#include "core/ZyTypes.h"
#include "platform/classes/list.h"

class TRange;

// Called with the range that changed.
using TRangeChangedEvent = TDelegate<void(TRange* NewRange)>;

// Which ends a widening moved.
enum TRangeChangedResult { rgNotChanged, rgMinChanged, rgMaxChanged, rgBothChanged };

class TRange : public TPersistent {
public:
    TRange() { Reset(); }

    double Start() const { return FStart; }
    double Stop() const { return FStop; }
    // Store the value and fire OnChanged, also when the value did not change.
    void SetStart(double Value);
    void SetStop(double Value);
    // Stores both ends, then fires OnChanged once.
    void SetStartStop(double Start, double Stop);
    // The empty range that the first value widens at both ends; fires nothing.
    void Reset();
    // Widens the range to hold Value; fires OnChanged once when an end moved.
    TRangeChangedResult IfRangeChanged(double Value);
    // Copies the ends of another TRange and fires OnChanged once. Any other source raises
    // EConvertError "Cannot be assigned to TRange".
    void Assign(const TPersistent* Source) override;
    void DoOnChanged();

    TRangeChangedEvent OnChanged;

private:
    double FStart = CZyUndefined;
    double FStop = CZyUndefinedLow;
};

// A list of range references that holds each range at most once.
class TRangeList : public TList {
public:
    // Moves Range to the end (appends it when it was not there); returns its index.
    int Add(TRange* Range);
    // Removes every occurrence of Range.
    void Remove(TRange* Range);
    TRange* Items(int Index) const { return static_cast<TRange*>(TList::Items(Index)); }
    TRange* operator[](int Index) const { return Items(Index); }
};
