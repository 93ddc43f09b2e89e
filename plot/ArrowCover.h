#pragma once
// The pixels a field of arrows covers, kept between paints.
//
// Arrows drawn one by one in one pen, copying onto an image, leave nothing but the set of pixels
// they cover: the order does not show, an arrow over another changes nothing. Once arrows outnumber
// the pixel columns, the cover is drawn once per change into an image of the visible area and every
// paint only lays that image down, so a repaint costs in proportion to the pixels however many
// arrows there are.
//
// The cover holds exactly the pixels the arrows would paint: each arrow is drawn by the canvas
// itself, with the same pen and clip. Arrows of the same shape (the same tip offset from the start)
// cover the same pixels moved by the start, so from the second of a shape on they are stamped from
// the pixels of that shape, drawn once at the side; far-reaching arrows are always drawn.

#include <cairo.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/ZyVector.h"
#include "platform/graphics/canvas.h"
#include "platform/widgets/host.h"

// Count arrows from Starts[i] to (value i of EndX, value i of EndY) in logical pixels, with heads of
// TipLength by TipWidth; gap points (see SeriesPath.h) draw nothing.
struct ArrowField {
    const TPoint* Starts = nullptr;
    const TZyIntegerVector* EndX = nullptr;
    const TZyIntegerVector* EndY = nullptr;
    int Count = 0;
    int TipLength = 0;
    int TipWidth = 0;
};

class ArrowCover {
public:
    // Whether the cover gives Canvas the picture of the arrows drawn one by one: an image target and
    // a pen that copies.
    static bool Serves(const TCanvas& Canvas);

    // The arrows moved: the next paint draws the cover again.
    void Invalidate() { FStale = true; }
    // Lays the cover of Field down on Canvas in its pen, drawing it first when the arrows, the tips,
    // the pen's shape or the visible area changed. Only where Serves(Canvas).
    void Paint(const ArrowField& Field, TCanvas* Canvas);
    // Gives the memory back; the next paint starts afresh.
    void Release();

private:
    // A row run of a shape's pixels, relative to the arrow's start.
    struct Run {
        int Dy;
        int X0;
        int Length;
    };
    // What the cover knows of one tip offset: whether it was met, and its pixels once drawn, with
    // their bounding box relative to the start.
    struct Shape {
        bool Met = false;
        int FirstRun = -1;
        int RunCount = 0;
        TRect Box;
    };
    // Everything the pixels of a shape depend on besides its offset.
    struct ShapeKey {
        TPenStyle Style = psSolid;
        int Width = 1;
        int TipLength = 0;
        int TipWidth = 0;
        friend bool operator==(const ShapeKey&, const ShapeKey&) = default;
    };

    void Build(const ArrowField& Field, const TCanvas& Canvas, const TRect& Visible);
    void PrepareImage(const TRect& Visible);
    void SetColour(TColor Colour);
    int ShapeOf(std::int64_t Dx, std::int64_t Dy);
    void ForgetShapes();
    // Whether arrows of shape S are stamped: from the second one met on, while there is room for
    // the shape's pixels.
    bool Stampable(Shape& S, std::int64_t Dx, std::int64_t Dy, const TPen& Pen);
    void DrawShape(Shape& S, std::int64_t Dx, std::int64_t Dy, const TPen& Pen);
    void Stamp(const Shape& S, TPoint Start);
    void SetBits(std::int64_t Row, std::int64_t X0, std::int64_t X1);
    void PutStampedPixels();

    bool FStale = true;
    ShapeKey FKey;
    int FCount = -1;
    TRect FArea;  // the logical pixels the image holds
    SurfacePtr FImage;
    // Stamped pixels, one bit each, row by row, before they go into FImage.
    std::vector<std::uint64_t> FStamped;
    std::ptrdiff_t FRowWords = 0;
    TColor FColour = clBlack;
    std::uint32_t FPixel = 0;
    // Shapes of short arrows by their offset in a table, the others by a key.
    std::vector<int> FNearShapes;
    std::unordered_map<std::uint64_t, int> FFarShapes;
    std::vector<Shape> FShapes;
    std::vector<Run> FRuns;
    SurfacePtr FScratch;
};
