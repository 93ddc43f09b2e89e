// The calculated-series framework, driven by a trivial line of the tests' own: binding under a
// parent, limits, the guarded calculation, results sections, sampling and re-sampling, weights,
// settings and form files, and axes that follow the parent.

#include "plot/ZyCalculatedSeries.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/ZyLargeIni.h"
#include "platform/classes/streaming.h"
#include "platform/classes/typeinfo.h"
#include "platform/rtl/stringlist.h"
#include "tests/plot/calc_fixture.h"

using ::testing::ElementsAre;

namespace {

// Another class under the same parent: it has sections of its own numbering.
class TOtherProbe : public TProbeLine {
public:
    using TProbeLine::TProbeLine;
    std::string CalculationID() const override { return "Other Probe"; }
};

// A line that fills in nothing of the contract.
class TBareLine : public TZyCalculatedSeries {
public:
    using TZyCalculatedSeries::TZyCalculatedSeries;
};

// Records the events of a calculated series.
class EventLog : public TObject {
public:
    void Calculated(TObject* Sender) { Calculations.push_back(Sender); }
    void Failed(TObject* /*Sender*/, Exception& E) { Errors.push_back(E.Message()); }
    std::vector<TObject*> Calculations;
    std::vector<std::string> Errors;
};

// The sections of a results list that calculated children wrote.
std::vector<std::string> Sections(const TZyIniList& List) {
    TStringList names;
    List.ReadSections(names);
    std::vector<std::string> result;
    for (int i = 0; i < names.Count(); ++i)
        if (names.Strings(i) != "Graph" && names.Strings(i) != "Datapoints") result.push_back(names.Strings(i));
    return result;
}

std::vector<double> Values(const TZyCustomRealVector* V) {
    std::vector<double> result;
    for (int i = 0; i < V->Count(); ++i) result.push_back(V->GetValue(i));
    return result;
}

class CalculatedSeriesTest : public CalcTest {
protected:
    TZyLineSeries* Data() { return Parent("Data", {1, 2, 3, 4, 5}, {2, 4, 6, 8, 10}); }
};

// ---- binding and limits ----------------------------------------------------------------------------

TEST_F(CalculatedSeriesTest, NewSeriesWaitsForAParentThatThenSetsItsLimitsAndCalculates) {
    auto* probe = new TProbeLine(Form.get());
    EXPECT_TRUE(probe->AutoStart() && probe->AutoStop() && probe->DisplayAutoStart() && probe->DisplayAutoStop() &&
                probe->CoupleCalculationAndDisplay() && probe->ParentWeight());
    EXPECT_EQ(probe->CalculationStart(), 0.0);
    EXPECT_EQ(probe->DisplayStop(), 0.0);
    EXPECT_EQ(probe->XCalc()->Owner(), probe);
    EXPECT_EQ(probe->YCalc()->Owner(), probe);
    probe->Calculate();  // no parent: nothing happens
    EXPECT_EQ(probe->XAxis(), nullptr);
    EXPECT_EQ(probe->Results()->Count(), 0);

    TZyLineSeries* data = Data();
    EventLog log;
    probe->OnCalculated = TNotifyEvent(&log, &EventLog::Calculated);
    probe->SetParentSeries(data);
    EXPECT_EQ(probe->XAxis(), data->XAxis());
    EXPECT_EQ(probe->YAxis(), data->YAxis());
    EXPECT_EQ(probe->XData(), probe->XCalc());
    EXPECT_EQ(probe->YData(), probe->YCalc());
    EXPECT_EQ(data->Childs()->IndexOf(probe), 0);
    EXPECT_EQ(Graph->GetSeriesList()->IndexOf(probe), -1);  // drawn under its parent, not listed
    EXPECT_EQ(probe->CalculationStart(), 1.0);
    EXPECT_EQ(probe->CalculationStop(), 5.0);
    EXPECT_EQ(probe->DisplayStart(), 1.0);
    EXPECT_EQ(probe->DisplayStop(), 5.0);
    EXPECT_THAT(log.Calculations, ElementsAre(probe));
    EXPECT_EQ(probe->Used, 5);
    EXPECT_GT(probe->XCalc()->Count(), 10);
    EXPECT_EQ(probe->PointsCount(), probe->XCalc()->Count());  // its own listeners counted the samples

    // Assigning the same parent twice lists the series once.
    probe->SetParentSeries(data);
    EXPECT_EQ(data->Childs()->Count(), 1);
}

TEST_F(CalculatedSeriesTest, UncoupledDisplayLimitsFollowTheAxisAndOwnLimitsStay) {
    auto* probe = Child<TProbeLine>(Data(), "Probe");
    probe->SetCoupleCalcAndDisplay(false);
    X()->SetStart(-10);
    X()->SetStop(20);
    probe->SetLimits();
    EXPECT_EQ(probe->DisplayStart(), -10.0);
    EXPECT_EQ(probe->DisplayStop(), 20.0);
    EXPECT_EQ(probe->CalculationStart(), 1.0);

    probe->SetCalculationStop(3.5);
    probe->SetDisplayStart(0.5);
    X()->SetStart(-5);
    probe->Calculate();
    EXPECT_EQ(probe->CalculationStop(), 3.5);
    EXPECT_EQ(probe->DisplayStart(), 0.5);
    EXPECT_EQ(probe->DisplayStop(), 20.0);
    EXPECT_EQ(probe->Used, 3);
    EXPECT_EQ(probe->XCalc()->GetValue(0), 0.5);
}

// A straight line like the regression line: drawn between its display limits, never re-sampled.
class TStraightProbe : public TProbeLine {
public:
    using TProbeLine::TProbeLine;
    void CalculateLine() override {}
};

// A rescan of the parent's values moves the axis ends first to the raw values (-0.05 .. 6.05),
// then the layout rounds them (-1 .. 7): a child whose display limits follow the axis must end
// up with the rounded ones, and reading the graph's own settings back must change nothing.
TEST_F(CalculatedSeriesTest, AutomaticDisplayLimitsTakeTheLaidOutAxisEnds) {
    TZyLineSeries* data = Parent("Wide", {-0.05, 1, 2, 3, 6.05}, {1, 2, 3, 4, 5});
    auto* line = Child<TStraightProbe>(data, "Straight");
    line->SetCoupleCalcAndDisplay(false);  // the parent rescans its values at the next paint
    Paint();
    ASSERT_GT(line->XCalc()->Count(), 2);
    EXPECT_LT(X()->Start(), -0.05);
    EXPECT_GT(X()->Stop(), 6.05);
    EXPECT_EQ(line->DisplayStart(), X()->Start());
    EXPECT_EQ(line->DisplayStop(), X()->Stop());
    EXPECT_EQ(line->XCalc()->GetValue(0), X()->Start());
    EXPECT_GE(line->XCalc()->GetValue(line->XCalc()->Count() - 1),
              X()->Stop() - 2 * (X()->Stop() - X()->Start()) / 100);

    const std::vector<double> samples = Values(line->XCalc());
    TZyIniList saved;
    Graph->SaveOutfit("G", &saved);
    Graph->LoadOutfit("G", &saved);
    Paint();
    TZyIniList again;
    Graph->SaveOutfit("G", &again);
    EXPECT_EQ(again.Text(), saved.Text());
    EXPECT_EQ(Values(line->XCalc()), samples);
}

TEST_F(CalculatedSeriesTest, SettersSwitchTheirAutomaticFlagsOffAndTellTheParentOnlyOnChange) {
    struct Case {
        const char* what;
        void (*set)(TProbeLine*, double);
        double equal;                                                         // the value the property already holds
        bool autoStart, autoStop, displayAutoStart, displayAutoStop, couple;  // after a change
    };
    const std::vector<Case> cases = {
        {"CalculationStart", [](TProbeLine* p, double v) { p->SetCalculationStart(v); }, 1, false, true, true, true,
         true},
        {"CalculationStop", [](TProbeLine* p, double v) { p->SetCalculationStop(v); }, 5, true, false, true, true,
         true},
        {"DisplayStart", [](TProbeLine* p, double v) { p->SetDisplayStart(v); }, 1, true, true, false, true, false},
        {"DisplayStop", [](TProbeLine* p, double v) { p->SetDisplayStop(v); }, 5, true, true, true, false, false},
    };
    TZyLineSeries* data = Data();
    for (const Case& c : cases) {
        auto* probe = Child<TProbeLine>(data, std::string("Probe") + c.what);
        Paint();
        c.set(probe, c.equal);
        EXPECT_FALSE(data->NeedsRanges()) << c.what;
        EXPECT_TRUE(probe->AutoStart() && probe->AutoStop() && probe->CoupleCalculationAndDisplay()) << c.what;
        c.set(probe, 2.5);
        EXPECT_TRUE(data->NeedsRanges()) << c.what;
        EXPECT_EQ(probe->AutoStart(), c.autoStart) << c.what;
        EXPECT_EQ(probe->AutoStop(), c.autoStop) << c.what;
        EXPECT_EQ(probe->DisplayAutoStart(), c.displayAutoStart) << c.what;
        EXPECT_EQ(probe->DisplayAutoStop(), c.displayAutoStop) << c.what;
        EXPECT_EQ(probe->CoupleCalculationAndDisplay(), c.couple) << c.what;
        probe->Free();
    }

    // Switching an automatic limit on tells the parent, switching it off does not.
    auto* probe = Child<TProbeLine>(data, "Flags");
    Paint();
    probe->SetAutoStart(false);
    EXPECT_FALSE(data->NeedsRanges());
    probe->SetAutoStart(true);
    EXPECT_TRUE(data->NeedsRanges());
}

TEST_F(CalculatedSeriesTest, ParentDataChangeRecalculatesAtTheNextPaint) {
    TZyLineSeries* data = Data();
    auto* probe = Child<TProbeLine>(data, "Probe");
    EventLog log;
    probe->OnCalculated = TNotifyEvent(&log, &EventLog::Calculated);
    Paint();
    log.Calculations.clear();
    static_cast<TZyLiveVector*>(data->XData())->Add(9);
    static_cast<TZyLiveVector*>(data->YData())->Add(18);
    Paint();
    EXPECT_EQ(log.Calculations.size(), 1u);
    EXPECT_EQ(probe->CalculationStop(), 9.0);
    EXPECT_EQ(probe->Used, 6);
}

// ---- failures ------------------------------------------------------------------------------------

TEST_F(CalculatedSeriesTest, FailedComputationGoesToOnErrorWithTheCaptionOrPassesOn) {
    TZyLineSeries* data = Data();
    auto* probe = new TProbeLine(Form.get());
    probe->SetName("Probe");
    probe->SetCaption("Fit");
    probe->Needed = 10;
    EventLog log;
    probe->OnCalculated = TNotifyEvent(&log, &EventLog::Calculated);

    // Without a handler the exception reaches the caller and nothing after the computation runs.
    try {
        probe->SetParentSeries(data);
        FAIL() << "no exception";
    } catch (const EMathError& e) {
        EXPECT_STREQ(e.what(), "Fit: Not enough data!");
    }
    EXPECT_TRUE(log.Calculations.empty());
    EXPECT_FALSE(data->Results()->SectionExists("ProbeLine"));

    // With one the handler gets it, and the results, the labels and OnCalculated still follow.
    probe->OnError = TZyErrorEvent(&log, &EventLog::Failed);
    probe->Calculate();
    EXPECT_THAT(log.Errors, ElementsAre("Fit: Not enough data!"));
    EXPECT_EQ(log.Calculations.size(), 1u);
    EXPECT_EQ(data->Results()->ReadString("ProbeLine", "Used", ""), "5");
    EXPECT_EQ(probe->XCalc()->Count(), 0);

    // A line that overrides nothing reports the base text.
    auto* bare = new TBareLine(Form.get());
    bare->SetCaption("Bare");
    bare->OnError = TZyErrorEvent(&log, &EventLog::Failed);
    bare->SetParentSeries(data);
    EXPECT_EQ(log.Errors.back(), "Bare: TCalculatedSeries: CalculateFunction must be overridden in derived class!");
    EXPECT_EQ(data->Results()->ReadString("NoCalculation-IDdefined", "Formula", ""), "no Function defined");
}

// ---- results sections ----------------------------------------------------------------------------

TEST_F(CalculatedSeriesTest, ResultsGoToTheParentsSectionOfTheClassAndToTheOwnSection) {
    TZyLineSeries* data = Data();
    auto* first = Child<TProbeLine>(data, "First");
    auto* second = Child<TProbeLine>(data, "Second");
    auto* other = Child<TOtherProbe>(data, "Other");
    auto* third = Child<TProbeLine>(data, "Third");
    EXPECT_EQ(first->GetOwnIndex(), "");
    EXPECT_EQ(second->GetOwnIndex(), " (2)");
    EXPECT_EQ(other->GetOwnIndex(), "");  // exactly its own class counts
    EXPECT_EQ(third->GetOwnIndex(), " (3)");
    EXPECT_THAT(Sections(*data->Results()), ElementsAre("ProbeLine", "ProbeLine(2)", "OtherProbe", "ProbeLine(3)"));
    EXPECT_EQ(third->ParentResultsSection(), "ProbeLine(3)");

    first->SetCaption("Doubled");
    first->Calculate();
    EXPECT_THAT(SectionKeys(*data->Results(), "ProbeLine"),
                ElementsAre("Calculation", "Caption", "Formula", "CalcStart", "CalcStop", "DisplayStart", "DisplayStop",
                            "Used", "Many"));
    for (const TZyIniList* list : {data->Results(), first->Results()}) {
        const std::string section = list == data->Results() ? "ProbeLine" : "First";
        EXPECT_EQ(list->ReadString(section, "Calculation", ""), "Probe Line");
        EXPECT_EQ(list->ReadString(section, "Caption", ""), "Doubled");
        EXPECT_EQ(list->ReadString(section, "Formula", ""), "Y=f\\+2");
        EXPECT_EQ(list->ReadString(section, "CalcStop", ""), "5");
    }

    // Each calculation writes afresh: a key of an earlier one does not stay behind.
    first->SetCalculationStop(2);
    first->Calculate();
    EXPECT_EQ(data->Results()->ReadString("ProbeLine", "Many", "none"), "none");
    EXPECT_EQ(first->Results()->ReadString("First", "Many", "none"), "none");
}

TEST_F(CalculatedSeriesTest, SiblingsMoveUpWhenOneGoesSoSectionsNeitherStayNorCollide) {
    TZyLineSeries* data = Data();
    auto* first = Child<TProbeLine>(data, "First");
    auto* second = Child<TProbeLine>(data, "Second");
    auto* third = Child<TProbeLine>(data, "Third");
    second->Factor = 3;
    second->Calculate();
    const std::string secondResults = data->Results()->ReadString("ProbeLine(2)", "Caption", "?");

    first->Free();
    EXPECT_THAT(Sections(*data->Results()), ElementsAre("ProbeLine", "ProbeLine(2)"));
    EXPECT_EQ(second->ParentResultsSection(), "ProbeLine");
    EXPECT_EQ(third->ParentResultsSection(), "ProbeLine(2)");
    EXPECT_EQ(data->Results()->ReadString("ProbeLine", "Caption", "?"), secondResults);

    // A child that moves to another parent takes its section along; the one left behind moves up.
    TZyLineSeries* elsewhere = Parent("Elsewhere", {0, 1, 2}, {0, 1, 2});
    auto* resident = Child<TProbeLine>(elsewhere, "Resident");
    second->SetParentSeries(elsewhere);
    EXPECT_THAT(Sections(*data->Results()), ElementsAre("ProbeLine"));
    EXPECT_EQ(third->ParentResultsSection(), "ProbeLine");
    EXPECT_THAT(Sections(*elsewhere->Results()), ElementsAre("ProbeLine", "ProbeLine(2)"));
    EXPECT_EQ(resident->ParentResultsSection(), "ProbeLine");
    EXPECT_EQ(second->ParentResultsSection(), "ProbeLine(2)");
    second->SetParentSeries(nullptr);
    EXPECT_THAT(Sections(*elsewhere->Results()), ElementsAre("ProbeLine"));
}

TEST_F(CalculatedSeriesTest, SeriesErasesOnlySectionsItWroteAndRenamingMovesItsOwnSection) {
    TZyLineSeries* data = Data();
    auto* idle = new TProbeLine(Form.get());  // never calculates: its parent has no points yet
    TZyLineSeries* empty = Parent("Empty", {}, {});
    idle->SetParentSeries(empty);
    empty->Results()->WriteString("ProbeLine", "Note", "kept");
    idle->Free();
    EXPECT_EQ(empty->Results()->ReadString("ProbeLine", "Note", ""), "kept");

    auto* probe = Child<TProbeLine>(data, "Before");
    EXPECT_TRUE(probe->Results()->SectionExists("Before"));
    probe->SetName("After");
    EXPECT_FALSE(probe->Results()->SectionExists("Before"));
    EXPECT_EQ(probe->Results()->ReadString("After", "Used", ""), "5");
    probe->Free();
    EXPECT_FALSE(data->Results()->SectionExists("ProbeLine"));
}

// ---- sampling ------------------------------------------------------------------------------------

TEST_F(CalculatedSeriesTest, SamplesCoverTheDisplayRangeAboutOncePerPixel) {
    auto* probe = Child<TProbeLine>(Data(), "Probe");
    Paint();  // the axis takes the data's range
    probe->Calculate();
    const int pixels = std::abs(X()->RealToIntPosition(5.0) - X()->RealToIntPosition(1.0));
    ASSERT_GT(pixels, 50);
    const std::vector<double> x = Values(probe->XCalc());
    EXPECT_GE(static_cast<int>(x.size()), pixels + 1);
    EXPECT_LE(static_cast<int>(x.size()), pixels + 2);
    EXPECT_EQ(x.front(), 1.0);
    EXPECT_LE(x.back(), 5.0);
    EXPECT_EQ(probe->YCalc()->GetValue(3), 2.0 * x[3]);
    EXPECT_EQ(probe->LastAxisStart(), X()->Start());
    EXPECT_EQ(probe->LastAxisStop(), X()->Stop());
}

TEST_F(CalculatedSeriesTest, SamplingIsBoundedWhateverTheLimitsAndTheZoom) {
    struct Case {
        const char* what;
        double axisStart, axisStop;
        double displayStart, displayStop;
        int atMost;
    };
    const std::vector<Case> cases = {
        {"equal limits give one sample", 0, 10, 3, 3, 1},
        {"reversed limits give none", 0, 10, 4, 3, 0},
        // The axis widens a range too narrow for its magnitude: the range is within a pixel or two.
        {"a range below the resolution of x", 1e17, 1e17 + 64, 1e17, 1e17 + 64, 3},
        {"a display range far wider than a deep zoom", 1, 1 + 1e-9, -1e6, 1e6,
         TZyCalculatedSeries::MaxCurveSamples + 2},
    };
    auto* probe = Child<TProbeLine>(Data(), "Probe");
    for (const Case& c : cases) {
        X()->SetStart(c.axisStart);
        X()->SetStop(c.axisStop);
        X()->Calculate();
        const double start = c.displayStart;
        const double stop = c.displayStop;
        probe->SetDisplayStart(start);
        probe->SetDisplayStop(stop);
        probe->XCalc()->Clear();
        probe->GetXSpacings();
        EXPECT_LE(probe->XCalc()->Count(), c.atMost) << c.what;
        if (c.atMost > 0) {
            EXPECT_GE(probe->XCalc()->Count(), 1) << c.what;
            EXPECT_EQ(probe->XCalc()->GetValue(0), start) << c.what;
        }
    }
}

TEST_F(CalculatedSeriesTest, ZoomResamplesInPlaceOnlyWhenTheAxisRangeReallyChanged) {
    TZyLineSeries* data = Data();
    auto* probe = Child<TProbeLine>(data, "Probe");
    const int m = probe->XCalc()->Count();
    const double rangeStart = probe->XValuesRange()->Start();
    const double rangeStop = probe->XValuesRange()->Stop();
    const double oldStart = X()->Start();
    const double oldStop = X()->Stop();

    X()->SetStart(2);
    X()->SetStop(3);
    probe->GetYCalls = 0;
    probe->CalculateLine();
    EXPECT_EQ(probe->XCalc()->Count(), m);
    EXPECT_EQ(probe->GetYCalls, m);
    const double step = 1.0 / (m + 1);
    EXPECT_EQ(probe->XCalc()->GetValue(0), 2.0);
    EXPECT_NEAR(probe->XCalc()->GetValue(m - 1), 3.0 - 2 * step, 1e-12);
    EXPECT_DOUBLE_EQ(probe->YCalc()->GetValue(m - 1), 2.0 * probe->XCalc()->GetValue(m - 1));
    // No listener heard it: the value ranges, and so the axes, stay.
    EXPECT_EQ(probe->XValuesRange()->Start(), rangeStart);
    EXPECT_EQ(probe->XValuesRange()->Stop(), rangeStop);

    probe->CalculateLine();
    EXPECT_EQ(probe->GetYCalls, m);  // unchanged range: nothing
    X()->SetStart(oldStart);
    X()->SetStop(oldStop);
    probe->CalculateLine();
    EXPECT_EQ(probe->GetYCalls, 2 * m);  // back to the old range: sampled again
    EXPECT_EQ(probe->XCalc()->GetValue(0), 1.0);
}

TEST_F(CalculatedSeriesTest, FailingResampleIsReportedOnceAndNeverAgainAtLaterPaints) {
    TZyLineSeries* data = Data();
    auto* probe = Child<TProbeLine>(data, "Probe");
    probe->SetCaption("Fit");
    Paint();
    probe->FailInGetY = true;

    // With OnError the handler takes it.
    EventLog log;
    probe->OnError = TZyErrorEvent(&log, &EventLog::Failed);
    X()->SetStart(2);
    probe->CalculateLine();
    EXPECT_THAT(log.Errors, ElementsAre("Fit: no value here"));

    // Without, the paint that zooms reports it once; later paints draw again.
    probe->OnError = TZyErrorEvent();
    ReportedErrors reported;
    X()->SetStart(2.5);
    data->Modified();
    Graph->Modified();
    Paint();
    EXPECT_THAT(reported.Messages, ElementsAre("Fit: no value here"));
    for (int k = 0; k < 3; ++k) {
        Graph->Modified();
        Paint();
    }
    EXPECT_EQ(reported.Messages.size(), 1u);
    EXPECT_FALSE(Graph->NeedsCalculate());
}

// ---- weights ---------------------------------------------------------------------------------------

TEST_F(CalculatedSeriesTest, WeightsAreTheParentsWhileParentWeightIsSet) {
    TZyLineSeries* data = Data();
    auto* probe = Child<TProbeLine>(data, "Probe");
    EXPECT_EQ(probe->GetWeight(), nullptr);  // the parent has none
    TZyLiveVector* parentWeight = Vector("ParentW", {1, 1, 2, 2, 1});
    data->SetWeight(parentWeight);
    EXPECT_EQ(probe->GetWeight(), parentWeight);

    Paint();
    TZyLiveVector* own = Vector("OwnW", {1, 2, 3, 4, 5});
    probe->SetWeight(own);
    EXPECT_FALSE(probe->ParentWeight());
    EXPECT_EQ(probe->GetWeight(), own);
    EXPECT_TRUE(data->NeedsRanges());

    // A change of the own weights tells the parent; switching back to the parent's does too.
    Paint();
    own->SetValue(0, 7);
    EXPECT_TRUE(data->NeedsRanges());
    Paint();
    probe->SetParentWeight(true);
    EXPECT_TRUE(data->NeedsRanges());
    EXPECT_EQ(probe->GetWeight(), parentWeight);
}

TEST(CalculatedSeriesFormTest, ParentWeightSurvivesAFormFile) {
    ComponentPtr<TComponent> root{new TComponent(Application())};
    root->SetName("WeightRoot");
    auto vector = [&](const char* name) {
        auto* v = new TZyLiveVector(root.get());
        v->SetName(name);
        return v;
    };
    auto* data = new TZyLineSeries(root.get());
    data->SetName("Data");
    data->SetWeight(vector("ParentW"));
    auto* follows = new TProbeLine(root.get());
    follows->SetName("Follows");
    follows->SetParentSeries(data);
    auto* own = new TProbeLine(root.get());
    own->SetName("Own");
    own->SetParentSeries(data);
    own->SetWeight(vector("OwnW"));
    // The parent's weight is not written as an own one, which reading would take as such.
    const TClassInfo* info = ClassInfoOfType(typeid(TZyCalculatedSeries));
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->FindProperty("Weight")->IsWritten(*follows));
    EXPECT_TRUE(info->FindProperty("Weight")->IsWritten(*own));

    const std::string text = ObjectToText(root.get());

    follows->SetParentWeight(false);
    own->SetWeight(nullptr);
    TextToObject(text, root.get());
    EXPECT_TRUE(follows->ParentWeight());
    EXPECT_EQ(follows->GetWeight(), data->GetWeight());
    EXPECT_FALSE(own->ParentWeight());
    EXPECT_EQ(own->GetWeight(), root->FindComponent("OwnW"));
}

// ---- settings --------------------------------------------------------------------------------------

TEST_F(CalculatedSeriesTest, SettingsAreReadWholeBeforeTheParentCalculatesWithThem) {
    TZyLineSeries* data = Data();
    auto* probe = Child<TProbeLine>(data, "Probe");
    probe->SetCalculationStart(2);
    probe->SetDisplayStop(4.5);
    TZyIniList ini;
    probe->WriteToIni(&ini, "S");
    EXPECT_THAT(SectionKeys(ini, "S"),
                ::testing::IsSupersetOf({"ParentSeries", "ParentWeight", "AutoStart", "AutoStop",
                                         "CoupleCalcAndDisplay", "DisplayAutoStart", "DisplayAutoStop", "Calculation",
                                         "Formula", "CalcStart", "CalcStop", "DisplayStart", "DisplayStop"}));
    EXPECT_EQ(ini.ReadString("S", "ParentSeries", ""), "CalcForm.Data");
    EXPECT_EQ(ini.ReadString("S", "Calculation", ""), "Probe Line");

    // A fresh line reads it: it must not calculate while reading (it would need ten points here).
    auto* copy = new TProbeLine(Form.get());
    copy->Needed = 10;
    EventLog log;
    copy->OnCalculated = TNotifyEvent(&log, &EventLog::Calculated);
    Paint();
    copy->ReadFromIni(&ini, "S");
    EXPECT_TRUE(log.Calculations.empty());
    EXPECT_EQ(copy->ParentSeries(), data);
    EXPECT_FALSE(copy->AutoStart());
    EXPECT_EQ(copy->CalculationStart(), 2.0);
    EXPECT_FALSE(copy->CoupleCalculationAndDisplay());
    EXPECT_EQ(copy->DisplayStop(), 4.5);
    EXPECT_TRUE(data->NeedsRanges());

    // The next paint calculates once, with the limits read.
    copy->Needed = 2;
    Paint();
    EXPECT_EQ(log.Calculations.size(), 1u);
    EXPECT_EQ(copy->Used, 4);
    EXPECT_LE(copy->XCalc()->GetValue(copy->XCalc()->Count() - 1), 4.5);
}

// ---- axes ------------------------------------------------------------------------------------------

TEST_F(CalculatedSeriesTest, ChildrenFollowTheParentsAxesButKeepAnAxisOfTheirOwn) {
    TZyLineSeries* data = Data();
    auto* follower = Child<TProbeLine>(data, "Follower");
    auto* secondary = Child<TProbeLine>(data, "Secondary");
    auto* ownAxis = new TZyAxis(Form.get());
    ownAxis->SetPosition(AxRightPos);
    ownAxis->SetParent(Graph);
    secondary->SetYAxis(ownAxis);

    auto* newX = new TZyAxis(Form.get());
    newX->SetPosition(AxTopPos);
    newX->SetParent(Graph);
    auto* newY = new TZyAxis(Form.get());
    newY->SetParent(Graph);
    data->SetXAxis(newX);
    data->SetYAxis(newY);
    EXPECT_EQ(follower->XAxis(), newX);
    EXPECT_EQ(follower->YAxis(), newY);
    EXPECT_EQ(secondary->XAxis(), newX);
    EXPECT_EQ(secondary->YAxis(), ownAxis);

    // The follower's curve registers with the new axes and keeps listening to its samples.
    EXPECT_GE(newX->ValuesRanges()->Count(), 2);
    const int before = follower->PointsCount();
    follower->XCalc()->Add(6);
    follower->YCalc()->Add(12);
    EXPECT_EQ(follower->PointsCount(), before + 1);
}

TEST_F(CalculatedSeriesTest, ChildAssignedBeforeItsParentHadAxesGetsThemLater) {
    // As when a form file resolves the child's parent before the parent's axes.
    ComponentPtr<TComponent> loose{new TComponent(nullptr)};
    auto* data = new TZyLineSeries(loose.get());
    auto* probe = new TProbeLine(loose.get());
    probe->SetParentSeries(data);
    EXPECT_EQ(probe->XAxis(), nullptr);
    data->SetXAxis(X());
    data->SetYAxis(Y());
    EXPECT_EQ(probe->XAxis(), X());
    EXPECT_EQ(probe->YAxis(), Y());
    probe->XCalc()->Add(1);
    probe->YCalc()->Add(2);
    EXPECT_EQ(probe->PointsCount(), 1);  // it listens to its curve now
    EXPECT_EQ(probe->XValuesRange()->Start(), 1.0);
}

}  // namespace

namespace {

// Frees the parent series of the failing line from inside its error handler.
class ParentRemover : public TObject {
public:
    TZySeries* Parent = nullptr;
    void Failed(TObject* /*Sender*/, Exception& /*E*/) {
        delete Parent;
        Parent = nullptr;
    }
};

// The same through Free, which waits while the series is still at work further up the stack.
class ParentFreer : public TObject {
public:
    TZySeries* Parent = nullptr;
    void Failed(TObject* /*Sender*/, Exception& /*E*/) { FreeAndNil(Parent); }
};

}  // namespace

TEST_F(CalculatedSeriesTest, ErrorHandlerThatFreesTheParentEndsTheCalculationSafely) {
    TZyLineSeries* data = Data();
    auto* probe = new TProbeLine(Form.get());
    probe->SetName("Probe");
    probe->Needed = 10;
    ParentRemover remover;
    remover.Parent = data;
    probe->OnError = TZyErrorEvent(&remover, &ParentRemover::Failed);
    EventLog log;
    probe->OnCalculated = TNotifyEvent(&log, &EventLog::Calculated);
    // The parent takes its children with it, once the binding has ended.
    probe->SetParentSeries(data);
    EXPECT_EQ(log.Calculations.size(), 1u);
    EXPECT_EQ(Form->FindComponent("Probe"), nullptr);
}

TEST_F(CalculatedSeriesTest, ErrorHandlerThatFreesTheParentDuringAPaintEndsThePaintSafely) {
    TZyLineSeries* data = Data();
    auto* other = Parent("Other", {1, 2, 3}, {3, 2, 1});
    auto* probe = new TProbeLine(Form.get());
    probe->SetName("Probe");
    probe->SetParentSeries(data);
    Paint();
    // From now on the line fails; its handler frees the parent while the plot area paints it.
    probe->Needed = 10;
    ParentFreer freer;
    freer.Parent = data;
    probe->OnError = TZyErrorEvent(&freer, &ParentFreer::Failed);
    data->ChildModified();
    Paint();
    EXPECT_EQ(Form->FindComponent("Data"), nullptr);
    EXPECT_EQ(Form->FindComponent("Probe"), nullptr);
    EXPECT_EQ(Graph->GetSeriesList()->IndexOf(other), 0);
    // The graph goes on painting the series that is left.
    Graph->Invalidate();
    Paint();
    EXPECT_EQ(Graph->GetSeriesList()->Count(), 1);
}
