/*
 * Checks, decodes, encodes and splits UTF-8 text, all built on SequenceLength, which gives the
 * byte length of the well-formed sequence at an index or 0. ValidUtf8 and DecodeUtf8 turn each 0
 * into one U+FFFD and step a single byte. For example, the overlong run E0 80 80 becomes three
 * replacement characters. SplitUtf8Characters keeps each stray byte as its own character.
 * AppendUtf8 and EncodeUtf8 turn code points back into bytes.
 */
#include "platform/rtl/utf8.h"

#include <algorithm>

namespace {

// Length of the well-formed sequence at text[i], or 0.
std::size_t SequenceLength(const std::string& text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned min = 0;
    unsigned code = 0;
    // C0 and C1 are not accepted as lead bytes because they can only start overlong two-byte
    // forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        min = 0x10000;
    } else return 0;
    // A sequence cut off by the end of the text counts as malformed.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // This rejects overlong forms (E0 80 80 decodes to 0, below 0x800), values above U+10FFFF (F4
    // 90 80 80), and the surrogate range.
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
            // These are the three UTF-8 bytes of U+FFFD.
            result += "\xEF\xBF\xBD";
            ++i;
        } else {
            result.append(text, i, length);
            i += length;
        }
    }
    return result;
}

std::u32string DecodeUtf8(const std::string& text) {
    std::u32string result;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = SequenceLength(text, i);
        if (length == 0) {
            result.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        const auto lead = static_cast<unsigned char>(text[i]);
        // SequenceLength has already checked these bytes, so the same lead masks rebuild the code
        // point without checking again.
        char32_t code = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
        for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        result.push_back(code);
        i += length;
    }
    return result;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string EncodeUtf8(const std::u32string& text) {
    std::string result;
    result.reserve(text.size());
    for (char32_t c : text) AppendUtf8(result, c);
    return result;
}

std::vector<std::string> SplitUtf8Characters(const std::string& text) {
    std::vector<std::string> characters;
    characters.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // A malformed byte still counts as one character, so the loop always moves forward.
        const std::size_t length = std::max<std::size_t>(SequenceLength(text, i), 1);
        characters.emplace_back(text, i, length);
        i += length;
    }
    return characters;
}
