#include "analysis/ZyApproxSpline.h"

#include <algorithm>

#include "analysis/CurvePoints.h"
#include "analysis/FitMessages.h"
#include "analysis/ZyMatrix.h"
#include "analysis/ZySort.h"
#include "platform/rtl/floatops.h"

void TZyApproxSpline::RecalculateFromArrays(double Start, double Stop, const CurveData& Data) {
    Count = 0;
    ClearResultLists();  // a failed recalculation leaves no extrema of the curve before
    LastIndex = 0;
    if (!(WeightFactor > 0.0)) throw EMathError("Approximating spline: the weight factor must be greater than 0");
    GatheredPoints points = GatherPoints(Start, Stop, Data, true);
    for (double& w : points.W) w = WeightFactor * w;
    if (points.Size() < 6) throw EMathError(SNotEnoughData);
    QuickSortYWtoX(0, points.Size() - 1, points.X, points.Y, points.W);
    MergeEqualAbscissas(points);
    // The band system needs at least four unknowns for its two sub- and super-diagonals.
    if (points.Size() < 6) throw EMathError(SNotEnoughData);

    const int n = points.Size();
    for (auto* array : {&X, &A, &Weights, &B, &C, &D}) array->resize(n + 1);
    std::copy(points.X.begin(), points.X.end(), X.begin());
    std::copy(points.Y.begin(), points.Y.end(), A.begin());
    std::copy(points.W.begin(), points.W.end(), Weights.begin());
    Count = n;
    try {
        CalcCoeffs();
    } catch (...) {
        Count = 0;
        throw;
    }
}

void TZyApproxSpline::CalcCoeffs() {
    const int n = Count;
    const TZyRealArray y(A.begin(), A.begin() + n);
    TZyRealArray h(n - 1), r(n - 1), q(n);
    for (int i = 0; i <= n - 2; ++i) {
        h[i] = X[i + 1] - X[i];
        r[i] = CheckedDivide(1.0, h[i]);
    }
    for (int i = 0; i < n; ++i) q[i] = CheckedDivide(6.0, Weights[i]);

    // 6·R + Qᵀ·diag(q)·Q in band storage (two diagonals each side); unknown k is node k + 1.
    const int m = n - 2;
    TZyRealMatrix band(m, TZyRealArray(5, 0.0));
    TZyRealArray c(m);
    for (int k = 0; k < m; ++k) {
        const double rs = r[k] + r[k + 1];
        band[k][2] = 2.0 * (h[k] + h[k + 1]) + q[k] * r[k] * r[k] + q[k + 1] * rs * rs + q[k + 2] * r[k + 1] * r[k + 1];
        if (k >= 1) {
            const double off = h[k] - q[k] * r[k] * (r[k - 1] + r[k]) - q[k + 1] * r[k] * rs;
            band[k][1] = off;
            band[k - 1][3] = off;
        }
        if (k >= 2) {
            const double off = q[k] * r[k - 1] * r[k];
            band[k][0] = off;
            band[k - 2][4] = off;
        }
        c[k] = 3.0 * ((y[k + 2] - y[k + 1]) * r[k + 1] - (y[k + 1] - y[k]) * r[k]);
    }
    SolveBand(m, 2, 2, band, c);

    // C holds half the second derivative; natural ends.
    C[0] = 0.0;
    std::copy(c.begin(), c.end(), C.begin() + 1);
    C[n - 1] = 0.0;
    A[0] = y[0] - q[0] / 3.0 * r[0] * C[1];
    for (int i = 1; i <= n - 2; ++i)
        A[i] = y[i] - q[i] / 3.0 * (r[i - 1] * C[i - 1] - (r[i - 1] + r[i]) * C[i] + r[i] * C[i + 1]);
    A[n - 1] = y[n - 1] - q[n - 1] / 3.0 * r[n - 2] * C[n - 2];
    for (int i = 0; i <= n - 2; ++i) {
        B[i] = (A[i + 1] - A[i]) * r[i] - (2.0 * C[i] + C[i + 1]) * h[i] / 3.0;
        D[i] = (C[i + 1] - C[i]) * r[i] / 3.0;
    }
    // The slope at the last node is that of the last piece there; with no curvature left the
    // spline continues as the straight line along it.
    B[n - 1] = (A[n - 1] - A[n - 2]) * r[n - 2] + C[n - 2] * h[n - 2] / 3.0;
    D[n - 1] = 0.0;
    X[n] = X[n - 1];
    A[n] = A[n - 1];
    B[n] = B[n - 1];
    C[n] = C[n - 1];
    D[n] = D[n - 1];
    for (auto* array : {&A, &B, &C, &D})
        for (double v : *array) CheckFinite(v);
}
