/*
 * Checks the integer edit and the spin edit that adds an up-down button. The integer fixture sets
 * the range 10..500 and completes loading before setting 100, so a three-character length limit is
 * in force for every case. Each case retypes the text and checks Text, Value and the beeps it
 * causes. The spin tests start from a plain EditFixture with no range set.
 */
#include "controls/ZyIntegerEdit.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/widgets/beep.h"
#include "tests/controls/edit_fixture.h"

namespace {

class IntegerEditTest : public EditFixture<TZyIntegerEdit> {
protected:
    IntegerEditTest() {
        Edit->SetMinValue(10);
        Edit->SetMaxValue(500);
        // Loading is completed here so LimitLength, which the first test expects to be 3, comes
        // from the limits 10 and 500.
        Edit->FinishLoading();
        Edit->SetValue(100);
    }
};

TEST_F(IntegerEditTest, TypedTextGivesTextValueAndBeeps) {
    EXPECT_EQ(Edit->LimitLength(), 3);
    struct Case {
        std::string keys;
        std::string text;
        int value;
        int beeps;
    };
    const std::vector<Case> cases = {
        {"5", "5", 10, 0},                              // shorter than the limits: clamped quietly
        {"250", "250", 250, 0}, {"600", "60", 500, 1},  // long enough: refused, the previous value shown
        {"-", "-", 100, 0},                             // a lone sign leaves Value alone
        {"-20", "10", 10, 1},                           // "-2" clamped Value to 10 quietly; "-20" shows it
        {"1x", "1", 10, 1},                             // a letter: the last valid text comes back
        {"x", "100", 100, 1},                           // the last valid text is the one SetValue showed
    };
    for (const Case& c : cases) {
        // SetValue(100) sets "100" as the last valid text, which a refused first key brings back.
        Edit->SetValue(100);
        BeepCounter beeps;
        Retype(c.keys);
        EXPECT_EQ(Edit->Text(), c.text) << c.keys;
        EXPECT_EQ(Edit->Value(), c.value) << c.keys;
        EXPECT_EQ(beeps.Count(), c.beeps) << c.keys;
    }
}

TEST_F(IntegerEditTest, LeavingShowsValueWithABeepOnlyWhenTheTextDiffered) {
    struct Case {
        std::string keys;
        std::string shown;
        int beeps;
    };
    const std::vector<Case> cases = {
        {"600", "500", 2}, {"", "100", 1}, {"-", "100", 1}, {"250", "250", 0}, {"5", "10", 1}};
    for (const Case& c : cases) {
        Edit->SetFocus();
        Edit->SetValue(100);
        Retype(c.keys);
        BeepCounter beeps;
        Leave();
        EXPECT_EQ(Edit->Text(), c.shown) << c.keys;
        // After leaving, the text is always Value in plain decimal.
        EXPECT_EQ(Edit->Text(), std::to_string(Edit->Value())) << c.keys;
        // The beep for the refused "600" comes before the counter exists, so 1 is added; the
        // second beep comes on leaving, because "60" differs from Value 500.
        EXPECT_EQ(beeps.Count() + (c.keys == "600" ? 1 : 0), c.beeps) << c.keys;
    }
}

TEST_F(IntegerEditTest, SetValueShowsTheClampedNumberAndChangeFiresForEveryText) {
    class Log : public TObject {
    public:
        void Changed(TObject* s) { texts.push_back(static_cast<TZyIntegerEdit*>(s)->Text()); }
        std::vector<std::string> texts;
    } log;
    Edit->OnChange = TNotifyEvent(&log, &Log::Changed);
    Edit->SetValue(1000);
    // Unlike typed text, a value set in code shows the clamped number at once.
    EXPECT_EQ(Edit->Text(), "500");
    EXPECT_EQ(Edit->Value(), 500);
    log.texts.clear();
    Retype("1x");  // "", "1", then "1x" is refused: its own OnChange comes after the restored text's
    EXPECT_EQ(log.texts, (std::vector<std::string>{"", "1", "1", "1"}));
}

TEST_F(IntegerEditTest, EqualLimitsSwitchTheCheckOff) {
    Edit->SetMinValue(0);
    // Equal minimum and maximum turn the range check off, so INT_MIN is accepted as typed.
    Edit->SetMaxValue(0);
    Retype("-2147483648");
    EXPECT_EQ(Edit->Value(), INT_MIN);
}

class SpinEditTest : public EditFixture<TZySpinIntegerEdit> {};

TEST_F(SpinEditTest, ArrowKeysAndButtonsStepByIncrementWithinTheRange) {
    Edit->SetMinValue(-10);
    Edit->SetMaxValue(10);
    Edit->SetIncrement(4);
    // With increment 4, the up arrow takes 0 to 4.
    Edit->SetValue(0);
    class Keys : public TObject {
    public:
        void Down(TObject*, Word&, TShiftState) { ++count; }
        int count = 0;
    } keys;
    Edit->OnKeyDown = TKeyEvent(&keys, &Keys::Down);
    SimulateKeyStroke(VK_UP);
    EXPECT_EQ(Edit->Value(), 4);
    EXPECT_EQ(keys.count, 1);  // the key event still fires
    TUpDown* ud = Edit->UpDown();
    // SimulateClick takes form coordinates, so the up-down's screen point is shifted by the form's
    // client origin.
    const TPoint up = ud->ClientToScreen({5, 2});
    const TPoint origin = Form->ClientToScreen({0, 0});
    SimulateClick(Form.get(), up.X - origin.X, up.Y - origin.Y);
    SimulateClick(Form.get(), up.X - origin.X, up.Y - origin.Y);
    // 4 + 4 = 8, then 8 + 4 = 12, which the maximum of 10 clamps.
    EXPECT_EQ(Edit->Value(), 10);  // 12 is clamped
    EXPECT_EQ(Edit->Text(), "10");
    // The lower half of the up-down steps down: 10 - 4 = 6, and the down arrow then gives 2.
    SimulateClick(Form.get(), up.X - origin.X, up.Y - origin.Y + ud->Height() - 4);
    SimulateKeyStroke(VK_DOWN);
    EXPECT_EQ(Edit->Value(), 2);
    EXPECT_EQ(Edit->Focused(), true);
}

TEST_F(SpinEditTest, StepsNearTheIntegerLimitsSaturate) {
    // Equal limits switch clamping off, so only the integer bounds remain.
    Edit->SetIncrement(INT_MAX);
    Edit->SetMinValue(0);
    Edit->SetMaxValue(0);
    Edit->SetValue(INT_MAX - 1);
    // INT_MAX - 1 plus INT_MAX would overflow; the step stops at INT_MAX.
    Edit->Step(1);
    EXPECT_EQ(Edit->Value(), INT_MAX);
    Edit->SetValue(INT_MIN + 1);
    Edit->Step(-1);
    EXPECT_EQ(Edit->Value(), INT_MIN);
}

TEST_F(SpinEditTest, TheButtonSitsAtTheRightEdgeAndTheTextStopsBeforeIt) {
    EXPECT_EQ(Edit->UpDown()->Width(), 15);
    EXPECT_EQ(Edit->UpDown()->Parent(), Edit);
    Edit->SetBtnWidth(20);
    Edit->SetWidth(120);
    // The button is a child of the edit, so its right edge sits one pixel inside the width of 120.
    EXPECT_EQ(Edit->UpDown()->Left() + Edit->UpDown()->Width(), 119);
    SimulateTyping(std::string(40, '1'));  // not a number any more: refused
    Edit->SetValue(0);
    SimulateKeyStroke(VK_END);
    // The caret stays left of the 20-pixel button and a 2-pixel gap: at most 98.
    EXPECT_LE(GetCaretPos().X, 120 - 20 - 2);
}

}  // namespace
