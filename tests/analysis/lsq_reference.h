#pragma once
// Reads tests/data/lsq_reference.txt, the fits that tests/data/make_lsq_reference.py computed with
// NumPy/SciPy and with exact rational arithmetic.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

struct LsqReferenceCase {
    std::string Name;
    std::string Routine;
    int Order = 0;
    double Start = 0.0;
    double Stop = 0.0;
    double Offset = 0.0;
    std::vector<double> X, Y, W;
    std::map<std::string, double> Expected;
};

inline double ParseLsqDouble(const std::string& text) {
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

inline std::vector<LsqReferenceCase> LoadLsqReference() {
    std::vector<LsqReferenceCase> cases;
    std::ifstream file(std::string(HELVORA_TEST_DATA) + "/lsq_reference.txt");
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        std::string a, b, c, d, e;
        if (kind == "case") {
            LsqReferenceCase r;
            in >> r.Name >> r.Routine >> r.Order >> a >> b >> c;
            r.Start = ParseLsqDouble(a);
            r.Stop = ParseLsqDouble(b);
            r.Offset = ParseLsqDouble(c);
            cases.push_back(r);
        } else if (!cases.empty() && (kind == "x" || kind == "y" || kind == "w")) {
            auto& values = kind == "x" ? cases.back().X : kind == "y" ? cases.back().Y : cases.back().W;
            while (in >> a) values.push_back(ParseLsqDouble(a));
        } else if (!cases.empty() && kind == "expect") {
            in >> a >> b;
            cases.back().Expected[a] = ParseLsqDouble(b);
        }
    }
    return cases;
}

// Relative error of a fitted figure against its reference. ChiSquare and QRel of a (nearly) exact
// fit are compared on the scale of the data's spread, since their reference is 0 or rounding noise.
inline double LsqRelativeError(const std::string& field, double actual, double expected,
                               const std::map<std::string, double>& all) {
    double scale = std::fabs(expected);
    const auto varianceY = all.find("VarianceY");
    if (varianceY != all.end()) {
        if (field == "ChiSquare") scale = std::max(scale, varianceY->second);
        if (field == "QRel") scale = std::max(scale, std::sqrt(varianceY->second));
    }
    return scale == 0.0 ? std::fabs(actual) : std::fabs(actual - expected) / scale;
}
