#pragma once
// Reads the NIST StRD data sets under tests/data/nist/: the linear ones in NIST's own file layout
// (certified estimates "B0 .. Bn", then the "Data:" table of y and x), the nonlinear ones in a
// short layout ("param start1 start2 certified", "rss", then rows of y and x).

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct NistDataSet {
    std::string Name;
    std::vector<double> X, Y;
    std::vector<double> Certified;  // B0 .. Bn, or b1 .. bK
    std::vector<double> Start1, Start2;
    double CertifiedRss = 0.0;
};

inline std::string NistPath(const std::string& Name) {
    return std::string(HELVORA_TEST_DATA) + "/nist/" + Name + ".dat";
}

inline NistDataSet LoadNistLinear(const std::string& Name) {
    NistDataSet set{Name, {}, {}, {}, {}, {}, 0.0};
    std::ifstream file(NistPath(Name));
    std::string line;
    bool inData = false;
    while (std::getline(file, line)) {
        std::istringstream in(line);
        std::string first;
        if (!(in >> first)) continue;
        if (first == "Data:" && line.find('y') != std::string::npos && line.find("Response") == std::string::npos) {
            inData = true;
            continue;
        }
        if (inData) {
            double x = 0.0;
            in >> x;
            set.Y.push_back(std::stod(first));
            set.X.push_back(x);
        } else if (first.size() >= 2 && first[0] == 'B' && std::isdigit(static_cast<unsigned char>(first[1])) &&
                   first.find('*') == std::string::npos && first.find(',') == std::string::npos) {
            std::string value;
            if (in >> value) set.Certified.push_back(std::stod(value));
        }
    }
    return set;
}

inline NistDataSet LoadNistNonlinear(const std::string& Name) {
    NistDataSet set{Name, {}, {}, {}, {}, {}, 0.0};
    std::ifstream file(NistPath(Name));
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        std::string first;
        in >> first;
        double a = 0.0, b = 0.0, c = 0.0;
        if (first == "param") {
            in >> a >> b >> c;
            set.Start1.push_back(a);
            set.Start2.push_back(b);
            set.Certified.push_back(c);
        } else if (first == "rss") {
            in >> set.CertifiedRss;
        } else {
            in >> a;
            set.Y.push_back(std::stod(first));
            set.X.push_back(a);
        }
    }
    return set;
}

// The number of correct significant digits of Value against Certified (log relative error),
// capped at 15.
inline double LogRelativeError(double Value, double Certified) {
    const double error = std::fabs(Value - Certified);
    if (error == 0.0) return 15.0;
    const double lre = Certified != 0.0 ? -std::log10(error / std::fabs(Certified)) : -std::log10(error);
    return std::min(15.0, lre);
}
