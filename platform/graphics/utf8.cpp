/*
 * Rebuilds text as well-formed UTF-8. SequenceLength tests each position; a valid sequence is
 * copied whole, and a rejected byte becomes one U+FFFD before the scan resumes at the next byte.
 */
#include "platform/graphics/utf8.h"

namespace {

// Length of the well-formed sequence at text[i], or 0.
std::size_t SequenceLength(const std::string& text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned min = 0;
    unsigned code = 0;
    // C0, C1 and leads above F4 are refused because they only start overlong forms or values past
    // U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) { length = 2; code = lead & 0x1F; min = 0x80; }
    else if (lead >= 0xE0 && lead <= 0xEF) { length = 3; code = lead & 0x0F; min = 0x800; }
    else if (lead >= 0xF0 && lead <= 0xF4) { length = 4; code = lead & 0x07; min = 0x10000; }
    else return 0;
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // Overlong, out-of-range and surrogate values are refused: E0 80 80 decodes to 0, below the
    // 0x800 minimum.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

std::string ValidUtf8(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = SequenceLength(text, i);
        if (length == 0) {
            result += "\xEF\xBF\xBD";
            // Stepping one byte means a truncated E2 82 at the end yields two replacement
            // characters.
            ++i;
        } else {
            result.append(text, i, length);
            i += length;
        }
    }
    return result;
}
