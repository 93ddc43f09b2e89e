#pragma once
// UTF-8 helpers: text is UTF-8 and a character is one code point.

#include <string>
#include <vector>

// The text with every malformed sequence replaced by U+FFFD (Cairo refuses malformed text).
std::string ValidUtf8(const std::string& text);

// One code point per element; a malformed sequence gives one U+FFFD for its first byte.
std::u32string DecodeUtf8(const std::string& text);
std::string EncodeUtf8(const std::u32string& text);
void AppendUtf8(std::string& out, char32_t c);
// The text cut into characters: each well-formed sequence is one, and so is each stray byte.
std::vector<std::string> SplitUtf8Characters(const std::string& text);
