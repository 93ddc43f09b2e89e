#pragma once
// A shown form (owned by the Application, so settings can name its components) with one graph,
// and helpers that hang calculated series under line series with live data.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ZyVector.h"
#include "platform/classes/application.h"
#include "platform/rtl/stringlist.h"
#include "platform/widgets/form.h"
#include "plot/ZyCalculatedSeries.h"
#include "plot/ZyDataSeries.h"
#include "plot/ZyGraph2D.h"

// y = Factor * x through the parent's points inside the calculation limits; at least Needed of
// them, else "Not enough data!".
class TProbeLine : public TZyCalculatedSeries {
public:
    using TZyCalculatedSeries::TZyCalculatedSeries;

    double Factor = 2.0;
    int Needed = 2;
    bool FailInGetY = false;
    int GetYCalls = 0;
    int Used = 0;

    std::string GetFormula() const override { return "Y=f\\+2"; }
    std::string CalculationID() const override { return "Probe Line"; }
    double GetY(double X) override {
        ++GetYCalls;
        if (FailInGetY) throw EInvalidOp("no value here");
        return Factor * X;
    }
    void CalculateFunction() override {
        const TZyCustomRealVector* x = ParentSeries()->XData();
        Used = 0;
        for (int i = 0; i < x->Count(); ++i)
            if (CalculationStart() <= x->GetValue(i) && x->GetValue(i) <= CalculationStop()) ++Used;
        if (Used < Needed) throw EMathError("Not enough data!");
        GetContinousLine();
    }
    void WriteResults(TZyIniList* List, const std::string& Section) override {
        TZyCalculatedSeries::WriteResults(List, Section);
        List->WriteInteger(Section, "Used", Used);
        if (Used > 2) List->WriteInteger(Section, "Many", Used);
    }
};

// Counts what the Application reports from paints.
class ReportedErrors : public TObject {
public:
    ReportedErrors() { Application()->OnException = TExceptionEvent(this, &ReportedErrors::Take); }
    ~ReportedErrors() override { Application()->OnException = TExceptionEvent(); }
    std::vector<std::string> Messages;

private:
    void Take(TObject* /*Sender*/, const Exception& E) { Messages.push_back(E.Message()); }
};

// Collects the messages a calculated series hands to its OnError handler.
class CalcErrorLog : public TObject {
public:
    void Failed(TObject* /*Sender*/, Exception& E) { Messages.push_back(E.Message()); }
    std::vector<std::string> Messages;
};

// The keys of a section, in the order they were written.
inline std::vector<std::string> SectionKeys(const TZyIniList& List, const std::string& Section) {
    TStringList names;
    List.ReadSection(Section, names);
    std::vector<std::string> result;
    for (int i = 0; i < names.Count(); ++i) result.push_back(names.Strings(i));
    return result;
}

class CalcTest : public ::testing::Test {
protected:
    CalcTest() {
        Form->SetName("CalcForm");
        Form->SetBounds(0, 0, 640, 480);
        Form->SetColor(clWhite);
        Graph = new TZy2DGraph(Form.get());
        Graph->SetName("Graph1");
        Graph->SetParent(Form.get());
        Graph->SetBounds(0, 0, 600, 400);
        Form->Show();
        Paint();
    }

    TZyAxis* X() const { return Graph->PrimaryXAxis(); }
    TZyAxis* Y() const { return Graph->PrimaryYAxis(); }
    void Paint() const { Application()->ProcessMessages(); }

    TZyLiveVector* Vector(const std::string& Name, const std::vector<double>& Values) {
        auto* v = new TZyLiveVector(Form.get());
        v->SetName(Name);
        for (double value : Values) v->Add(value);
        return v;
    }

    // A line series on the graph's primary axes showing (Xs[i], Ys[i]), painted once, so that its
    // points and ranges are known.
    TZyLineSeries* Parent(const std::string& Name, const std::vector<double>& Xs, const std::vector<double>& Ys) {
        auto* series = new TZyLineSeries(Form.get());
        series->SetName(Name);
        series->SetXData(Vector(Name + "X", Xs));
        series->SetYData(Vector(Name + "Y", Ys));
        Paint();
        return series;
    }

    template <class Line>
    Line* Child(TZyNotCalculatedSeries* ParentSeries, const std::string& Name) {
        auto* line = new Line(Form.get());
        line->SetName(Name);
        line->SetParentSeries(ParentSeries);
        return line;
    }

    ComponentPtr<TForm> Form{new TForm(Application())};
    TZy2DGraph* Graph = nullptr;
};
