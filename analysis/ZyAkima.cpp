#include "analysis/ZyAkima.h"

#include <algorithm>
#include <cmath>

#include "analysis/CurvePoints.h"
#include "analysis/FitMessages.h"
#include "analysis/ZySmoothing.h"
#include "analysis/ZySort.h"
#include "platform/rtl/floatops.h"

namespace {

// Stands for an interval slope whose quotient faulted (an overflow, say): steep, but finite.
constexpr double kFaultedSlope = 1.0E9;

}  // namespace

void TZyAkima::RecalculateFromArrays(double Start, double Stop, const CurveData& Data) {
    Count = 0;
    ClearResultLists();  // a failed recalculation leaves no extrema of the curve before
    LastIndex = 0;
    GatheredPoints points = GatherPoints(Start, Stop, Data, false);
    if (points.Size() < 3) throw EMathError(SNotEnoughData);
    QuickSortYtoX(0, points.Size() - 1, points.X, points.Y);
    MergeEqualAbscissas(points);
    if (points.Size() < 3) throw EMathError(SNotEnoughData);
    if (DoSmoothing) (LogX ? SmoothVectorLog : SmoothVector)(SmoothM, points.X, points.Y);

    const int n = points.Size();
    for (auto* array : {&X, &A, &B, &C, &D}) array->resize(n + 4);
    Diffs.resize(n + 5);
    std::copy(points.X.begin(), points.X.end(), X.begin());
    std::copy(points.Y.begin(), points.Y.end(), A.begin());
    Count = n;  // only now: a failed smoothing leaves the curve empty
    Extrapolate();
    CalcCoeffs();
}

double TZyAkima::IntervalSlope(int i) const {
    try {
        return CheckedDivide(CheckFinite(A[i + 1] - A[i]), CheckFinite(X[i + 1] - X[i]));
    } catch (const EMathError&) {
        return kFaultedSlope;
    }
}

void TZyAkima::Extrapolate() {
    const int n = Count;
    std::copy_backward(X.begin(), X.begin() + n, X.begin() + n + 2);
    std::copy_backward(A.begin(), A.begin() + n, A.begin() + n + 2);
    // Two nodes at each end, continuing the spacing of the intervals next to them.
    X[1] = X[2] + X[3] - X[4];
    X[0] = X[1] + X[2] - X[3];
    X[n + 2] = X[n + 1] + X[n] - X[n - 1];
    X[n + 3] = X[n + 2] + X[n + 1] - X[n];
    for (int i = 2; i <= n; ++i) Diffs[i] = IntervalSlope(i);
    // Akima's end rule: the interval slopes continue linearly beyond the data.
    A[1] = A[2] + (X[2] - X[1]) * (Diffs[3] - 2.0 * Diffs[2]);
    Diffs[1] = IntervalSlope(1);
    A[0] = A[1] + (X[1] - X[0]) * (Diffs[2] - 2.0 * Diffs[1]);
    Diffs[0] = IntervalSlope(0);
    A[n + 2] = A[n + 1] + (X[n + 2] - X[n + 1]) * (2.0 * Diffs[n] - Diffs[n - 1]);
    Diffs[n + 1] = IntervalSlope(n + 1);
    A[n + 3] = A[n + 2] + (X[n + 3] - X[n + 2]) * (2.0 * Diffs[n + 1] - Diffs[n]);
    Diffs[n + 2] = IntervalSlope(n + 2);
    // The slope at the first extended node needs one more: the same rule once more.
    Diffs[n + 3] = 2.0 * Diffs[n + 2] - Diffs[n + 1];
}

void TZyAkima::CalcCoeffs() {
    const int n = Count;
    ClearResultLists();
    try {
        for (int i = 2; i <= n + 2; ++i) {
            const double w1 = std::abs(Diffs[i + 1] - Diffs[i]);
            const double w2 = std::abs(Diffs[i - 1] - Diffs[i - 2]);
            if (Diffs[i - 2] == Diffs[i - 1] && Diffs[i] == Diffs[i + 1])
                B[i] = (Diffs[i - 1] + Diffs[i]) / 2.0;  // Akima's slope is undefined at such a corner
            else B[i] = CheckedDivide(CheckFinite(w1 * Diffs[i - 1] + w2 * Diffs[i]), w1 + w2);
        }
        for (auto* array : {&X, &A, &B}) std::copy(array->begin() + 2, array->begin() + n + 3, array->begin());
        for (int k = 0; k < n; ++k) {
            const double h = X[k + 1] - X[k];
            const double s = Diffs[k + 2];
            C[k] = CheckedDivide(CheckFinite(3.0 * s - 2.0 * B[k] - B[k + 1]), h);
            D[k] = CheckedDivide(CheckFinite(B[k] + B[k + 1] - 2.0 * s), h * h);
        }
        // The piece beyond the first extended node continues the last one.
        const double h = X[n] - X[n - 1];
        C[n] = CheckFinite(C[n - 1] + 3.0 * D[n - 1] * h);
        D[n] = D[n - 1];
    } catch (const EMathError&) {
        // The slopes and coefficients not computed keep what the arrays held.
    }
    LastIndex = 0;
}
