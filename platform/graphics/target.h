#pragma once
// The surface a canvas is bound to, with the Cairo context drawn through. Internal to the canvas.

#include <cairo.h>

#include "platform/graphics/xorop.h"
#include "platform/rtl/geometry.h"

class CanvasTarget {
public:
    explicit CanvasTarget(cairo_surface_t* surface);
    CanvasTarget(const CanvasTarget&) = delete;
    CanvasTarget& operator=(const CanvasTarget&) = delete;
    ~CanvasTarget();

    cairo_surface_t* Surface() const { return FSurface; }
    // The surface ready to draw on or read (a deferred white fill done).
    void Prepare();
    // True for an image surface of 32-bit pixels, which is drawn to pixel by pixel.
    bool Raster() const { return FRaster; }
    // The drawable area in device pixels.
    const TRect& Bounds() const { return FBounds; }

    // The context, clipped to clip (device), without antialiasing, identity transformation.
    cairo_t* Context(const TRect& clip);
    // Direct access to the pixels (Raster only); call Touched after writing.
    PixelBuffer Pixels();
    void Touched(const TRect& area);

private:
    cairo_surface_t* FSurface = nullptr;
    cairo_t* FContext = nullptr;
    bool FRaster = false;
    TRect FBounds;
    TRect FAppliedClip;
    bool FClipApplied = false;
    bool FPrepared = false;
};

// Used where a surface has no bounds of its own: far enough for any screen, small enough for Cairo.
inline constexpr int UnboundedExtent = 1 << 22;
