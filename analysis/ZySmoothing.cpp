#include "analysis/ZySmoothing.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "analysis/FitMessages.h"
#include "platform/rtl/floatops.h"

namespace {

// Smooths Y over the positions P (x or log10 x): every result from the unsmoothed values.
void SmoothOverPositions(double M, std::span<const double> P, std::span<double> Y) {
    const int n = static_cast<int>(P.size());
    TZyRealArray result(P.size());
    for (int i = 0; i < n; ++i) {
        // The walks stop on the first point outside the window, which then weighs nothing.
        int j = i;
        while (j >= 1 && std::abs(P[i] - P[j]) < M) --j;
        int k = i;
        while (k < n - 1 && std::abs(P[i] - P[k]) < M) ++k;
        double sum = 0.0, weights = 0.0;
        for (int l = j; l <= k; ++l) {
            const double w = 1.0 - std::abs(P[i] - P[l]) / M;
            if (w <= 0.0) continue;
            sum += w * Y[l];
            weights += w;
        }
        result[i] = sum / weights;  // the point itself weighs 1
    }
    std::copy(result.begin(), result.end(), Y.begin());
}

std::size_t SmoothedLength(const TZyRealArray& X, const TZyRealArray& Y) {
    const std::size_t n = std::min(X.size(), Y.size());
    if (n < 3) throw EMathError(SNotEnoughData);
    return n;
}

}  // namespace

void SmoothVector(double M, TZyRealArray& X, TZyRealArray& Y) {
    const std::size_t n = SmoothedLength(X, Y);
    if (!(M > 0.0)) return;
    SmoothOverPositions(M, std::span(X).first(n), std::span(Y).first(n));
}

void SmoothVectorLog(double M, TZyRealArray& X, TZyRealArray& Y) {
    const std::size_t n = SmoothedLength(X, Y);
    if (!(M > 0.0)) return;
    TZyRealArray decades(n);
    for (std::size_t i = 0; i < n; ++i) decades[i] = CheckedLog10(X[i]);
    SmoothOverPositions(M, decades, std::span(Y).first(n));
}
