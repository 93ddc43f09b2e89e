#include "analysis/ZyASplineIntegral.h"

#include "platform/classes/typeinfo.h"

namespace {

const TClassInfo* const zyASplineIntegralClass = RegisterClass<TZyASplineIntegral, TZyApproxSplineSecondary>();

}  // namespace
