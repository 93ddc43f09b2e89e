#include "platform/graphics/pixelcover.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <span>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/graphics/color.h"
#include "platform/rtl/cpufeatures.h"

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
    // An image of the size is reused: its pixels are all written when the runs go in.
    if (FImage && cairo_image_surface_get_width(FImage.get()) == width &&
        cairo_image_surface_get_height(FImage.get()) == height)
        FImageStale = true;
    else {
        FImage = NewClearImage(width, height);
        FImageStale = false;
    }
    FRowWords = (width + 63) / 64 + 2;
    FColumnWords = height + kColumnPad;
    const std::size_t words = static_cast<std::size_t>(FRowWords) * static_cast<std::size_t>(FColumnWords);
    // The bits are cleared as they go into the image.
    if (FBits.size() != words || FRunsPending) FBits.assign(words, 0);
    FRunsPending = false;
    FInImage = false;
}

void PixelCover::SetRun(std::int64_t Y, std::int64_t X0, std::int64_t Length) {
    const std::int64_t row = Y - FArea.Top;
    if (row < 0 || row >= FArea.Bottom - FArea.Top) return;
    const std::int64_t from = std::max<std::int64_t>(X0 - FArea.Left, 0);
    const std::int64_t to = std::min<std::int64_t>(X0 + Length - FArea.Left, FArea.Right - FArea.Left);
    if (from >= to) return;
    FRunsPending = true;
    std::uint64_t* words = FBits.data() + row;
    const std::int64_t first = from >> 6;
    const std::int64_t last = (to - 1) >> 6;
    const std::uint64_t head = ~std::uint64_t{0} << (from & 63);
    const std::uint64_t tail = ~std::uint64_t{0} >> (63 - ((to - 1) & 63));
    if (first == last) {
        words[first * FColumnWords] |= head & tail;
        return;
    }
    words[first * FColumnWords] |= head;
    for (std::int64_t w = first + 1; w < last; ++w) words[w * FColumnWords] = ~std::uint64_t{0};
    words[last * FColumnWords] |= tail;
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
    std::uint64_t* low = FBits.data() + (left >> 6) * FColumnWords + top;
    const unsigned shift = static_cast<unsigned>(left & 63);
    for (int w = 0; w < Mask.Words; ++w, low += FColumnWords) {
        std::uint64_t* high = low + FColumnWords;
        for (int r = 0; r < Mask.Rows; ++r) {
            const std::uint64_t word = bits[r * Mask.Words + w];
            low[r] |= word << shift;
            high[r] |= (word >> 1) >> (63 - shift);
        }
    }
}

void PixelCover::StampClipped(const PixelMask& Mask, const std::uint64_t* Bits, std::int64_t Left, std::int64_t Top) {
    const std::int64_t width = FArea.Right - FArea.Left;
    const std::int64_t height = FArea.Bottom - FArea.Top;
    for (int r = 0; r < Mask.Rows; ++r, Bits += Mask.Words) {
        if (Top + r < 0 || Top + r >= height) continue;
        std::uint64_t* row = FBits.data() + Top + r;
        for (int w = 0; w < Mask.Words; ++w) {
            const std::int64_t at = Left + 64 * std::int64_t{w};
            if (at <= -64 || at >= width) continue;
            const std::int64_t word = at >> 6;
            const unsigned shift = static_cast<unsigned>(at & 63);
            if (word >= 0) row[word * FColumnWords] |= Bits[w] << shift;
            if (word + 1 >= 0) row[(word + 1) * FColumnWords] |= (Bits[w] >> 1) >> (63 - shift);
        }
    }
}

namespace {

// The bits of a cover: Words words a row, word w of row y at Bits[w * ColumnWords + y].
struct CoverBits {
    std::uint64_t* Bits;
    std::ptrdiff_t Words;
    std::ptrdiff_t ColumnWords;
    int Height;
};

using StampRowsRoutine = void (*)(const std::uint64_t*, int, std::int64_t, std::uint64_t, std::int64_t,
                                  const CoverBits&);

// Ors the union of the mask rows of Bits (Rows of them, one word each, bit t for pixel At + t)
// moved to every start of Starts (bit j for a move of j) into the rows of Cover from Row on; rows
// outside 0 .. Height - 1 and words outside the row are cut.
void StampRowsPlain(const std::uint64_t* Bits, int Rows, std::int64_t At, std::uint64_t Starts, std::int64_t Row,
                    const CoverBits& Cover) {
    const std::int64_t word = At >> 6;
    const unsigned shift = static_cast<unsigned>(At & 63);
    const int starts = std::popcount(Starts);
    for (int r = 0; r < Rows; ++r) {
        const std::int64_t y = Row + r;
        if (Bits[r] == 0 || y < 0 || y >= Cover.Height) continue;
        // The union of the mask row moved to every start, as 128 bits, walking the fewer bits:
        // the starts' or the mask row's.
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        const bool byStart = starts <= std::popcount(Bits[r]);
        const std::uint64_t moved = byStart ? Bits[r] : Starts;
        for (std::uint64_t by = byStart ? Starts : Bits[r]; by != 0; by &= by - 1) {
            const unsigned j = static_cast<unsigned>(std::countr_zero(by));
            low |= moved << j;
            high |= (moved >> 1) >> (63 - j);
        }
        const std::uint64_t parts[3] = {low << shift, ((low >> 1) >> (63 - shift)) | (high << shift),
                                        (high >> 1) >> (63 - shift)};
        for (std::int64_t k = 0; k < 3; ++k)
            if (word + k >= 0 && word + k < Cover.Words) Cover.Bits[(word + k) * Cover.ColumnWords + y] |= parts[k];
    }
}

#if defined(HELVORA_X86_DISPATCH)
// Up to 16 mask rows from Bits on (Count of them), four to a vector, moved to each start in turn:
// the work follows the starts and the rows, with no branch on the bits of a row. The union of
// each row as 128 bits, Low and High; rows past Count are 0.
__attribute__((target("avx2,bmi"), always_inline)) inline void SpreadRows(const std::uint64_t* Bits, std::int64_t Count,
                                                                          std::uint64_t Starts, __m256i (&Low)[4],
                                                                          __m256i (&High)[4]) {
    __m256i mask[4];
    for (int k = 0; k < 4; ++k) {
        // Lanes past the last row read nothing.
        const __m256i lanes = _mm256_cmpgt_epi64(_mm256_set1_epi64x(Count - 4 * k), _mm256_setr_epi64x(0, 1, 2, 3));
        mask[k] = _mm256_maskload_epi64(reinterpret_cast<const long long*>(Bits + 4 * k), lanes);
        Low[k] = _mm256_setzero_si256();
        High[k] = _mm256_setzero_si256();
    }
    for (std::uint64_t by = Starts; by != 0; by &= by - 1) {
        const int j = std::countr_zero(by);
        // A shift by 64 gives 0, as the high half of a move by 0 must be.
        const __m128i up = _mm_cvtsi32_si128(j);
        const __m128i down = _mm_cvtsi32_si128(64 - j);
        for (int k = 0; k < 4; ++k) {
            Low[k] = _mm256_or_si256(Low[k], _mm256_sll_epi64(mask[k], up));
            High[k] = _mm256_or_si256(High[k], _mm256_srl_epi64(mask[k], down));
        }
    }
}

__attribute__((target("avx2"), always_inline)) inline void OrInto(std::uint64_t* Words, __m256i Bits) {
    auto* four = reinterpret_cast<__m256i*>(Words);
    _mm256_storeu_si256(four, _mm256_or_si256(_mm256_loadu_si256(four), Bits));
}

// The rows of a word run down a column of the cover, so four rows are or-ed in at once; the
// columns are padded below, so that rows past the mask's, which are 0, may be or-ed in too.
__attribute__((target("avx2,bmi"))) void StampRowsAvx2(const std::uint64_t* Bits, int Rows, std::int64_t At,
                                                       std::uint64_t Starts, std::int64_t Row, const CoverBits& Cover) {
    const std::int64_t word = At >> 6;
    const __m128i up = _mm_cvtsi32_si128(static_cast<int>(At & 63));
    const __m128i down = _mm_cvtsi32_si128(64 - static_cast<int>(At & 63));
    const std::int64_t firstRow = std::max<std::int64_t>(0, -Row);
    const std::int64_t lastRow = std::min<std::int64_t>(Rows, Cover.Height - Row);
    // Which of the three words each row spreads over lie in the row.
    const bool part[3] = {word >= 0 && word < Cover.Words, word + 1 >= 0 && word + 1 < Cover.Words,
                          word + 2 >= 0 && word + 2 < Cover.Words};
    for (std::int64_t block = firstRow; block < lastRow; block += 16) {
        const std::int64_t count = std::min<std::int64_t>(16, lastRow - block);
        __m256i low[4];
        __m256i high[4];
        SpreadRows(Bits + block, count, Starts, low, high);
        for (std::int64_t v = 0; 4 * v < count; ++v) {
            std::uint64_t* rows = Cover.Bits + Row + block + 4 * v;
            if (part[0]) OrInto(rows + word * Cover.ColumnWords, _mm256_sll_epi64(low[v], up));
            if (part[1])
                OrInto(rows + (word + 1) * Cover.ColumnWords,
                       _mm256_or_si256(_mm256_srl_epi64(low[v], down), _mm256_sll_epi64(high[v], up)));
            if (part[2]) OrInto(rows + (word + 2) * Cover.ColumnWords, _mm256_srl_epi64(high[v], down));
        }
    }
}
#endif

void PutWordPlain(std::uint64_t Bits, std::uint32_t* Pixels, std::uint32_t Pixel) {
    for (; Bits != 0; Bits &= Bits - 1) Pixels[std::countr_zero(Bits)] = Pixel;
}

// Gives the first Count pixels from Pixels on the value Pixel where their bit of Bits is set, 0
// where it is not.
void FillWordPlain(std::uint64_t Bits, std::uint32_t* Pixels, std::uint32_t Pixel, int Count = 64) {
    for (int j = 0; j < Count; ++j) Pixels[j] = (Bits >> j & 1) != 0 ? Pixel : 0;
}

#if defined(HELVORA_X86_DISPATCH)
// The lanes of the eight pixels whose bits are set in Byte.
__attribute__((target("avx2"), always_inline)) inline __m256i SetLanes(std::uint64_t Byte) {
    const __m256i lanes = _mm256_setr_epi32(1, 2, 4, 8, 16, 32, 64, 128);
    return _mm256_cmpeq_epi32(_mm256_and_si256(_mm256_set1_epi32(static_cast<int>(Byte & 0xFF)), lanes), lanes);
}

// Eight pixels a store: a dense cover sets most bits of a word.
__attribute__((target("avx2"))) void PutWordAvx2(std::uint64_t Bits, std::uint32_t* Pixels, std::uint32_t Pixel) {
    if (Bits == 0) return;
    const __m256i pixel = _mm256_set1_epi32(static_cast<int>(Pixel));
    for (int k = 0; k < 8; ++k, Bits >>= 8)
        _mm256_maskstore_epi32(reinterpret_cast<int*>(Pixels + 8 * k), SetLanes(Bits), pixel);
}

__attribute__((target("avx2"))) void FillWordAvx2(std::uint64_t Bits, std::uint32_t* Pixels, std::uint32_t Pixel) {
    const __m256i pixel = _mm256_set1_epi32(static_cast<int>(Pixel));
    for (int k = 0; k < 8; ++k, Bits >>= 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(Pixels + 8 * k), _mm256_and_si256(SetLanes(Bits), pixel));
}
#endif

using PutWordRoutine = void (*)(std::uint64_t, std::uint32_t*, std::uint32_t);

void FillWholeWordPlain(std::uint64_t Bits, std::uint32_t* Pixels, std::uint32_t Pixel) {
    FillWordPlain(Bits, Pixels, Pixel);
}

// Each routine on the widest path the processor has. FillWordOf is FillWordPlain of sixty-four
// pixels; PutWordOf gives the pixels of the set bits of Bits (bit j for Pixels[j]) the value Pixel.
#if defined(HELVORA_X86_DISPATCH)
const bool kAvx2 = CpuHasAvx2();
const PutWordRoutine FillWordOf = kAvx2 ? FillWordAvx2 : FillWholeWordPlain;
const PutWordRoutine PutWordOf = kAvx2 ? PutWordAvx2 : PutWordPlain;
const StampRowsRoutine StampRowsOf = kAvx2 ? StampRowsAvx2 : StampRowsPlain;
#else
const PutWordRoutine FillWordOf = FillWholeWordPlain;
const PutWordRoutine PutWordOf = PutWordPlain;
const StampRowsRoutine StampRowsOf = StampRowsPlain;
#endif

}  // namespace

void PixelCover::StampStarts(const PixelMask& Mask, const std::uint64_t* Pool, int Row, int Word,
                             std::uint64_t Starts) {
    FRunsPending = true;
    // Bit t of a spread row stands for the pixel at + t of the row; pixels beyond the spare words or
    // left of the area are cut.
    StampRowsOf(Pool + Mask.First, Mask.Rows, 64 * std::int64_t{Word} + Mask.Left, Starts, std::int64_t{Row} + Mask.Top,
                {FBits.data(), FRowWords, FColumnWords, FArea.Bottom - FArea.Top});
}

void PixelCover::PutRuns() {
    if (!FRunsPending && !FImageStale) return;
    cairo_surface_flush(FImage.get());
    const int width = FArea.Right - FArea.Left;
    const int height = FArea.Bottom - FArea.Top;
    // Bits past the right edge stand for no pixel.
    const std::ptrdiff_t used = (width + 63) / 64;
    const int last = width - 64 * static_cast<int>(used - 1);
    const std::uint64_t lastWord = ~std::uint64_t{0} >> (64 - last);
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = Row(FImage.get(), y);
        const std::uint64_t* words = FBits.data() + y;
        if (FImageStale) {
            // Every pixel is written: the image still holds the cover before.
            for (std::ptrdiff_t w = 0; w + 1 < used; ++w) FillWordOf(words[w * FColumnWords], row + w * 64, FPixel);
            FillWordPlain(words[(used - 1) * FColumnWords], row + (used - 1) * 64, FPixel, last);
            continue;
        }
        for (std::ptrdiff_t w = 0; w < used; ++w) {
            const std::uint64_t bits = words[w * FColumnWords];
            PutWordOf(w + 1 < used ? bits : bits & lastWord, row + w * 64, FPixel);
        }
    }
    if (FRunsPending) std::fill(FBits.begin(), FBits.end(), 0);
    FRunsPending = false;
    FImageStale = false;
    cairo_surface_mark_dirty(FImage.get());
}

void PixelCover::Draw(const TPen& Pen, const std::function<void(TCanvas*)>& Drawing) {
    PutRuns();
    FInImage = true;
    TPen pen;
    pen.Assign(&Pen);
    pen.SetColor(FColour);
    DrawOn(FImage.get(), {FArea.Left, FArea.Top}, pen, Drawing);
}

void PixelCover::SetColour(TColor Colour) {
    if (Colour == FColour || !FImage) return;
    FColour = Colour;
    FPixel = 0xFF000000u | ColorToPixel(Colour);
    // Bits take the colour as they are laid down; an image holds it in its pixels.
    if (!FInImage) return;
    PutRuns();
    cairo_surface_flush(FImage.get());
    const int width = cairo_image_surface_get_width(FImage.get());
    for (int y = 0; y < cairo_image_surface_get_height(FImage.get()); ++y)
        for (std::uint32_t& p : std::span(Row(FImage.get(), y), static_cast<std::size_t>(width)))
            if (p != 0) p = FPixel;
    cairo_surface_mark_dirty(FImage.get());
}

void PixelCover::LayDown(TCanvas* Canvas) {
    if (!FImage) return;
    if (!FInImage && Canvas->WriteRows(FArea, [this](int Row, int From, int To, std::uint32_t* Pixels) {
            PutRow(Row, From, To, Pixels);
        }))
        return;
    PutRuns();
    FInImage = true;
    Canvas->DrawSurface(FArea.Left, FArea.Top, FImage.get());
}

void PixelCover::PutRow(int Row, int From, int To, std::uint32_t* Pixels) const {
    const std::uint64_t* words = FBits.data() + Row;
    for (int x = From; x < To;) {
        const int end = std::min(To, (x | 63) + 1);
        const std::uint64_t bits = words[(x >> 6) * FColumnWords] >> (x & 63);
        if (end - x < 64) PutWordPlain(bits & ((std::uint64_t{1} << (end - x)) - 1), Pixels + (x - From), FPixel);
        else PutWordOf(bits, Pixels + (x - From), FPixel);
        x = end;
    }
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
