#include "analysis/ZySort.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/rtl/exceptions.h"

namespace {

// Exchanges entries i and j of the key array and of every carried array.
template <class... Carried>
void ExchangeAll(std::ptrdiff_t i, std::ptrdiff_t j, double* keys, Carried*... carried) {
    std::swap(keys[i], keys[j]);
    (std::swap(carried[i], carried[j]), ...);
}

// Sorts keys[L..R]. The smaller part is sorted by recursion and the larger one by the loop, so the
// recursion depth stays below log2 of the length whatever the data.
template <class... Carried>
void SortRange(std::ptrdiff_t L, std::ptrdiff_t R, double* keys, Carried*... carried) {
    while (L < R) {
        const double pivot = keys[(L + R) / 2];
        std::ptrdiff_t i = L;
        std::ptrdiff_t j = R;
        do {
            while (keys[i] < pivot) ++i;
            while (pivot < keys[j]) --j;
            if (i <= j) {
                ExchangeAll(i, j, keys, carried...);
                ++i;
                --j;
            }
        } while (i <= j);
        if (j - L < R - i) {
            if (L < j) SortRange(L, j, keys, carried...);
            L = i;
        } else {
            if (i < R) SortRange(i, R, keys, carried...);
            R = j;
        }
    }
}

void CheckSortRange(int L, int R, std::size_t shortest) {
    if (L < 0) throw ERangeError(Format("i=%d index out of range", {L}));
    if (static_cast<std::size_t>(R) >= shortest) throw ERangeError(Format("i=%d index out of range", {R}));
}

}  // namespace

void QuickSortYtoX(int L, int R, TZyRealArray& X, TZyRealArray& Y) {
    if (R <= L) return;
    CheckSortRange(L, R, std::min(X.size(), Y.size()));
    SortRange(L, R, X.data(), Y.data());
}

void QuickSortYWtoX(int L, int R, TZyRealArray& X, TZyRealArray& Y, TZyRealArray& W) {
    if (R <= L) return;
    CheckSortRange(L, R, std::min({X.size(), Y.size(), W.size()}));
    SortRange(L, R, X.data(), Y.data(), W.data());
}
