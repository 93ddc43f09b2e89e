#pragma once
// The weighted cubic smoothing spline: the natural cubic spline g over the data abscissas that
// minimises  Σ w_i·(y_i - g(x_i))² + ∫ g''(x)² dx,  w_i the point's |weight| times WeightFactor.
// Large weights pull it towards the interpolating natural spline, small ones towards the weighted
// least-squares line. The coefficients come from a symmetric five-diagonal system.

#include "analysis/ZyInterpol.h"

class TZyApproxSpline : public TZyIntPolynom {
public:
    // Weight of every node after merging, Count + 1 entries.
    TZyRealArray Weights;
    // Factor applied to every point weight; must be greater than 0.
    double WeightFactor = 1.0;

    // Points of weight 0 are left out. Raises EMathError "Not enough data!" with fewer than 6
    // points in the range or fewer than 6 distinct x, EMathError when WeightFactor is not greater
    // than 0, and a floating-point EMathError when a weight underflows to 0 or the solution
    // overflows; the curve is then empty.
    void RecalculateFromArrays(double Start, double Stop, const CurveData& Data) override;

protected:
    // Solves for the coefficients of the Count nodes in X, A (values) and Weights.
    void CalcCoeffs();
};
