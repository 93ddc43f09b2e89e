// A fully built graph loses one of its components at a time, freed by the application; every
// reference the others kept to it must be gone, so that the next calculation and paint run clean
// (the sanitizers watch every access).

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "analysis/ZyLinearRegressionLine.h"
#include "platform/widgets/host.h"
#include "plot/ZyDataSeriesErrors.h"
#include "plot/ZyLegend.h"
#include "plot/ZyResultLabel.h"
#include "tests/plot/calc_fixture.h"

namespace {

// Non-owning pointers to the parts the fixture builds; the form owns them, and a case picks one of
// them to free.
struct FullGraph {
    TZyAxis* SecondBottom = nullptr;
    TZyAxis* FirstTop = nullptr;
    TZyAxis* SlaveTop = nullptr;
    TZyAxis* SecondLeft = nullptr;
    TZyAxis* FirstRight = nullptr;
    TZyAxis* SecondRight = nullptr;
    TZyLineSeries* Line = nullptr;
    TZyDataWithErrorSeries* Errors = nullptr;
    TZyLinearRegressionLine* Regression = nullptr;
    TZyResultLabel* Result = nullptr;
    TZyLegend* Docked = nullptr;
    TZyLegend* Floating = nullptr;
};

// A regression line whose parent lost its data reports it here, not to the application.
struct QuietErrors : TObject {
    // Drops every error, so a failing regression neither reports nor throws.
    void Take(TObject* /*Sender*/, Exception& /*E*/) {}
};

// Name becomes the test instance's name; Pick returns the component to free from the freshly built
// graph.
struct FreedComponent {
    std::string Name;
    std::function<TComponent*(TZy2DGraph*, const FullGraph&)> Pick;
};

class GraphLifetimeTest : public CalcTest, public ::testing::WithParamInterface<FreedComponent> {
protected:
    // Built anew for every parameter, so each case frees one component from a complete, already
    // painted graph.
    GraphLifetimeTest() {
        // The title and every axis caption are shown, so that the label cases free labels that
        // take part in painting.
        Graph->SetCaption("Title");
        Graph->SetShowTitle(true);
        Captioned(X(), "Primary X");
        Captioned(Y(), "Primary Y");
        // A second axis on each side, plus two on top, so that axes other than the primary ones
        // can be freed.
        Parts.SecondBottom = NewAxis(AxBottomPos, "Second bottom");
        Parts.FirstTop = NewAxis(AxTopPos, "First top");
        Parts.SlaveTop = NewAxis(AxTopPos, "Slave top");
        // The slave follows FirstTop; the MasterAxis and SlaveAxis cases free each end of this
        // link.
        Parts.SlaveTop->SetMasterAxis(Parts.FirstTop);
        Parts.SecondLeft = NewAxis(AxLeftPos, "Second left");
        Parts.FirstRight = NewAxis(AxRightPos, "First right");
        Parts.SecondRight = NewAxis(AxRightPos, "Second right");

        Parts.Line = Parent("Line", {1, 2, 3, 4}, {2, 4, 5, 9});
        // The line is drawn against FirstRight, so the LineYAxis case frees an axis a series
        // depends on.
        Parts.Line->SetYAxis(Parts.FirstRight);
        Parts.Errors = new TZyDataWithErrorSeries(Form.get());
        Parts.Errors->SetName("Errors");
        Parts.Errors->SetXData(Vector("ErrorsX", {0, 1, 2}));
        Parts.Errors->SetYData(Vector("ErrorsY", {3, 1, 4}));
        // Only the upper y and left x errors are set; the ErrorVector case frees dYPlus.
        Parts.Errors->SetdYPlus(Vector("ErrorsUp", {0.5, 0.5, 0.5}));
        Parts.Errors->SetdXMinus(Vector("ErrorsLeft", {0.2, 0.2, 0.2}));
        Parts.Regression = Child<TZyLinearRegressionLine>(Parts.Line, "Regression");
        // Freeing the line's data leaves the regression without input; its error goes to Quiet
        // instead of the application.
        Parts.Regression->OnError = TZyErrorEvent(&Quiet, &QuietErrors::Take);
        Parts.Result = new TZyResultLabel(Form.get());
        Parts.Result->SetParent(Form.get());
        // The label refers to the regression, so freeing either exercises that reference.
        Parts.Result->SetSeries(Parts.Regression);
        Parts.Result->SetIdentifier("Formula");

        Parts.Docked = new TZyLegend(Form.get());
        // One legend docked at the right, one floating at explicit bounds and assigned to the
        // graph.
        Parts.Docked->SetParent(Graph);
        Parts.Docked->SetPosition(AxRightPos);
        Parts.Floating = new TZyLegend(Form.get());
        Parts.Floating->SetParent(Graph);
        Parts.Floating->SetPosition(AxFreeFloating);
        Parts.Floating->SetBounds(300, 60, 120, 40);
        Parts.Floating->SetAssignedGraph(Graph);
        // One full paint before any free, so every cross-reference is in place.
        Paint();
    }

    static void Captioned(TZyAxis* Axis, const std::string& Caption) {
        Axis->SetCaption(Caption);
        Axis->SetShowCaption(true);
    }
    // Owned by the form but parented to the graph, so freeing one leaves the graph to drop its
    // references.
    TZyAxis* NewAxis(TZyAxisPos Position, const std::string& Caption) {
        auto* axis = new TZyAxis(Form.get());
        axis->SetParent(Graph);
        axis->SetPosition(Position);
        Captioned(axis, Caption);
        return axis;
    }

    QuietErrors Quiet;
    FullGraph Parts;
};

TEST_P(GraphLifetimeTest, FreeingAComponentLeavesNoReferenceToIt) {
    ReportedErrors errors;
    TComponent* gone = GetParam().Pick(Graph, Parts);
    ASSERT_NE(gone, nullptr);
    // Read before Free, which leaves gone dangling; when the graph itself goes, only the form may
    // be touched afterwards.
    const bool graphGone = gone == Graph;
    gone->Free();

    if (!graphGone) {
        // Recalculating and repainting after the free touches whatever the remaining parts still
        // refer to.
        Graph->Calculate();
        Graph->Invalidate();
    }
    Form->Invalidate();
    Paint();
    ComposeWindowImage(Form.get());
    if (!graphGone) {
        // A second modification and paint catch references that survive the first repaint.
        Graph->Modified();
        Paint();
    }
    // gtest evaluates the streamed message only on failure, when Messages is non-empty, so front()
    // is valid.
    EXPECT_TRUE(errors.Messages.empty()) << errors.Messages.front();
}

// Each case names what the application frees.
const FreedComponent kFreed[] = {
    {"TitleLabel", [](TZy2DGraph* g, const FullGraph&) -> TComponent* { return g->TitleLabel(); }},
    {"PlotArea", [](TZy2DGraph* g, const FullGraph&) -> TComponent* { return g->DrawingWorld(); }},
    {"PrimaryXCaptionLabel",
     [](TZy2DGraph* g, const FullGraph&) -> TComponent* { return g->PrimaryXAxis()->CaptionLabel(); }},
    {"PrimaryYCaptionLabel",
     [](TZy2DGraph* g, const FullGraph&) -> TComponent* { return g->PrimaryYAxis()->CaptionLabel(); }},
    {"RightCaptionLabel", [](TZy2DGraph*, const FullGraph& p) -> TComponent* { return p.SecondRight->CaptionLabel(); }},
    {"TopCaptionLabel", [](TZy2DGraph*, const FullGraph& p) -> TComponent* { return p.FirstTop->CaptionLabel(); }},
    {"DockedLegend", [](TZy2DGraph*, const FullGraph& p) -> TComponent* { return p.Docked; }},
    {"FloatingLegend", [](TZy2DGraph*, const FullGraph& p) -> TComponent* { return p.Floating; }},
    {"PrimaryXAxis", [](TZy2DGraph* g, const FullGraph&) -> TComponent* { return g->PrimaryXAxis(); }},
    {"PrimaryYAxis", [](TZy2DGraph* g, const FullGraph&) -> TComponent* { return g->PrimaryYAxis(); }},
    {"SecondBottomAxis", [](TZy2DGraph*, const FullGraph& p) -> TComponent* { return p.SecondBottom; }},
    {"MasterAxis", [](TZy2DGraph*, const FullGraph& p) -> TComponent* { return p.FirstTop; }},
    {"SlaveAxis", [](TZy2DGraph*, const FullGraph& p) -> TComponent* { return p.SlaveTop; }},
    {"SecondLeftAxis", [](TZy2DGraph*, const FullGraph& p) -> TComponent* { return p.SecondLeft; }},
    {"LineYAxis", [](TZy2DGraph*, const FullGraph& p) -> TComponent* { return p.FirstRight; }},
    {"LineSeries", [](TZy2DGraph*, const FullGraph& p) -> TComponent* { return p.Line; }},
    {"LineData", [](TZy2DGraph*, const FullGraph& p) -> TComponent* { return p.Line->XData(); }},
    {"ErrorSeries", [](TZy2DGraph*, const FullGraph& p) -> TComponent* { return p.Errors; }},
    {"ErrorVector", [](TZy2DGraph*, const FullGraph& p) -> TComponent* { return p.Errors->dYPlus(); }},
    {"RegressionLine", [](TZy2DGraph*, const FullGraph& p) -> TComponent* { return p.Regression; }},
    {"ResultLabel", [](TZy2DGraph*, const FullGraph& p) -> TComponent* { return p.Result; }},
    {"Graph", [](TZy2DGraph* g, const FullGraph&) -> TComponent* { return g; }},
};

// The name lambda names each instance after its case, such as
// EachComponent/GraphLifetimeTest.FreeingAComponentLeavesNoReferenceToIt/LineSeries.
INSTANTIATE_TEST_SUITE_P(EachComponent, GraphLifetimeTest, ::testing::ValuesIn(kFreed),
                         [](const ::testing::TestParamInfo<FreedComponent>& info) { return info.param.Name; });

}  // namespace
