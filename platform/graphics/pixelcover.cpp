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
    FRowWords = (width + 63) / 64 + 2;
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

void PixelCover::Stamp(const PixelMask& Mask, const std::uint64_t* Pool, std::int64_t X, std::int64_t Y) {
    const std::uint64_t* bits = Pool + Mask.First;
    const std::int64_t left = X + Mask.Left - FArea.Left;
    const std::int64_t top = Y + Mask.Top - FArea.Top;
    FRunsPending = true;
    if (left < 0 || top < 0 || top + Mask.Rows > FArea.Bottom - FArea.Top || (left >> 6) + Mask.Words >= FRowWords) {
        StampClipped(Mask, bits, left, top);
        return;
    }
    // Each word of the mask spreads over two of the row; bits past the area's right edge fall on
    // the spare word or are left out when the runs go into the image.
    std::uint64_t* row = FBits.data() + top * FRowWords + (left >> 6);
    const unsigned shift = static_cast<unsigned>(left & 63);
    if (Mask.Words == 1) {
        for (int r = 0; r < Mask.Rows; ++r, row += FRowWords) {
            row[0] |= bits[r] << shift;
            row[1] |= (bits[r] >> 1) >> (63 - shift);
        }
        return;
    }
    for (int r = 0; r < Mask.Rows; ++r, row += FRowWords, bits += Mask.Words)
        for (int w = 0; w < Mask.Words; ++w) {
            row[w] |= bits[w] << shift;
            row[w + 1] |= (bits[w] >> 1) >> (63 - shift);
        }
}

void PixelCover::StampClipped(const PixelMask& Mask, const std::uint64_t* Bits, std::int64_t Left, std::int64_t Top) {
    const std::int64_t width = FArea.Right - FArea.Left;
    const std::int64_t height = FArea.Bottom - FArea.Top;
    for (int r = 0; r < Mask.Rows; ++r, Bits += Mask.Words) {
        if (Top + r < 0 || Top + r >= height) continue;
        std::uint64_t* row = FBits.data() + (Top + r) * FRowWords;
        for (int w = 0; w < Mask.Words; ++w) {
            const std::int64_t at = Left + 64 * std::int64_t{w};
            if (at <= -64 || at >= width) continue;
            const std::int64_t word = at >> 6;
            const unsigned shift = static_cast<unsigned>(at & 63);
            if (word >= 0) row[word] |= Bits[w] << shift;
            if (word + 1 >= 0) row[word + 1] |= (Bits[w] >> 1) >> (63 - shift);
        }
    }
}

void PixelCover::StampStarts(const PixelMask& Mask, const std::uint64_t* Pool, int Row, int Word,
                             std::uint64_t Starts) {
    const std::uint64_t* bits = Pool + Mask.First;
    // Bit t of a spread row stands for the pixel at + t of the row; pixels beyond the spare words or
    // left of the area are cut.
    const std::int64_t at = 64 * std::int64_t{Word} + Mask.Left;
    const std::int64_t word = at >> 6;
    const unsigned shift = static_cast<unsigned>(at & 63);
    const int height = FArea.Bottom - FArea.Top;
    // The fewer bits are walked: the starts' or the mask row's.
    const bool byStart = std::popcount(Starts) <= Mask.RowPixels;
    FRunsPending = true;
    for (int r = 0; r < Mask.Rows; ++r) {
        const std::int64_t y = std::int64_t{Row} + Mask.Top + r;
        if (bits[r] == 0 || y < 0 || y >= height) continue;
        // The union of the mask row moved to every start, as 128 bits.
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        const std::uint64_t moved = byStart ? bits[r] : Starts;
        for (std::uint64_t by = byStart ? Starts : bits[r]; by != 0; by &= by - 1) {
            const unsigned j = static_cast<unsigned>(std::countr_zero(by));
            low |= moved << j;
            high |= (moved >> 1) >> (63 - j);
        }
        std::uint64_t* row = FBits.data() + y * FRowWords;
        const std::uint64_t parts[3] = {low << shift, ((low >> 1) >> (63 - shift)) | (high << shift),
                                        (high >> 1) >> (63 - shift)};
        for (std::int64_t k = 0; k < 3; ++k)
            if (word + k >= 0 && word + k < FRowWords) row[word + k] |= parts[k];
    }
}

void PixelCover::PutRuns() {
    if (!FRunsPending) return;
    FRunsPending = false;
    cairo_surface_flush(FImage.get());
    const int width = FArea.Right - FArea.Left;
    const int height = FArea.Bottom - FArea.Top;
    // Bits past the right edge stand for no pixel.
    const std::ptrdiff_t used = (width + 63) / 64;
    const std::uint64_t lastWord = ~std::uint64_t{0} >> (63 - ((width - 1) & 63));
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = Row(FImage.get(), y);
        const std::uint64_t* words = FBits.data() + static_cast<std::ptrdiff_t>(y) * FRowWords;
        for (std::ptrdiff_t w = 0; w < used; ++w)
            for (std::uint64_t bits = w + 1 < used ? words[w] : words[w] & lastWord; bits != 0; bits &= bits - 1)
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

PixelMask AppendMask(const std::vector<PixelRun>& Runs, std::vector<std::uint64_t>& Pool) {
    PixelMask mask;
    if (Runs.empty()) return mask;
    int right = INT_MIN;
    int bottom = INT_MIN;
    mask.Left = INT_MAX;
    mask.Top = INT_MAX;
    for (const PixelRun& r : Runs) {
        mask.Left = std::min(mask.Left, r.X0);
        mask.Top = std::min(mask.Top, r.Dy);
        right = std::max(right, r.X0 + r.Length);
        bottom = std::max(bottom, r.Dy + 1);
    }
    mask.Words = (right - mask.Left + 63) / 64;
    mask.Rows = bottom - mask.Top;
    mask.First = Pool.size();
    Pool.resize(Pool.size() + static_cast<std::size_t>(mask.Words) * static_cast<std::size_t>(mask.Rows), 0);
    for (const PixelRun& r : Runs) {
        std::uint64_t* row = Pool.data() + mask.First + static_cast<std::size_t>(r.Dy - mask.Top) * mask.Words;
        for (int x = r.X0 - mask.Left; x < r.X0 - mask.Left + r.Length; ++x)
            row[x >> 6] |= std::uint64_t{1} << (x & 63);
    }
    for (int r = 0; r < mask.Rows; ++r) {
        int pixels = 0;
        for (int w = 0; w < mask.Words; ++w)
            pixels += std::popcount(Pool[mask.First + static_cast<std::size_t>(r) * mask.Words + w]);
        mask.RowPixels = std::max(mask.RowPixels, pixels);
    }
    return mask;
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
