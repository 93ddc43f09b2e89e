// The polynomial line and the simplex fit: speed, and accuracy on the NIST StRD sets.
//
// PolynomLineCalculate: a degree-5 line under a series of N points recalculates after a data
// change (fit, curve, results); items are points, so a flat items/s across N shows linear time.
// SimplexFit: a 3-coefficient model fitted to 10^4 points with the default budget of 300
// iterations; items are objective terms (points x evaluations).
// NistPolynomial and NistSimplex: not timings but accuracy tables. Their counters give the
// fewest correct digits of any coefficient against NIST's certified values ("digits"), the
// digits of the residual sum of squares ("rss_digits"), the iterations used, and "refused" = 1 when
// the fit raised its not-positive-definite error instead.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "analysis/ZyFittedLine.h"
#include "analysis/ZyPolinomial.h"
#include "analysis/ZyPolyRegr.h"
#include "bench/graphform.h"
#include "core/ZyVector.h"
#include "platform/classes/application.h"
#include "platform/widgets/form.h"
#include "plot/ZyDataSeries.h"
#include "plot/ZyGraph2D.h"
#include "tests/analysis/nist_reference.h"

namespace {

struct Page {
    Page() {
        Graph = FillWithGraph(Form.get());
        X = new TZyLiveVector(Form.get());
        Y = new TZyLiveVector(Form.get());
        Data = new TZyLineSeries(Form.get());
        Data->SetXData(X);
        Data->SetYData(Y);
        Form->Show();
    }

    ComponentPtr<TForm> Form{new TForm(nullptr)};
    TZy2DGraph* Graph = nullptr;
    TZyLiveVector* X = nullptr;
    TZyLiveVector* Y = nullptr;
    TZyLineSeries* Data = nullptr;
};

void BM_PolynomLineCalculate(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Page page;
    for (int i = 0; i < n; ++i) {
        const double t = 4.0 * i / n - 2.0;
        page.X->Add(t);
        page.Y->Add(1 - t + 0.5 * t * t * t - 0.1 * std::pow(t, 5) + std::sin(97.0 * t));
    }
    auto* line = new TZyPolynomLine(page.Form.get());
    line->SetOrder(5);
    line->SetParentSeries(page.Data);
    Application()->ProcessMessages();
    double value = 0.0;
    for (auto _ : state) {
        // One value changes; the next paint refits the whole line.
        value = value == 0.0 ? 0.25 : 0.0;
        page.Y->SetValue(n / 2, value);
        Application()->ProcessMessages();
        benchmark::DoNotOptimize(line->GetCoeff(5));
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PolynomLineCalculate)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);

double Decay3(double X, std::span<const double> C) { return C[0] * std::exp(-C[1] * X) + C[2]; }

void BM_SimplexFit(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TZyRealVector x(nullptr), y(nullptr);
    for (int i = 0; i < n; ++i) {
        const double t = 10.0 * i / n;
        x.Add(t);
        y.Add(4.0 * std::exp(-0.7 * t) + 1.0 + 0.01 * std::sin(37.0 * t));
    }
    RegisterFitFunction("BenchDecay3", &Decay3);
    TZyFittedLine line(nullptr);
    line.SetFittingFunctionName("BenchDecay3");
    for (auto _ : state) {
        line.SetCoefs(std::vector<double>{2.0, 0.5, 0.5});
        line.DoFit(-1e300, 1e300, x, y, nullptr);
        benchmark::DoNotOptimize(line.ChiSquare());
    }
    state.counters["iterations"] = line.IterationsUsed();
    state.counters["chisquare"] = line.ChiSquare();
    state.SetItemsProcessed(state.iterations() * n);
    UnregisterFitFunction("BenchDecay3");
}
BENCHMARK(BM_SimplexFit)->Arg(10000)->Unit(benchmark::kMillisecond);

// ---- accuracy tables ------------------------------------------------------------------------------

const char* const PolynomialSets[] = {"Wampler1", "Wampler2", "Wampler3", "Wampler4", "Wampler5", "Pontius", "Filip"};

void BM_NistPolynomial(benchmark::State& state) {
    const NistDataSet set = LoadNistLinear(PolynomialSets[state.range(0)]);
    state.SetLabel(set.Name);
    TZyPolynomRegessionResults r;
    r.Order = static_cast<int>(set.Certified.size()) - 1;
    bool refused = false;
    for (auto _ : state) {
        r.Coeffs.assign(set.Certified.size(), 0.0);
        try {
            PolynomRegression(-1e300, 1e300, set.X, set.Y, r);
        } catch (const EMathError&) {
            refused = true;
        }
    }
    double fewest = 15;
    for (std::size_t i = 0; i < set.Certified.size() && !refused; ++i)
        fewest = std::min(fewest, LogRelativeError(r.Coeffs[i], set.Certified[i]));
    state.counters["digits"] = refused ? 0 : fewest;
    state.counters["refused"] = refused ? 1 : 0;
}
BENCHMARK(BM_NistPolynomial)->DenseRange(0, 6)->Iterations(1);

struct NonlinearSet {
    const char* Name;
    TZyFitFunctionPtr Model;
};

const NonlinearSet NonlinearSets[] = {
    {"Misra1a", [](double x, std::span<const double> b) { return b[0] * (1 - std::exp(-b[1] * x)); }},
    {"Chwirut2", [](double x, std::span<const double> b) { return std::exp(-b[0] * x) / (b[1] + b[2] * x); }},
    {"DanWood", [](double x, std::span<const double> b) { return b[0] * std::pow(x, b[1]); }},
    {"Thurber",
     [](double x, std::span<const double> b) {
         return (b[0] + b[1] * x + b[2] * x * x + b[3] * x * x * x) / (1 + b[4] * x + b[5] * x * x + b[6] * x * x * x);
     }},
};

// Arguments: the set, the start (1 or 2), the iteration budget.
void BM_NistSimplex(benchmark::State& state) {
    const NonlinearSet& which = NonlinearSets[state.range(0)];
    const NistDataSet set = LoadNistNonlinear(which.Name);
    const int start = static_cast<int>(state.range(1));
    state.SetLabel(set.Name + " start " + std::to_string(start));
    TZyRealVector x(nullptr), y(nullptr);
    for (double v : set.X) x.Add(v);
    for (double v : set.Y) y.Add(v);
    RegisterFitFunction(which.Name, which.Model);
    TZyFittedLine line(nullptr);
    line.SetFittingFunctionName(which.Name);
    line.SetIterations(static_cast<int>(state.range(2)));
    for (auto _ : state) {
        line.SetCoefs(start == 1 ? set.Start1 : set.Start2);
        line.DoFit(-1e300, 1e300, x, y, nullptr);
    }
    double fewest = 15;
    for (std::size_t i = 0; i < set.Certified.size(); ++i)
        fewest = std::min(fewest, LogRelativeError(line.Variables()[i], set.Certified[i]));
    state.counters["digits"] = fewest;
    state.counters["rss_digits"] = LogRelativeError(line.ChiSquare(), set.CertifiedRss);
    state.counters["iterations"] = line.IterationsUsed();
    UnregisterFitFunction(which.Name);
}
BENCHMARK(BM_NistSimplex)
    ->ArgsProduct({{0, 1, 2, 3}, {1, 2}, {300}})
    ->ArgsProduct({{0, 1, 2, 3}, {1, 2}, {20000}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
