#pragma once
// The lines of the Akima family drawn against a secondary Y axis, and the first derivative of the
// Akima curve. TZyInterpolatedSecondary chooses or creates its axis when it is first bound to a
// parent (see SecondaryAxis.h), searching among the components of its X axis' owner.

#include <string>

#include "analysis/SecondaryAxis.h"
#include "analysis/ZyInterpolatedLine.h"

class TZyInterpolatedSecondary : public SecondaryAxisLine<TZyAkimaFunction> {
protected:
    explicit TZyInterpolatedSecondary(TComponent* AOwner);
    const TComponent* AxisSearchOwner() const override { return XAxis() != nullptr ? XAxis()->Owner() : nullptr; }
};

class TZyDifferential : public DrawsSlope<TZyInterpolatedSecondary> {
public:
    explicit TZyDifferential(TComponent* AOwner);
    std::string CalculationID() const override { return "Differentiation"; }
};
