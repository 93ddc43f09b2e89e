#pragma once
// Bevelled edges of panels and buttons: rings lit from the top left.

#include "platform/rtl/geometry.h"

class TCanvas;

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

// Draws Width rings of the cut inside R with solid fills and shrinks R by them. Uses the canvas
// brush (solid style expected) and leaves it in the last ring's colour.
void DrawBevel(TCanvas* canvas, TRect& r, TBevelCut cut, int width);
