#pragma once
// A picture a canvas can draw: a bitmap or a metafile.

#include "platform/rtl/object.h"

class TCanvas;

class TGraphic : public TPersistent {
public:
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    bool Empty() const { return Width() <= 0 || Height() <= 0; }

protected:
    friend class TCanvas;
    // Draws the picture on ACanvas with its top-left corner at logical (X, Y).
    virtual void DrawTo(TCanvas& ACanvas, int X, int Y) const = 0;
};
