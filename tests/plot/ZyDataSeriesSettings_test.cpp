// Series captions and their results entry; settings keys written and read with children.

#include <gtest/gtest.h>

#include "platform/widgets/timer.h"
#include "plot/ZyCalculatedSeries.h"
#include "plot/ZyDataSeries.h"
#include "tests/plot/graph_fixture.h"

namespace {

// Adds nothing to the calculated series; the tests use it as a concrete child class they can name
// and hang under the fixture's Series.
class ChildSeries : public TZyCalculatedSeries {
public:
    using TZyCalculatedSeries::TZyCalculatedSeries;
};

std::string ResultCaption(const TZySeries& s) { return s.Results()->ReadString("Datapoints", "Caption", "<none>"); }

TEST(SeriesCaptionTest, SettersFeedTheCaptionByMode) {
    ComponentPtr<TZySeries> s{new TZySeries(nullptr)};
    EXPECT_EQ(ResultCaption(*s), "<none>");
    s->SetCaption("A");  // user mode off: the text also becomes the user caption
    EXPECT_EQ(s->Caption(), "A");
    EXPECT_EQ(s->UserCaption(), "A");
    s->SetDoUserCaption(true);
    EXPECT_EQ(s->Caption(), "A");
    s->SetAutoCaption("B");  // invisible while the user caption rules
    EXPECT_EQ(s->Caption(), "A");
    EXPECT_EQ(s->AutoCaption(), "B");
    s->SetDoUserCaption(false);
    // Leaving user mode does not bring back the automatic caption "B": the caption stays "A" until
    // the next SetAutoCaption, as the next two checks trace.
    EXPECT_EQ(s->Caption(), "A");
    s->SetAutoCaption("C");
    EXPECT_EQ(s->Caption(), "C");
    EXPECT_EQ(ResultCaption(*s), "C");
    s->SetDoUserCaption(true);
    s->SetUserCaption("D");
    EXPECT_EQ(s->Caption(), "D");
    EXPECT_EQ(ResultCaption(*s), "D");
    s->SetCaption("E");  // user mode: the text goes to the automatic caption
    EXPECT_EQ(s->AutoCaption(), "E");
    EXPECT_EQ(s->UserCaption(), "D");
    // The results entry follows the text just set, "E", although the user caption is still "D".
    EXPECT_EQ(ResultCaption(*s), "E");
}

class SeriesSettingsTest : public SeriesOnGraphTest {
protected:
    // Names the form and registers it with the application; the references written below carry the
    // form's name as prefix, as in "SettingsForm.XAxis1", and are read back through that name.
    SeriesSettingsTest() {
        Form->SetName("SettingsForm");
        Application()->InsertComponent(Form.get());
    }
    // Undoes the registration, so the application does not hold the fixture's form after the test.
    ~SeriesSettingsTest() override { Application()->RemoveComponent(Form.get()); }

    // Children are attached to Series in call order, which gives their Child(n) section numbers
    // counted from 1.
    ChildSeries* AddChild(const std::string& Name) {
        auto* child = new ChildSeries(Form.get());
        child->SetName(Name);
        child->SetParentSeries(Series);
        return child;
    }

    TZyIniList Ini;
};

TEST_F(SeriesSettingsTest, WritesItsKeysInOrderThenItsChildren) {
    Series->SetUserCaption("Signal");
    Series->LineStyle()->SetWidth(3);
    AddChild("Fit1");
    Series->WriteToIni(&Ini, "G.Series(1)");
    TStringList idents;
    Ini.ReadSection("G.Series(1)", idents);
    const std::vector<std::string> expected = {
        "DoUserCaption", "UserCaption",  "IncludeInLegend", "Line.Visible", "Line.Color",     "Line.Style",
        "Line.Width",    "Area.Visible", "Area.Color",      "Area.Style",   "Area.DrawXORed", "XAxis",
        "YAxis",         "XData",        "YData",           "Weight",       "ChildCount"};
    // Asserted rather than expected, so the loop below never reads past the expected list.
    ASSERT_EQ(idents.Count(), static_cast<int>(expected.size()));
    for (int i = 0; i < idents.Count(); ++i) EXPECT_EQ(idents.Strings(i), expected[static_cast<std::size_t>(i)]);
    EXPECT_EQ(Ini.ReadString("G.Series(1)", "XAxis", ""), "SettingsForm.XAxis1");
    EXPECT_EQ(Ini.ReadString("G.Series(1)", "XData", ""), "SettingsForm.XVector");
    // An unset Weight reference is written as an empty value; the "?" default shows that the key
    // exists.
    EXPECT_EQ(Ini.ReadString("G.Series(1)", "Weight", "?"), "");
    EXPECT_EQ(Ini.ReadInteger("G.Series(1)", "ChildCount", -1), 1);
    // Each child gets its own section, the parent's name plus ".Child(n)", holding its own
    // ChildCount.
    EXPECT_TRUE(Ini.SectionExists("G.Series(1).Child(1)"));
    EXPECT_EQ(Ini.ReadInteger("G.Series(1).Child(1)", "ChildCount", -1), 0);
}

TEST_F(SeriesSettingsTest, ReadsBackThroughTheSettersAndMovesReferences) {
    // Writes every key first, then overwrites three of them, so the read sees a complete section
    // with a few changed values.
    Series->WriteToIni(&Ini, "S");
    Ini.WriteBool("S", "DoUserCaption", true);
    Ini.WriteString("S", "UserCaption", "Read");
    Ini.WriteInteger("S", "Line.Width", 4);
    auto* otherY = new TZyLiveVector(Form.get());
    otherY->SetName("OtherVector");
    Ini.WriteString("S", "YData", "SettingsForm.OtherVector");
    Series->ReadFromIni(&Ini, "S");
    EXPECT_EQ(Series->Caption(), "Read");
    EXPECT_EQ(Series->LineStyle()->Width(), 4);
    EXPECT_EQ(Series->YData(), otherY);
    // The listener moved with the reference: the new vector's changes reach the series.
    XData->Add(1);
    otherY->Add(7);
    // One pair exists only because both vectors now report to the series; the old YData is left
    // with an empty change list.
    EXPECT_EQ(Series->PointsCount(), 1);
    EXPECT_DOUBLE_EQ(Series->YValuesRange()->Stop(), 7);
    EXPECT_EQ(YData->ChangedList()->Count(), 0);
}

// Each reference fails in its own way: the wrong class for an axis (a timer), the wrong class for
// a vector (the graph), a name not found, an empty name; each leaves its property as it was.
TEST_F(SeriesSettingsTest, ReferencesOfTheWrongClassOrToNothingLeaveTheProperty) {
    auto* timer = new TTimer(Form.get());
    timer->SetName("Timer1");
    Ini.WriteString("S", "XAxis", "SettingsForm.Timer1");
    Ini.WriteString("S", "XData", "SettingsForm.Graph1");
    Ini.WriteString("S", "YData", "SettingsForm.Missing");
    Ini.WriteString("S", "YAxis", "");
    Series->ReadFromIni(&Ini, "S");
    EXPECT_EQ(Series->XAxis(), X());
    EXPECT_EQ(Series->YAxis(), Y());
    EXPECT_EQ(Series->XData(), XData);
    EXPECT_EQ(Series->YData(), YData);
}

TEST_F(SeriesSettingsTest, MissingIncludeInLegendPutsTheSeriesBackIntoTheLegend) {
    // A missing IncludeInLegend key does not keep the current value: it reads as true, unlike the
    // point-style keys, which stay as they are when missing.
    Series->SetIncludeInLegend(false);
    Ini.WriteString("S", "UserCaption", "x");
    Series->ReadFromIni(&Ini, "S");
    EXPECT_TRUE(Series->IncludeInLegend());
}

TEST_F(SeriesSettingsTest, ChildrenReuseTheStoredSectionsFromTheFirst) {
    ChildSeries* children[] = {AddChild("C1"), AddChild("C2"), AddChild("C3")};
    Ini.WriteInteger("S", "ChildCount", 2);
    Ini.WriteString("S.Child(1)", "UserCaption", "one");
    Ini.WriteString("S.Child(2)", "UserCaption", "two");
    Ini.WriteString("S.Child(3)", "UserCaption", "three");
    // Three children but ChildCount 2: C1 and C2 read Child(1) and Child(2), while C3, past the
    // stored count, starts over at Child(1) and gets "one" instead of "three".
    Series->ReadFromIni(&Ini, "S");
    EXPECT_EQ(children[0]->UserCaption(), "one");
    EXPECT_EQ(children[1]->UserCaption(), "two");
    EXPECT_EQ(children[2]->UserCaption(), "one");

    Ini.WriteInteger("S", "ChildCount", 0);
    Ini.WriteString("S.Child(1)", "UserCaption", "changed");
    // With ChildCount 0 no child section is read, so C1 keeps "one" although Child(1) now says
    // "changed".
    Series->ReadFromIni(&Ini, "S");
    EXPECT_EQ(children[0]->UserCaption(), "one");
}

TEST_F(SeriesSettingsTest, ChildThatLeavesWhileReadingDoesNotDisturbTheWalk) {
    // A child that moves to another parent as it reads its section (as a parent reference read
    // from the file would do).
    struct MovingChild : ChildSeries {
        using ChildSeries::ChildSeries;
        TZyNotCalculatedSeries* Target = nullptr;
        // Reads its own section first, then leaves Series for Target, which shrinks the parent's
        // child list in the middle of the walk.
        void ReadFromIni(TZyIniList* List, const std::string& Section) override {
            ChildSeries::ReadFromIni(List, Section);
            SetParentSeries(Target);
        }
    };
    auto* other = new TZyLineSeries(Form.get());
    auto* moving = new MovingChild(Form.get());
    moving->Target = other;
    moving->SetParentSeries(Series);
    ChildSeries* staying = AddChild("C2");
    Ini.WriteInteger("S", "ChildCount", 2);
    Ini.WriteString("S.Child(1)", "UserCaption", "first");
    Ini.WriteString("S.Child(2)", "UserCaption", "second");
    Series->ReadFromIni(&Ini, "S");
    EXPECT_EQ(moving->UserCaption(), "first");
    EXPECT_EQ(staying->UserCaption(), "second");
    // After the walk Series holds only the child that stayed, and the other series has taken the
    // one that moved.
    EXPECT_EQ(Series->Childs()->Snapshot(), std::vector<TZySeries*>{staying});
    EXPECT_EQ(other->Childs()->Snapshot(), std::vector<TZySeries*>{moving});
}

}  // namespace
