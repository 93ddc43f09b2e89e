#include "analysis/ZyASplineDifferential.h"

#include "platform/classes/typeinfo.h"

namespace {

const TClassInfo* const zyApproxSplineSecondaryClass = RegisterClass<TZyApproxSplineSecondary, TZyApproxSplineFunction>(
    [](auto& c) { c.Property("YAxis", &TZySeries::YAxis, &TZySeries::SetYAxis); });

const TClassInfo* const zyASplineDifferentialClass = RegisterClass<TZyASplineDifferential, TZyApproxSplineSecondary>();

}  // namespace

// Out of line, so that a program that creates the line also links its registration.
TZyApproxSplineSecondary::TZyApproxSplineSecondary(TComponent* AOwner) : SecondaryAxisLine(AOwner) {}

TZyASplineDifferential::TZyASplineDifferential(TComponent* AOwner) : DrawsSlope(AOwner) {}
