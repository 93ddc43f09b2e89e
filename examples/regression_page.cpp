// The regression page: noisy measurements, the least-squares line under them, and result labels
// that show the line's formula, slope, intercept and R² on the graph and follow every new fit.

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "analysis/ZyLinearRegressionLine.h"
#include "core/ZyVector.h"
#include "examples/page_tools.h"
#include "examples/pages.h"
#include "platform/classes/application.h"
#include "platform/widgets/form.h"
#include "plot/ZyDataSeries.h"
#include "plot/ZyGraph2D.h"
#include "plot/ZyLabel.h"
#include "plot/ZyResultLabel.h"

namespace {

constexpr double kTrueSlope = 0.8;
constexpr double kTrueOffset = 1.5;

// The library publishes R rather than R²; the page adds R² to the line's own results after each
// fit, which shows what OnCalculated is for.
class DeterminationPublisher : public TObject {
public:
    explicit DeterminationPublisher(TZyResultLabel* Label) : FLabel(Label) {}
    void Calculated(TObject* Sender) {
        auto* line = static_cast<TZyLinearRegressionLine*>(Sender);
        line->Results()->WriteReal(line->Name(), "R2", line->Fit().R2);
        FLabel->SetResult();
    }

private:
    TZyResultLabel* FLabel;
};

TZyLabel* Text(TZy2DGraph* Graph, const std::string& Caption, int X, int Y) {
    auto* label = new TZyLabel(Graph->Owner());
    label->SetParent(Graph);
    label->SetTransparent(true);
    label->SetCaption(Caption);
    label->SetBounds(X, Y, label->Width(), label->Height());
    return label;
}

TZyResultLabel* Result(TZy2DGraph* Graph, TZyLinearRegressionLine* Line, const std::string& Key, int Digits, int X,
                       int Y) {
    auto* label = new TZyResultLabel(Graph->Owner());
    label->SetParent(Graph);
    label->SetTransparent(true);
    label->Font()->SetColor(clMaroon);
    label->SetBounds(X, Y, label->Width(), label->Height());
    label->SetDigits(Digits);
    label->SetIdentifier(Key);
    label->SetSeries(Line);
    return label;
}

}  // namespace

bool RunRegressionPage(const std::string& Out) {
    ComponentPtr<TForm> form{new TForm(nullptr)};
    form->SetBounds(0, 0, 720, 480);
    form->SetColor(clWhite);
    auto* graph = new TZy2DGraph(form.get());
    graph->SetName("RegressionGraph");
    graph->SetParent(form.get());
    graph->SetBounds(10, 10, 700, 460);
    graph->SetColor(clWhite);
    graph->SetDataColor(clWhite);
    graph->SetCaption("Least-squares line through noisy data");
    graph->SetShowTitle(true);
    graph->GetTitleFont()->SetSize(12);
    graph->HandleNeeded();
    CaptionAxis(graph->PrimaryXAxis(), "Load F / kN");
    CaptionAxis(graph->PrimaryYAxis(), "Extension \\is\\i / mm");

    auto* x = new TZyLiveVector(form.get());
    auto* y = new TZyLiveVector(form.get());
    auto* data = new TZyLineSeries(form.get());
    data->SetName("Measured");
    data->SetXData(x);
    data->SetYData(y);
    data->LineStyle()->SetColor(clGray);

    auto* line = new TZyLinearRegressionLine(form.get());
    line->SetName("Regression");
    line->SetCaption("Regression");
    line->LineStyle()->SetColor(clRed);
    line->LineStyle()->SetWidth(2);
    line->SetParentSeries(data);

    Text(graph, "Fit:", 80, 45);
    Result(graph, line, "Formula", 0, 150, 45);
    Text(graph, "slope b =", 80, 70);
    Result(graph, line, "Slope", 6, 170, 70);
    Text(graph, "offset a =", 80, 95);
    Result(graph, line, "Offset", 6, 170, 95);
    Text(graph, "R\\+2\\+  =", 80, 120);
    TZyResultLabel* r2 = Result(graph, line, "R2", 6, 170, 120);
    DeterminationPublisher publisher(r2);
    line->OnCalculated = TNotifyEvent(&publisher, &DeterminationPublisher::Calculated);

    // The graph is shown with the first two measurements, the fewest a line is fitted to (at a
    // paint with fewer it would raise "Not enough data!"); the others arrive after, and the line
    // and its labels follow them.
    std::mt19937 generator(7);
    std::normal_distribution<double> noise(0.0, 0.6);
    for (int i = 0; i <= 60; ++i) {
        const double load = i / 6.0;
        x->Add(load);
        y->Add(kTrueOffset + kTrueSlope * load + noise(generator));
        if (i == 1) {
            form->Show();
            Application()->ProcessMessages();
        }
    }
    SavePage(form.get(), Out + "regression");
    line->OnCalculated = TNotifyEvent();

    const double slope = line->Fit().Slope;
    const double offset = line->Fit().Offset;
    std::printf("regression: slope %.4f (true %.1f), offset %.4f (true %.1f), R2 %.4f\n", slope, kTrueSlope, offset,
                kTrueOffset, line->Fit().R2);
    return std::fabs(slope - kTrueSlope) < 0.1 && std::fabs(offset - kTrueOffset) < 0.5 && line->XCalc()->Count() == 2;
}
