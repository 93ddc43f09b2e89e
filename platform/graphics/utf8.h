#pragma once
// UTF-8 helpers of the text layer: text is UTF-8 and a character is one code point.

#include <string>

// The text with every malformed sequence replaced by U+FFFD (Cairo refuses malformed text).
std::string ValidUtf8(const std::string& text);
