#pragma once
// Text in the "Symbol" font: each code point below 256 stands for the glyph the classic Symbol
// encoding puts there (a -> alpha, 0xB1 -> plus-minus, 0xE5 -> summation). The canvas draws such text
// as those Unicode characters in a font with Greek and mathematical glyphs, so no Symbol font
// needs to be installed.

#include <string>

// Whether a font name means the Symbol encoding (case-insensitive "Symbol").
bool IsSymbolFontName(const std::string& name);
// The family that draws Symbol text.
inline constexpr const char* SymbolSubstituteFamily = "DejaVu Sans";
// Valid UTF-8 text with every code point below 256 replaced by its Symbol meaning.
std::string SymbolToUnicode(const std::string& text);
// The Unicode code point of one Symbol code (below 256); unassigned codes stay as they are.
char32_t SymbolCodeToUnicode(unsigned char code);
