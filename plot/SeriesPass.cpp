#include "plot/SeriesPass.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "platform/rtl/cpufeatures.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

int FirstIndexOf(const double* V, int Count, double Value) {
    return static_cast<int>(std::find(V, V + Count, Value) - V);
}

#if defined(__SSE2__)

// The vector paths tell finite magnitudes by comparing with it (NaN and infinities fail).
constexpr double kLargestFinite = std::numeric_limits<double>::max();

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
    int k = 0;
#if defined(__SSE2__)
    // Four points at a time: their X and Y halves shuffled apart, gap points found by comparing.
    const __m128i gap = _mm_set1_epi32(INT_MIN);
    __m128i anyGap = _mm_setzero_si128();
    for (; k + 4 <= Count; k += 4) {
        const __m128 a = _mm_loadu_ps(reinterpret_cast<const float*>(Points + k));
        const __m128 b = _mm_loadu_ps(reinterpret_cast<const float*>(Points + k + 2));
        const __m128i xs = _mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
        const __m128i ys = _mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(Xs + k), xs);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(Ys + k), ys);
        anyGap = _mm_or_si128(anyGap, _mm_and_si128(_mm_cmpeq_epi32(xs, gap), _mm_cmpeq_epi32(ys, gap)));
    }
    gaps = _mm_movemask_epi8(anyGap) != 0;
#endif
    for (; k < Count; ++k) {
        Xs[k] = Points[k].X;
        Ys[k] = Points[k].Y;
        gaps |= IsGapPoint(Points[k]);
    }
    return gaps;
}

int MagnitudeToPixels(double Value, double ValuePerPixel, int Limit) {
    const double magnitude = std::fabs(Value);
    if (!IsFiniteValue(magnitude)) return 0;
    const double pixels = magnitude / ValuePerPixel;
    if (!std::isfinite(pixels)) return std::isnan(pixels) ? 0 : Limit;
    return std::min(RoundClamped(pixels), Limit);
}

namespace {

#if defined(HELVORA_X86_DISPATCH)
// MagnitudesToPixels four values at a time, for processors with AVX; returns how many it did.
// Multiplying by the inverse scale is within 2^-20 of the quotient for lengths up to 2^30, so it
// rounds alike unless it lies that near a half; only such groups are divided.
__attribute__((target("avx"))) int MagnitudesToPixelsAvx(const double* Values, int Count, double ValuePerPixel,
                                                         int Limit, int* Pixels) {
    const __m256d sign = _mm256_set1_pd(-0.0);
    const __m256d largest = _mm256_set1_pd(kLargestFinite);
    const __m256d perPixel = _mm256_set1_pd(ValuePerPixel);
    const __m256d inverse = _mm256_set1_pd(1.0 / ValuePerPixel);
    const __m256d nearHalf = _mm256_set1_pd(0.5 - 0x1p-18);
    const __m256d limit = _mm256_set1_pd(static_cast<double>(Limit));
    const __m256d shifter = _mm256_set1_pd(0x1.8p52);
    const bool multiply = std::isfinite(1.0 / ValuePerPixel) && Limit <= (1 << 30);
    int k = 0;
    for (; k + 4 <= Count; k += 4) {
        const __m256d magnitude = _mm256_andnot_pd(sign, _mm256_loadu_pd(Values + k));
        const __m256d finite = _mm256_cmp_pd(magnitude, largest, _CMP_LE_OQ);
        __m256d steps = _mm256_min_pd(_mm256_mul_pd(magnitude, inverse), limit);
        __m256d rounded = _mm256_sub_pd(_mm256_add_pd(steps, shifter), shifter);
        const __m256d off = _mm256_andnot_pd(sign, _mm256_sub_pd(steps, rounded));
        if (!multiply || _mm256_movemask_pd(_mm256_cmp_pd(off, nearHalf, _CMP_GE_OQ)) != 0) {
            steps = _mm256_min_pd(_mm256_div_pd(magnitude, perPixel), limit);
            rounded = _mm256_sub_pd(_mm256_add_pd(steps, shifter), shifter);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(Pixels + k), _mm256_cvttpd_epi32(_mm256_and_pd(rounded, finite)));
    }
    return k;
}
#endif

}  // namespace

void MagnitudesToPixels(const double* Values, int Count, double ValuePerPixel, int Limit, int* Pixels) {
    int k = 0;
#if defined(__SSE2__)
    // A positive finite scale keeps every quotient of a finite magnitude at or above 0: clamped to
    // Limit (below 2^51) it is rounded half to even by adding and taking away 1.5 * 2^52.
    if (std::isfinite(ValuePerPixel) && ValuePerPixel > 0.0 && Limit >= 0) {
#if defined(HELVORA_X86_DISPATCH)
        if (CpuHasAvx()) k = MagnitudesToPixelsAvx(Values, Count, ValuePerPixel, Limit, Pixels);
#endif
        const __m128d sign = _mm_set1_pd(-0.0);
        const __m128d largest = _mm_set1_pd(kLargestFinite);
        const __m128d perPixel = _mm_set1_pd(ValuePerPixel);
        const __m128d limit = _mm_set1_pd(static_cast<double>(Limit));
        const __m128d shifter = _mm_set1_pd(0x1.8p52);
        for (; k + 2 <= Count; k += 2) {
            const __m128d magnitude = _mm_andnot_pd(sign, _mm_loadu_pd(Values + k));
            const __m128d finite = _mm_cmple_pd(magnitude, largest);  // false for NaN and infinities
            const __m128d steps = _mm_min_pd(_mm_div_pd(magnitude, perPixel), limit);
            const __m128d rounded = _mm_and_pd(_mm_sub_pd(_mm_add_pd(steps, shifter), shifter), finite);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(Pixels + k), _mm_cvttpd_epi32(rounded));
        }
    }
#endif
    for (; k < Count; ++k) Pixels[k] = MagnitudeToPixels(Values[k], ValuePerPixel, Limit);
}
