#pragma once
// Straight-line least squares: y = Offset + Slope * x through the points whose x lies in
// [Start, Stop], with or without weights, with a free intercept or through a given one.

#include <span>

#include "core/ZyTypes.h"
#include "core/ZyVector.h"

// The line and its statistics. CZyUndefined (1.7E308) marks a figure that could not be computed.
struct TZyLinearRegessionResults {
    double Slope = 0.0;
    double DeltaSlope = 0.0;   // standard error of the slope
    double Offset = 0.0;       // the intercept; an input of the fixed-intercept fits
    double DeltaOffset = 0.0;  // standard error of the intercept
    double AverageX = 0.0;     // (weighted) means of the points used
    double AverageY = 0.0;
    double VarianceX = 0.0;  // sum of squares about the mean / (weight sum - 1); 0 while that is <= 1
    double VarianceY = 0.0;
    double R2 = 0.0;         // 1 - ChiSquare / Syy
    double R = 0.0;          // sqrt(VarianceX) * Slope / sqrt(VarianceY); undefined when VarianceY = 0
    double ChiSquare = 0.0;  // (weighted) sum of squared residuals
};

// Behaviour shared by the four fits:
// - a point is used when Start <= x <= Stop, among the first n points, n the shortest input;
// - a weight w acts as |w|; without weights every point weighs 1;
// - no used point or a weight sum of 0 raises EMathError "Not enough data!", and so do fewer than
//   two used points for LinReg;
// - constant y (over the points of non-zero weight) gives zero spread; a free intercept gives the
//   exact line y = constant; R and R2, which divide by the spread, are undefined;
// - a standard error without a degree of freedom left is undefined, and ChiSquare stays as computed;
// - all used x equal (free intercept, non-constant y) or all used x zero (fixed intercept) raise
//   EInvalidOp: the slope is 0/0. An overflow raises EOverflow, a NaN in the data EInvalidOp.
// The array overloads read the spans; the vector overloads read the data vectors through GetValue.
void LinReg(double Start, double Stop, std::span<const double> X, std::span<const double> Y,
            TZyLinearRegessionResults& Results);
void LinRegWithWeight(double Start, double Stop, std::span<const double> X, std::span<const double> Y,
                      std::span<const double> W, TZyLinearRegessionResults& Results);
// The intercept is fixed to Results.Offset on entry.
void OfsReg(double Start, double Stop, std::span<const double> X, std::span<const double> Y,
            TZyLinearRegessionResults& Results);
void OfsRegWithWeight(double Start, double Stop, std::span<const double> X, std::span<const double> Y,
                      std::span<const double> W, TZyLinearRegessionResults& Results);

void LinReg(double Start, double Stop, const TZyCustomRealVector& X, const TZyCustomRealVector& Y,
            TZyLinearRegessionResults& Results);
void LinRegWithWeight(double Start, double Stop, const TZyCustomRealVector& X, const TZyCustomRealVector& Y,
                      const TZyCustomRealVector& W, TZyLinearRegessionResults& Results);
void OfsReg(double Start, double Stop, const TZyCustomRealVector& X, const TZyCustomRealVector& Y,
            TZyLinearRegessionResults& Results);
void OfsRegWithWeight(double Start, double Stop, const TZyCustomRealVector& X, const TZyCustomRealVector& Y,
                      const TZyCustomRealVector& W, TZyLinearRegessionResults& Results);
