/*
 * Reads the mouse position and held buttons from the shared widget state.
 */
#include "platform/widgets/mouse.h"

#include "platform/widgets/state.h"

TPoint MouseCursorPos() { return State().MousePos; }

bool MouseButtonHeld(TMouseButton Button) { return State().ButtonsHeld[Button]; }
