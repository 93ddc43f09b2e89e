// The axis' settings keys written and read back, hand-edited entries, and the user's step tables.

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/ZyConsts.h"
#include "core/ZyLargeIni.h"
#include "platform/rtl/datetime.h"
#include "plot/AxisLinear.h"
#include "plot/ZyAxis.h"
#include "plot/ZyGraph2D.h"
#include "tests/support/ini_sections.h"
#include "tests/support/temp_folder.h"
#include "tests/support/widget_fixture.h"

namespace {

// Fixture for the settings tests: each test gets axes owned and parented by the fixture's form,
// plus one ini list that keeps every section the test writes, across loop iterations too.
class AxisSettingsTest : public WidgetTest {
protected:
    // The form owns the axis, so the form frees it at the end of the test; tests that make many
    // axes in a loop free each one themselves.
    TZyAxis* NewAxis() {
        auto* axis = new TZyAxis(Form.get());
        axis->SetParent(Form.get());
        return axis;
    }

    // Everything the axis writes, as "Ident=Value" lines.
    static std::vector<std::string> Saved(const TZyAxis* Axis) {
        // A local list and the fixed section "A" keep the fixture's Ini untouched, so two calls on
        // axes with equal settings return equal lines.
        TZyIniList ini;
        Axis->SaveOutfit("A", &ini);
        return SectionLines(ini, "A");
    }

    // Shared by a test's loop iterations; sections such as "D" and "T" are written again in each
    // iteration and overwrite the earlier values.
    TZyIniList Ini;
};

// SectionIdents returns the idents in the order they were written, so this pins the key order and
// not just the key set: both fonts' keys first, then the listed ones.
TEST_F(AxisSettingsTest, NewAxisWritesItsKeysInOrder) {
    NewAxis()->SaveOutfit("G.XAxis1", &Ini);
    // The font keys are produced by the helper under the "Font" prefix and then under
    // "CaptionFont", so the two fonts cannot be told apart by their idents.
    std::vector<std::string> expected = FontIdents("Font");
    for (const std::string& ident : FontIdents("CaptionFont")) expected.push_back(ident);
    for (const char* ident : {"DoUserCaption",
                              "UserCaption",
                              "Visible",
                              "Twisted",
                              "ShowCaption",
                              "ShowScaleLabels",
                              "MajorTickLength",
                              "TickLength",
                              "StartEnd",
                              "StopEnd",
                              "Start",
                              "Stop",
                              "BorderCaptionGap",
                              "CaptionScalingsGap",
                              "ScalingsTicksGap",
                              "ValuesTicksGap",
                              "AxisColor",
                              "MajorTickColor",
                              "TickColor",
                              "AutoTicks",
                              "TickPart",
                              "MajorTickPart",
                              "LabelPart",
                              "Scaling"})
        expected.push_back(ident);
    EXPECT_EQ(SectionIdents(Ini, "G.XAxis1"), expected);
    // The defaults of a new axis as text: the ends 0 and 100, the ordinal 0 of the default
    // scaling, and AutoTicks written as "1".
    EXPECT_EQ(Ini.ReadString("G.XAxis1", "Start", ""), "0");
    EXPECT_EQ(Ini.ReadString("G.XAxis1", "Stop", ""), "100");
    EXPECT_EQ(Ini.ReadString("G.XAxis1", "Scaling", ""), "0");
    EXPECT_EQ(Ini.ReadString("G.XAxis1", "AutoTicks", ""), "1");
}

// Scaling and tick length are first moved away from their defaults, so a load that reset anything
// to defaults would show up as a difference.
TEST_F(AxisSettingsTest, MissingSectionChangesNothing) {
    TZyAxis* axis = NewAxis();
    axis->SetScaling(AxLog);
    axis->SetTickLength(-4);
    const std::vector<std::string> before = Saved(axis);
    // No section of that name exists in the list, so every key read falls back to the axis'
    // current value.
    axis->LoadOutfit("Nothing", &Ini);
    EXPECT_EQ(Saved(axis), before);
}

// TickPart is only taken while AutoTicks is off, so loading must apply the stored AutoTicks=0
// before it reads TickPart; the fresh axis starts with AutoTicks on to prove this.
TEST_F(AxisSettingsTest, ManualPartsReachANewAxis) {
    TZyAxis* stored = NewAxis();
    stored->SetAutoTicks(false);
    stored->SetTickPart(0.25);
    stored->SaveOutfit("A", &Ini);
    TZyAxis* fresh = NewAxis();
    ASSERT_TRUE(fresh->AutoTicks());
    fresh->LoadOutfit("A", &Ini);
    EXPECT_FALSE(fresh->AutoTicks());
    EXPECT_EQ(fresh->TickPart(), 0.25);
}

// Every setting is given a value other than its default, so a key that was not written or not read
// back shows up in the comparison at the end.
TEST_F(AxisSettingsTest, EveryKeyRoundTrips) {
    TZyAxis* stored = NewAxis();
    stored->Font()->SetName("Liberation Serif");
    stored->Font()->SetSize(13);
    stored->CaptionFont()->SetStyle({fsItalic});
    stored->CaptionFont()->SetColor(clNavy);
    // The caption holds CR LF, a line that looks like a section header and one that looks like a
    // key, so writing it raw would split the section.
    stored->SetUserCaption("Time t / s\r\n[Injected]\nKey=1");
    stored->SetDoUserCaption(true);
    stored->SetVisible(false);
    stored->SetTwisted(true);
    stored->SetShowCaption(true);
    stored->SetShowScaleLabels(false);
    stored->SetMajorTickLength(-12);
    stored->SetTickLength(-7);
    stored->SetStartEnd(AxFixed);
    stored->SetStopEnd(AxFirstSet);
    stored->SetStart(0.125);
    stored->SetStop(1234.5);
    stored->SetBorderCaptionGap(3);
    stored->SetCaptionScalingsGap(4);
    stored->SetScalingsTicksGap(5);
    stored->SetValuesTicksGap(6);
    stored->SetAxisColor(clRed);
    stored->SetMajorTickColor(clGreen);
    stored->SetTickColor(clBlue);
    stored->SetAutoTicks(false);
    stored->SetTickPart(0.02);
    stored->SetMajorTickPart(0.1);
    stored->SetLabelPart(0.2);
    stored->SetScaling(AxLogEE);
    stored->SaveOutfit("A", &Ini);
    // The caption's line breaks stay inside its value.
    EXPECT_EQ(SectionNames(Ini).size(), 1U);

    TZyAxis* fresh = NewAxis();
    fresh->LoadOutfit("A", &Ini);
    // Comparing the whole written text checks every key at once, the fonts included.
    EXPECT_EQ(Saved(fresh), Saved(stored));
    EXPECT_EQ(fresh->UserCaption(), "Time t / s\r\n[Injected]\nKey=1");
    // DoUserCaption was stored as true, so the shown caption is the user caption.
    EXPECT_EQ(fresh->GetCaption(), fresh->UserCaption());
}

// A date-time axis writes the ends it was asked for, which its first calculation after loading
// snaps to the picture saved; its snapped ends would select coarser steps. A file that holds
// snapped ends, as files written before did, reads as those ends.
TEST_F(AxisSettingsTest, DateTimeAxisLoadsToThePictureItSaved) {
    // The defaulted comparison requires the ends, all three calendar steps and the tick count to
    // match.
    struct Picture {
        double Start, Stop;
        int TickStep, MajorStep, LabelStep, TickCount;
        bool operator==(const Picture&) const = default;
    };
    // CalculateEnds runs first, so the picture holds the snapped ends and the chosen steps, not
    // the ends as set.
    const auto pictureOf = [](TZyAxis* axis) {
        axis->CalculateEnds();
        return Picture{axis->Start(),       axis->Stop(),        axis->DTTickStep(),
                       axis->DTMajorStep(), axis->DTLabelStep(), axis->TickCount()};
    };
    // Two fixed ranges: 100 days from day 0, and 50 milliseconds (50 divided by the milliseconds
    // in a day) starting at a day number.
    for (const auto& [start, stop] : {std::pair{0.0, 100.0}, std::pair{37636.42, 37636.42 + 50.0 / MSecsPerDay}}) {
        SCOPED_TRACE(std::to_string(start) + " .. " + std::to_string(stop));
        TZyAxis* stored = NewAxis();
        stored->SetScaling(AxDateTime);
        stored->SetStartEnd(AxFixed);
        stored->SetStopEnd(AxFixed);
        stored->SetStart(start);
        stored->SetStop(stop);
        const Picture saved = pictureOf(stored);
        stored->SaveOutfit("D", &Ini);
        // The file holds the ends exactly as set, not the snapped ones that pictureOf has just
        // produced.
        EXPECT_EQ(Ini.ReadReal("D", "Start", 0.0), start);
        EXPECT_EQ(Ini.ReadReal("D", "Stop", 0.0), stop);
        // Read back into the axis that saved it and into a new one.
        stored->LoadOutfit("D", &Ini);
        EXPECT_EQ(pictureOf(stored), saved);
        TZyAxis* fresh = NewAxis();
        fresh->LoadOutfit("D", &Ini);
        EXPECT_EQ(pictureOf(fresh), saved);
    }
    // An earlier file holds the ends its axis showed, which snap to themselves: 0 .. 100 days
    // were shown from 1 October 1899 to 1 July 1900 in quarters.
    Ini.WriteInteger("E", "Scaling", AxDateTime);
    Ini.WriteReal("E", "Start", -90.0);
    Ini.WriteReal("E", "Stop", 183.0);
    TZyAxis* earlier = NewAxis();
    earlier->LoadOutfit("E", &Ini);
    EXPECT_EQ(pictureOf(earlier), (Picture{-90.0, 183.0, 1, 3, 3, 10}));
}

// Twisted is applied after Scaling: leaving a date-time scaling, which cannot be twisted, keeps the
// stored direction; a stored date-time scaling still ends untwisted.
TEST_F(AxisSettingsTest, TwistedFollowsTheStoredScaling) {
    // Current is the axis' scaling before loading, StoredScaling the ordinal in the file, Twisted
    // the expected result while the file says Twisted=true.
    struct Case {
        TZyAxScaling Current;
        int StoredScaling;
        bool Twisted;
    };
    // Date-time to normal keeps twisted; normal to date-time ends untwisted; date-time to log
    // keeps twisted.
    for (const Case& c :
         {Case{AxDateTime, AxNormal, true}, Case{AxNormal, AxDateTime, false}, Case{AxDateTime, AxLog, true}}) {
        SCOPED_TRACE(c.StoredScaling);
        TZyAxis* axis = NewAxis();
        axis->SetScaling(c.Current);
        Ini.WriteInteger("T", "Scaling", c.StoredScaling);
        Ini.WriteBool("T", "Twisted", true);
        axis->LoadOutfit("T", &Ini);
        // The stored ordinal is taken in each case, whether or not the axis could be twisted
        // before.
        EXPECT_EQ(axis->Scaling(), c.StoredScaling);
        EXPECT_EQ(axis->Twisted(), c.Twisted);
    }
}

// Entries typed into the file by hand: each unusable one keeps the axis' value, and an axis that
// read them still calculates.
TEST_F(AxisSettingsTest, UnusableEntriesKeepTheCurrentValue) {
    // Ordinals outside the enumerations, parts of zero or below, reals that overflow, a colour
    // that is not a number and an empty bool.
    struct Case {
        const char* Ident;
        const char* Value;
    };
    const Case cases[] = {
        {"Scaling", "4"},           {"Scaling", "-1"},  {"Scaling", "256"}, {"StartEnd", "3"},
        {"StartEnd", "-2"},         {"StopEnd", "258"}, {"TickPart", "0"},  {"TickPart", "-0.5"},
        {"MajorTickPart", "1e999"}, {"LabelPart", "x"}, {"Start", "1e999"}, {"Stop", "-1e999"},
        {"AxisColor", "red"},       {"Twisted", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Ident) + "=" + c.Value);
        TZyAxis* axis = NewAxis();
        // AutoTicks is off both on the axis and in the file, so the part entries are actually
        // considered; with it on they would be ignored and the cases would pass without testing
        // anything.
        axis->SetAutoTicks(false);
        const std::vector<std::string> before = Saved(axis);
        TZyIniList ini;
        ini.WriteBool("A", "AutoTicks", false);
        ini.WriteString("A", c.Ident, c.Value);
        axis->LoadOutfit("A", &ini);
        EXPECT_EQ(Saved(axis), before);
        // The unusable entry must also leave the axis able to calculate and convert a value
        // without throwing.
        EXPECT_NO_THROW(axis->Calculate());
        EXPECT_NO_THROW(axis->RealToIntPosition(50.0));
    }
}

// Tick lengths and gaps of either sign load as long as a screen can show them; longer ones keep
// the current value, so that the plot keeps its room.
TEST_F(AxisSettingsTest, PixelSizesBeyondAnyScreenKeepTheCurrentValue) {
    // Value is the text written to the file; Taken tells whether loading should adopt it.
    struct Case {
        const char* Value;
        bool Taken;
    };
    // Plus and minus 10000 are the largest magnitudes taken; 10001 is already refused, and so are
    // both int extremes.
    const Case cases[] = {{"-12", true},         {"0", true},           {"25", true},       {"-10000", true},
                          {"10000", true},       {"-10001", false},     {"-100000", false}, {"99999", false},
                          {"2147483647", false}, {"-2147483648", false}};
    for (const char* ident : {"MajorTickLength", "TickLength", "BorderCaptionGap", "CaptionScalingsGap",
                              "ScalingsTicksGap", "ValuesTicksGap"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(ident) + "=" + c.Value);
            TZyAxis* axis = NewAxis();
            const std::vector<std::string> before = Saved(axis);
            TZyIniList ini;
            ini.WriteString("A", ident, c.Value);
            axis->LoadOutfit("A", &ini);
            if (c.Taken) {
                // A value that was taken is saved back as the same text.
                axis->SaveOutfit("A", &ini);
                EXPECT_EQ(ini.ReadString("A", ident, ""), c.Value);
            } else {
                EXPECT_EQ(Saved(axis), before);
            }
            // Sixty axes are made here, so each is freed at once instead of waiting for the form.
            axis->Free();
        }
    }
}

// A graph whose axis read a far too long tick keeps its plot area.
TEST_F(AxisSettingsTest, AnUnusableTickLengthLeavesThePlotArea) {
    // The form is made larger than the graph, so the graph's size and therefore its plot area
    // depend only on the graph.
    Form->SetBounds(0, 0, 500, 400);
    auto* graph = new TZy2DGraph(Form.get());
    graph->SetParent(Form.get());
    graph->SetBounds(0, 0, 400, 300);
    ShowAndPaint();
    const TRect before = graph->DrawingWorld()->DataRect();
    // The plot area must be wide enough to begin with, or keeping it would show nothing.
    ASSERT_GT(before.Width(), 200);
    // Both values lie beyond the accepted pixel range; the second is the smallest int.
    for (const char* value : {"-100000", "-2147483648"}) {
        Ini.WriteString("Y", "MajorTickLength", value);
        graph->PrimaryYAxis()->LoadOutfit("Y", &Ini);
        ShowAndPaint();
        EXPECT_EQ(graph->DrawingWorld()->DataRect(), before) << value;
    }
}

// ---- user step tables ---------------------------------------------------------------------------

class StepTablesTest : public ::testing::Test {
protected:
    // The initialisers copy the four global tables and the global UserSettings path before the
    // body points UserSettings at a file in this test's temporary folder.
    StepTablesTest() : FSaved{RoundField, TickField, MajorTickField, LabelsField}, FSavedPath(UserSettings) {
        UserSettings = Folder / "Prog.usr";
    }
    // The tables and the path are globals, so they are restored here; later tests then see the
    // built-in tables and the real settings file.
    ~StepTablesTest() override {
        RoundField = FSaved[0];
        TickField = FSaved[1];
        MajorTickField = FSaved[2];
        LabelsField = FSaved[3];
        UserSettings = FSavedPath;
    }

    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // InitFields reads it.
    void WriteUserFile(const std::string& Text) const { std::ofstream(UserSettings) << Text; }
    bool TablesAreBuiltIn() const {
        return RoundField == FSaved[0] && TickField == FSaved[1] && MajorTickField == FSaved[2] &&
               LabelsField == FSaved[3];
    }

    TempFolder Folder;
    // The tables as they were before the test.
    const std::array<TZyStepTable, 4> FSaved;

private:
    std::string FSavedPath;
};

// Before the user file is read, the default 0 .. 100 range picks the first entry of the built-in
// tick table.
TEST_F(StepTablesTest, UserTickTableIsUsedFromTheNextCalculation) {
    ComponentPtr<TZyAxis> axis(new TZyAxis(nullptr));
    axis->CalculateEnds();
    ASSERT_EQ(axis->TickPart(), FSaved[1][0]);
    // The line has eleven entries; only the first ten become the table, as the expected value
    // shows.
    WriteUserFile("[GraphScale]\nTickField=0.01;0.02;0.03;0.04;0.05;0.06;0.07;0.08;0.09;0.1;0.5\n");
    EXPECT_TRUE(InitFields());
    const TZyStepTable expected{0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.07, 0.08, 0.09, 0.1};
    EXPECT_EQ(TickField, expected);
    // The file names only TickField, so the other tables stay built-in.
    EXPECT_EQ(RoundField, FSaved[0]);
    EXPECT_EQ(LabelsField, FSaved[3]);
    // 0 .. 100: the leading digit 1 picks the first entry.
    axis->CalculateEnds();
    EXPECT_EQ(axis->TickPart(), 0.01);
}

// Too few entries, a zero, a negative entry, an entry that overflows and one that is not a number;
// the good TickField line beside each is not taken either.
TEST_F(StepTablesTest, AnUnusableTableChangesNoTable) {
    const std::string goodTick = "TickField=0.01;0.02;0.03;0.04;0.05;0.06;0.07;0.08;0.09;0.1\n";
    for (const char* bad :
         {"RoundField=0.1;0.25;0.5;0.5\n", "RoundField=0;0.25;0.5;0.5;0.5;0.5;1;1;1;1\n",
          "LabelsField=0.2;0.5;1;1;1;-1;2;2;2;2\n", "MajorTickField=0.1;0.25;0.5;0.5;0.5;0.5;1;1;1;1e999\n",
          "LabelsField=0.2;0.5;one;1;1;1;2;2;2;2\n"}) {
        SCOPED_TRACE(bad);
        WriteUserFile("[GraphScale]\n" + goodTick + bad);
        // Each time InitFields reports failure and all four tables stay exactly as before.
        EXPECT_FALSE(InitFields());
        EXPECT_TRUE(TablesAreBuiltIn());
    }
}

TEST_F(StepTablesTest, MissingOrUnreadableFileKeepsTheTables) {
    EXPECT_TRUE(InitFields());  // no file: nothing to take
    EXPECT_TRUE(TablesAreBuiltIn());
    // The temporary folder itself is used as the settings path.
    UserSettings = Folder.Path();  // a folder cannot be read as a file
    EXPECT_FALSE(InitFields());
    EXPECT_TRUE(TablesAreBuiltIn());
}

}  // namespace
