#pragma once
// Scrolling a window's picture: the pixels move by (Dx, Dy) within the client area and the strip
// they uncover waits for the next paint, so a scrolled view needs no full repaint.

class TWinControl;

// Does nothing for a window that does not exist yet.
void ScrollWindow(TWinControl* Window, int Dx, int Dy);
