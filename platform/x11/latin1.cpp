/*
 * Converts text between UTF-8 and Latin-1. Utf8ToLatin1 reads each lead byte for its sequence
 * length, keeps ASCII, decodes two-byte sequences led by 0xC2 or 0xC3 into one byte, and writes
 * '?' for anything else. Latin1ToUtf8 copies ASCII and expands every other byte into two.
 */
#include "platform/x11/latin1.h"

std::string Utf8ToLatin1(const std::string& Utf8) {
    std::string out;
    for (std::size_t i = 0; i < Utf8.size();) {
        const auto lead = static_cast<unsigned char>(Utf8[i]);
        // An unknown lead byte (a stray continuation byte, or 0xF8..0xFF) counts as one byte, so
        // it gives one '?' and scanning goes on at the next byte.
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 1;
        // U+0080..U+00FF are the two-byte sequences led by 0xC2 and 0xC3.
        const bool latin1 = length == 2 && i + 1 < Utf8.size() && (lead == 0xC2 || lead == 0xC3) &&
                            (static_cast<unsigned char>(Utf8[i + 1]) & 0xC0) == 0x80;
        // C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        if (lead < 0x80) out.push_back(static_cast<char>(lead));
        else if (latin1)
            out.push_back(static_cast<char>(((lead & 0x03) << 6) | (static_cast<unsigned char>(Utf8[i + 1]) & 0x3F)));
        else out.push_back('?');
        // Skips the whole sequence, so a three-byte character gives a single '?'. A sequence cut
        // off at the end carries i past the size, which ends the loop.
        i += length;
    }
    return out;
}

std::string Latin1ToUtf8(const std::string& Latin1) {
    std::string out;
    for (char ch : Latin1) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x80) {
            out.push_back(ch);
        } else {
            // 0xE9 becomes C3 A9: the top two bits go into the lead byte, the low six into the
            // continuation byte.
            out.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            out.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return out;
}
