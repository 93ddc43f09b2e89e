#pragma once
// The stored values of one field, compact: a kind byte and eight bytes per record, the texts
// apart. A dataset of a million reals takes nine megabytes per column, not forty.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/field.h"

class TColumn {
public:
    std::size_t Size() const { return FKinds.size(); }
    void Reserve(std::size_t Count);
    void Clear();

    TFieldValue Get(std::size_t Row) const;
    bool IsNull(std::size_t Row) const { return FKinds[Row] == Null; }
    void Set(std::size_t Row, TFieldValue Value);
    void Insert(std::size_t Row, TFieldValue Value);
    void Erase(std::size_t Row);

    void PushBack(TFieldValue Value);
    void PushNull() { Push(Null, 0); }
    void PushInteger(std::int64_t Value) { Push(Integer, static_cast<std::uint64_t>(Value)); }
    void PushReal(double Value);
    void PushText(std::string Value);

    // The field type that the first value that is not null suggests (ftUnknown when all are null).
    TFieldType TypeOfValues() const;

private:
    enum Kind : std::uint8_t { Null, Integer, Real, Text };
    void Push(Kind K, std::uint64_t Bits) {
        FKinds.push_back(K);
        FBits.push_back(Bits);
    }
    // The kind and bits of Value; a text goes to the text store, reusing Reuse when it held one.
    std::pair<Kind, std::uint64_t> Encode(TFieldValue&& Value, std::size_t Reuse);

    std::vector<Kind> FKinds;
    std::vector<std::uint64_t> FBits;  // the integer, the bits of the real, or the text's index
    std::vector<std::string> FTexts;
};
