// The cover of an arrow field: drawing it, stamping arrows of a known shape, laying it down.

#include "plot/ArrowCover.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdlib>
#include <span>
#include <utility>

#include "core/ZyDraw.h"
#include "platform/graphics/color.h"
#include "plot/SeriesPath.h"

namespace {

// Shapes reaching further than this from their start are always drawn: their pixels would take
// more room than they save, and so many of one shape are unlikely.
constexpr std::int64_t kShapeReach = 512;
// Shapes reaching no further than this are found in a table, the others by a key.
constexpr std::int64_t kNearReach = 64;
// At most this many shapes, and pixel runs of all shapes, are kept; arrows of further shapes are
// drawn.
constexpr std::size_t kMaxShapes = 1 << 16;
constexpr std::size_t kMaxRuns = 1 << 20;

bool Inside(const TRect& Outer, const TRect& Inner) {
    return Inner.Left >= Outer.Left && Inner.Top >= Outer.Top && Inner.Right <= Outer.Right &&
           Inner.Bottom <= Outer.Bottom;
}

std::uint32_t* Row(cairo_surface_t* Image, int Y) {
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(Image) +
                                            static_cast<std::ptrdiff_t>(Y) * cairo_image_surface_get_stride(Image));
}

// A transparent image of Width x Height pixels.
SurfacePtr NewClearImage(int Width, int Height) {
    SurfacePtr image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Width, Height));
    cairo_surface_flush(image.get());
    for (int y = 0; y < Height; ++y) std::fill_n(Row(image.get(), y), Width, 0u);
    cairo_surface_mark_dirty(image.get());
    return image;
}

// A canvas on Image whose logical Origin lies at the image's top-left pixel, with Pen copying.
void BindCanvas(TCanvas& Canvas, cairo_surface_t* Image, TPoint Origin, const TPen& Pen) {
    Canvas.SetSurface(Image);
    Canvas.SetWindowOrg(Origin.X, Origin.Y);
    Canvas.SetPen(&Pen);
    Canvas.Pen()->SetMode(pmCopy);
}

}  // namespace

bool ArrowCover::Serves(const TCanvas& Canvas) {
    cairo_surface_t* surface = Canvas.Surface();
    if (surface == nullptr || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return false;
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    return (format == CAIRO_FORMAT_ARGB32 || format == CAIRO_FORMAT_RGB24) && Canvas.Pen()->Mode() == pmCopy;
}

void ArrowCover::Release() {
    FImage.reset();
    FScratch.reset();
    ForgetShapes();
    FStale = true;
}

void ArrowCover::ForgetShapes() {
    FNearShapes.clear();
    FFarShapes.clear();
    FShapes.clear();
    FRuns.clear();
}

void ArrowCover::Paint(const ArrowField& Field, TCanvas* Canvas) {
    const TRect visible = Canvas->ClipRect();
    if (visible.Left >= visible.Right || visible.Top >= visible.Bottom) return;
    const TPen& pen = *Canvas->Pen();
    const ShapeKey key{pen.Style(), std::max(pen.Width(), 1), Field.TipLength, Field.TipWidth};
    if (!(key == FKey)) {
        // The shapes' pixels depend on the pen and the tips.
        ForgetShapes();
        FKey = key;
        FStale = true;
    }
    if (FStale || Field.Count != FCount || !FImage || !Inside(FArea, visible)) Build(Field, *Canvas, visible);
    SetColour(pen.Color());
    Canvas->DrawSurface(FArea.Left, FArea.Top, FImage.get());
}

void ArrowCover::PrepareImage(const TRect& Visible) {
    const int width = Visible.Right - Visible.Left;
    const int height = Visible.Bottom - Visible.Top;
    FArea = Visible;
    if (FImage && cairo_image_surface_get_width(FImage.get()) == width &&
        cairo_image_surface_get_height(FImage.get()) == height) {
        cairo_surface_flush(FImage.get());
        for (int y = 0; y < height; ++y) std::fill_n(Row(FImage.get(), y), width, 0u);
        cairo_surface_mark_dirty(FImage.get());
    } else {
        FImage = NewClearImage(width, height);
    }
    FRowWords = (width + 63) / 64;
    FStamped.assign(static_cast<std::size_t>(FRowWords) * static_cast<std::size_t>(height), 0);
}

void ArrowCover::Build(const ArrowField& Field, const TCanvas& Canvas, const TRect& Visible) {
    PrepareImage(Visible);
    FColour = Canvas.Pen()->Color();
    FPixel = 0xFF000000u | ColorToPixel(FColour);
    FCount = Field.Count;
    FStale = false;
    // The first arrow of a shape is drawn like any other; the second draws the shape aside, and it
    // and all later ones are stamped. Most shapes of a dense field come many times, and a field of
    // all different shapes costs no more than drawing.
    std::vector<std::pair<int, int>> firsts;
    for (int i = 0; i < Field.Count; ++i) {
        const TPoint start = Field.Starts[i];
        if (IsGapPoint(start)) continue;
        const std::int64_t dx = std::int64_t{Field.EndX->GetValue(i)} - start.X;
        const std::int64_t dy = std::int64_t{Field.EndY->GetValue(i)} - start.Y;
        const int k = ShapeOf(dx, dy);
        if (k >= 0 && Stampable(FShapes[k], dx, dy, *Canvas.Pen()))
            Stamp(FShapes[k], start);
        else
            firsts.emplace_back(i, k);
    }
    std::vector<int> drawn;
    for (const auto& [i, k] : firsts) {
        if (k >= 0 && FShapes[k].FirstRun >= 0)
            Stamp(FShapes[k], Field.Starts[i]);
        else
            drawn.push_back(i);
    }
    cairo_surface_flush(FImage.get());
    PutStampedPixels();
    cairo_surface_mark_dirty(FImage.get());
    TCanvas mask;
    BindCanvas(mask, FImage.get(), {Visible.Left, Visible.Top}, *Canvas.Pen());
    for (const int i : drawn)
        DrawArrow(Field.Starts[i].X, Field.Starts[i].Y, Field.EndX->GetValue(i), Field.EndY->GetValue(i),
                  Field.TipLength, Field.TipWidth, &mask);
    mask.SetSurface(nullptr);
    cairo_surface_flush(FImage.get());
}

// The index of the shape of offset (Dx, Dy), -1 for one that is always drawn.
int ArrowCover::ShapeOf(std::int64_t Dx, std::int64_t Dy) {
    if (std::llabs(Dx) > kShapeReach || std::llabs(Dy) > kShapeReach) return -1;
    if (std::llabs(FKey.TipLength) + std::llabs(FKey.TipWidth) + FKey.Width > kShapeReach) return -1;
    int* index = nullptr;
    if (std::llabs(Dx) <= kNearReach && std::llabs(Dy) <= kNearReach) {
        constexpr std::int64_t side = 2 * kNearReach + 1;
        if (FNearShapes.empty()) FNearShapes.assign(side * side, -1);
        index = &FNearShapes[static_cast<std::size_t>((Dy + kNearReach) * side + Dx + kNearReach)];
    } else {
        const auto key = static_cast<std::uint64_t>((Dx + kShapeReach) << 32 | (Dy + kShapeReach));
        const auto found = FFarShapes.find(key);
        if (found != FFarShapes.end()) return found->second;
        if (FShapes.size() >= kMaxShapes) return -1;
        index = &FFarShapes[key];
        *index = -1;
    }
    if (*index < 0) {
        if (FShapes.size() >= kMaxShapes) return -1;
        *index = static_cast<int>(FShapes.size());
        FShapes.emplace_back();
    }
    return *index;
}

bool ArrowCover::Stampable(Shape& S, std::int64_t Dx, std::int64_t Dy, const TPen& Pen) {
    if (S.FirstRun >= 0) return true;
    if (!std::exchange(S.Met, true) || FRuns.size() >= kMaxRuns) return false;
    DrawShape(S, Dx, Dy, Pen);
    return true;
}

// Draws the arrow from (0, 0) to (Dx, Dy) on the scratch image, whole, and keeps its pixels as runs.
void ArrowCover::DrawShape(Shape& S, std::int64_t Dx, std::int64_t Dy, const TPen& Pen) {
    // Head corners lie within TipLength + TipWidth of the tip, a wide pen within its width.
    const std::int64_t margin = std::llabs(FKey.TipLength) + std::llabs(FKey.TipWidth) + FKey.Width + 2;
    const std::int64_t left = std::min<std::int64_t>(0, Dx) - margin;
    const std::int64_t top = std::min<std::int64_t>(0, Dy) - margin;
    const int width = static_cast<int>(std::max<std::int64_t>(0, Dx) + margin - left + 1);
    const int height = static_cast<int>(std::max<std::int64_t>(0, Dy) + margin - top + 1);
    if (!FScratch || cairo_image_surface_get_width(FScratch.get()) < width ||
        cairo_image_surface_get_height(FScratch.get()) < height) {
        const int w = FScratch ? std::max(width, cairo_image_surface_get_width(FScratch.get())) : width;
        const int h = FScratch ? std::max(height, cairo_image_surface_get_height(FScratch.get())) : height;
        FScratch = NewClearImage(w, h);
    }
    TCanvas scratch;
    BindCanvas(scratch, FScratch.get(), {static_cast<int>(left), static_cast<int>(top)}, Pen);
    DrawArrow(0, 0, static_cast<int>(Dx), static_cast<int>(Dy), FKey.TipLength, FKey.TipWidth, &scratch);
    scratch.SetSurface(nullptr);
    cairo_surface_flush(FScratch.get());
    S.FirstRun = static_cast<int>(FRuns.size());
    S.Box = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = Row(FScratch.get(), y);
        for (int x = 0; x < width;) {
            if (row[x] == 0) {
                ++x;
                continue;
            }
            const int x0 = x;
            while (x < width && row[x] != 0) row[x++] = 0;  // cleared for the next shape
            const Run run{static_cast<int>(top) + y, static_cast<int>(left) + x0, x - x0};
            FRuns.push_back(run);
            S.Box = {std::min(S.Box.Left, run.X0), std::min(S.Box.Top, run.Dy), std::max(S.Box.Right, run.X0 + run.Length),
                     std::max(S.Box.Bottom, run.Dy + 1)};
        }
    }
    cairo_surface_mark_dirty(FScratch.get());
    S.RunCount = static_cast<int>(FRuns.size()) - S.FirstRun;
}

void ArrowCover::Stamp(const Shape& S, TPoint Start) {
    const Run* runs = FRuns.data() + S.FirstRun;
    const std::int64_t x = std::int64_t{Start.X} - FArea.Left;
    const std::int64_t y = std::int64_t{Start.Y} - FArea.Top;
    const std::int64_t width = FArea.Right - FArea.Left;
    const std::int64_t height = FArea.Bottom - FArea.Top;
    const bool inside = x + S.Box.Left >= 0 && x + S.Box.Right <= width && y + S.Box.Top >= 0 && y + S.Box.Bottom <= height;
    for (int k = 0; k < S.RunCount; ++k) {
        const std::int64_t row = y + runs[k].Dy;
        const std::int64_t x0 = x + runs[k].X0;
        const std::int64_t x1 = x0 + runs[k].Length;
        if (inside) SetBits(row, x0, x1);
        else if (row >= 0 && row < height) SetBits(row, std::max<std::int64_t>(x0, 0), std::min(x1, width));
    }
}

void ArrowCover::SetBits(std::int64_t Row, std::int64_t X0, std::int64_t X1) {
    if (X0 >= X1) return;
    std::uint64_t* words = FStamped.data() + Row * FRowWords;
    const std::int64_t first = X0 >> 6;
    const std::int64_t last = (X1 - 1) >> 6;
    const std::uint64_t head = ~std::uint64_t{0} << (X0 & 63);
    const std::uint64_t tail = ~std::uint64_t{0} >> (63 - ((X1 - 1) & 63));
    if (first == last) {
        words[first] |= head & tail;
        return;
    }
    words[first] |= head;
    for (std::int64_t w = first + 1; w < last; ++w) words[w] = ~std::uint64_t{0};
    words[last] |= tail;
}

void ArrowCover::PutStampedPixels() {
    const int height = FArea.Bottom - FArea.Top;
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = Row(FImage.get(), y);
        const std::uint64_t* words = FStamped.data() + static_cast<std::ptrdiff_t>(y) * FRowWords;
        for (std::ptrdiff_t w = 0; w < FRowWords; ++w)
            for (std::uint64_t bits = words[w]; bits != 0; bits &= bits - 1)
                row[w * 64 + std::countr_zero(bits)] = FPixel;
    }
}

void ArrowCover::SetColour(TColor Colour) {
    if (Colour == FColour) return;
    FColour = Colour;
    FPixel = 0xFF000000u | ColorToPixel(Colour);
    cairo_surface_flush(FImage.get());
    const int width = cairo_image_surface_get_width(FImage.get());
    for (int y = 0; y < cairo_image_surface_get_height(FImage.get()); ++y)
        for (std::uint32_t& p : std::span(Row(FImage.get(), y), static_cast<std::size_t>(width)))
            if (p != 0) p = FPixel;
    cairo_surface_mark_dirty(FImage.get());
}
