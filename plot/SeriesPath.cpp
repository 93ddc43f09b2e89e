#include "plot/SeriesPath.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

void AppendColumnDecimated(const TPoint* Points, int Count, std::vector<TPoint>& Out) {
    ColumnThinner thinner(Out);
    thinner.Add(Points, Count);
    thinner.Flush();
}

// ---- thinning in pieces ---------------------------------------------------------------------------

void ColumnThinner::Open(TPoint P) {
    FOpen = true;
    FColumn = P.X;
    FFirst = FLow = FHigh = FLast = FNext++;
    FFirstY = FLowY = FHighY = FLastY = P.Y;
}

template <class PointAt>
void ColumnThinner::AddPoints(int Count, PointAt At) {
    int k = 0;
    while (k < Count) {
        if (!FOpen) {
            Open(At(k++));
            continue;
        }
        // The points that stay in the open column; point j has the run index base + j. Locals,
        // so that the loop runs in registers.
        const int base = FNext - k;
        const int column = FColumn;
        int low = FLow, high = FHigh, lowY = FLowY, highY = FHighY;
        int j = k;
        for (; j < Count; ++j) {
            const TPoint p = At(j);
            if (p.X != column) break;
            if (p.Y < lowY) {
                lowY = p.Y;
                low = base + j;
            }
            if (p.Y > highY) {
                highY = p.Y;
                high = base + j;
            }
        }
        FLow = low;
        FHigh = high;
        FLowY = lowY;
        FHighY = highY;
        if (j > k) {
            FLast = base + j - 1;
            FLastY = At(j - 1).Y;
            FNext = base + j;
        }
        k = j;
        if (k < Count) Flush();  // point k opens the next column
    }
}

void ColumnThinner::Add(const TPoint* Points, int Count) {
    AddPoints(Count, [Points](int k) { return Points[k]; });
}

namespace {

// How many of X[0 .. Count - 1] in a row equal Column: four at a time while they all do.
int ColumnExtent(const int* X, int Count, int Column) {
    int end = 0;
#if defined(__SSE2__)
    const __m128i column = _mm_set1_epi32(Column);
    for (; end + 4 <= Count; end += 4) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(X + end));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(x, column)) != 0xFFFF) break;
    }
#endif
    while (end < Count && X[end] == Column) ++end;
    return end;
}

// The lowest and the highest of Y[0 .. Count - 1], Count > 0.
void Extremes(const int* Y, int Count, int& Low, int& High) {
    int low = Y[0];
    int high = Y[0];
    for (int k = 1; k < Count; ++k) {
        low = std::min(low, Y[k]);
        high = std::max(high, Y[k]);
    }
    Low = low;
    High = high;
}

}  // namespace

// Long columns are taken as whole stretches: where they end, then their lowest and highest, and
// only when those beat the column's so far the first point that has them.
void ColumnThinner::Add(const PointBlock& Block, int First, int Count) {
    const int* x = Block.X + First;
    const int* y = Block.Y + First;
    int k = 0;
    while (k < Count) {
        if (!FOpen) {
            Open({x[k], y[k]});
            ++k;
            continue;
        }
        const int end = k + ColumnExtent(x + k, Count - k, FColumn);
        if (end > k) {
            const int base = FNext - k;  // point j has the run index base + j
            int low = 0;
            int high = 0;
            Extremes(y + k, end - k, low, high);
            if (low < FLowY) {
                FLowY = low;
                FLow = base + static_cast<int>(std::find(y + k, y + end, low) - y);
            }
            if (high > FHighY) {
                FHighY = high;
                FHigh = base + static_cast<int>(std::find(y + k, y + end, high) - y);
            }
            FLast = base + end - 1;
            FLastY = y[end - 1];
            FNext = base + end;
        }
        k = end;
        if (k < Count) Flush();  // point k opens the next column
    }
}

// The column's first, then its lowest and highest in index order, then last; a point that is the
// same as the one before it is left out.
void ColumnThinner::Flush() {
    if (!FOpen) return;
    FOpen = false;
    const int order[4] = {FFirst, std::min(FLow, FHigh), std::max(FLow, FHigh), FLast};
    int previous = -1;
    for (const int index : order) {
        if (index == previous) continue;
        previous = index;
        const int y = index == FFirst ? FFirstY : index == FLow ? FLowY : index == FHigh ? FHighY : FLastY;
        FOut.push_back({FColumn, y});
    }
}

// ---- the drawn path -------------------------------------------------------------------------------

void PathBuilder::Add(const PointBlock& Block) {
    if (!Block.HasGaps) {
        if (Block.Count > 0) AddToRun(Block, 0, Block.Count);
        return;
    }
    int k = 0;
    while (k < Block.Count) {
        if (IsGapPoint(Block.At(k))) {
            if (FInRun) EndRun();
            ++k;
            continue;
        }
        int j = k + 1;
        while (j < Block.Count && !IsGapPoint(Block.At(j))) ++j;
        AddToRun(Block, k, j - k);
        k = j;
    }
}

void PathBuilder::AddToRun(const PointBlock& Block, int First, int Count) {
    if (!FInRun) {
        FInRun = true;
        FThinning = false;
        FRunStart = static_cast<int>(FPath.size());
        FRunCount = 0;
    }
    FRunCount += Count;
    if (FThinning) {
        FThinner.Add(Block, First, Count);
        return;
    }
    for (int k = First; k < First + Count; ++k) FPath.push_back(Block.At(k));
    if (!WorthDecimating(FRunCount, FWidth)) return;
    // The run has grown long: it is thinned from its beginning.
    FHeld.assign(FPath.begin() + FRunStart, FPath.end());
    FPath.resize(static_cast<std::size_t>(FRunStart));
    FThinner.Add(FHeld.data(), static_cast<int>(FHeld.size()));
    FThinning = true;
}

void PathBuilder::EndRun() {
    if (FThinning) FThinner.Flush();
    FRuns.push_back({FRunStart, static_cast<int>(FPath.size()) - FRunStart});
    FInRun = false;
}

void PathBuilder::Finish() {
    if (FInRun) EndRun();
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
