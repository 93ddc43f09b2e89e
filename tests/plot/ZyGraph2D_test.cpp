// The graph control and its plot area: axes found or made, the change protocol, references that
// go away, series order, painting and the mouse zoom.

#include "plot/ZyGraph2D.h"

#include <gtest/gtest.h>

#include <memory>

#include "plot/ZyDataSeries.h"
#include "tests/plot/graph_fixture.h"

namespace {

// A graph whose paints are counted.
class CountingGraph : public TZy2DGraph {
public:
    using TZy2DGraph::TZy2DGraph;
    // Incremented on every Paint call before the base paint runs, so a test can count how often
    // the graph really painted.
    int Paints = 0;

protected:
    void Paint() override {
        ++Paints;
        TZy2DGraph::Paint();
    }
};

// A minimal legend control: it binds to a graph and counts the rebuild requests.
class ProbeLegend : public TGraphicControl, public IZyGraphLegend {
public:
    using TGraphicControl::TGraphicControl;
    // The graph gets the legend's control from here; this probe is its own control.
    TControl* LegendControl() override { return this; }
    void ItemsModified() override { ++Rebuilds; }
    // With Throws, every second call fails: the layout asks once while taking room and once
    // while placing the legend, with the parent's alignment suspended.
    TZyAxisPos InGraphPosition() const override {
        // Calls is mutable so the const query can count. With Throws set, calls 2, 4, 6… throw:
        // the first query of each pair answers and the second fails. Resetting Calls to 0 restarts
        // that pattern.
        if (Throws && ++Calls % 2 == 0) throw EInvalidOperation("legend failure");
        return Position;
    }
    // This gap of 10 appears twice in the docked-legend test, once above and once below the
    // legend, as 2 * 10 taken from the plot's bottom.
    int OutsideGap() const override { return 10; }
    int Rebuilds = 0;
    // Docks at the bottom unless a test changes it.
    TZyAxisPos Position = AxBottomPos;
    bool Throws = false;
    mutable int Calls = 0;
};

// A shown graph with no axes of its own gets an X and a Y axis. They are named XAxis1 and YAxis1,
// owned by the form and parented to that graph. A second graph on the same form reuses them
// instead of making new ones.
TEST(GraphAxesTest, ShownGraphMakesItsAxesAndASecondGraphFindsThem) {
    ComponentPtr<TForm> form{new TForm(nullptr)};
    form->SetBounds(0, 0, 700, 500);
    auto* first = new TZy2DGraph(form.get());
    first->SetParent(form.get());
    // The axes are looked up only after the form is shown.
    form->Show();
    TZyAxis* x = first->PrimaryXAxis();
    TZyAxis* y = first->PrimaryYAxis();
    ASSERT_NE(x, nullptr);
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(x->Name(), "XAxis1");
    EXPECT_EQ(y->Name(), "YAxis1");
    EXPECT_EQ(x->Owner(), form.get());
    EXPECT_EQ(x->Parent(), first);
    EXPECT_EQ(x->Position(), AxBottomPos);
    EXPECT_EQ(y->Position(), AxLeftPos);
    // The bottom axis gets positive tick lengths and the left one negative. The tick painting test
    // shows that a negative length on the left points away from the plot.
    EXPECT_GT(x->MajorTickLength(), 0);
    EXPECT_LT(y->MajorTickLength(), 0);
    EXPECT_LT(y->TickLength(), 0);

    // A second graph takes the last axes of the form at those positions.
    auto* second = new TZy2DGraph(form.get());
    second->SetParent(form.get());
    // Lets the second graph be shown and laid out before its axes are checked.
    Application()->ProcessMessages();
    EXPECT_EQ(second->PrimaryXAxis(), x);
    EXPECT_EQ(second->PrimaryYAxis(), y);
    // Its layout never hands the first graph's rectangle to it, and painting both is fine.
    EXPECT_EQ(second->DrawingWorld()->DataRect(), TRect{});
    EXPECT_GT(first->DrawingWorld()->DataRect().Width(), 0);

    // Without its axes' graph the second one still paints; the axes stay on the form.
    first->Free();
    Application()->ProcessMessages();
    EXPECT_EQ(second->PrimaryXAxis(), x);
    x->Free();
    EXPECT_EQ(second->PrimaryXAxis(), nullptr);
    // Painting must still run with the second graph's primary X axis gone.
    Application()->ProcessMessages();
}

// The X names 1 and 2 are taken, so the new X axis is XAxis3. Only YAxis2 exists, so the new Y
// axis takes the lower free number 1. The numbering fills the first gap rather than going one past
// the highest.
TEST(GraphAxesTest, NewAxisTakesTheFirstFreeNumber) {
    ComponentPtr<TForm> form{new TForm(nullptr)};
    for (const char* name : {"XAxis1", "XAxis2", "YAxis2"}) {
        auto* axis = new TZyAxis(form.get());
        axis->SetName(name);
        axis->SetPosition(AxTopPos);  // not at the primary positions: they are not found
    }
    auto* graph = new TZy2DGraph(form.get());
    graph->SetParent(form.get());
    form->Show();
    EXPECT_EQ(graph->PrimaryXAxis()->Name(), "XAxis3");
    EXPECT_EQ(graph->PrimaryYAxis()->Name(), "YAxis1");
}

// Without an owner, the graph owns the axes it makes. Layout still gives it a plot rectangle.
TEST(GraphAxesTest, GraphWithoutOwnerKeepsItsAxesItself) {
    ComponentPtr<TForm> form{new TForm(nullptr)};
    // The form does not own this graph, so a ComponentPtr of its own holds it.
    ComponentPtr<TZy2DGraph> graph{new TZy2DGraph(nullptr)};
    graph->SetParent(form.get());
    form->Show();
    Application()->ProcessMessages();
    ASSERT_NE(graph->PrimaryXAxis(), nullptr);
    EXPECT_EQ(graph->PrimaryXAxis()->Owner(), graph.get());
    EXPECT_EQ(graph->FindAxisAtPosition(AxLeftPos), graph->PrimaryYAxis());
    EXPECT_GT(graph->DrawingWorld()->DataRect().Width(), 0);
}

// A plot area accepts only a TZy2DGraph as owner. A form owner and a null owner both throw
// EExternalException.
TEST(GraphAxesTest, PlotAreaNeedsAGraphAsOwner) {
    ComponentPtr<TForm> form{new TForm(nullptr)};
    EXPECT_THROW(new TZyDrawingWorld(form.get()), EExternalException);
    // The failed construction leaves no component registered on the form.
    EXPECT_EQ(form->ComponentCount(), 0);
    try {
        new TZyDrawingWorld(nullptr);
        // Reached only if a null owner is accepted.
        FAIL();
    } catch (const EExternalException& e) {
        EXPECT_STREQ(e.what(), "Component must be owned by TZy2DGraph");
    }
}

class GraphProtocolTest : public GraphTest {};

// Opening and closing a bracket with nothing modified schedules no paint. With nested brackets,
// only the outermost EndUpdate schedules the paint, and only because Modified was called inside.
TEST_F(GraphProtocolTest, UpdateBracketRepaintsOnlyWhenOutermostClosesWithWorkPending) {
    Paint();
    ASSERT_FALSE(Graph->NeedsCalculate());
    Graph->BeginUpdate();
    Graph->EndUpdate();
    EXPECT_FALSE(PaintPending(Graph));

    Graph->BeginUpdate();
    Graph->BeginUpdate();
    Graph->Modified();
    Paint();  // the paint cannot calculate while the bracket is open
    EXPECT_TRUE(Graph->NeedsCalculate());
    Graph->EndUpdate();
    // The inner EndUpdate leaves one bracket open, so nothing is scheduled yet.
    EXPECT_FALSE(PaintPending(Graph));
    Graph->EndUpdate();
    EXPECT_TRUE(PaintPending(Graph));
    Paint();
    EXPECT_FALSE(Graph->NeedsCalculate());
    // The paint after the last EndUpdate completes the calculation and leaves the count at zero.
    EXPECT_EQ(Graph->UpdateCount(), 0);
}

// Freeing the primary X axis clears the graph's reference. Modified then leaves a calculation
// pending that paints never complete. The paints also never schedule one another, so the graph
// does not loop on repaints.
TEST_F(GraphProtocolTest, MissingPrimaryAxisLeavesTheGraphQuiet) {
    X()->Free();
    EXPECT_EQ(Graph->PrimaryXAxis(), nullptr);
    Graph->Modified();
    // Every paint of the remaining axis closes a bracket; none of them may ask for another paint.
    for (int round = 0; round < 3; ++round) Paint();
    EXPECT_FALSE(PaintPending(Graph));
    EXPECT_TRUE(Graph->NeedsCalculate());
}

// An axis from another form can be made the primary Y axis; setting it moves the axis to the left
// position. When it is freed, the graph forgets it, and the next paint runs without it.
TEST_F(GraphProtocolTest, PrimaryAxisOfAnotherOwnerIsForgottenWhenItGoes) {
    ComponentPtr<TForm> other{new TForm(nullptr)};
    auto* axis = new TZyAxis(other.get());
    Graph->SetPrimaryYAxis(axis);
    EXPECT_EQ(axis->Position(), AxLeftPos);
    axis->Free();
    EXPECT_EQ(Graph->PrimaryYAxis(), nullptr);
    Paint();
}

TEST_F(GraphProtocolTest, PlotAreaPassesClicksAndMouseToTheGraphFirst) {
    // Records each event as a text naming the sender's class, plus the point for mouse-down.
    struct Log : TObject {
        std::vector<std::string> Events;
        void Click(TObject* Sender) { Events.push_back(std::string("click ") + Sender->ClassName()); }
        void Down(TObject* Sender, TMouseButton, TShiftState, int X, int Y) {
            Events.push_back("down " + Sender->ClassName() + " " + std::to_string(X) + "," + std::to_string(Y));
        }
    } log;
    Graph->OnClick = TNotifyEvent(&log, &Log::Click);
    Graph->OnMouseDown = TMouseEvent(&log, &Log::Down);
    Graph->DrawingWorld()->OnClick = TNotifyEvent(&log, &Log::Click);
    // A point 40 right of and 30 below the plot rectangle's top-left corner, so the click lands
    // inside the plot area.
    const TPoint p{Data().Left + 40, Data().Top + 30};
    SimulateClick(Form.get(), p.X, p.Y);
    const std::vector<std::string> expected = {"down TZy2DGraph " + std::to_string(p.X) + "," + std::to_string(p.Y),
                                               "click TZy2DGraph", "click TZyDrawingWorld"};
    EXPECT_EQ(log.Events, expected);
}

// Changing the graph's font marks the layout for recalculation. The title font is separate and
// keeps its size.
TEST_F(GraphProtocolTest, FontChangeRelaysOutButTheTitleKeepsItsFont) {
    Paint();
    const int titleSize = Graph->GetTitleFont()->Size();
    Graph->Font()->SetSize(titleSize + 6);
    EXPECT_TRUE(Graph->NeedsCalculate());
    EXPECT_EQ(Graph->GetTitleFont()->Size(), titleSize);
}

// The title label shows the caption only while ShowTitle is on. Caption changes follow while it is
// on; turning it off empties the label and hides it.
TEST_F(GraphProtocolTest, TitleShowsTheCaptionOnlyWhileShowTitle) {
    Graph->SetCaption("Spectrum");
    EXPECT_EQ(Graph->TitleLabel()->Caption(), "");
    Graph->SetShowTitle(true);
    EXPECT_EQ(Graph->TitleLabel()->Caption(), "Spectrum");
    EXPECT_TRUE(Graph->TitleLabel()->Visible());
    Graph->SetCaption("Decay");
    EXPECT_EQ(Graph->TitleLabel()->Caption(), "Decay");
    Graph->SetShowTitle(false);
    EXPECT_EQ(Graph->TitleLabel()->Caption(), "");
    EXPECT_FALSE(Graph->TitleLabel()->Visible());
}

// Setting a value equal to the current one schedules nothing. A new data colour only repaints, and
// it is passed on to the plot area's colour. A new frame line changes the layout.
TEST_F(GraphProtocolTest, SettersMarkOnlyOnChange) {
    Paint();
    Graph->SetDataColor(Graph->DataColor());
    EXPECT_FALSE(PaintPending(Graph));
    Graph->SetDataColor(clYellow);
    // A colour does not change any size, so no calculation is needed.
    EXPECT_FALSE(Graph->NeedsCalculate());  // the layout does not change
    EXPECT_TRUE(PaintPending(Graph));
    EXPECT_EQ(Graph->DrawingWorld()->Color(), clYellow);
    Paint();
    TZyLineStyle frame(nullptr);
    frame.SetVisible(true);
    frame.SetWidth(3);
    Graph->SetFrameLine(&frame);
    EXPECT_TRUE(Graph->NeedsCalculate());
    EXPECT_EQ(Graph->FrameLine()->Width(), 3);
    // The graph holds its own line style, and the values are taken over from the one passed in.
    // The local frame can therefore go out of scope.
    EXPECT_NE(Graph->FrameLine(), &frame);
}

// A legend owned by another form is told once per calculation that its items changed. When freed,
// it drops out of the graph's list, and a later calculation runs with the list empty.
TEST_F(GraphProtocolTest, LegendsAreToldAndForgottenAcrossOwners) {
    ComponentPtr<TForm> other{new TForm(nullptr)};
    auto* legend = new ProbeLegend(other.get());
    Graph->AddLegend(legend);
    Graph->Calculate();
    EXPECT_EQ(legend->Rebuilds, 1);
    legend->Free();
    EXPECT_TRUE(Graph->Legends().empty());
    Graph->Calculate();
}

// A legend whose position query throws makes the layout fail. The exception reaches Application's
// handler. No update bracket stays open, and the parent's alignment is switched back on. The same
// holds when the layout starts from an axis change instead of the graph.
TEST_F(GraphProtocolTest, FailingLayoutLeavesNoBracketOpenAndAlignmentOn) {
    ExceptionCounter reported;
    Application()->OnException = TExceptionEvent(&reported, &ExceptionCounter::Report);
    auto* legend = new ProbeLegend(Form.get());
    legend->SetParent(Graph);
    legend->SetBounds(0, 0, 100, 20);
    legend->Throws = true;
    // Once from the graph's calculation, once from an axis' own paint.
    Graph->Modified();
    Paint();
    EXPECT_GE(reported.Count, 1);
    EXPECT_EQ(Graph->UpdateCount(), 0);
    EXPECT_FALSE(Graph->AlignDisabled());
    // With the legend answering normally, a full layout completes again.
    legend->Throws = false;
    Graph->Modified();
    Paint();
    EXPECT_FALSE(Graph->NeedsCalculate());

    // Reports counted so far, so the axis-driven failure can be seen as an increase.
    const int fromGraph = reported.Count;
    legend->Throws = true;
    // Restarts the pattern: the first query succeeds, the second throws.
    legend->Calls = 0;
    // Starts the layout from the axis side instead of from the graph.
    X()->Modified();
    Paint();
    EXPECT_GT(reported.Count, fromGraph);
    EXPECT_EQ(Graph->UpdateCount(), 0);
    EXPECT_FALSE(Graph->AlignDisabled());
}

// ---- layout --------------------------------------------------------------------------------------

class GraphLayoutTest : public GraphTest {};

// With both axes auto-sized, the left axis spans the graph's full height and the bottom axis its
// full width. Their lines form the edges of the plot rectangle.
TEST_F(GraphLayoutTest, TwoAutoSizedAxesFrameThePlotRectangle) {
    Paint();
    const TRect data = Data();
    // The left axis spans the full height at the left edge, the bottom axis the full width.
    EXPECT_EQ(Y()->Left(), 0);
    EXPECT_EQ(Y()->Top(), 0);
    EXPECT_EQ(Y()->Height(), Graph->Height());
    EXPECT_EQ(X()->Left(), 0);
    EXPECT_EQ(X()->Width(), Graph->Width());
    // The rectangle's edges are the axis lines.
    EXPECT_EQ(data.Left, Y()->Left() + Y()->AxisOriginX());
    EXPECT_EQ(data.Top, Y()->Top() + Y()->AxisOriginY());
    // Width is AxisLength + 1: an axis length of 400 gives a rectangle 401 pixels wide, from the
    // axis start to its end pixel inclusive.
    EXPECT_EQ(data.Width(), X()->AxisLength() + 1);
    EXPECT_EQ(data.Height(), Y()->AxisLength() + 1);
    // Bottom is exclusive, so Bottom - 1 is the last row, where the bottom axis line lies.
    EXPECT_EQ(data.Bottom - 1, X()->Top() + X()->AxisOriginY());
    // Half a scale label of room stays free above and to the right.
    EXPECT_GE(data.Top, Y()->MaxLabelHeight() / 2 - 1);
    EXPECT_LE(data.Right, Graph->Width() - X()->MaxLabelWidth() / 2);
    // The plot area covers the graph and paints last.
    EXPECT_EQ(Graph->DrawingWorld()->BoundsRect(), Graph->ClientRect());
    EXPECT_EQ(Graph->Controls(Graph->ControlCount() - 1), Graph->DrawingWorld());
}

// Fixed-size axes keep the bounds they were given. SetBounds takes left, top, width, height, so
// (40, 20, 90, 300) is the rectangle 40..130 by 20..320. The plot rectangle is built from each
// axis' left or top plus its origin.
TEST_F(GraphLayoutTest, FixedSizeAxesAddTheirOwnPositionToThePlotRectangle) {
    Y()->SetAutoSize(false);
    Y()->SetBounds(40, 20, 90, 300);
    X()->SetAutoSize(false);
    X()->SetBounds(60, 330, 400, 50);
    Graph->Modified();
    Paint();
    // The lines lie where the axes show them, in the graph's coordinates.
    EXPECT_EQ(Data().Left, 60 + X()->AxisOriginX());
    EXPECT_EQ(Data().Top, 20 + Y()->AxisOriginY());
    EXPECT_EQ(Data().Width(), X()->AxisLength() + 1);
    EXPECT_EQ(Data().Height(), Y()->AxisLength() + 1);
    // A second layout leaves the fixed bounds where they were.
    Graph->Modified();
    Paint();
    EXPECT_EQ(Y()->BoundsRect(), (TRect{40, 20, 130, 320}));
    EXPECT_EQ(X()->BoundsRect(), (TRect{60, 330, 460, 380}));
}

// A second axis on the left goes further out. The primary left axis moves right to stay next to
// the plot, and the plot's left edge follows the primary axis line.
TEST_F(GraphLayoutTest, FirstAxisOfASideSitsNextToThePlot) {
    Paint();
    const int innerLeft = Y()->Left();
    auto* outer = new TZyAxis(Form.get());
    outer->SetParent(Graph);
    outer->SetPosition(AxLeftPos);
    Graph->Modified();
    Paint();
    EXPECT_LT(outer->Left(), Y()->Left());
    EXPECT_GT(Y()->Left(), innerLeft);
    EXPECT_EQ(Data().Left, Y()->Left() + Y()->AxisOriginX());
}

// A hidden axis on the right still reserves its border caption gap of 30 pixels from the graph's
// right edge.
TEST_F(GraphLayoutTest, InvisibleAxisStillTakesItsBorderGap) {
    Paint();
    const int before = Data().Right;
    auto* hidden = new TZyAxis(Form.get());
    hidden->SetParent(Graph);
    hidden->SetPosition(AxRightPos);
    hidden->SetBorderCaptionGap(30);
    hidden->SetVisible(false);
    Graph->Modified();
    Paint();
    EXPECT_LE(Data().Right, before);
    EXPECT_LE(Data().Right, Graph->Width() - 30);
}

// A 120 by 30 legend docked at the bottom with a gap of 10 takes 30 + 2 * 10 = 50 pixels off the
// plot's bottom. It is centred on the X axis: with an axis length of 400 its left lies 140 right
// of the plot's left edge. Its top is 10 below the start of that 50-pixel strip.
TEST_F(GraphLayoutTest, DockedLegendTakesItsRoomAndIsCentredUnderThePlot) {
    Paint();
    const int bottomBefore = Data().Bottom;
    auto* legend = new ProbeLegend(Form.get());
    legend->SetParent(Graph);
    legend->SetBounds(0, 0, 120, 30);
    Graph->Modified();
    Paint();
    EXPECT_EQ(Data().Bottom, bottomBefore - 30 - 2 * 10);
    EXPECT_EQ(legend->Left(), Data().Left + (X()->AxisLength() - 120) / 2);
    EXPECT_EQ(legend->Top(), Graph->Height() - 50 + 10);
}

// X runs -5..5 and Y runs -2..8, so both zeros are inside the ranges. With ZeroOrigin, the X axis
// line moves to the row of y = 0. The Y axis line moves to within 2 pixels of the column of x = 0.
TEST_F(GraphLayoutTest, ZeroOriginMovesTheAxesToTheCrossing) {
    for (TZyAxis* axis : {X(), Y()}) {
        axis->SetStartEnd(AxFixed);
        axis->SetStopEnd(AxFixed);
    }
    X()->SetStart(-5);
    X()->SetStop(5);
    Y()->SetStart(-2);
    Y()->SetStop(8);
    Graph->SetZeroOrigin(true);
    Graph->Modified();
    Paint();
    const int yZeroRow = Data().Top + Y()->RealToIntPosition(0.0);
    const int xZeroColumn = Data().Left + X()->RealToIntPosition(0.0);
    EXPECT_EQ(X()->Top() + X()->AxisOriginY(), yZeroRow);
    // Only approximately equal, within 2 pixels.
    EXPECT_NEAR(Y()->Left() + Y()->AxisOriginX(), xZeroColumn, 2);
    // The other axis crosses at 0: neither shows that label.
    for (TZyAxis* axis : {X(), Y()}) {
        ASSERT_FALSE(axis->ScaleLabels().empty());
        for (const TZyCaptionRec& label : axis->ScaleLabels()) EXPECT_NE(label.Text, "0");
    }
}

// Setting a master axis marks the layout. After a layout, the slave on the right matches its
// master's scaling, range, caption and tick positions. Turning the slave off marks the layout
// again.
TEST_F(GraphLayoutTest, SlaveCopiesItsMasterAtEveryLayout) {
    auto* right = new TZyAxis(Form.get());
    right->SetParent(Graph);
    right->SetPosition(AxRightPos);
    Paint();
    right->SetMasterAxis(Y());
    EXPECT_TRUE(Graph->NeedsCalculate());
    Y()->SetStartEnd(AxFixed);
    Y()->SetStopEnd(AxFixed);
    Y()->SetScaling(AxLog);
    Y()->SetStart(1);
    Y()->SetStop(1000);
    Y()->SetAutoCaption("Rate");
    Graph->Modified();
    Paint();
    EXPECT_EQ(right->Scaling(), AxLog);
    EXPECT_DOUBLE_EQ(right->GetStart(), Y()->GetStart());
    EXPECT_DOUBLE_EQ(right->GetStop(), Y()->GetStop());
    EXPECT_EQ(right->AutoCaption(), "Rate");
    EXPECT_EQ(right->TickPositions(), Y()->TickPositions());
    // Clears the pending calculation, so the check after SetIsSlave(false) sees only that change.
    Paint();
    right->SetIsSlave(false);
    EXPECT_TRUE(Graph->NeedsCalculate());
}

// A positive tick length on the left axis points into the plot. With both value gaps zero, the
// left axis leaves out its last tick and keeps its first. Giving the bottom axis a gap of 4 brings
// the last tick back.
TEST_F(GraphLayoutTest, InwardTicksMeetingAnAxisWithoutValueGapAreLeftOut) {
    Y()->SetMajorTickLength(8);  // into the plot on the left
    Y()->SetValuesTicksGap(0);
    X()->SetValuesTicksGap(0);
    Graph->Modified();
    Paint();
    EXPECT_FALSE(Y()->DrawLastTick());
    EXPECT_TRUE(Y()->DrawFirstTick());
    X()->SetValuesTicksGap(4);
    Graph->Modified();
    Paint();
    EXPECT_TRUE(Y()->DrawLastTick());
}

// Red axis lines and blue ticks on a white plot make each pixel check exact.
TEST_F(GraphLayoutTest, AxisPaintsItsLineAndTicks) {
    for (TZyAxis* axis : {X(), Y()}) {
        axis->SetAxisColor(clRed);
        axis->SetMajorTickColor(clBlue);
        axis->SetTickColor(clBlue);
    }
    Graph->SetDataColor(clWhite);
    Paint();
    const TRect data = Data();
    // The bottom line runs along the plot's last row, the left one along its first column.
    EXPECT_EQ(Form->PixelAt((data.Left + data.Right) / 2 + 1, data.Bottom - 1), clRed);
    EXPECT_EQ(Form->PixelAt(data.Left, (data.Top + data.Bottom) / 2 + 1), clRed);
    // A major tick of the bottom axis hangs below the line (positive length).
    const int tick = data.Left + X()->TickPositions()[1];
    EXPECT_EQ(Form->PixelAt(tick, data.Bottom + 1), clBlue);
    // A new graph's left axis has negative lengths: its ticks point away from the plot.
    const int row = data.Top + Y()->TickPositions()[1];
    // Blue 2 pixels left of the line and not 2 pixels right: this left axis' ticks point out of
    // the plot.
    EXPECT_EQ(Form->PixelAt(data.Left - 2, row), clBlue);
    EXPECT_NE(Form->PixelAt(data.Left + 2, row), clBlue);
}

// ---- painting ------------------------------------------------------------------------------------

TEST_F(GraphLayoutTest, GridLinesStandAtTheMajorTicksInsideThePlot) {
    // A white plot ground keeps red pixels specific to the grid.
    Graph->SetDataColor(clWhite);
    TZyLineStyle grid(nullptr);
    grid.SetVisible(true);
    grid.SetColor(clRed);
    grid.SetStyle(psSolid);
    Graph->SetMajorGridX(&grid);
    Paint();
    const TZyIntegerArray& ticks = X()->TickPositions();
    const TZyBooleanArray& majors = X()->MajorTickFlags();
    ASSERT_GE(ticks.size(), 3u);
    const int midRow = (Data().Top + Data().Bottom) / 2;
    int majorLines = 0;
    // The first and last ticks are skipped, so only inner tick positions are checked.
    for (std::size_t i = 1; i + 1 < ticks.size(); ++i) {
        const TColor c = Form->PixelAt(Data().Left + ticks[i], midRow);
        // Grid lines stand only where the tick is flagged major; minor ticks get no grid line.
        if (majors[i]) {
            EXPECT_EQ(c, clRed) << "tick " << i;
            ++majorLines;
        } else {
            EXPECT_NE(c, clRed) << "tick " << i;
        }
    }
    EXPECT_GT(majorLines, 0);
    // Cut by the plot rectangle: nothing above it.
    EXPECT_NE(Form->PixelAt(Data().Left + ticks[1], Data().Top - 2), clRed);
}

// The data colour fills the plot rectangle; 3 pixels right of it the graph's own colour shows.
TEST_F(GraphLayoutTest, DataColorFillsThePlotRectangleOnly) {
    Graph->SetColor(clWhite);
    Graph->SetDataColor(clAqua);
    Paint();
    EXPECT_EQ(Form->PixelAt(Data().Left + 5, Data().Top + 5), clAqua);
    EXPECT_EQ(Form->PixelAt(Data().Right + 3, Data().Top + 5), clWhite);
}

// ---- zoom ----------------------------------------------------------------------------------------

class GraphZoomTest : public GraphTest {
protected:
    // Fixed ranges of 0..100 on X and 0..50 on Y with auto zoom on. The paint lays the graph out
    // so Data() is valid in every zoom test.
    GraphZoomTest() {
        for (TZyAxis* axis : {X(), Y()}) {
            axis->SetStartEnd(AxFixed);
            axis->SetStopEnd(AxFixed);
        }
        X()->SetStart(0);
        X()->SetStop(100);
        Y()->SetStart(0);
        Y()->SetStop(50);
        Graph->SetAutoZoom(true);
        Paint();
    }

    // A press, a move to the midpoint, a move to the end and a release. The left button is held in
    // the moves as a real drag would.
    void Drag(TPoint from, TPoint to) {
        SimulateMouseDown(Form.get(), mbLeft, {ssLeft}, from.X, from.Y);
        SimulateMouseMove(Form.get(), {ssLeft}, (from.X + to.X) / 2, (from.Y + to.Y) / 2);
        SimulateMouseMove(Form.get(), {ssLeft}, to.X, to.Y);
        SimulateMouseUp(Form.get(), mbLeft, {}, to.X, to.Y);
    }
};

// A dragged rectangle becomes the new range of both axes. Pixel rows grow downward, so the
// rectangle's bottom row gives Y's lower value and its top row the upper one.
TEST_F(GraphZoomTest, DragZoomsBothAxesToTheRectangleInEitherDirection) {
    const TRect data = Data();
    const TRect drag{data.Left + 100, data.Top + 50, data.Left + 300, data.Top + 200};
    const double xLow = X()->IntToRealPosition(drag.Left - data.Left);
    const double xHigh = X()->IntToRealPosition(drag.Right - data.Left);
    const double yLow = Y()->IntToRealPosition(drag.Bottom - data.Top);
    const double yHigh = Y()->IntToRealPosition(drag.Top - data.Top);

    // Dragged from bottom-right to top-left.
    Drag({drag.Right, drag.Bottom}, {drag.Left, drag.Top});
    EXPECT_DOUBLE_EQ(X()->GetStart(), xLow);
    EXPECT_DOUBLE_EQ(X()->GetStop(), xHigh);
    EXPECT_DOUBLE_EQ(Y()->GetStart(), yLow);
    EXPECT_DOUBLE_EQ(Y()->GetStop(), yHigh);
    // The zoom is recorded in the axis history, and the plot area has left zooming mode after the
    // release.
    EXPECT_TRUE(X()->CanZoomBack());
    EXPECT_FALSE(Graph->DrawingWorld()->Zooming());
    Paint();

    // Back to the start, then the same rectangle dragged the other way gives the same range.
    X()->ZoomBack();
    Y()->ZoomBack();
    EXPECT_DOUBLE_EQ(X()->GetStart(), 0);
    EXPECT_DOUBLE_EQ(X()->GetStop(), 100);
    Paint();
    Drag({drag.Left, drag.Top}, {drag.Right, drag.Bottom});
    EXPECT_DOUBLE_EQ(X()->GetStart(), xLow);
    EXPECT_DOUBLE_EQ(Y()->GetStop(), yHigh);
}

// A drag of zero size and a flat drag of zero height both leave the ranges and history alone. The
// pixel under the start point matches its value before the drags, so the focus frame drawn while
// dragging is gone.
TEST_F(GraphZoomTest, ClickOrFlatDragDoesNotZoomAndTheFocusFrameIsErased) {
    const TRect data = Data();
    const TPoint p{data.Left + 120, data.Top + 80};
    const TColor before = Form->PixelAt(p.X, p.Y);
    Drag(p, p);
    Drag(p, {p.X + 100, p.Y});
    EXPECT_FALSE(X()->CanZoomBack());
    EXPECT_DOUBLE_EQ(X()->GetStop(), 100);
    EXPECT_EQ(Form->PixelAt(p.X, p.Y), before);
}

// With start and stop markers shown, a press near the start marker moves that marker instead of
// zooming. It follows the mouse while inside the plot and stays at its last inside place when the
// mouse leaves. Hiding the markers repaints the pixel under the moved marker.
TEST_F(GraphZoomTest, MarkersShownExcludeZoomAndFollowTheMouseInsideThePlot) {
    TZyDrawingWorld* world = Graph->DrawingWorld();
    const TRect data = Data();
    world->SetStartMarker(data.Left + 50);
    world->SetStopMarker(data.Left + 200);
    world->ShowStartStopMarkers();
    const int row = data.Top + 40;
    // One pixel right of the start marker at Left + 50.
    SimulateMouseDown(Form.get(), mbLeft, {ssLeft}, data.Left + 51, row);
    SimulateMouseMove(Form.get(), {ssLeft}, data.Left + 90, row);
    SimulateMouseMove(Form.get(), {ssLeft}, data.Left - 30, row);  // outside: the marker stays
    SimulateMouseUp(Form.get(), mbLeft, {}, data.Left - 30, row);
    EXPECT_EQ(world->StartMarker(), data.Left + 90);
    EXPECT_EQ(world->StopMarker(), data.Left + 200);
    EXPECT_FALSE(X()->CanZoomBack());
    Paint();
    const TColor withMarker = Form->PixelAt(data.Left + 90, row);
    world->HideStartStopMarkers();
    EXPECT_NE(Form->PixelAt(data.Left + 90, row), withMarker);
}

// The history holds the first range and each zoom. ZoomIndex reads 2 after the first ZoomIn and 3
// after the second. Stepping back from 3..3.5 gives 2..4, then 0..10. It then wraps round to the
// newest entry 3..3.5 and goes on to 2..4.
TEST(AxisZoomHistoryTest, ZoomBackWalksTheHistoryCyclically) {
    ComponentPtr<TZyAxis> axis{new TZyAxis(nullptr)};
    axis->SetStart(0);
    axis->SetStop(10);
    EXPECT_FALSE(axis->CanZoomBack());
    axis->ZoomIn(2, 4);
    EXPECT_EQ(axis->ZoomIndex(), 2);
    axis->ZoomIn(3, 3.5);
    EXPECT_EQ(axis->ZoomIndex(), 3);
    const std::pair<double, double> expected[] = {{2, 4}, {0, 10}, {3, 3.5}, {2, 4}};
    for (auto [start, stop] : expected) {
        axis->ZoomBack();
        EXPECT_DOUBLE_EQ(axis->GetStart(), start);
        EXPECT_DOUBLE_EQ(axis->GetStop(), stop);
    }
}

// ---- series order --------------------------------------------------------------------------------

TEST_F(GraphProtocolTest, SeriesListIsGroupedByOwnerInComponentOrder) {
    ComponentPtr<TForm> other{new TForm(nullptr)};
    auto* d = new TZySeries(other.get());
    std::vector<TZySeries*> f;
    for (int i = 0; i < 10; ++i) f.push_back(new TZySeries(Form.get()));
    TZySeries* a = f[5];
    TZySeries* b = f[2];
    TZySeries* c = f[9];
    TZySeriesList* list = Graph->GetSeriesList();
    for (TZySeries* s : {c, a, b}) list->Add(s);
    Graph->DrawingWorld()->ReorderSeriesList();
    EXPECT_EQ(list->Snapshot(), (std::vector<TZySeries*>{b, a, c}));
    list->Clear();
    for (TZySeries* s : {d, c, a, b}) list->Add(s);
    Graph->DrawingWorld()->ReorderSeriesList();
    EXPECT_EQ(list->Snapshot(), (std::vector<TZySeries*>{d, b, a, c}));
    // Empties the list before the series and forms go away.
    list->Clear();
}

}  // namespace
