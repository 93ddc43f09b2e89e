// The data series: symbols on the points, the clip switch, and the point-style settings keys.

#include "plot/ZyDataSeriesSymbols.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/plot/data_series_fixture.h"

namespace {

// Records the canvas clip around each symbol pass.
class ClipProbeSeries : public TZyDataSeries {
public:
    using TZyDataSeries::TZyDataSeries;
    // Records the clip before and after the base pass; Passes shows that the pass ran at all, so
    // equal Before and After cannot come from two untouched rects.
    void DrawPoints() override {
        Before = DrawingWorld()->Canvas()->ClipRect();
        TZyDataSeries::DrawPoints();
        After = DrawingWorld()->Canvas()->ClipRect();
        ++Passes;
    }
    TRect Before;
    TRect After;
    int Passes = 0;
};

class DataSeriesSymbolTest : public DataSeriesTest {
protected:
    // Whether a pixel of that colour lies within 8 pixels right of P.
    bool RowHas(TPoint P, TColor Colour) const {
        const Picture picture(Form.get());
        for (int x = P.X; x <= P.X + 8; ++x)
            if (picture.At(x, P.Y) == Colour) return true;
        return false;
    }

    // One red filled square of size 6 on the left edge of the plot rectangle.
    template <class S>
    S* EdgeSymbol(double XValue = 0.0) {
        // One point at (XValue, 5), painted before returning; with the default 0 its pixel lies on
        // the plot's left edge, which the edge test asserts.
        auto* s = NewSeries<S>(Vector({XValue}), Vector({5.0}));
        s->PointStyle()->SetStyle(SySquareFilled);
        s->PointStyle()->SetSize(6);
        s->PointStyle()->SetColor(clRed);
        Paint();
        return s;
    }
};

TEST_F(DataSeriesSymbolTest, NewSeriesShowsBlueCirclesAndDrawsOnItsGraph) {
    auto* s = NewSeries<TZyDataSeries>(Vector({2, 5}), Vector({3, 7}));
    EXPECT_TRUE(s->PointStyle()->Visible());
    EXPECT_EQ(s->PointStyle()->Style(), SyCircle);
    EXPECT_EQ(s->PointStyle()->GetOwner(), s);
    EXPECT_EQ(s->DrawingWorld(), Graph->DrawingWorld());
    Paint();
    const TPoint p = PixelOf(s, 5, 7);
    // The circle's rim in the symbol colour, its inside in the plot colour.
    EXPECT_TRUE(RowHas(p, clBlue));
    // The circle is hollow: the point's own pixel shows the plot colour.
    EXPECT_EQ(Picture(Form.get()).At(p.X, p.Y), ColorToRGB(Graph->DataColor()));

    // A style change marks the series and repaints the plot area.
    s->PointStyle()->SetColor(clGreen);
    // The change marks the series before anything is painted.
    EXPECT_TRUE(s->NeedsPoints());
    Paint();
    EXPECT_TRUE(RowHas(p, clGreen));

    s->PointStyle()->SetVisible(false);
    Paint();
    EXPECT_FALSE(RowHas(p, clGreen));
}

struct ZoomCase {
    bool ZoomX;
    bool ZoomY;
    bool Clipped;
};

class EdgeClipTest : public DataSeriesSymbolTest, public ::testing::WithParamInterface<ZoomCase> {};

// Unzoomed, a symbol on the plot edge reaches over the axis; only both axes zoomed clip it.
TEST_P(EdgeClipTest, EdgeSymbolIsClippedOnlyWithBothAxesZoomed) {
    auto* s = EdgeSymbol<TZyDataSeries>();
    if (GetParam().ZoomX) X()->ZoomIn(0, 10);
    if (GetParam().ZoomY) Y()->ZoomIn(0, 10);
    // Marks the graph so the paint below works from the zoomed axes.
    Graph->Modified();
    Paint();
    const TPoint p = PixelOf(s, 0, 5);
    ASSERT_EQ(p.X, Data().Left);
    const Picture picture(Form.get());
    // Two pixels right of the edge lie inside the plot, so the symbol shows there in every case.
    EXPECT_EQ(picture.At(p.X + 2, p.Y), clRed);
    // Three pixels left of the edge still fall within the 6-pixel symbol but outside the plot: red
    // there means the symbol was not clipped.
    EXPECT_EQ(picture.At(p.X - 3, p.Y) == clRed, !GetParam().Clipped);
}

// Of the four cases only the one with both axes zoomed expects clipping.
INSTANTIATE_TEST_SUITE_P(Zoom, EdgeClipTest,
                         ::testing::Values(ZoomCase{false, false, false}, ZoomCase{true, false, false},
                                           ZoomCase{false, true, false}, ZoomCase{true, true, true}));

TEST_F(DataSeriesSymbolTest, SymbolOutsideThePlotIsStillDrawnWhenNotZoomed) {
    auto* s = EdgeSymbol<TZyDataSeries>(-0.1);
    const TPoint p = PixelOf(s, -0.1, 5);
    // At x = -0.1 the point's pixel lies left of the plot, yet its symbol is drawn because neither
    // axis is zoomed.
    ASSERT_LT(p.X, Data().Left);
    EXPECT_EQ(Picture(Form.get()).At(p.X, p.Y), clRed);
}

TEST_F(DataSeriesSymbolTest, ClipIsThePlotRectangleAgainAfterTheSymbols) {
    auto* s = new ClipProbeSeries(Form.get());
    s->SetXData(Vector({0}));
    s->SetYData(Vector({5}));
    Paint();
    ASSERT_GT(s->Passes, 0);
    EXPECT_EQ(s->After, s->Before);
    // Only width and height are compared: the clip during the symbols has the plot rectangle's
    // size, whatever its origin.
    EXPECT_EQ(s->Before.Width(), Data().Width());
    EXPECT_EQ(s->Before.Height(), Data().Height());
}

TEST_F(DataSeriesSymbolTest, NotFiniteValuesLeaveAGapAndNoSymbol) {
    auto* s = NewSeries<TZyDataSeries>(Vector({2, NAN, 8}), Vector({5, 5, 5}));
    s->PointStyle()->SetStyle(SySquareFilled);
    Paint();
    const Picture picture(Form.get());
    EXPECT_EQ(picture.At(PixelOf(s, 2, 5).X, PixelOf(s, 2, 5).Y), clBlue);
    EXPECT_EQ(picture.At(PixelOf(s, 8, 5).X, PixelOf(s, 8, 5).Y), clBlue);
    // x = 5 lies between the two drawn points; its pixel keeps the plot colour, so no line crosses
    // the NaN and no symbol sits there.
    EXPECT_EQ(picture.At(PixelOf(s, 5, 5).X, PixelOf(s, 5, 5).Y), ColorToRGB(Graph->DataColor()));
}

TEST_F(DataSeriesSymbolTest, NoSymbolsWhileTheGraphIsUpdating) {
    auto* s = NewSeries<TZyDataSeries>(Vector({5}), Vector({5}));
    s->PointStyle()->SetStyle(SySquareFilled);
    Paint();
    const TPoint p = PixelOf(s, 5, 5);
    ASSERT_EQ(Picture(Form.get()).At(p.X, p.Y), clBlue);
    s->PointStyle()->SetColor(clRed);
    Graph->BeginUpdate();
    // While updating, neither a paint nor an invalidated paint shows the new red colour; only
    // after EndUpdate and another invalidation does it appear.
    Paint();
    Graph->DrawingWorld()->Invalidate();
    Paint();
    EXPECT_NE(Picture(Form.get()).At(p.X, p.Y), clRed);
    Graph->EndUpdate();
    Graph->DrawingWorld()->Invalidate();
    Paint();
    EXPECT_EQ(Picture(Form.get()).At(p.X, p.Y), clRed);
}

TEST_F(DataSeriesSymbolTest, PointStyleKeysRoundTrip) {
    auto* s = NewSeries<TZyDataSeries>(Vector({1}), Vector({1}));
    TZyPointStyle* style = s->PointStyle();
    style->SetVisible(false);
    style->SetColor(0x123456);
    style->SetSize(9);
    style->SetWidth(3);
    style->SetStyle(SyDeltaFilled);
    TZyIniList ini;
    s->WriteToIni(&ini, "G.Series(1)");
    // The width key is spelled "Point.With", both when written and when read back below.
    EXPECT_EQ(ini.ReadString("G.Series(1)", "Point.With", ""), "3");
    EXPECT_EQ(ini.ReadString("G.Series(1)", "Point.Style", ""), std::to_string(SyDeltaFilled));
    // The point keys follow the line-series keys, in this order.
    const int childCount = ini.IndexOf("ChildCount=0");
    ASSERT_GE(childCount, 0);
    // 1193046 is 0x123456 in decimal, and 13 is the SyDeltaFilled ordinal whose string is checked
    // just above.
    const char* keys[] = {"Point.Visible=0", "Point.Color=1193046", "Point.Size=9", "Point.With=3", "Point.Style=13"};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(ini[childCount + 1 + k], keys[k]);

    auto* copy = NewSeries<TZyDataSeries>(Vector({1}), Vector({1}));
    copy->ReadFromIni(&ini, "G.Series(1)");
    EXPECT_FALSE(copy->PointStyle()->Visible());
    EXPECT_EQ(copy->PointStyle()->Color(), 0x123456);
    EXPECT_EQ(copy->PointStyle()->Size(), 9);
    EXPECT_EQ(copy->PointStyle()->Width(), 3);
    EXPECT_EQ(copy->PointStyle()->Style(), SyDeltaFilled);

    // Missing keys keep the current values; a symbol ordinal outside the symbols is ignored.
    TZyIniList edited;
    // One past LastPtSymbol lies outside the symbols, so the style stays SyDeltaFilled; Size,
    // absent from this section, keeps 9.
    edited.WriteInteger("S", "Point.Style", LastPtSymbol + 1);
    copy->ReadFromIni(&edited, "S");
    EXPECT_EQ(copy->PointStyle()->Style(), SyDeltaFilled);
    EXPECT_EQ(copy->PointStyle()->Size(), 9);
}

}  // namespace
