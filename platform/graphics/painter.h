#pragma once
// How the canvas puts pen and brush pixels down on its target. Internal to the canvas.
//
// A shape has up to three parts: a brush fill (a Cairo path, even-odd), a one-pixel outline
// (stepped pixel by pixel, or given as runs of pixels) and a stroked outline (a Cairo stroke, for
// wide pens). With
// pmCopy, or on a recording target, the parts are drawn in that order. With another raster
// operation their coverage is gathered first into one label mask (fill, pen, pen gap), so every
// pixel is combined once, with the colour of the part on top.

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/graphics/brush.h"
#include "platform/graphics/pen.h"
#include "platform/graphics/target.h"

struct DevicePoint {
    std::int64_t X = 0;
    std::int64_t Y = 0;
};

using PathTracer = std::function<void(cairo_t*)>;

struct ShapeJob {
    PathTracer Fill;                   // brush area; empty for none
    std::vector<DevicePoint> Outline;  // one-pixel pen polyline
    bool OutlineClosed = false;
    std::vector<TRect> PenRuns;  // pen pixels given as runs (a one-pixel ellipse)
    PathTracer Stroke;           // path for a stroke of StrokeWidth with the pen
    double StrokeWidth = 1;
    bool StrokeRoundEnds = true;  // round caps and joins, else square corners
    bool StrokeDashed = false;    // the pen's dash style applies to the stroke
    TRect Bounds;                 // device box holding every part
};

class Painter {
public:
    Painter(CanvasTarget& target, const TRect& clip, const TPen& pen, const TBrush& brush);

    void Paint(const ShapeJob& job);
    // A one-pixel polyline straight from device points: the fast path of lines.
    void ThinPolyline(const DevicePoint* points, std::size_t count, bool closed);
    // Fills a device rectangle with the brush, always copying (FillRect).
    void CopyBrushRect(const TRect& rect);

    bool PenVisible() const;
    bool BrushVisible() const { return FBrush.Style() != bsClear; }
    // Effective width: 1 for the cosmetic pen.
    int PenWidth() const { return FPen.Width() <= 1 ? 1 : FPen.Width(); }

private:
    void PaintDirect(const ShapeJob& job);
    void PaintCombined(const ShapeJob& job);
    void SetBrushSource(cairo_t* cr) const;
    void SetPenStroke(cairo_t* cr, const ShapeJob& job) const;
    void ThinRuns(const DevicePoint* points, std::size_t count, bool closed);
    void PaintPenRuns(const std::vector<TRect>& runs);

    CanvasTarget& FTarget;
    TRect FClip;
    const TPen& FPen;
    const TBrush& FBrush;
};

// The dash runs of a one-pixel pen style (on, off, on, ...); empty for solid.
const std::vector<int>& DashRuns(TPenStyle style);
