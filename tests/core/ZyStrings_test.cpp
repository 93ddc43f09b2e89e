/*
 * Tests the helpers that turn numbers into text and read them back. They cover general real text,
 * text capped at n characters, text with the locale separator, zero-padded integers, time spans,
 * column letters, whole-text number checks, extractions that consume the text they read, and
 * search and replace of single-letter formula tokens. Most checks are tables that stream the input
 * as the failure message. A loaded reference table covers the general formats, and the cases below
 * pin exact texts at the edges.
 */
#include "core/ZyStrings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/numtext.h"
#include "tests/numtext_reference.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(ZyStringsTest, RealTextMatchesTheReference) {
    const auto rows = LoadNumtextReference();
    // Guards against an empty or cut-short reference, where the loop below would pass without
    // checking anything.
    ASSERT_GT(rows.size(), 300u);
    for (const auto& r : rows) {
        EXPECT_EQ(RealToAmericanStr(r.X), r.General14) << r.Line;
        EXPECT_EQ(Float8_4(r.X), r.General8Width4) << r.Line;
        EXPECT_EQ(RealToAmericanStrDigits(r.X, r.DigitsN), r.DigitsText) << r.Line;
    }
}

TEST(ZyStringsTest, RealTextEdgeCases) {
    struct Case {
        double x;
        const char* text;
    };
    // General text keeps at most 14 significant digits. 12345678901234 has 14 and is shown whole,
    // while 123456789012345 has 15, so it switches to an exponent and rounds to
    // 1.2345678901235E14. 0.1 + 0.2 rounds to 0.3, -0.0 loses its sign, and the exponent has no
    // plus sign or padding.
    const Case cases[] = {
        {0.1 + 0.2, "0.3"},
        {1e20, "1E20"},
        {0.00001, "1E-5"},
        {1.5, "1.5"},
        {-0.0, "0"},
        {12345678901234.0, "12345678901234"},
        {123456789012345.0, "1.2345678901235E14"},
        {std::nan(""), "NAN"},
        {kInf, "INF"},
        {-kInf, "-INF"},
    };
    for (const auto& c : cases) EXPECT_EQ(RealToAmericanStr(c.x), c.text) << c.x;
    // Float8_4 pads the exponent to four digits and keeps 8 significant digits: -1.234567891
    // becomes -1.2345679.
    EXPECT_EQ(Float8_4(1e20), "1E0020");
    EXPECT_EQ(Float8_4(-1.234567891), "-1.2345679");
}

TEST(ZyStringsTest, RealToStrDigitsKeepsToNCharacters) {
    struct Case {
        double x;
        int n;
        const char* text;
    };
    // n counts characters, sign and point included, so -3.14159 with n = 4 keeps only -3.1.
    const Case cases[] = {
        {3.14159, 4, "3.14"},     // the four-digit 3.142 is five characters long
        {3.14159, 0, "3.14159"},  // the plain 15-digit text
        {-3.14159, 4, "-3.1"},
        {2.5, 1, "3"},         // exact halves go away from zero
        {123456.0, 3, "1E5"},  // nothing fits: down to precision 0, read as 1
        {123456.0, 6, "123456"},
        {0.0000123, 4, "1E-5"},  // exponent width n first, 0 while shortening
        {0.0000123, 10, "1.23E-0005"},
        {0.000123, 4, "0.0001"},
        {1e20, 5, "1E20"},
        {1.0 / 3.0, 20, "0.33333333333333331"},  // precision capped at 17
        {7.0, -2, "7"},                          // negative n acts as precision 1
        {std::nan(""), 2, "NAN"},
    };
    for (const auto& c : cases) EXPECT_EQ(RealToAmericanStrDigits(c.x, c.n), c.text) << c.x << " " << c.n;
    // With n = 0 the text matches FloatToStr, which has 15 significant digits here.
    EXPECT_EQ(RealToStrDigits(1.0 / 3.0, 0), FloatToStr(1.0 / 3.0));
    EXPECT_EQ(RealToStrDigits(1.0 / 3.0, 0), "0.333333333333333");
}

TEST(ZyStringsTest, LocaleSeparatorAndAmericanText) {
    // The guard restores the format settings at the end of the scope, so the comma separator does
    // not leak into other tests.
    TFormatSettingsGuard guard;
    FormatSettings().DecimalSeparator = ',';
    EXPECT_EQ(RealToAmericanStr(1.5), "1.5");
    EXPECT_EQ(RealToStr(1.5), "1,5");
    EXPECT_EQ(RealToStrDigits(3.14159, 4), "3,14");
    EXPECT_EQ(RealToAmericanStrDigits(3.14159, 4), "3.14");
    EXPECT_EQ(Float8_4(-2.5e-9), "-2,5E-0009");
    // DeAmericanize turns each point into the current separator and Americanize turns it back.
    // Under a point separator both leave commas untouched.
    EXPECT_EQ(DeAmericanize("1.5;2.5"), "1,5;2,5");
    EXPECT_EQ(Americanize("1,5;2,5"), "1.5;2.5");
    FormatSettings().DecimalSeparator = '.';
    EXPECT_EQ(DeAmericanize("1,5"), "1,5");
    EXPECT_EQ(Americanize("1,5"), "1,5");
}

TEST(ZyStringsTest, IntegerAndTimeTexts) {
    EXPECT_EQ(IntToStrDigits(7, 3), "007");
    // The width counts the whole text, sign included, and a text longer than the width is kept
    // whole.
    EXPECT_EQ(IntToStrDigits(-5, 3), "0-5");  // the zeros go before the sign
    EXPECT_EQ(IntToStrDigits(1234, 2), "1234");
    // INT_MIN is written as -2147483647 - 1 because the literal 2147483648 does not fit an int.
    EXPECT_EQ(IntToStrDigits(-2147483647 - 1, 0), "-2147483648");
    struct Case {
        int s;
        const char* text;
    };
    // Without an hour a span shows as mm:ss, and with one as hh:mm:ss. Whole days come first as
    // "Nd", and the hour is still dropped when it is zero: 86405 is 1 day and 5 seconds, giving
    // 1d00:05.
    const Case spans[] = {
        {0, "00:00"},          {65, "01:05"},      {3725, "01:02:05"},
        {90061, "1d01:01:01"}, {86405, "1d00:05"}, {864000 + 23 * 3600, "10d23:00:00"},
    };
    for (const auto& c : spans) EXPECT_EQ(SecondsToStr(c.s), c.text) << c.s;
}

TEST(ZyStringsTest, ColumnLetters) {
    struct Case {
        int n;
        const char* text;
    };
    // Bijective base 26: 27 gives AA, 702 = 26 * 26 + 26 gives ZZ and 703 gives AAA. Zero and
    // negative numbers give an empty text.
    const Case cases[] = {{1, "A"},    {26, "Z"},    {27, "AA"},     {28, "AB"}, {52, "AZ"}, {53, "BA"},
                          {702, "ZZ"}, {703, "AAA"}, {18278, "ZZZ"}, {0, ""},    {-3, ""}};
    for (const auto& c : cases) EXPECT_EQ(ColumnToCharHeader(c.n), c.text) << c.n;
}

TEST(ZyStringsTest, IsNumberReadsTheWholeText) {
    struct Case {
        const char* text;
        bool number;
    };
    // A leading blank is accepted but a trailing one is not. A comma is no decimal point here, and
    // "1e999" is out of range.
    const Case cases[] = {{" 12.5", true}, {"1E3", true}, {"-.5", true}, {"12.5 ", false}, {"1,5", false},
                          {"", false},     {"E", false},  {"1e", false}, {"1e999", false}};
    for (const auto& c : cases) EXPECT_EQ(IsNumber(c.text), c.number) << '\'' << c.text << '\'';
}

TEST(ZyStringsTest, ErasingUpToNumbers) {
    struct Case {
        const char* text;
        const char* toNumber;
        const char* toNext;
    };
    // An "e" counts as a possible start of a number, so "none" keeps "e" and the text after 1.5e2
    // is cut back to "est". EraseToNextNumber drops the number at the front and what follows it up
    // to the next such start.
    const Case cases[] = {
        {"abc 12;7", "12;7", "7"},
        {"x=-1.5e2 rest", "-1.5e2 rest", "est"},
        {"none", "e", ""},
        {"", "", ""},
        {"5", "5", ""},
    };
    for (const auto& c : cases) {
        std::string s = c.text;
        EraseToNumber(s);
        EXPECT_EQ(s, c.toNumber) << c.text;
        s = c.text;
        EraseToNextNumber(s);
        EXPECT_EQ(s, c.toNext) << c.text;
    }
}

TEST(ZyStringsTest, ExtractOneIntWalksThroughTheText) {
    // Each call skips to a number, reads an integer and leaves the text from the next number
    // start. On an empty text it throws.
    std::string s = "abc 12;7";
    EXPECT_EQ(ExtractOneInt(s), 12);
    EXPECT_EQ(s, "7");
    EXPECT_EQ(ExtractOneInt(s), 7);
    EXPECT_EQ(s, "");
    EXPECT_THROW(ExtractOneInt(s), EConvertError);
    s = "1.5;-3";
    EXPECT_EQ(ExtractOneInt(s), 1);  // the point ends the integer
    // The rest begins at the digit after the point, so the fraction is read as the next number.
    EXPECT_EQ(s, "5;-3");
    s = " -42 x";
    EXPECT_EQ(ExtractOneInt(s), -42);
    EXPECT_EQ(s, "x");
}

TEST(ZyStringsTest, ExtractOneRealWalksThroughTheText) {
    // After the last value the text is empty, and the next call throws.
    std::string s = "1.5;2;3";
    EXPECT_EQ(ExtractOneReal(s), 1.5);
    EXPECT_EQ(ExtractOneReal(s), 2.0);
    EXPECT_EQ(ExtractOneReal(s), 3.0);
    EXPECT_EQ(s, "");
    EXPECT_THROW(ExtractOneReal(s), EConvertError);
    s = "x=1.5e2 rest";
    EXPECT_EQ(ExtractOneReal(s), 150.0);
    EXPECT_EQ(s, "est");
    // The lone "e" starts no readable number, so the call throws and the text is left empty.
    EXPECT_THROW(ExtractOneReal(s), EConvertError);
    EXPECT_EQ(s, "");
}

TEST(ZyStringsTest, ExtractionsRaiseOnUnreadableText) {
    // The "E" of "Error" counts as a number start, so the read fails instead of finding 12.
    // 99999999999 and -2147483649 fall outside the int range, and a lone sign holds no digits.
    const char* texts[] = {"", "Error 12", "-", "abc", "99999999999;1", "-2147483649"};
    for (const char* text : texts) {
        std::string s = text;
        try {
            ExtractOneInt(s);
            ADD_FAILURE() << "no error for '" << text << "'";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "Error during integer extraction");
        }
    }
    // A lone point, an exponent beyond the double range and an exponent without digits all fail.
    const char* reals[] = {"", "Error 12", ".", "1e400;2", "1e"};
    for (const char* text : reals) {
        std::string s = text;
        try {
            ExtractOneReal(s);
            ADD_FAILURE() << "no error for '" << text << "'";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "Error during floating point number extraction");
        }
    }
}

TEST(ZyStringsTest, StripBlanksRemovesSpacesOnly) {
    // Only spaces are removed: the tab stays.
    EXPECT_EQ(StripBlanks(" a b "), "ab");
    EXPECT_EQ(StripBlanks("a\tb"), "a\tb");
}

TEST(ZyStringsTest, FindsFormulaTokens) {
    struct Case {
        const char* text;
        char letter;
        bool found;
    };
    // A token is the letter bounded by the text's ends, an operator or a bracket, compared without
    // case. A letter inside a longer name does not count, and a letter directly before "(" still
    // counts.
    const Case cases[] = {
        {"a*x^2+b", 'X', true}, {"max(a)", 'A', true},  // the bracketed a, not the one in max
        {"exp", 'x', false},    {"x", 'x', true},      {"X", 'x', true},    {"", 'x', false}, {"x+1", 'x', true},
        {"1+x", 'x', true},     {"xy", 'x', false},    {"a x", 'x', false},  // a blank is no delimiter
        {"sin(x)", 'x', true},  {"a(b)", 'a', true},
    };
    for (const auto& c : cases) EXPECT_EQ(ContainsToken(c.text, c.letter), c.found) << c.text << " " << c.letter;
}

TEST(ZyStringsTest, ReplacesFormulaTokens) {
    struct Case {
        const char* text;
        char letter;
        const char* replacement;
        const char* plain;
        const char* bracket;
    };
    // The plain replacement changes every token. The bracket variant differs only where the letter
    // is directly followed by "(", as in "a(x)+a". The replacement is not scanned again, so "x"
    // becomes "xx" once.
    const Case cases[] = {
        {"a+a", 'a', "(b+1)", "(b+1)+(b+1)", "(b+1)+(b+1)"},
        {"a(x)+a", 'a', "2", "2(x)+2", "a(x)+2"},  // a function call keeps its name
        {"A*a-max", 'a', "", "*-max", "*-max"},    // case-insensitive, keeps the other letters
        {"x", 'X', "xx", "xx", "xx"},
        {"(c)/c^c", 'c', "10", "(10)/10^10", "(10)/10^10"},
        {"none", 'a', "1", "none", "none"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReplaceTokenWith(c.text, c.letter, c.replacement), c.plain) << c.text;
        EXPECT_EQ(ReplaceTokenWithBracket(c.text, c.letter, c.replacement), c.bracket) << c.text;
    }
}

}  // namespace
