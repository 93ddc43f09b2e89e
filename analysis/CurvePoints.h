#pragma once
// Gathering the data points of one interpolator recalculation: the points in the calculation
// range, then sorted by x and merged where x repeats.

#include "analysis/ZyInterpol.h"

struct GatheredPoints {
    TZyRealArray X, Y;
    TZyRealArray W;  // |weight| (1 without weights); empty unless asked for
    int Size() const { return static_cast<int>(X.size()); }
};

// The points i < min(lengths) with Start <= x <= Stop, in index order; a point whose weight is
// exactly 0 is left out. keepWeights fills W.
GatheredPoints GatherPoints(double Start, double Stop, const CurveData& Data, bool keepWeights);

// Sorted points with equal x become one node: each repeat replaces its value (and weight) by the
// mean of the node's merged value and its own, so a, b, c give ((a + b)/2 + c)/2.
void MergeEqualAbscissas(GatheredPoints& Points);
