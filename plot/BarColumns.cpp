/*
 * Merges pixel runs per column as they arrive. Each column in range keeps one open run in FLow and
 * FHigh, which grows while new runs overlap or touch it. When a run lands apart from it, the open
 * run moves to FClosed. Start must come before Add.
 */
#include "plot/BarColumns.h"

#include <algorithm>
#include <climits>

void BarColumns::Start(int First, int Count) {
    FFirst = First;
    // Low 1 above High 0 marks a column with no open run.
    FLow.assign(static_cast<std::size_t>(std::max(Count, 0)), 1);
    FHigh.assign(static_cast<std::size_t>(std::max(Count, 0)), 0);
    Forget();
}

void BarColumns::Forget() {
    FTouched.clear();
    FClosed.clear();
    FMinTouched = INT_MAX;
    FMaxTouched = INT_MIN;
}

void BarColumns::Add(int Column, int Low, int High) {
    if (Low > High || Column < FFirst || Column - FFirst >= static_cast<int>(FLow.size())) return;
    const auto k = static_cast<std::size_t>(Column - FFirst);
    int& low = FLow[k];
    int& high = FHigh[k];
    if (low > high) {
        FTouched.push_back(Column);
        FMinTouched = std::min(FMinTouched, Column);
        FMaxTouched = std::max(FMaxTouched, Column);
    } else if (static_cast<long long>(High) + 1 < low || Low > static_cast<long long>(high) + 1) {
        // Apart from the open run: it is kept as it stands.
        FClosed.push_back({Column, low, high});
    } else {
        low = std::min(low, Low);
        high = std::max(high, High);
        return;
    }
    low = Low;
    high = High;
}
