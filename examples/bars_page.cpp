// Bar charts: a stacked 3-D bar chart of three series with a legend, and bars of three series side
// by side in shared slots.

#include <initializer_list>

#include "core/ZyVector.h"
#include "examples/arrows_field.h"
#include "examples/page_tools.h"
#include "examples/pages.h"
#include "platform/classes/application.h"
#include "platform/widgets/form.h"
#include "platform/widgets/panel.h"
#include "plot/ZyArrowSeries.h"
#include "plot/ZyBarSeries.h"
#include "plot/ZyGraph2D.h"
#include "plot/ZyLegend.h"

namespace {

// Returns a live vector owned by Owner that holds Values in their given order. Each page passes
// its panel as Owner, so the vectors go with that panel's chart.
TZyLiveVector* NewVector(TComponent* Owner, std::initializer_list<double> Values) {
    auto* v = new TZyLiveVector(Owner);
    for (double value : Values) v->Add(value);
    return v;
}

// Each chart on a panel of its own that also owns its axes and series: a series binds to the last
// graph of its owner, and a new graph takes the axes it finds among its owner's components.
TPanel* NewPanel(TForm* Form, int Left) {
    // The panel is owned by the form and placed on it. It is 480 by 460 at the given Left, and
    // bevel and colour are set so that it blends with the form.
    auto* panel = new TPanel(Form);
    panel->SetParent(Form);
    panel->SetBounds(Left, 10, 480, 460);
    panel->SetBevelOuter(bvNone);
    panel->SetColor(clWhite);
    return panel;
}

// The graph is owned by the panel and fills it exactly. HandleNeeded is called before the callers
// caption axes or add series.
TZy2DGraph* NewGraph(TPanel* Panel, const char* Name, const char* Title) {
    auto* graph = new TZy2DGraph(Panel);
    graph->SetName(Name);
    graph->SetParent(Panel);
    graph->SetBounds(0, 0, 480, 460);
    graph->SetColor(clWhite);
    graph->SetDataColor(clWhite);
    graph->SetCaption(Title);
    graph->SetShowTitle(true);
    graph->GetTitleFont()->SetSize(12);
    graph->HandleNeeded();
    return graph;
}

// Edges become the X data and Values the Y data. Each bar gets a black outline and a visible area
// filled with Color. No axes are set here.
TZyBarSeries* NewBars(TComponent* Owner, TZyCustomRealVector* Edges, TZyCustomRealVector* Values, TColor Color,
                      const char* Caption) {
    auto* bars = new TZyBarSeries(Owner);
    bars->SetXData(Edges);
    bars->SetYData(Values);
    bars->LineStyle()->SetColor(clBlack);
    bars->AreaStyle()->SetColor(Color);
    bars->AreaStyle()->SetVisible(true);
    bars->SetCaption(Caption);
    return bars;
}

TZy2DGraph* StackedChart(TPanel* Panel) {
    TZy2DGraph* graph = NewGraph(Panel, "StackedGraph", "Energy use by quarter");
    CaptionAxis(graph->PrimaryXAxis(), "quarter");
    CaptionAxis(graph->PrimaryYAxis(), "TWh");
    // There are five X values against the four values of each layer. All three layers share this
    // one vector, so their bars line up quarter by quarter.
    TZyLiveVector* quarters = NewVector(Panel, {0.5, 1.5, 2.5, 3.5, 4.5});
    const struct {
        std::initializer_list<double> Values;
        TColor Color;
        const char* Caption;
    } layers[] = {
        {{42, 30, 24, 38}, RGB(200, 80, 60), "Heating"},
        {{18, 20, 26, 19}, RGB(230, 180, 60), "Industry"},
        {{12, 14, 15, 13}, RGB(70, 130, 200), "Transport"},
    };
    // Every layer is stacked onto the layers before it, in array order: Heating at the bottom,
    // then Industry, then Transport. In the first quarter the top of the stack reaches 42 + 18 +
    // 12 = 72, which RunBarsPage checks against the value axis.
    for (const auto& layer : layers) {
        TZyBarSeries* bars = NewBars(Panel, quarters, NewVector(Panel, layer.Values), layer.Color, layer.Caption);
        bars->SetStackOverlays(true);
        bars->SetShowAs3D(true);
        bars->SetBarsGapPercent(30);
    }
    auto* legend = new TZyLegend(Panel);
    legend->SetParent(graph);
    legend->SetPosition(AxRightPos);
    legend->SetLineLength(30);
    legend->Frame()->SetColor(clGray);
    return graph;
}

TZy2DGraph* SideBySideChart(TPanel* Panel) {
    TZy2DGraph* graph = NewGraph(Panel, "ShiftedGraph", "Rainfall, three stations");
    CaptionAxis(graph->PrimaryXAxis(), "month");
    CaptionAxis(graph->PrimaryYAxis(), "mm");
    // There are seven X values against the six values of each station. The one vector is shared by
    // all three stations.
    TZyLiveVector* months = NewVector(Panel, {0.5, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5});
    const struct {
        std::initializer_list<double> Values;
        TColor Color;
        const char* Caption;
    } stations[] = {
        {{62, 48, 55, 40, 71, 66}, RGB(60, 120, 190), "Coast"},
        {{35, 30, 41, 52, 60, 44}, RGB(90, 170, 90), "Valley"},
        {{80, 77, 69, 58, 45, 51}, RGB(150, 90, 170), "Mountain"},
    };
    // With shifted overlays the three stations share each month's slot side by side instead of
    // stacking. This is why the check in RunBarsPage only needs the tallest single bar, 80.
    for (const auto& station : stations) {
        TZyBarSeries* bars = NewBars(Panel, months, NewVector(Panel, station.Values), station.Color, station.Caption);
        bars->SetShiftOverlays(true);
        bars->SetBarsGapPercent(15);
    }
    auto* legend = new TZyLegend(Panel);
    legend->SetParent(graph);
    legend->SetPosition(AxTopPos);
    legend->SetHorizontal(true);
    legend->SetLineLength(24);
    legend->Frame()->SetColor(clGray);
    return graph;
}

// The same vortex flow as the arrows page, on a smaller grid.
TZy2DGraph* FieldChart(TPanel* Panel) {
    // An 11 by 9 grid over the same region gives cells of 8/10 = 0.8 by 6/8 = 0.75. That is
    // coarser than the 0.5 by 0.5 of the arrows page, so it fits the smaller graph.
    TZy2DGraph* graph = NewGraph(Panel, "FieldGraph", "Flow around a vortex");
    TZyArrowSeries* field = AddVectorField(graph, FieldGrid{-4, 4, -3, 3, 11, 9});
    field->SetCaption("velocity (u, v)");
    auto* legend = new TZyLegend(Panel);
    legend->SetName("FieldLegend");
    legend->SetParent(graph);
    legend->SetLeft(300);
    legend->SetTop(36);
    legend->SetLineLength(32);
    legend->Frame()->SetColor(clGray);
    return graph;
}

}  // namespace

// Three panels sit at x = 10, 500 and 990. Each is 480 wide, which leaves 10-pixel gaps, and the
// form is 990 + 480 = 1470 wide.
bool RunBarsPage(const std::string& Out) {
    ComponentPtr<TForm> form{new TForm(nullptr)};
    form->SetBounds(0, 0, 1470, 480);
    form->SetColor(clWhite);
    TZy2DGraph* stacked = StackedChart(NewPanel(form.get(), 10));
    TZy2DGraph* shifted = SideBySideChart(NewPanel(form.get(), 500));
    TZy2DGraph* field = FieldChart(NewPanel(form.get(), 990));
    form->Show();
    SavePage(form.get(), Out + "bars");
    // The value axes reach the tallest stack and the tallest bar; the field's axes its tips.
    return stacked->PrimaryYAxis()->GetStop() >= 42 + 18 + 12 && shifted->PrimaryYAxis()->GetStop() >= 80 &&
           field->PrimaryXAxis()->GetStop() > 4.0;
}
