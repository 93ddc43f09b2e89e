// Series: binding, value ranges followed value by value, points, references that go away.

#include "plot/ZyDataSeries.h"
#include "plot/ZyCalculatedSeries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/classes/streaming.h"
#include "platform/db/memdataset.h"
#include "platform/widgets/timer.h"
#include "plot/SeriesPath.h"
#include "tests/plot/graph_fixture.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A calculated child that counts its calculations.
class ProbeChild : public TZyCalculatedSeries {
public:
    using TZyCalculatedSeries::TZyCalculatedSeries;
    // Counts line calculations; the test only needs it to have run at least once.
    void CalculateLine() override { ++Lines; }
    // Counts each calculation and, when Throws is set, fails with EMathError so the test can see
    // the error reach the caller of RecalculateChilds.
    void CalculateFunction() override {
        ++Calculations;
        if (Throws) throw EMathError("fit failed");
    }
    int Lines = 0;
    int Calculations = 0;
    bool Throws = false;
};

class SeriesTest : public SeriesOnGraphTest {
protected:
    // Y first, then X: the pair is complete only when its X value arrives, the order the
    // rescan-counting test calls usual.
    void Append(double x, double y) {
        YData->Add(y);
        XData->Add(x);
    }
};

TEST_F(SeriesTest, NewSeriesIsBoundToTheGraphAndEmpty) {
    auto* fresh = new TZyLineSeries(Form.get());
    EXPECT_EQ(fresh->XAxis(), X());
    EXPECT_EQ(fresh->YAxis(), Y());
    EXPECT_EQ(fresh->DrawingWorld(), Graph->DrawingWorld());
    EXPECT_GE(Graph->GetSeriesList()->IndexOf(fresh), 0);
    EXPECT_EQ(fresh->PointsCount(), 0);
    // An empty range holds no value: its Start lies above its Stop.
    EXPECT_GT(fresh->XValuesRange()->Start(), fresh->XValuesRange()->Stop());
    EXPECT_TRUE(fresh->NeedsPoints());
    EXPECT_FALSE(fresh->AreaStyle()->Visible());
    EXPECT_TRUE(fresh->IncludeInLegend());
}

TEST_F(SeriesTest, AppendedValuesWidenTheRangesAndConvertOnlyTheirPoint) {
    Append(1, 10);
    Append(3, 30);
    Paint();
    // From here the series holds computed points, so the append below converts one new point
    // instead of a whole pass.
    ASSERT_FALSE(Series->NeedsPoints());
    Append(5, -4);
    EXPECT_EQ(Series->PointsCount(), 3);
    EXPECT_DOUBLE_EQ(Series->XValuesRange()->Stop(), 5);
    EXPECT_DOUBLE_EQ(Series->YValuesRange()->Start(), -4);
    // Index 2, the appended (5, -4), now holds both the X maximum and the Y minimum.
    EXPECT_EQ(Series->XMaxIndex(), 2);
    EXPECT_EQ(Series->YMinIndex(), 2);
    const TPoint p = Series->Points()->GetValue(2);
    EXPECT_EQ(p.X, X()->RealToIntPosition(5));
    EXPECT_EQ(p.Y, Y()->RealToIntPosition(-4));
    // The append leaves a paint pending without painting.
    EXPECT_TRUE(PaintPending(Graph));
    // The axes followed the data.
    Paint();
    EXPECT_LE(X()->GetStart(), 1);
    EXPECT_GE(X()->GetStop(), 5);
    EXPECT_LE(Y()->GetStart(), -4);
}

TEST_F(SeriesTest, ResetRangesAreRescannedBeforeAnyPointIsComputed) {
    auto* x = new TZyRealVector(Form.get());
    auto* y = new TZyRealVector(Form.get());
    for (int i = 0; i < 5; ++i) {
        x->Add(i);
        y->Add(10 - i);
    }
    auto* plain = new TZyLineSeries(Form.get());
    plain->SetXData(x);
    plain->SetYData(y);
    Paint();
    // Marks the ranges only; the graph is not yet asked to recalculate.
    plain->RangesModified();
    ASSERT_FALSE(Graph->NeedsCalculate());
    // The first call rescans the ranges and stops there: X 0..4 gives Stop 4, Y 10..6 gives Start
    // 6, points are still needed and the graph is marked. The second call then converts the
    // points.
    plain->CalculatePoints();
    EXPECT_DOUBLE_EQ(plain->XValuesRange()->Stop(), 4);
    EXPECT_DOUBLE_EQ(plain->YValuesRange()->Start(), 6);
    EXPECT_TRUE(plain->NeedsPoints());
    EXPECT_TRUE(Graph->NeedsCalculate());
    plain->CalculatePoints();
    EXPECT_FALSE(plain->NeedsPoints());
    EXPECT_EQ(plain->Points()->GetValue(4).X, X()->RealToIntPosition(4));
}

// A vector bound in place of another brings its own ranges: the axes follow it at the next paint,
// whichever vector class it is.
TEST_F(SeriesTest, ReboundVectorBringsItsRangeToTheAxes) {
    for (int i = 1; i <= 5; ++i) Append(i, i);
    Paint();
    ASSERT_DOUBLE_EQ(Series->XValuesRange()->Stop(), 5);
    auto* wider = new TZyRealVector(Form.get());
    for (const double v : {-0.05, 1.0, 2.0, 3.0, 6.05}) wider->Add(v);
    // The rebound vector's ends, -0.05 and 6.05, become the X range, and the axis widens to show
    // both at the next paint.
    Series->SetXData(wider);
    Paint();
    EXPECT_DOUBLE_EQ(Series->XValuesRange()->Start(), -0.05);
    EXPECT_DOUBLE_EQ(Series->XValuesRange()->Stop(), 6.05);
    EXPECT_LE(X()->GetStart(), -0.05);
    EXPECT_GE(X()->GetStop(), 6.05);
    EXPECT_EQ(Series->Points()->GetValue(4).X, X()->RealToIntPosition(6.05));
}

TEST_F(SeriesTest, UnpairedValueWidensItsRangeUntilTheNextRescan) {
    Append(1, 1);
    Append(2, 2);
    // The third X value has no Y partner, so no point is made, yet the range takes 50 at once.
    XData->Add(50);  // no Y value for it
    EXPECT_EQ(Series->PointsCount(), 2);
    EXPECT_DOUBLE_EQ(Series->XValuesRange()->Stop(), 50);
    // Only the first unpaired value widens the range; 60 leaves it at 50.
    XData->Add(60);  // the second unpaired one changes nothing
    EXPECT_DOUBLE_EQ(Series->XValuesRange()->Stop(), 50);
    Series->RangesModified();
    Series->CalculatePoints();
    // The rescan counts paired values only, X 1 and 2, so Stop falls back to 2.
    EXPECT_DOUBLE_EQ(Series->XValuesRange()->Stop(), 2);
}

TEST_F(SeriesTest, ChangingTheValueThatHoldsAnExtremeRescans) {
    // X values 5, 7, 1, 9, 4, 1 hold the minimum 1 twice, at indices 2 and 5.
    for (double x : {5.0, 7.0, 1.0, 9.0, 4.0, 1.0}) Append(x, 0);
    Series->RangesModified();
    Series->CalculatePoints();
    EXPECT_EQ(Series->XMinIndex(), 2);  // equal minima: the first wins
    XData->SetValue(5, 3);              // not the recorded extreme: nothing moves
    EXPECT_DOUBLE_EQ(Series->XValuesRange()->Start(), 1);
    XData->SetValue(2, 6);  // the recorded minimum moves inwards
    // The values now read 5, 7, 6, 9, 4, 3, giving the new minimum 3 at index 5.
    EXPECT_DOUBLE_EQ(Series->XValuesRange()->Start(), 3);
    EXPECT_EQ(Series->XMinIndex(), 5);
}

TEST_F(SeriesTest, AppendingNeverRescansWhileNoExtremeMovesInwards) {
    // Counts the full rescans of a series fed the usual way: the Y value first, then its X value.
    struct CountingSeries : TZyLineSeries {
        using TZyLineSeries::TZyLineSeries;
        int Rescans = 0;
        // Both overrides count every full rescan before handing on to the base scan.
        void GetNewXStartStop() override {
            ++Rescans;
            TZyLineSeries::GetNewXStartStop();
        }
        void GetNewYStartStop() override {
            ++Rescans;
            TZyLineSeries::GetNewYStartStop();
        }
    };
    auto* counting = new CountingSeries(Form.get());
    auto* x = new TZyLiveVector(Form.get());
    auto* y = new TZyLiveVector(Form.get());
    counting->SetXData(x);
    counting->SetYData(y);
    for (int i = 0; i < 1000; ++i) {
        // Even i gives +i, odd i gives -i: 0, -1, 2, -3, ..., so every value pushes one end
        // outwards and the range ends at -999 and 998 without a rescan.
        y->Add(i % 2 == 0 ? i : -i);  // a new extreme at every value
        x->Add(i);
    }
    EXPECT_EQ(counting->Rescans, 0);
    EXPECT_DOUBLE_EQ(counting->YValuesRange()->Start(), -999);
    EXPECT_DOUBLE_EQ(counting->YValuesRange()->Stop(), 998);
    // Index 999 held the minimum -999; setting it to 0 moves it inwards, and one rescan finds the
    // next minimum, -997 at index 997.
    y->SetValue(999, 0);  // the minimum moves inwards: now a rescan is due
    EXPECT_EQ(counting->Rescans, 1);
    EXPECT_DOUBLE_EQ(counting->YValuesRange()->Start(), -997);
}

TEST_F(SeriesTest, DeletingOrClearingMarksAFullRecalculation) {
    Append(1, 1);
    Append(2, 2);
    Paint();
    // The unary plus turns each captureless lambda into a plain function pointer, so both fit one
    // initializer list.
    for (auto change : {+[](TZyLiveVector* v) { v->Delete(0); }, +[](TZyLiveVector* v) { v->Clear(); }}) {
        change(XData);
        EXPECT_TRUE(Series->NeedsRanges());
        EXPECT_TRUE(Series->NeedsChildCalc());
        Paint();
        EXPECT_FALSE(Series->NeedsRanges());
    }
    // Delete(0) and then Clear leave XData empty, so no pair and no point remains.
    EXPECT_EQ(Series->PointsCount(), 0);
}

TEST_F(SeriesTest, InsertedValueMovesEveryLaterPoint) {
    for (int i = 0; i < 6; ++i) Append(i, i * i);
    Paint();
    YData->Insert(2, 100);
    XData->Insert(2, 1.5);
    // The pair inserted at index 2 shifts the later ones; each of the seven points is checked
    // below against its values.
    EXPECT_EQ(Series->PointsCount(), 7);
    for (int i = 0; i < 7; ++i) {
        const TPoint p = Series->Points()->GetValue(i);
        EXPECT_EQ(p.X, X()->RealToIntPosition(XData->GetValue(i))) << i;
        EXPECT_EQ(p.Y, Y()->RealToIntPosition(YData->GetValue(i))) << i;
    }
    EXPECT_DOUBLE_EQ(Series->YValuesRange()->Stop(), 100);
    EXPECT_EQ(Series->YMaxIndex(), 2);
}

TEST_F(SeriesTest, ValuesThatAreNotFiniteStayOutOfRangesAndBreakTheLine) {
    // The X value is the current point count, 0 to 4 as the loop goes.
    for (double y : {1.0, kNaN, 3.0, kInf, 2.0}) Append(static_cast<double>(Series->PointsCount()), y);
    Paint();
    // NaN and infinity are kept out, so Y covers 1..3 from the finite 1, 3 and 2.
    EXPECT_DOUBLE_EQ(Series->YValuesRange()->Start(), 1);
    EXPECT_DOUBLE_EQ(Series->YValuesRange()->Stop(), 3);
    EXPECT_TRUE(IsGapPoint(Series->Points()->GetValue(1)));
    EXPECT_TRUE(IsGapPoint(Series->Points()->GetValue(3)));
    EXPECT_FALSE(IsGapPoint(Series->Points()->GetValue(4)));
    // The two gap points split five points into three runs: {0}, {2} and {4}.
    EXPECT_EQ(FindPointRuns(Series->Points()->GetPointer(0), 5).size(), 3u);
}

TEST_F(SeriesTest, AllNaNDataDrawsNothingAndSettles) {
    Graph->SetDataColor(clWhite);
    Series->LineStyle()->SetColor(clRed);
    Series->AreaStyle()->SetVisible(true);
    for (int i = 0; i < 20; ++i) Append(kNaN, kNaN);
    // After four paints nothing is pending and the series needs no points, so all-NaN data does
    // not keep asking for passes.
    for (int round = 0; round < 4; ++round) Paint();
    EXPECT_FALSE(PaintPending(Graph));
    EXPECT_FALSE(Series->NeedsPoints());
    const TRect data = Data();
    const Picture picture(Form.get());
    // The one-pixel border of the plot is skipped; every inner pixel must keep the white plot
    // colour.
    for (int x = data.Left + 1; x < data.Right - 1; ++x)
        for (int y = data.Top + 1; y < data.Bottom - 1; ++y) ASSERT_EQ(picture.At(x, y), clWhite) << x << "," << y;
}

TEST_F(SeriesTest, AxisAssignedAfterANonLiveVectorRegistersNeitherRangeNorListener) {
    auto* plainX = new TZyRealVector(Form.get());
    auto* lone = new TZySeries(Form.get());
    lone->SetXData(plainX);
    lone->SetXAxis(X());
    // Bound to a non-live vector, the series's X range does not join the axis's range list.
    EXPECT_LT(X()->ValuesRanges()->IndexOf(lone->XValuesRange()), 0);
    auto* liveX = new TZyLiveVector(Form.get());
    auto* other = new TZySeries(Form.get());
    other->SetXData(liveX);
    other->SetXAxis(X());
    // With a live vector the same order of calls does register the range.
    EXPECT_GE(X()->ValuesRanges()->IndexOf(other->XValuesRange()), 0);
    EXPECT_EQ(liveX->ChangedList()->Count(), 0);
}

// Ends whose difference overflows a double: the values at the ends still lie on the plot's edges,
// and the exponent label keeps inside the axis.
TEST_F(SeriesTest, ValuesNearTheLargestDoubleLieOnThePlot) {
    // From -1e308 to 1e308 the span is 2e308, beyond the largest double of about 1.8e308.
    const double big = 1e308;
    Append(0, -big);
    Append(1, 0);
    Append(2, big);
    Append(3, 5);
    Paint();
    Paint();
    ASSERT_EQ(Y()->GetStart(), -big);
    ASSERT_EQ(Y()->GetStop(), big);
    // The minimum lies on the bottom edge, Y equal to the axis length, and the maximum on the top
    // edge, Y = 0.
    EXPECT_EQ(Series->Points()->GetValue(0).Y, Y()->AxisLength());
    EXPECT_EQ(Series->Points()->GetValue(2).Y, 0);
    ASSERT_TRUE(Y()->ShowExponent());
    const TZyCaptionRec& exponent = Y()->ScaleLabels().back();
    // The exponent label, the last scale label, starts at or after 0 and ends within the axis
    // width.
    EXPECT_GE(exponent.X, 0);
    EXPECT_LE(exponent.X + exponent.Width, Y()->Width());
}

TEST_F(SeriesTest, DestroyedAxisLeavesNoRangeCallingIt) {
    Append(1, 1);
    TRange* range = Series->XValuesRange();
    ASSERT_TRUE(range->OnChanged);
    // Freeing the axis clears the series's reference and unhooks the range's OnChanged, so later
    // range changes call into nothing freed.
    X()->Free();
    EXPECT_EQ(Series->XAxis(), nullptr);
    EXPECT_FALSE(range->OnChanged);
    Append(50, 50);  // widens the range; nobody may be called
    Paint();
}

TEST_F(SeriesTest, DestroyedVectorIsForgottenAcrossOwners) {
    ComponentPtr<TForm> dataForm{new TForm(nullptr)};
    auto* foreign = new TZyLiveVector(dataForm.get());
    foreign->Add(1);
    foreign->Add(2);
    Series->SetXData(foreign);
    // Destroying the other form frees the vector; the series drops its reference and its points,
    // and the paint after it must cope.
    dataForm.reset();
    EXPECT_EQ(Series->XData(), nullptr);
    EXPECT_EQ(Series->PointsCount(), 0);
    Paint();
}

TEST_F(SeriesTest, SeriesLeavesExactlyTheListItJoined) {
    ComponentPtr<TForm> other{new TForm(nullptr)};
    other->SetBounds(0, 0, 400, 300);
    auto* graph2 = new TZy2DGraph(other.get());
    graph2->SetParent(other.get());
    other->Show();
    Paint();
    ASSERT_FALSE(Graph->NeedsCalculate());
    // Putting the series on another graph's X axis moves it from one series list to the other and
    // marks the old graph for recalculation.
    Series->SetXAxis(graph2->PrimaryXAxis());
    EXPECT_LT(Graph->GetSeriesList()->IndexOf(Series), 0);
    EXPECT_GE(graph2->GetSeriesList()->IndexOf(Series), 0);
    EXPECT_TRUE(Graph->NeedsCalculate());  // the old graph lost a series
    Series->Free();
    // Freeing the series empties the list it joined last.
    EXPECT_EQ(graph2->GetSeriesList()->Count(), 0);
    Paint();
}

// A vector of each kind holding Values: a plain one never tells of changes, a dataset vector
// loads its values from a table it shares with Owner's other components.
TZyCustomRealVector* VectorOfKind(TComponent* Owner, const std::string& Kind, const std::vector<double>& Values) {
    // The dataset branch builds table, data source and DB vector, and opens the table only after
    // the vector is bound to field V.
    if (Kind == "dataset") {
        auto* data = new TMemDataSet(Owner);
        data->AddField("V", ftFloat);
        for (double v : Values) data->AppendRecord({v});
        auto* source = new TDataSource(Owner);
        source->SetDataSet(data);
        auto* vector = new TZyDBVector(Owner);
        vector->SetDataSource(source);
        vector->SetDataField("V");
        data->Open();
        return vector;
    }
    // A "live" vector or, for any other kind, a plain one.
    auto* vector = Kind == "live" ? new TZyLiveVector(Owner) : new TZyRealVector(Owner);
    for (double v : Values) vector->Add(v);
    return vector;
}

// A series put on another graph's axis takes its range there at once, for every kind of vector;
// the axis it left unites the ranges of the series that stay.
TEST_F(SeriesTest, AxisChangeMovesTheRangeToTheNewAxis) {
    for (const char* kind : {"plain", "live", "dataset"}) {
        for (const bool xSide : {true, false}) {
            SCOPED_TRACE(std::string(kind) + (xSide ? " X" : " Y"));
            ComponentPtr<TForm> other{new TForm(nullptr)};
            other->SetBounds(0, 0, 400, 300);
            auto* graph2 = new TZy2DGraph(other.get());
            graph2->SetParent(other.get());
            other->Show();
            Append(0, 0);
            // With the appended (0, 0) and (10, 10) the staying series spans 0..10 on both axes.
            Append(10, 10);  // the series that stays
            auto* moved = new TZyLineSeries(Form.get());
            moved->SetXData(VectorOfKind(Form.get(), kind, {0, 250, 500}));
            moved->SetYData(VectorOfKind(Form.get(), kind, {0, 500, 250}));
            Paint();
            TZyAxis* oldAxis = xSide ? X() : Y();
            ASSERT_GE(oldAxis->GetStop(), 500.0);
            TZyAxis* newAxis = xSide ? graph2->PrimaryXAxis() : graph2->PrimaryYAxis();
            if (xSide) moved->SetXAxis(newAxis);
            else moved->SetYAxis(newAxis);
            // Right after the move, before any paint, the new axis's range reaches 500 and the old
            // one shrinks to the staying series's 10.
            EXPECT_EQ(newAxis->ValuesRange()->Stop(), 500.0);
            EXPECT_EQ(oldAxis->ValuesRange()->Stop(), 10.0);
            Paint();
            EXPECT_GE(newAxis->GetStop(), 500.0);
            EXPECT_LT(oldAxis->GetStop(), 500.0);
            // The moved series, the other form and the fixture's values are cleared so the next
            // round starts from empty vectors.
            moved->Free();
            other.reset();
            XData->Clear();
            YData->Clear();
            Paint();
        }
    }
}

TEST_F(SeriesTest, LineSeriesOfAGraphWhoseAxisBelongsToAnotherGraphJoinsThatOne) {
    auto* second = new TZy2DGraph(Form.get());
    second->SetParent(Form.get());
    Paint();
    ASSERT_EQ(second->PrimaryXAxis(), X());  // found, not made
    auto* series = new TZyLineSeries(Form.get());
    // A new series joins the graph that owns that axis, not the second graph, and leaves its list
    // when freed.
    EXPECT_EQ(series->DrawingWorld(), Graph->DrawingWorld());
    EXPECT_GE(Graph->GetSeriesList()->IndexOf(series), 0);
    EXPECT_LT(second->GetSeriesList()->IndexOf(series), 0);
    series->Free();
    EXPECT_LT(Graph->GetSeriesList()->IndexOf(series), 0);
    second->Free();
    Paint();
}

TEST_F(SeriesTest, GraphGoesBeforeItsSeries) {
    Append(1, 1);
    Graph->Free();
    // Freeing the graph first clears the series's drawing world; the appends and Modified after it
    // must not reach the freed graph.
    EXPECT_EQ(Series->DrawingWorld(), nullptr);
    Append(2, 2);
    Series->Modified();
}

TEST_F(SeriesTest, ChildrenRecalculateAndGoWithTheirParent) {
    auto* child = new ProbeChild(Form.get());
    child->SetName("Child1");
    child->SetParentSeries(Series);
    EXPECT_EQ(Series->Childs()->Count(), 1);
    // A child series is held by its parent and never enters the graph's series list.
    EXPECT_LT(Graph->GetSeriesList()->IndexOf(child), 0);
    Append(1, 1);
    Append(2, 3);
    Paint();
    EXPECT_GE(child->Calculations, 1);
    EXPECT_GE(child->Lines, 1);
    child->Throws = true;
    Series->RangesModified();
    // The child's EMathError reaches the caller, and the child-calculation flag is cleared all the
    // same.
    EXPECT_THROW(Series->RecalculateChilds(), EMathError);
    EXPECT_FALSE(Series->NeedsChildCalc());
    Series->Free();
    // Freeing the parent also frees its child, which the form can no longer find by name.
    EXPECT_EQ(Form->FindComponent("Child1"), nullptr);
}

TEST_F(SeriesTest, FindPointTakesTheLastHitWithinTolerance) {
    Append(10, 10);
    // Two equal points: FindPoint returns the later index, 1.
    Append(10, 10);
    Append(90, 90);
    Paint();
    Paint();
    const TPoint p = Series->Points()->GetValue(0);
    const TRect data = Data();
    EXPECT_EQ(Series->FindPoint(data.Left + p.X, data.Top + p.Y, 0), 1);
    // Three pixels off, a tolerance of 2 misses and a tolerance of 3 hits.
    EXPECT_EQ(Series->FindPoint(data.Left + p.X + 3, data.Top + p.Y, 2), -1);
    EXPECT_EQ(Series->FindPoint(data.Left + p.X + 3, data.Top + p.Y, 3), 1);
    // Points are relative to the plot area; RealToIntX adds the plot's left edge, and the way back
    // lands within one pixel's worth of value.
    EXPECT_EQ(Series->RealToIntX(10), data.Left + p.X);
    EXPECT_NEAR(Series->IntToRealX(Series->RealToIntX(10)), 10, X()->ValuePerPixel());
}

TEST_F(SeriesTest, GraphAndSeriesComeBackFromAFormFile) {
    // Persistent values make the vectors store their data in the form text, which gives the two
    // points counted after loading.
    XData->SetPersistentValues(true);
    YData->SetPersistentValues(true);
    Append(1, 10);
    Append(2, 20);
    Series->LineStyle()->SetColor(clGreen);
    Series->AreaStyle()->SetVisible(true);
    Graph->SetDataColor(clYellow);
    Graph->SetCaption("Stored");
    Graph->SetShowTitle(true);
    Form->SetName("StoredForm");
    const std::string text = ObjectToText(Form.get());

    ComponentPtr<TForm> copy{new TForm(nullptr)};
    TextToObject(text, copy.get());
    auto* graph = dynamic_cast<TZy2DGraph*>(copy->FindComponent("Graph1"));
    auto* series = dynamic_cast<TZyLineSeries*>(copy->FindComponent("Series1"));
    auto* y = dynamic_cast<TZyLiveVector*>(copy->FindComponent("YVector"));
    auto* x = dynamic_cast<TZyLiveVector*>(copy->FindComponent("XVector"));
    ASSERT_NE(graph, nullptr);
    ASSERT_NE(series, nullptr);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(graph->PrimaryXAxis(), copy->FindComponent("XAxis1"));
    EXPECT_EQ(series->XAxis(), graph->PrimaryXAxis());
    EXPECT_EQ(series->YData(), y);
    EXPECT_EQ(series->DrawingWorld(), graph->DrawingWorld());
    EXPECT_GE(graph->GetSeriesList()->IndexOf(series), 0);
    EXPECT_EQ(series->LineStyle()->Color(), clGreen);
    EXPECT_TRUE(series->AreaStyle()->Visible());
    EXPECT_EQ(graph->DataColor(), clYellow);
    EXPECT_EQ(graph->TitleLabel()->Caption(), "Stored");
    // The listeners came back with the references: live changes are followed.
    copy->Show();
    Application()->ProcessMessages();
    EXPECT_EQ(series->PointsCount(), 2);
    y->Add(70);
    x->Add(3);
    // The Y value then the X value make the third pair, which the series follows through the
    // restored listeners.
    EXPECT_EQ(series->PointsCount(), 3);
    EXPECT_DOUBLE_EQ(series->YValuesRange()->Stop(), 70);
}

TEST(SeriesDesignTest, EmptyVectorGetsRisingSampleValuesAtDesignTime) {
    ComponentPtr<TForm> form{new TForm(nullptr)};
    form->SetDesigning(true);
    auto* x = new TZyRealVector(form.get());
    auto* filled = new TZyRealVector(form.get());
    filled->Add(42);
    auto* series = new TZySeries(form.get());
    series->SetXData(x);
    series->SetYData(filled);
    // At design time the empty X vector got ten sample values, the i-th within [10i, 10i + 10), so
    // 0 to 10, 10 to 20 and so on; the filled Y vector keeps its single 42.
    ASSERT_EQ(x->Count(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_GE(x->GetValue(i), 10.0 * i);
        EXPECT_LT(x->GetValue(i), 10.0 * i + 10.0);
    }
    EXPECT_EQ(filled->Count(), 1);
}

TEST(SeriesDesignTest, MovingASeriesInTheFormReordersTheGraphWithinATick) {
    // The manual clock lets the test move time forward by hand.
    ManualClockGuard clock;
    ComponentPtr<TForm> form{new TForm(nullptr)};
    form->SetDesigning(true);
    auto* graph = new TZy2DGraph(form.get());
    graph->SetParent(form.get());
    form->Show();
    Application()->ProcessMessages();
    auto* a = new TZyLineSeries(form.get());
    auto* b = new TZyLineSeries(form.get());
    Application()->ProcessMessages();
    EXPECT_FALSE(graph->NeedsCalculate());
    // Moves b before a in the form; the graph notices only once the clock moves 100 units on, and
    // reorders its series list when messages are processed.
    b->SetComponentIndex(a->ComponentIndex());
    AdvanceClock(100);
    EXPECT_TRUE(graph->NeedsCalculate());
    Application()->ProcessMessages();
    EXPECT_EQ(graph->GetSeriesList()->Snapshot(), (std::vector<TZySeries*>{b, a}));
}

}  // namespace
