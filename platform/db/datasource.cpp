/*
 * Registers TDataSource with a DataSet property and connects a dataset to its data links. A source
 * registers with its dataset and asks for free notification, so Notification detaches it when the
 * dataset is removed. The dataset calls the source's DataEvent, which turns each event into
 * ActiveChanged, RecordChanged or UpdateData on every link still attached. TFieldDataLink narrows
 * this to one field by name and forwards to its OnActiveChange, OnDataChange and OnUpdateData
 * handlers with its control.
 */
#include "platform/db/datasource.h"

#include <algorithm>

#include "platform/classes/typeinfo.h"
#include "platform/rtl/exceptions.h"

namespace {

const TClassInfo* const dataSourceClass = RegisterClass<TDataSource, TComponent>(
    [](auto& c) { c.Property("DataSet", &TDataSource::DataSet, &TDataSource::SetDataSet); });

bool Contains(const std::vector<TDataLink*>& list, TDataLink* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

// ---- data source -------------------------------------------------------------------------------

TDataSource::~TDataSource() {
    TearDown();
    if (FDataSet != nullptr) FDataSet->RemoveDataSource(this);
    // Links are detached by hand so that a link destroyed later does not call RemoveLink on this
    // freed source.
    for (TDataLink* link : FLinks) link->FDataSource = nullptr;
}

void TDataSource::SetDataSet(TDataSet* Value) {
    if (Value == FDataSet) return;
    if (FDataSet != nullptr) {
        FDataSet->RemoveDataSource(this);
        RemoveFreeNotification(FDataSet);
    }
    FDataSet = Value;
    if (FDataSet != nullptr) {
        FDataSet->AddDataSource(this);
        FreeNotification(FDataSet);
    }
    // Links hear an active change on every switch, including a switch to no dataset, so bound
    // controls refresh.
    DataEvent(deActiveChange, nullptr);
}

void TDataSource::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FDataSet) SetDataSet(nullptr);
}

void TDataSource::AddLink(TDataLink* Link) {
    if (!Contains(FLinks, Link)) FLinks.push_back(Link);
}

void TDataSource::RemoveLink(TDataLink* Link) { std::erase(FLinks, Link); }

void TDataSource::DataEvent(TDataEvent Event, TField* Field) {
    // A handler may free a control and its link; only links still attached are called.
    const std::vector<TDataLink*> links = FLinks;
    // Every link hears an opening or closing, also after one of them raised.
    FirstError error;
    for (TDataLink* link : links) {
        if (!Contains(FLinks, link)) continue;
        switch (Event) {
            case deActiveChange: error.Run([link] { link->ActiveChanged(); }); break;
            case deFieldChange: link->RecordChanged(Field); break;
            // A whole-record change reaches links with a null field, which every field link treats
            // as its own.
            case deDataChange: link->RecordChanged(nullptr); break;
            case deUpdateData: link->UpdateData(); break;
        }
    }
    error.Rethrow();
}

// ---- data links --------------------------------------------------------------------------------

TDataLink::~TDataLink() {
    if (FDataSource != nullptr) FDataSource->RemoveLink(this);
}

void TDataLink::SetDataSource(TDataSource* Value) {
    if (Value == FDataSource) return;
    if (FDataSource != nullptr) FDataSource->RemoveLink(this);
    FDataSource = Value;
    if (FDataSource != nullptr) FDataSource->AddLink(this);
}

void TFieldDataLink::SetFieldName(const std::string& Value) {
    // Validation comes before assignment, so a missing name raises and the old name stays.
    if (Active() && !Value.empty()) DataSet()->FieldByName(Value);  // raises for a missing field
    FFieldName = Value;
}

TField* TFieldDataLink::Field() const {
    return Active() && !FFieldName.empty() ? DataSet()->FindField(FFieldName) : nullptr;
}

void TFieldDataLink::Fire(const TNotifyEvent& Event) {
    if (Event) Event(FControl);
}

// As when the name is set on an open dataset, a name the dataset lacks is an error.
void TFieldDataLink::ActiveChanged() {
    // A missing name raises before OnActiveChange, so that control is not told of the opening.
    if (Active() && !FFieldName.empty()) DataSet()->FieldByName(FFieldName);
    Fire(OnActiveChange);
}

void TFieldDataLink::RecordChanged(TField* Field) {
    // A change to field Price fires OnDataChange on a link bound to Price but not on one bound to
    // Name; a null field fires on both.
    if (Field == nullptr || Field == this->Field()) Fire(OnDataChange);
}

void TFieldDataLink::UpdateData() { Fire(OnUpdateData); }
