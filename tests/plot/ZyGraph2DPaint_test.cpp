// The graph's calculation pass and what it paints itself; live data followed to the screen.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/graphics/screen.h"
#include "plot/ZyDataSeries.h"
#include "plot/ZyLegend.h"
#include "tests/plot/graph_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

// A legend that fails when the graph asks it to rebuild (a failing calculation step).
class FailingLegend : public TGraphicControl, public IZyGraphLegend {
public:
    using TGraphicControl::TGraphicControl;
    // The graph reaches this object both through the legend interface and as a control, because it
    // returns itself here.
    TControl* LegendControl() override { return this; }
    // Throws for as long as Fail is set. A calculation pass that asks the legend to rebuild
    // therefore stops partway through.
    void ItemsModified() override {
        if (Fail) throw EInvalidOperation("legend broke");
    }
    TZyAxisPos InGraphPosition() const override { return AxFreeFloating; }
    int OutsideGap() const override { return 0; }
    // Starts true, so the first calculation fails. Clearing it lets the next calculation succeed.
    bool Fail = true;
};

class GraphCalculateTest : public GraphTest {};

// Reads the whole file in binary into a string. A file that cannot be opened leaves the stream
// failed, so the iterator range is empty and the result is an empty string.
std::string FileBytes(const std::string& FileName) {
    std::ifstream in(FileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The caption reaches a series' Results under Graph/Title only during a paint. A series created
// after the last paint reads the "none" default until the graph is painted again.
TEST_F(GraphCalculateTest, EverySeriesLearnsTheGraphCaption) {
    Graph->SetCaption("\\bRun\\b 7");
    auto* first = new TZyLineSeries(Form.get());
    Paint();
    EXPECT_EQ(first->Results()->ReadString("Graph", "Title", ""), "\\bRun\\b 7");
    auto* later = new TZyLineSeries(Form.get());
    EXPECT_EQ(later->Results()->ReadString("Graph", "Title", "none"), "none");
    Paint();
    EXPECT_EQ(later->Results()->ReadString("Graph", "Title", ""), "\\bRun\\b 7");
}

// A throwing calculation step must be reported through Application()->OnException. It must also
// leave NeedsCalculate set, bring UpdateCount back to 0 and restore the default cursor.
TEST_F(GraphCalculateTest, FailingCalculationKeepsTheMarkAndClosesBracketAndCursor) {
    ExceptionCounter reported;
    Application()->OnException = TExceptionEvent(&reported, &ExceptionCounter::Report);
    auto* legend = new FailingLegend(Form.get());
    Graph->AddLegend(legend);
    // Marks the graph as changed, so the next paint runs the calculation that reaches the legend.
    Graph->Modified();
    Paint();
    EXPECT_GE(reported.Count, 1);
    EXPECT_TRUE(Graph->NeedsCalculate());
    EXPECT_EQ(Graph->UpdateCount(), 0);
    EXPECT_EQ(Screen().Cursor(), crDefault);
    // Once the legend stops throwing, a second change and paint clear the mark that the failure
    // kept.
    legend->Fail = false;
    Graph->Modified();
    Paint();
    EXPECT_FALSE(Graph->NeedsCalculate());
}

TEST_F(GraphCalculateTest, LiveDataReRangeTheAxesAndRepaint) {
    auto* x = new TZyLiveVector(Form.get());
    auto* y = new TZyLiveVector(Form.get());
    auto* series = new TZyLineSeries(Form.get());
    series->SetXData(x);
    series->SetYData(y);
    series->LineStyle()->SetColor(clRed);
    Graph->SetDataColor(clWhite);
    // Builds 11 pairs with x from 0 to 10 and y = x², so y runs from 0 to 100.
    for (int i = 0; i <= 10; ++i) {
        y->Add(i * i);
        x->Add(i);
    }
    Paint();
    EXPECT_LE(X()->GetStart(), 0);
    EXPECT_GE(X()->GetStop(), 10);
    EXPECT_GE(Y()->GetStop(), 100);
    // A value far beyond the ends: the axes follow and the new point lands inside the plot.
    y->Add(900);
    // The pair (30, 900) lies beyond both ranges. Adding it schedules a repaint instead of
    // painting at once, as the two PaintPending checks show.
    x->Add(30);
    EXPECT_TRUE(PaintPending(Graph));
    Paint();
    EXPECT_GE(X()->GetStop(), 30);
    EXPECT_GE(Y()->GetStop(), 900);
    EXPECT_FALSE(PaintPending(Graph));
    // Index 11 is the twelfth point, the one just added at x = 30.
    const TPoint last = series->Points()->GetValue(11);
    // Points are pixel positions relative to the data rectangle, so X equals the axis' own
    // conversion of 30.
    EXPECT_EQ(last.X, X()->RealToIntPosition(30));
    EXPECT_GE(last.Y, 0);
    EXPECT_LE(last.X, Data().Width());
    // Converts to form coordinates. The 5 by 5 search below finds the red line even when it is
    // drawn a pixel or two away from this spot.
    const TPoint onScreen{Data().Left + last.X - 1, Data().Top + last.Y + 1};
    const Picture picture(Form.get());
    bool inked = false;
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy) inked = inked || picture.At(onScreen.X + dx, onScreen.Y + dy) == clRed;
    EXPECT_TRUE(inked);
}

TEST_F(GraphCalculateTest, GraphWithoutSeriesStillLaysOutAndPaints) {
    Graph->SetColor(clWhite);
    // A line style with no owner is built on the stack and handed to the graph by address.
    TZyLineStyle frame(nullptr);
    frame.SetVisible(true);
    frame.SetColor(clNavy);
    frame.SetWidth(2);
    Graph->SetFrameLine(&frame);
    Paint();
    EXPECT_FALSE(Graph->NeedsCalculate());
    EXPECT_GT(Data().Width(), 0);
    // The frame shows its own width inside the control, and the plot keeps clear of it.
    EXPECT_EQ(Form->PixelAt(Graph->Left() + 1, Graph->Top() + 100), clNavy);
    EXPECT_NE(Form->PixelAt(Graph->Left() + 2, Graph->Top() + 100), clNavy);
    // The data rectangle starts below the 2-pixel frame set above.
    EXPECT_GE(Data().Top, 2);
}

// The docked legend only learns its size in its own first paint, after the graph laid out around
// the default size: the first picture of a form never shown must not catch that stale layout.
TEST(GraphPictureTest, FirstPictureOfAFormNeverShownEqualsTheNextOne) {
    ComponentPtr<TForm> form{new TForm(nullptr)};
    form->SetBounds(0, 0, 640, 480);
    auto* graph = new TZy2DGraph(form.get());
    graph->SetParent(form.get());
    graph->SetAlign(alClient);
    graph->SetCaption("Title of the graph");
    graph->SetShowTitle(true);
    // Creates the window handle while the form is still never shown.
    graph->HandleNeeded();
    auto* xs = new TZyLiveVector(form.get());
    auto* ys = new TZyLiveVector(form.get());
    for (double v : {1.0, 2.0, 4.0}) {
        xs->Add(v);
        ys->Add(v * v);
    }
    auto* series = new TZyLineSeries(form.get());
    series->SetXData(xs);
    series->SetYData(ys);
    series->SetCaption("Squares");
    auto* legend = new TZyLegend(form.get());
    legend->SetParent(graph);
    // Docks the legend on the right of the graph, so the data rectangle has to make room for it.
    legend->SetPosition(AxRightPos);

    const TempFolder folder;
    // This first picture is taken before the form is ever shown or painted.
    form->SaveToPng(folder / "first.png");
    const TRect data = graph->DrawingWorld()->DataRect();
    // The legend must sit exactly OutsideGap pixels right of the data rectangle. That only holds
    // if the layout used the legend's real size.
    EXPECT_EQ(data.Right + legend->OutsideGap(), legend->Left());
    const TZyLabel* title = graph->TitleLabel();
    // The title's centre must lie within one pixel of the data rectangle's horizontal centre.
    EXPECT_LE(std::abs((title->Left() + title->Width() / 2) - (data.Left + data.Right) / 2), 1);
    form->SaveToPng(folder / "second.png");
    EXPECT_TRUE(FileBytes(folder / "first.png") == FileBytes(folder / "second.png"));
    // Guards against both files being empty, which would also make them compare equal.
    EXPECT_FALSE(FileBytes(folder / "first.png").empty());
}

}  // namespace
