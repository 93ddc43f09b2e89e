// The arrow series: tip pixels on every scaling, ranges to the tips, arrows on the screen, arrows
// merged once they outnumber the pixel columns, component vectors that come, go, run short or long
// and serve several roles, and the settings and form-file keys.

#include "plot/ZyArrowSeries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "platform/classes/application.h"
#include "platform/classes/streaming.h"
#include "tests/plot/data_series_fixture.h"

namespace {

class ArrowSeriesTest : public DataSeriesTest {
protected:
    // Arrows in red from (x, y) by (dx, dy).
    TZyArrowSeries* Arrows(TZyCustomRealVector* XData, TZyCustomRealVector* YData, TZyCustomRealVector* DX,
                           TZyCustomRealVector* DY) {
        auto* s = NewSeries<TZyArrowSeries>(XData, YData);
        s->LineStyle()->SetVisible(true);
        s->LineStyle()->SetColor(clRed);
        s->SetDX(DX);
        s->SetDY(DY);
        return s;
    }
    static int Pixels(double Value, const TZyAxis* Axis) {
        return static_cast<int>(std::nearbyint(Value / Axis->ValuePerPixel()));
    }
    bool IsRed(int X, int Y) const { return Picture(Form.get()).At(X, Y) == clRed; }
    ::testing::AssertionResult SamePictures(const Picture& A, const Picture& B) const {
        for (int y = 0; y < Form->ClientHeight(); ++y)
            for (int x = 0; x < Form->ClientWidth(); ++x)
                if (A.At(x, y) != B.At(x, y)) return ::testing::AssertionFailure() << "differs at " << x << "," << y;
        return ::testing::AssertionSuccess();
    }
};

struct TipCase {
    const char* Name;
    TZyAxScaling Scaling;
    bool Twisted;
};

class ArrowTipTest : public ArrowSeriesTest, public ::testing::WithParamInterface<TipCase> {};

// The tip is the point moved linearly by the components, plus dX right and plus dY up on the screen,
// whatever the scaling and direction of the axes.
TEST_P(ArrowTipTest, TipsAreFixedOnTheScreen) {
    const TipCase& c = GetParam();
    for (TZyAxis* axis : {X(), Y()}) {
        axis->SetScaling(c.Scaling);
        axis->SetTwisted(c.Twisted);
        FixAxis(axis, 1, 10);
    }
    auto* s = Arrows(Vector({2, 5}), Vector({3, 4}), Vector({1, -0.25}), Vector({0.5, -2}));
    Paint();
    ASSERT_EQ(s->ArrowEndX()->Count(), 2);
    ASSERT_EQ(s->ArrowEndY()->Count(), 2);
    const double dx[] = {1, -0.25};
    const double dy[] = {0.5, -2};
    for (int i = 0; i < 2; ++i) {
        const TPoint p = s->Points()->GetValue(i);
        EXPECT_EQ(s->ArrowEndX()->GetValue(i), p.X + Pixels(dx[i], X())) << i;
        EXPECT_EQ(s->ArrowEndY()->GetValue(i), p.Y - Pixels(dy[i], Y())) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Axes, ArrowTipTest,
                         ::testing::Values(TipCase{"Linear", AxNormal, false}, TipCase{"Twisted", AxNormal, true},
                                           TipCase{"Logarithmic", AxLog, false}),
                         [](const ::testing::TestParamInfo<TipCase>& info) { return std::string(info.param.Name); });

TEST_F(ArrowSeriesTest, RangesReachToTheTipsWhileArrowsShow) {
    auto* s = Arrows(Vector({5, 6}), Vector({5, 5}), Vector({-3, 0}), Vector({0, 1.5}));
    Paint();
    EXPECT_EQ(s->XValuesRange()->Start(), 2.0);
    EXPECT_EQ(s->XValuesRange()->Stop(), 6.0);
    EXPECT_EQ(s->YValuesRange()->Stop(), 6.5);
    EXPECT_EQ(s->GetDX(0), -3.0);

    // Hidden arrows count as zero-length: the ranges shrink at once.
    s->LineStyle()->SetVisible(false);
    EXPECT_TRUE(s->NeedsRanges());
    Paint();
    EXPECT_EQ(s->GetDX(0), 0.0);
    EXPECT_EQ(s->XValuesRange()->Start(), 5.0);
    EXPECT_EQ(s->YValuesRange()->Stop(), 5.0);

    s->LineStyle()->SetVisible(true);
    Paint();
    EXPECT_EQ(s->XValuesRange()->Start(), 2.0);
}

TEST_F(ArrowSeriesTest, ChangesWidenToTheTipAndMoveIt) {
    TZyLiveVector* dx = Vector({0, 0, 0});
    auto* s = Arrows(Vector({1, 5, 9}), Vector({5, 5, 5}), dx, nullptr);
    Paint();
    ASSERT_EQ(s->XValuesRange()->Stop(), 9.0);
    dx->SetValue(1, 6);
    EXPECT_EQ(s->XValuesRange()->Stop(), 11.0);
    EXPECT_EQ(s->XMaxIndex(), 1);
    EXPECT_EQ(s->ArrowEndX()->GetValue(1), s->Points()->GetValue(1).X + Pixels(6, X()));
    // The extreme moves back in: the range is scanned again.
    dx->SetValue(1, 0);
    EXPECT_EQ(s->XValuesRange()->Stop(), 9.0);
}

TEST_F(ArrowSeriesTest, ArrowsOnTheScreen) {
    Y()->SetTwisted(true);
    auto* s = Arrows(Vector({3, 7}), Vector({5, 5}), Vector({0, 0}), Vector({2, 0}));
    s->SetTipLength(0);
    Paint();
    const TPoint p = PixelOf(s, 3, 5);
    const int up = Pixels(2, Y());
    ASSERT_GT(up, 10);
    EXPECT_TRUE(IsRed(p.X, p.Y - up / 2));
    EXPECT_FALSE(IsRed(p.X, p.Y + up / 2));
    // A zero-length arrow is a single pixel at its point.
    const TPoint q = PixelOf(s, 7, 5);
    EXPECT_TRUE(IsRed(q.X, q.Y));
    EXPECT_FALSE(IsRed(q.X + 1, q.Y));
    EXPECT_FALSE(IsRed(q.X, q.Y - 1));

    s->LineStyle()->SetVisible(false);
    Paint();
    EXPECT_FALSE(IsRed(p.X, p.Y - up / 2));
    EXPECT_FALSE(IsRed(q.X, q.Y));
}

TEST_F(ArrowSeriesTest, HeadIsFilledInThePenColour) {
    auto* s = Arrows(Vector({2}), Vector({5}), Vector({6}), Vector({0}));
    s->SetTipLength(12);
    s->SetTipWidth(5);
    Paint();
    const TPoint p = PixelOf(s, 2, 5);
    const int tip = p.X + s->ArrowEndX()->GetValue(0) - s->Points()->GetValue(0).X;
    EXPECT_TRUE(IsRed(tip - 6, p.Y - 2));
    EXPECT_TRUE(IsRed(tip - 6, p.Y + 2));
    EXPECT_FALSE(IsRed(tip - 30, p.Y - 2));
}

// Arrows near the edge reach over the axes until both axes are zoomed in.
TEST_F(ArrowSeriesTest, ZoomedAxesCutArrowsAtThePlotRectangle) {
    auto* s = Arrows(Vector({9}), Vector({5}), Vector({3}), Vector({0}));
    s->SetTipLength(0);
    Paint();
    const int y = PixelOf(s, 9, 5).Y;
    const int beyond = Data().Right + 3;
    EXPECT_TRUE(IsRed(beyond, y));
    X()->ZoomIn(0, 10);
    Y()->ZoomIn(0, 10);
    Graph->Modified();
    Paint();
    ASSERT_EQ(PixelOf(s, 9, 5).Y, y);
    EXPECT_TRUE(IsRed(Data().Right - 3, y));
    EXPECT_FALSE(IsRed(beyond, y));
}

// Once arrows outnumber the pixel columns they are painted as the pixels they cover: a field in one
// series looks as the same field split over two series of the same pen, each few enough to draw
// its arrows one by one; arrows from one pixel pointing apart all show. Over the axes while not
// zoomed, cut at the plot once both axes are.
TEST_F(ArrowSeriesTest, FieldBeyondThePixelColumnsKeepsItsPicture) {
    const int half = Data().Width();
    std::mt19937 random{3};
    std::uniform_real_distribution<double> place(-0.5, 10.5), reach(-1.5, 1.5);
    std::array<TZyLiveVector*, 4> whole{}, first{}, second{};
    for (int k = 0; k < 4; ++k) {
        whole[k] = Vector({});
        first[k] = Vector({});
        second[k] = Vector({});
    }
    for (int i = 0; i < 2 * half; ++i) {
        const bool centre = i % 50 == 0;  // from the pixel of (5, 5), each its own way
        const double v[4] = {centre ? 5.0 : place(random), centre ? 5.0 : place(random), reach(random), reach(random)};
        for (int k = 0; k < 4; ++k) {
            whole[k]->Add(v[k]);
            (i < half ? first : second)[k]->Add(v[k]);
        }
    }
    auto* field = Arrows(whole[0], whole[1], whole[2], whole[3]);
    TZyArrowSeries* halves[] = {Arrows(first[0], first[1], first[2], first[3]),
                                Arrows(second[0], second[1], second[2], second[3])};
    auto show = [&](bool Whole) {
        field->LineStyle()->SetVisible(Whole);
        for (TZyArrowSeries* h : halves) h->LineStyle()->SetVisible(!Whole);
        Paint();
        return Picture(Form.get());
    };
    auto same = [this](const Picture& A, const Picture& B) { return SamePictures(A, B); };
    EXPECT_TRUE(same(show(true), show(false)));
    X()->ZoomIn(0, 10);
    Y()->ZoomIn(0, 10);
    Graph->Modified();
    EXPECT_TRUE(same(show(false), show(true)));
}

// The field keeps the picture of drawing every arrow through a new colour, a new pen and zooms,
// also where arrow heads of a shape met before cross an edge of the clip: the same arrows split
// over series few enough to be drawn one by one look the same at every step.
TEST_F(ArrowSeriesTest, FieldKeepsItsPictureThroughColourPenAndZoom) {
    const int count = 3 * Data().Width();
    const int part = Data().Width() / 2;
    std::mt19937 random{17};
    std::uniform_real_distribution<double> place(-1.5, 11.5), reach(-0.9, 0.9);
    std::vector<std::array<double, 2>> shapes;
    for (int k = 0; k < 40; ++k) shapes.push_back({reach(random), reach(random)});
    std::vector<std::array<double, 4>> arrows;
    for (int i = 0; i < count; ++i) {
        const auto& shape = shapes[static_cast<std::size_t>(i) % shapes.size()];
        arrows.push_back({place(random), place(random), shape[0], shape[1]});
    }
    auto seriesOf = [&](int First, int Count) {
        std::array<TZyLiveVector*, 4> v{Vector({}), Vector({}), Vector({}), Vector({})};
        for (int i = First; i < First + Count; ++i)
            for (int k = 0; k < 4; ++k) v[k]->Add(arrows[static_cast<std::size_t>(i)][k]);
        TZyArrowSeries* s = Arrows(v[0], v[1], v[2], v[3]);
        s->SetTipLength(9);
        s->SetTipWidth(4);
        return s;
    };
    TZyArrowSeries* field = seriesOf(0, count);
    std::vector<TZyArrowSeries*> parts;
    for (int first = 0; first < count; first += part) parts.push_back(seriesOf(first, std::min(part, count - first)));
    auto each = [&](auto Change) {
        Change(field);
        for (TZyArrowSeries* p : parts) Change(p);
    };
    auto show = [&](bool Whole) {
        field->LineStyle()->SetVisible(Whole);
        for (TZyArrowSeries* p : parts) p->LineStyle()->SetVisible(!Whole);
        Paint();
        return Picture(Form.get());
    };
    auto same = [this](const Picture& A, const Picture& B) { return SamePictures(A, B); };
    EXPECT_TRUE(same(show(true), show(false))) << "first paint";
    EXPECT_TRUE(same(show(true), show(false))) << "again";
    each([](TZyArrowSeries* s) { s->LineStyle()->SetColor(clBlue); });
    EXPECT_TRUE(same(show(true), show(false))) << "colour";
    each([](TZyArrowSeries* s) { s->LineStyle()->SetWidth(2); });
    EXPECT_TRUE(same(show(true), show(false))) << "pen";
    each([](TZyArrowSeries* s) { s->LineStyle()->SetStyle(psDot); });
    EXPECT_TRUE(same(show(true), show(false))) << "dotted pen";
    each([](TZyArrowSeries* s) { s->LineStyle()->SetStyle(psSolid); });
    each([](TZyArrowSeries* s) { s->LineStyle()->SetWidth(1); });
    for (const double zoom : {0.0, 0.7, 1.9}) {
        X()->ZoomIn(zoom, 10 - zoom / 2);
        Y()->ZoomIn(zoom / 3, 10 - zoom);
        Graph->Modified();
        EXPECT_TRUE(same(show(true), show(false))) << "zoom " << zoom;
        each([](TZyArrowSeries* s) { s->LineStyle()->SetColor(s->LineStyle()->Color() == clBlue ? clRed : clBlue); });
        EXPECT_TRUE(same(show(true), show(false))) << "colour after zoom " << zoom;
    }
}

// A pass converts points and tips in blocks straight from the vectors: the tips are those of
// converting the points one by one, with values that are not finite, huge or tiny, components
// shorter than the data, a hidden line, and logarithmic and twisted axes.
TEST_F(ArrowSeriesTest, PassInBlocksGivesTheTipsOfPointByPoint) {
    const double nan = std::nan("");
    const double inf = HUGE_VAL;
    std::mt19937 random{5};
    std::uniform_real_distribution<double> place(-1.0, 11.0), reach(-3.0, 3.0);
    TZyLiveVector* x = Vector({});
    TZyLiveVector* y = Vector({});
    TZyLiveVector* dx = Vector({});
    TZyLiveVector* dy = Vector({});
    for (int i = 0; i < 3000; ++i) {
        x->Add(i % 97 == 5 ? nan : place(random));
        y->Add(i % 89 == 3 ? inf : place(random));
        // Components far beyond the tip clamp, and below the smallest normal double.
        if (i < 2500) dx->Add(i % 13 == 0 ? nan : i % 101 == 7 ? 1e300 : reach(random));
        dy->Add(i % 17 == 0 ? -inf : i % 103 == 9 ? -1e300 : i % 107 == 11 ? 5e-324 : reach(random));
    }
    auto* s = Arrows(x, y, dx, dy);
    for (const bool odd : {false, true}) {
        X()->SetScaling(odd ? AxLog : AxNormal);
        Y()->SetTwisted(odd);
        s->LineStyle()->SetVisible(!odd);
        Paint();
        s->LineStyle()->SetVisible(true);
        s->Modified();
        for (const bool shown : {true, false}) {
            s->LineStyle()->SetVisible(shown);
            s->CalculatePoints();
            if (s->NeedsPoints()) s->CalculatePoints();  // the first pass rescanned the ranges
            ASSERT_FALSE(s->NeedsPoints());
            const std::vector<int> endX(s->ArrowEndX()->Values(), s->ArrowEndX()->Values() + s->PointsCount());
            const std::vector<int> endY(s->ArrowEndY()->Values(), s->ArrowEndY()->Values() + s->PointsCount());
            for (int i = 0; i < s->PointsCount(); ++i) {
                s->CalculatePoint(i);
                ASSERT_EQ(s->ArrowEndX()->GetValue(i), endX[static_cast<std::size_t>(i)]) << i;
                ASSERT_EQ(s->ArrowEndY()->GetValue(i), endY[static_cast<std::size_t>(i)]) << i;
            }
        }
    }
}

// The application's own Add never raises, whichever vector it fills first, and arrow vectors
// longer or shorter than the data are fine.
TEST_F(ArrowSeriesTest, ComponentsFilledBeforeOrBeyondTheData) {
    TZyLiveVector* x = Vector({});
    TZyLiveVector* y = Vector({});
    TZyLiveVector* d = Vector({});
    auto* s = Arrows(x, y, d, d);
    EXPECT_NO_THROW({
        for (int i = 0; i < 3; ++i) d->Add(1);
        x->Add(1);
        y->Add(2);
        d->Add(1);
        d->SetValue(2, 4);
        x->Add(3);
    });
    Paint();
    EXPECT_EQ(s->PointsCount(), 1);
    EXPECT_EQ(s->YValuesRange()->Stop(), 3.0);
    d->Clear();
    Paint();
    EXPECT_EQ(s->YValuesRange()->Stop(), 2.0);
    EXPECT_EQ(s->ArrowEndY()->GetValue(0), s->Points()->GetValue(0).Y);
}

struct SharedCase {
    const char* Name;
    bool SharedAsXData;
    bool SharedAsDY;
    bool XSide;  // the side that must keep following the shared vector
    double Stop;
};

class SharedArrowVectorTest : public ArrowSeriesTest, public ::testing::WithParamInterface<SharedCase> {};

TEST_P(SharedArrowVectorTest, VectorKeepsNotifyingForTheRolesThatStillUseIt) {
    const SharedCase& c = GetParam();
    TZyLiveVector* e = Vector({1});
    auto* s = Arrows(c.SharedAsXData ? e : Vector({6}), Vector({5}), e, c.SharedAsDY ? e : nullptr);
    Paint();
    s->SetDX(nullptr);
    e->SetValue(0, 4);
    const TRange* range = c.XSide ? s->XValuesRange() : s->YValuesRange();
    EXPECT_EQ(range->Stop(), c.Stop);
}

INSTANTIATE_TEST_SUITE_P(Roles, SharedArrowVectorTest,
                         ::testing::Values(SharedCase{"DataAndDX", true, false, true, 4},
                                           SharedCase{"DXAndDY", false, true, false, 9}),
                         [](const ::testing::TestParamInfo<SharedCase>& info) { return std::string(info.param.Name); });

TEST_F(ArrowSeriesTest, RunTimeAssignmentShowsTheArrowsAtTheNextPaint) {
    auto* s = Arrows(Vector({5}), Vector({5}), nullptr, nullptr);
    Paint();
    ASSERT_FALSE(Graph->NeedsCalculate());
    s->SetDY(Vector({2}));
    EXPECT_TRUE(Graph->NeedsCalculate());
    EXPECT_TRUE(s->NeedsRanges());
    Paint();
    EXPECT_EQ(s->YValuesRange()->Stop(), 7.0);
    const TPoint p = PixelOf(s, 5, 5);
    EXPECT_TRUE(IsRed(p.X, p.Y - Pixels(2, Y()) / 2));
}

TEST_F(ArrowSeriesTest, DestroyedComponentTakesItsRoomAlong) {
    TZyLiveVector* dy = Vector({2});
    auto* s = Arrows(Vector({5}), Vector({5}), dy, dy);
    Paint();
    ASSERT_EQ(s->YValuesRange()->Stop(), 7.0);
    dy->Free();
    EXPECT_EQ(s->dXData(), nullptr);
    EXPECT_EQ(s->dYData(), nullptr);
    Paint();
    EXPECT_EQ(s->YValuesRange()->Stop(), 5.0);
    EXPECT_EQ(s->ArrowEndY()->GetValue(0), s->Points()->GetValue(0).Y);
}

TEST_F(ArrowSeriesTest, SeriesAndVectorsGoInAnyOrder) {
    TZyLiveVector* d = Vector({1});
    auto* first = Arrows(Vector({5}), Vector({5}), d, d);
    auto* second = Arrows(Vector({5}), Vector({5}), d, nullptr);
    Paint();
    ASSERT_EQ(d->ChangedList()->Count(), 3);
    first->Free();
    EXPECT_EQ(d->ChangedList()->Count(), 1);
    d->Free();
    EXPECT_EQ(second->dXData(), nullptr);
    Paint();
}

TEST_F(ArrowSeriesTest, DesignTimeSamplesFillOnlyAnEmptyVector) {
    auto* s = Arrows(Vector({5}), Vector({5}), nullptr, nullptr);
    s->SetDesigning(true);
    TZyLiveVector* empty = Vector({});
    TZyLiveVector* held = Vector({0.5});
    s->SetDX(empty);
    s->SetDY(held);
    ASSERT_EQ(empty->Count(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_GE(empty->GetValue(i), 5.0);
        EXPECT_LT(empty->GetValue(i), 10.0);
    }
    EXPECT_EQ(held->Count(), 1);
}

TEST_F(ArrowSeriesTest, TipSizesMarkOnlyOnAChange) {
    auto* s = Arrows(Vector({5}), Vector({5}), nullptr, nullptr);
    EXPECT_EQ(s->TipLength(), 10);
    EXPECT_EQ(s->TipWidth(), 3);
    Paint();
    s->SetTipLength(10);
    EXPECT_FALSE(s->NeedsPoints());
    s->SetTipWidth(0);
    EXPECT_TRUE(s->NeedsPoints());
}

TEST(ArrowSeriesSettingsTest, KeysFollowTheSeriesKeysAndReadBack) {
    auto* form = new TForm(Application());
    form->SetName("ArrowForm");
    auto vector = [form](const char* name) {
        auto* v = new TZyLiveVector(form);
        v->SetName(name);
        return v;
    };
    TZyLiveVector* dx = vector("DX");
    auto* s = new TZyArrowSeries(form);
    s->SetDX(dx);
    s->SetTipLength(14);
    s->SetTipWidth(-2);
    TZyIniList ini;
    s->WriteToIni(&ini, "G.Series(1)");
    const int last = ini.IndexOfName("ChildCount");
    ASSERT_GE(last, 0);
    const char* lines[] = {"dX=ArrowForm.DX", "dY=", "TipLength=14", "TipWidth=-2"};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(ini[last + 1 + k], lines[k]);

    auto* copy = new TZyArrowSeries(form);
    TZyLiveVector* keep = vector("Keep");
    copy->SetDY(keep);
    copy->ReadFromIni(&ini, "G.Series(1)");
    EXPECT_EQ(copy->dXData(), dx);
    EXPECT_EQ(copy->dYData(), keep);  // an empty reference leaves the vector
    EXPECT_EQ(copy->TipLength(), 14);
    EXPECT_EQ(copy->TipWidth(), -2);
    form->Free();
}

TEST(ArrowSeriesFormTest, ComesBackFromAFormFile) {
    ComponentPtr<TComponent> root{new TComponent(Application())};
    root->SetName("ArrowRoot");
    auto* dx = new TZyLiveVector(root.get());
    dx->SetName("DX");
    auto* s = new TZyArrowSeries(root.get());
    s->SetName("Field");
    s->SetDX(dx);
    s->SetTipLength(7);
    const std::string text = ObjectToText(root.get());
    EXPECT_EQ(text.find("AreaStyle"), std::string::npos);
    s->SetDX(nullptr);
    s->SetTipLength(10);
    TextToObject(text, root.get());
    EXPECT_EQ(s->dXData(), dx);
    EXPECT_EQ(s->TipLength(), 7);
}

}  // namespace
