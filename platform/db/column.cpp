/*
 * Stores one field's values as two row-aligned vectors, a kind and 64 bits per row, where the bits
 * hold an integer, a real's bit pattern or an index into a separate text store. Encode turns a
 * value into kind and bits for Set, Insert and PushBack, and Get reverses it. Insert and Erase
 * shift rows, but text indexes stay fixed, so a text slot is only reused by Set or dropped by
 * Clear.
 */
#include "platform/db/column.h"

#include <bit>

namespace {

// The largest size_t, an index no text slot reaches; passing it tells Encode to append a new slot
// instead of overwriting one.
constexpr std::size_t kNoText = static_cast<std::size_t>(-1);

}  // namespace

void TColumn::Reserve(std::size_t Count) {
    FKinds.reserve(Count);
    FBits.reserve(Count);
}

void TColumn::Clear() {
    FKinds.clear();
    FBits.clear();
    FTexts.clear();
}

TFieldValue TColumn::Get(std::size_t Row) const {
    const std::uint64_t bits = FBits[Row];
    switch (FKinds[Row]) {
        // Integers round-trip through the unsigned bits unchanged: -1 is stored as all ones and
        // cast back to -1.
        case Integer: return static_cast<std::int64_t>(bits);
        case Real: return std::bit_cast<double>(bits);
        case Text: return FTexts[bits];
        case Null: break;
    }
    return std::monostate{};
}

std::pair<TColumn::Kind, std::uint64_t> TColumn::Encode(TFieldValue&& Value, std::size_t Reuse) {
    if (const auto* n = std::get_if<std::int64_t>(&Value)) return {Integer, static_cast<std::uint64_t>(*n)};
    if (const auto* x = std::get_if<double>(&Value)) return {Real, std::bit_cast<std::uint64_t>(*x)};
    if (auto* text = std::get_if<std::string>(&Value)) {
        if (Reuse != kNoText) {
            FTexts[Reuse] = std::move(*text);
            return {Text, Reuse};
        }
        FTexts.push_back(std::move(*text));
        return {Text, FTexts.size() - 1};
    }
    return {Null, 0};
}

void TColumn::Set(std::size_t Row, TFieldValue Value) {
    // Only a row that already holds text lends its slot, so rewriting a text with a text does not
    // grow the store.
    const auto [kind, bits] = Encode(std::move(Value), FKinds[Row] == Text ? FBits[Row] : kNoText);
    FKinds[Row] = kind;
    FBits[Row] = bits;
}

void TColumn::Insert(std::size_t Row, TFieldValue Value) {
    const auto [kind, bits] = Encode(std::move(Value), kNoText);
    FKinds.insert(FKinds.begin() + static_cast<std::ptrdiff_t>(Row), kind);
    FBits.insert(FBits.begin() + static_cast<std::ptrdiff_t>(Row), bits);
}

// A deleted record's text stays in the store until the column is cleared.
void TColumn::Erase(std::size_t Row) {
    FKinds.erase(FKinds.begin() + static_cast<std::ptrdiff_t>(Row));
    FBits.erase(FBits.begin() + static_cast<std::ptrdiff_t>(Row));
}

void TColumn::PushBack(TFieldValue Value) {
    const auto [kind, bits] = Encode(std::move(Value), kNoText);
    Push(kind, bits);
}

void TColumn::PushReal(double Value) { Push(Real, std::bit_cast<std::uint64_t>(Value)); }

void TColumn::PushText(std::string Value) {
    FTexts.push_back(std::move(Value));
    Push(Text, FTexts.size() - 1);
}

TFieldType TColumn::TypeOfValues() const {
    for (Kind kind : FKinds) {
        if (kind == Integer) return ftInteger;
        if (kind == Real) return ftFloat;
        if (kind == Text) return ftString;
    }
    return ftUnknown;
}
