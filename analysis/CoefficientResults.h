#pragma once
// The coefficient keys that the polynomial and the fitted line publish: "CoeffName(k)" holds the
// lower-case column letter of coefficient k (a, b, ..., z, aa, ...), "Coeff(k)" its value, k from 1.

#include <span>
#include <string>

#include "core/ZyLargeIni.h"

// The highest polynomial degree and the most model coefficients a line accepts; settings and form
// files are outside input, and nothing they hold may size an allocation without bound.
inline constexpr int MaxFitOrder = 50;

// The lower-case column letter of coefficient k (1 -> "a", 27 -> "aa").
std::string CoefficientLetter(int k);
// Writes the pair of keys for every value, in order.
void WriteCoefficients(TZyIniList* List, const std::string& Section, std::span<const double> Coeffs);
