/*
 * Moves the point storage between its states as points come through maps. A point through maps
 * that differ bit for bit from the remembered ones first brings every earlier point into the
 * storage through the old maps, then marks the state Mixed. A pass sets the maps afresh and either
 * stores every point or none. The path cache rebuilds its runs with PathBuilder from the blocks
 * that Visit delivers, and drops its copy when the stored points already are the path.
 */
#include "plot/SeriesPoints.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace {

// Compares the representations, so 0.0 and -0.0 differ while a NaN matches the same NaN.
bool SameBits(double A, double B) { return std::bit_cast<std::uint64_t>(A) == std::bit_cast<std::uint64_t>(B); }

// Bit for bit, so that a map counts as the same only where it gives the same pixel for every value.
bool SameScale(const AxisScale& A, const AxisScale& B) {
    return A.Transform == B.Transform && SameBits(A.Start, B.Start) && SameBits(A.LogStart, B.LogStart) &&
           SameBits(A.ValuePerPixel, B.ValuePerPixel) && A.AxisLength == B.AxisLength && A.Forward == B.Forward;
}

bool SameMaps(const SeriesMaps& A, const SeriesMaps& B) {
    return SameScale(A.X.Scale(), B.X.Scale()) && SameScale(A.Y.Scale(), B.Y.Scale());
}

TPoint PairToPoint(const SeriesMaps& Maps, double X, double Y) {
    if (!std::isfinite(X) || !std::isfinite(Y)) return GapPoint;
    return {Maps.X.ToPixel(X), Maps.Y.ToPixel(Y)};
}

}  // namespace

// ---- points -----------------------------------------------------------------------------------------

void SeriesPoints::Release() {
    FStorage.ReleaseStorage();
    // Stored can give up its storage because its remembered maps recompute every point from the
    // pairs; Unmapped has no maps, so it keeps its state.
    if (FState == State::Stored) FState = State::FromData;
}

void SeriesPoints::NoteMaps(const SeriesMaps& Maps, const SeriesData& Data) {
    switch (FState) {
        case State::Unmapped:
            FMaps = Maps;
            // The first maps decide how the points are kept: with storage held, each point is
            // written there; without it, points are computed from Data when asked for.
            FState = HoldsStorage() ? State::Stored : State::FromData;
            return;
        case State::Stored:
        case State::FromData:
            if (SameMaps(*FMaps, Maps)) return;
            // Store must run while FMaps still holds the old maps, because it computes the
            // left-out points through them; only then are the maps forgotten.
            Store(Data);
            FMaps.reset();
            FState = State::Mixed;
            return;
        case State::Mixed: return;
    }
}

void SeriesPoints::Map(int i, const SeriesMaps& Maps, const SeriesData& Data) {
    NoteMaps(Maps, Data);
    if (!HoldsStorage()) return;  // computed from the pair when asked for
    if (!Data || i >= Data->Count) TZyCustomRealVector::RaiseIndexError(i);
    *FStorage.GetPointer(i) = PairToPoint(Maps, Data->X[i], Data->Y[i]);
}

void SeriesPoints::Pass(const SeriesMaps& Maps, const SeriesPairs& Data, bool KeepEvery) {
    FMaps = Maps;
    if (!KeepEvery) {
        FStorage.ReleaseStorage();
        FState = State::FromData;
        return;
    }
    FStorage.RestoreStorage();
    FState = State::Stored;
    // Only the shorter of the pairs and the storage is written, so 80 pairs into storage for 100
    // points writes entries 0 to 79.
    PairsToPoints(Maps.X, Maps.Y, Data.X, Data.Y, std::min(Data.Count, FStorage.Count()), FStorage.GetPointer(0));
}

void SeriesPoints::PointByPoint(const SeriesData& Data) {
    Store(Data);
    FMaps.reset();
    FState = State::Mixed;
}

void SeriesPoints::Store(const SeriesData& Data) {
    if (HoldsStorage()) return;
    FStorage.RestoreStorage();
    if (FState != State::FromData) return;  // no point computed yet: they stay zero
    FState = State::Stored;
    if (!Data) return;
    const int n = std::min(FStorage.Count(), Data->Count);
    PairsToPoints(FMaps->X, FMaps->Y, Data->X, Data->Y, n, FStorage.GetPointer(0));
}

// ---- path -------------------------------------------------------------------------------------------

void SeriesPathCache::Update(SeriesPoints& Points, int Count, const SeriesData& Data, int Width) {
    // Only validity and width are checked here, so a changed point or count needs Invalidate
    // first.
    if (FValid && FWidth == Width) return;
    FPath.clear();
    FRuns.clear();
    PathBuilder builder(Width, FPath, FRuns);
    Points.Visit(Count, Data, [&builder](const PointBlock& Block) { builder.Add(Block); });
    builder.Finish();
    // One run of every point, not thinned, matches the storage exactly, so the copy is dropped and
    // drawing reads the storage.
    FFromStorage =
        Points.HoldsStorage() && FRuns.size() == 1 && FRuns[0].Count == Count && !WorthDecimating(Count, Width);
    if (FFromStorage) FPath.clear();
    FValid = true;
    FWidth = Width;
    FCount = Count;
}
