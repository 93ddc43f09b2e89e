#pragma once
// Polynomial least squares: y = c0 + c1 x + ... + cN x^N through the points whose x lies in
// [Start, Stop], with or without weights, from the normal equations solved by a Cholesky factor.
// The factor is taken of the matrix with its columns scaled by powers of two, and the solution is
// refined from the residuals of the data with the same factor; neither changes the result in exact
// arithmetic, both win back digits that the normal equations lose in doubles.

#include <span>

#include "core/ZyTypes.h"
#include "core/ZyVector.h"

// The polynomial and the statistics of its fit. Order and the size of Coeffs are inputs.
struct TZyPolynomRegessionResults {
    int Order = 0;          // degree N
    TZyRealArray Coeffs;    // N + 1 coefficients, c0 first; the caller sizes it
    double AverageX = 0.0;  // (weighted) means of the points used
    double AverageY = 0.0;
    double VarianceX = 0.0;  // sum of squares about the mean / (weight sum - 1); 0 while that is <= 1
    double VarianceY = 0.0;
    double R2 = 0.0;         // 1 - ChiSquare / Syy; CZyUndefined when y does not vary
    double QRel = 0.0;       // sqrt(ChiSquare / (m - N)), weighted sqrt(ChiSquare / (Sw - N))
    double ChiSquare = 0.0;  // (weighted) sum of squared residuals
};

// Fits the polynomial of degree Results.Order. A point is used when Start <= x <= Stop, among the
// first n points, n the shortest input; a weight w acts as |w|.
// Raises ERangeError when Order < 0 or Coeffs does not hold Order + 1 values (nothing changed);
// EMathError "Not enough data!" for fewer than Order + 1 used points (weighted: when the integer
// part of the weight sum is below Order + 1); a Cholesky EMathError when the normal matrix is not
// positive definite (Coeffs then holds the right-hand side). Constant y (over the points of non-zero
// weight) gives the constant polynomial exactly. An overflow raises EOverflow, a NaN in the data
// EInvalidOp.
void PolynomRegression(double Start, double Stop, std::span<const double> X, std::span<const double> Y,
                       TZyPolynomRegessionResults& Results);
void PolynomRegressionWithWeight(double Start, double Stop, std::span<const double> X, std::span<const double> Y,
                                 std::span<const double> W, TZyPolynomRegessionResults& Results);
void PolynomRegression(double Start, double Stop, const TZyCustomRealVector& X, const TZyCustomRealVector& Y,
                       TZyPolynomRegessionResults& Results);
void PolynomRegressionWithWeight(double Start, double Stop, const TZyCustomRealVector& X, const TZyCustomRealVector& Y,
                                 const TZyCustomRealVector& W, TZyPolynomRegessionResults& Results);

// The solver of the fits, open for tests and other callers.
// Factorises the symmetric A = U^T U in place: U goes into the diagonal and the upper triangle, the
// strict lower triangle is left as it is. Raises EMathError "Cholesky Decomposition: Matrix is not
// square!", "Cholesky Decomposition ([0,0]): Matrix is not positive definite!" or
// "Cholesky Decomposition ([i,i]): Matrix is not positive definite!".
void CholeskyDecompose(TZyRealMatrix& A);
// Solves U^T U x = B[0..N] in place with the factor from CholeskyDecompose. ERangeError when A or B
// is smaller than N + 1.
void CholeskySolve(const TZyRealMatrix& A, TZyRealArray& B, int N);
