// The bar series: bar counts, ranges that hold 0, the painted bars (flat, 3-D, side by side,
// stacked, horizontal, logarithmic), hit testing on normal and twisted axes, series and axes that
// go away, the options' effect on ranges and legend, and the settings keys and form file.

#include "plot/ZyBarSeries.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/ZyLargeIni.h"
#include "platform/classes/streaming.h"
#include "tests/plot/data_series_fixture.h"

namespace {

class BarSeriesTest : public DataSeriesTest {
protected:
    BarSeriesTest() {
        Graph->SetDataColor(clWhite);
        Paint();
    }
    TZyLiveVector* VectorOf(const std::vector<double>& Values) {
        auto* v = new TZyLiveVector(Form.get());
        for (double value : Values) v->Add(value);
        return v;
    }
    TZyBarSeries* Bars(const std::vector<double>& Edges, const std::vector<double>& Values, bool Horizontal = false) {
        auto* s = new TZyBarSeries(Form.get());
        s->SetBarHorizontal(Horizontal);
        s->SetXData(VectorOf(Horizontal ? Values : Edges));
        s->SetYData(VectorOf(Horizontal ? Edges : Values));
        s->LineStyle()->SetColor(clBlack);
        s->AreaStyle()->SetColor(clRed);
        s->AreaStyle()->SetVisible(true);
        return s;
    }
    TColor At(const TZySeries* S, double X, double Y) const {
        const TPoint p = PixelOf(S, X, Y);
        return Picture(Form.get()).At(p.X, p.Y);
    }
};

TEST_F(BarSeriesTest, BarCountIsBoundByEdgesAndValuesAndNeverNegative) {
    struct Case {
        std::vector<double> Edges, Values;
        int Bars;
    };
    const Case cases[] = {
        {{0, 1, 2}, {5, 7, 1, 1, 1}, 2},
        {{0, 1, 2, 3, 4}, {5, 7, 1}, 3},
        {{}, {5, 7}, 0},
        {{0}, {}, 0},
    };
    for (const Case& c : cases) {
        TZyBarSeries* s = Bars(c.Edges, c.Values);
        Paint();
        EXPECT_EQ(s->PointsCount(), c.Bars) << c.Edges.size() << " edges, " << c.Values.size() << " values";
    }
}

TEST_F(BarSeriesTest, RangesHoldZeroOnTheValueAxis) {
    struct Case {
        std::vector<double> Edges, Values;
        bool Horizontal;
        double EdgeLow, EdgeHigh, ValueLow, ValueHigh;
    };
    const Case cases[] = {
        {{0, 1, 2}, {5, 7}, false, 0, 2, 0, 7},
        {{2, 3, 4}, {-3, 4}, false, 2, 4, -3, 4},
        {{2, 3, 4}, {3, 4}, true, 2, 4, 0, 4},
        {{1, 2}, {-2}, true, 1, 2, -2, 0},
    };
    for (const Case& c : cases) {
        TZyBarSeries* s = Bars(c.Edges, c.Values, c.Horizontal);
        Paint();
        const TRange* edges = c.Horizontal ? s->YValuesRange() : s->XValuesRange();
        const TRange* values = c.Horizontal ? s->XValuesRange() : s->YValuesRange();
        EXPECT_DOUBLE_EQ(edges->Start(), c.EdgeLow);
        EXPECT_DOUBLE_EQ(edges->Stop(), c.EdgeHigh);
        EXPECT_DOUBLE_EQ(values->Start(), c.ValueLow);
        EXPECT_DOUBLE_EQ(values->Stop(), c.ValueHigh);
        s->Free();
    }
}

TEST_F(BarSeriesTest, VerticalAndHorizontalBarsCoverTheirSlotFromZero) {
    FixAxis(Y(), -5, 10);
    TZyBarSeries* up = Bars({1, 3, 5}, {6, -4});
    Paint();
    EXPECT_EQ(At(up, 2, 3), clRed);
    EXPECT_EQ(At(up, 2, 6.5), clWhite);
    EXPECT_EQ(At(up, 2, -1), clWhite);
    EXPECT_EQ(At(up, 4, -3), clRed);  // hangs down from 0
    EXPECT_EQ(At(up, 4, 1), clWhite);
    EXPECT_EQ(At(up, 6, 3), clWhite);
    up->Free();

    TZyBarSeries* across = Bars({6, 8}, {4}, true);
    Paint();
    EXPECT_EQ(At(across, 2, 7), clRed);
    EXPECT_EQ(At(across, 4.5, 7), clWhite);
    EXPECT_EQ(At(across, 2, 8.5), clWhite);
}

TEST_F(BarSeriesTest, ShiftedSeriesShareTheSlotInOwnerOrderWithTheLargestGap) {
    TZyLiveVector* edges = Vector({0, 4, 8});
    auto shifted = [&](TColor Color) {
        auto* s = new TZyBarSeries(Form.get());
        s->SetXData(edges);
        s->SetYData(Vector({6, 6}));
        s->SetShiftOverlays(true);
        s->LineStyle()->SetColor(Color);
        s->AreaStyle()->SetColor(Color);
        s->AreaStyle()->SetVisible(true);
        return s;
    };
    TZyBarSeries* left = shifted(clRed);
    TZyBarSeries* right = shifted(clBlue);
    Paint();
    EXPECT_EQ(At(left, 1, 3), clRed);
    EXPECT_EQ(At(left, 3, 3), clBlue);
    EXPECT_EQ(At(left, 5, 3), clRed);

    // 20 % of half the slot on either side: 0.4 of 4 units; both series take it.
    right->SetBarsGapPercent(20);
    Paint();
    EXPECT_EQ(At(left, 0.2, 3), clWhite);
    EXPECT_EQ(At(left, 0.6, 3), clRed);
    EXPECT_EQ(At(left, 3.8, 3), clWhite);
    EXPECT_EQ(At(left, 3.4, 3), clBlue);
}

TEST_F(BarSeriesTest, StackedBarsStandOnTheSeriesBeforeEvenWhereItIsShorter) {
    TZyBarSeries* bottom = Bars({0, 2, 4, 6}, {3, 1});
    TZyBarSeries* top = Bars({0, 2, 4, 6}, {2, 2, 2});
    bottom->SetStackOverlays(true);
    top->SetStackOverlays(true);
    top->AreaStyle()->SetColor(clBlue);
    ExceptionCounter errors;
    Application()->OnException = TExceptionEvent(&errors, &ExceptionCounter::Report);
    Paint();
    EXPECT_EQ(errors.Count, 0);
    ASSERT_EQ(top->StackSeries().size(), 1u);
    EXPECT_DOUBLE_EQ(top->YValuesRange()->Stop(), 5);
    EXPECT_DOUBLE_EQ(top->GetY(0), 5);
    EXPECT_EQ(At(top, 1, 2), clRed);
    EXPECT_EQ(At(top, 1, 4), clBlue);
    EXPECT_EQ(At(top, 1, 5.5), clWhite);
    // Beyond the shorter series the bar stands on 0.
    EXPECT_DOUBLE_EQ(top->GetY(2), 2);
    EXPECT_EQ(At(top, 5, 1), clBlue);
    EXPECT_EQ(At(top, 5, 2.5), clWhite);

    // A value changed below lifts the bar above.
    static_cast<TZyLiveVector*>(bottom->YData())->SetValue(0, 4);
    Paint();
    EXPECT_DOUBLE_EQ(top->GetY(0), 6);
    EXPECT_DOUBLE_EQ(top->YValuesRange()->Stop(), 6);
    EXPECT_EQ(At(top, 1, 5.5), clBlue);

    // A freed member leaves the stack at once; the bar then stands on 0.
    bottom->Free();
    EXPECT_TRUE(top->StackSeries().empty());
    Paint();
    EXPECT_EQ(errors.Count, 0);
    EXPECT_EQ(At(top, 1, 1), clBlue);
    EXPECT_EQ(At(top, 1, 3), clWhite);
}

// Values deleted or inserted below, an edge taken away, values cleared, freed or replaced: the bars
// stacked above rescan their ranges and move with them at the next paint.
TEST_F(BarSeriesTest, DeletionsAndInsertionsBelowMoveTheStackAbove) {
    struct Case {
        const char* Name;
        std::function<void(TZyBarSeries* Below)> Change;
        double TopStop;         // of the upper series' value range
        double ProbeX, ProbeY;  // a value pair the change turns blue or white
        TColor ProbeColour;
    };
    auto edges = [](TZyBarSeries* s) { return static_cast<TZyLiveVector*>(s->XData()); };
    auto values = [](TZyBarSeries* s) { return static_cast<TZyLiveVector*>(s->YData()); };
    const Case cases[] = {
        {"DeletedValue", [&](TZyBarSeries* s) { values(s)->Delete(0); }, 3, 1, 4, clWhite},
        {"InsertedValue", [&](TZyBarSeries* s) { values(s)->Insert(0, 4); }, 6, 1, 5.5, clBlue},
        {"DeletedEdge", [&](TZyBarSeries* s) { edges(s)->Delete(3); }, 5, 5, 2.5, clWhite},
        {"ClearedValues", [&](TZyBarSeries* s) { values(s)->Clear(); }, 2, 1, 2.5, clWhite},
        {"FreedValues", [&](TZyBarSeries* s) { values(s)->Free(); }, 2, 1, 2.5, clWhite},
        {"OtherValues",
         [&](TZyBarSeries* s) {
             s->SetYData(VectorOf({1, 1, 1}));
         },
         3, 1, 4, clWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TZyBarSeries* bottom = Bars({0, 2, 4, 6}, {3, 1, 1});
        TZyBarSeries* top = Bars({0, 2, 4, 6}, {2, 2, 2});
        bottom->SetStackOverlays(true);
        top->SetStackOverlays(true);
        top->AreaStyle()->SetColor(clBlue);
        Paint();
        ASSERT_DOUBLE_EQ(top->YValuesRange()->Stop(), 5);
        c.Change(bottom);
        EXPECT_TRUE(top->NeedsRanges());
        EXPECT_TRUE(top->NeedsPoints());
        Paint();
        EXPECT_DOUBLE_EQ(top->YValuesRange()->Stop(), c.TopStop);
        EXPECT_EQ(At(top, c.ProbeX, c.ProbeY), c.ProbeColour);
        top->Free();
        bottom->Free();
    }
}

// A member of the stack whose values show on another axis: the bar above stands on the sum of the
// raw values below, placed on its own value axis, and its range holds that sum.
TEST_F(BarSeriesTest, StackMemberOnAnotherValueAxisAddsItsRawValues) {
    auto* percent = new TZyAxis(Form.get());
    percent->SetPosition(AxRightPos);
    percent->SetParent(Graph);
    FixAxis(percent, 0, 100);
    TZyBarSeries* bottom = Bars({0, 2}, {3});
    bottom->SetYAxis(percent);
    TZyBarSeries* top = Bars({0, 2}, {2});
    bottom->SetStackOverlays(true);
    top->SetStackOverlays(true);
    top->AreaStyle()->SetColor(clBlue);
    Paint();
    ASSERT_EQ(top->StackSeries().size(), 1u);
    EXPECT_DOUBLE_EQ(top->YValuesRange()->Stop(), 5);
    EXPECT_EQ(At(top, 1, 4), clBlue);
    EXPECT_EQ(At(top, 1, 2), clWhite);  // not down to the bar below, which ends at 3 of 100
    EXPECT_EQ(At(top, 1, 0.1), clRed);
}

TEST_F(BarSeriesTest, ThreeDBlocksShadeTopAndSideFromTheAreaColour) {
    TZyBarSeries* s = Bars({1, 4, 7}, {5, 5});
    s->AreaStyle()->SetColor(RGB(200, 100, 0));
    s->SetShowAs3D(true);
    Paint();
    // The ranges make room for the depth of the bars after the first: 3 * (50 / 400) above the
    // value, 3 * (50 / 240) right of the last edge.
    EXPECT_DOUBLE_EQ(s->YValuesRange()->Stop(), 5.375);
    EXPECT_DOUBLE_EQ(s->XValuesRange()->Stop(), 7.625);
    const TPoint front = PixelOf(s, 2.5, 2.5);
    const TPoint top = PixelOf(s, 2.5, 5);
    const TPoint side = PixelOf(s, 4, 2.5);
    const Picture shot(Form.get());
    EXPECT_EQ(shot.At(front.X, front.Y), RGB(200, 100, 0));
    EXPECT_EQ(shot.At(top.X + 3, top.Y - 3), RGB(255, 130, 0));  // 200 -> 260, at most 255
    // The first block is drawn last: its side covers the front of the second.
    EXPECT_EQ(shot.At(side.X + 3, side.Y), RGB(120, 60, 0));
}

TEST_F(BarSeriesTest, FindPointTestsTheSlotOnNormalAndTwistedAxes) {
    struct Case {
        bool Horizontal, Twisted;
    };
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "horizontal " << c.Horizontal << ", twisted " << c.Twisted);
        X()->SetTwisted(c.Twisted);
        Y()->SetTwisted(c.Twisted);
        TZyBarSeries* s = Bars({1, 3, 5}, {4, 8}, c.Horizontal);
        Paint();
        auto find = [&](double Edge, double Value) {
            const TPoint p = c.Horizontal ? PixelOf(s, Value, Edge) : PixelOf(s, Edge, Value);
            return s->FindPoint(p.X, p.Y, 2);
        };
        EXPECT_EQ(find(2, 4), 0);
        EXPECT_EQ(find(4, 8), 1);  // the last bar
        EXPECT_EQ(find(4, 6), -1);
        EXPECT_EQ(find(6, 8), -1);
        s->Free();
    }
}

TEST_F(BarSeriesTest, MissingOrRemovedAxisDrawsNothingAndClosesTheBracket) {
    TZyBarSeries* s = Bars({1, 3}, {5});
    ExceptionCounter errors;
    Application()->OnException = TExceptionEvent(&errors, &ExceptionCounter::Report);
    Paint();
    const TPoint inside = PixelOf(s, 2, 2);
    EXPECT_EQ(Picture(Form.get()).At(inside.X, inside.Y), clRed);
    s->SetYAxis(nullptr);
    Graph->Invalidate();
    Paint();
    EXPECT_EQ(Picture(Form.get()).At(inside.X, inside.Y), clWhite);
    s->SetYAxis(Y());
    Paint();
    EXPECT_EQ(Picture(Form.get()).At(inside.X, inside.Y), clRed);

    TZyAxis* x = X();
    x->Free();
    EXPECT_EQ(s->XAxis(), nullptr);
    s->DrawLine();
    Graph->Invalidate();
    Paint();
    EXPECT_EQ(errors.Count, 0);
    EXPECT_TRUE(Graph->NotUpdating());
    EXPECT_EQ(Picture(Form.get()).At(inside.X, inside.Y), clWhite);
}

TEST_F(BarSeriesTest, OptionsAndVisibilityMarkRangesAndTellTheLegend) {
    TZyBarSeries* s = Bars({0, 2}, {5});
    Paint();
    using Setter = void (*)(TZyBarSeries*);
    const Setter setters[] = {
        [](TZyBarSeries* b) { b->SetShowAs3D(true); },
        [](TZyBarSeries* b) { b->SetBarHorizontal(true); },
        [](TZyBarSeries* b) { b->SetShiftOverlays(true); },
        [](TZyBarSeries* b) { b->SetStackOverlays(true); },
        [](TZyBarSeries* b) { b->Set3DDepthPercent(80); },
        [](TZyBarSeries* b) { b->SetBarsGapPercent(10); },
        [](TZyBarSeries* b) {
            b->LineStyle()->SetVisible(false);
            b->AreaStyle()->SetVisible(false);
        },
    };
    for (Setter set : setters) {
        set(s);
        EXPECT_TRUE(s->NeedsRanges());
        Paint();
        EXPECT_FALSE(s->NeedsRanges());
    }
    EXPECT_FALSE(s->ShiftOverlays());  // stacking cleared it
}

TEST_F(BarSeriesTest, BarsOnALogarithmicAxisRiseFromItsLowEnd) {
    Y()->SetScaling(AxLog);
    FixAxis(Y(), 1, 1000);
    TZyBarSeries* s = Bars({1, 3, 5}, {10, 500});
    ExceptionCounter errors;
    Application()->OnException = TExceptionEvent(&errors, &ExceptionCounter::Report);
    Paint();
    EXPECT_EQ(errors.Count, 0);
    EXPECT_EQ(At(s, 2, 2), clRed);
    EXPECT_EQ(At(s, 2, 50), clWhite);
    EXPECT_EQ(At(s, 4, 300), clRed);
}

// No pixel shows 0 on a logarithmic axis: there the range of the values leaves it out, so that a
// fixed start stays as it does with a line series, also while the bars have no values. On a linear
// axis the range holds 0 as before, and a change of scaling rescans.
TEST_F(BarSeriesTest, ValueRangeOnALogarithmicAxisLeavesOutZero) {
    struct Case {
        const char* Name;
        std::vector<double> Edges, Values;
    };
    const Case cases[] = {{"no bars", {}, {}}, {"two bars", {1, 10, 100}, {3, 20}}};
    for (const Case& c : cases) {
        X()->SetScaling(AxLog);
        X()->SetStopEnd(AxAutoRange);
        X()->SetStart(1E-10);
        TZyBarSeries* s = Bars(c.Edges, c.Values, true);
        Paint();
        Paint();
        EXPECT_EQ(X()->Start(), 1E-10) << c.Name;
        if (!c.Values.empty()) {
            EXPECT_EQ(s->XValuesRange()->Start(), 3.0) << c.Name;
            X()->SetScaling(AxNormal);
            Paint();
            EXPECT_EQ(s->XValuesRange()->Start(), 0.0) << c.Name;
            X()->SetScaling(AxLogEE);
            Paint();
            EXPECT_EQ(s->XValuesRange()->Start(), 3.0) << c.Name;
        }
        s->Free();
    }
}

// A settings file turns the axis logarithmic after the bars exist, before their first scan: the
// ranges the bars hold until then are nothing such an axis takes in, on the edges' axis as on the
// values', so the fixed start stays.
TEST_F(BarSeriesTest, UnscannedBarsLeaveALogarithmicAxisItsFixedStart) {
    for (const bool horizontal : {false, true}) {
        for (const bool withBars : {false, true}) {
            SCOPED_TRACE(std::string(horizontal ? "values" : "edges") + (withBars ? ", two bars" : ", no bars"));
            FixAxis(X());
            TZyBarSeries* s = withBars ? Bars({1, 10, 100}, {3, 20}, horizontal) : Bars({}, {}, horizontal);
            X()->SetStopEnd(AxAutoRange);
            X()->SetStart(1E-10);
            X()->SetScaling(AxLog);
            Paint();
            Paint();
            EXPECT_EQ(X()->GetStart(), 1E-10);
            s->Free();
            X()->SetScaling(AxNormal);
        }
    }
}

// Of bars narrower than a pixel, only those reaching over a pixel's edge leave a column: here each
// column shows either a high or a low bar, as drawing them one by one does.
TEST_F(BarSeriesTest, ManyBarsLeaveTheColumnsOfTheBarsReachingOverAPixelEdge) {
    auto* edges = new TZyLiveVector(Form.get());
    auto* values = new TZyLiveVector(Form.get());
    const int n = 100000;
    for (int i = 0; i <= n; ++i) edges->Add(10.0 * i / n);
    // Alternating highs and lows.
    for (int i = 0; i < n; ++i) values->Add(i % 2 == 0 ? 8.0 : -1.0);
    FixAxis(Y(), -2, 10);
    auto* s = new TZyBarSeries(Form.get());
    s->SetXData(edges);
    s->SetYData(values);
    s->LineStyle()->SetColor(clRed);
    s->AreaStyle()->SetColor(clRed);
    s->AreaStyle()->SetVisible(true);
    Paint();
    EXPECT_EQ(s->PointsCount(), n);
    const Picture shot(Form.get());
    int highs = 0;
    int lows = 0;
    for (double x = 0.05; x < 10; x += 0.1) {
        const TPoint high = PixelOf(s, x, 7.5);
        const TPoint low = PixelOf(s, x, -0.5);
        const bool isHigh = shot.At(high.X, high.Y) == clRed;
        const bool isLow = shot.At(low.X, low.Y) == clRed;
        EXPECT_NE(isHigh, isLow) << x;
        highs += isHigh;
        lows += isLow;
    }
    EXPECT_GT(highs, 10);
    EXPECT_GT(lows, 10);
    const TPoint above = PixelOf(s, 5, 9);
    EXPECT_EQ(shot.At(above.X, above.Y), clWhite);
}

struct MergeCase {
    const char* Name;
    bool Horizontal;
    bool ThreeD;
    int PenWidth;
    TPenStyle PenStyle;
    bool Xored;
    bool Stacked;
};

class BarMergeTest : public BarSeriesTest, public ::testing::WithParamInterface<MergeCase> {
protected:
    // Bars of the case's look; hidden ones take no part in the picture.
    TZyBarSeries* Styled(TZyCustomRealVector* Edges, TZyCustomRealVector* Values) {
        const MergeCase& c = GetParam();
        auto* s = new TZyBarSeries(Form.get());
        s->SetBarHorizontal(c.Horizontal);
        s->SetShowAs3D(c.ThreeD);
        s->SetStackOverlays(c.Stacked);
        s->SetXData(c.Horizontal ? Values : Edges);
        s->SetYData(c.Horizontal ? Edges : Values);
        s->LineStyle()->SetColor(clBlack);
        s->LineStyle()->SetWidth(c.PenWidth);
        s->LineStyle()->SetStyle(c.PenStyle);
        s->AreaStyle()->SetColor(RGB(200, 120, 40));
        s->AreaStyle()->SetDrawXOred(c.Xored);
        s->AreaStyle()->SetVisible(true);
        return s;
    }
    static void Show(TZyBarSeries* S, bool Shown) {
        S->LineStyle()->SetVisible(Shown);
        S->AreaStyle()->SetVisible(Shown);
    }
    ::testing::AssertionResult SamePictures(const Picture& A, const Picture& B) const {
        for (int y = 0; y < Form->ClientHeight(); ++y)
            for (int x = 0; x < Form->ClientWidth(); ++x)
                if (A.At(x, y) != B.At(x, y)) return ::testing::AssertionFailure() << "differs at " << x << "," << y;
        return ::testing::AssertionSuccess();
    }
};

// Bars beyond the pixel columns give the picture of drawing every bar: the same bars split over
// series few enough to be drawn bar by bar, in the same order (3-D blocks go last to first). Most
// bars are narrower than a pixel, some are wide among them, edges run backwards here and there,
// values reach beyond the plot on both sides, and a second series may stand on the first.
TEST_P(BarMergeTest, GivesThePictureOfDrawingEveryBar) {
    const MergeCase& c = GetParam();
    const int n = 12000;
    const int chunk = 400;
    std::mt19937 random{7};
    std::uniform_real_distribution<double> narrow(0.0, 0.0016), value(-2.0, 11.5);
    std::vector<double> edges{-0.4}, values, below;
    for (int i = 0; i < n; ++i) {
        double step = narrow(random);
        if (i % 1500 == 700) step = 0.45;    // a wide bar among narrow ones
        if (i % 2900 == 1000) step = -0.05;  // an edge that runs back over its neighbours
        edges.push_back(edges.back() + step);
        values.push_back(i % 3000 < 40 ? 0.0 : value(random));
        below.push_back(value(random) / 4);
    }
    auto vectorOf = [&](const std::vector<double>& V, int First, int Count) {
        auto* v = new TZyLiveVector(Form.get());
        for (int k = First; k < First + Count; ++k) v->Add(V[static_cast<std::size_t>(k)]);
        return v;
    };
    // Stacked parts stand on parts of the same bars below, each pair on its own edge axis position.
    std::vector<TZyBarSeries*> parts;
    const int chunks = n / chunk;
    for (int k = 0; k < chunks; ++k) {
        // 3-D blocks are drawn last to first: so are the parts, in their owner's order.
        const int first = (c.ThreeD ? chunks - 1 - k : k) * chunk;
        if (c.Stacked) Show(Styled(vectorOf(edges, first, chunk + 1), vectorOf(below, first, chunk)), false);
        parts.push_back(Styled(vectorOf(edges, first, chunk + 1), vectorOf(values, first, chunk)));
    }
    TZyBarSeries* whole = nullptr;
    if (c.Stacked) Show(Styled(vectorOf(edges, 0, n + 1), vectorOf(below, 0, n)), false);
    whole = Styled(vectorOf(edges, 0, n + 1), vectorOf(values, 0, n));
    if (c.Stacked) {
        // The stacks below are hidden but still carry the bars: their values lift those above.
        ASSERT_FALSE(whole->StackSeries().empty());
    }
    for (TZyBarSeries* p : parts) Show(p, false);
    Paint();
    const Picture merged(Form.get());
    Show(whole, false);
    for (TZyBarSeries* p : parts) Show(p, true);
    Paint();
    EXPECT_TRUE(SamePictures(merged, Picture(Form.get())));
}

INSTANTIATE_TEST_SUITE_P(Looks, BarMergeTest,
                         ::testing::Values(MergeCase{"Vertical", false, false, 1, psSolid, false, false},
                                           MergeCase{"Horizontal", true, false, 0, psSolid, false, false},
                                           MergeCase{"ClearPen", false, false, 1, psClear, false, false},
                                           MergeCase{"DashedPen", false, false, 1, psDash, false, false},
                                           MergeCase{"WidePen", true, false, 3, psSolid, false, false},
                                           MergeCase{"Xored", false, false, 1, psSolid, true, false},
                                           MergeCase{"Blocks", false, true, 1, psSolid, false, false},
                                           MergeCase{"HorizontalBlocks", true, true, 1, psSolid, false, false}),
                         [](const ::testing::TestParamInfo<MergeCase>& info) { return std::string(info.param.Name); });

TEST_F(BarSeriesTest, SettingsKeysRoundTripAndAreTakenAsRead) {
    TZyBarSeries* s = Bars({0, 2}, {5});
    s->SetShowAs3D(true);
    s->SetBarHorizontal(true);
    s->SetShiftOverlays(true);
    s->Set3DDepthPercent(70.5);
    s->SetBarsGapPercent(12.25);
    TZyIniList ini;
    s->WriteToIni(&ini, "S");
    EXPECT_EQ(ini.ReadString("S", "DepthPercent", ""), "70.5");
    ini.WriteBool("S", "StackOverlays", true);

    auto* copy = new TZyBarSeries(Form.get());
    copy->ReadFromIni(&ini, "S");
    EXPECT_TRUE(copy->Show3DBars());
    EXPECT_TRUE(copy->BarHorizontal());
    EXPECT_TRUE(copy->ShiftOverlays());
    EXPECT_TRUE(copy->StackOverlays());  // both, as read
    EXPECT_DOUBLE_EQ(copy->DepthPercent(), 70.5);
    EXPECT_DOUBLE_EQ(copy->BarsGapPercent(), 12.25);
    EXPECT_TRUE(copy->NeedsRanges());
}

TEST_F(BarSeriesTest, FormFileKeepsTheOptions) {
    TZyBarSeries* s = Bars({0, 2}, {5});
    s->SetName("Bars1");
    s->SetStackOverlays(true);
    s->Set3DDepthPercent(30);
    Form->SetName("BarForm");
    const std::string text = ObjectToText(Form.get());

    ComponentPtr<TForm> copy{new TForm(nullptr)};
    TextToObject(text, copy.get());
    auto* read = dynamic_cast<TZyBarSeries*>(copy->FindComponent("Bars1"));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->StackOverlays());
    EXPECT_FALSE(read->Show3DBars());
    EXPECT_DOUBLE_EQ(read->DepthPercent(), 30);
    EXPECT_EQ(read->AreaStyle()->Color(), clRed);
}

TEST(BarSeriesDesignTest, EmptyEdgeVectorGetsTenBarsAtDesignTime) {
    ComponentPtr<TForm> form{new TForm(nullptr)};
    form->SetDesigning(true);
    auto* edges = new TZyRealVector(form.get());
    auto* s = new TZyBarSeries(form.get());
    s->SetXData(edges);
    ASSERT_EQ(edges->Count(), 11);
    for (int i = 0; i <= 10; ++i) EXPECT_DOUBLE_EQ(edges->GetValue(i), 10.0 * i);
}

}  // namespace
