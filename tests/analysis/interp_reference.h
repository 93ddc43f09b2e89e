#pragma once
// Reads tests/data/interp_reference.txt, the reference curves that
// tests/data/make_interp_reference.py computes with SciPy and exact rational arithmetic.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/ZyTypes.h"

struct InterpReferenceCase {
    std::string Kind;  // akima, spline or smooth
    std::string Name;
    double Parameter = 0.0;  // the spline's weight factor, the moving average's range
    TZyRealArray X, Y, W;    // the points in the order given to the routine
    struct Sample {
        double X = 0, Value = 0, Slope = 0;
    };
    std::vector<Sample> Evals;
    Sample End;  // the spline at its last node
    TZyRealPosArray Minima, Maxima, Integral, Roots;
    TZyRealArray Smoothed;
};

inline std::vector<InterpReferenceCase> LoadInterpReference(const std::string& kind) {
    std::vector<InterpReferenceCase> cases;
    std::ifstream file(std::string(HELVORA_TEST_DATA) + "/interp_reference.txt");
    InterpReferenceCase current;
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::string tag;
        fields >> tag;
        const auto number = [&fields] {
            std::string text;
            fields >> text;
            double value = 0.0;
            std::from_chars(text.data(), text.data() + text.size(), value);
            return value;
        };
        if (tag == "case") {
            current = {};
            fields >> current.Kind >> current.Name;
            if (current.Kind != "akima") current.Parameter = number();
        } else if (tag == "point") {
            current.X.push_back(number());
            current.Y.push_back(number());
            if (current.Kind == "spline") current.W.push_back(number());
        } else if (tag == "eval" || tag == "end") {
            InterpReferenceCase::Sample s;
            s.X = number();
            s.Value = number();
            s.Slope = number();
            (tag == "eval" ? current.Evals.emplace_back() : current.End) = s;
        } else if (tag == "minimum" || tag == "maximum" || tag == "integral" || tag == "root") {
            auto& list = tag == "minimum"   ? current.Minima
                         : tag == "maximum" ? current.Maxima
                         : tag == "root"    ? current.Roots
                                            : current.Integral;
            const double x = number();
            list.push_back({x, number()});
        } else if (tag == "smoothed") {
            current.Smoothed.push_back(number());
        } else if (tag == "done" && current.Kind == kind) {
            cases.push_back(current);
        }
    }
    return cases;
}

// A calculation range that takes every point.
inline constexpr double kAllPoints = CZyUndefined;

// The largest magnitude among the values: the scale of a relative tolerance.
inline double LargestMagnitude(const TZyRealArray& values) {
    double m = 0;
    for (double v : values) m = std::max(m, std::abs(v));
    return m;
}
