#pragma once
// TDataSource connects a dataset to the data links of bound controls; TFieldDataLink binds one
// control to one field.

#include <string>
#include <vector>

#include "platform/classes/component.h"
#include "platform/db/dataset.h"
#include "platform/rtl/delegate.h"

class TDataLink;

class TDataSource : public TComponent {
public:
    explicit TDataSource(TComponent* AOwner) : TComponent(AOwner) {}
    ~TDataSource() override;

    TDataSet* DataSet() const { return FDataSet; }
    // The links hear an active change; the first error one of them raises passes on after all
    // have heard it, the dataset set.
    void SetDataSet(TDataSet* Value);

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TDataSet;
    friend class TDataLink;
    void DataEvent(TDataEvent Event, TField* Field);
    void AddLink(TDataLink* Link);
    void RemoveLink(TDataLink* Link);

    TDataSet* FDataSet = nullptr;
    std::vector<TDataLink*> FLinks;
};

// The part of a bound control that listens to a data source.
class TDataLink : public TObject {
public:
    TDataLink() = default;
    ~TDataLink() override;

    TDataSource* DataSource() const { return FDataSource; }
    // The control that sets it acts on the change itself: no active change is sent.
    void SetDataSource(TDataSource* Value);
    // Set by a control whose source may not change (a dataset's own link, say).
    bool DataSourceFixed() const { return FDataSourceFixed; }
    void SetDataSourceFixed(bool Value) { FDataSourceFixed = Value; }
    TDataSet* DataSet() const { return FDataSource != nullptr ? FDataSource->DataSet() : nullptr; }
    // A source with an open dataset is attached.
    bool Active() const { return DataSet() != nullptr && DataSet()->Active(); }

protected:
    friend class TDataSource;
    virtual void ActiveChanged() {}
    // Field is the field that changed, or nullptr when the record or the records changed.
    virtual void RecordChanged(TField* /*Field*/) {}
    virtual void UpdateData() {}

private:
    TDataSource* FDataSource = nullptr;
    bool FDataSourceFixed = false;
};

class TFieldDataLink : public TDataLink {
public:
    TComponent* Control() const { return FControl; }
    void SetControl(TComponent* Value) { FControl = Value; }
    const std::string& FieldName() const { return FFieldName; }
    // On an open dataset the name must be one of its fields (EDatabaseError, name unchanged).
    void SetFieldName(const std::string& Value);
    // The field of that name while the dataset is open, else nullptr.
    TField* Field() const;

    // Another record, the records, or this link's field changed.
    TNotifyEvent OnDataChange;
    // A Post completed (in browse state), a modified record was cancelled, or a deletion failed
    // after its handlers ran: the records are to be reread.
    TNotifyEvent OnUpdateData;
    // The dataset opened or closed, or the source got another dataset. Before it, a field name
    // that the open dataset lacks raises EDatabaseError (so Open fails, see TDataSet::SetActive).
    TNotifyEvent OnActiveChange;

protected:
    void ActiveChanged() override;
    void RecordChanged(TField* Field) override;
    void UpdateData() override;

private:
    void Fire(const TNotifyEvent& Event);

    TComponent* FControl = nullptr;
    std::string FFieldName;
};
