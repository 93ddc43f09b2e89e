#pragma once
// What an interpolating line draws of its curve, over any line base that offers Interpolator()
// and Recalculate(): the curve, its slope or its running integral, each with its own extrema.

#include "core/ZyTypes.h"
#include "core/ZyVector.h"

template <class Base>
class DrawsCurve : public Base {
public:
    double GetY(double X) override { return this->Interpolator()->Interpolate(X); }
    void CalculateFunction() override {
        this->Recalculate();
        this->Interpolator()->FindExtrema();
        this->GetContinousLine();
    }
    TZyRealPosArray GetMinima() const override { return this->Interpolator()->Minima; }
    TZyRealPosArray GetMaxima() const override { return this->Interpolator()->Maxima; }

protected:
    using Base::Base;
};

template <class Base>
class DrawsSlope : public Base {
public:
    std::string GetFormula() const override { return "Differentiation"; }
    double GetY(double X) override { return this->Interpolator()->Slope(X); }
    void CalculateFunction() override {
        this->Recalculate();
        this->Interpolator()->FindDiffExtrema();
        this->GetContinousLine();
    }
    TZyRealPosArray GetMinima() const override { return this->Interpolator()->SlopeMinima; }
    TZyRealPosArray GetMaxima() const override { return this->Interpolator()->SlopeMaxima; }

protected:
    using Base::Base;
};

// The running integral from the first sample. GetY stays the base one: the integral is never
// sampled through it.
template <class Base>
class DrawsIntegral : public Base {
public:
    std::string GetFormula() const override { return "Integration"; }
    void CalculateFunction() override {
        this->Recalculate();
        this->GetXSpacings();
        this->Interpolator()->Integrate(*this->XCalc(), *this->YCalc());
    }
    // Re-sampling point by point would not give the integral: after a zoom the line keeps the
    // samples of its last calculation.
    void CalculateLine() override {}
    TZyRealPosArray GetMinima() const override { return this->Interpolator()->IntMinima; }
    TZyRealPosArray GetMaxima() const override { return this->Interpolator()->IntMaxima; }

protected:
    using Base::Base;
};
