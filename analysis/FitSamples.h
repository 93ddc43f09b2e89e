#pragma once
// The points that a least-squares fit reads: parallel x, y and weight sequences of which the first
// Count() entries are visited. The fits are written once as templates over such a source, so plain
// arrays and data vectors go through the same code.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

#include "core/ZyVector.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/floatops.h"

// Points from two arrays; every weight is 1.
struct UnweightedArraySamples {
    std::span<const double> X;
    std::span<const double> Y;

    std::size_t Count() const { return std::min(X.size(), Y.size()); }
    double XAt(std::size_t i) const { return X[i]; }
    double YAt(std::size_t i) const { return Y[i]; }
    double WeightAt(std::size_t) const { return 1.0; }
};

// Points from three arrays; a weight acts through its absolute value.
struct WeightedArraySamples {
    std::span<const double> X;
    std::span<const double> Y;
    std::span<const double> W;

    std::size_t Count() const { return std::min({X.size(), Y.size(), W.size()}); }
    double XAt(std::size_t i) const { return X[i]; }
    double YAt(std::size_t i) const { return Y[i]; }
    double WeightAt(std::size_t i) const { return std::fabs(W[i]); }
};

// Unweighted points from two data vectors.
struct UnweightedVectorSamples {
    const TZyCustomRealVector& X;
    const TZyCustomRealVector& Y;

    std::size_t Count() const { return static_cast<std::size_t>(std::max(0, std::min(X.Count(), Y.Count()))); }
    double XAt(std::size_t i) const { return X.GetValue(static_cast<int>(i)); }
    double YAt(std::size_t i) const { return Y.GetValue(static_cast<int>(i)); }
    double WeightAt(std::size_t) const { return 1.0; }
};

// Weighted points from three data vectors.
struct WeightedVectorSamples {
    const TZyCustomRealVector& X;
    const TZyCustomRealVector& Y;
    const TZyCustomRealVector& W;

    std::size_t Count() const {
        return static_cast<std::size_t>(std::max(0, std::min({X.Count(), Y.Count(), W.Count()})));
    }
    double XAt(std::size_t i) const { return X.GetValue(static_cast<int>(i)); }
    double YAt(std::size_t i) const { return Y.GetValue(static_cast<int>(i)); }
    double WeightAt(std::size_t i) const { return std::fabs(W.GetValue(static_cast<int>(i))); }
};

// Whether x lies in [start, stop]. Comparing with NaN is an invalid operation, as on a trapping FPU.
inline bool InFitRange(double x, double start, double stop) {
    if (start <= x && x <= stop) return true;
    if (std::isnan(x) || std::isnan(start) || std::isnan(stop)) throw EInvalidOp(SInvalidOp);
    return false;
}

// The variance of a (weighted) sum of squares: S / (Sw - 1), or 0 while the weight sum is at most 1.
inline double SampleVariance(double sumOfSquares, double weightSum) {
    return weightSum > 1.0 ? CheckedDivide(sumOfSquares, weightSum - 1.0) : 0.0;
}
