/*
 * Keeps a dataset's records in memory and runs its cursor and edit cycle on top of subclass hooks.
 * Records live in FColumns, one TColumn per field, row-aligned with FKeys, so every insertion or
 * erasure touches all columns and the key list together. Editing copies the current record, or
 * nulls, into FBuffer; Post hands a copy to InternalPost and stores it only afterwards, moving it
 * when keys order the records. Every visible change reaches bound controls through DataEvent,
 * which fans out to the registered data sources or, while controls are disabled, notes which kinds
 * of event were missed.
 */
#include "platform/db/dataset.h"

#include <algorithm>
#include <utility>

#include "platform/db/datasource.h"
#include "platform/rtl/asciitext.h"
#include "platform/rtl/exceptions.h"

namespace {

[[noreturn]] void Fail(const std::string& Message) { throw EDatabaseError(Message); }

bool Contains(const std::vector<TDataSource*>& list, TDataSource* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

TDataSet::~TDataSet() {
    TearDown();
    FState = dsInactive;
}

// ---- opening and closing -----------------------------------------------------------------------

void TDataSet::SetActive(bool Value) {
    // Closing first drops an unfinished edit without posting it.
    if (Value == Active()) return;
    if (!Value) {
        if (FState == dsEdit || FState == dsInsert) Cancel();
        CloseRecords();
        DataEvent(deActiveChange);
        return;
    }
    InternalOpen();
    FState = dsBrowse;
    MoveTo(0);
    try {
        DataEvent(deActiveChange);
    } catch (...) {
        // A bound control refused the opening: closed again, as every control hears.
        CloseRecords();
        DataEvent(deActiveChange);
        throw;
    }
}

void TDataSet::CloseRecords() {
    // The state turns inactive before InternalClose runs, so the dataset already reports closed
    // while the subclass releases its resources.
    FState = dsInactive;
    InternalClose();
    if (!KeepsRecordsWhenClosed()) ForgetRecords();
}

void TDataSet::CheckActive() const {
    if (!Active()) Fail("Cannot perform this operation on a closed dataset");
}

void TDataSet::CheckInactive() const {
    if (Active()) Fail("Cannot perform this operation on an open dataset");
}

// ---- fields ------------------------------------------------------------------------------------

TField* TDataSet::AddField(const std::string& FieldName, TFieldType DataType) {
    CheckInactive();
    if (FieldName.empty()) Fail("Field name missing");
    // The check goes through FindField, so names differing only in ASCII case clash.
    if (FindField(FieldName) != nullptr) Fail("Duplicate field name '" + FieldName + "'");
    FFields.push_back(std::make_unique<TField>(this, FieldName, DataType, FieldCount()));
    // A column of an earlier opening keeps its room: reopening a large table allocates nothing.
    if (FSpareColumns.empty()) {
        FColumns.emplace_back();
    } else {
        FColumns.push_back(std::move(FSpareColumns.back()));
        FSpareColumns.pop_back();
    }
    // A field added after records exist gets a null for each of them, keeping every column as long
    // as FKeys.
    for (std::size_t row = 0; row < FKeys.size(); ++row) FColumns.back().PushNull();
    return FFields.back().get();
}

void TDataSet::RemoveFields() {
    CheckInactive();
    FFields.clear();
    // Emptied columns are parked for the next AddField; FKeys is cleared too, since no record
    // remains without columns.
    for (TColumn& column : FColumns) {
        column.Clear();
        FSpareColumns.push_back(std::move(column));
    }
    FColumns.clear();
    FKeys.clear();
}

TField* TDataSet::Fields(int Index) const {
    if (Index < 0 || Index >= FieldCount()) throw EListError(Format("List index out of bounds (%d)", {Index}));
    return FFields[static_cast<std::size_t>(Index)].get();
}

TField* TDataSet::FindField(std::string_view FieldName) const {
    for (const auto& field : FFields)
        if (SameTextAscii(field->FieldName(), FieldName)) return field.get();
    return nullptr;
}

TField* TDataSet::FieldByName(std::string_view FieldName) const {
    TField* field = FindField(FieldName);
    if (field == nullptr) Fail("Field '" + std::string(FieldName) + "' not found");
    return field;
}

std::vector<TFieldDef> TDataSet::FieldDefs() {
    // Only a closed dataset that has defined no fields asks the subclass; otherwise the defined
    // fields answer, also while open.
    if (FFields.empty() && !Active()) return ReadFieldDefs();
    std::vector<TFieldDef> defs;
    for (const auto& field : FFields) defs.push_back({field->FieldName(), field->DataType()});
    return defs;
}

TFieldValue TDataSet::FieldValue(int FieldNo) const {
    const auto column = static_cast<std::size_t>(FieldNo);
    if (FState == dsEdit || FState == dsInsert) return FBuffer[column];
    if (!Active() || !HasCurrentRecord()) return std::monostate{};
    return FColumns[column].Get(static_cast<std::size_t>(FRow));
}

void TDataSet::SetFieldValue(int FieldNo, TFieldValue Value) {
    if (FState != dsEdit && FState != dsInsert) Fail("Dataset not in edit or insert mode");
    const auto column = static_cast<std::size_t>(FieldNo);
    // The old value, its flag and the modified state are saved so a refusal can be undone: writing
    // 5 over 3 in an untouched buffer, then a raising control, restores 3 with FChanged and
    // FModified false.
    TFieldValue before = std::exchange(FBuffer[column], std::move(Value));
    const bool wasChanged = FChanged[column];
    const bool wasModified = std::exchange(FModified, true);
    FChanged[column] = true;
    try {
        DataEvent(deFieldChange, FFields[column].get());
    } catch (...) {
        // A bound control refused the value: it never reaches a post.
        if (FState == dsEdit || FState == dsInsert) {
            FBuffer[column] = std::move(before);
            FChanged[column] = wasChanged;
            FModified = wasModified;
        }
        throw;
    }
}

// ---- records -----------------------------------------------------------------------------------

void TDataSet::AppendStoredRecord(std::vector<TFieldValue> Values, std::int64_t Key) {
    // Too few values are padded with nulls and extra ones dropped, so each column gets exactly one
    // entry per record.
    Values.resize(FFields.size());
    for (std::size_t c = 0; c < FColumns.size(); ++c) FColumns[c].PushBack(std::move(Values[c]));
    FKeys.push_back(Key);
}

void TDataSet::ForgetRecords() {
    for (TColumn& column : FColumns) column.Clear();
    FKeys.clear();
    FRow = 0;
    FEof = true;
}

// ---- navigation --------------------------------------------------------------------------------

void TDataSet::MoveTo(int Row) {
    // Clamps into range: with 5 records, row 7 becomes 4; with none, max(0, -1) gives 0 and Eof
    // becomes true.
    FRow = std::clamp(Row, 0, std::max(0, RecordCount() - 1));
    FEof = RecordCount() == 0;
}

void TDataSet::CheckBrowseMode() {
    CheckActive();
    if (FState == dsEdit || FState == dsInsert) {
        // Post raises on a failed write, leaving the dataset in edit state and stopping the
        // navigation.
        if (FModified) Post();
        else Cancel();
    }
}

void TDataSet::First() {
    CheckBrowseMode();
    MoveTo(0);
    DataEvent(deDataChange);
}

void TDataSet::Next() {
    CheckBrowseMode();
    if (FRow + 1 < RecordCount()) {
        ++FRow;
        DataEvent(deDataChange);
    } else {
        FEof = true;
    }
}

int TDataSet::RecNo() const {
    if (FState == dsInsert) return -1;
    if (!Active() || !HasCurrentRecord()) return 0;
    return RecordNumber(FRow);
}

void TDataSet::SetRecNo(int Value) {
    CheckBrowseMode();
    const int row = RowOfNumber(Value);
    // RowOfNumber may answer -1 for an unknown number; that, a row out of range or the current row
    // ends the call without an event.
    if (row < 0 || row >= RecordCount() || row == FRow) return;
    MoveTo(row);
    DataEvent(deDataChange);
}

// ---- editing -----------------------------------------------------------------------------------

void TDataSet::BeginEdit(TDataSetState NewState, int InsertRow) {
    if (!CanModify()) Fail("Cannot modify a read-only dataset");
    // An insertion starts from all nulls; an edit copies the current record, so unwritten fields
    // post their stored values.
    FBuffer.assign(FFields.size(), TFieldValue());
    if (NewState == dsEdit)
        for (std::size_t c = 0; c < FColumns.size(); ++c) FBuffer[c] = FColumns[c].Get(static_cast<std::size_t>(FRow));
    FChanged.assign(FFields.size(), false);
    FModified = false;
    FInsertRow = InsertRow;
    FState = NewState;
    DataEvent(deDataChange);
}

void TDataSet::Edit() {
    CheckActive();
    if (FState == dsEdit || FState == dsInsert) return;
    if (!HasCurrentRecord()) {
        Insert();
        return;
    }
    BeginEdit(dsEdit, FRow);
}

void TDataSet::Insert() {
    CheckBrowseMode();
    BeginEdit(dsInsert, HasCurrentRecord() ? FRow : RecordCount());
}

void TDataSet::Append() {
    CheckBrowseMode();
    BeginEdit(dsInsert, RecordCount());
}

void TDataSet::Post() {
    CheckActive();
    if (FState != dsEdit && FState != dsInsert) return;
    const bool inserting = FState == dsInsert;
    const int row = inserting ? FInsertRow : FRow;
    // InternalPost works on a copy, so a failed write leaves FBuffer, FChanged and the state
    // untouched for a retry or Cancel.
    std::vector<TFieldValue> buffer = FBuffer;
    // A new record starts with key 0; InternalPost sets its key through the reference.
    std::int64_t key = inserting ? 0 : Key(row);
    // Nothing changes here unless the write went through.
    InternalPost(inserting ? -1 : row, buffer, FChanged, key);
    const int at = PlaceOfPosted(row, inserting, key);
    StorePosted(inserting ? -1 : row, at, buffer, key);
    FState = dsBrowse;
    FModified = false;
    MoveTo(at);
    DataEvent(deDataChange);
    DataEvent(deUpdateData);
}

// Where a posted record belongs: where it was edited or begun, unless the keys order the records.
int TDataSet::PlaceOfPosted(int Row, bool Inserting, std::int64_t Key) const {
    if (!KeysOrderRecords()) return Row;
    // With keys 10, 20, 30 and row 0 edited to key 25, lower_bound gives 2, which drops to 1
    // because row 0 is erased first, leaving 20, 25, 30.
    int place = static_cast<int>(std::lower_bound(FKeys.begin(), FKeys.end(), Key) - FKeys.begin());
    if (!Inserting && place > Row) --place;  // the record leaves its own row first
    return place;
}

// Stores the posted record at row At: From is the row it was edited in, -1 for a new one.
void TDataSet::StorePosted(int From, int At, std::vector<TFieldValue>& Buffer, std::int64_t Key) {
    // A record that changes row is erased first and then handled as new, so the insertion below
    // places it at At in the shortened lists.
    if (From >= 0 && From != At) {
        for (TColumn& column : FColumns) column.Erase(static_cast<std::size_t>(From));
        FKeys.erase(FKeys.begin() + From);
        From = -1;
    }
    const auto at = static_cast<std::size_t>(At);
    for (std::size_t c = 0; c < FColumns.size(); ++c) {
        if (From < 0) FColumns[c].Insert(at, std::move(Buffer[c]));
        else FColumns[c].Set(at, std::move(Buffer[c]));
    }
    if (From < 0) FKeys.insert(FKeys.begin() + static_cast<std::ptrdiff_t>(at), Key);
    else FKeys[at] = Key;
}

void TDataSet::Cancel() {
    if (FState != dsEdit && FState != dsInsert) return;
    FState = dsBrowse;
    const bool modified = std::exchange(FModified, false);
    DataEvent(deDataChange);
    // Controls that followed the edit drop what they copied.
    if (modified) DataEvent(deUpdateData);
}

void TDataSet::Delete() {
    CheckActive();
    if (FState == dsInsert) {
        Cancel();
        return;
    }
    if (!HasCurrentRecord()) Fail("Cannot perform this operation on an empty dataset");
    if (FState == dsEdit) Cancel();
    const int row = FRow;
    RunBeforeDeleteHandlers();
    if (!Active() || row >= RecordCount()) return;  // a handler closed the dataset or took records away
    try {
        // Columns and keys are erased only after the subclass removed the record, so a failed
        // removal leaves the records in place.
        InternalDelete(row, Key(row));
    } catch (...) {
        // The handlers already acted on a deletion that did not happen: bound controls reread.
        DataEvent(deUpdateData);
        throw;
    }
    for (TColumn& column : FColumns) column.Erase(static_cast<std::size_t>(row));
    FKeys.erase(FKeys.begin() + row);
    // The cursor keeps its row index, which now holds the following record, or clamps to the new
    // last row when the last was deleted.
    MoveTo(row);
    DataEvent(deDataChange);
}

// ---- before-delete handlers --------------------------------------------------------------------

void TDataSet::AddBeforeDeleteHandler(const TDataSetNotifyEvent& Handler) {
    // Empty delegates are ignored; delegate equality decides what counts as already added.
    if (Handler && std::find(FBeforeDelete.begin(), FBeforeDelete.end(), Handler) == FBeforeDelete.end())
        FBeforeDelete.push_back(Handler);
}

void TDataSet::RemoveBeforeDeleteHandler(const TDataSetNotifyEvent& Handler) { std::erase(FBeforeDelete, Handler); }

void TDataSet::RunBeforeDeleteHandlers() {
    if (OnBeforeDelete) OnBeforeDelete(this);
    // The list is copied so a handler may add or remove subscribers while it is walked; one added
    // meanwhile waits for the next deletion.
    const std::vector<TDataSetNotifyEvent> handlers = FBeforeDelete;
    for (const TDataSetNotifyEvent& handler : handlers) {
        // One that was removed meanwhile may belong to an object that is gone.
        if (std::find(FBeforeDelete.begin(), FBeforeDelete.end(), handler) != FBeforeDelete.end()) handler(this);
    }
}

// ---- bound controls ----------------------------------------------------------------------------

void TDataSet::AddDataSource(TDataSource* Source) {
    if (!Contains(FDataSources, Source)) FDataSources.push_back(Source);
}

void TDataSet::RemoveDataSource(TDataSource* Source) { std::erase(FDataSources, Source); }

void TDataSet::DataEvent(TDataEvent Event, TField* Field) {
    // While disabled, events fold into three flags; deFieldChange is remembered as a data change,
    // since the field it named is not kept.
    if (ControlsDisabled()) {
        FMissedActive = FMissedActive || Event == deActiveChange;
        FMissedData = FMissedData || Event == deDataChange || Event == deFieldChange;
        FMissedUpdate = FMissedUpdate || Event == deUpdateData;
        return;
    }
    // A copy is walked so a source that an earlier source's handler removed is skipped rather than
    // called after removal.
    const std::vector<TDataSource*> sources = FDataSources;
    // Every source hears an opening or closing, also after one of them raised.
    FirstError error;
    for (TDataSource* source : sources) {
        if (!Contains(FDataSources, source)) continue;
        if (Event == deActiveChange) error.Run([&] { source->DataEvent(Event, Field); });
        else source->DataEvent(Event, Field);
    }
    error.Rethrow();
}

void TDataSet::EnableControls() {
    // An EnableControls without a matching DisableControls does nothing; only the call that brings
    // the count to zero replays.
    if (FDisableCount == 0 || --FDisableCount > 0) return;
    // Flags are cleared before replaying, so events raised during the replay are sent rather than
    // folded again; the replay order is opening, data change, update.
    const bool active = std::exchange(FMissedActive, false);
    const bool data = std::exchange(FMissedData, false);
    const bool update = std::exchange(FMissedUpdate, false);
    if (active) DataEvent(deActiveChange);
    if (data) DataEvent(deDataChange);
    if (update) DataEvent(deUpdateData);
}
