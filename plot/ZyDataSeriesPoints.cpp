// Series: the pixel points, kept one by one or computed from the data when asked for.
//
// A long line series draws its points thinned to the pixel columns, so a pass need not store
// each of them: it notes the maps, and the path, a search or a caller of Points computes the
// points from the data through those maps. That is the same as storing them as long as every
// point came from the same maps, which is why a point computed through other maps brings all of
// them back into the storage first.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <typeinfo>

#include "plot/SeriesPass.h"
#include "plot/SeriesPath.h"
#include "plot/ZyDataSeries.h"
#include "plot/ZyGraph2D.h"

namespace {

bool SameBits(double A, double B) { return std::bit_cast<std::uint64_t>(A) == std::bit_cast<std::uint64_t>(B); }

bool SameScale(const AxisScale& A, const AxisScale& B) {
    return A.Scaling == B.Scaling && SameBits(A.Start, B.Start) && SameBits(A.LogStart, B.LogStart) &&
           SameBits(A.ValuePerPixel, B.ValuePerPixel) && A.AxisLength == B.AxisLength && A.Forward == B.Forward;
}

bool SameMaps(const SeriesMaps& A, const SeriesMaps& B) {
    return SameScale(A.X.Scale(), B.X.Scale()) && SameScale(A.Y.Scale(), B.Y.Scale());
}

}  // namespace

bool TZySeries::PlainPoints() const { return typeid(*this) == typeid(TZyLineSeries); }

bool TZySeries::KeepsEveryPoint(int Count) const {
    if (!PlainPoints() || DrawsEveryPoint() || FDrawingWorld == nullptr) return true;
    // Few points are drawn as they stand, straight from the storage.
    return !WorthDecimating(Count, FDrawingWorld->DataRect().Width());
}

void TZySeries::SetPointsCount() {
    const int old = FPointsCount;
    if (FX.Data == nullptr || FY.Data == nullptr) {
        FPointsCount = 0;
    } else {
        FPointsCount = std::min(FX.Data->Count(), FY.Data->Count());
        // Storage that the next pass would leave out is not grown first.
        if (FPointsHeld && !FPointsMixed && !FPoints->HasRoomFor(FPointsCount) && !KeepsEveryPoint(FPointsCount))
            ReleasePoints();
        FPoints->SetCount(FPointsCount);
    }
    if (FPointsCount != old) FPathValid = false;
}

void TZySeries::CalculatePoint(int i) {
    if (FX.Axis == nullptr || FY.Axis == nullptr) return;
    MapPoint(i, SeriesMaps{FX.Axis->Map(), FY.Axis->Map()});
}

void TZySeries::MapPoint(int i, const SeriesMaps& Maps) {
    if (i < 0 || i >= FPointsCount) return;
    FPathValid = false;
    NotePointMaps(Maps);
    if (!FPointsHeld) return;  // computed from the data when asked for
    const double x = XValue(i);
    const double y = YValue(i);
    TPoint p = GapPoint;
    if (std::isfinite(x) && std::isfinite(y)) {
        p.X = Maps.X.ToPixel(x);
        p.Y = Maps.Y.ToPixel(y);
    }
    *FPoints->GetPointer(i) = p;
}

void TZySeries::NotePointMaps(const SeriesMaps& Maps) {
    if (FPointsMixed) return;
    if (!FPointMaps) {
        FPointMaps = Maps;
        return;
    }
    if (SameMaps(*FPointMaps, Maps)) return;
    StorePoints();
    FPointMaps.reset();
    FPointsMixed = true;
}

void TZySeries::MapPairs(const SeriesMaps& Maps) {
    FPointMaps = Maps;
    FPointsMixed = false;
    FPathValid = false;
    if (!KeepsEveryPoint(FPointsCount)) {
        ReleasePoints();
        return;
    }
    FPoints->RestoreStorage();
    FPointsHeld = true;
    PairsToPoints(Maps.X, Maps.Y, FX.Data->Contents().data(), FY.Data->Contents().data(), FPointsCount,
                  FPoints->GetPointer(0));
}

void TZySeries::ReleasePoints() {
    FPoints->ReleaseStorage();
    FPointsHeld = false;
}

bool TZySeries::PointsComputable() const { return FPointMaps && FX.Data != nullptr && FY.Data != nullptr; }

void TZySeries::StorePoints() const {
    if (FPointsHeld) return;
    FPoints->RestoreStorage();
    FPointsHeld = true;
    if (!PointsComputable()) return;  // no point computed yet: they stay zero
    const int n = std::min({FPoints->Count(), FX.Data->Count(), FY.Data->Count()});
    PairsToPoints(FPointMaps->X, FPointMaps->Y, FX.Data->Contents().data(), FY.Data->Contents().data(), n,
                  FPoints->GetPointer(0));
}

void TZySeries::VisitPoints(int Count, const PointBlockVisitor& Visit) const {
    if (!FPointsHeld && !PointsComputable()) StorePoints();
    if (FPointsHeld) {
        ForEachStoredBlock(FPoints->GetPointer(0), Count, Visit);
        return;
    }
    const int n = std::min({Count, FX.Data->Count(), FY.Data->Count()});
    ForEachPairBlock(FPointMaps->X, FPointMaps->Y, FX.Data->Contents().data(), FY.Data->Contents().data(), n, Visit);
}

int TZySeries::FindPoint(int X, int Y, int Tolerance) const {
    const TRect data = FDrawingWorld != nullptr ? FDrawingWorld->DataRect() : TRect{};
    const long long x = static_cast<long long>(X) - data.Left;
    const long long y = static_cast<long long>(Y) - data.Top;
    int result = -1;
    VisitPoints(FPointsCount, [&](const PointBlock& Block) {
        for (int k = 0; k < Block.Count; ++k) {
            const TPoint p = Block.At(k);
            if (IsGapPoint(p)) continue;
            if (std::llabs(x - p.X) <= Tolerance && std::llabs(y - p.Y) <= Tolerance) result = Block.First + k;
        }
    });
    return result;
}
