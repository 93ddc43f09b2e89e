/*
 * Holds a set of enumerators as one bit each in a 64-bit word, bit n standing for the enumerator
 * whose value is n. Union, difference and intersection (+, -, *) and equality work on the whole
 * word at once.
 */
#pragma once
// A set of a small enumeration (up to 64 members), the C++ form of a Pascal "set of".

#include <cstdint>
#include <initializer_list>

template <class E>
class EnumSet {
public:
    constexpr EnumSet() = default;
    constexpr EnumSet(std::initializer_list<E> items) {
        for (E item : items) Include(item);
    }

    static constexpr EnumSet FromBits(std::uint64_t bits) {
        EnumSet s;
        s.FBits = bits;
        return s;
    }
    constexpr std::uint64_t Bits() const { return FBits; }

    constexpr bool Contains(E item) const { return (FBits & Bit(item)) != 0; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr void Include(E item) { FBits |= Bit(item); }
    constexpr void Exclude(E item) { FBits &= ~Bit(item); }

    friend constexpr EnumSet operator+(EnumSet a, EnumSet b) { return FromBits(a.FBits | b.FBits); }
    friend constexpr EnumSet operator-(EnumSet a, EnumSet b) { return FromBits(a.FBits & ~b.FBits); }
    friend constexpr EnumSet operator*(EnumSet a, EnumSet b) { return FromBits(a.FBits & b.FBits); }
    friend constexpr bool operator==(EnumSet a, EnumSet b) = default;

private:
    // Each item's value must lie in 0..63, since shifting a 64-bit one by 64 or more is undefined.
    static constexpr std::uint64_t Bit(E item) { return std::uint64_t{1} << static_cast<unsigned>(item); }

    std::uint64_t FBits = 0;
};
