/*
 * Tests TStringList: positional edits and their bounds errors, searches that fold only ASCII case,
 * name=value lines, splitting and joining of Text and CommaText, and sorted lists in each
 * duplicate mode. It also covers Assign, change notifications under nested BeginUpdate and
 * EndUpdate, and loading and saving files, and it checks SameTextAscii, CompareTextAscii and
 * StartsWithTextAscii against a plain byte-by-byte fold. Lines copies a list into a vector for
 * matchers, and Fill replaces a list's contents.
 */
#include "platform/rtl/stringlist.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/files.h"
#include "tests/support/temp_folder.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

namespace {

// Uses only Count and operator[], so it works on any TStrings.
std::vector<std::string> Lines(const TStrings& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i) lines.push_back(list[i]);
    return lines;
}

// Clears the list first, so a list can be refilled between cases.
void Fill(TStrings& list, std::initializer_list<const char*> lines) {
    list.Clear();
    for (const char* line : lines) list.Add(line);
}

TEST(StringListTest, EditsKeepTheOrderOfTheLines) {
    TStringList list;
    EXPECT_EQ(list.Add("b"), 0);
    EXPECT_EQ(list.Add("a"), 1);
    // The list goes from [b, a] to [first, b, a]. Insert at 3, which equals Count, appends "last".
    // Put and Delete(2) then leave [first, B, last].
    list.Insert(0, "first");
    list.Insert(3, "last");
    list.Put(1, "B");
    list.Delete(2);
    EXPECT_THAT(Lines(list), ElementsAre("first", "B", "last"));
    list.Move(0, 2);
    EXPECT_THAT(Lines(list), ElementsAre("B", "last", "first"));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(StringListTest, IndexesOutsideTheListRaise) {
    TStringList list;
    Fill(list, {"a", "b"});
    // Insert accepts Count as an index, so 3 is its first bad value. For Move, the index reported
    // is the bad destination 2.
    const std::vector<std::pair<int, std::function<void()>>> cases = {
        {-1, [&] { (void)list.Strings(-1); }},    {2, [&] { (void)list[2]; }},    {2, [&] { list.Put(2, "x"); }},
        {3, [&] { list.Insert(3, "x"); }},        {-1, [&] { list.Delete(-1); }}, {5, [&] { (void)list.Objects(5); }},
        {2, [&] { list.PutObject(2, nullptr); }}, {2, [&] { list.Move(0, 2); }},
    };
    for (const auto& [index, call] : cases) {
        try {
            call();
            ADD_FAILURE() << "no exception for index " << index;
        } catch (const EListError& e) {
            EXPECT_EQ(e.Message(), "List index out of bounds (" + std::to_string(index) + ")");
        }
    }
    // None of the failed calls changed the list.
    EXPECT_THAT(Lines(list), ElementsAre("a", "b"));
}

TEST(StringListTest, SearchFoldsAsciiCaseUnlessCaseSensitive) {
    TStringList list;
    Fill(list, {"[Graph]", "caption=abc", "\xC3\xA4rger", "[graph]"});
    EXPECT_EQ(list.IndexOf("[GRAPH]"), 0);
    EXPECT_EQ(list.IndexOf("\xC3\x84RGER"), -1);  // only ASCII letters fold
    EXPECT_EQ(list.IndexOf("[Graph"), -1);
    // IndexOfName compares only the part before '=', with the same case folding as IndexOf.
    EXPECT_EQ(list.IndexOfName("CAPTION"), 1);
    EXPECT_EQ(list.Values("Caption"), "abc");
    list.SetCaseSensitive(true);
    EXPECT_EQ(list.IndexOf("[graph]"), 3);
    EXPECT_EQ(list.IndexOf("[GRAPH]"), -1);
    // Case sensitivity applies to names as well.
    EXPECT_EQ(list.IndexOfName("CAPTION"), -1);
}

// The reference fold: only a to z move to upper case, and every other byte must match exactly.
bool PlainSameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

TEST(AsciiTextTest, WordAtATimeComparisonAgreesWithAPlainOne) {
    // Characters next to the letter ranges, bytes above 127 whose low seven bits are letters,
    // and lengths around the eight-byte chunks.
    const std::string alphabet = std::string("@AZ[`az{0=.") + "\xC1\xE1\xDA\xFA\x80\xFF";
    // A fixed seed makes every run test the same 20000 pairs. The shift keeps the high bits of
    // each step.
    std::uint64_t seed = 12345;
    auto next = [&seed] { return (seed = seed * 6364136223846793005u + 1442695040888963407u) >> 33; };
    for (int round = 0; round < 20000; ++round) {
        // Lengths 0 to 19 cover the empty string, strings shorter than one chunk, and strings
        // longer than two chunks.
        const std::size_t length = next() % 20;
        std::string a;
        for (std::size_t i = 0; i < length; ++i) a += alphabet[next() % alphabet.size()];
        std::string b = a;
        // Up to two bytes are replaced. A replacement may pick the same byte, so some pairs stay
        // equal.
        for (int changes = static_cast<int>(next() % 3); changes > 0 && length > 0; --changes) {
            b[next() % length] = alphabet[next() % alphabet.size()];
        }
        ASSERT_EQ(SameTextAscii(a, b), PlainSameText(a, b)) << a << " / " << b;
        // CompareTextAscii must return zero exactly when the plain fold says the strings are
        // equal.
        ASSERT_EQ(CompareTextAscii(a, b) == 0, PlainSameText(a, b)) << a << " / " << b;
    }
    EXPECT_TRUE(StartsWithTextAscii("LINE.COLOR.NAME=x", "line.color.name"));
    // A prefix longer than the text never matches.
    EXPECT_FALSE(StartsWithTextAscii("Line", "Line.Color"));
}

TEST(StringListTest, NameValueLines) {
    TStringList list;
    Fill(list, {"Formula=y=a*x", "plain", "=noname", "Empty="});
    EXPECT_EQ(list.Names(0), "Formula");
    EXPECT_EQ(list.ValueFromIndex(0), "y=a*x");
    // "plain" has no '=', so it has no name. "=noname" has an empty name, so Values("noname")
    // finds nothing.
    EXPECT_EQ(list.Names(1), "");
    EXPECT_EQ(list.Names(2), "");
    EXPECT_EQ(list.Values("noname"), "");
    EXPECT_EQ(list.IndexOfName("Empty"), 3);

    list.SetValues("formula", "b");  // replaces in place, with the name as given
    list.SetValues("New", "1");
    list.SetValues("Empty", "");  // the empty value deletes the line
    EXPECT_THAT(Lines(list), ElementsAre("formula=b", "plain", "=noname", "New=1"));
}

TEST(StringListTest, TextSplitsAtEveryKindOfLineEnd) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // CR, LF and CR LF each end one line. A final line end adds no empty line, but a lone CR LF
    // still yields one empty line.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
        {"\r\n", {""}},
        {"a\r\r\nb", {"a", "", "b"}},  // CR, then CR LF
        {"a\n\rb", {"a", "", "b"}},    // LF then CR are two line ends
        {"a\n\n", {"a", ""}},
        {"x=\xE2\x82\xAC\t \n", {"x=\xE2\x82\xAC\t "}},
    };
    TStringList list;
    for (const auto& c : cases) {
        list.SetText(c.text);
        EXPECT_THAT(Lines(list), ElementsAreArray(c.lines)) << c.text;
    }
    Fill(list, {"a", "", "b"});
    // Text puts CR LF after every line, including the last.
    EXPECT_EQ(list.Text(), "a\r\n\r\nb\r\n");
}

TEST(StringListTest, CommaTextQuotesWhatWouldSplit) {
    TStringList list;
    Fill(list, {"plain", "two words", "a,b", "say \"hi\"", ""});
    // Items holding a space, a comma or a quote are quoted, with inner quotes doubled. The empty
    // last item is written as nothing, which leaves the trailing comma.
    EXPECT_EQ(list.CommaText(), "plain,\"two words\",\"a,b\",\"say \"\"hi\"\"\",");
    TStringList back;
    back.SetCommaText(list.CommaText());
    EXPECT_THAT(Lines(back), ElementsAreArray(Lines(list)));

    // An unquoted space splits items too, ",," yields an empty item, spaces around a quoted item
    // are dropped, and a trailing comma adds an empty last item.
    back.SetCommaText(" a b,, \"c d\" ,e,");
    EXPECT_THAT(Lines(back), ElementsAre("a", "b", "", "c d", "e", ""));
}

TEST(StringListTest, SortedListsKeepOrderAndHandleDuplicates) {
    TStringList list;
    Fill(list, {"pear", "Apple", "fig"});
    // Sorting folds case by default, so Apple sorts before fig.
    list.SetSorted(true);
    EXPECT_THAT(Lines(list), ElementsAre("Apple", "fig", "pear"));
    EXPECT_EQ(list.Add("banana"), 1);
    EXPECT_EQ(list.Add("APPLE"), 0);  // dupIgnore: the one there answers
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.IndexOf("PEAR"), 3);
    int index = -1;
    // Find fails but reports where "date" would go: among Apple, banana, fig and pear, that is
    // index 2.
    EXPECT_FALSE(list.Find("date", index));
    EXPECT_EQ(index, 2);

    list.SetDuplicates(dupAccept);
    // The new FIG goes after the existing fig, at index 3.
    EXPECT_EQ(list.Add("FIG"), 3);
    list.SetDuplicates(dupError);
    EXPECT_THROW(list.Add("fig"), EListError);
    // Insert and Put on this sorted list also raise EListError.
    EXPECT_THROW(list.Insert(0, "x"), EListError);
    EXPECT_THROW(list.Put(0, "x"), EListError);

    list.SetCaseSensitive(true);  // re-sorts: upper case before lower case
    EXPECT_THAT(Lines(list), ElementsAre("Apple", "FIG", "banana", "fig", "pear"));
}

TEST(StringListTest, AssignCopiesLinesAndObjects) {
    TStringList source;
    TStringList marker;
    source.AddObject("one", &marker);
    source.Add("two");
    TStringList dest;
    dest.Add("old");
    // Assign replaces "old" and copies the object pointers along with the lines.
    dest.Assign(&source);
    EXPECT_THAT(Lines(dest), ElementsAre("one", "two"));
    EXPECT_EQ(dest.Objects(0), &marker);
    EXPECT_EQ(dest.IndexOfObject(&marker), 0);
    EXPECT_EQ(dest.Objects(1), nullptr);
    // Assigning a list to itself keeps both lines.
    dest.Assign(&dest);
    EXPECT_EQ(dest.Count(), 2);
    TPersistent other;
    EXPECT_THROW(dest.Assign(&other), EConvertError);
}

struct ChangeCounter {
    int changing = 0;
    int changed = 0;
    void OnChanging(TObject*) { ++changing; }
    void OnChange(TObject*) { ++changed; }
};

TEST(StringListTest, UpdatesNotifyOnceAtTheEndAndOnlyWhenSomethingChanged) {
    TStringList list;
    ChangeCounter counter;
    list.OnChanging = TNotifyEvent(&counter, &ChangeCounter::OnChanging);
    list.OnChange = TNotifyEvent(&counter, &ChangeCounter::OnChange);

    // Each change outside an update fires OnChanging and OnChange once.
    list.Add("a");
    list.Put(0, "b");
    EXPECT_EQ(counter.changed, 2);
    EXPECT_EQ(counter.changing, 2);

    list.BeginUpdate();
    list.BeginUpdate();
    list.Add("c");
    list.SetText("x\ny\nz");
    list.EndUpdate();
    // A change event is held back until the outermost EndUpdate.
    EXPECT_EQ(counter.changed, 2);  // still inside the outer update
    list.EndUpdate();
    EXPECT_EQ(counter.changed, 3);
    EXPECT_EQ(counter.changing, 3);

    list.BeginUpdate();
    list.EndUpdate();
    // An empty BeginUpdate and EndUpdate pair fires nothing, and neither does a Clear on an empty
    // list. Only the first Clear counts, taking changed from 3 to 4.
    list.Clear();
    list.Clear();  // nothing to clear
    EXPECT_EQ(counter.changed, 4);
}

TEST(StringListFileTest, LoadsBytesAsTheyAreAndSavesWithCrLf) {
    TempFolder dir;
    const std::string file = dir / "list.txt";
    // The file starts with a byte order mark, mixes all three line ends and holds a byte above
    // 127.
    WriteFileContents(file, "\xEF\xBB\xBF[Gr\xC3\xA4ph]\nA=1\rB=\xFF\r\n\r\nlast");
    TStringList list;
    list.LoadFromFile(file);
    // The byte order mark is dropped and all other bytes are kept unchanged.
    EXPECT_THAT(Lines(list), ElementsAre("[Gr\xC3\xA4ph]", "A=1", "B=\xFF", "", "last"));
    list.SaveToFile(file);
    // Saving writes CR LF after every line, including the last.
    EXPECT_EQ(ReadFileContents(file), "[Gr\xC3\xA4ph]\r\nA=1\r\nB=\xFF\r\n\r\nlast\r\n");

    try {
        list.LoadFromFile(dir / "missing.txt");
        FAIL() << "no exception";
    } catch (const EFOpenError& e) {
        EXPECT_THAT(e.Message(), HasSubstr("missing.txt"));
    }
    EXPECT_EQ(list.Count(), 5);  // a failed load leaves the list alone
}

}  // namespace
