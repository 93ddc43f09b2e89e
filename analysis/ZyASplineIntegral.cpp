#include "analysis/ZyASplineIntegral.h"

#include "platform/classes/typeinfo.h"

namespace {

const TClassInfo* const zyASplineIntegralClass = RegisterClass<TZyASplineIntegral, TZyApproxSplineSecondary>();

}  // namespace

// Out of line, so that a program that creates the line also links its registration.
TZyASplineIntegral::TZyASplineIntegral(TComponent* AOwner) : DrawsIntegral(AOwner) {}
