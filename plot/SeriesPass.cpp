#include "plot/SeriesPass.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

int FirstIndexOf(const double* V, int Count, double Value) {
    return static_cast<int>(std::find(V, V + Count, Value) - V);
}

#if defined(__SSE2__)

inline double Lowest(__m128d A) { return std::min(_mm_cvtsd_f64(A), _mm_cvtsd_f64(_mm_unpackhi_pd(A, A))); }
inline double Highest(__m128d A) { return std::max(_mm_cvtsd_f64(A), _mm_cvtsd_f64(_mm_unpackhi_pd(A, A))); }

// The lowest and the highest value of V[0 .. Count - 1] that is no NaN (NaN never wins a minimum
// or maximum taken with it first). Two pairs of lanes, so that neighbouring comparisons do not
// wait for each other.
void BlockExtremesWithInfinities(const double* V, int Count, double& Low, double& High) {
    __m128d low[2] = {_mm_set1_pd(kInfinity), _mm_set1_pd(kInfinity)};
    __m128d high[2] = {_mm_set1_pd(-kInfinity), _mm_set1_pd(-kInfinity)};
    int k = 0;
    for (; k + 4 <= Count; k += 4) {
        for (int lane = 0; lane < 2; ++lane) {
            const __m128d v = _mm_loadu_pd(V + k + 2 * lane);
            low[lane] = _mm_min_pd(v, low[lane]);
            high[lane] = _mm_max_pd(v, high[lane]);
        }
    }
    Low = std::min(Lowest(low[0]), Lowest(low[1]));
    High = std::max(Highest(high[0]), Highest(high[1]));
    for (; k < Count; ++k) {
        if (std::isnan(V[k])) continue;
        Low = std::min(Low, V[k]);
        High = std::max(High, V[k]);
    }
}

#else

void BlockExtremesWithInfinities(const double* V, int Count, double& Low, double& High) {
    Low = kInfinity;
    High = -kInfinity;
    for (int k = 0; k < Count; ++k) {
        if (std::isnan(V[k])) continue;
        Low = std::min(Low, V[k]);
        High = std::max(High, V[k]);
    }
}

#endif

// The lowest and the highest finite value of V[0 .. Count - 1]; +inf and -inf when there is none.
void BlockExtremes(const double* V, int Count, double& Low, double& High) {
    BlockExtremesWithInfinities(V, Count, Low, High);
    if (std::isfinite(Low) && std::isfinite(High)) return;
    // An infinity among the values: rare enough to take them one by one.
    Low = kInfinity;
    High = -kInfinity;
    for (int k = 0; k < Count; ++k) {
        if (!IsFiniteValue(V[k])) continue;
        Low = std::min(Low, V[k]);
        High = std::max(High, V[k]);
    }
}

// Offsets of the finite values, exact, by the block routine of the map's transform; returns
// whether a value was not finite (its offset left to the caller).
bool FiniteValuesToOffsets(const AxisMap& Map, const double* Values, int Count, int* Offsets) {
    return Map.FiniteToOffsets(Values, Count, Offsets);
}

}  // namespace

ValueExtremes FiniteExtremes(const double* Values, int Count, double Low, double High) {
    constexpr int kBlock = 512;
    ValueExtremes result{Low, High};
    // The blocks where the extremes were last bettered; the first value there equal to an
    // extreme is the one a value-by-value scan keeps (0 and -0 are equal there too).
    int lowBlock = -1;
    int highBlock = -1;
    for (int first = 0; first < Count; first += kBlock) {
        double low = kInfinity;
        double high = -kInfinity;
        BlockExtremes(Values + first, std::min(kBlock, Count - first), low, high);
        if (low < result.Low) {
            result.Low = low;
            lowBlock = first;
        }
        if (high > result.High) {
            result.High = high;
            highBlock = first;
        }
    }
    if (lowBlock >= 0) {
        result.LowIndex = lowBlock + FirstIndexOf(Values + lowBlock, std::min(kBlock, Count - lowBlock), result.Low);
        result.Low = Values[result.LowIndex];
    }
    if (highBlock >= 0) {
        result.HighIndex =
            highBlock + FirstIndexOf(Values + highBlock, std::min(kBlock, Count - highBlock), result.High);
        result.High = Values[result.HighIndex];
    }
    return result;
}

void ValuesToOffsets(const AxisMap& Map, const double* Values, int Count, int* Offsets) {
    if (!FiniteValuesToOffsets(Map, Values, Count, Offsets)) return;
    for (int k = 0; k < Count; ++k)
        if (!IsFiniteValue(Values[k])) Offsets[k] = Map.ToPixel(Values[k]);
}

bool PairsToOffsets(const AxisMap& XMap, const AxisMap& YMap, const double* X, const double* Y, int Count, int* Xs,
                    int* Ys) {
    const bool xGaps = FiniteValuesToOffsets(XMap, X, Count, Xs);
    const bool yGaps = FiniteValuesToOffsets(YMap, Y, Count, Ys);
    if (!xGaps && !yGaps) return false;
    for (int k = 0; k < Count; ++k) {
        const bool gap = !(IsFiniteValue(X[k]) && IsFiniteValue(Y[k]));
        Xs[k] = gap ? GapPoint.X : Xs[k];
        Ys[k] = gap ? GapPoint.Y : Ys[k];
    }
    return true;
}

void PairsToPoints(const AxisMap& XMap, const AxisMap& YMap, const double* X, const double* Y, int Count,
                   TPoint* Points) {
    constexpr int kBlock = 256;
    int xs[kBlock];
    int ys[kBlock];
    for (int first = 0; first < Count; first += kBlock) {
        const int n = std::min(kBlock, Count - first);
        PairsToOffsets(XMap, YMap, X + first, Y + first, n, xs, ys);
        for (int k = 0; k < n; ++k) Points[first + k] = {xs[k], ys[k]};
    }
}

bool SplitPoints(const TPoint* Points, int Count, int* Xs, int* Ys) {
    bool gaps = false;
    for (int k = 0; k < Count; ++k) {
        Xs[k] = Points[k].X;
        Ys[k] = Points[k].Y;
        gaps |= IsGapPoint(Points[k]);
    }
    return gaps;
}
