#pragma once
// The running integral of the Akima curve from the first sample of its display range, drawn
// against a secondary Y axis, with the turning points of the integral as its extrema.

#include <string>

#include "analysis/ZyDifferential.h"

class TZyIntegral : public DrawsIntegral<TZyInterpolatedSecondary> {
public:
    explicit TZyIntegral(TComponent* AOwner);
    std::string CalculationID() const override { return "Integration"; }
};
