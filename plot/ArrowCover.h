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
// itself, with the same pen and clip, over the same visible area (a cover of another area is drawn
// anew). Arrows of the same shape (the same tip offset from the start) cover the same pixels moved
// by the start, so from the second of a shape on they are stamped from the pixels of that shape,
// drawn once at the side; but only where the canvas would draw them whole, with no corner beyond
// the band in which it cuts shapes before drawing them. Far-reaching arrows are always drawn.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "core/ZyVector.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/pixelcover.h"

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
    // What the cover knows of one tip offset: whether it was met, and its pixels (relative to the
    // start) once drawn.
    struct Shape {
        bool Met = false;
        bool Drawn = false;
        PixelMask Mask;
    };
    // Everything the pixels of a shape depend on besides its offset.
    struct ShapeKey {
        TPenStyle Style = psSolid;
        int Width = 1;
        int TipLength = 0;
        int TipWidth = 0;
        friend bool operator==(const ShapeKey&, const ShapeKey&) = default;
    };

    // Where arrows are drawn whole: no corner of them lies where the canvas cuts shapes, beyond the
    // band around the visible area; head corners lie within Head of the tip.
    struct WholeBand {
        std::int64_t Left;
        std::int64_t Top;
        std::int64_t Right;
        std::int64_t Bottom;
        std::int64_t Head;
        bool DrawnWhole(TPoint Start, std::int64_t Dx, std::int64_t Dy) const {
            return Start.X + std::min<std::int64_t>(0, Dx) - Head >= Left &&
                   Start.X + std::max<std::int64_t>(0, Dx) + Head <= Right &&
                   Start.Y + std::min<std::int64_t>(0, Dy) - Head >= Top &&
                   Start.Y + std::max<std::int64_t>(0, Dy) + Head <= Bottom;
        }
    };

    void Build(const ArrowField& Field, const TCanvas& Canvas, const TRect& Visible);
    WholeBand BandOf(const TRect& Visible) const;
    // The index of the shape of offset (Dx, Dy), -1 for one that is always drawn.
    int ShapeOf(std::int64_t Dx, std::int64_t Dy) {
        if (std::abs(Dx) <= kNearReach && std::abs(Dy) <= kNearReach && !FNearShapes.empty()) {
            const int k = FNearShapes[static_cast<std::size_t>((Dy + kNearReach) * kNearSide + Dx + kNearReach)];
            if (k >= 0) return k;
        }
        return NewShapeOf(Dx, Dy);
    }
    int NewShapeOf(std::int64_t Dx, std::int64_t Dy);
    void ForgetShapes();
    // Whether arrows of shape S are stamped: from the second one met on, while there is room for
    // the shape's pixels.
    bool Stampable(Shape& S, std::int64_t Dx, std::int64_t Dy, const TPen& Pen);
    void DrawShape(Shape& S, std::int64_t Dx, std::int64_t Dy, const TPen& Pen);
    void Stamp(const Shape& S, TPoint Start) { FCover.Stamp(S.Mask, FMaskBits.data(), Start.X, Start.Y); }
    // Stamps the arrow of shape K from Start, or leaves it in the table of starts when the shape is
    // one word wide and the start inside the visible area.
    void Place(int K, TPoint Start, const TRect& Visible);
    // Stamps the arrows left in the table of starts, those of a shape in a row word at once.
    void StampPlaced(const TRect& Visible);

    // Shapes reaching no further than this are found in a table, the others by a key.
    static constexpr std::int64_t kNearReach = 64;
    static constexpr std::int64_t kNearSide = 2 * kNearReach + 1;

    bool FStale = true;
    ShapeKey FKey;
    int FCount = -1;
    PixelCover FCover;
    // Shapes of short arrows by their offset in a table, the others by a key.
    std::vector<int> FNearShapes;
    std::unordered_map<std::uint64_t, int> FFarShapes;
    std::vector<Shape> FShapes;
    std::vector<std::uint64_t> FMaskBits;
    // Per pixel of the visible area, row by row: 1 + the shape of an arrow from there, 0 for none.
    // Arrows of one shape from one pixel draw the same pixels; those of a row word are stamped at
    // once.
    std::vector<std::uint16_t> FStartShapes;
    std::vector<PixelRun> FShapeRuns;
    ShapeCapture FCapture;
};
