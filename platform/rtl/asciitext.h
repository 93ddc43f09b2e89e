#pragma once
// ASCII text without regard to case: names, idents, headers and month names compare this way;
// bytes outside ASCII (UTF-8 sequences) compare as they are.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// ASCII-only comparisons without regard to case, without allocating.
constexpr char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

namespace asciitext_detail {

// Eight bytes with their ASCII capitals turned into small letters; other bytes stay.
constexpr std::uint64_t LowerAscii8(std::uint64_t x) {
    constexpr std::uint64_t ones = 0x0101010101010101u;
    constexpr std::uint64_t highBits = 0x80 * ones;
    const std::uint64_t low7 = x & ~highBits;
    const std::uint64_t atLeastA = low7 + (0x80 - 'A') * ones;
    const std::uint64_t aboveZ = low7 + (0x80 - 'Z' - 1) * ones;
    const std::uint64_t capital = atLeastA & ~aboveZ & ~x & highBits;
    return x | (capital >> 2);
}

inline bool SameText8(const char* a, const char* b) {
    std::uint64_t x = 0;
    std::uint64_t y = 0;
    std::memcpy(&x, a, 8);
    std::memcpy(&y, b, 8);
    return x == y || LowerAscii8(x) == LowerAscii8(y);
}

}  // namespace asciitext_detail

// Eight bytes at a time. Names of one group share their start ("Line.Color", "Line.Width"), so
// the last eight bytes are compared first: that is where such names differ.
inline bool SameTextAscii(std::string_view A, std::string_view B) {
    const std::size_t n = A.size();
    if (n != B.size()) return false;
    if (n < 8) {
        for (std::size_t i = 0; i < n; ++i) {
            if (A[i] != B[i] && UpperAscii(A[i]) != UpperAscii(B[i])) return false;
        }
        return true;
    }
    if (!asciitext_detail::SameText8(A.data() + n - 8, B.data() + n - 8)) return false;
    for (std::size_t i = 0; i + 8 < n; i += 8) {
        if (!asciitext_detail::SameText8(A.data() + i, B.data() + i)) return false;
    }
    return true;
}

inline bool StartsWithTextAscii(std::string_view S, std::string_view Prefix) {
    return S.size() >= Prefix.size() && SameTextAscii(S.substr(0, Prefix.size()), Prefix);
}

// True when a non-empty Word stands in S at Pos, without regard to ASCII case.
inline bool WordAtAscii(std::string_view S, std::size_t Pos, std::string_view Word) {
    return !Word.empty() && Pos <= S.size() && StartsWithTextAscii(S.substr(Pos), Word);
}

int CompareTextAscii(std::string_view A, std::string_view B);

// The text with its ASCII letters in capitals.
std::string UpperCaseAscii(std::string_view Text);
