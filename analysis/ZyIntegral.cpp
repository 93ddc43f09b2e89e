#include "analysis/ZyIntegral.h"

#include "platform/classes/typeinfo.h"

namespace {

const TClassInfo* const zyIntegralClass = RegisterClass<TZyIntegral, TZyInterpolatedSecondary>();

}  // namespace

// Out of line, so that a program that creates the line also links its registration.
TZyIntegral::TZyIntegral(TComponent* AOwner) : DrawsIntegral(AOwner) {}
