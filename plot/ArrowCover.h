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
//
// A shape's pixels are kept as bit rows, stamped a word at a time. Short arrows drawn whole from a
// start inside the area are gathered by their start pixel and tip offset as they come (see
// ArrowStarts.h), so that each shape is stamped once per row word at all its starts there.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "core/ZyVector.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/pixelcover.h"
#include "plot/ArrowStarts.h"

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

// Offsets reaching no further than this in x and in y are looked up in tables, others by a key.
inline constexpr int kArrowNearReach = 64;
inline constexpr int kArrowNearSide = 2 * kArrowNearReach + 1;

// Which arrows are gathered as they come, and where: short ones (offsets within kArrowNearReach)
// from a start inside the area, drawn whole. An arrow is gathered as the shape number
// 1 + (dy + kArrowNearReach) * kArrowNearSide + dx + kArrowNearReach of its offset (dx, dy), the
// place of the offset in the table of near shapes plus 1. Coordinates are relative to the area.
struct ArrowStartArea {
    std::int64_t Left = 0;
    std::int64_t Top = 0;
    std::int64_t Width = 0;
    std::int64_t Height = 0;
    bool Gathered = false;
    // Whole arrows keep start + min(0, offset) at least Low, start + max(0, offset) at most
    // HighX and HighY; the bounds lie inside the area, so that the start does too.
    std::int64_t Low = 0;
    std::int64_t HighX = 0;
    std::int64_t HighY = 0;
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
    ArrowStartArea StartGathering(const TRect& Visible);
    // Gathers the arrows from First on as long as they are gathered as they come (see
    // ArrowStartArea). Returns the first that is not.
    int GatherReady(const ArrowField& Field, int First, const ArrowStartArea& Area);
    // An arrow the canvas draws, unless its shape is drawn by the time the others are stamped.
    struct Loose {
        TPoint Start;
        TPoint End;
        int Shape;
    };
    // Stamps the gathered arrows: each shape at all its starts of a row word at once, from the
    // second one met on; the first of a shape met alone goes to Drawn.
    void StampGathered(const TRect& Visible, const TPen& Pen, std::vector<Loose>& Drawn);

    static constexpr std::int64_t kNearReach = kArrowNearReach;
    static constexpr std::int64_t kNearSide = kArrowNearSide;
    bool FStale = true;
    ShapeKey FKey;
    int FCount = -1;
    PixelCover FCover;
    // Shapes of short arrows by their offset in a table, the others by a key.
    std::vector<int> FNearShapes;
    std::unordered_map<std::uint64_t, int> FFarShapes;
    std::vector<Shape> FShapes;
    std::vector<std::uint64_t> FMaskBits;
    ArrowStarts FStarts;
    std::vector<PixelRun> FShapeRuns;
    ShapeCapture FCapture;
};
