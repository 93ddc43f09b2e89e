#include "core/ZyVector.h"

#include <algorithm>
#include <limits>
#include <new>

#include "platform/classes/filer.h"
#include "platform/classes/typeinfo.h"

namespace {

constexpr int kMinIncrement = 50;

const TClassInfo* const customRealVectorClass = RegisterClass<TZyCustomRealVector, TComponent>();

// A form file or the inspector asks for storage with no values behind it: no more than MaxVectorStep.
void SetPublishedCapacity(TZyRealVector& Vector, int n) {
    if (n > Vector.Count() && n > MaxVectorStep) TZyCustomRealVector::RaiseIndexError(n);
    Vector.SetCapacity(n);
}

const TClassInfo* const realVectorClass = RegisterClass<TZyRealVector, TZyCustomRealVector>([](auto& c) {
    c.Property("PersistentValues", &TZyRealVector::PersistentValues, &TZyRealVector::SetPersistentValues);
    c.Property("Capacity", &TZyRealVector::Capacity, &SetPublishedCapacity);
    c.Property("Increment", &TZyRealVector::Increment, &TZyRealVector::SetIncrement);
});

const TClassInfo* const liveVectorClass = RegisterClass<TZyLiveVector, TZyRealVector>();

// Room for n values plus the growth step and the scratch entries, at most the Integer limit;
// summed in 64 bits so that nothing overflows on the way.
int GrownCapacity(int n, int increment, int spare) {
    const std::int64_t wanted = std::int64_t{n} + increment + spare;
    return static_cast<int>(std::min<std::int64_t>(wanted, std::numeric_limits<int>::max()));
}

// Indexes a vector with Spare scratch entries may write, and counts it may take.
void CheckIndex(int i, int spare = 0) {
    if (i < 0 || i >= MaxVectorCount - spare) TZyCustomRealVector::RaiseIndexError(i);
}

void CheckNewCount(int n, int spare = 0) {
    if (n < 0 || n > MaxVectorCount - spare) TZyCustomRealVector::RaiseIndexError(n);
}

// Store takes n elements (Reserve: room for them). Memory that cannot be had raises EOutOfMemory;
// the store then stays as it was, as a vector does when its allocation fails.
enum class Room { Resize, Reserve };

template <class Store>
void Resize(Store& store, int n, Room room = Room::Resize) {
    try {
        if (room == Room::Reserve) store.reserve(static_cast<std::size_t>(n));
        else store.resize(static_cast<std::size_t>(n));
    } catch (const std::bad_alloc&) {
        TZyCustomRealVector::RaiseOutOfMemory();
    }
}

}  // namespace

// ---- listeners ---------------------------------------------------------------------------------

class TZyValueIChangedList::PassScope {
public:
    explicit PassScope(TZyValueIChangedList& list) : FList(list) { ++FList.FPassDepth; }
    ~PassScope() {
        if (--FList.FPassDepth == 0 && static_cast<int>(FList.FEntries.size()) != FList.FLive) FList.CloseGaps();
    }
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;

private:
    TZyValueIChangedList& FList;
};

TZyValueIChangedEvent TZyValueIChangedList::Items(int Index) const {
    if (Index < 0 || Index >= FLive) throw EListError(Format("List index out of bounds (%d)", {Index}));
    int seen = -1;
    for (const TZyValueIChangedEvent& e : FEntries)
        if (e && ++seen == Index) return e;
    return {};
}

void TZyValueIChangedList::Add(const TZyValueIChangedEvent& E) {
    if (!E) return;
    Remove(E);
    FEntries.push_back(E);
    ++FLive;
}

void TZyValueIChangedList::Remove(const TZyValueIChangedEvent& E) {
    if (!E) return;
    const auto found = std::find(FEntries.begin(), FEntries.end(), E);
    if (found == FEntries.end()) return;
    if (FPassDepth > 0) *found = TZyValueIChangedEvent();  // a running pass skips it from now on
    else FEntries.erase(found);
    --FLive;
}

void TZyValueIChangedList::Clear() {
    if (FPassDepth > 0) std::fill(FEntries.begin(), FEntries.end(), TZyValueIChangedEvent());
    else FEntries.clear();
    FLive = 0;
}

void TZyValueIChangedList::Notify(int i, bool WasDeleted) {
    PassScope pass(*this);
    // Entries appended during the pass lie beyond the count taken here.
    const std::size_t registered = FEntries.size();
    for (std::size_t k = 0; k < registered; ++k) {
        const TZyValueIChangedEvent listener = FEntries[k];  // a copy: the array may grow meanwhile
        if (listener) listener(i, WasDeleted);
    }
}

void TZyValueIChangedList::CloseGaps() {
    std::erase_if(FEntries, [](const TZyValueIChangedEvent& e) { return !e; });
}

// ---- real vectors ------------------------------------------------------------------------------

TZyCustomRealVector::TZyCustomRealVector(TComponent* AOwner) : TComponent(AOwner) { Reallocate(FIncrement); }

// The removal notices go out while the values and the listener list still exist, so a series
// that lets go of this vector may still remove its handler.
TZyCustomRealVector::~TZyCustomRealVector() { TearDown(); }

void TZyCustomRealVector::RaiseIndexError(int i) { throw ERangeError(Format("i=%d index out of range", {i})); }

void TZyCustomRealVector::RaiseOutOfMemory() { throw EOutOfMemory(SOutOfMemory); }

void TZyCustomRealVector::Reallocate(int NewCapacity) {
    Resize(FValues, NewCapacity);
    FCapacity = NewCapacity;
}

void TZyCustomRealVector::GrowCount(int n) {
    CheckNewCount(n);
    if (n >= FCapacity) Reallocate(GrownCapacity(n, FIncrement, 0));
    if (n >= FCount) FCount = n;
}

void TZyCustomRealVector::SetValue(int i, double Value) {
    CheckIndex(i);
    CheckCount(i + 1);
    FValues[static_cast<std::size_t>(i)] = Value;
}

int TZyRealVector::Add(double Value) {
    FreeGuard guard(this);  // a listener may free this vector; that waits until the value is in
    CheckCount(FCount + 1);
    SetValue(FCount - 1, Value);
    return FCount;
}

void TZyRealVector::Clear() { FCount = 0; }

void TZyRealVector::Delete(int i) {
    if (i < 0 || i >= FCount) return;
    std::copy(FValues.begin() + i + 1, FValues.begin() + FCount, FValues.begin() + i);
    --FCount;
}

void TZyRealVector::Insert(int i, double Value) {
    if (i < 0 || i >= FCount) return;
    FreeGuard guard(this);
    CheckCount(FCount + 1);
    std::copy_backward(FValues.begin() + i, FValues.begin() + FCount - 1, FValues.begin() + FCount);
    SetValue(i, Value);
}

void TZyRealVector::SetCapacity(int n) {
    if (n <= FCount) return;
    CheckNewCount(n);
    // Room for the growth step too, so that filling the vector to n values does not move every
    // value once more when Capacity has to step past Count.
    Resize(FValues, GrownCapacity(n, FIncrement, 0), Room::Reserve);
    Reallocate(n);
}

void TZyRealVector::SetIncrement(int n) {
    if (n > kMinIncrement) FIncrement = std::min(n, MaxVectorStep);
}

void TZyRealVector::LoadVariables(TReader* Reader) {
    Reader->ReadListBegin();
    try {
        while (!Reader->EndOfList()) SetValue(FCount, Reader->ReadFloat());
    } catch (...) {
        // The list end is read in every case; the fault that stopped the list is what passes on.
        try {
            Reader->ReadListEnd();
        } catch (...) {}
        throw;
    }
    Reader->ReadListEnd();
}

void TZyRealVector::StoreVariables(TWriter* Writer) {
    Writer->WriteListBegin();
    if (FPersistentValues)
        for (int i = 0; i < FCount; ++i) Writer->WriteFloat(FValues[static_cast<std::size_t>(i)]);
    Writer->WriteListEnd();
}

void TZyRealVector::DefineProperties(TFiler* Filer) {
    TZyCustomRealVector::DefineProperties(Filer);
    Filer->DefineProperty("Values", TReaderProc(this, &TZyRealVector::LoadVariables),
                          TWriterProc(this, &TZyRealVector::StoreVariables), FPersistentValues);
}

// A listener that frees the vector during a pass gets it freed when the pass is over.
void TZyLiveVector::SetValue(int i, double Value) {
    FreeGuard guard(this);
    TZyRealVector::SetValue(i, Value);
    FChangedList.Notify(i, false);
}

void TZyLiveVector::Clear() {
    FreeGuard guard(this);
    FChangedList.Notify(-1, true);
    FCount = 0;
}

void TZyLiveVector::Delete(int i) {
    if (i < 0 || i >= FCount) return;
    FreeGuard guard(this);
    std::copy(FValues.begin() + i + 1, FValues.begin() + FCount, FValues.begin() + i);
    FChangedList.Notify(i, true);
    // A listener may have changed the vector meanwhile; Count never goes below zero.
    FCount = std::max(0, FCount - 1);
}

// ---- point and integer vectors -----------------------------------------------------------------

template <class Item, int Spare>
GrowingArray<Item, Spare>::GrowingArray(int Increment)
    : FIncrement(Increment < 1 ? kMinIncrement : std::min(Increment, MaxVectorStep)) {
    const int capacity = std::max(FIncrement, Spare + 1);
    Resize(FItems, capacity);
    FCapacity = capacity;
}

template <class Item, int Spare>
void GrowingArray<Item, Spare>::RestoreStorage() {
    if (!HoldsStorage()) Resize(FItems, FCapacity);
}

template <class Item, int Spare>
void GrowingArray<Item, Spare>::Grow(int n) {
    CheckNewCount(n, Spare);
    if (HasRoomFor(n)) return;
    const int capacity = GrownCapacity(n, FIncrement, Spare);
    if (HoldsStorage()) Resize(FItems, capacity);
    FCapacity = capacity;
}

template <class Item, int Spare>
void GrowingArray<Item, Spare>::CheckCount(int n) {
    Grow(n);
    if (n >= FCount) FCount = n;
}

template <class Item, int Spare>
void GrowingArray<Item, Spare>::SetCount(int n) {
    Grow(n);
    FCount = n;
}

template <class Item, int Spare>
void GrowingArray<Item, Spare>::SetValue(int i, Item Value) {
    CheckIndex(i, Spare);
    CheckCount(i + 1);
    FItems[static_cast<std::size_t>(i)] = Value;
}

template <class Item, int Spare>
int GrowingArray<Item, Spare>::Add(Item Value) {
    CheckCount(FCount + 1);
    FItems[static_cast<std::size_t>(FCount - 1)] = Value;
    return FCount;
}

template class GrowingArray<TPoint, 2>;
template class GrowingArray<int, 0>;

TPoint* TZyPointVector::GetPointer(int i) {
    if (i < 0 || i > FCount + 1) TZyCustomRealVector::RaiseIndexError(i);
    return &FItems[static_cast<std::size_t>(i)];
}
