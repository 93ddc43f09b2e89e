#pragma once
// The running integral of the smoothing spline from the first sample of its display range, drawn
// against a secondary Y axis, with the turning points of the integral as its extrema.

#include <string>

#include "analysis/ZyASplineDifferential.h"

class TZyASplineIntegral : public DrawsIntegral<TZyApproxSplineSecondary> {
public:
    explicit TZyASplineIntegral(TComponent* AOwner);
    std::string CalculationID() const override { return "Approximative Spline Integral"; }
};
