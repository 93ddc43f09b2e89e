#pragma once
// Triangular moving average of values over ascending abscissas: each value becomes the mean of its
// neighbours within the range M, weighted 1 - distance / M. The log variant measures distances
// between decimal logarithms of x, so M is a range in decades.

#include "core/ZyTypes.h"

// Smooths Y[0 .. n - 1], n = min(|X|, |Y|); entries of Y beyond n stay. Raises EMathError
// "Not enough data!" when n < 3; M <= 0 changes nothing.
void SmoothVector(double M, TZyRealArray& X, TZyRealArray& Y);
// The same with |log10 x - log10 x'| as distance; raises the logarithm's EMathError for x <= 0.
void SmoothVectorLog(double M, TZyRealArray& X, TZyRealArray& Y);
