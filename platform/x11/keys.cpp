/*
 * Maps X key symbols to the widget layer's virtual keys and to the characters a key press types.
 * VirtualKeyOf tries the letter, digit, keypad-digit and function-key ranges by arithmetic, then
 * scans a table of named keys, and gives 0 when nothing matches. TypedCharOf takes a control byte
 * from the lookup text first, then the symbol itself when it is a Latin-1 or Unicode-block symbol,
 * then the keypad digits and operators.
 */
#include "platform/x11/keys.h"

#include <X11/keysym.h>

#include <array>
#include <utility>

namespace {

// Keypad codes used by the table and by VirtualKeyOf; keypad digits are counted up from
// VK_NUMPAD0.
constexpr Word VK_NUMPAD0 = 96;
constexpr Word VK_MULTIPLY = 106;
constexpr Word VK_ADD = 107;
constexpr Word VK_SUBTRACT = 109;
constexpr Word VK_DECIMAL = 110;
constexpr Word VK_DIVIDE = 111;

// Several symbols share one virtual key (left and right modifiers, keypad and main navigation
// keys), so callers cannot tell them apart. The size must match the entry count: a larger size
// leaves zero pairs at the end.
constexpr std::array<std::pair<KeySym, Word>, 40> NamedKeys{{
    {XK_BackSpace, VK_BACK},
    {XK_Tab, VK_TAB},
    {XK_ISO_Left_Tab, VK_TAB},
    {XK_Return, VK_RETURN},
    {XK_KP_Enter, VK_RETURN},
    {XK_Shift_L, VK_SHIFT},
    {XK_Shift_R, VK_SHIFT},
    {XK_Control_L, VK_CONTROL},
    {XK_Control_R, VK_CONTROL},
    {XK_Alt_L, VK_MENU},
    {XK_Alt_R, VK_MENU},
    {XK_Escape, VK_ESCAPE},
    {XK_space, VK_SPACE},
    {XK_Prior, VK_PRIOR},
    {XK_Next, VK_NEXT},
    {XK_End, VK_END},
    {XK_Home, VK_HOME},
    {XK_Left, VK_LEFT},
    {XK_Up, VK_UP},
    {XK_Right, VK_RIGHT},
    {XK_Down, VK_DOWN},
    {XK_Insert, VK_INSERT},
    {XK_Delete, VK_DELETE},
    {XK_KP_Prior, VK_PRIOR},
    {XK_KP_Next, VK_NEXT},
    {XK_KP_End, VK_END},
    {XK_KP_Home, VK_HOME},
    {XK_KP_Left, VK_LEFT},
    {XK_KP_Up, VK_UP},
    {XK_KP_Right, VK_RIGHT},
    {XK_KP_Down, VK_DOWN},
    {XK_KP_Insert, VK_INSERT},
    {XK_KP_Delete, VK_DELETE},
    {XK_KP_Multiply, VK_MULTIPLY},
    {XK_KP_Add, VK_ADD},
    {XK_KP_Subtract, VK_SUBTRACT},
    {XK_KP_Decimal, VK_DECIMAL},
    {XK_KP_Divide, VK_DIVIDE},
    {XK_KP_Space, VK_SPACE},
    {XK_KP_Tab, VK_TAB},
}};

}  // namespace

Word VirtualKeyOf(KeySym Symbol) {
    // A lower-case letter gives its upper-case code, so XK_c gives 'A' + 2 = 'C'.
    if (Symbol >= XK_a && Symbol <= XK_z) return static_cast<Word>('A' + (Symbol - XK_a));
    // Upper-case letter and digit symbols equal their ASCII codes, which serve as the virtual keys
    // directly.
    if ((Symbol >= XK_A && Symbol <= XK_Z) || (Symbol >= XK_0 && Symbol <= XK_9)) return static_cast<Word>(Symbol);
    // XK_KP_7 gives 96 + 7 = 103.
    if (Symbol >= XK_KP_0 && Symbol <= XK_KP_9) return static_cast<Word>(VK_NUMPAD0 + (Symbol - XK_KP_0));
    // This relies on XK_F1..XK_F24 being consecutive: XK_F3 gives VK_F1 + 2.
    if (Symbol >= XK_F1 && Symbol <= XK_F24) return static_cast<Word>(VK_F1 + (Symbol - XK_F1));
    // Linear scan; the first matching entry wins.
    for (const auto& [symbol, key] : NamedKeys)
        if (symbol == Symbol) return key;
    return 0;
}

char32_t TypedCharOf(KeySym Symbol, const char* Text, int Length) {
    if (Length == 1) {
        const auto byte = static_cast<unsigned char>(Text[0]);
        if (byte == 0x7F) return 0;  // Delete edits; it types nothing
        // Other control bytes pass through unchanged: Tab gives 9, Backspace 8.
        if (byte < 0x20) return byte;
    }
    // These symbols equal their Latin-1 code points; the range 0x80..0x9F is skipped.
    if ((Symbol >= 0x20 && Symbol <= 0x7E) || (Symbol >= 0xA0 && Symbol <= 0xFF)) return static_cast<char32_t>(Symbol);
    // Key symbols of the Unicode block carry the code point.
    if ((Symbol & 0xFF000000) == 0x01000000) return static_cast<char32_t>(Symbol & 0x00FFFFFF);
    // XK_KP_4 types '4'.
    if (Symbol >= XK_KP_0 && Symbol <= XK_KP_9) return static_cast<char32_t>(U'0' + (Symbol - XK_KP_0));
    // Keypad operators type their sign; any other symbol types nothing.
    switch (Symbol) {
        case XK_KP_Decimal: return U'.';
        case XK_KP_Add: return U'+';
        case XK_KP_Subtract: return U'-';
        case XK_KP_Multiply: return U'*';
        case XK_KP_Divide: return U'/';
        case XK_KP_Space: return U' ';
        default: return 0;
    }
}
