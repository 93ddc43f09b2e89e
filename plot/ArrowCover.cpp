// The cover of an arrow field: drawing it, stamping arrows of a known shape, laying it down.

#include "plot/ArrowCover.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <utility>

#include "core/ZyDraw.h"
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
    FPlaced = {};
    FBandFirst = {};
    FBandNext = {};
    FBandShapes = {};
    FStale = true;
}

void ArrowCover::ForgetShapes() {
    FNearShapes.clear();
    FNearPlaced.clear();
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
    const BandPlaces places = PlacesOf(Field, Visible);
    // The first arrow of a shape is drawn like any other; the second draws the shape aside, and it
    // and all later ones are stamped. Most shapes of a dense field come many times, and a field of
    // all different shapes costs no more than drawing.
    std::vector<std::pair<int, int>> firsts;
    for (int i = 0; i < Field.Count; ++i) {
        const TPoint start = Field.Starts[i];
        if (IsGapPoint(start)) continue;
        const std::int64_t dx = std::int64_t{Field.EndX->GetValue(i)} - start.X;
        const std::int64_t dy = std::int64_t{Field.EndY->GetValue(i)} - start.Y;
        std::uint32_t* place = places.Of(start);
        if (place != nullptr && std::abs(dx) <= kNearReach && std::abs(dy) <= kNearReach) {
            // The common case: a short arrow of a placed shape.
            const std::uint16_t ready =
                FNearPlaced[static_cast<std::size_t>((dy + kNearReach) * kNearSide + dx + kNearReach)];
            if (ready != 0 && band.DrawnWhole(start, dx, dy)) {
                *place = places.Code(start, ready);
                continue;
            }
        }
        const int k = band.DrawnWhole(start, dx, dy) ? ShapeOf(dx, dy) : -1;
        if (k >= 0 && (FShapes[k].Drawn || Stampable(FShapes[k], dx, dy, *Canvas.Pen()))) {
            Place(k, start, place, places);
            continue;
        }
        if (place != nullptr) *place = 0;
        firsts.emplace_back(i, k);
    }
    std::vector<int> drawn;
    for (const auto& [i, k] : firsts) {
        if (k >= 0 && FShapes[k].Drawn) Stamp(FShapes[k], Field.Starts[i]);
        else drawn.push_back(i);
    }
    StampPlaced(Visible);
    FCover.Draw(*Canvas.Pen(), [&](TCanvas* Cover) {
        for (const int i : drawn)
            DrawArrow(Field.Starts[i].X, Field.Starts[i].Y, Field.EndX->GetValue(i), Field.EndY->GetValue(i),
                      Field.TipLength, Field.TipWidth, Cover);
    });
}

// Room for every start inside the visible area, band after band of rows, in the order the arrows
// come.
ArrowCover::BandPlaces ArrowCover::PlacesOf(const ArrowField& Field, const TRect& Visible) {
    const std::int64_t width = Visible.Right - Visible.Left;
    const std::int64_t height = Visible.Bottom - Visible.Top;
    const auto bands = static_cast<std::size_t>((height + kBandRows - 1) / kBandRows);
    FBandFirst.assign(bands + 1, 0);
    if (width > kPlacedWidth) return {};
    const BandPlaces counting{Visible.Left, Visible.Top, width, height, nullptr, nullptr};
    for (int i = 0; i < Field.Count; ++i)
        if (counting.Inside(Field.Starts[i]))
            ++FBandFirst[static_cast<std::size_t>((Field.Starts[i].Y - Visible.Top) / kBandRows) + 1];
    for (std::size_t b = 0; b < bands; ++b) FBandFirst[b + 1] += FBandFirst[b];
    FBandNext.assign(FBandFirst.begin(), FBandFirst.end() - 1);
    FPlaced.resize(FBandFirst.back());
    if (FNearPlaced.empty()) FNearPlaced.assign(kNearSide * kNearSide, 0);
    return {Visible.Left, Visible.Top, width, height, FBandNext.data(), FPlaced.data()};
}

void ArrowCover::Place(int K, TPoint Start, std::uint32_t* Place, const BandPlaces& Places) {
    const Shape& shape = FShapes[static_cast<std::size_t>(K)];
    if (Place != nullptr && shape.Mask.Words == 1) {
        *Place = Places.Code(Start, static_cast<std::uint32_t>(K + 1));
        return;
    }
    if (Place != nullptr) *Place = 0;
    Stamp(shape, Start);
}

void ArrowCover::StampPlaced(const TRect& Visible) {
    const int width = Visible.Right - Visible.Left;
    const int height = Visible.Bottom - Visible.Top;
    FBandShapes.assign(static_cast<std::size_t>(width) * kBandRows, 0);
    for (std::size_t band = 0; band + 1 < FBandFirst.size(); ++band) {
        const std::size_t first = FBandFirst[band];
        const std::size_t last = FBandFirst[band + 1];
        if (first == last) continue;
        const int top = static_cast<int>(band) * kBandRows;
        // The row words with a start, by row of the band.
        std::uint64_t words[kBandRows][kRowWordMasks] = {};
        for (std::size_t e = first; e < last; ++e) {
            const std::uint32_t code = FPlaced[e];
            const std::size_t cell = (code >> 16 & (kBandRows - 1)) * width + (code >> kColumnShift);
            const auto shape = static_cast<std::uint16_t>(code);
            const std::uint32_t word = code >> kColumnShift >> 6;
            words[code >> 16 & (kBandRows - 1)][word >> 6] |= std::uint64_t{shape != 0 ? 1u : 0u} << (word & 63);
            const std::uint16_t taken = FBandShapes[cell];
            FBandShapes[cell] = taken != 0 ? taken : shape;
            // Another shape from a pixel taken: stamped on its own. A zero place holds no start.
            if (taken != 0 && shape != 0 && taken != shape)
                Stamp(FShapes[shape - 1u], {Visible.Left + static_cast<int>(code >> kColumnShift),
                                            Visible.Top + top + static_cast<int>(code >> 16 & (kBandRows - 1))});
        }
        for (int r = 0; r < kBandRows && top + r < height; ++r)
            StampRow(top + r, width, FBandShapes.data() + static_cast<std::ptrdiff_t>(r) * width, words[r]);
        // A band of few starts is cleared start by start, a full one at once.
        if ((last - first) * 16 < FBandShapes.size())
            for (std::size_t e = first; e < last; ++e)
                FBandShapes[(FPlaced[e] >> 16 & (kBandRows - 1)) * width + (FPlaced[e] >> kColumnShift)] = 0;
        else std::fill(FBandShapes.begin(), FBandShapes.end(), 0);
    }
}

// Stamps the shapes of a row of starts (1 + the shape of each, 0 for none) in the words marked in
// Words.
void ArrowCover::StampRow(int Y, int Width, const std::uint16_t* Row, const std::uint64_t* Words) {
    for (int mask = 0; mask < kRowWordMasks; ++mask)
        for (std::uint64_t marked = Words[mask]; marked != 0; marked &= marked - 1)
            StampWord(Y, Width, Row, 64 * mask + std::countr_zero(marked));
}

// Stamps each shape of the starts in one word of a row once, at all its starts there.
void ArrowCover::StampWord(int Y, int Width, const std::uint16_t* Row, int Word) {
    std::uint16_t shapes[64];
    std::uint64_t starts[64];
    const std::uint16_t* cells = Row + 64 * Word;
    const int count = std::min(64, Width - 64 * Word);
    int found = 0;
    int last = -1;
    for (int j = 0; j < count; ++j) {
        const std::uint16_t cell = cells[j];
        if (cell == 0) continue;
        if (last < 0 || shapes[last] != cell) {
            last = 0;
            while (last < found && shapes[last] != cell) ++last;
            if (last == found) {
                shapes[found] = cell;
                starts[found++] = 0;
            }
        }
        starts[last] |= std::uint64_t{1} << j;
    }
    for (int k = 0; k < found; ++k)
        FCover.StampStarts(FShapes[shapes[k] - 1u].Mask, FMaskBits.data(), Y, Word, starts[k]);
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
    if (S.Mask.Words == 1 && !FNearPlaced.empty() && std::llabs(Dx) <= kNearReach && std::llabs(Dy) <= kNearReach)
        FNearPlaced[static_cast<std::size_t>((Dy + kNearReach) * kNearSide + Dx + kNearReach)] =
            static_cast<std::uint16_t>(&S - FShapes.data() + 1);
}
