#pragma once
// The lines of the smoothing-spline family drawn against a secondary Y axis, and the first
// derivative of the spline. TZyApproxSplineSecondary chooses or creates its axis as the Akima
// lines do (see SecondaryAxis.h), but searches among the components of its own owner.

#include <string>

#include "analysis/SecondaryAxis.h"
#include "analysis/ZyApproxSplineLine.h"

class TZyApproxSplineSecondary : public SecondaryAxisLine<TZyApproxSplineFunction> {
protected:
    explicit TZyApproxSplineSecondary(TComponent* AOwner);
    const TComponent* AxisSearchOwner() const override { return Owner(); }
};

class TZyASplineDifferential : public DrawsSlope<TZyApproxSplineSecondary> {
public:
    explicit TZyASplineDifferential(TComponent* AOwner);
    std::string CalculationID() const override { return "Approximative Spline Differentiation"; }
};
