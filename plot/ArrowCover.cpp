// The cover of an arrow field: drawing it, stamping arrows of a known shape, laying it down.

#include "plot/ArrowCover.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "core/ZyDraw.h"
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

// The canvas cuts a shape with a corner this far beyond its clip before drawing it.
constexpr std::int64_t kCutBand = 2;

}  // namespace

bool ArrowCover::Serves(const TCanvas& Canvas) { return CoverServes(Canvas); }

void ArrowCover::Release() {
    FCover.Release();
    FCapture.Release();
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
    // Arrows over the edge of another area are cut there, not at the edges of this one.
    if (FStale || Field.Count != FCount || !FCover.Started() || !(FCover.Area() == visible))
        Build(Field, *Canvas, visible);
    FCover.SetColour(pen.Color());
    FCover.LayDown(Canvas);
}

bool ArrowCover::DrawnWhole(TPoint Start, std::int64_t Dx, std::int64_t Dy, const TRect& Visible) const {
    // Head corners lie within TipLength + TipWidth of the tip.
    const std::int64_t head = std::llabs(FKey.TipLength) + std::llabs(FKey.TipWidth) + 1;
    const std::int64_t left = std::int64_t{Start.X} + std::min<std::int64_t>(0, Dx) - head;
    const std::int64_t right = std::int64_t{Start.X} + std::max<std::int64_t>(0, Dx) + head;
    const std::int64_t top = std::int64_t{Start.Y} + std::min<std::int64_t>(0, Dy) - head;
    const std::int64_t bottom = std::int64_t{Start.Y} + std::max<std::int64_t>(0, Dy) + head;
    return left >= Visible.Left - kCutBand && right <= Visible.Right + kCutBand && top >= Visible.Top - kCutBand &&
           bottom <= Visible.Bottom + kCutBand;
}

void ArrowCover::Build(const ArrowField& Field, const TCanvas& Canvas, const TRect& Visible) {
    FCover.Start(Visible, Canvas.Pen()->Color());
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
        const int k = DrawnWhole(start, dx, dy, Visible) ? ShapeOf(dx, dy) : -1;
        if (k >= 0 && Stampable(FShapes[k], dx, dy, *Canvas.Pen())) Stamp(FShapes[k], start);
        else firsts.emplace_back(i, k);
    }
    std::vector<int> drawn;
    for (const auto& [i, k] : firsts) {
        if (k >= 0 && FShapes[k].FirstRun >= 0) Stamp(FShapes[k], Field.Starts[i]);
        else drawn.push_back(i);
    }
    FCover.Draw(*Canvas.Pen(), [&](TCanvas* Cover) {
        for (const int i : drawn)
            DrawArrow(Field.Starts[i].X, Field.Starts[i].Y, Field.EndX->GetValue(i), Field.EndY->GetValue(i),
                      Field.TipLength, Field.TipWidth, Cover);
    });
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

// Draws the arrow from (0, 0) to (Dx, Dy) aside, whole, and keeps its pixels as runs.
void ArrowCover::DrawShape(Shape& S, std::int64_t Dx, std::int64_t Dy, const TPen& Pen) {
    // Head corners lie within TipLength + TipWidth of the tip, a wide pen within its width.
    const std::int64_t margin = std::llabs(FKey.TipLength) + std::llabs(FKey.TipWidth) + FKey.Width + 2;
    const TRect box{static_cast<int>(std::min<std::int64_t>(0, Dx) - margin),
                    static_cast<int>(std::min<std::int64_t>(0, Dy) - margin),
                    static_cast<int>(std::max<std::int64_t>(0, Dx) + margin + 1),
                    static_cast<int>(std::max<std::int64_t>(0, Dy) + margin + 1)};
    S.FirstRun = static_cast<int>(FRuns.size());
    FCapture.Capture(
        box, Pen,
        [&](TCanvas* Aside) {
            DrawArrow(0, 0, static_cast<int>(Dx), static_cast<int>(Dy), FKey.TipLength, FKey.TipWidth, Aside);
        },
        FRuns);
    S.RunCount = static_cast<int>(FRuns.size()) - S.FirstRun;
}

void ArrowCover::Stamp(const Shape& S, TPoint Start) {
    const PixelRun* runs = FRuns.data() + S.FirstRun;
    for (int k = 0; k < S.RunCount; ++k)
        FCover.SetRun(std::int64_t{Start.Y} + runs[k].Dy, std::int64_t{Start.X} + runs[k].X0, runs[k].Length);
}
