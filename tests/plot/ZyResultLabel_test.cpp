// Result labels: what they show for each kind of result text, their digits, binding and unbinding,
// refreshing after each calculation, and a form file that binds them.

#include "plot/ZyResultLabel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ZyStrings.h"
#include "platform/classes/streaming.h"
#include "platform/classes/typeinfo.h"
#include "platform/rtl/formatsettings.h"
#include "tests/plot/calc_fixture.h"

namespace {

class ResultLabelTest : public CalcTest {
protected:
    ResultLabelTest() {
        Probe = Child<TProbeLine>(Parent("Data", {1, 2, 3, 4, 5}, {2, 4, 6, 8, 10}), "Probe");
        Label = new TZyResultLabel(Form.get());
        Label->SetParent(Form.get());
    }
    // Puts Text under Ident into the section the label reads.
    void Publish(const std::string& Ident, const std::string& Text) const {
        Probe->Results()->WriteString(Probe->Name(), Ident, Text);
    }

    TProbeLine* Probe = nullptr;
    TZyResultLabel* Label = nullptr;
};

TEST_F(ResultLabelTest, ShowsNumbersInItsDigitsAndEveryOtherTextAsItStands) {
    struct Case {
        const char* stored;  // nullptr: the key is not there
        int digits;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"2.5", 0, "2.5"},
        {"2.5", 2, RealToStrDigits(2.5, 2)},
        {"123456.789", 3, RealToStrDigits(123456.789, 3)},
        {"-0.000123456", 2, RealToStrDigits(-0.000123456, 2)},
        {"Y=a+b(X)", 4, "Y=a+b(X)"},  // text, rich-caption codes and all
        {"lg(Y)=a+b(lg(X))", 0, "lg(Y)=a+b(lg(X))"},
        {"INF", 3, "INF"},  // not finite: as it stands
        {"-INF", 0, "-INF"},
        {"NAN", 0, "NAN"},
        {"1e999", 2, "1e999"},  // beyond a double
        {"2.5.3", 2, "2.5.3"},
        {"", 0, ""},
        {nullptr, 0, "..."},
    };
    Label->SetSeries(Probe);
    for (const Case& c : cases) {
        Probe->Results()->EraseSection(Probe->Name());
        if (c.stored != nullptr) Publish("Value", c.stored);
        Label->SetDigits(c.digits);
        Label->SetIdentifier("Value");
        Label->SetResult();
        EXPECT_EQ(Label->Caption(), c.shown) << (c.stored != nullptr ? c.stored : "missing");
    }

    // Numbers are shown with the locale's separator.
    TFormatSettingsGuard locale;
    FormatSettings().DecimalSeparator = ',';
    Publish("Value", "2.5");
    Label->SetDigits(0);
    Label->SetResult();
    EXPECT_EQ(Label->Caption(), "2,5");
}

TEST_F(ResultLabelTest, NothingToShowGivesDotsAndDigitsAreHeldToTheirRange) {
    EXPECT_EQ(Label->Series(), nullptr);
    Label->SetIdentifier("Used");
    EXPECT_EQ(Label->Caption(), "...");  // no series
    Label->SetIdentifier("");
    Label->SetSeries(Probe);
    EXPECT_EQ(Label->Caption(), "...");  // no identifier
    Label->SetIdentifier("Used");
    EXPECT_EQ(Label->Caption(), "5");

    Publish("Used", "1.23456");
    Label->SetDigits(-3);
    EXPECT_EQ(Label->Digits(), 0);
    EXPECT_EQ(Label->Caption(), "1.23456");  // refreshed by the setter
    Label->SetDigits(25);
    EXPECT_EQ(Label->Digits(), TZyResultLabel::MaxDigits);
    Label->SetDigits(2);
    EXPECT_EQ(Label->Caption(), RealToStrDigits(1.23456, 2));
}

TEST_F(ResultLabelTest, FollowsEachCalculationAndMovesBetweenSeries) {
    Label->SetIdentifier("Used");
    Label->SetSeries(Probe);
    EXPECT_EQ(Probe->ResultLabels(), std::vector<IZyResultView*>{Label});
    Probe->SetCalculationStop(3);
    Paint();
    EXPECT_EQ(Label->Caption(), "3");

    auto* other = Child<TProbeLine>(Parent("More", {1, 2}, {1, 2}), "Other");
    Label->SetSeries(other);
    EXPECT_TRUE(Probe->ResultLabels().empty());
    EXPECT_EQ(other->ResultLabels(), std::vector<IZyResultView*>{Label});
    EXPECT_EQ(Label->Caption(), "2");  // at once

    // A label that goes leaves its series' list; a series that goes unbinds its labels.
    auto* second = new TZyResultLabel(Form.get());
    second->SetSeries(other);
    second->Free();
    EXPECT_EQ(other->ResultLabels(), std::vector<IZyResultView*>{Label});
    other->Free();
    EXPECT_EQ(Label->Series(), nullptr);
    EXPECT_EQ(Label->Caption(), "...");
}

TEST_F(ResultLabelTest, FormFileBindsTheLabelAfterReferencesAreResolved) {
    const TClassInfo* info = ClassInfoOfType(typeid(TZyResultLabel));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->FindProperty("Caption"), nullptr);  // the label sets it itself
    ComponentPtr<TComponent> root{new TComponent(Application())};
    root->SetName("LabelRoot");
    auto* series = new TProbeLine(root.get());
    series->SetName("Fit");
    series->Results()->WriteString("Fit", "Slope", "0.123456");
    auto* label = new TZyResultLabel(root.get());
    label->SetName("SlopeLabel");
    label->SetSeries(series);
    label->SetIdentifier("Slope");
    label->SetDigits(3);
    const std::string text = ObjectToText(root.get());

    label->SetSeries(nullptr);
    label->SetDigits(0);
    TextToObject(text, root.get());
    EXPECT_EQ(label->Series(), series);
    EXPECT_EQ(label->Digits(), 3);
    EXPECT_EQ(label->Caption(), RealToStrDigits(0.123456, 3));
}

}  // namespace
