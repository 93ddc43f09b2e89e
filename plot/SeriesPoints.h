#pragma once
// The pixel points of a series, the maps they came from, and the path drawn from them.
//
// Point i is the pixel of the pair (X[i], Y[i]) through the value-to-pixel maps of the series'
// axes, or the gap point where a value is not finite. A long line series draws its points
// thinned to the pixel columns, so a pass need not store each of them: it remembers the maps, and
// the points are computed from the pairs whenever they are asked for. That is the same as storing
// them as long as every point came through the same maps, which is why a point computed through
// other maps brings all of them back into the storage first. The state says which holds:
//
//   Unmapped  no point came through maps yet: the storage is what there is (zeros when it was
//             released)
//   Stored    the storage holds every point, all through the remembered maps
//   FromData  no storage: point i is the pair i through the remembered maps
//   Mixed     the storage holds every point, through different maps; until the next pass
//
// Bringing the points back into the storage changes how they are kept, never what they are.

#include <algorithm>
#include <optional>
#include <vector>

#include "core/ZyVector.h"
#include "plot/AxisScale.h"
#include "plot/SeriesPass.h"
#include "plot/SeriesPath.h"

// The value-to-pixel maps of a series' two axes, taken once for a pass over its points.
struct SeriesMaps {
    AxisMap X;
    AxisMap Y;
};

// The value pairs behind the points: (X[k], Y[k]) for k < Count.
struct SeriesPairs {
    const double* X = nullptr;
    const double* Y = nullptr;
    int Count = 0;
};
// None while a data vector is missing: the points left out cannot be computed again then.
using SeriesData = std::optional<SeriesPairs>;

class SeriesPoints {
public:
    enum class State { Unmapped, Stored, FromData, Mixed };

    State PointState() const { return FState; }
    bool HoldsStorage() const { return FStorage.HoldsStorage(); }
    // The storage, entries Count and Count + 1 spare for the corners of an area. Only while it is
    // held may its points be read or written; a series that keeps its points itself (not through
    // Map) writes them here.
    TZyPointVector& Storage() { return FStorage; }

    // The storage's count := Count. Storage that the next pass leaves out is not grown first:
    // when it would have to grow and LeftOut(Count) says the pass leaves it out, it is released.
    template <class Predicate>
    void SetCount(int Count, Predicate LeftOut) {
        const bool single = FState == State::Unmapped || FState == State::Stored;
        if (single && HoldsStorage() && !FStorage.HasRoomFor(Count) && LeftOut(Count)) Release();
        FStorage.SetCount(Count);
    }

    // Point i through Maps, from pair i of Data. Stored where the storage is held; left to be
    // computed when asked for where it is not. Raises the vectors' index error when Data has no
    // pair i.
    void Map(int i, const SeriesMaps& Maps, const SeriesData& Data);
    // The pass over all pairs of Data through Maps, in blocks: stored when KeepEvery, else only
    // the maps are kept.
    void Pass(const SeriesMaps& Maps, const SeriesPairs& Data, bool KeepEvery);
    // Before a pass that maps every point on its own: all are kept as they come, whatever maps.
    void PointByPoint(const SeriesData& Data);
    // Brings the points left out back into the storage (computed from Data when there is one).
    void Store(const SeriesData& Data);

    // Calls Each(block) for consecutive blocks of points 0 .. Count - 1, from the storage or
    // computed from Data.
    template <class Visitor>
    void Visit(int Count, const SeriesData& Data, Visitor&& Each) {
        // Points that cannot be computed (no maps, or no data any more) come from the storage.
        if (!HoldsStorage() && !(FState == State::FromData && Data)) Store(Data);
        if (HoldsStorage()) {
            ForEachStoredBlock(FStorage.GetPointer(0), Count, Each);
            return;
        }
        ForEachPairBlock(FMaps->X, FMaps->Y, Data->X, Data->Y, std::min(Count, Data->Count), Each);
    }

private:
    void Release();
    // Point i is about to come through Maps: the state after it.
    void NoteMaps(const SeriesMaps& Maps, const SeriesData& Data);

    TZyPointVector FStorage{0};
    State FState = State::Unmapped;
    // The maps of every point; set in Stored and FromData only.
    std::optional<SeriesMaps> FMaps;
};

// The path of a series as drawn, kept between paints: the runs between gaps, each thinned to the
// pixel columns when its points outnumber them. Built again only when a point changed or the
// plot's width did, so that a repaint costs in proportion to the pixels.
class SeriesPathCache {
public:
    // A point or the number of points changed.
    void Invalidate() { FValid = false; }
    // Builds the path of points 0 .. Count - 1 on a plot Width pixels wide, unless the one kept
    // is still good.
    void Update(SeriesPoints& Points, int Count, const SeriesData& Data, int Width);

    const std::vector<PointRun>& Runs() const { return FRuns; }
    // Whether the path is the stored points as they stand (one run of all, not thinned): then it
    // is drawn straight from the storage, without a copy.
    bool DrawnFromStorage() const { return FFromStorage; }

    // Calls Draw(points, count) for every run of at least two points.
    template <class Drawer>
    void ForEachLine(SeriesPoints& Points, Drawer&& Draw) const {
        const TPoint* path = PathPoints(Points);
        for (const PointRun& run : FRuns)
            if (run.Count >= 2) Draw(path + run.First, run.Count);
    }
    // Calls Fill(polygon, count) for the area under every run: the run closed along pixel row Y0
    // below its last and its first point.
    template <class Filler>
    void ForEachArea(SeriesPoints& Points, int Y0, Filler&& Fill) {
        if (FFromStorage) {
            // The two spare entries past the points close the polygon.
            TPoint* points = Points.Storage().GetPointer(0);
            points[FCount] = {points[FCount - 1].X, Y0};
            points[FCount + 1] = {points[0].X, Y0};
            Fill(static_cast<const TPoint*>(points), FCount + 2);
            return;
        }
        for (const PointRun& run : FRuns) {
            const TPoint* path = FPath.data() + run.First;
            FScratch.assign(path, path + run.Count);
            FScratch.push_back({path[run.Count - 1].X, Y0});
            FScratch.push_back({path[0].X, Y0});
            Fill(static_cast<const TPoint*>(FScratch.data()), static_cast<int>(FScratch.size()));
        }
    }

private:
    const TPoint* PathPoints(SeriesPoints& Points) const {
        return FFromStorage ? Points.Storage().GetPointer(0) : FPath.data();
    }

    std::vector<TPoint> FPath;
    std::vector<PointRun> FRuns;
    std::vector<TPoint> FScratch;
    bool FValid = false;
    bool FFromStorage = false;
    int FWidth = -1;
    int FCount = 0;  // the points the path was built from
};
