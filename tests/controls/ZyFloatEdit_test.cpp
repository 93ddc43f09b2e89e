/*
 * Checks the floating-point edit through EditFixture. It covers how Value and Text differ when set
 * in code, typed keys under the locale's decimal separator, reformatting and clamping when focus
 * leaves, and the text length limit computed on load. A BeepCounter records when input was refused
 * or corrected.
 */
#include "controls/ZyFloatEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtl/formatsettings.h"
#include "platform/widgets/beep.h"
#include "tests/controls/edit_fixture.h"

namespace {

class FloatEditTest : public EditFixture<TZyFloatEdit> {};

TEST_F(FloatEditTest, ValueSetInCodeKeepsItsDigitsWhileTheTextIsShortened) {
    Edit->SetDigits(4);
    Edit->SetValue(3.14159);
    // The shown text is cut to Digits while Value keeps every digit.
    EXPECT_EQ(Edit->Text(), "3.14");
    EXPECT_DOUBLE_EQ(Edit->Value(), 3.14159);
    BeepCounter beeps;
    Leave();  // the text of Value stands for Value: no beep, nothing lost
    EXPECT_EQ(beeps.Count(), 0);
    EXPECT_DOUBLE_EQ(Edit->Value(), 3.14159);
    Edit->SetDigits(0);
    EXPECT_EQ(Edit->Text(), "3.14159");
    Edit->SetDigits(25);
    // Digits is clamped to 0..18: 25 becomes 18 and -1 becomes 0.
    EXPECT_EQ(Edit->Digits(), 18);
    Edit->SetDigits(-1);
    EXPECT_EQ(Edit->Digits(), 0);
}

TEST_F(FloatEditTest, TypedTextWithTheLocaleSeparator) {
    // The guard restores the format settings that the loop changes.
    TFormatSettingsGuard guard;
    struct Case {
        char separator;
        std::string keys;
        std::string text;
        double value;
        int beeps;
    };
    const std::vector<Case> cases = {
        {',', "1,5", "1,5", 1.5, 0},   {',', "1.", "1", 1, 1},  // "." is no separator here: refused
        {'.', "2.50", "2.50", 2.5, 0}, {'.', "-", "-", 0, 0},  {'.', "1e", "1", 1, 1},
    };
    for (const Case& c : cases) {
        FormatSettings().DecimalSeparator = c.separator;
        // Each case starts from 7, so the typed keys alone decide Text and Value.
        Edit->SetValue(7);
        BeepCounter beeps;
        Retype(c.keys);
        EXPECT_EQ(Edit->Text(), c.text) << c.keys;
        EXPECT_DOUBLE_EQ(Edit->Value(), c.value) << c.keys;
        EXPECT_EQ(beeps.Count(), c.beeps) << c.keys;
    }
}

TEST_F(FloatEditTest, LeavingReformatsAndClampsAnEmptyEdit) {
    struct Case {
        double min;
        std::string keys;
        std::string shown;
        int beeps;
    };
    const std::vector<Case> cases = {
        {-100, "2.50", "2.5", 0},
        {-100, "", "0", 1},
        {10, "", "10", 1},  // empty reads as 0, which the range turns into 10
    };
    for (const Case& c : cases) {
        // Focus is set again because the previous case's Leave moved it away.
        Edit->SetFocus();
        Edit->SetMinValue(c.min);
        Edit->SetMaxValue(500);
        Edit->SetValue(20);
        Retype(c.keys);
        BeepCounter beeps;
        Leave();
        EXPECT_EQ(Edit->Text(), c.shown) << c.keys;
        EXPECT_EQ(beeps.Count(), c.beeps) << c.keys;
    }
}

TEST_F(FloatEditTest, ValueBeyondTheRangeIsClampedWhileTheTextStaysUntilLeaving) {
    Edit->SetMaxValue(500);
    Edit->SetValue(1000);
    EXPECT_EQ(Edit->Value(), 500);
    // Value is clamped at once, but the text shows "1000" until focus leaves; leaving replaces it
    // with "500" and beeps once.
    EXPECT_EQ(Edit->Text(), "1000");
    BeepCounter beeps;
    Leave();
    EXPECT_EQ(Edit->Text(), "500");
    EXPECT_EQ(beeps.Count(), 1);
}

TEST_F(FloatEditTest, LimitLengthComesFromTheLimitsWhenLoaded) {
    // The limit is 0 until loading completes; after that it comes from the range limits.
    EXPECT_EQ(Edit->LimitLength(), 0);
    Edit->FinishLoading();
    EXPECT_EQ(Edit->LimitLength(), 8);
}

}  // namespace
