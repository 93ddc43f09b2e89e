#pragma once
// The small push button with an arrow that up-downs and combo boxes draw.

#include "platform/rtl/geometry.h"

class TCanvas;

void DrawArrowButton(TCanvas* Canvas, const TRect& R, bool Up);
