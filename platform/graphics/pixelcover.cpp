#include "platform/graphics/pixelcover.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <span>

#include "platform/graphics/color.h"

namespace {

std::uint32_t* Row(cairo_surface_t* Image, int Y) {
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(Image) +
                                            static_cast<std::ptrdiff_t>(Y) * cairo_image_surface_get_stride(Image));
}

void ClearImage(cairo_surface_t* Image) {
    cairo_surface_flush(Image);
    const int width = cairo_image_surface_get_width(Image);
    for (int y = 0; y < cairo_image_surface_get_height(Image); ++y) std::fill_n(Row(Image, y), width, 0u);
    cairo_surface_mark_dirty(Image);
}

CoverSurface NewClearImage(int Width, int Height) {
    CoverSurface image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Width, Height));
    ClearImage(image.get());
    return image;
}

// Draws on Image with its top-left pixel at logical Origin, in Pen copying.
void DrawOn(cairo_surface_t* Image, TPoint Origin, const TPen& Pen, const std::function<void(TCanvas*)>& Drawing) {
    TCanvas canvas;
    canvas.SetSurface(Image);
    canvas.SetWindowOrg(Origin.X, Origin.Y);
    canvas.SetPen(&Pen);
    canvas.Pen()->SetMode(pmCopy);
    Drawing(&canvas);
    canvas.SetSurface(nullptr);
    cairo_surface_flush(Image);
}

}  // namespace

bool CoverServes(const TCanvas& Canvas) {
    cairo_surface_t* surface = Canvas.Surface();
    if (surface == nullptr || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return false;
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    return (format == CAIRO_FORMAT_ARGB32 || format == CAIRO_FORMAT_RGB24) && Canvas.Pen()->Mode() == pmCopy;
}

void PixelCover::Start(const TRect& Area, TColor Colour) {
    const int width = Area.Right - Area.Left;
    const int height = Area.Bottom - Area.Top;
    FArea = Area;
    FColour = Colour;
    FPixel = 0xFF000000u | ColorToPixel(Colour);
    if (FImage && cairo_image_surface_get_width(FImage.get()) == width &&
        cairo_image_surface_get_height(FImage.get()) == height)
        ClearImage(FImage.get());
    else FImage = NewClearImage(width, height);
    FRowWords = (width + 63) / 64;
    FBits.assign(static_cast<std::size_t>(FRowWords) * static_cast<std::size_t>(height), 0);
    FRunsPending = false;
}

void PixelCover::SetRun(std::int64_t Y, std::int64_t X0, std::int64_t Length) {
    const std::int64_t row = Y - FArea.Top;
    if (row < 0 || row >= FArea.Bottom - FArea.Top) return;
    const std::int64_t from = std::max<std::int64_t>(X0 - FArea.Left, 0);
    const std::int64_t to = std::min<std::int64_t>(X0 + Length - FArea.Left, FArea.Right - FArea.Left);
    if (from >= to) return;
    FRunsPending = true;
    std::uint64_t* words = FBits.data() + row * FRowWords;
    const std::int64_t first = from >> 6;
    const std::int64_t last = (to - 1) >> 6;
    const std::uint64_t head = ~std::uint64_t{0} << (from & 63);
    const std::uint64_t tail = ~std::uint64_t{0} >> (63 - ((to - 1) & 63));
    if (first == last) {
        words[first] |= head & tail;
        return;
    }
    words[first] |= head;
    for (std::int64_t w = first + 1; w < last; ++w) words[w] = ~std::uint64_t{0};
    words[last] |= tail;
}

void PixelCover::PutRuns() {
    if (!FRunsPending) return;
    FRunsPending = false;
    cairo_surface_flush(FImage.get());
    const int height = FArea.Bottom - FArea.Top;
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = Row(FImage.get(), y);
        const std::uint64_t* words = FBits.data() + static_cast<std::ptrdiff_t>(y) * FRowWords;
        for (std::ptrdiff_t w = 0; w < FRowWords; ++w)
            for (std::uint64_t bits = words[w]; bits != 0; bits &= bits - 1)
                row[w * 64 + std::countr_zero(bits)] = FPixel;
    }
    std::fill(FBits.begin(), FBits.end(), 0);
    cairo_surface_mark_dirty(FImage.get());
}

void PixelCover::Draw(const TPen& Pen, const std::function<void(TCanvas*)>& Drawing) {
    PutRuns();
    TPen pen;
    pen.Assign(&Pen);
    pen.SetColor(FColour);
    DrawOn(FImage.get(), {FArea.Left, FArea.Top}, pen, Drawing);
}

void PixelCover::SetColour(TColor Colour) {
    if (Colour == FColour || !FImage) return;
    PutRuns();
    FColour = Colour;
    FPixel = 0xFF000000u | ColorToPixel(Colour);
    cairo_surface_flush(FImage.get());
    const int width = cairo_image_surface_get_width(FImage.get());
    for (int y = 0; y < cairo_image_surface_get_height(FImage.get()); ++y)
        for (std::uint32_t& p : std::span(Row(FImage.get(), y), static_cast<std::size_t>(width)))
            if (p != 0) p = FPixel;
    cairo_surface_mark_dirty(FImage.get());
}

void PixelCover::LayDown(TCanvas* Canvas) {
    if (!FImage) return;
    PutRuns();
    Canvas->DrawSurface(FArea.Left, FArea.Top, FImage.get());
}

void PixelCover::Release() {
    FImage.reset();
    FBits.clear();
    FBits.shrink_to_fit();
}

TRect ShapeCapture::Capture(const TRect& Box, const TPen& Pen, const std::function<void(TCanvas*)>& Drawing,
                            std::vector<PixelRun>& Runs) {
    const int width = Box.Right - Box.Left;
    const int height = Box.Bottom - Box.Top;
    if (!FScratch || cairo_image_surface_get_width(FScratch.get()) < width ||
        cairo_image_surface_get_height(FScratch.get()) < height) {
        const int w = FScratch ? std::max(width, cairo_image_surface_get_width(FScratch.get())) : width;
        const int h = FScratch ? std::max(height, cairo_image_surface_get_height(FScratch.get())) : height;
        FScratch = NewClearImage(w, h);
    }
    DrawOn(FScratch.get(), {Box.Left, Box.Top}, Pen, Drawing);
    TRect bounds{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = Row(FScratch.get(), y);
        for (int x = 0; x < width;) {
            if (row[x] == 0) {
                ++x;
                continue;
            }
            const int x0 = x;
            while (x < width && row[x] != 0) row[x++] = 0;  // cleared for the next shape
            const PixelRun run{Box.Top + y, Box.Left + x0, x - x0};
            Runs.push_back(run);
            bounds = {std::min(bounds.Left, run.X0), std::min(bounds.Top, run.Dy),
                      std::max(bounds.Right, run.X0 + run.Length), std::max(bounds.Bottom, run.Dy + 1)};
        }
    }
    cairo_surface_mark_dirty(FScratch.get());
    return bounds;
}
