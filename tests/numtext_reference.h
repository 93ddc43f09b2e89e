/*
 * Loads the reference table for the number-to-text tests, keeping each line that has exactly
 * fifteen tab-separated fields as one NumtextReference, in file order, with the raw line kept for
 * failure messages.
 */
#pragma once
// Reads tests/data/numtext_reference.txt, the expected number texts that
// tests/data/make_numtext_reference.py computes with Python's exact decimal arithmetic.

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct NumtextReference {
    std::string Line;  // for failure messages
    double X = 0.0;
    std::string DefaultText;
    int Exponent = 0;
    int LastSignificant = 0;
    std::string General14;
    std::string General8Width4;
    int Precision = 0;
    int Width = 0;
    std::string GeneralPW;
    int DigitsN = 0;
    std::string DigitsText;
    int FixedDecimals = 0;
    std::string Fixed15;  // "-" where not given
    int Shift = 0;
    double ExpMinus = 0.0;
};

inline double ParseReferenceDouble(const std::string& text) {
    double value = 0.0;
    // Text that from_chars cannot read leaves the value at 0.0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

inline std::vector<NumtextReference> LoadNumtextReference() {
    std::vector<NumtextReference> rows;
    // HELVORA_TEST_DATA is a macro naming the data folder; a file that cannot be opened gives no
    // rows.
    std::ifstream file(std::string(HELVORA_TEST_DATA) + "/numtext_reference.txt");
    std::string line;
    while (std::getline(file, line)) {
        std::vector<std::string> f;
        std::stringstream fields(line);
        for (std::string field; std::getline(fields, field, '\t');) f.push_back(field);
        // Lines with any other field count, blank lines among them, are skipped; stoi still throws
        // on an integer field that is not a number.
        if (f.size() != 15) continue;
        rows.push_back({line, ParseReferenceDouble(f[0]), f[1], std::stoi(f[2]), std::stoi(f[3]), f[4], f[5],
                        std::stoi(f[6]), std::stoi(f[7]), f[8], std::stoi(f[9]), f[10], std::stoi(f[11]), f[12],
                        std::stoi(f[13]), ParseReferenceDouble(f[14])});
    }
    return rows;
}
