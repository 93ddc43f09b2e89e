#pragma once
// Pixels of one colour gathered into an image once and laid down on a canvas at every paint: the
// cover of many shapes drawn in one copying pen, which leave nothing but the set of pixels they
// cover. Shapes go in drawn by a canvas (so with that canvas' pixel rules and clip) or as runs of
// pixels set directly, for shapes whose pixels are known already.

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/graphics/canvas.h"
#include "platform/rtl/geometry.h"

struct CoverSurfaceRelease {
    void operator()(cairo_surface_t* Surface) const { cairo_surface_destroy(Surface); }
};
using CoverSurface = std::unique_ptr<cairo_surface_t, CoverSurfaceRelease>;

// A row run of pixels relative to an origin: Length pixels from (X0, Dy).
struct PixelRun {
    int Dy;
    int X0;
    int Length;
};

// Whether a cover laid down on Canvas gives the picture of the shapes drawn on it one by one: an
// image target and a pen that copies.
bool CoverServes(const TCanvas& Canvas);

class PixelCover {
public:
    // Starts an empty cover of Area (logical pixels) in Colour; the image is reused when it fits.
    void Start(const TRect& Area, TColor Colour);
    bool Started() const { return FImage != nullptr; }
    const TRect& Area() const { return FArea; }
    // Sets Length pixels of logical row Y from logical column X0 on, those inside the area.
    void SetRun(std::int64_t Y, std::int64_t X0, std::int64_t Length);
    // Draws into the cover on a canvas whose logical coordinates are those of the area and whose clip
    // is the area, in Pen copying.
    void Draw(const TPen& Pen, const std::function<void(TCanvas*)>& Drawing);
    // Gives every covered pixel Colour.
    void SetColour(TColor Colour);
    // Lays the covered pixels down on Canvas.
    void LayDown(TCanvas* Canvas);
    void Release();

private:
    void PutRuns();

    TRect FArea;
    TColor FColour = clBlack;
    std::uint32_t FPixel = 0;
    CoverSurface FImage;
    // Pixels set by runs, one bit each, row by row, before they go into the image.
    std::vector<std::uint64_t> FBits;
    std::ptrdiff_t FRowWords = 0;
    bool FRunsPending = false;
};

// The pixels Drawing covers, drawn in Pen copying on a blank image of the logical pixels Box, as
// runs relative to the logical point (0, 0); appended to Runs. Returns their bounding box.
class ShapeCapture {
public:
    TRect Capture(const TRect& Box, const TPen& Pen, const std::function<void(TCanvas*)>& Drawing,
                  std::vector<PixelRun>& Runs);
    void Release() { FScratch.reset(); }

private:
    CoverSurface FScratch;
};
