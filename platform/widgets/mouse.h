#pragma once
// The mouse as the program can ask for it at any time: where it is and which buttons are held.

#include "platform/rtl/geometry.h"
#include "platform/widgets/input.h"

// The screen position of the mouse.
TPoint MouseCursorPos();
// Whether Button is held down now.
bool MouseButtonHeld(TMouseButton Button);
