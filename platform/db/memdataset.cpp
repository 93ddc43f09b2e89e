/*
 * Registers the in-memory dataset class and implements its record appending and numbering. Records
 * take keys from a counter that only grows, whether they are added while closed or posted while
 * open. The numbering hooks map between rows and record numbers either by position or by those
 * keys.
 */
#include "platform/db/memdataset.h"

#include <algorithm>

#include "platform/classes/typeinfo.h"

namespace {

const TClassInfo* const dataSetClass = RegisterClass<TDataSet, TComponent>();
const TClassInfo* const memDataSetClass = RegisterClass<TMemDataSet, TDataSet>();

}  // namespace

TMemDataSet::~TMemDataSet() { TearDown(); }

void TMemDataSet::SetSequenced(bool Value) {
    CheckInactive();
    FSequenced = Value;
}

void TMemDataSet::AppendRecord(const std::vector<TFieldValue>& Values) {
    if (!Active()) {
        // Closed, the record is stored without events, but it still takes the next key, so the
        // numbers stay unique when the dataset is not sequenced.
        AppendStoredRecord(Values, ++FLastKey);
        return;
    }
    Append();
    try {
        for (std::size_t c = 0; c < Values.size() && c < static_cast<std::size_t>(FieldCount()); ++c)
            Fields(static_cast<int>(c))->SetValue(Values[c]);
        Post();
    } catch (...) {
        // Cancel drops the half-filled insert, so a failing value leaves neither a record nor an
        // insert state behind.
        Cancel();
        throw;
    }
}

void TMemDataSet::InternalPost(int Row, std::vector<TFieldValue>&, const std::vector<bool>&, std::int64_t& Key) {
    // A row below 0 marks a new record; an edited record keeps its key.
    if (Row < 0) Key = ++FLastKey;
}

int TMemDataSet::RecordNumber(int Row) const { return FSequenced ? Row + 1 : static_cast<int>(Key(Row)); }

int TMemDataSet::RowOfNumber(int Number) const {
    if (FSequenced) return Number - 1;
    // Unsequenced, each row is scanned for the key, giving -1 when no record has that number.
    for (int row = 0; row < RecordCount(); ++row)
        if (Key(row) == Number) return row;
    return -1;
}
