/*
 * Orders texts case-blind and upper-cases them, mapping ASCII letters only.
 */
#include "platform/rtl/asciitext.h"

#include <algorithm>

int CompareTextAscii(std::string_view A, std::string_view B) {
    const std::size_t n = std::min(A.size(), B.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Bytes are compared unsigned, so bytes of 0x80 and above sort after all ASCII.
        const auto a = static_cast<unsigned char>(UpperAscii(A[i]));
        const auto b = static_cast<unsigned char>(UpperAscii(B[i]));
        if (a != b) return a < b ? -1 : 1;
    }
    // With an equal prefix the shorter text sorts first: "ab" before "ABC".
    return A.size() == B.size() ? 0 : (A.size() < B.size() ? -1 : 1);
}

std::string UpperCaseAscii(std::string_view Text) {
    std::string upper(Text);
    for (char& c : upper) c = UpperAscii(c);
    return upper;
}
