// Measured points with symbols and error bars and a legend: one series with asymmetric error bars
// in Y and symmetric ones in X and a straight line fitted to it, a second series with other symbols
// and no errors, and a legend docked beside the plot.

#include <initializer_list>

#include "analysis/ZyLinearRegressionLine.h"
#include "core/ZyVector.h"
#include "examples/page_tools.h"
#include "examples/pages.h"
#include "platform/classes/application.h"
#include "platform/widgets/form.h"
#include "plot/ZyDataSeries.h"
#include "plot/ZyDataSeriesErrors.h"
#include "plot/ZyGraph2D.h"
#include "plot/ZyLegend.h"

namespace {

TZyLiveVector* NewVector(TForm* Form, const char* Name, std::initializer_list<double> Values) {
    auto* v = new TZyLiveVector(Form);
    v->SetName(Name);
    for (double value : Values) v->Add(value);
    return v;
}

// Symbols only: the line keeps a clear pen, so neither the plot nor the legend sample shows one.
template <class S>
S* NewPoints(TForm* Form, TZyCustomRealVector* X, TZyCustomRealVector* Y, TZyPointSymbol Symbol, TColor Color,
             const char* Caption) {
    auto* series = new S(Form);
    series->SetXData(X);
    series->SetYData(Y);
    series->LineStyle()->SetStyle(psClear);
    series->PointStyle()->SetStyle(Symbol);
    series->PointStyle()->SetColor(Color);
    series->PointStyle()->SetSize(4);
    series->SetCaption(Caption);
    return series;
}

}  // namespace

bool RunErrorsPage(const std::string& Out) {
    ComponentPtr<TForm> form{new TForm(nullptr)};
    form->SetBounds(0, 0, 800, 480);
    form->SetColor(clWhite);
    auto* graph = new TZy2DGraph(form.get());
    graph->SetName("ErrorsGraph");
    graph->SetParent(form.get());
    graph->SetBounds(10, 10, 780, 460);
    graph->SetColor(clWhite);
    graph->SetDataColor(clWhite);
    graph->SetCaption("Thermal expansion of two rods");
    graph->SetShowTitle(true);
    graph->GetTitleFont()->SetSize(12);
    graph->HandleNeeded();
    CaptionAxis(graph->PrimaryXAxis(), "T / °C");
    CaptionAxis(graph->PrimaryYAxis(), "\\s D\\s L / \\s m\\s m");

    TZyLiveVector* t = NewVector(form.get(), "Temperature", {20, 30, 40, 50, 60, 70, 80, 90});
    TZyLiveVector* brass = NewVector(form.get(), "Brass", {2.1, 20.5, 36.0, 56.9, 74.2, 90.1, 111.0, 126.8});
    TZyLiveVector* up = NewVector(form.get(), "BrassUp", {6, 7, 7, 8, 9, 9, 10, 12});
    TZyLiveVector* down = NewVector(form.get(), "BrassDown", {3, 3, 4, 4, 5, 5, 6, 6});
    TZyLiveVector* dt = NewVector(form.get(), "TemperatureError", {1.5, 1.5, 1.5, 2, 2, 2, 2.5, 2.5});
    TZyLiveVector* steel = NewVector(form.get(), "Steel", {1.0, 12.2, 23.5, 35.1, 47.0, 58.3, 70.6, 81.9});

    auto* measured = NewPoints<TZyDataWithErrorSeries>(form.get(), t, brass, SyCircleFilled, clRed,
                                                       "Brass, \\s a\\s  = 19 \\s m\\s m/(m K)");
    measured->SetdYPlus(up);
    measured->SetdYMinus(down);
    measured->SetdXPlus(dt);
    measured->SetdXMinus(dt);
    measured->SetErrorColor(clMaroon);
    auto* fit = new TZyLinearRegressionLine(form.get());
    fit->SetName("BrassFit");
    fit->LineStyle()->SetColor(clRed);
    fit->SetParentSeries(measured);
    fit->SetCaption("Brass, least-squares line");
    NewPoints<TZyDataSeries>(form.get(), t, steel, SySquare, clNavy, "Steel (no error estimate)");

    auto* legend = new TZyLegend(form.get());
    legend->SetName("Legend");
    legend->SetParent(graph);
    legend->SetPosition(AxRightPos);
    legend->SetLineLength(40);
    legend->Frame()->SetColor(clGray);

    form->Show();
    SavePage(form.get(), Out + "errors");
    // The axes made room for the bar ends, and both series and the fit are listed.
    return graph->PrimaryYAxis()->GetStop() >= 126.8 + 12 && legend->Items().size() == 3;
}
