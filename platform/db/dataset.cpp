#include "platform/db/dataset.h"

#include <algorithm>

#include "platform/db/datasource.h"
#include "platform/rtl/asciitext.h"
#include "platform/rtl/exceptions.h"

namespace {

const TFieldValue kNull;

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
    if (Value == Active()) return;
    if (Value) {
        InternalOpen();
        FState = dsBrowse;
        MoveTo(0);
    } else {
        if (FState == dsEdit || FState == dsInsert) Cancel();
        FState = dsInactive;
        InternalClose();
        if (!KeepsRecordsWhenClosed()) ForgetRecords();
    }
    DataEvent(deActiveChange);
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
    if (FindField(FieldName) != nullptr) Fail("Duplicate field name '" + FieldName + "'");
    FFields.push_back(std::make_unique<TField>(this, FieldName, DataType, FieldCount()));
    FColumns.emplace_back(FKeys.size());
    return FFields.back().get();
}

void TDataSet::RemoveFields() {
    CheckInactive();
    FFields.clear();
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

const TFieldValue& TDataSet::FieldValue(int FieldNo) const {
    const auto column = static_cast<std::size_t>(FieldNo);
    if (FState == dsEdit || FState == dsInsert) return FBuffer[column];
    if (!Active() || !HasCurrentRecord()) return kNull;
    return FColumns[column][static_cast<std::size_t>(FRow)];
}

void TDataSet::SetFieldValue(int FieldNo, TFieldValue Value) {
    if (FState != dsEdit && FState != dsInsert) Fail("Dataset not in edit or insert mode");
    const auto column = static_cast<std::size_t>(FieldNo);
    FBuffer[column] = std::move(Value);
    FChanged[column] = true;
    FModified = true;
    DataEvent(deFieldChange, FFields[column].get());
}

// ---- records -----------------------------------------------------------------------------------

void TDataSet::AppendStoredRecord(std::vector<TFieldValue> Values, std::int64_t Key) {
    Values.resize(FFields.size());
    for (std::size_t c = 0; c < FColumns.size(); ++c) FColumns[c].push_back(std::move(Values[c]));
    FKeys.push_back(Key);
}

void TDataSet::ForgetRecords() {
    for (auto& column : FColumns) column.clear();
    FKeys.clear();
    FRow = 0;
    FEof = true;
}

// ---- navigation --------------------------------------------------------------------------------

void TDataSet::MoveTo(int Row) {
    FRow = std::clamp(Row, 0, std::max(0, RecordCount() - 1));
    FEof = RecordCount() == 0;
}

void TDataSet::CheckBrowseMode() {
    CheckActive();
    if (FState == dsEdit || FState == dsInsert) {
        if (FModified)
            Post();
        else
            Cancel();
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
    if (row < 0 || row >= RecordCount() || row == FRow) return;
    MoveTo(row);
    DataEvent(deDataChange);
}

// ---- editing -----------------------------------------------------------------------------------

void TDataSet::BeginEdit(TDataSetState NewState, int InsertRow) {
    if (!CanModify()) Fail("Cannot modify a read-only dataset");
    FBuffer.assign(FFields.size(), TFieldValue());
    if (NewState == dsEdit)
        for (std::size_t c = 0; c < FColumns.size(); ++c) FBuffer[c] = FColumns[c][static_cast<std::size_t>(FRow)];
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
    std::vector<TFieldValue> buffer = FBuffer;
    std::int64_t key = inserting ? 0 : Key(row);
    // Nothing changes here unless the write went through.
    InternalPost(inserting ? -1 : row, buffer, FChanged, key);
    const auto at = static_cast<std::size_t>(row);
    for (std::size_t c = 0; c < FColumns.size(); ++c) {
        if (inserting)
            FColumns[c].insert(FColumns[c].begin() + static_cast<std::ptrdiff_t>(at), std::move(buffer[c]));
        else
            FColumns[c][at] = std::move(buffer[c]);
    }
    if (inserting) FKeys.insert(FKeys.begin() + static_cast<std::ptrdiff_t>(at), key);
    FState = dsBrowse;
    FModified = false;
    MoveTo(row);
    DataEvent(deDataChange);
    DataEvent(deUpdateData);
}

void TDataSet::Cancel() {
    if (FState != dsEdit && FState != dsInsert) return;
    FState = dsBrowse;
    FModified = false;
    DataEvent(deDataChange);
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
        InternalDelete(row, Key(row));
    } catch (...) {
        // The handlers already acted on a deletion that did not happen: bound controls reread.
        DataEvent(deUpdateData);
        throw;
    }
    const auto at = static_cast<std::ptrdiff_t>(row);
    for (auto& column : FColumns) column.erase(column.begin() + at);
    FKeys.erase(FKeys.begin() + at);
    MoveTo(row);
    DataEvent(deDataChange);
}

// ---- before-delete handlers --------------------------------------------------------------------

void TDataSet::AddBeforeDeleteHandler(const TDataSetNotifyEvent& Handler) {
    if (Handler && std::find(FBeforeDelete.begin(), FBeforeDelete.end(), Handler) == FBeforeDelete.end())
        FBeforeDelete.push_back(Handler);
}

void TDataSet::RemoveBeforeDeleteHandler(const TDataSetNotifyEvent& Handler) { std::erase(FBeforeDelete, Handler); }

void TDataSet::RunBeforeDeleteHandlers() {
    if (OnBeforeDelete) OnBeforeDelete(this);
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
    if (ControlsDisabled()) {
        FMissedActive = FMissedActive || Event == deActiveChange;
        FMissedData = FMissedData || Event == deDataChange || Event == deFieldChange;
        FMissedUpdate = FMissedUpdate || Event == deUpdateData;
        return;
    }
    const std::vector<TDataSource*> sources = FDataSources;
    for (TDataSource* source : sources)
        if (Contains(FDataSources, source)) source->DataEvent(Event, Field);
}

void TDataSet::EnableControls() {
    if (FDisableCount == 0 || --FDisableCount > 0) return;
    const bool active = std::exchange(FMissedActive, false);
    const bool data = std::exchange(FMissedData, false);
    const bool update = std::exchange(FMissedUpdate, false);
    if (active) DataEvent(deActiveChange);
    if (data) DataEvent(deDataChange);
    if (update) DataEvent(deUpdateData);
}
