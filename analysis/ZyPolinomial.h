#pragma once
// TZyPolynomLine: the least-squares polynomial of a chosen degree through the points of its
// parent series, weighted when a weight vector is in effect, sampled across its display range and
// re-sampled on zoom. It publishes the coefficients and the statistics of the fit.

#include <string>

#include "analysis/ZyPolyRegr.h"
#include "plot/ZyCalculatedSeries.h"

class TZyPolynomLine : public TZyCalculatedSeries {
public:
    explicit TZyPolynomLine(TComponent* AOwner);

    // The degree: 2 at least, MaxFitOrder at most. A change resizes the coefficients and tells the
    // parent.
    int Order() const { return FFit.Order; }
    void SetOrder(int Value);
    // Coefficient i, 0 the constant term. ERangeError outside 0 .. Order.
    double GetCoeff(int i) const;
    // The last fit.
    const TZyPolynomRegessionResults& Fit() const { return FFit; }

    std::string GetFormula() const override;
    double GetY(double X) override;
    void CalculateFunction() override;
    void WriteResults(TZyIniList* List, const std::string& Section) override;
    std::string CalculationID() const override { return "Polynomial Regression"; }

    void WriteToIni(TZyIniList* List, const std::string& Section) override;
    void ReadFromIni(TZyIniList* List, const std::string& Section) override;

private:
    // Stores the degree held to its bounds; true when it changed.
    bool StoreOrder(int Value);

    TZyPolynomRegessionResults FFit;
};
