/*
 * Converts a coefficient index into its lower-case column letter, and writes each coefficient of a
 * fit as a pair of keys, name and value, numbered from 1.
 */
#include "analysis/CoefficientResults.h"

#include <cctype>

#include "core/ZyStrings.h"

std::string CoefficientLetter(int k) {
    std::string letters = ColumnToCharHeader(k);
    // Casting to unsigned char keeps std::tolower defined for every char value, including negative
    // ones.
    for (char& c : letters) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return letters;
}

void WriteCoefficients(TZyIniList* List, const std::string& Section, std::span<const double> Coeffs) {
    for (std::size_t i = 0; i < Coeffs.size(); ++i) {
        const int k = static_cast<int>(i) + 1;
        const std::string index = "(" + std::to_string(k) + ")";
        List->WriteString(Section, "CoeffName" + index, CoefficientLetter(k));
        List->WriteReal(Section, "Coeff" + index, Coeffs[i]);
    }
}
