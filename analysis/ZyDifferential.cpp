#include "analysis/ZyDifferential.h"

#include "platform/classes/typeinfo.h"

namespace {

const TClassInfo* const zyInterpolatedSecondaryClass = RegisterClass<TZyInterpolatedSecondary, TZyAkimaFunction>(
    [](auto& c) { c.Property("YAxis", &TZySeries::YAxis, &TZySeries::SetYAxis); });

const TClassInfo* const zyDifferentialClass = RegisterClass<TZyDifferential, TZyInterpolatedSecondary>();

}  // namespace

// Out of line, so that a program that creates the line also links its registration.
TZyInterpolatedSecondary::TZyInterpolatedSecondary(TComponent* AOwner) : SecondaryAxisLine(AOwner) {}

TZyDifferential::TZyDifferential(TComponent* AOwner) : DrawsSlope(AOwner) {}
