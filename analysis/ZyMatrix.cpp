/*
 * SolveBand first checks the arguments and the storage, so a bad call changes nothing. It then
 * eliminates below the diagonal inside the band storage, writing each multiplier where the
 * eliminated entry was. A forward pass then replays those multipliers on B, and a back pass solves
 * the reduced upper band. The forward pass depends on the multipliers the elimination left in A,
 * so the two steps must run on the same A and in this order.
 */
#include "analysis/ZyMatrix.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "analysis/FitMessages.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/floatops.h"

namespace {

using Index = std::size_t;

void CheckBandArguments(int N, int Lower, int Upper, const TZyRealMatrix& A, const TZyRealArray& B) {
    if (N < 3 || Lower + Upper > N) throw EMathError(SNotEnoughData);
    if (Lower < 0 || Upper < 0) throw EMathError("Matrix: Diagonal-Dimensions must be positive!");
    // Out-of-bounds access would be undefined behaviour, so the storage is checked too.
    const auto rows = static_cast<Index>(N);
    // Each stored row spans the band, e.g. Lower = 1 and Upper = 2 need 4 entries per row.
    const auto width = static_cast<Index>(Lower) + static_cast<Index>(Upper) + 1;
    const bool fits =
        A.size() >= rows && B.size() >= rows &&
        std::all_of(A.begin(), A.begin() + N, [width](const TZyRealArray& row) { return row.size() >= width; });
    if (!fits) throw ERangeError("Band matrix or right-hand side smaller than the system");
}

void BandEliminate(Index n, Index lower, Index upper, TZyRealMatrix& A) {
    if (lower == 0) return;
    for (Index k = 0; k + 1 < n; ++k) {
        const TZyRealArray& pivotRow = A[k];
        const double pivot = pivotRow[lower];
        // A tiny pivot is left alone: its column stays as it is and the back pass divides by it.
        if (std::fabs(pivot) < CMaxAcurancy) continue;
        // m and u clip the band at the bottom and right edges, e.g. n = 5, lower = 2, k = 3 gives
        // m = 2, so only row 4 is eliminated.
        const Index m = std::min(lower + 1, n - k);
        const Index u = std::min(upper + 1, n - k);
        for (Index i = 1; i < m; ++i) {
            TZyRealArray& row = A[k + i];
            // Column k of row k + i is stored at index lower - i; the multiplier overwrites it for
            // the forward pass.
            const double l = row[lower - i] / pivot;
            row[lower - i] = l;
            // Column k + j of row k + i maps to lower + (k + j) - (k + i) = lower - i + j.
            for (Index j = 1; j < u; ++j) row[lower - i + j] = row[lower - i + j] - l * pivotRow[lower + j];
        }
    }
}

void BandSubstitute(Index n, Index lower, Index upper, const TZyRealMatrix& A, TZyRealArray& B) {
    for (Index k = 0; k + 1 < n; ++k) {
        const Index reach = std::min(lower, n - 1 - k);
        for (Index i = 1; i <= reach; ++i) B[k + i] = B[k + i] - A[k + i][lower - i] * B[k];
    }
    // The unsigned countdown visits k = n - 1 down to 0 and stops without wrapping.
    for (Index k = n; k-- > 0;) {
        const Index reach = std::min(upper, n - 1 - k);
        for (Index j = 1; j <= reach; ++j) B[k] = B[k] - A[k][lower + j] * B[k + j];
        // CheckedDivide turns a zero diagonal into the documented exception instead of an
        // infinity.
        B[k] = CheckedDivide(B[k], A[k][lower]);
    }
}

}  // namespace

void SolveBand(int N, int Lower, int Upper, TZyRealMatrix& A, TZyRealArray& B) {
    CheckBandArguments(N, Lower, Upper, A, B);
    const auto n = static_cast<Index>(N);
    BandEliminate(n, static_cast<Index>(Lower), static_cast<Index>(Upper), A);
    BandSubstitute(n, static_cast<Index>(Lower), static_cast<Index>(Upper), A, B);
}
