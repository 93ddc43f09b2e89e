#pragma once
// TMemDataSet: a dataset held in memory, its fields defined and its records appended in code. It
// keeps its records while closed.
//
// Sequenced (the default), a record's number is its position. Not sequenced, it is a number given
// when the record was added (1, 2, ... never reused), as on a dataset whose record numbers are keys.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/dataset.h"

class TMemDataSet : public TDataSet {
public:
    explicit TMemDataSet(TComponent* AOwner) : TDataSet(AOwner) {}
    ~TMemDataSet() override;

    // Only while closed (EDatabaseError otherwise).
    TField* AddField(const std::string& FieldName, TFieldType DataType) {
        return TDataSet::AddField(FieldName, DataType);
    }
    // Adds a record with these values for the first fields, the rest null: quietly while closed,
    // through Append and Post (and what they tell the controls) while open.
    void AppendRecord(const std::vector<TFieldValue>& Values);

    bool IsSequenced() const override { return FSequenced; }
    // Only while closed.
    void SetSequenced(bool Value);

protected:
    void InternalOpen() override {}
    bool KeepsRecordsWhenClosed() const override { return true; }
    void InternalPost(int Row, std::vector<TFieldValue>& Buffer, const std::vector<bool>& Changed,
                      std::int64_t& Key) override;
    void InternalDelete(int /*Row*/, std::int64_t /*Key*/) override {}
    int RecordNumber(int Row) const override;
    int RowOfNumber(int Number) const override;

private:
    bool FSequenced = true;
    std::int64_t FLastKey = 0;
};
