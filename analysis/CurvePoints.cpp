/*
 * Prepares the data points for an interpolator. GatherPoints filters the data in one pass by
 * weight and range. After the caller sorts the points by x, MergeEqualAbscissas folds repeated x
 * values into single nodes in place.
 */
#include "analysis/CurvePoints.h"

#include <algorithm>
#include <cmath>

GatheredPoints GatherPoints(double Start, double Stop, const CurveData& Data, bool keepWeights) {
    // Only indices that every sequence has are visited, so a shorter weight vector also shortens
    // the scan.
    std::size_t n = std::min(Data.X.size(), Data.Y.size());
    if (Data.W) n = std::min(n, Data.W->size());
    GatheredPoints points;
    for (std::size_t i = 0; i < n; ++i) {
        if (Data.W && (*Data.W)[i] == 0.0) continue;
        const double x = Data.X[i];
        if (!(Start <= x && x <= Stop)) continue;
        points.X.push_back(x);
        points.Y.push_back(Data.Y[i]);
        if (keepWeights) points.W.push_back(Data.W ? std::abs((*Data.W)[i]) : 1.0);
    }
    return points;
}

void MergeEqualAbscissas(GatheredPoints& Points) {
    const bool weighted = !Points.W.empty();
    std::size_t nodes = 0;
    for (std::size_t i = 0; i < Points.X.size(); ++i) {
        // Compares with the last node kept, not with the previous input point. That is how a run
        // of three equal x values folds into one node.
        if (nodes > 0 && Points.X[i] == Points.X[nodes - 1]) {
            Points.Y[nodes - 1] = (Points.Y[nodes - 1] + Points.Y[i]) / 2.0;
            if (weighted) Points.W[nodes - 1] = (Points.W[nodes - 1] + Points.W[i]) / 2.0;
            continue;
        }
        Points.X[nodes] = Points.X[i];
        Points.Y[nodes] = Points.Y[i];
        if (weighted) Points.W[nodes] = Points.W[i];
        ++nodes;
    }
    // nodes never exceeds the input size, so each resize only truncates.
    Points.X.resize(nodes);
    Points.Y.resize(nodes);
    if (weighted) Points.W.resize(nodes);
}
