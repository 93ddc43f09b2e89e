#pragma once
// A graph whose axes both show 0 .. 10 with fixed ends, and helpers to make vectors and series on
// it, for the tests of the symbol and error-bar series and the legend.

#include <initializer_list>

#include "core/ZyVector.h"
#include "plot/ZyDataSeries.h"
#include "tests/plot/graph_fixture.h"

class DataSeriesTest : public GraphTest {
protected:
    DataSeriesTest() {
        FixAxis(X());
        FixAxis(Y());
        Paint();
    }

    static void FixAxis(TZyAxis* Axis, double Start = 0.0, double Stop = 10.0) {
        Axis->SetStartEnd(AxFixed);
        Axis->SetStopEnd(AxFixed);
        Axis->SetStart(Start);
        Axis->SetStop(Stop);
    }

    TZyLiveVector* Vector(std::initializer_list<double> Values) {
        auto* v = new TZyLiveVector(Form.get());
        for (double value : Values) v->Add(value);
        return v;
    }

    template <class S>
    S* NewSeries(TZyCustomRealVector* XData, TZyCustomRealVector* YData) {
        auto* s = new S(Form.get());
        s->SetXData(XData);
        s->SetYData(YData);
        s->LineStyle()->SetVisible(false);
        return s;
    }

    // The form pixel of a value pair (the graph sits at the form's corner).
    static TPoint PixelOf(const TZySeries* S, double XValue, double YValue) {
        return {S->RealToIntX(XValue), S->RealToIntY(YValue)};
    }
};
