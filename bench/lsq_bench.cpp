// Throughput of the least-squares fits and the band solver on large inputs: a polynomial line and a
// regression line refit on every data change, and the approximating spline solves one band system
// per calculation.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "analysis/ZyLinRegr.h"
#include "analysis/ZyMatrix.h"
#include "analysis/ZyPolyRegr.h"
#include "core/ZyVector.h"

namespace {

constexpr int kPoints = 1000000;

struct NoisyData {
    std::vector<double> X, Y, W;
};

const NoisyData& Data() {
    static const NoisyData data = [] {
        NoisyData d;
        std::mt19937_64 random(3);
        std::normal_distribution<double> noise(0.0, 0.1);
        std::uniform_real_distribution<double> weight(0.5, 2.0);
        for (int i = 0; i < kPoints; ++i) {
            const double x = -1.0 + 2.0 * i / kPoints;
            d.X.push_back(x);
            d.Y.push_back(1.0 - 2.0 * x + 0.5 * x * x * x + 0.1 * std::pow(x, 5) + noise(random));
            d.W.push_back(weight(random));
        }
        return d;
    }();
    return data;
}

void BM_PolynomRegressionDegree5(benchmark::State& state) {
    const auto& d = Data();
    TZyPolynomRegessionResults r;
    r.Order = 5;
    r.Coeffs.assign(6, 0.0);
    for (auto _ : state) {
        PolynomRegression(-2.0, 2.0, d.X, d.Y, r);
        benchmark::DoNotOptimize(r.Coeffs.data());
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

void BM_PolynomRegressionDegree5Weighted(benchmark::State& state) {
    const auto& d = Data();
    TZyPolynomRegessionResults r;
    r.Order = 5;
    r.Coeffs.assign(6, 0.0);
    for (auto _ : state) {
        PolynomRegressionWithWeight(-2.0, 2.0, d.X, d.Y, d.W, r);
        benchmark::DoNotOptimize(r.Coeffs.data());
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

void BM_LinReg(benchmark::State& state) {
    const auto& d = Data();
    TZyLinearRegessionResults r;
    for (auto _ : state) {
        LinReg(-2.0, 2.0, d.X, d.Y, r);
        benchmark::DoNotOptimize(r.Slope);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

// The same fit read from data vectors, as the regression line does.
void BM_LinRegFromDataVectors(benchmark::State& state) {
    const auto& d = Data();
    auto x = std::make_unique<TZyRealVector>(nullptr), y = std::make_unique<TZyRealVector>(nullptr);
    for (int i = 0; i < kPoints; ++i) {
        x->Add(d.X[i]);
        y->Add(d.Y[i]);
    }
    TZyLinearRegessionResults r;
    for (auto _ : state) {
        LinReg(-2.0, 2.0, *x, *y, r);
        benchmark::DoNotOptimize(r.Slope);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

// A symmetric positive definite five-diagonal system of 10^5 unknowns, as the approximating spline
// builds; the copy of the system is outside the timing.
void BM_SolveBandFiveDiagonal(benchmark::State& state) {
    const int n = 100000;
    TZyRealMatrix band(n, TZyRealArray(5, 0.0));
    TZyRealArray rhs(n);
    for (int i = 0; i < n; ++i) {
        const double row[5] = {1.0, -4.0, 10.0 + (i % 5), -4.0, 1.0};
        for (int d = 0; d < 5; ++d)
            if (i + d - 2 >= 0 && i + d - 2 < n) band[i][d] = row[d];
        rhs[i] = std::sin(0.001 * i);
    }
    for (auto _ : state) {
        state.PauseTiming();
        TZyRealMatrix a = band;
        TZyRealArray b = rhs;
        state.ResumeTiming();
        SolveBand(n, 2, 2, a, b);
        benchmark::DoNotOptimize(b.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(BM_PolynomRegressionDegree5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PolynomRegressionDegree5Weighted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinReg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinRegFromDataVectors)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveBandFiveDiagonal)->Unit(benchmark::kMillisecond);
