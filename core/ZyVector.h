#pragma once
// Data containers: growable real vectors that tell their listeners of every change (the only way
// the plot engine learns that data changed), and the small point and integer arrays that hold a
// series' pixel positions.
//
// Every index outside what an operation allows raises ERangeError "i=%d index out of range". A
// vector holds up to MaxVectorCount values; storage that cannot be had raises EOutOfMemory and
// leaves the vector as it was.

#include <cstdint>
#include <exception>
#include <limits>
#include <span>
#include <vector>

#include "core/ZyTypes.h"
#include "platform/classes/component.h"
#include "platform/db/datasource.h"
#include "platform/rtl/largepages.h"

class TReader;
class TWriter;

// Limit of every vector's Count: one below the Integer limit, so that Capacity, an Integer too,
// can stay above it. Point vectors keep two scratch entries past Count and stop two values earlier.
inline constexpr int MaxVectorCount = std::numeric_limits<int>::max() - 1;
// Limit of the storage a vector takes ahead of its values (1 GiB of doubles): of Increment, and of
// a Capacity that a form file or the inspector asks for before any value is there.
inline constexpr int MaxVectorStep = 1 << 27;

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
    // Values 0 .. Count - 1 in one block, for a pass that reads them all; valid until the vector
    // changes.
    std::span<const double> Contents() const { return {FValues.data(), static_cast<std::size_t>(FCount)}; }
    // Stores Value at i, extending Count to i + 1 when i >= Count (values in between keep what the
    // storage held).
    virtual void SetValue(int i, double Value);
    // Makes room for n values (growing by Increment) and raises Count to n when it is below.
    void CheckCount(int n) {
        if (n >= 0 && n < FCapacity) {  // room is there: the common case
            if (n > FCount) FCount = n;
            return;
        }
        GrowCount(n);
    }

    [[noreturn]] static void RaiseIndexError(int i);
    [[noreturn]] static void RaiseOutOfMemory();

protected:
    // A vector may hold tens of millions of values.
    using ValueStore = std::vector<double, LargePageAllocator<double>>;

    int FCount = 0;
    int FCapacity = 0;
    int FIncrement = 50;
    ValueStore FValues;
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
    // Taken only when above 50; held to MaxVectorStep.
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

// A vector whose value i is one numeric field of the i-th record of a dataset. It reloads all
// values when the dataset opens or a record is posted, reporting (-1, True); copies the value of
// the record being edited on every change, reporting (i, False); and, when it was loaded from a
// form file, removes the value of a record about to be deleted, reporting (i, True) before Count
// drops. A null field ends the vector: the records after it are not loaded.
//
// It never moves the dataset's cursor while the user edits or deletes: it finds a record's value
// through the record numbers it saw at the last load. Its deletion handler is one of the
// dataset's subscribers, removed when the vector goes or turns to another dataset; the
// application's own before-delete handler runs before it.
class TZyDBVector : public TZyCustomRealVector {
public:
    explicit TZyDBVector(TComponent* AOwner);
    ~TZyDBVector() override;

    const std::string& DataField() const { return FDataLink.FieldName(); }
    // A name that the open dataset lacks raises EDatabaseError and changes nothing, and so does
    // opening the dataset with such a name set. A field that cannot be read as numbers raises and
    // leaves the values as they were.
    void SetDataField(const std::string& Value);
    TDataSource* DataSource() const { return FDataLink.DataSource(); }
    void SetDataSource(TDataSource* Value);
    TFieldDataLink* GetDataLink() { return &FDataLink; }
    TField* GetField() const { return FDataLink.Field(); }
    int FirstRecNo() const { return FFirstRecNo; }

    // Full reload. A record whose field is no number ends the values as a null does; its error
    // passes on after the listeners heard (-1, True), the controls enabled again. Any other
    // failure leaves the values as they were.
    void UpdateVector(TObject* Sender);
    // Copies the field of the record being edited or inserted.
    void RecordChanged(TObject* Sender);
    // The index of the record with that number: RecNo - FirstRecNo on a sequenced dataset, else
    // its place at the last load (the dataset's record count when it was not loaded).
    int FindIdx(int RecNo) const;
    // Stores the field's value at the record's index and reports it. An index beyond the values,
    // or at their end after a load that stopped at a null, is left to the next reload.
    void SetRecord(int RecNo);
    void BeforeDelete(TDataSet* DataSet);

protected:
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    void ActiveChanged(TObject* Sender);
    void RecordsWritten(TObject* Sender);
    bool EndedTheLoad(int RecNo) const;
    TDataSet* LinkedDataSet() const;
    // Follows the link's dataset: free notices from it, and the deletion hook when wanted.
    void WatchDataSet();
    void Reload(bool KeepOnFailure);
    std::exception_ptr LoadValues(TDataSet* DataSet, TField* Field, int& FirstRecNo, bool KeepOnFailure);
    void FinishReload(int RecNo, int FirstRecNo);

    TFieldDataLink FDataLink;
    int FFirstRecNo = 0;
    // The record number of each value, taken at the load, where record numbers are no positions.
    std::vector<int> FRecNos;
    // A reload reads into this storage first, so that a failure leaves the values as they were;
    // afterwards it holds the former values' storage for the next reload.
    ValueStore FSpare;
    // The last load reached the end of the dataset (no null stopped it); else the record number of
    // the record whose null stopped it, and whether that record is being deleted.
    bool FLoadedToEnd = false;
    int FStopRecNo = 0;
    bool FReloadAfterDelete = false;
    bool FHookDeletions = false;
    TDataSet* FWatched = nullptr;
    bool FHooked = false;
    // The dataset whose controls a running reload disabled; cleared when it goes.
    TDataSet* FReloading = nullptr;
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
    // Whether Count can become n without the storage growing.
    bool HasRoomFor(int n) const { return std::int64_t{n} + Spare < FCapacity; }

    // For an owner that can compute its items again: frees the storage, while Count and Capacity
    // go on following SetCount and CheckCount as if it were there. Until RestoreStorage brings it
    // back (items of value zero), only those four and Clear may be used.
    void ReleaseStorage() { decltype(FItems)().swap(FItems); }
    void RestoreStorage();
    bool HoldsStorage() const { return !FItems.empty(); }

protected:
    void Grow(int n);

    int FCount = 0;
    int FCapacity = 0;
    int FIncrement = 50;
    std::vector<Item, LargePageAllocator<Item>> FItems;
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
    // Entries 0 .. Count - 1 in place, for filling many at once.
    int* Values() { return FItems.data(); }
    const int* Values() const { return FItems.data(); }
};

extern template class GrowingArray<TPoint, 2>;
extern template class GrowingArray<int, 0>;
