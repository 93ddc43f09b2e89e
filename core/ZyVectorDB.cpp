// The dataset vector of ZyVector.h.

#include <algorithm>
#include <exception>
#include <limits>
#include <new>

#include "core/ZyVector.h"
#include "platform/classes/application.h"
#include "platform/classes/typeinfo.h"
#include "platform/rtl/exceptions.h"

namespace {

const TClassInfo* const dbVectorClass = RegisterClass<TZyDBVector, TZyCustomRealVector>([](auto& c) {
    c.Property("DataField", &TZyDBVector::DataField, &TZyDBVector::SetDataField);
    c.Property("DataSource", &TZyDBVector::DataSource, &TZyDBVector::SetDataSource);
});

}  // namespace

TZyDBVector::TZyDBVector(TComponent* AOwner) : TZyCustomRealVector(AOwner) {
    FDataLink.SetControl(this);
    FDataLink.OnDataChange = TNotifyEvent(this, &TZyDBVector::RecordChanged);
    FDataLink.OnUpdateData = TNotifyEvent(this, &TZyDBVector::RecordsWritten);
    FDataLink.OnActiveChange = TNotifyEvent(this, &TZyDBVector::ActiveChanged);
}

TZyDBVector::~TZyDBVector() {
    TearDown();
    FDataLink.SetDataSource(nullptr);
    FHookDeletions = false;
    WatchDataSet();
}

// ---- binding -----------------------------------------------------------------------------------

void TZyDBVector::SetDataField(const std::string& Value) {
    FDataLink.SetFieldName(Value);
    Reload(true);
}

void TZyDBVector::SetDataSource(TDataSource* Value) {
    if (!(FDataLink.DataSourceFixed() && ComponentState().Contains(csLoading))) {
        TDataSource* old = FDataLink.DataSource();
        if (old != nullptr && old != Value) RemoveFreeNotification(old);
        FDataLink.SetDataSource(Value);
    }
    WatchDataSet();
    if (Value != nullptr) {
        UpdateVector(this);
        FreeNotification(Value);
    }
}

void TZyDBVector::Loaded() {
    TZyCustomRealVector::Loaded();
    FHookDeletions = true;
    WatchDataSet();
}

void TZyDBVector::Notification(TComponent* AComponent, TOperation Operation) {
    TZyCustomRealVector::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FReloading) FReloading = nullptr;
    if (AComponent == FWatched) {
        FWatched = nullptr;  // its subscriber list goes with it
        FHooked = false;
    }
    if (AComponent == DataSource()) SetDataSource(nullptr);
}

TDataSet* TZyDBVector::LinkedDataSet() const { return FDataLink.DataSet(); }

void TZyDBVector::WatchDataSet() {
    const TDataSetNotifyEvent hook(this, &TZyDBVector::BeforeDelete);
    TDataSet* target = ComponentState().Contains(csDestroying) ? nullptr : LinkedDataSet();
    if (target != FWatched) {
        if (FWatched != nullptr) {
            if (FHooked) FWatched->RemoveBeforeDeleteHandler(hook);
            if (FWatched != FReloading) RemoveFreeNotification(FWatched);
        }
        FHooked = false;
        FWatched = target;
        if (FWatched != nullptr) FreeNotification(FWatched);
    }
    const bool wanted = FHookDeletions && FWatched != nullptr;
    if (FWatched == nullptr || wanted == FHooked) return;
    if (wanted) FWatched->AddBeforeDeleteHandler(hook);
    else FWatched->RemoveBeforeDeleteHandler(hook);
    FHooked = wanted;
}

void TZyDBVector::ActiveChanged(TObject* Sender) {
    WatchDataSet();
    UpdateVector(Sender);
}

// The records are written already: a value the reload cannot read is reported, not raised, so
// that no caller takes the post for failed and writes the record again.
void TZyDBVector::RecordsWritten(TObject* Sender) {
    try {
        UpdateVector(Sender);
    } catch (const Exception&) {
        Application()->HandleException(this);
    }
}

// ---- reloading ---------------------------------------------------------------------------------

void TZyDBVector::UpdateVector(TObject*) { Reload(false); }

void TZyDBVector::Reload(bool KeepOnFailure) {
    TDataSet* dataSet = LinkedDataSet();
    TField* field = GetField();
    if (dataSet == nullptr || !dataSet->Active() || field == nullptr || dataSet->ControlsDisabled()) return;
    FreeGuard guard(this);
    WatchDataSet();
    FReloading = dataSet;
    dataSet->DisableControls();
    const int recNo = dataSet->RecNo();
    int firstRecNo = FFirstRecNo;
    std::exception_ptr unreadable;
    try {
        unreadable = LoadValues(dataSet, field, firstRecNo, KeepOnFailure);
    } catch (const std::bad_alloc&) {
        FinishReload(recNo, firstRecNo);
        RaiseOutOfMemory();
    } catch (...) {
        FinishReload(recNo, firstRecNo);
        throw;
    }
    FinishReload(recNo, firstRecNo);
    if (unreadable) std::rethrow_exception(unreadable);
}

// Reads into new storage first: a failure that keeps the values leaves them as they were. A
// record that cannot be read ends the load as a null does, so that the values still are those of
// the records before it (a deletion or edit finds its index); its error is answered.
std::exception_ptr TZyDBVector::LoadValues(TDataSet* DataSet, TField* Field, int& FirstRecNo, bool KeepOnFailure) {
    DataSet->First();
    FirstRecNo = DataSet->RecNo();
    // Record numbers are kept where they are no positions (see FindIdx).
    const bool keepRecNos = !DataSet->IsSequenced();
    const std::size_t room = static_cast<std::size_t>(DataSet->RecordCount()) + static_cast<std::size_t>(FIncrement);
    // The storage of the load before last: a reload of a large table reuses it.
    ValueStore values = std::move(FSpare);
    values.clear();
    std::vector<int> recNos;
    values.reserve(room);
    if (keepRecNos) recNos.reserve(room);
    std::exception_ptr unreadable;
    while (!DataSet->Eof() && !Field->DisplayTextEmpty()) {
        if (values.size() >= static_cast<std::size_t>(MaxVectorCount)) RaiseIndexError(MaxVectorCount);
        double value = 0;
        try {
            value = Field->AsFloat();
        } catch (...) {
            if (KeepOnFailure) throw;
            unreadable = std::current_exception();
            break;
        }
        values.push_back(value);
        if (keepRecNos) recNos.push_back(DataSet->RecNo());
        DataSet->Next();
    }
    const bool toEnd = DataSet->Eof();
    const int count = static_cast<int>(values.size());
    const std::size_t grown = std::min(values.size() + static_cast<std::size_t>(FIncrement),
                                       static_cast<std::size_t>(std::numeric_limits<int>::max()));
    values.resize(std::max(grown, static_cast<std::size_t>(FCapacity)));
    FValues.swap(values);
    FSpare = std::move(values);
    FCapacity = static_cast<int>(FValues.size());
    FCount = count;
    FRecNos.swap(recNos);
    FLoadedToEnd = toEnd;
    FStopRecNo = toEnd ? 0 : DataSet->RecNo();
    FReloadAfterDelete = false;
    FFirstRecNo = FirstRecNo;
    return unreadable;
}

// Back to the record the user was on, then the notice, and the controls enabled in every case.
void TZyDBVector::FinishReload(int RecNo, int FirstRecNo) {
    try {
        if (FReloading != nullptr) {
            if (RecNo > FirstRecNo) FReloading->SetRecNo(RecNo);
            else FReloading->First();
        }
        FChangedList.Notify(-1, true);
    } catch (...) {
        if (TDataSet* dataSet = std::exchange(FReloading, nullptr)) dataSet->EnableControls();
        throw;
    }
    if (TDataSet* dataSet = std::exchange(FReloading, nullptr)) dataSet->EnableControls();
}

// ---- following edits and deletions -------------------------------------------------------------

void TZyDBVector::RecordChanged(TObject* Sender) {
    TDataSet* dataSet = LinkedDataSet();
    if (dataSet == nullptr || !dataSet->Active() || GetField() == nullptr) return;
    // The record whose null ended the load is gone: the values behind it come in now.
    if (FReloadAfterDelete && dataSet->State() == dsBrowse && !dataSet->ControlsDisabled()) {
        // Once: a load that fails ends in a notice of its own, which must not try again. The
        // record is deleted already, so a failure is reported as after a post.
        FReloadAfterDelete = false;
        RecordsWritten(Sender);
        return;
    }
    if (!dataSet->Modified()) return;
    if (dataSet->State() == dsEdit || dataSet->State() == dsInsert) SetRecord(dataSet->RecNo());
}

int TZyDBVector::FindIdx(int RecNo) const {
    TDataSet* dataSet = LinkedDataSet();
    if (dataSet != nullptr && dataSet->IsSequenced()) return RecNo - FFirstRecNo;
    const auto found = std::find(FRecNos.begin(), FRecNos.end(), RecNo);
    if (found != FRecNos.end()) return static_cast<int>(found - FRecNos.begin());
    return dataSet != nullptr ? dataSet->RecordCount() : FCount;
}

void TZyDBVector::SetRecord(int RecNo) {
    TDataSet* dataSet = LinkedDataSet();
    TField* field = GetField();
    if (dataSet == nullptr || field == nullptr) return;
    const int i = RecNo < 0 ? dataSet->RecordCount() : FindIdx(RecNo);
    if (i < 0 || i > FCount || (i == FCount && !FLoadedToEnd)) return;
    const double value = field->AsFloat();
    FreeGuard guard(this);
    if (i == FCount && FRecNos.size() == static_cast<std::size_t>(FCount)) FRecNos.push_back(RecNo);
    CheckCount(i + 1);
    FValues[static_cast<std::size_t>(i)] = value;
    FChangedList.Notify(i, false);
}

// Whether the record of that number is the one whose null ended the last load.
bool TZyDBVector::EndedTheLoad(int RecNo) const {
    if (FLoadedToEnd) return false;
    TDataSet* dataSet = LinkedDataSet();
    // Positions shift with deletions before it; a record number that is no position stays.
    if (dataSet != nullptr && dataSet->IsSequenced()) return FindIdx(RecNo) == FCount;
    return RecNo == FStopRecNo;
}

void TZyDBVector::BeforeDelete(TDataSet* DataSet) {
    if (EndedTheLoad(DataSet->RecNo())) FReloadAfterDelete = true;
    const int i = FindIdx(DataSet->RecNo());
    if (i < 0 || i >= FCount) return;
    FreeGuard guard(this);
    std::copy(FValues.begin() + i + 1, FValues.begin() + FCount, FValues.begin() + i);
    if (static_cast<std::size_t>(i) < FRecNos.size()) FRecNos.erase(FRecNos.begin() + i);
    FChangedList.Notify(i, true);
    FCount = std::max(0, FCount - 1);
}
