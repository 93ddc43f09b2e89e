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
// A shape's pixels are kept as bit rows, stamped a word at a time. In a dense field many arrows of
// one shape start in one row word, and many from one pixel: the starts are gathered band by band
// of rows as the arrows come, and each shape is stamped once at all its starts of a row word.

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
    // Room for the starts inside the visible area, band after band of rows: the next place of each
    // band.
    struct BandPlaces {
        std::int64_t Left = 0;
        std::int64_t Top = 0;
        std::int64_t Width = 0;
        std::int64_t Height = 0;
        std::size_t* Next = nullptr;
        std::uint32_t* Places = nullptr;
        bool Inside(TPoint Start) const {
            return Start.X - Left >= 0 && Start.X - Left < Width && Start.Y - Top >= 0 && Start.Y - Top < Height;
        }
        // The place of an arrow from Start, taken; none outside.
        std::uint32_t* Of(TPoint Start) const {
            return Places != nullptr && Inside(Start) ? Places + Next[(Start.Y - Top) / kBandRows]++ : nullptr;
        }
        // What a place holds: the column, the row in the band and 1 + the shape.
        std::uint32_t Code(TPoint Start, std::uint32_t Shape) const {
            return static_cast<std::uint32_t>(Start.X - Left) << kColumnShift |
                   static_cast<std::uint32_t>((Start.Y - Top) % kBandRows) << 16 | Shape;
        }
    };
    BandPlaces PlacesOf(const ArrowField& Field, const TRect& Visible);
    // Stamps the arrow of shape K from Start, or puts it in its Place when the shape is one word
    // wide; a Place left empty holds 0.
    void Place(int K, TPoint Start, std::uint32_t* Place, const BandPlaces& Places);
    // Stamps the placed starts band by band: arrows of one shape from one pixel once, those of a
    // shape in a row word at once.
    void StampPlaced(const TRect& Visible);
    void StampRow(int Y, int Width, const std::uint16_t* Row, const std::uint64_t* Words);
    void StampWord(int Y, int Width, const std::uint16_t* Row, int Word);

    // Shapes reaching no further than this are found in a table, the others by a key.
    static constexpr std::int64_t kNearReach = 64;
    static constexpr std::int64_t kNearSide = 2 * kNearReach + 1;
    // Starts are placed in bands of this many rows, in visible areas no wider than 2^13 pixels.
    static constexpr int kBandRows = 8;
    static constexpr int kColumnShift = 19;
    static constexpr std::int64_t kPlacedWidth = std::int64_t{1} << (32 - kColumnShift);
    static constexpr int kRowWordMasks = static_cast<int>(kPlacedWidth / 64 / 64);

    bool FStale = true;
    ShapeKey FKey;
    int FCount = -1;
    PixelCover FCover;
    // Shapes of short arrows by their offset in a table, the others by a key.
    std::vector<int> FNearShapes;
    std::unordered_map<std::uint64_t, int> FFarShapes;
    std::vector<Shape> FShapes;
    std::vector<std::uint64_t> FMaskBits;
    // The places of the starts inside the visible area, band after band from FBandFirst[band] on;
    // the shapes of one band's starts, row by row and column by column.
    std::vector<std::size_t> FBandFirst;
    std::vector<std::size_t> FBandNext;
    std::vector<std::uint32_t> FPlaced;
    std::vector<std::uint16_t> FBandShapes;
    // 1 + the shape of short offsets whose arrows are placed, 0 for others.
    std::vector<std::uint16_t> FNearPlaced;
    std::vector<PixelRun> FShapeRuns;
    ShapeCapture FCapture;
};
