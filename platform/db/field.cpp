/*
 * Reads and writes a field's value through its dataset by field number, and converts that value
 * for display, for arithmetic and from text. Each conversion visits the value variant with a small
 * functor that carries the field type. That lets a date-time field format and parse its numbers
 * and texts as day numbers.
 */
#include "platform/db/field.h"

#include "platform/db/dataset.h"
#include "platform/db/isodatetime.h"
#include "platform/rtl/datetimetext.h"
#include "platform/rtl/numtext.h"

// A Boolean field counts as non-numeric, so SetAsString stores its text as given.
bool IsNumericFieldType(TFieldType Type) { return Type == ftInteger || Type == ftFloat || Type == ftDateTime; }

TFieldValue TField::Value() const { return FDataSet->FieldValue(FFieldNo); }

std::string TField::DisplayText() const {
    struct Text {
        TFieldType type;
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(std::int64_t n) const {
            // A date-time field may hold a whole day number as an integer; it is shown as a
            // date-time all the same.
            return type == ftDateTime ? DateTimeToStr(static_cast<double>(n)) : IntToStr(n);
        }
        std::string operator()(double x) const { return type == ftDateTime ? DateTimeToStr(x) : FloatToStr(x); }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(Text{FDataType}, Value());
}

bool TField::DisplayTextEmpty() const {
    const TFieldValue value = Value();
    // Only null and the empty text count as empty; any number, even 0, gives a non-empty text.
    if (const auto* text = std::get_if<std::string>(&value)) return text->empty();
    return std::holds_alternative<std::monostate>(value);
}

double TField::AsFloat() const {
    struct Number {
        TFieldType type;
        double operator()(std::monostate) const { return 0.0; }
        double operator()(std::int64_t n) const { return static_cast<double>(n); }
        double operator()(double x) const { return x; }
        double operator()(const std::string& s) const {
            TDateTime value = 0;
            // An ISO text in a date-time field reads as its day number; any other text, and any
            // text in another field type, goes to StrToFloat.
            if (type == ftDateTime && TryIsoTextToDateTime(s, value)) return value;
            return StrToFloat(s);
        }
    };
    return std::visit(Number{FDataType}, Value());
}

void TField::SetValue(TFieldValue Value) { FDataSet->SetFieldValue(FFieldNo, std::move(Value)); }

void TField::SetAsString(const std::string& Value) {
    // Integer fields get a real too: "42" is stored as 42.0, not as an integer.
    if (IsNumericFieldType(FDataType)) SetValue(StrToFloat(Value));
    else SetValue(Value);
}
