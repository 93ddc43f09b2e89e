#pragma once
// TDataSet: records with a cursor, read through its fields, changed through an edit buffer.
//
// The records are held in memory, one column per field, each with a key of the subclass' own (a
// row id, a record number). A subclass fills them when it opens and writes every change through
// before the records change: when its write fails, the dataset stays as it was (still in edit or
// insert state after a failed Post) and the error passes on.
//
// Bound controls hear of changes through data sources (datasource.h). While the controls are
// disabled they hear nothing; what they missed arrives when the last EnableControls comes.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/component.h"
#include "platform/db/column.h"
#include "platform/db/field.h"
#include "platform/rtl/delegate.h"

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

// What a dataset tells its data sources.
enum TDataEvent {
    deFieldChange,   // a field of the edited record changed
    deDataChange,    // another record is current, or the records changed
    deUpdateData,    // a Post completed, or a modified record was cancelled: bound controls reread the records
    deActiveChange,  // opened or closed
};

class TDataSet;
class TDataSource;

// A field as the dataset defines it, known also while it is closed.
struct TFieldDef {
    std::string Name;
    TFieldType DataType = ftUnknown;
};
using TDataSetNotifyEvent = TDelegate<void(TDataSet* DataSet)>;

class TDataSet : public TComponent {
public:
    explicit TDataSet(TComponent* AOwner) : TComponent(AOwner) {}
    ~TDataSet() override;

    bool Active() const { return FState != dsInactive; }
    // A bound control that raises on hearing of the opening refuses it: the dataset closes again
    // and the error passes on.
    void SetActive(bool Value);
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }
    TDataSetState State() const { return FState; }

    // Navigation ends an edit first: a modified record is posted, an unmodified one cancelled.
    void First();
    void Next();
    // True after Next went past the last record, or when there is none.
    bool Eof() const { return FEof; }
    // The current record's number: its position from 1 on a sequenced dataset, 0 without
    // records, -1 while a record is being inserted.
    int RecNo() const;
    // Moves to the record of that number; nothing when there is none.
    void SetRecNo(int Value);
    // Whether record numbers are positions.
    virtual bool IsSequenced() const { return true; }
    // The stored records; a record being inserted is not among them yet.
    int RecordCount() const { return static_cast<int>(FKeys.size()); }
    // A field of the edited or inserted record was written.
    bool Modified() const { return FModified; }
    virtual bool CanModify() const { return true; }

    void Edit();
    // A new record before the current one; Append: at the end.
    void Insert();
    void Append();
    // The record goes where the store puts it (see KeysOrderRecords); the cursor follows it.
    void Post();
    // Drops the edit; bound controls reread the records when a field had been written.
    void Cancel();
    // Deletes the current record (cancels an insertion). The before-delete handlers run first:
    // OnBeforeDelete, then those added with AddBeforeDeleteHandler in their order; an exception
    // from one stops the deletion.
    void Delete();

    // Nest: the controls hear again after as many EnableControls.
    void DisableControls() { ++FDisableCount; }
    void EnableControls();
    bool ControlsDisabled() const { return FDisableCount > 0; }

    int FieldCount() const { return static_cast<int>(FFields.size()); }
    TField* Fields(int Index) const;
    // Case-insensitive; nullptr when there is none. FieldByName raises EDatabaseError.
    TField* FindField(std::string_view FieldName) const;
    TField* FieldByName(std::string_view FieldName) const;
    // The fields the dataset has, or would have once opened (read from its store, which may
    // raise its own errors; nothing is opened but a connection).
    std::vector<TFieldDef> FieldDefs();

    TDataSetNotifyEvent OnBeforeDelete;
    // Subscribers beside the application's handler, each at most once; one removed while the
    // handlers run is not called afterwards.
    void AddBeforeDeleteHandler(const TDataSetNotifyEvent& Handler);
    void RemoveBeforeDeleteHandler(const TDataSetNotifyEvent& Handler);

    // The value of a field on the current record (the edit buffer while editing or inserting);
    // null without a current record.
    TFieldValue FieldValue(int FieldNo) const;
    // A bound control that raises on hearing of the change refuses the value: the edit buffer
    // keeps what it held, and the error passes on.
    void SetFieldValue(int FieldNo, TFieldValue Value);

protected:
    // Defines the fields (when the subclass does so on opening) and fills the records.
    virtual void InternalOpen() = 0;
    // Releases what InternalOpen acquired; the base then forgets the records unless
    // KeepsRecordsWhenClosed.
    virtual void InternalClose() {}
    virtual bool KeepsRecordsWhenClosed() const { return false; }
    // The fields a closed dataset without fields would define on opening.
    virtual std::vector<TFieldDef> ReadFieldDefs() { return {}; }
    // The records are held in ascending key order: a posted record whose key changed moves to its
    // place (an insertion too, wherever it was begun).
    virtual bool KeysOrderRecords() const { return false; }
    // Writes Buffer through: Row is the stored record that was edited, or -1 for a new one, whose
    // Key the subclass sets (an edit may change it too). Changed tells which fields were written.
    // It may update Buffer (the values the store kept). Raises when the write fails, leaving
    // nothing written.
    virtual void InternalPost(int Row, std::vector<TFieldValue>& Buffer, const std::vector<bool>& Changed,
                              std::int64_t& Key) = 0;
    virtual void InternalDelete(int Row, std::int64_t Key) = 0;
    // The number of stored record Row and back (-1 when none has that number).
    virtual int RecordNumber(int Row) const { return Row + 1; }
    virtual int RowOfNumber(int Number) const { return Number - 1; }

    TField* AddField(const std::string& FieldName, TFieldType DataType);
    void RemoveFields();
    void SetFieldDataType(int FieldNo, TFieldType DataType) { Fields(FieldNo)->FDataType = DataType; }
    void CheckInactive() const;
    std::int64_t Key(int Row) const { return FKeys[static_cast<std::size_t>(Row)]; }
    // Appends a stored record without telling anyone (while opening, or while inactive).
    void AppendStoredRecord(std::vector<TFieldValue> Values, std::int64_t Key);
    // Column access for subclasses that fill many records fast.
    TColumn& Column(int FieldNo) { return FColumns[static_cast<std::size_t>(FieldNo)]; }
    std::vector<std::int64_t>& Keys() { return FKeys; }
    void ForgetRecords();

private:
    friend class TDataSource;
    void AddDataSource(TDataSource* Source);
    void RemoveDataSource(TDataSource* Source);
    void DataEvent(TDataEvent Event, TField* Field = nullptr);

    void CheckActive() const;
    void CloseRecords();
    void CheckBrowseMode();
    void BeginEdit(TDataSetState NewState, int InsertRow);
    void RunBeforeDeleteHandlers();
    void MoveTo(int Row);
    int PlaceOfPosted(int Row, bool Inserting, std::int64_t Key) const;
    void StorePosted(int From, int At, std::vector<TFieldValue>& Buffer, std::int64_t Key);
    bool HasCurrentRecord() const { return FRow >= 0 && FRow < RecordCount(); }

    std::vector<std::unique_ptr<TField>> FFields;
    std::vector<TColumn> FColumns;
    std::vector<TColumn> FSpareColumns;  // emptied columns that keep their room
    std::vector<std::int64_t> FKeys;
    TDataSetState FState = dsInactive;
    int FRow = 0;
    bool FEof = true;
    // The edit buffer, the fields written into it, and where an insertion goes.
    std::vector<TFieldValue> FBuffer;
    std::vector<bool> FChanged;
    bool FModified = false;
    int FInsertRow = 0;

    std::vector<TDataSource*> FDataSources;
    int FDisableCount = 0;
    bool FMissedActive = false;
    bool FMissedData = false;
    bool FMissedUpdate = false;

    std::vector<TDataSetNotifyEvent> FBeforeDelete;
};
