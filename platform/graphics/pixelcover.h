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

// A shape's pixels as rows of bits, relative to an origin: row r of Rows, Words words from
// Pool[First + r * Words] on, holds the pixels (Left + j, Top + r) as bit j % 64 of word j / 64.
struct PixelMask {
    int Left = 0;
    int Top = 0;
    int Words = 0;
    int Rows = 0;
    std::size_t First = 0;
};

// The mask of Runs, its bits appended to Pool.
PixelMask AppendMask(const std::vector<PixelRun>& Runs, std::vector<std::uint64_t>& Pool);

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
    // Sets the pixels of Mask (bits in Pool) moved by (X, Y), those inside the area.
    void Stamp(const PixelMask& Mask, const std::uint64_t* Pool, std::int64_t X, std::int64_t Y);
    // Stamps Mask, one word wide, at the starts given as the bits of one word of a row of the area:
    // at (Left + 64 * Word + j, Top + Row) for each bit j of Starts.
    void StampStarts(const PixelMask& Mask, const std::uint64_t* Pool, int Row, int Word, std::uint64_t Starts);
    // Draws into the cover on a canvas whose logical coordinates are those of the area and whose clip
    // is the area, in Pen copying.
    void Draw(const TPen& Pen, const std::function<void(TCanvas*)>& Drawing);
    // Gives every covered pixel Colour.
    void SetColour(TColor Colour);
    // Lays the covered pixels down on Canvas: straight from the runs' bits until something is drawn,
    // from the image after that.
    void LayDown(TCanvas* Canvas);
    void Release();

private:
    void PutRuns();
    // Sets the covered pixels of columns From .. To - 1 of row Row of the area, Pixels at From.
    void PutRow(int Row, int From, int To, std::uint32_t* Pixels) const;
    void StampClipped(const PixelMask& Mask, const std::uint64_t* Bits, std::int64_t Left, std::int64_t Top);

    TRect FArea;
    TColor FColour = clBlack;
    std::uint32_t FPixel = 0;
    CoverSurface FImage;
    // Pixels set by runs, one bit each, before they go into the image; two spare words end each
    // row, so that a mask moved into the area needs no cut on the right. Word w of row y is
    // FBits[w * FColumnWords + y]: the words of a column follow each other, padded below.
    static constexpr std::ptrdiff_t kColumnPad = 16;
    std::vector<std::uint64_t> FBits;
    std::ptrdiff_t FRowWords = 0;
    std::ptrdiff_t FColumnWords = 0;
    bool FRunsPending = false;
    // Whether the image still holds pixels of the cover before the last Start.
    bool FImageStale = false;
    // Whether the cover is laid down from the image: once something is drawn into it. Until then
    // the covered pixels go straight from the bits onto the canvas.
    bool FInImage = false;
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
