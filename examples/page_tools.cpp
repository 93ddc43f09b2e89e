/*
 * Helpers shared by the example pages: graphs with titles and axes, named live vectors, line
 * series with a coloured pen, captioned axes, and saving a shown form. Each component is created
 * with the given form as its owner. A graph comes from NewGraph before series are tied to its
 * axes.
 */
#include "examples/page_tools.h"

#include <cstdio>

#include "core/ZyVector.h"
#include "platform/classes/application.h"
#include "platform/graphics/metafile.h"
#include "platform/widgets/form.h"
#include "plot/ZyAxis.h"
#include "plot/ZyDataSeries.h"
#include "plot/ZyGraph2D.h"

// Pending messages are processed first, so the form's paints run before it is written as PNG and
// rendered as SVG.
void SavePage(TForm* Form, const std::string& Base) {
    Application()->ProcessMessages();
    Form->SaveToPng(Base + ".png");
    TMetafile picture;
    Form->RenderToMetafile(&picture);
    picture.SaveToSVG(Base + ".svg");
    std::printf("%s.png and %s.svg\n", Base.c_str(), Base.c_str());
}

void CaptionAxis(TZyAxis* Axis, const std::string& Text) {
    Axis->SetShowCaption(true);
    Axis->SetCaption(Text);
}

// A graph on a form that already has an XAxis1 gets new bottom and left axes with unique names,
// made its primary axes. On the left axis, both tick lengths change sign. Otherwise nothing is
// made here.
void GiveOwnAxes(TZy2DGraph* Graph) {
    TComponent* form = Graph->Owner();
    if (form->FindComponent("XAxis1") == nullptr) return;
    for (TZyAxisPos position : {AxBottomPos, AxLeftPos}) {
        auto* axis = new TZyAxis(form);
        axis->SetName(Graph->MakeUniqueAxisName(position == AxBottomPos ? "XAxis" : "YAxis"));
        axis->SetParent(Graph);
        if (position == AxLeftPos) {
            axis->SetMajorTickLength(-axis->MajorTickLength());
            axis->SetTickLength(-axis->TickLength());
            Graph->SetPrimaryYAxis(axis);
        } else {
            Graph->SetPrimaryXAxis(axis);
        }
    }
}

TZy2DGraph* NewGraph(TForm* Form, const std::string& Name, const TRect& Bounds, const std::string& Title) {
    auto* graph = new TZy2DGraph(Form);
    graph->SetName(Name);
    graph->SetParent(Form);
    graph->SetBoundsRect(Bounds);
    graph->SetColor(clWhite);
    graph->SetCaption(Title);
    graph->SetShowTitle(true);
    graph->GetTitleFont()->SetSize(12);
    graph->GetTitleFont()->SetStyle({fsBold});
    GiveOwnAxes(graph);
    graph->HandleNeeded();  // makes the primary axes that are still missing
    return graph;
}

TZyLiveVector* NewVector(TForm* Form, const std::string& Name) {
    auto* v = new TZyLiveVector(Form);
    v->SetName(Name);
    return v;
}

// The series is not bound to any axes; callers set XAxis and YAxis themselves, as NewSeriesForm
// does.
TZyLineSeries* NewLine(TForm* Form, TZyCustomRealVector* X, TZyCustomRealVector* Y, TColor Color) {
    auto* series = new TZyLineSeries(Form);
    series->SetXData(X);
    series->SetYData(Y);
    series->LineStyle()->SetColor(Color);
    series->LineStyle()->SetWidth(2);
    return series;
}
