/*
 * Registers the smoothing-spline lines for streaming, with WeightFactor as a published property.
 * It also ties that factor to the line's spline: setting it stores it in the spline and tells the
 * parent. Settings files save and restore the factor under the key "WeightFactor".
 */
#include "analysis/ZyApproxSplineLine.h"

#include <memory>

#include "platform/classes/typeinfo.h"

namespace {

const TClassInfo* const zyApproxSplineFunctionClass =
    RegisterClass<TZyApproxSplineFunction, TZyInterpolatedFunction>([](auto& c) {
        using F = TZyApproxSplineFunction;
        c.Property("WeightFactor", &F::GetWeightFactor, &F::SetWeightFactor);
    });

const TClassInfo* const zyApproxSplineLineClass = RegisterClass<TZyApproxSplineLine, TZyApproxSplineFunction>();

}  // namespace

TZyApproxSplineFunction::TZyApproxSplineFunction(TComponent* AOwner)
    : TZyInterpolatedFunction(AOwner, std::make_unique<TZyApproxSpline>()) {}

void TZyApproxSplineFunction::SetWeightFactor(double Value) {
    // An equal value returns early, so reading back an unchanged factor does not tell the parent
    // to recalculate.
    if (Value == Spline()->WeightFactor) return;
    Spline()->WeightFactor = Value;
    TellParent();
}

void TZyApproxSplineFunction::WriteToIni(TZyIniList* List, const std::string& Section) {
    TZyCalculatedSeries::WriteToIni(List, Section);
    List->WriteReal(Section, "WeightFactor", Spline()->WeightFactor);
}

void TZyApproxSplineFunction::ReadFromIni(TZyIniList* List, const std::string& Section) {
    TZyCalculatedSeries::ReadFromIni(List, Section);
    // Goes through the setter rather than the spline field, so a changed factor reaches the
    // parent.
    SetWeightFactor(List->ReadReal(Section, "WeightFactor", 1.0));
}

// Out of line, so that a program that creates the line also links its registration.
TZyApproxSplineLine::TZyApproxSplineLine(TComponent* AOwner) : DrawsCurve(AOwner) {}
