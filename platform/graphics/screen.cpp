/*
 * Checks and stores the screen size, and keeps one TScreen for the whole process, built on first
 * use.
 */
#include "platform/graphics/screen.h"

#include "platform/rtl/exceptions.h"

void TScreen::SetSize(int Width, int Height) {
    if (Width <= 0 || Height <= 0) throw EInvalidOperation(Format("Invalid screen size %dx%d", {Width, Height}));
    FWidth = Width;
    FHeight = Height;
}

TScreen& Screen() {
    static TScreen screen;
    return screen;
}
