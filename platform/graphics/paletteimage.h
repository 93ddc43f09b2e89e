#pragma once
// A picture of a few colours with transparent pixels around them, made once from one label per
// pixel and laid down on a canvas at every paint: what many overlapping shapes leave, worked out
// beforehand, painted at a cost that follows the pixels.

#include <cstdint>
#include <span>

#include "platform/graphics/canvas.h"
#include "platform/graphics/pixelcover.h"

class PaletteImage {
public:
    // The picture of Area (logical pixels): the pixel of row y and column x takes the label
    // Labels[y * Stride + x] (relative to the area's top-left corner); label 0 leaves it
    // transparent, label k gives it Colours[k - 1] (a label beyond the colours counts as 0).
    void Set(const TRect& Area, const std::uint8_t* Labels, std::ptrdiff_t Stride, std::span<const TColor> Colours);
    // Lays the coloured pixels down on Canvas, copying; nothing while the picture is empty.
    void LayDown(TCanvas* Canvas) const;
    void Release();

private:
    TRect FArea;
    CoverSurface FImage;
};
