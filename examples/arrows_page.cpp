// A vector field: the flow around a vortex drawn with an arrow series, with a legend.

#include "examples/arrows_field.h"
#include "examples/page_tools.h"
#include "examples/pages.h"
#include "platform/classes/application.h"
#include "platform/widgets/form.h"
#include "plot/ZyArrowSeries.h"
#include "plot/ZyGraph2D.h"
#include "plot/ZyLegend.h"

// Builds an 800 by 560 white form holding one titled graph with a vortex field and a legend, and
// saves it under the name arrows. It returns true when the X axis stops beyond the grid's right
// edge of 4 and the legend holds exactly one item.
bool RunArrowsPage(const std::string& Out) {
    ComponentPtr<TForm> form{new TForm(nullptr)};
    form->SetBounds(0, 0, 800, 560);
    form->SetColor(clWhite);
    auto* graph = new TZy2DGraph(form.get());
    graph->SetName("ArrowsGraph");
    graph->SetParent(form.get());
    graph->SetBounds(10, 10, 780, 540);
    graph->SetColor(clWhite);
    graph->SetDataColor(clWhite);
    graph->SetCaption("Flow around a vortex in a uniform stream");
    graph->SetShowTitle(true);
    graph->GetTitleFont()->SetSize(12);
    graph->HandleNeeded();
    CaptionAxis(graph->PrimaryXAxis(), "x / m");
    CaptionAxis(graph->PrimaryYAxis(), "y / m");

    // The grid has 17 columns over -4..4, so cells are 8/16 = 0.5 wide, and 13 rows over -3..3, so
    // cells are 6/12 = 0.5 high. The vortex sits at (0, 0), and AddVectorField scales the flow by
    // 0.25 * min(8, 6) = 1.5.
    TZyArrowSeries* field = AddVectorField(graph, FieldGrid{-4, 4, -3, 3, 17, 13});
    field->SetCaption("velocity (u, v)");

    auto* legend = new TZyLegend(form.get());
    legend->SetName("Legend");
    legend->SetParent(graph);
    legend->SetLeft(560);
    legend->SetTop(40);
    legend->SetLineLength(40);
    legend->Frame()->SetColor(clGray);

    form->Show();
    SavePage(form.get(), Out + "arrows");
    // The axes made room for the tips beyond the outermost points.
    return graph->PrimaryXAxis()->GetStop() > 4.0 && legend->Items().size() == 1;
}
