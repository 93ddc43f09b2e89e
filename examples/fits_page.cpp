// The fits page: two graphs side by side. On the left a cubic polynomial line through noisy
// measurements, on the right an exponential decay, a model function of the application's own,
// fitted by the simplex method; result labels on each show the formula and the coefficients.

#include <cmath>
#include <cstdio>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "analysis/ZyFittedLine.h"
#include "analysis/ZyPolinomial.h"
#include "core/ZyVector.h"
#include "examples/page_tools.h"
#include "examples/pages.h"
#include "platform/classes/application.h"
#include "platform/widgets/form.h"
#include "plot/ZyDataSeries.h"
#include "plot/ZyDataSeriesSymbols.h"
#include "plot/ZyGraph2D.h"
#include "plot/ZyLabel.h"
#include "plot/ZyResultLabel.h"

namespace {

constexpr double kAmplitude = 8.0;
constexpr double kRate = 0.45;
constexpr double kBackground = 1.0;

// The model of the right-hand graph: y = a e^(-b x) + c.
double DecayWithBackground(double X, std::span<const double> C) { return C[0] * std::exp(-C[1] * X) + C[2]; }

TZy2DGraph* NewFitGraph(TForm* Form, const std::string& Name, const std::string& Title, int Left) {
    TZy2DGraph* graph = NewGraph(Form, Name, {Left, 10, Left + 470, 470}, Title);
    graph->SetDataColor(clWhite);
    return graph;
}

TZyLineSeries* NewData(TForm* Form, TZy2DGraph* Graph, const std::string& Name) {
    auto* data = new TZyDataSeries(Form);
    data->SetName(Name);
    data->SetXAxis(Graph->PrimaryXAxis());
    data->SetYAxis(Graph->PrimaryYAxis());
    data->SetXData(new TZyLiveVector(Form));
    data->SetYData(new TZyLiveVector(Form));
    data->LineStyle()->SetVisible(false);
    return data;
}

void Text(TZy2DGraph* Graph, const std::string& Caption, int X, int Y) {
    auto* label = new TZyLabel(Graph->Owner());
    label->SetParent(Graph);
    label->SetTransparent(true);
    label->SetCaption(Caption);
    label->SetBounds(X, Y, label->Width(), label->Height());
}

void Result(TZy2DGraph* Graph, TZyCalculatedSeries* Line, const std::string& Key, int Digits, int X, int Y) {
    auto* label = new TZyResultLabel(Graph->Owner());
    label->SetParent(Graph);
    label->SetTransparent(true);
    label->Font()->SetColor(clMaroon);
    label->SetBounds(X, Y, label->Width(), label->Height());
    label->SetDigits(Digits);
    label->SetIdentifier(Key);
    label->SetSeries(Line);
}

// The formula and the coefficient labels "a = ..." under one another from (Left, Top).
void FitLabels(TZy2DGraph* Graph, TZyCalculatedSeries* Line, int Count, int Left, int Top) {
    Text(Graph, "Fit:", Left, Top);
    Result(Graph, Line, "Formula", 0, Left + 35, Top);
    for (int k = 1; k <= Count; ++k) {
        const int y = Top + 22 * k;
        Text(Graph, std::string(1, static_cast<char>('a' + k - 1)) + " =", Left, y);
        Result(Graph, Line, "Coeff(" + std::to_string(k) + ")", 5, Left + 35, y);
    }
}

}  // namespace

bool RunFitsPage(const std::string& Out) {
    ComponentPtr<TForm> form{new TForm(nullptr)};
    form->SetBounds(0, 0, 960, 480);
    form->SetColor(clWhite);
    TZy2DGraph* left = NewFitGraph(form.get(), "PolynomialGraph", "Cubic polynomial line", 10);
    TZy2DGraph* right = NewFitGraph(form.get(), "DecayGraph", "Fitted exponential decay", 480);
    CaptionAxis(left->PrimaryXAxis(), "Temperature \\iT\\i / K");
    CaptionAxis(left->PrimaryYAxis(), "Resistance \\iR\\i / \\sW\\s");
    CaptionAxis(right->PrimaryXAxis(), "Time \\it\\i / ms");
    CaptionAxis(right->PrimaryYAxis(), "Counts / 1000");

    TZyLineSeries* resistance = NewData(form.get(), left, "Resistance");
    auto* cubic = new TZyPolynomLine(form.get());
    cubic->SetName("Cubic");
    cubic->SetCaption("Cubic");
    cubic->SetOrder(3);
    cubic->LineStyle()->SetColor(clBlue);
    cubic->LineStyle()->SetWidth(2);
    cubic->SetParentSeries(resistance);
    FitLabels(left, cubic, 4, 250, 280);

    RegisterFitFunction("DecayWithBackground", &DecayWithBackground);
    TZyLineSeries* counts = NewData(form.get(), right, "Counts");
    auto* decay = new TZyFittedLine(form.get());
    decay->SetName("Decay");
    decay->SetCaption("Decay");
    decay->SetFittingFunctionName("DecayWithBackground");
    decay->SetExpression("Y=a\\ie\\i\\+-bX\\++c");
    decay->SetCoefs(std::vector<double>{5.0, 1.0, 0.5});
    decay->SetIterations(2000);
    decay->LineStyle()->SetColor(clRed);
    decay->LineStyle()->SetWidth(2);
    decay->SetParentSeries(counts);
    FitLabels(right, decay, 3, 250, 60);

    // The graphs are shown with the first four resistances, the fewest a cubic is fitted to (at a
    // paint with fewer it would raise "Not enough data!"; the decay line waits for its first
    // point); the other measurements arrive after, and the lines and their labels follow them.
    std::mt19937 generator(11);
    std::normal_distribution<double> noise(0.0, 1.0);
    for (int i = 0; i <= 40; ++i) {
        const double t = 50.0 + 5.0 * i;
        const double u = (t - 150.0) / 100.0;
        static_cast<TZyLiveVector*>(resistance->XData())->Add(t);
        static_cast<TZyLiveVector*>(resistance->YData())
            ->Add(20.0 + 6.0 * u - 4.0 * u * u * u + 0.3 * noise(generator));
        if (i == 3) {
            form->Show();
            Application()->ProcessMessages();
        }
    }
    for (int i = 0; i <= 40; ++i) {
        const double t = 0.25 * i;
        static_cast<TZyLiveVector*>(counts->XData())->Add(t);
        static_cast<TZyLiveVector*>(counts->YData())
            ->Add(kAmplitude * std::exp(-kRate * t) + kBackground + 0.15 * noise(generator));
    }
    SavePage(form.get(), Out + "fits");

    const TZyRealArray& c = decay->Variables();
    std::printf("fits: cubic r2 %.4f; decay a %.3f (true %.1f), b %.3f (true %.2f), c %.3f (true %.1f)\n",
                cubic->Fit().R2, c[0], kAmplitude, c[1], kRate, c[2], kBackground);
    const bool ok = c.size() == 3 && std::fabs(c[0] - kAmplitude) < 0.5 && std::fabs(c[1] - kRate) < 0.05 &&
                    std::fabs(c[2] - kBackground) < 0.3 && cubic->Fit().R2 > 0.95 && cubic->XCalc()->Count() > 2;
    UnregisterFitFunction("DecayWithBackground");
    return ok;
}
