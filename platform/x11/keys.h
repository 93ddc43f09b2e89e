#pragma once
// X key symbols as the widget layer's virtual keys and typed characters.

#include "platform/x11/xlib.h"

#include "platform/widgets/input.h"

// The virtual key of a key symbol (letters by their upper-case code, whatever the shift state);
// 0 for a key the layer has no code for.
Word VirtualKeyOf(KeySym Symbol);
// The character a key press types, or 0 for none. Text is what XLookupString wrote for the press:
// control characters come from there (Ctrl+A is 1, Return 13), printable ones from the symbol.
char32_t TypedCharOf(KeySym Symbol, const char* Text, int Length);
