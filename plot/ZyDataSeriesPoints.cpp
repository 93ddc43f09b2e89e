// Series: the pixel points, kept by SeriesPoints (stored, or computed from the data when asked
// for), and the search among them.

#include <algorithm>
#include <cstdlib>

#include "plot/ZyDataSeries.h"
#include "plot/ZyGraph2D.h"

// True, so that no point is dropped, when the series has points that are not plain, draws a symbol
// on every point, or has no plot area to measure. Otherwise the count is weighed against the pixel
// width of the plot area's data rectangle.
bool TZySeries::KeepsEveryPoint(int Count) const {
    if (!PlainPoints() || DrawsEveryPoint() || FDrawingWorld == nullptr) return true;
    // Few points are drawn as they stand, straight from the storage.
    return !WorthDecimating(Count, FDrawingWorld->DataRect().Width());
}

// Without either vector there are no pairs. Otherwise the pairs span the shorter vector: 100 X
// values and 80 Y values give 80 pairs, and the extra X values are not read.
SeriesData TZySeries::DataPairs() const {
    if (FX.Data == nullptr || FY.Data == nullptr) return std::nullopt;
    return SeriesPairs{FX.Data->Contents().data(), FY.Data->Contents().data(),
                       std::min(FX.Data->Count(), FY.Data->Count())};
}

void TZySeries::SetPointsCount() {
    const int old = FPointsCount;
    if (FX.Data == nullptr || FY.Data == nullptr) {
        FPointsCount = 0;
    } else {
        FPointsCount = std::min(FX.Data->Count(), FY.Data->Count());
        // The point store gets the new count and a test it can run on any count to learn whether
        // it may keep fewer points than that.
        FPoints.SetCount(FPointsCount, [this](int n) { return !KeepsEveryPoint(n); });
    }
    // The path is rebuilt only when the count really changed, including a drop to zero when a
    // vector goes away.
    if (FPointsCount != old) FPath.Invalidate();
}

void TZySeries::CalculatePoint(int i) {
    if (FX.Axis == nullptr || FY.Axis == nullptr) return;
    // Without both axes nothing is mapped, and the point keeps its old pixel.
    MapPoint(i, SeriesMaps{FX.Axis->Map(), FY.Axis->Map()});
}

void TZySeries::MapPoint(int i, const SeriesMaps& Maps) {
    // An index outside the current count is ignored. The path is marked stale before the point
    // moves, so the next draw does not reuse the old outline.
    if (i < 0 || i >= FPointsCount) return;
    FPath.Invalidate();
    FPoints.Map(i, Maps, DataPairs());
}

int TZySeries::FindPoint(int X, int Y, int Tolerance) const {
    // The stored pixels are relative to the data rectangle's top-left corner, so the client
    // position is shifted into that frame. For example, X = 150 with Left = 50 gives x = 100.
    // Without a plot area the shift is zero.
    const TRect data = FDrawingWorld != nullptr ? FDrawingWorld->DataRect() : TRect{};
    const long long x = static_cast<long long>(X) - data.Left;
    const long long y = static_cast<long long>(Y) - data.Top;
    int result = -1;
    FPoints.Visit(FPointsCount, DataPairs(), [&](const PointBlock& Block) {
        for (int k = 0; k < Block.Count; ++k) {
            const TPoint p = Block.At(k);
            // A point matches when it lies inside a square box of half-width Tolerance. Gap points
            // are skipped. A later match overwrites an earlier one, so the last matching point
            // visited is returned, and -1 when none matches.
            if (IsGapPoint(p)) continue;
            if (std::llabs(x - p.X) <= Tolerance && std::llabs(y - p.Y) <= Tolerance) result = Block.First + k;
        }
    });
    return result;
}
