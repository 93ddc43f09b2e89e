// Graphs: axes with two scalings, grids, a title and a secondary axis; then line series on linear
// and logarithmic axes with a filled area, fed by live vectors that grow after the first paint.

#include <cmath>
#include <cstdio>

#include "core/ZyVector.h"
#include "examples/page_tools.h"
#include "examples/pages.h"
#include "platform/classes/application.h"
#include "platform/widgets/form.h"
#include "plot/ZyAxis.h"
#include "plot/ZyDataSeries.h"
#include "plot/ZyGraph2D.h"
#include "plot/ZyLabel.h"

namespace {

// Gray dots are set for the major grids in X and Y; the colour changes to silver only after both
// are set, so only the minor Y grid is set from the silver style, and no minor X grid is set at
// all.
void ShowGrids(TZy2DGraph* Graph) {
    TZyLineStyle grid(nullptr);
    grid.SetVisible(true);
    grid.SetStyle(psDot);
    grid.SetColor(clGray);
    Graph->SetMajorGridX(&grid);
    Graph->SetMajorGridY(&grid);
    grid.SetColor(clSilver);
    Graph->SetMinorGridY(&grid);
}

}  // namespace

// The three vectors are found by the names NewSeriesForm gives them, so that form must already
// exist. Samples are appended from the current count up to Samples at 0.5 ms steps, so a second
// call only extends the data: 200 gives t = 0 to 99.5 ms, a later 600 adds 99.5 to 299.5 ms, and a
// count not above the current one adds nothing. The signal is the envelope 3 e^(-t/60) times
// cos(t/6).
void GrowOscillation(TForm* Form, int Samples) {
    auto* t = static_cast<TZyLiveVector*>(Form->FindComponent("TimeVector"));
    auto* u = static_cast<TZyLiveVector*>(Form->FindComponent("VoltageVector"));
    auto* envelope = static_cast<TZyLiveVector*>(Form->FindComponent("EnvelopeVector"));
    for (int i = t->Count(); i < Samples; ++i) {
        const double ms = i * 0.5;
        t->Add(ms);
        envelope->Add(3.0 * std::exp(-ms / 60.0));
        u->Add(3.0 * std::exp(-ms / 60.0) * std::cos(ms / 6.0));
    }
}

// Time runs linearly from 0 to 250 s, and the count rate is logarithmic over the five decades from
// 0.01 to 1000. A third axis on the right, parented to the graph, carries an independent range
// from -40 to 120.
bool RunAxesPage(const std::string& Out) {
    ComponentPtr<TForm> form{new TForm(nullptr)};
    form->SetBounds(0, 0, 720, 480);
    form->SetColor(clWhite);
    TZy2DGraph* graph =
        NewGraph(form.get(), "AxesGraph", {10, 10, 710, 470}, "Two scalings, grids and a secondary axis");
    ShowGrids(graph);
    TZyAxis* x = graph->PrimaryXAxis();
    TZyAxis* y = graph->PrimaryYAxis();
    x->SetStart(0);
    x->SetStop(250);
    CaptionAxis(x, "Time t / s");
    y->SetScaling(AxLog);
    y->SetStart(0.01);
    y->SetStop(1000);
    CaptionAxis(y, "Count rate / s\\+-1");
    auto* secondary = new TZyAxis(form.get());
    secondary->SetName("SecondaryAxis1");
    secondary->SetParent(graph);
    secondary->SetPosition(AxRightPos);
    secondary->SetStart(-40);
    secondary->SetStop(120);
    CaptionAxis(secondary, "Temperature / °C");
    form->Show();
    SavePage(form.get(), Out + "axes");
    // Passes when the plot area has a positive width and the logarithmic axis produced more than
    // two ticks.
    return graph->DrawingWorld()->DataRect().Width() > 0 && y->TickPositions().size() > 2;
}

// Builds the series form without showing it; Owner is null when RunSeriesPage holds the form and
// the application when the viewer runs it. The lookups by name in GrowOscillation, RunSeriesPage
// and the viewer rely on the names given here.
TForm* NewSeriesForm(TComponent* Owner) {
    auto* form = new TForm(Owner);
    form->SetCaption("Line series");
    form->SetBounds(0, 0, 1000, 460);
    form->SetColor(clWhite);

    TZy2DGraph* linear = NewGraph(form, "LinearGraph", {10, 10, 495, 450}, "Damped oscillation");
    linear->SetDataColor(clWhite);
    ShowGrids(linear);
    CaptionAxis(linear->PrimaryXAxis(), "t / ms");
    CaptionAxis(linear->PrimaryYAxis(), "U / V");
    TZyLiveVector* t = NewVector(form, "TimeVector");
    TZyLiveVector* u = NewVector(form, "VoltageVector");
    TZyLiveVector* envelope = NewVector(form, "EnvelopeVector");
    // Drawn in component order: the filled envelope first, the signal over it.
    TZyLineSeries* area = NewLine(form, t, envelope, clGreen);
    TZyLineSeries* signal = NewLine(form, t, u, clNavy);
    // The green envelope is filled with a pale colour under its thin line.
    area->AreaStyle()->SetVisible(true);
    area->AreaStyle()->SetColor(clMoneyGreen);
    area->AreaStyle()->SetDrawXOred(false);
    area->LineStyle()->SetWidth(1);
    // Only the first 200 samples, up to 99.5 ms, exist before the form is first painted.
    GrowOscillation(form, 200);

    TZy2DGraph* logGraph = NewGraph(form, "LogGraph", {505, 10, 990, 450}, "Filter response");
    ShowGrids(logGraph);
    logGraph->PrimaryXAxis()->SetScaling(AxLog);
    logGraph->PrimaryYAxis()->SetScaling(AxLog);
    CaptionAxis(logGraph->PrimaryXAxis(), "f / Hz");
    CaptionAxis(logGraph->PrimaryYAxis(), "|H|");
    TZyLiveVector* f = NewVector(form, "FrequencyVector");
    TZyLiveVector* gain = NewVector(form, "GainVector");
    TZyLiveVector* gain2 = NewVector(form, "Gain2Vector");
    TZyLineSeries* first = NewLine(form, f, gain, clRed);
    TZyLineSeries* second = NewLine(form, f, gain2, clPurple);
    first->SetXAxis(logGraph->PrimaryXAxis());
    first->SetYAxis(logGraph->PrimaryYAxis());
    second->SetXAxis(logGraph->PrimaryXAxis());
    second->SetYAxis(logGraph->PrimaryYAxis());
    // The 301 frequencies are logarithmically spaced from 10^0.5 to 10^3.5 Hz (about 3.2 to 3162
    // Hz). With r = f/100 the two gains are first- and second-order low-pass magnitudes; at 100 Hz
    // they are 0.707 and 0.5.
    for (int i = 0; i <= 300; ++i) {
        const double hz = std::pow(10.0, 0.5 + i / 100.0);
        const double r = hz / 100.0;
        f->Add(hz);
        gain->Add(1.0 / std::sqrt(1.0 + r * r));
        gain2->Add(1.0 / (1.0 + r * r));
    }
    // The signal series sits on the linear graph; the line series made last bound to the last graph.
    signal->SetXAxis(linear->PrimaryXAxis());
    signal->SetYAxis(linear->PrimaryYAxis());
    area->SetXAxis(linear->PrimaryXAxis());
    area->SetYAxis(linear->PrimaryYAxis());

    return form;
}

// Showing the form and processing messages paints it with 200 samples; only then does the data
// grow to 600 samples. The page is saved as PNG and SVG, and the linear graph alone also goes to a
// PDF.
bool RunSeriesPage(const std::string& Out) {
    ComponentPtr<TForm> form{NewSeriesForm(nullptr)};
    TZy2DGraph* linear = static_cast<TZy2DGraph*>(form->FindComponent("LinearGraph"));
    auto* t = static_cast<TZyLiveVector*>(form->FindComponent("TimeVector"));
    form->Show();
    Application()->ProcessMessages();
    // The live vectors grow after the first paint: the axes follow and the page repaints.
    GrowOscillation(form.get(), 600);
    SavePage(form.get(), Out + "series");
    linear->GetMetafile()->SaveToPDF(Out + "series.pdf");
    std::printf("%sseries.pdf from the graph's metafile\n", Out.c_str());
    // The axis followed the grown data.
    return linear->PrimaryXAxis()->GetStop() >= t->GetValue(t->Count() - 1);
}
