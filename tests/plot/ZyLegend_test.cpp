// The legend: binding, entries built from the series, layout and size, painting of the samples,
// docking in the graph's layout, the mouse drag, series that go away, and the settings keys.

#include "plot/ZyLegend.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/ZyLargeIni.h"
#include "platform/classes/streaming.h"
#include "platform/graphics/imagesurface.h"
#include "platform/widgets/panel.h"
#include "plot/ZyArrowSeries.h"
#include "plot/ZyBarSeries.h"
#include "plot/ZyCalculatedSeries.h"
#include "plot/ZyDataSeries.h"
#include "plot/ZyDataSeriesErrors.h"
#include "tests/plot/data_series_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

// A calculated child whose computation produces no curve.
class QuietChild : public TZyCalculatedSeries {
public:
    using TZyCalculatedSeries::TZyCalculatedSeries;
    // The empty body means this child computes no points; the kind-of-series test still expects it
    // to get a visible entry with no area, line sample only.
    void CalculateFunction() override {}
};

// Adds helpers for legends and captioned line series on top of DataSeriesTest, whose Form, Graph,
// NewSeries, Vector, Paint, Data, X and Y are used throughout.
class LegendTest : public DataSeriesTest {
protected:
    // The owner is always the form, so the form frees the legend, and the new legend binds to the
    // form's last graph. Parent decides only where it is placed and painted, and tests pass either
    // the form or Graph.
    TZyLegend* NewLegend(TWinControl* Parent, int Left = 420, int Top = 20) {
        auto* legend = new TZyLegend(Form.get());
        legend->SetParent(Parent);
        legend->SetLeft(Left);
        legend->SetTop(Top);
        return legend;
    }
    // The line style is made visible so the entry has a line sample to draw. Both vectors are {1,
    // 2}, so every such series runs from (1, 1) to (2, 2).
    TZyLineSeries* Line(const std::string& Caption) {
        auto* s = NewSeries<TZyLineSeries>(Vector({1, 2}), Vector({1, 2}));
        s->LineStyle()->SetVisible(true);
        s->SetCaption(Caption);
        return s;
    }
    // The form pixel at (X, Y) of a legend that sits on the form or on the graph (at the form's corner).
    TColor LegendPixel(const TZyLegend* Legend, int X, int Y) const {
        // Takes a fresh picture of the whole form on every call. Where several pixels are read,
        // the static overload with one shared shot is used instead.
        return LegendPixel(Picture(Form.get()), Legend, X, Y);
    }
    static TColor LegendPixel(const Picture& Shot, const TZyLegend* Legend, int X, int Y) {
        return Shot.At(Legend->Left() + X, Legend->Top() + Y);
    }
};

// The fixture's Graph is created first, so a legend made afterwards must pick later, the newest
// graph owned by the form, and not Graph.
TEST_F(LegendTest, NewLegendBindsToTheLastGraphOfItsOwner) {
    auto* later = new TZy2DGraph(Form.get());
    auto* legend = new TZyLegend(Form.get());
    EXPECT_EQ(legend->AssignedGraph(), later);
    ASSERT_EQ(later->Legends().size(), 1u);
    EXPECT_EQ(later->Legends()[0], legend);
    EXPECT_TRUE(Graph->Legends().empty());
    // Joining a graph's list marks that graph for recalculation.
    EXPECT_TRUE(later->NeedsCalculate());

    EXPECT_EQ(legend->LineLength(), 80);
    EXPECT_EQ(legend->LineGap(), 4);
    EXPECT_EQ(legend->BorderGap(), 6);
    EXPECT_EQ(legend->HorizontalGap(), 10);
    EXPECT_EQ(legend->VerticalGap(), 3);
    EXPECT_EQ(legend->OutsideGap(), 10);
    EXPECT_EQ(legend->Rows(), 1);
    EXPECT_EQ(legend->Columns(), 1);
    // 200 by 50 is the constructed size before any layout. The empty-legend test shows it
    // shrinking to 22 by 15 after the first Paint.
    EXPECT_EQ(legend->Width(), 200);
    EXPECT_EQ(legend->Height(), 50);
    EXPECT_EQ(legend->InGraphPosition(), AxFreeFloating);
    EXPECT_EQ(legend->DragMode(), dmAutomatic);
    EXPECT_TRUE(legend->AutoSize());
    EXPECT_TRUE(legend->Frame()->Visible());
    EXPECT_TRUE(legend->NeedsCalculate());
    EXPECT_TRUE(legend->ItemsChanged());

    // Rebinding leaves the old list and joins the new one; the graph going away unbinds.
    legend->SetAssignedGraph(Graph);
    EXPECT_TRUE(later->Legends().empty());
    EXPECT_EQ(Graph->Legends().size(), 1u);
    // Graph is set to null straight after Free so that the fixture does not reach the freed graph
    // again.
    Graph->Free();
    Graph = nullptr;
    EXPECT_EQ(legend->AssignedGraph(), nullptr);

    // With no owner there is no graph to search, so the legend stays unbound.
    ComponentPtr<TZyLegend> orphan(new TZyLegend(nullptr));
    EXPECT_EQ(orphan->AssignedGraph(), nullptr);
}

TEST_F(LegendTest, RowsAndColumnsNeverFallBelowOne) {
    TZyLegend* legend = NewLegend(Form.get());
    legend->SetRows(0);
    EXPECT_EQ(legend->Rows(), 1);
    legend->SetColumns(-3);
    EXPECT_EQ(legend->Columns(), 1);
    // Paint clears NeedsCalculate, so the next line can show that setting an unchanged value
    // raises no new layout.
    Paint();
    legend->SetColumns(1);  // unchanged: nothing to lay out
    EXPECT_FALSE(legend->NeedsCalculate());
    legend->SetColumns(2);
    EXPECT_TRUE(legend->NeedsCalculate());
}

TEST_F(LegendTest, EmptyLegendIsTheGapsAndBorders) {
    TZyLegend* legend = NewLegend(Form.get());
    Paint();
    // 22 and 15 equal twice BorderGap (12) plus 10 and 3, the default HorizontalGap and
    // VerticalGap.
    EXPECT_EQ(legend->Width(), 22);
    EXPECT_EQ(legend->Height(), 15);
    // Its frame is all it paints.
    EXPECT_EQ(LegendPixel(legend, 0, 0), clRed);
    EXPECT_EQ(LegendPixel(legend, 21, 14), clRed);
}

TEST_F(LegendTest, TwoSeriesInOneColumn) {
    Line("first");
    Line("second, a longer caption");
    TZyLegend* legend = NewLegend(Form.get());
    Paint();
    const int itemHeight = legend->Canvas()->TextHeight("M");
    EXPECT_EQ(legend->ItemHeight(), itemHeight);
    // Two rows in one column: two item heights plus one VerticalGap of 3 between them. For
    // example, an item height of 16 gives 35.
    EXPECT_EQ(legend->ContentHeight(), 2 * itemHeight + 3);
    ASSERT_EQ(legend->Items().size(), 2u);
    EXPECT_EQ(legend->Items()[0].X, 6);
    EXPECT_EQ(legend->Items()[1].X, 6);
    // The second entry starts below BorderGap (6), one item height and one VerticalGap (3). With
    // an item height of 16 that is 25.
    EXPECT_EQ(legend->Items()[1].Y, 6 + itemHeight + 3);
    // The caption starts after BorderGap, LineLength and LineGap: 6 + 80 + 4 = 90.
    EXPECT_EQ(legend->Items()[0].Caption.X, 6 + 80 + 4);
    const int wider = std::max(legend->Items()[0].Width, legend->Items()[1].Width);
    EXPECT_EQ(legend->ContentWidth(), wider);
    // The width is the widest entry plus a BorderGap on each side (12), and the height below adds
    // the same 12 to the content height.
    EXPECT_EQ(legend->Width(), wider + 12);
    EXPECT_EQ(legend->Height(), 2 * itemHeight + 3 + 12);
}

TEST_F(LegendTest, EveryVisibleEntryGetsItsOwnPlace) {
    for (const char* caption : {"a", "b", "c", "d"}) Line(caption);
    TZyLegend* legend = NewLegend(Form.get());
    // Four entries over three columns. Only that no two entries share an (X, Y) place is checked,
    // not which cell each one takes.
    legend->SetColumns(3);
    Paint();
    std::set<std::pair<int, int>> places;
    for (const TZyLegendItem& item : legend->Items()) places.insert({item.X, item.Y});
    EXPECT_EQ(places.size(), 4u);
}

// Entries come out in the order the series were created, and every series gets one. The excluded
// arrow keeps an entry with Visible false.
TEST_F(LegendTest, EntriesFollowTheKindOfSeries) {
    TZyLineSeries* line = Line("line");
    line->AreaStyle()->SetVisible(true);
    auto* data = NewSeries<TZyDataSeries>(Vector({1}), Vector({1}));
    auto* bar = NewSeries<TZyBarSeries>(Vector({1}), Vector({1}));
    bar->SetShowAs3D(true);
    bar->AreaStyle()->SetVisible(true);
    auto* child = new QuietChild(Form.get());
    child->SetParentSeries(bar);
    child->AreaStyle()->SetVisible(true);
    // Visible but with a clear brush: the table expects HasArea to stay false for this child.
    child->AreaStyle()->SetStyle(bsClear);
    auto* arrow = new TZyArrowSeries(Form.get());
    arrow->SetTipLength(12);
    arrow->SetTipWidth(4);
    arrow->SetIncludeInLegend(false);
    TZyLegend* legend = NewLegend(Form.get());
    Paint();

    struct Expected {
        TZySeries* Series;
        bool Visible, HasArea, HasSymbol, IsFlatBar, Is3DBar, IsArrow;
    };
    // In this table, HasArea is true only for the line series. The 3D bar's visible area shows up
    // as Is3DBar, not HasArea, and the data series is the only one with a symbol.
    const Expected expected[] = {
        {line, true, true, false, false, false, false},   {data, true, false, true, false, false, false},
        {bar, true, false, false, false, true, false},    {child, true, false, false, false, false, false},
        {arrow, false, false, false, false, false, true},
    };
    ASSERT_EQ(legend->Items().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const TZyLegendItem& item = legend->Items()[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(e.Series->ClassName());
        EXPECT_EQ(item.Series, e.Series);
        EXPECT_EQ(item.LineStyle, e.Series->LineStyle());
        EXPECT_EQ(item.Visible, e.Visible);
        EXPECT_EQ(item.HasArea, e.HasArea);
        EXPECT_EQ(item.HasSymbol, e.HasSymbol);
        EXPECT_EQ(item.IsFlatBar, e.IsFlatBar);
        EXPECT_EQ(item.Is3DBar, e.Is3DBar);
        EXPECT_EQ(item.IsArrow, e.IsArrow);
    }
    EXPECT_EQ(legend->Items()[1].PointStyle, data->PointStyle());
    // The bar entry still points at the series' area style, even though its HasArea is false.
    EXPECT_EQ(legend->Items()[2].AreaStyle, bar->AreaStyle());
    EXPECT_EQ(legend->Items()[4].TipLength, 12);
    EXPECT_EQ(legend->Items()[4].TipWidth, 4);
    EXPECT_EQ(legend->Items()[0].Caption.Caption, "line");

    // A flat bar once the series says so, at the next rebuild.
    bar->SetShowAs3D(false);
    // The entry changes only when Paint rebuilds the items; the setter alone is not checked for a
    // direct effect.
    Paint();
    EXPECT_TRUE(legend->Items()[2].IsFlatBar);
}

// A kind of series the legend has never heard of: it describes its sample itself.
class MarkerSeries : public TZyLineSeries {
public:
    using TZyLineSeries::TZyLineSeries;
    // Replaces the legend's own fill for this series. The test expects the line style, the arrow
    // fields set here, and HasArea false even though the series' area is visible.
    void FillLegendSample(TZyLegendItem& Item) const override {
        FillLineSample(Item);
        Item.IsArrow = true;
        Item.TipLength = 7;
    }
};

TEST_F(LegendTest, ANewKindOfSeriesFillsItsOwnSample) {
    auto* marker = NewSeries<MarkerSeries>(Vector({1, 2}), Vector({1, 2}));
    marker->AreaStyle()->SetVisible(true);  // its own sample leaves the area out
    TZyLegend* legend = NewLegend(Form.get());
    Paint();
    ASSERT_EQ(legend->Items().size(), 1u);
    const TZyLegendItem& item = legend->Items()[0];
    EXPECT_TRUE(item.IsArrow);
    EXPECT_EQ(item.TipLength, 7);
    EXPECT_FALSE(item.HasArea);
    EXPECT_EQ(item.LineStyle, marker->LineStyle());
}

TEST_F(LegendTest, SamplesShowLineAreaSymbolAndCaption) {
    TZyLineSeries* line = Line("area");
    line->LineStyle()->SetColor(clGreen);
    line->AreaStyle()->SetVisible(true);
    line->AreaStyle()->SetColor(clAqua);
    auto* data = NewSeries<TZyDataSeries>(Vector({1}), Vector({1}));
    data->LineStyle()->SetVisible(true);
    data->LineStyle()->SetColor(clMaroon);
    data->PointStyle()->SetStyle(SySquareFilled);
    data->PointStyle()->SetColor(clRed);
    data->SetCaption("data");
    TZyLegend* legend = NewLegend(Form.get());
    Paint();
    // h is the vertical middle of an entry, where the line sample is drawn.
    const int h = legend->ItemHeight() / 2;
    const TZyLegendItem& area = legend->Items()[0];
    EXPECT_EQ(LegendPixel(legend, area.X + 5, area.Y + h), clGreen);
    // Two pixels below the line is area colour and two above is not, so the area sample fills
    // below the line.
    EXPECT_EQ(LegendPixel(legend, area.X + 5, area.Y + h + 2), clAqua);
    EXPECT_NE(LegendPixel(legend, area.X + 5, area.Y + h - 2), clAqua);
    const TZyLegendItem& symbol = legend->Items()[1];
    EXPECT_EQ(LegendPixel(legend, symbol.X + 5, symbol.Y + h), clMaroon);
    // Column 40 is half of LineLength 80, where the symbol is drawn over the maroon line.
    EXPECT_EQ(LegendPixel(legend, symbol.X + 40, symbol.Y + h), clRed);
    // Dark caption ink beside the sample.
    const Picture shot(Form.get());
    int ink = 0;
    for (int x = symbol.Caption.X; x < symbol.Caption.X + symbol.Caption.Width; ++x)
        for (int y = symbol.Y; y < symbol.Y + legend->ItemHeight(); ++y)
            if ((LegendPixel(shot, legend, x, y) & 0x808080) == 0) ++ink;
    EXPECT_GT(ink, 10);
}

TEST_F(LegendTest, ThreeDBarSampleShadesItsFaces) {
    auto* bar = NewSeries<TZyBarSeries>(Vector({1}), Vector({1}));
    bar->SetShowAs3D(true);
    bar->LineStyle()->SetColor(clBlack);
    bar->AreaStyle()->SetColor(clYellow);
    TZyLegend* legend = NewLegend(Form.get());
    Paint();
    const TZyLegendItem& item = legend->Items()[0];
    const int h = legend->ItemHeight() / 2;
    // The offsets below need h / 3 of at least 2. For example, an item height of 16 gives h = 8:
    // top is item.Y + 3 and right is item.X + 72.
    ASSERT_GE(h / 3, 2);
    const int top = item.Y + h / 2 - 1;
    const int right = item.X + 80 - h / 2;
    EXPECT_EQ(LegendPixel(legend, item.X + 20, top + 5), clYellow);
    // The face one pixel above the front face is expected in pure yellow. The right-hand face at
    // the line below is the darker RGB(150, 150, 0).
    EXPECT_EQ(LegendPixel(legend, item.X + 20, top - 1), RGB(255, 255, 0));
    EXPECT_EQ(LegendPixel(legend, right, top + 5), RGB(150, 150, 0));
}

TEST_F(LegendTest, FrameIsOnePixelOrTheDoubledPenInside) {
    struct Case {
        int Width;
        int Inked;  // frame pixels from the edge
    };
    TZyLegend* legend = NewLegend(Form.get());
    // Widths 0 and 1 both ink one pixel at the edge, while width 3 inks three. Each case checks
    // the last inked column and the first uninked one on row 7, from both edges.
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{3, 3}}) {
        SCOPED_TRACE(c.Width);
        legend->Frame()->SetWidth(c.Width);
        Paint();
        const int w = legend->Width();
        EXPECT_EQ(LegendPixel(legend, c.Inked - 1, 7), clRed);
        EXPECT_EQ(LegendPixel(legend, w - c.Inked, 7), clRed);
        EXPECT_NE(LegendPixel(legend, c.Inked, 7), clRed);
    }
}

// The legend is placed on Graph so that the graph's update bracket applies to it.
TEST_F(LegendTest, NothingIsLaidOutWhileTheGraphUpdates) {
    Line("a");
    TZyLegend* legend = NewLegend(Graph);
    Paint();
    ASSERT_EQ(legend->Items().size(), 1u);
    Line("b");
    Graph->BeginUpdate();
    // Explicitly asks for a rebuild while the graph is updating. The Paint that follows must
    // neither lay out nor clear the request.
    legend->ItemsModified();
    Paint();
    EXPECT_TRUE(legend->NeedsCalculate());
    EXPECT_EQ(legend->Items().size(), 1u);
    Graph->EndUpdate();
    // EndUpdate alone is not relied on to repaint the legend, so it is invalidated before the next
    // Paint.
    legend->Invalidate();
    Paint();
    EXPECT_FALSE(legend->NeedsCalculate());
    EXPECT_EQ(legend->Items().size(), 2u);
}

// A series that goes away takes its entries (and the pointers to its styles) along at once, also
// after it moved to another graph.
TEST_F(LegendTest, SeriesThatGoesAwayLeavesNoEntry) {
    TZyLineSeries* kept = Line("kept");
    TZyLineSeries* moved = Line("moved");
    TZyLegend* legend = NewLegend(Form.get());
    Paint();
    ASSERT_EQ(legend->Items().size(), 2u);

    // The second graph is placed below the first, at y 400, so the two do not overlap on the form.
    auto* other = new TZy2DGraph(Form.get());
    other->SetParent(Form.get());
    other->SetBounds(0, 400, 300, 70);
    Paint();
    // The series is moved to the other graph's axis before it is freed, so the legend loses an
    // entry for a series that is no longer in its graph.
    moved->SetXAxis(other->PrimaryXAxis());
    moved->Free();
    // Freeing the series empties the items at once and flags a rebuild. The next Paint restores
    // only the entry for kept.
    EXPECT_TRUE(legend->Items().empty());
    EXPECT_TRUE(legend->ItemsChanged());
    Paint();
    ASSERT_EQ(legend->Items().size(), 1u);
    EXPECT_EQ(legend->Items()[0].Series, kept);

    kept->Free();
    EXPECT_TRUE(legend->Items().empty());
    // Painting with no series left must still work on the emptied item list.
    Paint();
}

TEST_F(LegendTest, SeriesCaptionAndInclusionReachTheLegend) {
    TZyLineSeries* line = Line("before");
    TZyLegend* legend = NewLegend(Form.get());
    Paint();
    line->SetCaption("after");
    // A caption change alone flags the legend for a rebuild.
    EXPECT_TRUE(legend->ItemsChanged());
    Paint();
    EXPECT_EQ(legend->Items()[0].Caption.Caption, "after");
    line->SetIncludeInLegend(false);
    Paint();
    // An excluded series keeps its entry, hidden, rather than losing it.
    EXPECT_FALSE(legend->Items()[0].Visible);
    EXPECT_EQ(legend->Width(), 22);  // the only entry is hidden: empty content
}

// Name becomes the suffix of each instantiated test's name.
struct DockCase {
    const char* Name;
    TZyAxisPos Position;
};

class LegendDockTest : public LegendTest, public ::testing::WithParamInterface<DockCase> {};

// Docked in its graph the legend takes its extent plus twice OutsideGap at that edge, is centred
// along the plot rectangle, and no longer moves with the mouse.
TEST_P(LegendDockTest, DockedLegendTakesRoomAndStaysPut) {
    TZyLineSeries* line = Line("a");
    TZyLegend* legend = NewLegend(Graph);
    Paint();
    // The plot rectangle before docking, for comparison once the legend has taken its room.
    const TRect before = Data();
    legend->SetPosition(GetParam().Position);
    // Docking switches to manual drag, which is why the drag below leaves the legend in place.
    EXPECT_EQ(legend->DragMode(), dmManual);
    // Docking invalidates the axis because the plot rectangle must shrink.
    EXPECT_TRUE(X()->NeedsCalculate());
    Paint();
    // The layout settles: no paint keeps asking for another.
    EXPECT_FALSE(PaintPending(Form.get()));
    EXPECT_FALSE(PaintPending(Graph));
    EXPECT_FALSE(PaintPending(legend));
    const TRect after = Data();
    // The series follow the smaller plot.
    const TPoint last = line->Points()->GetValue(1);
    // The last point, at (2, 2), is placed by the recalculated axes, so the series already uses
    // the new plot.
    EXPECT_EQ(last.X, X()->RealToIntPosition(2));
    EXPECT_EQ(last.Y, Y()->RealToIntPosition(2));
    const int w = legend->Width();
    const int h = legend->Height();
    switch (GetParam().Position) {
        case AxTopPos:
            EXPECT_GT(after.Top, before.Top);
            EXPECT_EQ(legend->Top(), 10);
            EXPECT_GE(after.Top, 10 + h);
            // Centred along the X axis: for example, an AxisLength of 300 and a width of 60 put
            // Left at after.Left + 120.
            EXPECT_EQ(legend->Left(), after.Left + (X()->AxisLength() - w) / 2);
            break;
        case AxBottomPos:
            EXPECT_LT(after.Bottom, before.Bottom);
            EXPECT_EQ(legend->Top(), Graph->Height() - h - 10);
            EXPECT_LE(after.Bottom, legend->Top() - 10);
            EXPECT_EQ(legend->Left(), after.Left + (X()->AxisLength() - w) / 2);
            break;
        case AxLeftPos:
            EXPECT_GT(after.Left, before.Left);
            EXPECT_EQ(legend->Left(), 10);
            // Left docking requires OutsideGap on both sides of the legend, while top docking
            // requires only the outer one before the plot.
            EXPECT_GE(after.Left, 10 + w + 10);
            EXPECT_EQ(legend->Top(), after.Top + (Y()->AxisLength() - h) / 2);
            break;
        default:
            EXPECT_LT(after.Right, before.Right);
            EXPECT_EQ(legend->Left(), Graph->Width() - w - 10);
            EXPECT_LE(after.Right, legend->Left() - 10);
            EXPECT_EQ(legend->Top(), after.Top + (Y()->AxisLength() - h) / 2);
            break;
    }
    const TPoint place{legend->Left(), legend->Top()};
    SimulateMouseDown(Form.get(), mbLeft, {}, place.X + 3, place.Y + 3);
    SimulateMouseMove(Form.get(), {ssLeft}, place.X + 40, place.Y + 30);
    // A full drag is simulated; a docked legend must stay exactly where the layout put it.
    SimulateMouseUp(Form.get(), mbLeft, {}, place.X + 40, place.Y + 30);
    EXPECT_EQ(legend->Left(), place.X);
    EXPECT_EQ(legend->Top(), place.Y);

    // Floating again, it can be dragged.
    legend->SetPosition(AxFreeFloating);
    EXPECT_EQ(legend->DragMode(), dmAutomatic);
}

// The lambda gives each instance the name Top, Bottom, Left or Right.
INSTANTIATE_TEST_SUITE_P(Edges, LegendDockTest,
                         ::testing::Values(DockCase{"Top", AxTopPos}, DockCase{"Bottom", AxBottomPos},
                                           DockCase{"Left", AxLeftPos}, DockCase{"Right", AxRightPos}),
                         [](const ::testing::TestParamInfo<DockCase>& info) { return std::string(info.param.Name); });

TEST_F(LegendTest, FloatingLegendMovesWithAMouseDragInsideItsParent) {
    Line("a");
    TZyLegend* legend = NewLegend(Graph, 300, 100);
    int downs = 0;
    // Derives from TObject so that its method can be bound as a TMouseEvent.
    struct Counter : TObject {
        int* Count;
        void Down(TObject*, TMouseButton, TShiftState, int, int) { ++*Count; }
    } counter;
    counter.Count = &downs;
    legend->OnMouseDown = TMouseEvent(&counter, &Counter::Down);
    Paint();
    // Form coordinates: the graph is at the form's corner, so this is 5 pixels inside the legend
    // at (300, 100).
    SimulateMouseDown(Form.get(), mbLeft, {}, 305, 105);
    SimulateMouseMove(Form.get(), {ssLeft}, 325, 115);
    // The grab offset of (5, 5) is kept: the mouse at (325, 115) puts the legend at (320, 110).
    EXPECT_EQ(legend->Left(), 320);
    EXPECT_EQ(legend->Top(), 110);
    SimulateMouseMove(Form.get(), {ssLeft}, 255, 145);
    SimulateMouseUp(Form.get(), mbLeft, {}, 255, 145);
    EXPECT_EQ(legend->Left(), 250);
    EXPECT_EQ(legend->Top(), 140);
    // Dragging still passes the press on to the legend's own OnMouseDown, once.
    EXPECT_EQ(downs, 1);

    // Dropped beyond the graph's edge, it stays inside.
    SimulateMouseDown(Form.get(), mbLeft, {}, 255, 145);
    SimulateMouseMove(Form.get(), {ssLeft}, 900, -300);
    SimulateMouseUp(Form.get(), mbLeft, {}, 900, -300);
    // A drop far right and above the graph is clamped so the legend lies wholly inside: its right
    // edge at the graph's width and its top at 0.
    EXPECT_EQ(legend->Left(), Graph->Width() - legend->Width());
    EXPECT_EQ(legend->Top(), 0);

    // Other buttons do not drag.
    const TPoint place{legend->Left(), legend->Top()};
    // The right button is pressed and moved with ssRight; the legend must not move.
    SimulateMouseDown(Form.get(), mbRight, {}, place.X + 2, place.Y + 2);
    SimulateMouseMove(Form.get(), {ssRight}, place.X - 40, place.Y + 40);
    SimulateMouseUp(Form.get(), mbRight, {}, place.X - 40, place.Y + 40);
    EXPECT_EQ(legend->Left(), place.X);
}

TEST_F(LegendTest, DraggedLegendReturnsIntoItsHomeParent) {
    auto* panel = new TPanel(Form.get());
    panel->SetParent(Form.get());
    panel->SetBounds(100, 410, 300, 60);
    // NewLegend first places it on Graph, which becomes its home parent. Moving it onto the panel
    // afterwards keeps Graph as home, as the reparenting below shows.
    TZyLegend* legend = NewLegend(Graph, 200, 50);
    ASSERT_EQ(legend->HomeParent(), Graph);
    legend->SetParent(panel);
    legend->SetBounds(10, 5, legend->Width(), legend->Height());
    Paint();
    // The panel is at (100, 410) and the legend at (10, 5) inside it, so (112, 417) is 2 pixels
    // into the legend.
    SimulateMouseDown(Form.get(), mbLeft, {}, 112, 417);
    SimulateMouseMove(Form.get(), {ssLeft}, 112, 300);
    SimulateMouseUp(Form.get(), mbLeft, {}, 112, 300);
    EXPECT_EQ(legend->Parent(), Graph);
    // Dropped with the mouse at (112, 300), the legend's corner is at form (110, 298). It lands on
    // Graph at the same place, because the graph sits at the form's corner.
    EXPECT_EQ(legend->Left(), 110);
    EXPECT_EQ(legend->Top(), 298);

    // A home parent that goes away is forgotten.
    auto* home = new TPanel(Form.get());
    home->SetParent(Form.get());
    auto* other = new TZyLegend(Form.get());
    other->SetParent(home);
    // The first parent, home, becomes the home parent, and the legend then moves to the form.
    other->SetParent(Form.get());
    home->Free();
    EXPECT_EQ(other->HomeParent(), nullptr);
    SimulateMouseDown(Form.get(), mbLeft, {}, other->Left() + 2, other->Top() + 2);
    SimulateMouseUp(Form.get(), mbLeft, {}, other->Left() + 2, other->Top() + 2);
    // With the home parent forgotten, a click leaves the legend on the form.
    EXPECT_EQ(other->Parent(), Form.get());
}

TEST_F(LegendTest, FontChangeLaysOutAgain) {
    Line("a");
    TZyLegend* legend = NewLegend(Form.get());
    Paint();
    const int height = legend->ItemHeight();
    // Doubling the font size must flag a new layout by itself, before any Paint.
    legend->Font()->SetSize(legend->Font()->Size() * 2);
    EXPECT_TRUE(legend->NeedsCalculate());
    Paint();
    EXPECT_GT(legend->ItemHeight(), height);
}

TEST_F(LegendTest, SettingsKeysInOrderAndBack) {
    TZyLegend* legend = NewLegend(Form.get(), 33, 44);
    legend->SetRows(2);
    legend->SetHorizontal(true);
    legend->SetOutsideGap(12);
    legend->SetPosition(AxTopPos);
    legend->Frame()->SetColor(clBlue);
    TZyIniList ini;
    // Every key is written under the "Legend" section, and the order of the keys is checked below.
    legend->SaveOutfit("Legend", &ini);
    const std::string keys[] = {"Visible",   "Frame.Visible", "Frame.Color", "Frame.Style", "Frame.Width", "Background",
                                "Position",  "Horizontal",    "Rows",        "Columns",     "LineLength",  "LineGap",
                                "BorderGap", "HorizontalGap", "VerticalGap", "OutsideGap",  "Left",        "Top"};
    const int first = ini.IndexOfName("Visible");
    ASSERT_GE(first, 0);
    for (std::size_t k = 0; k < std::size(keys); ++k) EXPECT_EQ(ini.Names(first + static_cast<int>(k)), keys[k]);
    // The font's keys follow straight after Top, each prefixed "Font.".
    EXPECT_EQ(ini.Names(first + static_cast<int>(std::size(keys))).rfind("Font.", 0), 0u);
    // Position is stored as the integer value of the axis position.
    EXPECT_EQ(ini.ReadInteger("Legend", "Position", -1), AxTopPos);

    TZyLegend* copy = NewLegend(Form.get(), 0, 0);
    copy->LoadOutfit("Legend", &ini);
    EXPECT_EQ(copy->Rows(), 2);
    EXPECT_TRUE(copy->Horizontal());
    EXPECT_EQ(copy->OutsideGap(), 12);
    EXPECT_EQ(copy->InGraphPosition(), AxTopPos);
    EXPECT_EQ(copy->Frame()->Color(), clBlue);
    EXPECT_EQ(copy->Left(), 33);
    EXPECT_EQ(copy->Top(), 44);
    // Straight into the fields: the drag mode is left as it was.
    EXPECT_EQ(copy->DragMode(), dmAutomatic);

    // Out-of-range values from an edited file.
    TZyIniList edited;
    // The edited values are treated in two ways: an out-of-range Position (7 or -1) is ignored and
    // AxTopPos stays, while Rows 0 and Columns -2 are raised to 1.
    edited.WriteInteger("L", "Position", 7);
    edited.WriteInteger("L", "Rows", 0);
    edited.WriteInteger("L", "Columns", -2);
    copy->LoadOutfit("L", &edited);
    EXPECT_EQ(copy->InGraphPosition(), AxTopPos);
    EXPECT_EQ(copy->Rows(), 1);
    EXPECT_EQ(copy->Columns(), 1);
    edited.WriteInteger("L", "Position", -1);
    copy->LoadOutfit("L", &edited);
    EXPECT_EQ(copy->InGraphPosition(), AxTopPos);
}

// Lengths and gaps from an edited file load as long as a screen can show them; longer ones keep
// the current value, and a docked legend that read them leaves the graph its plot.
TEST_F(LegendTest, LengthsAndGapsBeyondAnyScreenKeepTheCurrentValue) {
    using Getter = int (TZyLegend::*)() const;
    // Pairs each settings key with the getter that reads it back, through a pointer to a const
    // member function.
    struct Key {
        const char* Ident;
        Getter Get;
    };
    const Key keys[] = {{"LineLength", &TZyLegend::LineLength},   {"LineGap", &TZyLegend::LineGap},
                        {"BorderGap", &TZyLegend::BorderGap},     {"HorizontalGap", &TZyLegend::HorizontalGap},
                        {"VerticalGap", &TZyLegend::VerticalGap}, {"OutsideGap", &TZyLegend::OutsideGap}};
    TZyLegend* legend = NewLegend(Graph);
    // The legend is docked at the bottom, so a huge value read back would change the plot
    // rectangle.
    legend->SetPosition(AxBottomPos);
    Line("a");
    Paint();
    const TRect plot = Data();
    for (const Key& k : keys) {
        const int current = (legend->*k.Get)();
        // Values just beyond ±10000 and the int extremes must all leave the current value in
        // place.
        for (const char* value : {"10001", "-10001", "2147483647", "-2147483648"}) {
            SCOPED_TRACE(std::string(k.Ident) + "=" + value);
            TZyIniList ini;
            ini.WriteString("L", k.Ident, value);
            legend->LoadOutfit("L", &ini);
            EXPECT_EQ((legend->*k.Get)(), current);
            // Forces a new layout of both legend and graph, so the plot-rectangle check reflects
            // whatever the load stored.
            legend->ItemsModified();
            Graph->Modified();
            Paint();
            EXPECT_EQ(Data(), plot);
        }
        TZyIniList ini;
        ini.WriteInteger("L", k.Ident, -3);
        legend->LoadOutfit("L", &ini);
        // A small negative value is within the accepted range and is loaded as it stands.
        EXPECT_EQ((legend->*k.Get)(), -3) << k.Ident;
        // Restores the starting value, so each key is tested from the same layout.
        ini.WriteInteger("L", k.Ident, current);
        legend->LoadOutfit("L", &ini);
    }
}

}  // namespace

namespace {

// Legend and error-bar series come back from a form file with their references and settings.
TEST_F(LegendTest, LegendAndErrorSeriesComeBackFromAFormFile) {
    // The root form is named, and the vectors are named with persistent values, so that the
    // streamed text can carry their references and values.
    Form->SetName("StoredForm");
    TZyLiveVector* x = Vector({1, 2});
    TZyLiveVector* y = Vector({3, 4});
    TZyLiveVector* e = Vector({0.5, 0.5});
    for (auto [v, name] : {std::pair{x, "XVector"}, std::pair{y, "YVector"}, std::pair{e, "ErrorVector"}}) {
        v->SetName(name);
        v->SetPersistentValues(true);
    }
    auto* s = NewSeries<TZyDataWithErrorSeries>(x, y);
    s->SetName("Points");
    s->SetdYPlus(e);
    // The same vector serves two error directions; after loading, both must resolve to the one
    // copied component.
    s->SetdXMinus(e);
    s->SetErrorColor(clGreen);
    s->PointStyle()->SetStyle(SyDiamond);
    TZyLegend* legend = NewLegend(Graph);
    legend->SetName("Legend1");
    legend->SetRows(2);
    legend->SetHorizontal(true);
    legend->SetPosition(AxTopPos);
    legend->Frame()->SetWidth(2);
    Paint();
    // The text is taken after Paint, so the legend has been laid out and docked when it is
    // written.
    const std::string text = ObjectToText(Form.get());

    ComponentPtr<TForm> copy{new TForm(nullptr)};
    TextToObject(text, copy.get());
    // The fixture's graph is looked up under the name Graph1 in the read-back form.
    auto* graph = dynamic_cast<TZy2DGraph*>(copy->FindComponent("Graph1"));
    auto* series = dynamic_cast<TZyDataWithErrorSeries*>(copy->FindComponent("Points"));
    auto* stored = dynamic_cast<TZyLegend*>(copy->FindComponent("Legend1"));
    ASSERT_NE(graph, nullptr);
    ASSERT_NE(series, nullptr);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(series->dYPlus(), copy->FindComponent("ErrorVector"));
    EXPECT_EQ(series->dXMinus(), series->dYPlus());
    // A direction left unset comes back null.
    EXPECT_EQ(series->dXPlus(), nullptr);
    EXPECT_EQ(series->ErrorIndicatorsColor(), clGreen);
    EXPECT_EQ(series->PointStyle()->Style(), SyDiamond);
    EXPECT_EQ(stored->AssignedGraph(), graph);
    EXPECT_EQ(stored->Parent(), graph);
    EXPECT_EQ(stored->Rows(), 2);
    EXPECT_TRUE(stored->Horizontal());
    EXPECT_EQ(stored->InGraphPosition(), AxTopPos);
    EXPECT_EQ(stored->Frame()->Width(), 2);
    // Loading fills the graph's legend list with exactly the stored legend.
    ASSERT_EQ(graph->Legends().size(), 1u);
    EXPECT_EQ(graph->Legends()[0], stored);
}

// A legend that never calculated keeps its constructed size through a form file: reading the
// form and writing it again gives the same text.
TEST_F(LegendTest, FormTextOfAnUncalculatedLegendReadsBackUnchanged) {
    ComponentPtr<TForm> original{new TForm(nullptr)};
    original->SetName("Original");
    auto* legend = new TZyLegend(original.get());
    legend->SetName("Legend1");
    // The bounds differ from the constructed 200 by 50, and the legend is never painted, so no
    // layout can alter them.
    legend->SetBounds(10, 20, 150, 60);
    const std::string text = ObjectToText(original.get());

    ComponentPtr<TForm> copy{new TForm(nullptr)};
    TextToObject(text, copy.get());
    const auto* stored = dynamic_cast<TZyLegend*>(copy->FindComponent("Legend1"));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Width(), 150);
    EXPECT_EQ(stored->Height(), 60);
    // Writing the read form again must give the same text, so reading adds or changes nothing.
    EXPECT_EQ(ObjectToText(copy.get()), text);
}

// A caption longer than any bitmap: the legend stops at the largest one and the form's picture
// shows its visible part as it is, frame and background, without a black block or an error.
TEST_F(LegendTest, AVeryLongCaptionIsCutAtTheLegendsEdge) {
    // Counts exceptions reported through the application during painting and saving, which must
    // stay at zero.
    ExceptionCounter errors;
    Application()->OnException = TExceptionEvent(&errors, &ExceptionCounter::Report);
    // A caption of 100000 characters, wider than any image can be.
    Line(std::string(100000, 'a'));
    TZyLegend* legend = NewLegend(Form.get());
    legend->SetColor(clWhite);
    Paint();
    const TempFolder folder;
    EXPECT_NO_THROW(Form->SaveToPng(folder / "legend.png"));
    EXPECT_EQ(errors.Count, 0);
    // The width is capped at MaxImageExtent rather than following the caption.
    EXPECT_EQ(legend->Width(), MaxImageExtent);
    const Picture shot(Form.get());
    // The form's last client column, in legend coordinates. The legend extends past the form, so
    // the frame's right edge is not in view.
    const int right = Form->ClientWidth() - 1 - legend->Left();
    EXPECT_EQ(LegendPixel(shot, legend, right, 0), clRed);  // the frame's top edge
    // Two pixels below the top edge is the white background, not a black block.
    EXPECT_EQ(LegendPixel(shot, legend, right, 2), clWhite);
    EXPECT_EQ(LegendPixel(shot, legend, right, legend->Height() - 1), clRed);
}

}  // namespace
