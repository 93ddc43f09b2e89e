/*
 * Builds the per-pixel ink map of error bars and symbols. FindChanges scans the field and keeps
 * only points whose drawing the next point does not wholly repeat, jumping over 32-point blocks
 * that repeat. Draw replays those marks, in order, into a byte buffer holding one ink per pixel of
 * FArea. Row and Column clip every pen run to the area and widen FInked. StampSymbol writes
 * straight into the buffer when the symbol's reach lies inside. Draw resets everything and sets
 * Valid only once every mark is drawn.
 */
#include "plot/ErrorBarPicture.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/rtl/cpufeatures.h"
#include "plot/SeriesPath.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

bool ErrorBarField::Draws(int i) const {
    const TPoint p = Points[i];
    // Bounds are inclusive at both ends, so a point at x = PlotWidth still draws.
    return !IsGapPoint(p) && p.X >= 0 && p.X <= PlotWidth && p.Y >= 0 && p.Y <= PlotHeight;
}

void ErrorBarPicture::Release() {
    // Swapping with an empty vector gives up the buffer's memory, which clear would keep.
    std::vector<std::uint8_t>().swap(FInks);
    FValid = false;
}

ErrorInk ErrorBarPicture::At(int X, int Y) const {
    if (X < FArea.Left || X >= FArea.Right || Y < FArea.Top || Y >= FArea.Bottom) return ErrorInk::None;
    return static_cast<ErrorInk>(FInks[static_cast<std::size_t>((Y - FArea.Top) * Stride() + (X - FArea.Left))]);
}

void ErrorBarPicture::Row(std::int64_t Y, std::int64_t X0, std::int64_t Length, ErrorInk Ink) {
    if (Y < FArea.Top || Y >= FArea.Bottom) return;
    const std::int64_t from = std::max<std::int64_t>(X0, FArea.Left);
    // The run is X0 .. X0 + Length - 1 (X0 = 5, Length = 3 paints 5, 6 and 7). It is summed in 64
    // bits so X0 + Length cannot overflow, then clipped to the area; a zero or negative length
    // paints nothing.
    const std::int64_t to = std::min<std::int64_t>(X0 + Length, FArea.Right);
    if (from >= to) return;
    std::memset(FInks.data() + (Y - FArea.Top) * Stride() + (from - FArea.Left), static_cast<int>(Ink),
                static_cast<std::size_t>(to - from));
    FInked = {std::min<int>(FInked.Left, static_cast<int>(from)), std::min<int>(FInked.Top, static_cast<int>(Y)),
              std::max<int>(FInked.Right, static_cast<int>(to)), std::max<int>(FInked.Bottom, static_cast<int>(Y + 1))};
}

void ErrorBarPicture::Column(std::int64_t X, std::int64_t Y0, std::int64_t Length, ErrorInk Ink) {
    if (X < FArea.Left || X >= FArea.Right) return;
    const std::int64_t from = std::max<std::int64_t>(Y0, FArea.Top);
    const std::int64_t to = std::min<std::int64_t>(Y0 + Length, FArea.Bottom);
    if (from >= to) return;
    std::uint8_t* ink = FInks.data() + (from - FArea.Top) * Stride() + (X - FArea.Left);
    for (std::int64_t y = from; y < to; ++y, ink += Stride()) *ink = static_cast<std::uint8_t>(Ink);
    FInked = {std::min<int>(FInked.Left, static_cast<int>(X)), std::min<int>(FInked.Top, static_cast<int>(from)),
              std::max<int>(FInked.Right, static_cast<int>(X + 1)), std::max<int>(FInked.Bottom, static_cast<int>(to))};
}

// Each bar a line from the point (or to it) without its end pixel, and its cap a line across the
// far end from S above (left of) it to S below (right of) it, again without the end pixel.
void ErrorBarPicture::DrawBars(const ErrorMark& Mark, int CapSize) {
    const std::int64_t x = Mark.P.X;
    const std::int64_t y = Mark.P.Y;
    const std::int64_t s = CapSize;
    constexpr ErrorInk bar = ErrorInk::Bar;
    // With x = 10, y = 20, d = 4 and S = 3, the right bar covers columns 10 .. 13 of row 20, and
    // the cap covers column 14 over rows 17 .. 22. A length of 0 draws no bar but still draws the
    // cap at x.
    if (const std::int64_t d = Mark.Bars[RightBar]; d >= 0) {
        Row(y, x, d, bar);
        Column(x + d, y - s, 2 * s, bar);
    }
    if (const std::int64_t d = Mark.Bars[LeftBar]; d >= 0) {
        // The left bar runs x - d .. x - 1, so the point's own pixel stays out, as it does for the
        // up bar.
        Row(y, x - d, d, bar);
        Column(x - d, y - s, 2 * s, bar);
    }
    if (const std::int64_t d = Mark.Bars[UpBar]; d >= 0) {
        Column(x, y - d, d, bar);
        Row(y - d, x - s, 2 * s, bar);
    }
    if (const std::int64_t d = Mark.Bars[DownBar]; d >= 0) {
        Column(x, y, d, bar);
        Row(y + d, x - s, 2 * s, bar);
    }
}

bool ErrorBarPicture::SymbolWhole(TPoint P, const SymbolShape& Symbol) const {
    // Only shapes that the canvas cuts near the edges can refuse. The reach box may stick out up
    // to CutBand pixels past each side of the area.
    if (!Symbol.CutNearEdges) return true;
    const int band = SymbolShape::CutBand;
    const std::int64_t reach = Symbol.Reach;
    return P.X - reach >= std::int64_t{FArea.Left} - band && P.X + reach < std::int64_t{FArea.Right} + band &&
           P.Y - reach >= std::int64_t{FArea.Top} - band && P.Y + reach < std::int64_t{FArea.Bottom} + band;
}

namespace {

constexpr int kRepeatBlock = 32;

// Whether points First .. First + kRepeatBlock - 1 each draw what the next one draws, bar lengths
// alike to the bit; all their bar entries must be there.
bool BlockRepeats(const ErrorBarField& Field, int First) {
#if defined(__SSE2__)
    // Each point and each bar length against the next, several at a time.
    __m128i differs = _mm_setzero_si128();
    const TPoint* points = Field.Points + First;
    for (int k = 0; k < kRepeatBlock; k += 2) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(points + k));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(points + k + 1));
        differs = _mm_or_si128(differs, _mm_xor_si128(here, next));
    }
    for (int side = RightBar; side <= DownBar; ++side) {
        if (Field.BarCounts[side] == 0 || Field.Repeated[side]) continue;
        const int* bars = Field.Bars[side] + First;
        // Each load takes four lengths, each against the one after it. The last load reads entry
        // First + kRepeatBlock, one past the block, which is why FindChanges keeps blocks below
        // its entries minus one.
        for (int k = 0; k < kRepeatBlock; k += 4) {
            const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bars + k));
            const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bars + k + 1));
            // Equality is bitwise, so two different negative lengths, which SameAsNext calls
            // alike, fail the block here. FindChanges then takes those points one by one with the
            // same result.
            differs = _mm_or_si128(differs, _mm_xor_si128(here, next));
        }
    }
    return _mm_movemask_epi8(_mm_cmpeq_epi8(differs, _mm_setzero_si128())) == 0xFFFF;
#else
    for (int k = 0; k < kRepeatBlock; ++k)
        if (!Field.SameAsNext(First + k)) return false;
    return true;
#endif
}

#if defined(HELVORA_X86_DISPATCH)

// BlockRepeats in wider steps, for processors with AVX2.
__attribute__((target("avx2"))) bool BlockRepeatsAvx2(const ErrorBarField& Field, int First) {
    __m256i differs = _mm256_setzero_si256();
    const TPoint* points = Field.Points + First;
    for (int k = 0; k < kRepeatBlock; k += 4) {
        const __m256i here = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(points + k));
        const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(points + k + 1));
        differs = _mm256_or_si256(differs, _mm256_xor_si256(here, next));
    }
    for (int side = RightBar; side <= DownBar; ++side) {
        if (Field.BarCounts[side] == 0 || Field.Repeated[side]) continue;
        const int* bars = Field.Bars[side] + First;
        for (int k = 0; k < kRepeatBlock; k += 8) {
            const __m256i here = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bars + k));
            const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bars + k + 1));
            differs = _mm256_or_si256(differs, _mm256_xor_si256(here, next));
        }
    }
    // testz gives nonzero only when the accumulated XOR has no bit set, that is, when every pair
    // compared equal.
    return _mm256_testz_si256(differs, differs) != 0;
}
#endif

}  // namespace

void ErrorBarPicture::StampSymbol(TPoint P, const SymbolShape& Symbol) {
    const std::int64_t x = P.X;
    const std::int64_t y = P.Y;
    const std::int64_t reach = Symbol.Reach;
    // Any run that could reach past the area goes through Row, which clips it and widens FInked
    // run by run.
    if (x - reach < FArea.Left || x + reach >= FArea.Right || y - reach < FArea.Top || y + reach >= FArea.Bottom) {
        for (const SymbolRun& r : Symbol.Runs) Row(y + r.Dy, x + r.Dx, r.Length, r.Ink);
        return;
    }
    // Wholly inside: no run needs cutting.
    std::uint8_t* centre = FInks.data() + (y - FArea.Top) * Stride() + (x - FArea.Left);
    for (const SymbolRun& r : Symbol.Runs) {
        std::uint8_t* ink = centre + r.Dy * Stride() + r.Dx;
        for (int k = 0; k < r.Length; ++k) ink[k] = static_cast<std::uint8_t>(r.Ink);
    }
    // FInked widens by the whole reach box, x - reach .. x + reach, rather than by the runs
    // themselves.
    FInked = {std::min<int>(FInked.Left, static_cast<int>(x - reach)),
              std::min<int>(FInked.Top, static_cast<int>(y - reach)),
              std::max<int>(FInked.Right, static_cast<int>(x + reach + 1)),
              std::max<int>(FInked.Bottom, static_cast<int>(y + reach + 1))};
}

void ErrorBarPicture::FindChanges(const ErrorBarField& Field, int First, int Last, std::vector<ErrorMark>& Marks) {
    // Below this every point has an entry for every side that has any, so that blocks of repeats
    // can be skipped.
    int entries = Field.Count;
    // entries is the fewest entries that any side with bars has, capped by Count.
    for (const int count : Field.BarCounts)
        if (count > 0) entries = std::min(entries, count);
    // Blocks start below blocksEnd so that a block, which compares up to First + kRepeatBlock,
    // stays before Last and within every side's entries.
    const int blocksEnd = std::min(Last - kRepeatBlock, entries - kRepeatBlock - 1);
#if defined(HELVORA_X86_DISPATCH)
    bool (*const repeats)(const ErrorBarField&, int) = CpuHasAvx2() ? BlockRepeatsAvx2 : BlockRepeats;
#else
    bool (*const repeats)(const ErrorBarField&, int) = BlockRepeats;
#endif
    // A block that does not repeat holds a change: its points are looked at one by one up to the
    // change, not again as blocks from each of them.
    int oneByOne = 0;
    for (int i = std::max(First, 0); i < Last && i < Field.Count; ++i) {
        // For example, 100 identical points with no bars, First 0 and Last 100 give blocksEnd 67.
        // The blocks from 0, 32 and 64 repeat, so i jumps to 96. Points 96 .. 98 each match their
        // next, and 99, the last, is kept.
        if (i >= oneByOne) {
            while (i < blocksEnd && repeats(Field, i)) i += kRepeatBlock;
            oneByOne = i + kRepeatBlock;
        }
        // The last point has no next, so it is always considered.
        if (i + 1 < Field.Count && Field.SameAsNext(i)) continue;
        // A change was found, so block skipping may resume from the next point.
        oneByOne = i + 1;
        if (!Field.Draws(i)) continue;
        Marks.push_back({i, Field.Points[i], {Field.Bar(0, i), Field.Bar(1, i), Field.Bar(2, i), Field.Bar(3, i)}});
    }
}

bool ErrorBarPicture::Draw(const TRect& Area, const std::vector<ErrorMark>& Marks, int CapSize,
                           const SymbolShape& Symbol) {
    FArea = Area;
    FInked = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    const std::size_t width = static_cast<std::size_t>(std::max(Area.Right - Area.Left, 0));
    const std::size_t height = static_cast<std::size_t>(std::max(Area.Bottom - Area.Top, 0));
    // A negative width or height gives an empty buffer; every pixel starts as None.
    FInks.assign(width * height, static_cast<std::uint8_t>(ErrorInk::None));
    // Valid stays false until the last mark is drawn, so an early return leaves the picture marked
    // unfinished.
    FValid = false;
    FLastDrawn = -1;
    for (const ErrorMark& mark : Marks) {
        if (!SymbolWhole(mark.P, Symbol)) return false;
        // Bars go before the symbol, so the symbol covers its own bars, and later marks cover
        // earlier ones.
        DrawBars(mark, CapSize);
        StampSymbol(mark.P, Symbol);
        FLastDrawn = mark.Index;
    }
    // Extremes still inverted mean nothing was inked.
    if (FInked.Left > FInked.Right) FInked = {};
    FValid = true;
    return true;
}
