#pragma once
// The lines drawn from the weighted smoothing spline of their parent series' data (the curve, its
// derivative, its integral): TZyApproxSplineFunction gives them the spline and its WeightFactor;
// TZyApproxSplineLine draws the spline itself.

#include <string>

#include "analysis/ZyApproxSpline.h"
#include "analysis/ZyInterpolatedLine.h"

class TZyApproxSplineFunction : public TZyInterpolatedFunction {
public:
    TZyApproxSpline* Spline() const { return static_cast<TZyApproxSpline*>(Interpolator()); }

    // The factor on every point's weight; 1.0 for a new line. Greater factors pull the spline
    // towards the points.
    double GetWeightFactor() const { return Spline()->WeightFactor; }
    void SetWeightFactor(double Value);

    void WriteToIni(TZyIniList* List, const std::string& Section) override;
    // A missing key sets the factor to 1.0, telling the parent when that changes it.
    void ReadFromIni(TZyIniList* List, const std::string& Section) override;

protected:
    explicit TZyApproxSplineFunction(TComponent* AOwner);
};

class TZyApproxSplineLine : public DrawsCurve<TZyApproxSplineFunction> {
public:
    explicit TZyApproxSplineLine(TComponent* AOwner);

    std::string GetFormula() const override { return "Approximative Spline"; }
    std::string CalculationID() const override { return "Approximative Spline"; }
};
