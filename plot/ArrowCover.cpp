// The cover of an arrow field: drawing it, stamping arrows of a known shape, laying it down.

#include "plot/ArrowCover.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <utility>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "core/ZyDraw.h"
#include "platform/rtl/cpufeatures.h"
#include "plot/SeriesPath.h"

namespace {

// Shapes reaching further than this from their start are always drawn: their pixels would take
// more room than they save, and so many of one shape are unlikely.
constexpr std::int64_t kShapeReach = 512;
// At most this many shapes, and words of their pixels, are kept; arrows of further shapes are
// drawn.
constexpr std::size_t kMaxShapes = 0xFFFF;
constexpr std::size_t kMaxMaskWords = 1 << 21;

// The canvas cuts a shape with a corner this far beyond its clip before drawing it.
constexpr std::int64_t kCutBand = 2;

}  // namespace

bool ArrowCover::Serves(const TCanvas& Canvas) { return CoverServes(Canvas); }

void ArrowCover::Release() {
    FCover.Release();
    FCapture.Release();
    ForgetShapes();
    FStarts.Release();
    FStale = true;
}

void ArrowCover::ForgetShapes() {
    FNearShapes.clear();
    FFarShapes.clear();
    FShapes.clear();
    FMaskBits.clear();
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
    // Arrows over the edge of another area are cut there, not at the edges of this one.
    if (FStale || Field.Count != FCount || !FCover.Started() || !(FCover.Area() == visible))
        Build(Field, *Canvas, visible);
    FCover.SetColour(pen.Color());
    FCover.LayDown(Canvas);
}

ArrowCover::WholeBand ArrowCover::BandOf(const TRect& Visible) const {
    return {Visible.Left - kCutBand, Visible.Top - kCutBand, Visible.Right + kCutBand, Visible.Bottom + kCutBand,
            std::llabs(FKey.TipLength) + std::llabs(FKey.TipWidth) + 1};
}

void ArrowCover::Build(const ArrowField& Field, const TCanvas& Canvas, const TRect& Visible) {
    FCover.Start(Visible, Canvas.Pen()->Color());
    FCount = Field.Count;
    FStale = false;
    const WholeBand band = BandOf(Visible);
    const ArrowStartArea area = StartGathering(Visible);
    // The first arrow of a shape is drawn like any other; the second draws the shape aside, and it
    // and all later ones are stamped. Most shapes of a dense field come many times, and a field of
    // all different shapes costs no more than drawing.
    std::vector<Loose> loose;
    for (int i = GatherReady(Field, 0, area); i < Field.Count; i = GatherReady(Field, i + 1, area)) {
        const TPoint start = Field.Starts[i];
        if (IsGapPoint(start)) continue;
        const TPoint end{Field.EndX->GetValue(i), Field.EndY->GetValue(i)};
        const std::int64_t dx = std::int64_t{end.X} - start.X;
        const std::int64_t dy = std::int64_t{end.Y} - start.Y;
        const int k = band.DrawnWhole(start, dx, dy) ? ShapeOf(dx, dy) : -1;
        if (k >= 0 && Stampable(FShapes[k], dx, dy, *Canvas.Pen())) Stamp(FShapes[k], start);
        else loose.push_back({start, end, k});
    }
    StampGathered(Visible, *Canvas.Pen(), loose);
    std::erase_if(loose, [&](const Loose& L) {
        if (L.Shape < 0 || !FShapes[L.Shape].Drawn) return false;
        Stamp(FShapes[L.Shape], L.Start);
        return true;
    });
    // Nothing drawn leaves the cover as bits, laid down straight from them.
    if (loose.empty()) return;
    FCover.Draw(*Canvas.Pen(), [&](TCanvas* Cover) {
        for (const Loose& l : loose)
            DrawArrow(l.Start.X, l.Start.Y, l.End.X, l.End.Y, Field.TipLength, Field.TipWidth, Cover);
    });
}

ArrowStartArea ArrowCover::StartGathering(const TRect& Visible) {
    const std::int64_t head = BandOf(Visible).Head;
    const std::int64_t width = Visible.Right - Visible.Left;
    const std::int64_t height = Visible.Bottom - Visible.Top;
    return {Visible.Left,
            Visible.Top,
            width,
            height,
            FStarts.Start(static_cast<int>(width), static_cast<int>(height)),
            std::max<std::int64_t>(head - kCutBand, 0),
            std::min(width + kCutBand - head, width - 1),
            std::min(height + kCutBand - head, height - 1)};
}

namespace {

static_assert(kArrowNearSide * kArrowNearSide <= ArrowStarts::kMaxShape);

#if defined(HELVORA_X86_DISPATCH)
// Gathers the arrows from First on eight at a time while all eight are ready; returns the first of
// eight that are not all ready, or of the last few. In 32 bits: the area lies within 2^30 of the
// origin, so that a start inside it and any offset to its tip do not overflow.
__attribute__((target("avx2"))) int GatherReadyAvx2(const ArrowField& Field, int First, const ArrowStartArea& Area,
                                                    ArrowStarts& Starts) {
    const __m256i left = _mm256_set1_epi32(static_cast<int>(Area.Left));
    const __m256i top = _mm256_set1_epi32(static_cast<int>(Area.Top));
    const __m256i low = _mm256_set1_epi32(static_cast<int>(Area.Low - 1));
    const __m256i highX = _mm256_set1_epi32(static_cast<int>(Area.HighX + 1));
    const __m256i highY = _mm256_set1_epi32(static_cast<int>(Area.HighY + 1));
    const __m256i reach = _mm256_set1_epi32(kArrowNearReach);
    const __m256i side = _mm256_set1_epi32(kArrowNearSide);
    const __m256i lastOfSide = _mm256_set1_epi32(kArrowNearSide - 1);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i one = _mm256_set1_epi32(1);
    const __m256i stride = _mm256_set1_epi32(static_cast<int>(Starts.Stride()));
    const __m256i pairs = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
    const int* endX = Field.EndX->Values();
    const int* endY = Field.EndY->Values();
    // A batch of cells is fetched ahead, then the batch's starts are laid: the cells lie anywhere
    // in the area, and the processor fetches many at once.
    constexpr int kBatch = 256;
    alignas(32) std::uint32_t cells[kBatch];
    alignas(32) std::uint32_t marks[kBatch];
    const std::uint16_t* area = Starts.Cells();
    int i = First;
    for (int laid = kBatch; laid == kBatch;) {
        for (laid = 0; laid < kBatch && i + 8 <= Field.Count; i += 8, laid += 8) {
            // Far enough ahead that the streams keep coming.
            const int ahead = std::min(i + 256, Field.Count - 1);
            _mm_prefetch(reinterpret_cast<const char*>(Field.Starts + ahead), _MM_HINT_T0);
            _mm_prefetch(reinterpret_cast<const char*>(endX + ahead), _MM_HINT_T0);
            _mm_prefetch(reinterpret_cast<const char*>(endY + ahead), _MM_HINT_T0);
            const __m256i a = _mm256_permutevar8x32_epi32(
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Field.Starts + i)), pairs);
            const __m256i b = _mm256_permutevar8x32_epi32(
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Field.Starts + i + 4)), pairs);
            const __m256i x = _mm256_permute2x128_si256(a, b, 0x20);
            const __m256i y = _mm256_permute2x128_si256(a, b, 0x31);
            const __m256i dx = _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(endX + i)), x);
            const __m256i dy = _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(endY + i)), y);
            const __m256i sx = _mm256_sub_epi32(x, left);
            const __m256i sy = _mm256_sub_epi32(y, top);
            // Short: 0 <= d + reach < side, unsigned; whole: low <= s + min(0, d) and
            // s + max(0, d) <= high, which keeps the start inside.
            const __m256i ix = _mm256_add_epi32(dx, reach);
            const __m256i iy = _mm256_add_epi32(dy, reach);
            __m256i ready = _mm256_and_si256(_mm256_cmpeq_epi32(_mm256_min_epu32(ix, lastOfSide), ix),
                                             _mm256_cmpeq_epi32(_mm256_min_epu32(iy, lastOfSide), iy));
            ready = _mm256_and_si256(ready, _mm256_cmpgt_epi32(_mm256_add_epi32(sx, _mm256_min_epi32(dx, zero)), low));
            ready = _mm256_and_si256(ready, _mm256_cmpgt_epi32(_mm256_add_epi32(sy, _mm256_min_epi32(dy, zero)), low));
            ready =
                _mm256_and_si256(ready, _mm256_cmpgt_epi32(highX, _mm256_add_epi32(sx, _mm256_max_epi32(dx, zero))));
            ready =
                _mm256_and_si256(ready, _mm256_cmpgt_epi32(highY, _mm256_add_epi32(sy, _mm256_max_epi32(dy, zero))));
            if (_mm256_movemask_ps(_mm256_castsi256_ps(ready)) != 0xFF) break;
            _mm256_store_si256(reinterpret_cast<__m256i*>(cells + laid),
                               _mm256_add_epi32(_mm256_mullo_epi32(sy, stride), sx));
            _mm256_store_si256(reinterpret_cast<__m256i*>(marks + laid),
                               _mm256_add_epi32(_mm256_add_epi32(_mm256_mullo_epi32(iy, side), ix), one));
            // Read back from memory: taking lanes out of a vector one by one costs more.
            asm volatile("" : : "m"(cells) : "memory");
            for (int k = 0; k < 8; ++k)
                _mm_prefetch(reinterpret_cast<const char*>(area + cells[laid + k]), _MM_HINT_T0);
        }
        Starts.Lay(cells, marks, laid);
    }
    return i;
}
#endif

}  // namespace

int ArrowCover::GatherReady(const ArrowField& Field, int First, const ArrowStartArea& Area) {
    if (!Area.Gathered) return First;
#if defined(HELVORA_X86_DISPATCH)
    constexpr std::int64_t kNear32 = std::int64_t{1} << 30;
    if (CpuHasAvx2() && Area.Left >= -kNear32 && Area.Top >= -kNear32 && Area.Left + Area.Width <= kNear32 &&
        Area.Top + Area.Height <= kNear32)
        First = GatherReadyAvx2(Field, First, Area, FStarts);
#endif
    const TPoint* starts = Field.Starts;
    const int* endX = Field.EndX->Values();
    const int* endY = Field.EndY->Values();
    for (int i = First; i < Field.Count; ++i) {
        const std::int64_t x = starts[i].X - Area.Left;
        const std::int64_t y = starts[i].Y - Area.Top;
        const std::int64_t dx = std::int64_t{endX[i]} - starts[i].X;
        const std::int64_t dy = std::int64_t{endY[i]} - starts[i].Y;
        if (static_cast<std::uint64_t>(dx + kNearReach) >= kNearSide ||
            static_cast<std::uint64_t>(dy + kNearReach) >= kNearSide || x + std::min<std::int64_t>(0, dx) < Area.Low ||
            y + std::min<std::int64_t>(0, dy) < Area.Low || x + std::max<std::int64_t>(0, dx) > Area.HighX ||
            y + std::max<std::int64_t>(0, dy) > Area.HighY)
            return i;
        FStarts.Add(x, y, static_cast<std::uint32_t>((dy + kNearReach) * kNearSide + dx + kNearReach + 1));
    }
    return Field.Count;
}

void ArrowCover::StampGathered(const TRect& Visible, const TPen& Pen, std::vector<Loose>& Drawn) {
    FStarts.Flush([&](int Row, int Word, std::uint16_t Mark, std::uint64_t Starts) {
        // The mark counts the short offsets as the table of their shapes does.
        int k = FNearShapes.empty() ? -1 : FNearShapes[Mark - 1u];
        if (k >= 0 && FShapes[k].Drawn && FShapes[k].Mask.Words == 1) {
            FCover.StampStarts(FShapes[k].Mask, FMaskBits.data(), Row, Word, Starts);
            return;
        }
        const int dx = (Mark - 1) % kNearSide - kNearReach;
        const int dy = (Mark - 1) / kNearSide - kNearReach;
        if (k < 0) k = NewShapeOf(dx, dy);
        // Many starts of a shape at once are its second meeting at least.
        if (k >= 0 && !std::has_single_bit(Starts)) FShapes[k].Met = true;
        if (k >= 0 && Stampable(FShapes[k], dx, dy, Pen) && FShapes[k].Mask.Words == 1) {
            FCover.StampStarts(FShapes[k].Mask, FMaskBits.data(), Row, Word, Starts);
            return;
        }
        for (; Starts != 0; Starts &= Starts - 1) {
            const TPoint start{Visible.Left + 64 * Word + std::countr_zero(Starts), Visible.Top + Row};
            if (k >= 0 && FShapes[k].Drawn) Stamp(FShapes[k], start);
            else Drawn.push_back({start, {start.X + dx, start.Y + dy}, k});
        }
    });
}

int ArrowCover::NewShapeOf(std::int64_t Dx, std::int64_t Dy) {
    if (std::llabs(Dx) > kShapeReach || std::llabs(Dy) > kShapeReach) return -1;
    if (std::llabs(FKey.TipLength) + std::llabs(FKey.TipWidth) + FKey.Width > kShapeReach) return -1;
    int* index = nullptr;
    if (std::llabs(Dx) <= kNearReach && std::llabs(Dy) <= kNearReach) {
        if (FNearShapes.empty()) FNearShapes.assign(kNearSide * kNearSide, -1);
        index = &FNearShapes[static_cast<std::size_t>((Dy + kNearReach) * kNearSide + Dx + kNearReach)];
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
    if (S.Drawn) return true;
    if (!std::exchange(S.Met, true) || FMaskBits.size() >= kMaxMaskWords) return false;
    DrawShape(S, Dx, Dy, Pen);
    return true;
}

// Draws the arrow from (0, 0) to (Dx, Dy) aside, whole, and keeps its pixels as a mask.
void ArrowCover::DrawShape(Shape& S, std::int64_t Dx, std::int64_t Dy, const TPen& Pen) {
    // Head corners lie within TipLength + TipWidth of the tip, a wide pen within its width.
    const std::int64_t margin = std::llabs(FKey.TipLength) + std::llabs(FKey.TipWidth) + FKey.Width + 2;
    const TRect box{static_cast<int>(std::min<std::int64_t>(0, Dx) - margin),
                    static_cast<int>(std::min<std::int64_t>(0, Dy) - margin),
                    static_cast<int>(std::max<std::int64_t>(0, Dx) + margin + 1),
                    static_cast<int>(std::max<std::int64_t>(0, Dy) + margin + 1)};
    FShapeRuns.clear();
    FCapture.Capture(
        box, Pen,
        [&](TCanvas* Aside) {
            DrawArrow(0, 0, static_cast<int>(Dx), static_cast<int>(Dy), FKey.TipLength, FKey.TipWidth, Aside);
        },
        FShapeRuns);
    S.Mask = AppendMask(FShapeRuns, FMaskBits);
    S.Drawn = true;
}
