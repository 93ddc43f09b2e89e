// Compound settings values of TZyIniList: number lists, vectors, points, fonts, styles, form
// bounds and component references.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "core/ZyDraw.h"
#include "core/ZyLargeIni.h"
#include "core/ZyVector.h"
#include "platform/classes/application.h"
#include "platform/graphics/font.h"
#include "platform/graphics/screen.h"
#include "platform/rtl/exceptions.h"
#include "platform/widgets/form.h"

using ::testing::ElementsAre;

namespace {

using Lines = std::vector<std::string>;

// Copies the list into a std::vector so gmock's ElementsAre can compare it line by line.
Lines LinesOf(const TStrings& list) {
    Lines lines;
    for (int i = 0; i < list.Count(); ++i) lines.push_back(list[i]);
    return lines;
}

// A settings list holding one section "S" with the given lines.
struct Section : TZyIniList {
    // Lines are added verbatim below "[S]", which lets tests store malformed or hand-written
    // entries that no writer would produce.
    explicit Section(const Lines& lines = {}) {
        Add("[S]");
        for (const auto& line : lines) Add(line);
    }
};

std::vector<double> Values(const TZyCustomRealVector& v) {
    std::vector<double> values;
    for (int i = 0; i < v.Count(); ++i) values.push_back(v.GetValue(i));
    return values;
}

// The message of the EConvertError that read raised; empty when it raised none.
std::string ConvertErrorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const EConvertError& e) {
        return e.Message();
    }
    return "";
}

void Fill(TZyRealVector& v, std::initializer_list<double> values) {
    for (double x : values) v.Add(x);
}

// Counts the notices a style sends, as a series would.
class TNoticeCounter : public TComponent, public IZyStyleOwner {
public:
    explicit TNoticeCounter(TComponent* AOwner) : TComponent(AOwner) { OpenStyleNotices(); }
    int Notices = 0;

protected:
    void StyleChanged() override { ++Notices; }
};

// ---- numbers -----------------------------------------------------------------------------------

TEST(IniNumbersTest, ListsAreJoinedBySemicolonsAndReadIntoTheExistingElements) {
    TZyIniList list;
    const std::vector<double> reals = {1, 2.5, -3};
    list.WriteRealArray("S", "R", reals);
    list.WriteIntArray("S", "I", std::vector<int>{7, -8, 0});
    list.WriteRealArray("S", "Empty", std::vector<double>{});
    list.WriteRealPos("S", "P", {0.1, -1e300});
    EXPECT_THAT(LinesOf(list), ElementsAre("", "[S]", "R=1;2.5;-3", "I=7;-8;0", "Empty=", "P=0.1;-1E300"));
    EXPECT_TRUE(list.Modified());

    std::vector<double> two = {0, 0};
    list.ReadRealArray("S", "R", two);
    EXPECT_THAT(two, ElementsAre(1, 2.5));  // surplus numbers ignored
    std::vector<int> ints = {0, 0, 0};
    list.ReadIntArray("S", "I", ints);
    EXPECT_THAT(ints, ElementsAre(7, -8, 0));
    TZyRealPos p;
    list.ReadRealPos("S", "P", p);
    EXPECT_EQ(p, (TZyRealPos{0.1, -1e300}));

    // Any run of characters that are no number characters separates numbers on input.
    Section hand({"R= 4 ; 5|6", "I=1.5;2"});
    std::vector<double> three(3);
    hand.ReadRealArray("S", "R", three);
    EXPECT_THAT(three, ElementsAre(4, 5, 6));
    std::vector<int> pair(2);
    hand.ReadIntArray("S", "I", pair);
    // The integer reader treats '.' as a separator, so "1.5;2" gives 1 and then 5.
    EXPECT_THAT(pair, ElementsAre(1, 5));  // an integer read stops at the point
}

// For each case all three readers are tried on a target of 9s. Missing or empty entries leave it
// alone silently, and each other case raises while leaving every element at 9. So the whole value
// is parsed before anything is stored.
TEST(IniNumbersTest, ReadersThatCannotReadTheWholeEntryRaiseAndLeaveTheTargetUnchanged) {
    struct Case {
        const char* what;
        Lines section;
        bool raises;
    };
    const std::vector<Case> cases = {
        {"missing entry", {}, false},
        {"empty value", {"R=", "I=", "P="}, false},
        {"too few numbers", {"R=1;2.5;-3", "I=1;2;-3", "P=7"}, true},
        {"unreadable number", {"R=1;2;-;4", "I=1;2;-;4", "P=1;+"}, true},
        {"no number at all", {"R=abc", "I=abc", "P=abc"}, true},
        {"numbers out of range", {"R=1;2;3;1e999", "I=1;2;3;99999999999", "P=1;1e999"}, true},
    };
    const std::string realError = "Error during floating point number extraction";
    const std::string intError = "Error during integer extraction";
    for (const Case& c : cases) {
        const Section list(c.section);
        std::vector<double> reals = {9, 9, 9, 9};
        EXPECT_EQ(ConvertErrorOf([&] { list.ReadRealArray("S", "R", reals); }), c.raises ? realError : "") << c.what;
        EXPECT_THAT(reals, ElementsAre(9, 9, 9, 9)) << c.what;
        std::vector<int> ints = {9, 9, 9, 9};
        EXPECT_EQ(ConvertErrorOf([&] { list.ReadIntArray("S", "I", ints); }), c.raises ? intError : "") << c.what;
        EXPECT_THAT(ints, ElementsAre(9, 9, 9, 9)) << c.what;
        TZyRealPos p{9, 9};
        EXPECT_EQ(ConvertErrorOf([&] { list.ReadRealPos("S", "P", p); }), c.raises ? realError : "") << c.what;
        EXPECT_EQ(p, (TZyRealPos{9, 9})) << c.what;
    }
}

// Writing an empty vector stores an empty value, not a missing key: ReadString returns "" rather
// than the default "?".
TEST(IniVectorTest, VectorsAreClearedThenGetEveryReadableNumber) {
    TZyIniList list;
    TZyRealVector v(nullptr);
    list.WriteRealVector("S", "Empty", v);
    Fill(v, {1, 0.1, -2e-5});
    list.WriteRealVector("S", "V", v);
    EXPECT_EQ(list.ReadString("S", "Empty", "?"), "");
    EXPECT_EQ(list.ReadString("S", "V", ""), "1;0.1;-2E-5");

    TZyRealVector copy(nullptr);
    Fill(copy, {5});
    // The read clears the vector before appending, so the 5 put in beforehand is gone.
    list.ReadRealVector("S", "V", copy);
    EXPECT_THAT(Values(copy), ElementsAre(1, 0.1, -2e-5));

    const Section hand({"Gaps=1;x;2;-;3"});
    // Unlike the array readers, the vector reader skips unreadable parts ("x", "-") instead of
    // raising; a missing entry leaves the vector empty.
    hand.ReadRealVector("S", "Gaps", copy);
    EXPECT_THAT(Values(copy), ElementsAre(1, 2, 3));  // unreadable parts are passed over
    hand.ReadRealVector("S", "Missing", copy);
    EXPECT_EQ(copy.Count(), 0);
}

// Each line of the section is one x/y pair. Blank lines are skipped, a space works as a separator,
// and reading stops at the next "[" header, so "3;30" is not read.
TEST(IniVectorTest, SectionTablesFillBothVectorsOrNeither) {
    TZyRealVector x(nullptr), y(nullptr);
    Fill(x, {7});
    Fill(y, {8});
    const Section table({"1;10", "", "2 20", "[Next]", "3;30"});
    table.ReadXYVector("S", x, y);
    EXPECT_THAT(Values(x), ElementsAre(1, 2));
    EXPECT_THAT(Values(y), ElementsAre(10, 20));

    // A missing section leaves both vectors as they were; an empty section clears them.
    table.ReadXYVector("Missing", x, y);
    EXPECT_THAT(Values(x), ElementsAre(1, 2));

    // The second line has only an x, so the read raises, and the earlier contents of both vectors
    // survive.
    const Section broken({"5;50", "6"});  // X would end one longer than Y
    EXPECT_EQ(ConvertErrorOf([&] { broken.ReadXYVector("S", x, y); }), "Error during floating point number extraction");
    EXPECT_THAT(Values(x), ElementsAre(1, 2));
    EXPECT_THAT(Values(y), ElementsAre(10, 20));

    const Section empty;
    empty.ReadXYVector("S", x, y);
    EXPECT_EQ(x.Count(), 0);
    EXPECT_EQ(y.Count(), 0);
}

// ---- fonts and styles --------------------------------------------------------------------------

TEST(IniFontTest, FontsRoundTripAndBadEntriesKeepTheCurrentValue) {
    TFont font;
    font.SetName("Courier New");
    font.SetCharset(204);
    font.SetColor(clNavy);
    font.SetSize(13);
    font.SetStyle({fsBold, fsStrikeOut});
    TZyIniList list;
    list.WriteFont("S", "F", font);
    // The font is written as one key per property, with each style flag stored as 1 or 0.
    EXPECT_THAT(LinesOf(list), ElementsAre("", "[S]", "F.Name=Courier New", "F.Charset=204", "F.Color=8388608",
                                           "F.Size=13", "F.Bold=1", "F.Italic=0", "F.Underline=0", "F.StrikeOut=1"));
    TFont copy;
    list.ReadFont("S", "F", copy);
    EXPECT_EQ(copy.Name(), "Courier New");
    EXPECT_EQ(copy.Charset(), 204);
    EXPECT_EQ(copy.Color(), clNavy);
    EXPECT_EQ(copy.Size(), 13);
    EXPECT_EQ(copy.Style(), (TFontStyles{fsBold, fsStrikeOut}));

    // A font whose pixel height no whole point size gives exactly is left alone by missing keys.
    TFont odd;
    odd.SetHeight(-14);
    odd.SetStyle({fsItalic});
    // No key is present, so ReadFont must not even set the current values again; otherwise a
    // height of -14 could be rounded to a point size.
    const auto changes = odd.ChangeCount();
    Section().ReadFont("S", "F", odd);
    EXPECT_EQ(odd.Height(), -14);
    EXPECT_EQ(odd.ChangeCount(), changes);

    // An empty name, charset 256 and an unreadable colour are rejected and the old values stay; an
    // oversized size is clamped to MaxSettingsFontSize.
    const Section bad({"F.Name=", "F.Charset=256", "F.Size=99999", "F.Color=x"});
    bad.ReadFont("S", "F", copy);
    EXPECT_EQ(copy.Name(), "Courier New");
    EXPECT_EQ(copy.Charset(), 204);
    EXPECT_EQ(copy.Color(), clNavy);
    EXPECT_EQ(copy.Size(), MaxSettingsFontSize);
    const Section negative({"F.Size=-99999", "F.Charset=-1"});
    negative.ReadFont("S", "F", copy);
    EXPECT_EQ(copy.Size(), -MaxSettingsFontSize);
    EXPECT_EQ(copy.Charset(), 204);
}

// A face name never holds NUL: one read from a file is refused like any bad entry, and a font
// cannot take one, so no name is ever written cut at the NUL.
TEST(IniFontTest, FontNamesHoldingNulAreRefused) {
    using namespace std::string_literals;
    TFont font;
    font.SetName("Courier New");
    // The NUL-holding name is skipped, but the other keys of the same entry, here Size, are still
    // read.
    const Section withNul({"F.Name=Ari\0al"s, "F.Size=14"});
    withNul.ReadFont("S", "F", font);
    EXPECT_EQ(font.Name(), "Courier New");
    EXPECT_EQ(font.Size(), 14);

    EXPECT_THROW(font.SetName("Ari\0al"s), EConvertError);
    EXPECT_EQ(font.Name(), "Courier New");
    TZyIniList list;
    list.WriteFont("S", "F", font);
    EXPECT_EQ(list.ReadString("S", "F.Name", ""), "Courier New");
}

TEST(IniStyleTest, LineAndAreaStylesRoundTripThroughTheirSetters) {
    TNoticeCounter owner(nullptr);
    TZyLineStyle line(&owner);
    line.SetStyle(psDashDotDot);
    line.SetWidth(3);
    TZyAreaStyle area(&owner);
    area.SetVisible(false);
    area.SetStyle(bsFDiagonal);
    TZyIniList list;
    list.WriteLine("S", "L", line);
    list.WriteArea("S", "A", area);
    // Styles are written as ordinals, with visibility and the XOR flag as 1 or 0.
    EXPECT_THAT(LinesOf(list), ElementsAre("", "[S]", "L.Visible=1", "L.Color=255", "L.Style=4", "L.Width=3",
                                           "A.Visible=0", "A.Color=8421504", "A.Style=4", "A.DrawXORed=1"));

    TZyLineStyle lineCopy(&owner);
    TZyAreaStyle areaCopy(&owner);
    // Only values that differ from the fresh styles' defaults reach the setters, and each of them
    // notifies once.
    owner.Notices = 0;
    list.ReadLine("S", "L", lineCopy);
    list.ReadArea("S", "A", areaCopy);
    EXPECT_EQ(owner.Notices, 4);  // line style and width, area visibility and style
    EXPECT_EQ(lineCopy.Style(), psDashDotDot);
    EXPECT_EQ(lineCopy.Width(), 3);
    EXPECT_FALSE(areaCopy.Visible());
    EXPECT_EQ(areaCopy.Style(), bsFDiagonal);

    owner.Notices = 0;
    Section().ReadLine("S", "L", lineCopy);
    Section().ReadArea("S", "A", areaCopy);
    EXPECT_EQ(owner.Notices, 0);  // nothing stored, nothing changed, nobody told
}

TEST(IniStyleTest, OrdinalsOutOfRangeAndOversizedWidthsFromTheFile) {
    // Every case starts from a dotted line of width 2 and a cross-hatched area. Out-of-range
    // ordinals and unreadable values keep those values, while the last valid ordinals (6 for the
    // line, 7 for the area) are accepted and widths are clamped by the setter.
    struct Case {
        const char* what;
        Lines section;
        TPenStyle pen;
        int width;
        TBrushStyle brush;
    };
    // Current values: dotted line of width 2, cross-hatched area.
    const std::vector<Case> cases = {
        {"styles beyond the last", {"L.Style=7", "A.Style=8"}, psDot, 2, bsCross},
        {"negative styles", {"L.Style=-1", "A.Style=-1"}, psDot, 2, bsCross},
        {"last styles", {"L.Style=6", "A.Style=7"}, psInsideFrame, 2, bsDiagCross},
        {"huge width", {"L.Width=2147483647"}, psDot, MaxStylePenWidth, bsCross},
        {"negative width", {"L.Width=-5"}, psDot, 0, bsCross},
        {"unreadable values", {"L.Style=dot", "L.Width=", "A.Style=?"}, psDot, 2, bsCross},
    };
    for (const Case& c : cases) {
        TZyLineStyle line(nullptr);
        line.SetStyle(psDot);
        line.SetWidth(2);
        TZyAreaStyle area(nullptr);
        area.SetStyle(bsCross);
        const Section list(c.section);
        list.ReadLine("S", "L", line);
        list.ReadArea("S", "A", area);
        EXPECT_EQ(line.Style(), c.pen) << c.what;
        EXPECT_EQ(line.Width(), c.width) << c.what;
        EXPECT_EQ(area.Style(), c.brush) << c.what;
    }
}

// ---- component references ----------------------------------------------------------------------

// Form1 (owned by the Application) with a vector XVector and a plain component Other.
struct OwnedTree {
    // The form is declared first so it exists when vector and other are created with it as owner;
    // the Application owning the form is where path lookups start.
    ComponentPtr<TComponent> form{new TComponent(Application())};
    TZyRealVector* vector = new TZyRealVector(form.get());
    TComponent* other = new TComponent(form.get());
    OwnedTree() {
        form->SetName("Form1");
        vector->SetName("XVector");
        other->SetName("Other");
    }
};

// Paths name each owner from below the Application down to the component: "Form1.XVector". Null
// and unnamed components write an empty value, and an ownerless component writes only its own
// name.
TEST(IniComponentRefTest, ReferencesAreStoredAsOwnerPathsBelowTheApplication) {
    OwnedTree tree;
    TZyRealVector loose(nullptr);
    loose.SetName("Loose");
    TComponent unnamed(nullptr);
    TZyIniList list;
    list.WriteComponentRef("S", "X", tree.vector);
    list.WriteComponentRef("S", "Form", tree.form.get());
    list.WriteComponentRef("S", "Nil", nullptr);
    list.WriteComponentRef("S", "Unnamed", &unnamed);
    list.WriteComponentRef("S", "Loose", &loose);
    EXPECT_THAT(LinesOf(list),
                ElementsAre("", "[S]", "X=Form1.XVector", "Form=Form1", "Nil=", "Unnamed=", "Loose=Loose"));
}

// Names match without regard to case. The path must lead from the Application down to a component
// of the reference's class, with no empty segment. "XVector" alone fails because the vector is not
// owned by the Application itself.
TEST(IniComponentRefTest, ReadingResolvesThePathAndTakesOnlyTheExpectedClass) {
    OwnedTree tree;
    TZyRealVector current(nullptr);
    struct Case {
        const char* value;
        bool found;  // the vector replaces the current reference
    };
    const std::vector<Case> cases = {
        {"Form1.XVector", true},   {"FORM1.xvector", true},  // names without regard to case
        {"Form1.Missing", false},  {"Form1.Other", false},   // a component of another class
        {"Form1", false},          {"XVector", false},       // not owned by the Application
        {"Form1..XVector", false}, {"Form1.XVector.", false}, {"", false},
    };
    for (const Case& c : cases) {
        const Section list({std::string("X=") + c.value});
        TZyRealVector* ref = &current;
        EXPECT_EQ(list.ReadComponentRef("S", "X", ref), c.found) << c.value;
        EXPECT_EQ(ref, c.found ? tree.vector : &current) << c.value;
    }

    // A reference that already names the component stays as it is.
    TZyRealVector* ref = tree.vector;
    // The result is true only when the reference changes; a reference that already points to the
    // vector gives false.
    EXPECT_FALSE(Section({"X=Form1.XVector"}).ReadComponentRef("S", "X", ref));
    EXPECT_EQ(ref, tree.vector);
    // A TComponent* target accepts a component of any class, so "Other" resolves here.
    TComponent* any = nullptr;
    EXPECT_TRUE(Section({"X=Form1.Other"}).ReadComponentRef("S", "X", any));
    EXPECT_EQ(any, tree.other);
}

// ---- form bounds -------------------------------------------------------------------------------

ComponentPtr<TForm> FormAt(int left, int top, int width, int height) {
    // The form has no owner; ComponentPtr frees it when the test ends.
    ComponentPtr<TForm> form(new TForm(nullptr));
    form->SetBounds(left, top, width, height);
    return form;
}

// A maximized form writes its state ordinal and its normal bounds, not the screen-wide bounds it
// has while maximized. Writing neither changes the state nor shows the form.
TEST(IniFormTest, WritesTheStateAndTheNormalBoundsOfAMaximizedForm) {
    const auto form = FormAt(30, 40, 300, 200);
    form->SetWindowState(wsMaximized);
    TZyIniList list;
    list.WriteFormPrms("S", "F", *form);
    EXPECT_THAT(LinesOf(list),
                ElementsAre("", "[S]", "F.State=2", "F.Top=40", "F.Left=30", "F.Height=200", "F.Width=300"));
    EXPECT_EQ(form->WindowState(), wsMaximized);
    EXPECT_EQ(form->Width(), Screen().Width());
    EXPECT_FALSE(form->Visible());

    const auto copy = FormAt(0, 0, 100, 100);
    // Reading sets the stored state and normal bounds and uses Position poDesigned, so the stored
    // place is kept.
    list.ReadFormPrms("S", "F", *copy);
    EXPECT_EQ(copy->WindowState(), wsMaximized);
    copy->SetWindowState(wsNormal);
    EXPECT_EQ(copy->BoundsRect(), Rect(30, 40, 330, 240));
    EXPECT_EQ(copy->Position(), poDesigned);
}

// In "top far below", Top 5000 has no row on screen, so the form is centred with Position
// poScreenCenter, and the state is still read. In "far off without overflow", a height of INT_MAX
// is held to the screen height sh, which centres the form at top (sh − sh) / 2 = 0.
TEST(IniFormTest, BoundsReadAreHeldToTheScreen) {
    const int sw = Screen().Width(), sh = Screen().Height();
    struct Case {
        const char* what;
        Lines section;
        TRect bounds;  // normal bounds after reading
        bool centred;
        TWindowState state;
    };
    // The form starts at (10, 20) with 300 x 200, normal.
    const TRect centred = Rect((sw - 300) / 2, (sh - 200) / 2, (sw + 300) / 2, (sh + 200) / 2);
    const std::vector<Case> cases = {
        {"nothing stored", {}, Rect(10, 20, 310, 220), false, wsNormal},
        {"top far below, then the state", {"F.Top=5000", "F.State=1"}, centred, true, wsMinimized},
        {"left beyond the screen", {"F.Left=99999"}, centred, true, wsNormal},
        {"partly off stays", {"F.Left=-250", "F.Top=-150"}, Rect(-250, -150, 50, 50), false, wsNormal},
        {"far off without overflow",
         {"F.Top=2147483647", "F.Height=2147483647"},
         Rect((sw - 300) / 2, 0, (sw + 300) / 2, sh),
         true,
         wsNormal},
        {"too small",
         {"F.Width=0", "F.Height=-7"},
         Rect(10, 20, 10 + MinFormExtent, 20 + MinFormExtent),
         false,
         wsNormal},
        {"too large", {"F.Width=99999"}, Rect(10, 20, 10 + sw, 220), false, wsNormal},
        {"state out of range", {"F.State=3"}, Rect(10, 20, 310, 220), false, wsNormal},
        {"negative state", {"F.State=-1", "F.Top=30"}, Rect(10, 30, 310, 230), false, wsNormal},
    };
    for (const Case& c : cases) {
        const auto form = FormAt(10, 20, 300, 200);
        Section(c.section).ReadFormPrms("S", "F", *form);
        EXPECT_EQ(form->WindowState(), c.state) << c.what;
        // Switching back to normal is needed so BoundsRect shows the normal bounds the read
        // stored, whatever state it set.
        form->SetWindowState(wsNormal);
        EXPECT_EQ(form->BoundsRect(), c.bounds) << c.what;
        EXPECT_EQ(form->Position() == poScreenCenter, c.centred) << c.what;
    }
}

TEST(IniFormTest, PositionOnlyReadsTopAndLeftWithTheScreenCheck) {
    const auto form = FormAt(10, 20, 300, 200);
    form->SetWindowState(wsMaximized);
    // ReadFormPos reads only Top and Left; the stored Width and State are ignored.
    Section({"F.Top=50", "F.Left=60", "F.Width=500", "F.State=0"}).ReadFormPos("S", "F", *form);
    EXPECT_EQ(form->WindowState(), wsMaximized);  // the state is not read
    EXPECT_EQ(form->Top(), 50);
    EXPECT_EQ(form->Left(), 60);

    const auto off = FormAt(10, 20, 300, 200);
    // With Left -301 and a width of 300, the right edge is at -1, so no column is on screen and
    // the form is centred; -250 in the bounds test kept 50 columns and stayed.
    Section({"F.Left=-301"}).ReadFormPos("S", "F", *off);
    EXPECT_EQ(off->Position(), poScreenCenter);
    EXPECT_EQ(off->Left(), (Screen().Width() - 300) / 2);
}

}  // namespace
