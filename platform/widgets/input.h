#pragma once
// Mouse and keyboard input as the controls receive it: buttons, shift states, virtual key codes and
// the event types of the published OnMouse... and OnKey... events.

#include <cstdint>

#include "platform/rtl/delegate.h"
#include "platform/rtl/enumset.h"

class TObject;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// Keys and mouse buttons held during an event; ssDouble marks the second press of a double click.
enum TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = EnumSet<TShiftStateItem>;

using Word = std::uint16_t;

using TMouseEvent = TDelegate<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = TDelegate<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
// A handler may change Key; setting it to 0 swallows the key.
using TKeyEvent = TDelegate<void(TObject* Sender, Word& Key, TShiftState Shift)>;
// One typed character (a Unicode code point); 0 swallows it.
using TKeyPressEvent = TDelegate<void(TObject* Sender, char32_t& Key)>;

// Virtual key codes of the keys the controls handle themselves; letters and digits are their
// upper-case ASCII codes.
inline constexpr Word VK_BACK = 8;
inline constexpr Word VK_TAB = 9;
inline constexpr Word VK_RETURN = 13;
inline constexpr Word VK_SHIFT = 16;
inline constexpr Word VK_CONTROL = 17;
inline constexpr Word VK_MENU = 18;
inline constexpr Word VK_ESCAPE = 27;
inline constexpr Word VK_SPACE = 32;
inline constexpr Word VK_PRIOR = 33;
inline constexpr Word VK_NEXT = 34;
inline constexpr Word VK_END = 35;
inline constexpr Word VK_HOME = 36;
inline constexpr Word VK_LEFT = 37;
inline constexpr Word VK_UP = 38;
inline constexpr Word VK_RIGHT = 39;
inline constexpr Word VK_DOWN = 40;
inline constexpr Word VK_INSERT = 45;
inline constexpr Word VK_DELETE = 46;
inline constexpr Word VK_F1 = 112;

// What a focused control wants to handle itself (its dialog code); the keys it does not want act
// on its form: Esc and Enter reach the Cancel and Default buttons, Tab moves the focus.
inline constexpr int DLGC_WANTARROWS = 0x0001;
inline constexpr int DLGC_WANTTAB = 0x0002;
inline constexpr int DLGC_WANTALLKEYS = 0x0004;
inline constexpr int DLGC_WANTCHARS = 0x0080;
inline constexpr int DLGC_STATIC = 0x0100;
