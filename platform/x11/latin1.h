#pragma once
// Latin-1 for the X properties that use it (STRING): from and to the layer's UTF-8.

#include <string>

// Characters above U+00FF (and malformed sequences) become '?'.
std::string Utf8ToLatin1(const std::string& Utf8);
std::string Latin1ToUtf8(const std::string& Latin1);
