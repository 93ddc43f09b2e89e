#pragma once
// Data containers: growable real vectors that tell their listeners of every change (the only way
// the plot engine learns that data changed), and the small point and integer arrays that hold a
// series' pixel positions.
//
// Every index outside what an operation allows raises ERangeError "i=%d index out of range". No
// vector grows beyond MaxVectorCount values: a larger index raises instead of allocating.

#include <cstdint>
#include <vector>

#include "core/ZyTypes.h"
#include "platform/classes/component.h"

class TReader;
class TWriter;

// Hard limit of every vector's Count (1 GiB of doubles).
inline constexpr int MaxVectorCount = 1 << 27;

// i is the index of the changed value, or -1 for all; WasDeleted tells that it went away.
using TZyValueIChangedEvent = TDelegate<void(int i, bool WasDeleted)>;

// The listeners of a vector, in registration order, each at most once.
//
// A notification pass calls the listeners registered when it begins, in order. One that is
// removed during the pass is not called after its removal; one added during the pass waits for
// the next pass. A pass allocates nothing: removal during a pass only blanks the entry, and the
// list closes the gaps when the outermost pass ends.
class TZyValueIChangedList : public TObject {
public:
    int Count() const { return FLive; }
    // Entry Index in registration order; EListError outside 0..Count-1.
    TZyValueIChangedEvent Items(int Index) const;
    // Removes E, then appends it: re-adding moves a listener to the end.
    void Add(const TZyValueIChangedEvent& E);
    // Removes the entry equal to E (same object and method); nothing when there is none.
    void Remove(const TZyValueIChangedEvent& E);
    void Clear();

    // One notification pass with (i, WasDeleted).
    void Notify(int i, bool WasDeleted);

private:
    class PassScope;
    void CloseGaps();

    std::vector<TZyValueIChangedEvent> FEntries;  // an empty delegate is a gap left by a removal
    int FLive = 0;
    int FPassDepth = 0;
};

class TZyCustomRealVector : public TComponent {
public:
    explicit TZyCustomRealVector(TComponent* AOwner);
    ~TZyCustomRealVector() override;

    int Count() const { return FCount; }
    int Capacity() const { return FCapacity; }
    int Increment() const { return FIncrement; }
    TZyValueIChangedList* ChangedList() { return &FChangedList; }

    // Value i; ERangeError outside 0..Count-1.
    double GetValue(int i) const {
        if (static_cast<unsigned>(i) >= static_cast<unsigned>(FCount)) RaiseIndexError(i);
        return FValues[static_cast<std::size_t>(i)];
    }
    // Stores Value at i, extending Count to i + 1 when i >= Count (values in between keep what the
    // storage held).
    virtual void SetValue(int i, double Value);
    // Makes room for n values (growing by Increment) and raises Count to n when it is below.
    void CheckCount(int n) {
        if (n >= 0 && n < FCapacity && n <= MaxVectorCount) {  // room is there: the common case
            if (n > FCount) FCount = n;
            return;
        }
        GrowCount(n);
    }

    [[noreturn]] static void RaiseIndexError(int i);

protected:
    int FCount = 0;
    int FCapacity = 0;
    int FIncrement = 50;
    TZyRealArray FValues;
    TZyValueIChangedList FChangedList;

    void Reallocate(int NewCapacity);

private:
    void GrowCount(int n);
};

// The plain vector component: never notifies.
class TZyRealVector : public TZyCustomRealVector {
public:
    explicit TZyRealVector(TComponent* AOwner) : TZyCustomRealVector(AOwner) {}

    // Appends Value; returns the new Count.
    int Add(double Value);
    // Count := 0; storage and Capacity are kept.
    virtual void Clear();
    // For i in 0..Count-1 the later values move down and Count drops; any other i does nothing.
    virtual void Delete(int i);
    // For i in 0..Count-1 the values from i move up and Value goes to i; any other i (Count too)
    // does nothing: appending is Add.
    virtual void Insert(int i, double Value);

    bool PersistentValues() const { return FPersistentValues; }
    void SetPersistentValues(bool Value) { FPersistentValues = Value; }
    // Taken only when above Count (may shrink the storage).
    void SetCapacity(int n);
    // Taken only when above 50.
    void SetIncrement(int n);

    // The "Values" form-file data: a list of reals, appended on reading (no clearing first).
    void LoadVariables(TReader* Reader);
    void StoreVariables(TWriter* Writer);
    void DefineProperties(TFiler* Filer) override;

private:
    bool FPersistentValues = false;
};

// A vector that tells its listeners of every change: (i, False) after value i was stored,
// appended or inserted; (i, True) when value i is deleted, after the later values moved down and
// before Count drops; (-1, True) before it is cleared.
class TZyLiveVector : public TZyRealVector {
public:
    explicit TZyLiveVector(TComponent* AOwner) : TZyRealVector(AOwner) {}

    void SetValue(int i, double Value) override;
    void Clear() override;
    void Delete(int i) override;
};

// A growable array of plain values with Spare scratch entries always allocated past Count.
template <class Item, int Spare>
class GrowingArray : public TObject {
public:
    // An Increment below 1 becomes 50.
    explicit GrowingArray(int Increment);

    int Count() const { return FCount; }
    int Capacity() const { return FCapacity; }
    int Increment() const { return FIncrement; }

    Item GetValue(int i) const {
        if (static_cast<unsigned>(i) >= static_cast<unsigned>(FCount)) TZyCustomRealVector::RaiseIndexError(i);
        return FItems[static_cast<std::size_t>(i)];
    }
    virtual void SetValue(int i, Item Value);
    // Appends Value; returns the new Count.
    int Add(Item Value);
    // Count := n, growing the storage when needed; a smaller n keeps the storage.
    void SetCount(int n);
    void CheckCount(int n);
    void Clear() { FCount = 0; }

protected:
    void Grow(int n);

    int FCount = 0;
    int FCapacity = 0;
    int FIncrement = 50;
    std::vector<Item> FItems;
};

// Pixel points of a series. Entries Count and Count + 1 are always there as scratch space for the
// closing corners of an area polygon.
class TZyPointVector : public GrowingArray<TPoint, 2> {
public:
    explicit TZyPointVector(int Increment) : GrowingArray(Increment) {}
    // Address of entry i, 0 <= i <= Count + 1, so that Count points can be drawn straight from it.
    TPoint* GetPointer(int i);
};

class TZyIntegerVector : public GrowingArray<int, 0> {
public:
    explicit TZyIntegerVector(int Increment) : GrowingArray(Increment) {}
};

extern template class GrowingArray<TPoint, 2>;
extern template class GrowingArray<int, 0>;
