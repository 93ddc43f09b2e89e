#pragma once
// The lines drawn from a piecewise cubic curve through their parent series' data: the curve
// itself, its first derivative or its running integral. Each owns its interpolator, rebuilds it
// from the parent's points inside the calculation limits, samples what it draws about once per
// pixel and publishes the extrema found on it in the results lists.
//
// TZyInterpolatedFunction holds what every such line shares; TZyAkimaFunction gives it Akima's
// interpolation with optional smoothing; TZyInterpolatedLine draws the Akima curve.

#include <memory>
#include <string>

#include "analysis/CurveLines.h"
#include "analysis/ZyAkima.h"
#include "plot/ZyCalculatedSeries.h"

class TZyInterpolatedFunction : public TZyCalculatedSeries {
public:
    TZyIntPolynom* Interpolator() const { return FInterpolator.get(); }

    // The minima and maxima of what the line draws, as left by its last calculation.
    virtual TZyRealPosArray GetMinima() const { return {}; }
    virtual TZyRealPosArray GetMaxima() const { return {}; }

    // The base keys, then "X-Minima(i)" and "Y-Minima(i)" for every minimum, i from 1, and the
    // same for the maxima.
    void WriteResults(TZyIniList* List, const std::string& Section) override;

protected:
    TZyInterpolatedFunction(TComponent* AOwner, std::unique_ptr<TZyIntPolynom> Interpolator);

    // Rebuilds the curve from the parent's points within the calculation limits, weighted as
    // GetWeight says. Raises what the interpolator raises ("Not enough data!").
    virtual void Recalculate();

private:
    std::unique_ptr<TZyIntPolynom> FInterpolator;
};

class TZyAkimaFunction : public TZyInterpolatedFunction {
public:
    TZyAkima* Akima() const { return static_cast<TZyAkima*>(Interpolator()); }

    bool GetDoSmoothing() const { return Akima()->DoSmoothing; }
    void SetDoSmoothing(bool Value);
    // The half width of the smoothing window, in x units (decades on a logarithmic X axis).
    // Setting a different value also switches smoothing on.
    double GetSmoothM() const { return Akima()->SmoothM; }
    void SetSmoothM(double Value);

    void WriteToIni(TZyIniList* List, const std::string& Section) override;
    // A missing key switches smoothing off or sets the range to 0, whatever was set before.
    void ReadFromIni(TZyIniList* List, const std::string& Section) override;

protected:
    explicit TZyAkimaFunction(TComponent* AOwner);
    // Smoothing distances are measured in decades on a logarithmic X axis.
    void Recalculate() override;
};

class TZyInterpolatedLine : public DrawsCurve<TZyAkimaFunction> {
public:
    explicit TZyInterpolatedLine(TComponent* AOwner);

    std::string GetFormula() const override { return "Interpolation"; }
    std::string CalculationID() const override { return "Interpolation"; }
};
