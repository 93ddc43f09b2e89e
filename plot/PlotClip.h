#pragma once
// Drawing past the plot rectangle: series whose marks may reach beyond it take the plot clip away
// while they draw, unless both axes are zoomed in.

#include "platform/graphics/canvas.h"

// Takes the plot clip away for the scope, unless told to keep it; restores clip and origin as
// they were, so the plot area's clip holds again afterwards.
class PlotClipRemoval {
public:
    PlotClipRemoval(TCanvas* Canvas, bool Keep) : FCanvas(Keep ? nullptr : Canvas) {
        if (FCanvas == nullptr) return;
        FSaved = FCanvas->SaveClipState();
        FCanvas->SelectClipRect(nullptr);
    }
    ~PlotClipRemoval() {
        if (FCanvas != nullptr) FCanvas->RestoreClipState(FSaved);
    }
    PlotClipRemoval(const PlotClipRemoval&) = delete;
    PlotClipRemoval& operator=(const PlotClipRemoval&) = delete;

private:
    TCanvas* FCanvas;
    CanvasClipState FSaved;
};
