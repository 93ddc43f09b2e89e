#pragma once
// A field: one column of a dataset, read and written on the dataset's current record (on its
// edit buffer while a record is being edited or inserted).

#include <cstdint>
#include <string>
#include <variant>

#include "platform/rtl/object.h"

enum TFieldType { ftUnknown, ftString, ftInteger, ftFloat, ftDateTime, ftBlob, ftBoolean };

// One stored value: null, an integer, a real, or a text (the bytes of a blob too).
using TFieldValue = std::variant<std::monostate, std::int64_t, double, std::string>;

class TDataSet;

class TField : public TObject {
public:
    TField(TDataSet* DataSet, std::string FieldName, TFieldType DataType, int FieldNo)
        : FDataSet(DataSet), FFieldName(std::move(FieldName)), FDataType(DataType), FFieldNo(FieldNo) {}

    TDataSet* DataSet() const { return FDataSet; }
    const std::string& FieldName() const { return FFieldName; }
    TFieldType DataType() const { return FDataType; }
    // Position among the dataset's fields, from 0.
    int FieldNo() const { return FFieldNo; }

    TFieldValue Value() const;
    bool IsNull() const { return std::holds_alternative<std::monostate>(Value()); }
    // The value as shown to a user: "" for null; numbers in the current format settings; a
    // date-time field as date and time.
    std::string DisplayText() const;
    // Whether DisplayText would be empty, without building the text.
    bool DisplayTextEmpty() const;
    // Null reads as 0; a text is converted (EConvertError when it is no number). A date-time
    // field reads an ISO 8601 text ("2026-03-04 05:06:07") as its day number.
    double AsFloat() const;

    // Writing needs the dataset in edit or insert state (EDatabaseError otherwise).
    void SetValue(TFieldValue Value);
    void SetAsFloat(double Value) { SetValue(Value); }
    // A numeric or date-time field converts the text (EConvertError when it is no number).
    void SetAsString(const std::string& Value);
    void Clear() { SetValue(std::monostate{}); }

private:
    friend class TDataSet;
    TDataSet* FDataSet;
    std::string FFieldName;
    TFieldType FDataType;
    int FFieldNo;
};

// Integer, real and date-time fields: the ones a vector of reals can show (a Boolean is none).
bool IsNumericFieldType(TFieldType Type);
