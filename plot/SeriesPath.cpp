#include "plot/SeriesPath.h"

#include <algorithm>

std::vector<PointRun> FindPointRuns(const TPoint* Points, int Count) {
    std::vector<PointRun> runs;
    int i = 0;
    while (i < Count) {
        while (i < Count && IsGapPoint(Points[i])) ++i;
        const int first = i;
        while (i < Count && !IsGapPoint(Points[i])) ++i;
        if (i > first) runs.push_back({first, i - first});
    }
    return runs;
}

namespace {

// Emits one column's run: first, then its lowest and highest in index order, then last; a point
// equal to the one before it is left out.
void EmitColumn(const TPoint* Points, int First, int Last, int Low, int High, std::vector<TPoint>& Out) {
    int order[4] = {First, std::min(Low, High), std::max(Low, High), Last};
    int previous = -1;
    for (int index : order) {
        if (index == previous) continue;
        previous = index;
        Out.push_back(Points[index]);
    }
}

}  // namespace

void AppendColumnDecimated(const TPoint* Points, int Count, std::vector<TPoint>& Out) {
    int i = 0;
    while (i < Count) {
        const int column = Points[i].X;
        const int first = i;
        int low = i;
        int high = i;
        ++i;
        for (; i < Count && Points[i].X == column; ++i) {
            if (Points[i].Y < Points[low].Y) low = i;
            if (Points[i].Y > Points[high].Y) high = i;
        }
        EmitColumn(Points, first, i - 1, low, high, Out);
    }
}

std::vector<PointRun> PolylineChunks(int Count, int MaxChunk) {
    std::vector<PointRun> chunks;
    if (Count < 2 || MaxChunk < 2) return chunks;
    int start = 0;
    for (;;) {
        const int c = std::min(MaxChunk, Count - start);
        chunks.push_back({start, c});
        if (start + c >= Count) break;
        start += c - 1;
    }
    return chunks;
}
