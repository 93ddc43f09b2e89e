/*
 * Tests an in-memory list of ini lines and a file-backed form of it, through writes, reads,
 * listings, erasing, value encoding and saving. Writes find a section by its header line, ignoring
 * case, and append new entries at the end of that section. Reads scan the same lines without
 * changing them. Only typed writes and erasing set the Modified flag. The file form loads when it
 * is constructed and saves on Save or in its destructor, and it refuses to write once a load has
 * failed.
 */
#include "core/ZyLargeIni.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/rtl/asciitext.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/files.h"
#include "platform/rtl/formatsettings.h"
#include "tests/support/temp_folder.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

namespace {

using Lines = std::vector<std::string>;

// Copies the lines into a vector through Count and operator[] only, so that gmock matchers can
// compare whole contents.
Lines LinesOf(const TStrings& list) {
    Lines lines;
    for (int i = 0; i < list.Count(); ++i) lines.push_back(list[i]);
    return lines;
}

// Fills the list through Clear and Add, the plain list calls that leave the Modified flag unset.
void SetLines(TStrings& list, const Lines& lines) {
    list.Clear();
    for (const auto& line : lines) list.Add(line);
}

// ---- writing ----

TEST(IniWriteTest, EntriesGoToTheEndOfTheirSectionAndKeepTheirPlace) {
    // Each step pairs one write with the whole list expected after it, so a misplaced line fails
    // at the step that caused it.
    struct Step {
        const char* section;
        const char* ident;
        const char* value;
        Lines expected;
    };
    const Step steps[] = {
        {"Graph", "Caption", "abc", {"", "[Graph]", "Caption=abc"}},
        {"Graph", "Color", "1", {"", "[Graph]", "Caption=abc", "Color=1"}},
        {"Axis", "Min", "0", {"", "[Graph]", "Caption=abc", "Color=1", "", "[Axis]", "Min=0"}},
        {"Graph", "Width", "3", {"", "[Graph]", "Caption=abc", "Color=1", "Width=3", "", "[Axis]", "Min=0"}},
        // Replaced in place; the writer's spelling of the ident wins.
        {"GRAPH", "caption", "xyz", {"", "[Graph]", "caption=xyz", "Color=1", "Width=3", "", "[Axis]", "Min=0"}},
        {"Axis", "Min", "", {"", "[Graph]", "caption=xyz", "Color=1", "Width=3", "", "[Axis]", "Min="}},
        // "Color" is no entry of the ident "Col", nor "Color.Name" one of "Color".
        {"Graph", "Col", "2", {"", "[Graph]", "caption=xyz", "Color=1", "Width=3", "Col=2", "", "[Axis]", "Min="}},
        {"Axis",
         "Min.Max",
         "y=a*x",
         {"", "[Graph]", "caption=xyz", "Color=1", "Width=3", "Col=2", "", "[Axis]", "Min=", "Min.Max=y=a*x"}},
    };
    // One list runs through all the steps, so each expectation includes every earlier write; e.g.
    // the fourth step puts Width=3 after Color=1 and before the blank line that opens [Axis].
    TZyIniList ini;
    for (const auto& step : steps) {
        ini.WriteString(step.section, step.ident, step.value);
        EXPECT_THAT(LinesOf(ini), ElementsAreArray(step.expected)) << step.section << "." << step.ident;
    }
    EXPECT_TRUE(ini.Modified());
}

// With no blank separators, the next header line is what ends section A, so c=3 lands between a=1
// and [B].
TEST(IniWriteTest, HandMadeSectionsEndAtAHeaderOrAnEmptyLine) {
    TZyIniList ini;
    SetLines(ini, {"[A]", "a=1", "[B]", "b=2"});
    ini.WriteString("A", "c", "3");
    EXPECT_THAT(LinesOf(ini), ElementsAre("[A]", "a=1", "c=3", "[B]", "b=2"));

    // The write scan stops at an empty line while the read scan passes over it: the later entry
    // gets a twin before the gap, and reads find the twin first.
    SetLines(ini, {"[A]", "a=1", "", "x=5", "[B]"});
    ini.WriteString("A", "x", "6");
    EXPECT_THAT(LinesOf(ini), ElementsAre("[A]", "a=1", "x=6", "", "x=5", "[B]"));
    EXPECT_EQ(ini.ReadString("A", "x", ""), "6");

    SetLines(ini, {"junk", "[Last]"});
    // "last" matches the header "[Last]" regardless of case; as the final section, its end is the
    // end of the list, and the junk line before any header is ignored.
    ini.WriteString("last", "k", "v");
    EXPECT_THAT(LinesOf(ini), ElementsAre("junk", "[Last]", "k=v"));
}

// The writer as a plain scan over the lines, to hold the list's remembered write position to.
void ScanWrite(Lines& lines, const std::string& section, const std::string& ident, const std::string& value) {
    // Takes its argument by value and upper-cases the ASCII letters, so header and ident
    // comparisons ignore case as the list's own do.
    const auto upper = [](std::string text) {
        for (char& c : text) c = UpperAscii(c);
        return text;
    };
    const std::string line = ident + "=" + value;
    // The whole line must equal the bracketed name, so a line like "[Axis]x" never counts as the
    // header.
    auto header = std::find_if(lines.begin(), lines.end(),
                               [&](const std::string& l) { return upper(l) == "[" + upper(section) + "]"; });
    // A missing section is appended as a blank line, the header and the entry, which matches the
    // first step of the test above.
    if (header == lines.end()) {
        lines.insert(lines.end(), {"", "[" + section + "]", line});
        return;
    }
    // The scan ends at the list end, at an empty line or at any line starting with '['; e.g. in
    // "[A]","a=1","","x=5" it stops at the empty line.
    auto it = header + 1;
    // The ident is the text before the first '='. The second test is needed because substr with
    // npos returns the whole line, so a bare "x" would otherwise match ident x.
    for (; it != lines.end() && !it->empty() && (*it)[0] != '['; ++it)
        if (upper(it->substr(0, it->find('='))) == upper(ident) && it->find('=') != std::string::npos) {
            *it = line;
            return;
        }
    // Inserting at the stop position puts the entry last in its section, before the gap or the
    // next header.
    lines.insert(it, line);
}

TEST(IniWriteTest, RunsOfWritesLandWhereAScanPutsThemWhateverHappensBetween) {
    // The fixed seed makes all 3000 steps identical on every run, so a failure report's step
    // number can be reproduced.
    std::mt19937 random(7);
    const char* sections[] = {"A", "b", "B", "Results"};
    const char* idents[] = {"x", "X", "y", "Max1", "max1", "z"};
    TZyIniList ini;
    Lines model;
    for (int step = 0; step < 3000; ++step) {
        // what ranges over 0..19: 0 deletes a random line and 1 inserts an empty one, each about
        // one step in twenty; the other eighteen values write.
        const int what = static_cast<int>(random() % 20);
        if (what == 0 && !model.empty()) {  // a line changed behind the writer's back
            const auto at = random() % model.size();
            ini.Delete(static_cast<int>(at));
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
        } else if (what == 1) {
            // The range includes model.size(), so an empty line can also be inserted after the
            // last line.
            const auto at = random() % (model.size() + 1);
            ini.Insert(static_cast<int>(at), "");
            model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), "");
        } else {
            // Sections b/B and idents x/X and Max1/max1 differ only in case, so later writes must
            // find and replace entries that were written in the other spelling.
            const std::string section = sections[random() % 4], ident = idents[random() % 6],
                              value = std::to_string(step);
            ini.WriteString(section, ident, value);
            ScanWrite(model, section, ident, value);
        }
        // ASSERT stops at the first divergence, so the step reported is the first one where list
        // and scan disagree.
        ASSERT_EQ(LinesOf(ini), model) << "step " << step;
    }
}

TEST(IniWriteTest, TypedValuesAreWrittenAsTheirFixedTexts) {
    TFormatSettingsGuard restore;
    // With a comma as the decimal separator, the expected '.' texts show that written reals ignore
    // this setting.
    FormatSettings().DecimalSeparator = ',';
    enum Kind { kInteger, kBool, kReal, kDigits };
    struct Case {
        Kind kind;
        double value;
        int digits;
        const char* expected;
    };
    // 0.1 + 0.2 is not exactly 0.3 as a double, yet it is written "0.3". Large and small
    // magnitudes use an E exponent with no padding, e.g. 1e20 gives "1E20" and -0.00001 gives
    // "-1E-5".
    const Case cases[] = {
        {kInteger, 42, 0, "42"},
        {kInteger, -16777201, 0, "-16777201"},
        {kBool, 1, 0, "1"},
        {kBool, 0, 0, "0"},
        {kReal, 1.5, 0, "1.5"},
        {kReal, 0.1 + 0.2, 0, "0.3"},
        {kReal, 1e20, 0, "1E20"},
        {kReal, -0.00001, 0, "-1E-5"},
        {kDigits, 3.14159, 4, "3.14"},
    };
    TZyIniList ini;
    // Every case writes S.K, so the entry is replaced in place and the list stays "", "[S]",
    // "K=…", which is why the entry is ini[2].
    for (const auto& c : cases) {
        switch (c.kind) {
            case kInteger: ini.WriteInteger("S", "K", static_cast<int>(c.value)); break;
            case kBool: ini.WriteBool("S", "K", c.value != 0); break;
            case kReal: ini.WriteReal("S", "K", c.value); break;
            case kDigits: ini.WriteRealDigits("S", "K", c.value, static_cast<std::int16_t>(c.digits)); break;
        }
        EXPECT_EQ(ini[2], std::string("K=") + c.expected) << c.value;
    }
    EXPECT_EQ(ini.Count(), 3);
}

TEST(IniWriteTest, TheLargestRealsReadBackWithFewDigitsToo) {
    // The largest double is about 1.8E308, so rounding it to one digit gives a text whose value
    // overflows.
    constexpr double largest = std::numeric_limits<double>::max();
    TZyIniList ini;
    for (const double x : {largest, -largest}) {
        ini.WriteRealDigits("S", "Short", x, 1);  // "2E308", beyond the double range
        // The read must give back exactly the largest double, not infinity or the default 0.
        EXPECT_EQ(ini.ReadReal("S", "Short", 0), x) << ini[2];
        ini.WriteReal("S", "Full", x);
        // The full-precision text may differ from x in its last digits, so the check allows a
        // relative error of 1e-13.
        EXPECT_NEAR(ini.ReadReal("S", "Full", 0), x, largest * 1e-13);
    }
}

// ---- reading ----

const Lines kReadFixture = {
    "[Graph]",       "Caption=abc", "Formula=y=a*x", "Point.Size=5", "Empty=",  "",         "Color.Name=Arial",
    "no entry here", "[Axis]",      "Min= -5",       "Max=12abc",    "Bad=abc", "Frac=1.5", "Real=x=1.5e2 rest",
    "T1=true",       "T2=TRUE",     "T3=1",          "F1=0",         "F2=yes",  "F3=2",     "SysColor=-16777201",
    "[Last]",
};

TEST(IniReadTest, StringsMatchHeadersWholeAndIdentsUpToTheirEqualsSign) {
    TZyIniList ini;
    SetLines(ini, kReadFixture);
    struct Case {
        const char* section;
        const char* ident;
        const char* expected;
    };
    // Point and Color miss because an ident must match all the text before '='. Grap and [Graph]
    // miss because a section name must match the whole header. The " -5" case shows values are not
    // trimmed, and Formula keeps everything after the first '='.
    const Case cases[] = {
        {"GRAPH", "caption", "abc"},
        {"Graph", "Formula", "y=a*x"},
        {"Graph", "Point", "default"},
        {"Graph", "Color", "default"},
        {"Graph", "Empty", ""},
        {"Graph", "Color.Name", "Arial"},  // past the empty line
        {"Graph", "Min", "default"},
        {"Axis", "Caption", "default"},
        {"Missing", "Caption", "default"},
        {"Grap", "Caption", "default"},
        {"[Graph]", "Caption", "default"},
        {"Last", "Caption", "default"},
        {"Axis", "Min", " -5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ini.ReadString(c.section, c.ident, "default"), c.expected) << c.section << "." << c.ident;
    }
    // Reads leave the flag unset and add no lines, even for missing sections.
    EXPECT_FALSE(ini.Modified());
    EXPECT_THAT(LinesOf(ini), ElementsAreArray(kReadFixture));  // reads create nothing
}

TEST(IniReadTest, TypedReadsFallBackToTheDefault) {
    TZyIniList ini;
    SetLines(ini, kReadFixture);
    struct IntCase {
        const char* ident;
        int expected;
    };
    // Integer reads use a leading number: " -5" gives -5, "12abc" gives 12 and "1.5" gives 1. A
    // value with no leading digits, like "abc", falls back to 99.
    for (const auto& c : {IntCase{"Min", -5}, IntCase{"Max", 12}, IntCase{"Bad", 99}, IntCase{"Missing", 99},
                          IntCase{"Frac", 1}, IntCase{"SysColor", -16777201}}) {
        EXPECT_EQ(ini.ReadInteger("Axis", c.ident, 99), c.expected) << c.ident;
    }
    EXPECT_EQ(ini.ReadInteger("Graph", "Empty", 99), 99);

    struct RealCase {
        const char* ident;
        double expected;
    };
    // Real reads take 1.5e2 from "x=1.5e2 rest" as 150. "abc", a missing ident and an empty value
    // all give the default 7.25.
    for (const auto& c : {RealCase{"Frac", 1.5}, RealCase{"Real", 150.0}, RealCase{"Min", -5.0}, RealCase{"Bad", 7.25},
                          RealCase{"Missing", 7.25}}) {
        EXPECT_EQ(ini.ReadReal("Axis", c.ident, 7.25), c.expected) << c.ident;
    }
    EXPECT_EQ(ini.ReadReal("Graph", "Empty", 7.25), 7.25);

    struct BoolCase {
        const char* ident;
        bool expected;
    };
    // Running both fallbacks shows that a present value never falls back. "true" in either case
    // and "1" read as true, while "0", "yes" and "2" read as false; only missing or empty values
    // give the fallback.
    for (bool fallback : {false, true}) {
        for (const auto& c : {BoolCase{"T1", true}, BoolCase{"T2", true}, BoolCase{"T3", true}, BoolCase{"F1", false},
                              BoolCase{"F2", false}, BoolCase{"F3", false}, BoolCase{"Missing", fallback}}) {
            EXPECT_EQ(ini.ReadBool("Axis", c.ident, fallback), c.expected) << c.ident;
        }
        EXPECT_EQ(ini.ReadBool("Graph", "Empty", fallback), fallback);
    }
}

TEST(IniReadTest, SectionListings) {
    TZyIniList ini;
    // The lines mix an unclosed "[Open", an empty "[]", a header with trailing text "[Axis]x", an
    // entry without '=' and one with an empty ident.
    SetLines(ini, {"", "[Graph]", "A=1", "", "B", "=x", "[Open", "C=3", "[]", "[Axis]x", "[Last]"});
    TStringList out;
    // A stale line in the target shows that ReadSections clears the list before filling it.
    out.Add("stale");
    // The listing is "Graph", "", "", "Axis", "Last", yet SectionExists below rejects Axis and
    // Open, so the listing and the lookup parse headers differently.
    ini.ReadSections(out);
    EXPECT_THAT(LinesOf(out), ElementsAre("Graph", "", "", "Axis", "Last"));
    EXPECT_TRUE(ini.SectionExists("graph"));
    EXPECT_TRUE(ini.SectionExists(""));
    EXPECT_FALSE(ini.SectionExists("Axis"));  // "[Axis]x" is no header
    EXPECT_FALSE(ini.SectionExists("Open"));

    // The listing passes the empty line and stops at "[Open"; "B", which has no '=', and "=x" both
    // appear as empty names.
    ini.ReadSection("GRAPH", out);
    EXPECT_THAT(LinesOf(out), ElementsAre("A", "", ""));
    // Values are listed as whole lines, including the line with no '='.
    ini.ReadSectionValues("Graph", out);
    EXPECT_THAT(LinesOf(out), ElementsAre("A=1", "B", "=x"));
    // A header at the end of the list has no lines and gives an empty listing; a missing section
    // gives one too, after the stale contents are cleared.
    ini.ReadSection("Last", out);
    EXPECT_TRUE(LinesOf(out).empty());
    ini.ReadSectionValues("Missing", out);
    EXPECT_TRUE(LinesOf(out).empty());
}

// ---- erasing and the Modified flag ----

TEST(IniEraseTest, RemovesTheSectionWithTheGapAfterIt) {
    TZyIniList ini;
    const Lines full = {"", "[Graph]", "A=1", "", "[Axis]", "B=2", "", "", "[Legend]", "C=3"};
    SetLines(ini, full);
    EXPECT_FALSE(ini.Modified());  // line-level changes leave the flag alone

    // Erasing a missing section changes no line but still sets Modified.
    ini.EraseSection("Missing");
    EXPECT_TRUE(ini.Modified());
    EXPECT_THAT(LinesOf(ini), ElementsAreArray(full));

    // Removing "axis" takes its header, its entry and both blank lines after it, up to "[Legend]";
    // the name matches regardless of case.
    ini.EraseSection("axis");
    EXPECT_THAT(LinesOf(ini), ElementsAre("", "[Graph]", "A=1", "", "[Legend]", "C=3"));
    // The last section goes with its lines; the blank line before it stays as the gap after A=1.
    ini.EraseSection("Legend");
    EXPECT_THAT(LinesOf(ini), ElementsAre("", "[Graph]", "A=1", ""));
    // A new section always brings its own blank line, so the list now ends in two empty lines
    // before [New].
    ini.WriteString("New", "k", "v");
    EXPECT_THAT(LinesOf(ini), ElementsAre("", "[Graph]", "A=1", "", "", "[New]", "k=v"));
}

TEST(IniEraseTest, OnlyTypedWritesAndErasingSetModified) {
    TZyIniList ini;
    // Add, Insert, Put, SetText, Delete and Clear are plain list edits, and none of them sets
    // Modified.
    ini.Add("[A]");
    ini.Insert(1, "x=1");
    ini.Put(1, "x=2");
    ini.SetText("[B]\r\ny=1");
    ini.Delete(0);
    ini.Clear();
    EXPECT_FALSE(ini.Modified());
    for (int i = 0; i < 3; ++i) {
        // A fresh list per pass shows that each typed write sets the flag on its own.
        TZyIniList fresh;
        if (i == 0) fresh.WriteInteger("S", "K", 1);
        if (i == 1) fresh.WriteBool("S", "K", true);
        if (i == 2) fresh.WriteReal("S", "K", 1.0);
        EXPECT_TRUE(fresh.Modified()) << i;
    }
}

// ---- values with line breaks and names that cannot be stored ----

TEST(IniLineBreakTest, ValuesReadBackAsWrittenInOneLine) {
    const std::string values[] = {
        "a\r\nb",
        "line1\nline2",
        "\r",
        "ends with\\\n",
        "\\n is no break\r",
        "\x1B"
        "starts with the marker",
        "\x1B",
        "\x1B\\r",
        "a\\\\b\n\n",
        "[Graph]\nX=1",
    };
    TZyIniList ini;
    // Each value is written to S.K, so the list keeps three lines. The stored line holds no CR or
    // LF, and the character right after "K=" is the ESC marker of an encoded value. Values that
    // already start with ESC are encoded too, so reads can tell them apart.
    for (const auto& value : values) {
        ini.WriteString("S", "K", value);
        ASSERT_EQ(ini.Count(), 3);
        EXPECT_EQ(ini[2].find_first_of("\r\n"), std::string::npos);
        EXPECT_EQ(ini[2][2], '\x1B');
        EXPECT_EQ(ini.ReadString("S", "K", "default"), value);
    }
    ini.WriteString("S", "K", "a\\b\r\nc");
    // The split literal stops the hex escape \x1B from swallowing the 'a'. The stored text is ESC,
    // then a, two backslashes, b, then \r and \n as two-character escapes, then c.
    EXPECT_EQ(ini[2],
              "K=\x1B"
              "a\\\\b\\r\\nc");
}

TEST(IniLineBreakTest, OtherValuesAreStoredExactly) {
    // Values with no break and no leading ESC are stored verbatim, so backslash sequences like
    // "\\r\\n" stay literal and an ESC later in the value leaves it unencoded.
    const std::string values[] = {"C:\\temp\\new", "\\r\\n", "", " padded ", "x\x1B", "\xC3\xA4\t=;[]"};
    TZyIniList ini;
    for (const auto& value : values) {
        ini.WriteString("S", "K", value);
        EXPECT_EQ(ini[2], "K=" + value);
        EXPECT_EQ(ini.ReadString("S", "K", "default"), value);
    }
    // The 8-byte value holds a NUL; only "ab" before it is stored, so the later \n never causes
    // encoding.
    ini.WriteString("S", "K", std::string("ab\0cd\nef", 8));  // cut at the NUL before anything else
    EXPECT_EQ(ini[2], "K=ab");
}

TEST(IniLineBreakTest, AValueCannotForgeKeysOrSectionsInTheFile) {
    TempFolder dir;
    const std::string file = dir / "forge.ini";
    {
        // The scope ends here, and the destructor saves the written file.
        TZyLargeIniFile ini(file);
        ini.WriteString("Graph", "Caption", "x\r\n[Evil]\r\nKey=1\nCaption=2\r");
        ini.WriteString("Graph", "Next", "ok");
    }
    TZyLargeIniFile ini(file);
    // The reload holds only the header and two entries, so the breaks inside the value created no
    // lines in the file.
    EXPECT_EQ(ini.Count(), 3);
    EXPECT_FALSE(ini.SectionExists("Evil"));
    EXPECT_EQ(ini.ReadString("Evil", "Key", "none"), "none");
    EXPECT_EQ(ini.ReadString("Graph", "Key", "none"), "none");
    EXPECT_EQ(ini.ReadString("Graph", "Caption", ""), "x\r\n[Evil]\r\nKey=1\nCaption=2\r");
    EXPECT_EQ(ini.ReadString("Graph", "Next", ""), "ok");
}

TEST(IniLineBreakTest, NamesThatCannotBeStoredRaiseAndChangeNothing) {
    struct Case {
        std::string section;
        std::string ident;
    };
    // Each case holds ']', CR, LF or NUL in a section name, or '=', CR, LF, NUL or a leading '['
    // in an ident; each would change how the stored line parses.
    const Case cases[] = {
        {"a]b", "K"},
        {"a\rb", "K"},
        {"a\nb", "K"},
        {"]", "K"},
        {"S", "a=b"},
        {"S", "a\rb"},
        {"S", "a\nb"},
        {"S", "[Evil]"},
        {"S", "="},
        {"S", std::string("a\0b", 3)},
        {"S", std::string(1, '\0')},
    };
    TZyIniList ini;
    ini.Add("[S]");
    for (const auto& c : cases) {
        try {
            ini.WriteString(c.section, c.ident, "v");
            ADD_FAILURE() << "no exception for " << c.section << "." << c.ident;
        } catch (const EConvertError& e) {
            EXPECT_THAT(e.Message(), HasSubstr("cannot be stored"));
        }
    }
    // The failed writes added no line and left the flag unset, so the names are checked before
    // anything changes.
    EXPECT_THAT(LinesOf(ini), ElementsAre("[S]"));
    EXPECT_FALSE(ini.Modified());
    ini.WriteString("a[b", "x]y", "v");  // brackets elsewhere are harmless
    // Brackets inside the names are still matched regardless of case.
    EXPECT_EQ(ini.ReadString("A[B", "X]Y", ""), "v");
}

// ---- the settings file ----

class IniFileTest : public ::testing::Test {
protected:
    TempFolder dir;
    // Members are initialised in declaration order, so dir exists before the file path is built
    // from it.
    std::string file = dir / "settings.ini";
};

TEST_F(IniFileTest, AMissingFileStartsEmptyAndIsCreatedOnTheFirstSave) {
    {
        TZyLargeIniFile ini(file);
        // Filename returns the path exactly as it was given.
        EXPECT_EQ(ini.Filename(), file);
        EXPECT_EQ(ini.Count(), 0);
        // A file that does not exist is not a failed load; the list just starts empty.
        EXPECT_FALSE(ini.LoadFailed());
        EXPECT_EQ(ini.ReadString("Graph", "Caption", "d"), "d");
    }
    EXPECT_FALSE(FileExists(file));  // only read: not saved
    {
        TZyLargeIniFile ini(file);
        // Leaving the scope saves through the destructor, since these writes set Modified.
        ini.WriteString("Graph", "Caption", "abc");
        ini.WriteInteger("Axis", "Min", -5);
    }
    // Saved files use CRLF after every line including the last, drop the blank line before the
    // first header and keep one blank line between sections.
    EXPECT_EQ(ReadFileContents(file), "[Graph]\r\nCaption=abc\r\n\r\n[Axis]\r\nMin=-5\r\n");
    TZyLargeIniFile again(file);
    EXPECT_EQ(again.ReadInteger("axis", "min", 0), -5);
    // A freshly loaded file is not Modified, even though the destructor of the earlier object
    // wrote it.
    EXPECT_FALSE(again.Modified());
}

TEST_F(IniFileTest, AFileThatWasOnlyReadIsLeftAsItIs) {
    // The file has a byte order mark, LF and a lone CR as line ends, repeated blank lines and no
    // final line end; reading "1" for Color shows that a lone CR ends a line.
    const std::string original = "\xEF\xBB\xBF[Graph]\nCaption=abc\rColor=1\n\n\n[Axis]\nMin=1";
    WriteFileContents(file, original);
    {
        TZyLargeIniFile ini(file);
        EXPECT_EQ(ini.ReadString("Graph", "Color", ""), "1");
        EXPECT_EQ(ini.ReadInteger("Axis", "Min", 0), 1);
    }
    // Nothing was written, so the bytes stay identical, mark and odd line ends included.
    EXPECT_EQ(ReadFileContents(file), original);
}

TEST_F(IniFileTest, ASaveKeepsWhatAByteOrderMarkInsideTheFirstLineMeans) {
    const std::string mark = "\xEF\xBB\xBF";
    const std::string contents[] = {
        "\n" + mark + "[Graph]\nCaption=abc\n",  // a mark after an empty line is part of the line
        mark + mark + "[Graph]\nCaption=abc\n",  // only the first of two marks is dropped
        "\r\n\r\n" + mark + mark + "[Graph]\r\nCaption=abc\r\n",
        mark + "[Graph]\nCaption=abc\n",  // a plain leading mark is no part of the text
    };
    for (const auto& original : contents) {
        SCOPED_TRACE(original);
        WriteFileContents(file, original);
        TZyLargeIniFile ini(file);
        // Only the fourth text has a header at the very start after one mark; in the other three a
        // mark stays inside the line, so [Graph] is not found.
        const bool hadSection = ini.SectionExists("Graph");
        ini.WriteString("Other", "Key", "1");
        ini.Save();
        // Each later load of a saved file must give the same lines and the same answer about
        // Graph. A mark kept inside the first line must therefore not be dropped as a file mark on
        // the next load.
        for (int generation = 0; generation < 2; ++generation) {
            TZyLargeIniFile again(file);
            EXPECT_EQ(again.SectionExists("Graph"), hadSection);
            EXPECT_EQ(LinesOf(again), LinesOf(ini));
            again.WriteString("Other", "Key", "1");
            again.Save();
        }
    }
}

TEST_F(IniFileTest, ASaveRemovesTheTemporariesOfSavesThatWereKilled) {
    // A leftover temporary beside the file; after one save, only settings.ini remains in the
    // folder.
    WriteFileContents(dir / "settings.ini.31337-4.tmp", "[Graph]\r\nCaption=half");
    TZyLargeIniFile ini(file);
    ini.WriteString("Graph", "Caption", "new");
    ini.Save();
    EXPECT_THAT(dir.Entries(), ElementsAre("settings.ini"));
}

TEST_F(IniFileTest, SavesReplaceTheFileAsAWhole) {
    WriteFileContents(file, "[Graph]\r\nCaption=old\r\n");
    const std::string oldName = dir / "old-name.ini";
    // A hard link shares the old file, so if the save rewrote that file in place, the second name
    // would show the new text too.
    ASSERT_EQ(::link(file.c_str(), oldName.c_str()), 0);  // a second name for the old file
    {
        TZyLargeIniFile ini(file);
        ini.WriteString("Graph", "Caption", "new");
        ini.Save();
        // A successful Save clears Modified.
        EXPECT_FALSE(ini.Modified());
    }
    EXPECT_EQ(ReadFileContents(file), "[Graph]\r\nCaption=new\r\n");
    // A new file took the name: the old one is still whole under its other name.
    EXPECT_EQ(ReadFileContents(oldName), "[Graph]\r\nCaption=old\r\n");
    EXPECT_THAT(dir.Entries(), ElementsAre("old-name.ini", "settings.ini"));
}

TEST_F(IniFileTest, AFileThatFailedToLoadIsNeverOverwritten) {
    // A file too big to be a settings file, sparse so that it costs no space.
    WriteFileContents(file, "[Graph]\r\nCaption=keep\r\n");
    // Extends the file to just over 64 MiB, a size this code refuses to load; the first line stays
    // intact.
    std::filesystem::resize_file(file, (std::uintmax_t{64} << 20) + 1);
    const auto sizeBefore = std::filesystem::file_size(file);
    {
        TZyLargeIniFile ini(file);
        EXPECT_TRUE(ini.LoadFailed());
        EXPECT_EQ(ini.Count(), 0);
        EXPECT_FALSE(ini.Modified());
        // The write is accepted in memory, but Save throws an EInOutError that names the file.
        ini.WriteString("Graph", "Caption", "lost");
        try {
            ini.Save();
            FAIL() << "no exception";
        } catch (const EInOutError& e) {
            EXPECT_THAT(e.Message(), HasSubstr(file));
        }
    }  // the destructor must not save either
    // The size, the leading bytes and the folder contents are all unchanged, so neither Save nor
    // the destructor wrote anything or left a temporary behind.
    EXPECT_EQ(std::filesystem::file_size(file), sizeBefore);
    std::ifstream in(file, std::ios::binary);
    std::string head(9, ' ');
    in.read(head.data(), 9);
    EXPECT_EQ(head, "[Graph]\r\n");
    EXPECT_THAT(dir.Entries(), ElementsAre("settings.ini"));
}

TEST_F(IniFileTest, UnreadableFilesCountAsFailedLoads) {
    // A folder at the file's path cannot be read as a file, so the load fails and UpdateFile
    // throws.
    ASSERT_TRUE(CreateDir(file));  // a folder where the file should be
    {
        TZyLargeIniFile ini(file);
        EXPECT_TRUE(ini.LoadFailed());
        ini.WriteString("Graph", "Caption", "x");
        EXPECT_THROW(ini.UpdateFile(), EInOutError);
    }
    EXPECT_TRUE(DirectoryExists(file));
    // The superuser reads files whatever their mode, so the write-only case below would load
    // normally.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop the superuser";
    const std::string locked = dir / "locked.ini";
    WriteFileContents(locked, "[Graph]\r\nCaption=keep\r\n");
    // Mode 0200 lets the owner write but not read, so only the failed-load rule keeps the
    // destructor from overwriting the file.
    ASSERT_EQ(::chmod(locked.c_str(), 0200), 0);
    {
        TZyLargeIniFile ini(locked);
        EXPECT_TRUE(ini.LoadFailed());
        ini.WriteString("Graph", "Caption", "lost");
    }
    // Read permission is restored so that the contents can be checked.
    ASSERT_EQ(::chmod(locked.c_str(), 0600), 0);
    EXPECT_EQ(ReadFileContents(locked), "[Graph]\r\nCaption=keep\r\n");
}

TEST_F(IniFileTest, AnExplicitSaveRaisesWhatTheDestructorSwallows) {
    const std::string unreachable = dir / "no-folder/settings.ini";
    auto ini = std::make_unique<TZyLargeIniFile>(unreachable);
    // A missing parent folder also counts as a missing file, not a failed load.
    EXPECT_FALSE(ini->LoadFailed());  // a missing folder is a missing file
    ini->WriteString("Graph", "Caption", "abc");
    try {
        ini->Save();
        FAIL() << "no exception";
    } catch (const EInOutError& e) {
        EXPECT_THAT(e.Message(), HasSubstr(unreachable));
        // The message carries the path and the system error text of the failed create.
        EXPECT_THAT(e.Message(), HasSubstr("No such file or directory"));
    }
    // A failed save leaves Modified set, so the data still counts as unsaved.
    EXPECT_TRUE(ini->Modified());
    // Destroying the object retries the save; the destructor swallows the error, and no folder or
    // file is created.
    EXPECT_NO_THROW(ini.reset());
    EXPECT_TRUE(dir.Entries().empty());
}

}  // namespace
