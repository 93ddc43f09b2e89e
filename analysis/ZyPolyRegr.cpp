#include "analysis/ZyPolyRegr.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/FitMessages.h"
#include "analysis/FitSamples.h"
#include "core/ZyArithm.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/floatops.h"

namespace {

using Index = std::size_t;

struct FirstSums {
    std::size_t Used = 0;
    double Sw = 0.0;
    double Sx = 0.0;
    double Sy = 0.0;
    bool ConstantY = true;  // every y of non-zero weight equals FirstY
    double FirstY = 0.0;
};

void CheckOrder(const TZyPolynomRegessionResults& r) {
    if (r.Order < 0 || r.Coeffs.size() != static_cast<Index>(r.Order) + 1)
        throw ERangeError("Polynomial: Coeffs must hold Order + 1 values");
}

void Reset(TZyPolynomRegessionResults& r) {
    r.AverageX = r.AverageY = 0.0;
    r.VarianceX = r.VarianceY = 0.0;
    r.QRel = 0.0;
    r.ChiSquare = 0.0;
}

template <class Samples>
FirstSums SumFirstPass(double start, double stop, const Samples& s) {
    FirstSums f;
    bool seenWeighted = false;
    for (Index i = 0, n = s.Count(); i < n; ++i) {
        const double x = s.XAt(i);
        if (!InFitRange(x, start, stop)) continue;
        const double y = s.YAt(i);
        const double w = s.WeightAt(i);
        ++f.Used;
        f.Sw += w;
        f.Sx += w * x;
        f.Sy += w * y;
        if (w != 0.0) {
            if (!seenWeighted) f.FirstY = y;
            else if (y != f.FirstY) f.ConstantY = false;
            seenWeighted = true;
        }
    }
    for (double sum : {f.Sw, f.Sx, f.Sy}) CheckFinite(sum);
    return f;
}

void CheckCount(const FirstSums& f, int order, bool weighted) {
    const double needed = static_cast<double>(order) + 1.0;
    // With weights the integer part of the weight sum counts, not the number of points.
    const double available = weighted ? Int(f.Sw) : static_cast<double>(f.Used);
    if (available < needed) throw EMathError(SNotEnoughData);
}

// The sums w*x^k (k = 0..2N) land in row 0 and column N; the other entries are copies of them.
template <class Samples>
void BuildNormalEquations(double start, double stop, const Samples& s, int order, TZyRealMatrix& M, TZyRealArray& rhs) {
    const auto N = static_cast<Index>(order);
    M.assign(N + 1, TZyRealArray(N + 1, 0.0));
    std::fill(rhs.begin(), rhs.end(), 0.0);
    for (Index i = 0, n = s.Count(); i < n; ++i) {
        const double x = s.XAt(i);
        if (!InFitRange(x, start, stop)) continue;
        const double y = s.YAt(i);
        const double w = s.WeightAt(i);
        rhs[0] += w * y;
        M[0][0] += w;
        double p = 1.0;
        for (Index j = 1; j <= N; ++j) {
            p *= x;
            rhs[j] += w * y * p;
            M[0][j] += w * p;
        }
        for (Index j = 1; j <= N; ++j) {
            p *= x;
            M[j][N] += w * p;
        }
    }
    for (Index i = 1; i + 1 <= N; ++i)
        for (Index j = i; j + 1 <= N; ++j) M[i][j] = M[i - 1][j + 1];
    for (Index i = 1; i <= N; ++i)
        for (Index j = 0; j < i; ++j) M[i][j] = M[j][i];
    for (const auto& row : M)
        for (double v : row) CheckFinite(v);
    for (double v : rhs) CheckFinite(v);
}

// Powers of two that bring the diagonal of the normal matrix near 1. Scaling by them is exact, so
// the scaled system has the same solution; it keeps the factor and the corrections in range.
TZyRealArray ColumnScales(const TZyRealMatrix& M) {
    TZyRealArray scales(M.size(), 1.0);
    for (Index j = 0; j < M.size(); ++j) {
        const double d = M[j][j];
        if (d > 0.0 && std::isfinite(d)) scales[j] = std::ldexp(1.0, -std::ilogb(std::sqrt(d)));
    }
    return scales;
}

// The normal-equation residual of the data: sum w * (y - P(x)) * x^j for every power j. At the
// solution the terms cancel to nothing, so they are formed and summed with a wider mantissa: the
// refinement can win back no more digits than this sum keeps.
template <class Samples>
TZyRealArray ResidualGradient(double start, double stop, const Samples& s, const TZyRealArray& coeffs, int order) {
    using Wide = long double;
    const auto N = static_cast<Index>(order);
    std::vector<Wide> g(N + 1, 0.0L);
    for (Index i = 0, n = s.Count(); i < n; ++i) {
        const double x = s.XAt(i);
        if (!InFitRange(x, start, stop)) continue;
        Wide p = coeffs[N];
        for (Index j = N; j-- > 0;) p = p * x + coeffs[j];
        const Wide wr = s.WeightAt(i) * (static_cast<Wide>(s.YAt(i)) - p);
        Wide power = 1.0L;
        for (Index j = 0; j <= N; ++j) {
            g[j] += wr * power;
            power *= x;
        }
    }
    return TZyRealArray(g.begin(), g.end());
}

// Solves the scaled system with the factor of the scaled matrix: B in, solution out (unscaled).
void SolveScaled(const TZyRealMatrix& factor, const TZyRealArray& scales, TZyRealArray& B, int order) {
    for (Index j = 0; j < B.size(); ++j) B[j] *= scales[j];
    CholeskySolve(factor, B, order);
    for (Index j = 0; j < B.size(); ++j) B[j] *= scales[j];
}

double LargestScaled(const TZyRealArray& v, const TZyRealArray& scales) {
    double largest = 0.0;
    for (Index j = 0; j < v.size(); ++j) largest = std::max(largest, std::fabs(v[j] / scales[j]));
    return largest;
}

// The normal equations M c = b (b in coeffs) solved through the Cholesky factor of the column-scaled
// matrix, then refined from the residuals of the data with the same factor while the correction
// keeps shrinking. In exact arithmetic the refinement adds nothing; in doubles it wins back the
// digits the normal equations lose.
template <class Samples>
void SolveNormalEquations(double start, double stop, const Samples& s, TZyRealMatrix& M, TZyRealArray& coeffs,
                          int order) {
    constexpr int MaxRefinements = 3;
    const TZyRealArray scales = ColumnScales(M);
    for (Index i = 0; i < M.size(); ++i)
        for (Index j = 0; j < M.size(); ++j) M[i][j] *= scales[i] * scales[j];
    CholeskyDecompose(M);
    SolveScaled(M, scales, coeffs, order);
    for (double c : coeffs) CheckFinite(c);
    double lastStep = CZyUndefined;
    for (int k = 0; k < MaxRefinements; ++k) {
        TZyRealArray step = ResidualGradient(start, stop, s, coeffs, order);
        SolveScaled(M, scales, step, order);
        const double size = LargestScaled(step, scales);
        if (!std::isfinite(size) || !(size < lastStep)) break;
        for (Index j = 0; j < coeffs.size(); ++j) coeffs[j] += step[j];
        if (size == 0.0) break;
        lastStep = size;
    }
}

struct SecondSums {
    double Sxx = 0.0;
    double Syy = 0.0;
    double ChiSquare = 0.0;
};

template <class Samples>
SecondSums SumAboutFit(double start, double stop, const Samples& s, const TZyPolynomRegessionResults& r) {
    SecondSums t;
    for (Index i = 0, n = s.Count(); i < n; ++i) {
        const double x = s.XAt(i);
        if (!InFitRange(x, start, stop)) continue;
        const double y = s.YAt(i);
        const double w = s.WeightAt(i);
        const double dx = x - r.AverageX;
        const double dy = y - r.AverageY;
        const double residual = y - EvaluatePolynomial(r.Coeffs, x, r.Order);
        t.Sxx += w * (dx * dx);
        t.Syy += w * (dy * dy);
        t.ChiSquare += w * (residual * residual);
    }
    for (double sum : {t.Sxx, t.Syy, t.ChiSquare}) CheckFinite(sum);
    return t;
}

void StoreStatistics(const FirstSums& f, const SecondSums& t, TZyPolynomRegessionResults& r, bool weighted) {
    r.ChiSquare = t.ChiSquare;
    // Undefined rather than a fault when y does not vary.
    r.R2 = t.Syy == 0.0 ? CZyUndefined : 1.0 - CheckedDivide(r.ChiSquare, t.Syy);
    r.VarianceY = SampleVariance(t.Syy, f.Sw);
    r.VarianceX = SampleVariance(t.Sxx, f.Sw);
    const double freedom = (weighted ? f.Sw : static_cast<double>(f.Used)) - r.Order;
    r.QRel = CheckedSqrt(CheckedDivide(r.ChiSquare, freedom));
}

template <class Samples>
void FitPolynomial(double start, double stop, const Samples& s, bool weighted, TZyPolynomRegessionResults& r) {
    CheckOrder(r);
    Reset(r);
    const FirstSums f = SumFirstPass(start, stop, s);
    CheckCount(f, r.Order, weighted);
    r.AverageX = CheckedDivide(f.Sx, f.Sw);
    r.AverageY = CheckedDivide(f.Sy, f.Sw);
    if (f.ConstantY) {
        // The constant is the exact fit, also where the normal matrix would be singular.
        r.AverageY = f.FirstY;
        std::fill(r.Coeffs.begin(), r.Coeffs.end(), 0.0);
        r.Coeffs[0] = f.FirstY;
    } else {
        TZyRealMatrix M;
        BuildNormalEquations(start, stop, s, r.Order, M, r.Coeffs);
        SolveNormalEquations(start, stop, s, M, r.Coeffs, r.Order);
    }
    StoreStatistics(f, SumAboutFit(start, stop, s, r), r, weighted);
}

}  // namespace

void CholeskyDecompose(TZyRealMatrix& A) {
    const Index rows = A.size();
    const bool square =
        rows > 0 && std::all_of(A.begin(), A.end(), [rows](const TZyRealArray& row) { return row.size() == rows; });
    if (!square) throw EMathError("Cholesky Decomposition: Matrix is not square!");
    if (!(A[0][0] > 0.0)) throw EMathError("Cholesky Decomposition ([0,0]): Matrix is not positive definite!");
    A[0][0] = std::sqrt(A[0][0]);
    for (Index j = 1; j < rows; ++j) {
        for (Index i = 0; i < j; ++i) {
            double sum = 0.0;
            for (Index k = 0; k < i; ++k) sum += A[k][i] * A[k][j];
            A[i][j] = (A[i][j] - sum) / A[i][i];
        }
        double sum = 0.0;
        for (Index k = 0; k < j; ++k) sum += A[k][j] * A[k][j];
        A[j][j] = A[j][j] - sum;
        if (!(A[j][j] > 0.0)) throw EMathError("Cholesky Decomposition ([i,i]): Matrix is not positive definite!");
        A[j][j] = std::sqrt(A[j][j]);
    }
}

void CholeskySolve(const TZyRealMatrix& A, TZyRealArray& B, int N) {
    const bool fits = N >= 0 && A.size() > static_cast<Index>(N) && B.size() > static_cast<Index>(N) &&
                      std::all_of(A.begin(), A.begin() + N + 1,
                                  [N](const TZyRealArray& row) { return row.size() > static_cast<Index>(N); });
    if (!fits) throw ERangeError("Cholesky solve: system smaller than N + 1");
    const auto n = static_cast<Index>(N);
    B[0] = B[0] / A[0][0];
    for (Index i = 1; i <= n; ++i) {
        double sum = 0.0;
        for (Index k = 0; k < i; ++k) sum += B[k] * A[k][i];
        B[i] = (B[i] - sum) / A[i][i];
    }
    B[n] = B[n] / A[n][n];
    for (Index i = n; i-- > 0;) {
        double sum = 0.0;
        for (Index k = n; k > i; --k) sum += B[k] * A[i][k];
        B[i] = (B[i] - sum) / A[i][i];
    }
}

void PolynomRegression(double Start, double Stop, std::span<const double> X, std::span<const double> Y,
                       TZyPolynomRegessionResults& Results) {
    FitPolynomial(Start, Stop, UnweightedArraySamples{X, Y}, false, Results);
}

void PolynomRegressionWithWeight(double Start, double Stop, std::span<const double> X, std::span<const double> Y,
                                 std::span<const double> W, TZyPolynomRegessionResults& Results) {
    FitPolynomial(Start, Stop, WeightedArraySamples{X, Y, W}, true, Results);
}

void PolynomRegression(double Start, double Stop, const TZyCustomRealVector& X, const TZyCustomRealVector& Y,
                       TZyPolynomRegessionResults& Results) {
    FitPolynomial(Start, Stop, UnweightedVectorSamples{X, Y}, false, Results);
}

void PolynomRegressionWithWeight(double Start, double Stop, const TZyCustomRealVector& X, const TZyCustomRealVector& Y,
                                 const TZyCustomRealVector& W, TZyPolynomRegessionResults& Results) {
    FitPolynomial(Start, Stop, WeightedVectorSamples{X, Y, W}, true, Results);
}
