#include "analysis/ZyIntegral.h"

#include "platform/classes/typeinfo.h"

namespace {

const TClassInfo* const zyIntegralClass = RegisterClass<TZyIntegral, TZyInterpolatedSecondary>();

}  // namespace
