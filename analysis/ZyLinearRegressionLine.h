#pragma once
// TZyLinearRegressionLine: the least-squares straight line through the points of its parent
// series, with a free intercept or through a given one, weighted when a weight vector is in effect,
// and fitted in log10 space on logarithmic axes. It draws exactly two points, at the ends of its
// display range, and publishes the line and its statistics in the results lists.

#include <string>

#include "analysis/ZyLinRegr.h"
#include "plot/ZyCalculatedSeries.h"

class TZyLinearRegressionLine : public TZyCalculatedSeries {
public:
    using TZyCalculatedSeries::TZyCalculatedSeries;

    bool DoFixedOffset() const { return FDoFixedOffset; }
    void SetDoFixedOffset(bool Value);
    // The intercept: the fitted one after a free fit, the given one in the fixed mode. Writing a
    // different value switches the fixed mode on.
    double Offset() const { return FFit.Offset; }
    void SetFixedOffset(double Value);
    bool StoreOffset() const { return FDoFixedOffset; }
    // The last fit (in log10 units on logarithmic axes).
    const TZyLinearRegessionResults& Fit() const { return FFit; }

    std::string GetFormula() const override;
    void CalculateFunction() override;
    // The two end points stay where they are when the axis zooms.
    void CalculateLine() override {}
    void WriteResults(TZyIniList* List, const std::string& Section) override;
    std::string CalculationID() const override { return "Linear Regression"; }

    void WriteToIni(TZyIniList* List, const std::string& Section) override;
    void ReadFromIni(TZyIniList* List, const std::string& Section) override;

private:
    // A missing axis counts as linear.
    bool XIsLog() const;
    bool YIsLog() const;
    void FitLinear(const TZyCustomRealVector& X, const TZyCustomRealVector& Y, const TZyCustomRealVector* W);
    void FitInLogSpace(const TZyCustomRealVector& X, const TZyCustomRealVector& Y, const TZyCustomRealVector* W);
    void EmitEndPoints();

    bool FDoFixedOffset = false;
    TZyLinearRegessionResults FFit;
};
