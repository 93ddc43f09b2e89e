// The rich-caption edit driven as a user drives it: keys, characters, Alt+characters and the mouse
// on a shown form, read back through the caption, the display text, the caret and the selection.

#include "controls/ZyCaptionEdit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/widgets/caret.h"
#include "platform/widgets/clipboard.h"
#include "plot/ZyLabel.h"
#include "tests/support/widget_fixture.h"

namespace {

// One OnCaretChanged report, with the seven flags in the order the event passes them.
struct CaretReport {
    bool Bold, Italic, Underline, StrikeOut, Subscript, Superscript, Symbol;
};

class CaptionEditTest : public WidgetTest {
protected:
    // The focus is set and the form painted before any test starts, so simulated keys reach the
    // edit.
    CaptionEditTest() {
        Form->SetBounds(0, 0, 300, 60);
        Edit->SetParent(Form.get());
        Edit->SetBounds(10, 10, 200, 25);
        Edit->OnCaretChanged = TZyOnCaretChangedEvent(this, &CaptionEditTest::CaretChanged);
        Edit->OnChange = TNotifyEvent(this, &CaptionEditTest::Changed);
        Form->SetActiveControl(Edit);
        ShowAndPaint();
    }

    // Puts Caption into the edit and the caret at display position Caret, as keys would.
    void Start(const std::string& Caption, int Caret) {
        // HOME then RIGHT steps count display characters, not caption bytes. Caret 1 in "\bab"
        // therefore sits after the a.
        Edit->SetText(Caption);
        SimulateKeyStroke(VK_HOME);
        for (int i = 0; i < Caret; ++i) SimulateKeyStroke(VK_RIGHT);
    }
    // Extends with Shift+Right from From to To; the anchor stays at From.
    void Select(int From, int To) {
        Start(Edit->Caption(), From);
        for (int i = From; i < To; ++i) SimulateKeyStroke(VK_RIGHT, {ssShift});
    }
    // The key down with Alt and the system key press together make one Alt+character, which the
    // edit reads as an attribute command.
    void Alt(char32_t c) {
        SimulateKeyDown(static_cast<Word>(c), {ssAlt});
        SimulateSysKeyPress(c);
    }
    // The client x in the edit of the middle of display character i.
    int MiddleOf(int i) const {
        // XPos holds each display character's right edge, so character i spans from XPos[i-1] (or
        // 0) to XPos[i]. With edges 7 and 14, character 1's middle is 1 + 21 / 2 = 11 before
        // scrolling.
        const auto& x = Edit->CaptionRec().XPos;
        const int left = i == 0 ? 0 : x[static_cast<std::size_t>(i - 1)];
        return 1 + (left + x[static_cast<std::size_t>(i)]) / 2 - Edit->ScrollOffset();
    }

    // Every report is kept; tests read the latest with back().
    void CaretChanged(bool b, bool i, bool u, bool o, bool sub, bool super, bool s) {
        Reports.push_back({b, i, u, o, sub, super, s});
    }
    void Changed(TObject*) { ++Changes; }

    // Initialised before the constructor body runs, with the fixture's form as owner.
    TZyCaptionEdit* Edit = new TZyCaptionEdit(Form.get());
    std::vector<CaretReport> Reports;
    int Changes = 0;
};

// The two Alt+'-' enclose "out" in subscript. In "Uout / mV" that covers display positions 1 to 3,
// and position 4, the blank, is not subscript. The caret, 9, is at the end of the display text.
TEST_F(CaptionEditTest, TypingWithAltCodesBuildsTheCaption) {
    SimulateTyping("U");
    Alt('-');
    SimulateTyping("out");
    Alt('-');
    SimulateTyping(" / mV");
    // The blank after the closing code is doubled, because the painter swallows one.
    EXPECT_EQ(Edit->Caption(), "U\\-out\\-  / mV");
    EXPECT_EQ(Edit->Text(), "Uout / mV");
    EXPECT_EQ(Edit->CaretPos(), 9);
    EXPECT_TRUE(Edit->IsSubscript(3));
    EXPECT_FALSE(Edit->IsSubscript(4));
}

// Both Alt+'s' and Alt+'S' put \s in the caption here, one opening and one closing the symbol run.
TEST_F(CaptionEditTest, GreekLettersAreSymbolFontRuns) {
    Alt('s');
    SimulateTyping("a");
    Alt('S');
    SimulateTyping("=1");
    EXPECT_EQ(Edit->Caption(), "\\sa\\s=1");
    EXPECT_EQ(Edit->Text(), "a=1");
    EXPECT_TRUE(Edit->IsSymbolFont(0));
    EXPECT_FALSE(Edit->IsSymbolFont(1));
}

TEST_F(CaptionEditTest, AnAttributeAtTheCaretGoesOnlyToTheTypedText) {
    // Bold at the caret inside a bold run turns bold off for the typed x only. The caption closes
    // bold before x and opens it again for b.
    Start("\\bab", 1);
    Alt('b');
    SimulateTyping("x");
    EXPECT_EQ(Edit->Caption(), "\\ba\\bx\\bb");
    EXPECT_TRUE(Edit->IsBold(0));
    EXPECT_FALSE(Edit->IsBold(1));
    EXPECT_TRUE(Edit->IsBold(2));
}

TEST_F(CaptionEditTest, TheSecondCodeFollowsTheFirstAndTheTypedTextGoesBetween) {
    struct Case {
        std::string caption;
        int caret;
        std::string expected;
        std::string text;
    };
    const std::vector<Case> cases{
        // The blank the second code swallows is added after it, before the shown blank.
        {"a b", 1, "a\\bx\\b  b", "ax b"},
        {"ab", 1, "a\\bx\\bb", "axb"},
        {"a\\\\ b", 2, "a\\\\ \\bx\\bb", "a\\xb"},  // after a literal backslash and its blank
    };
    for (const Case& c : cases) {
        Start(c.caption, c.caret);
        Alt('b');
        SimulateTyping("x");
        EXPECT_EQ(Edit->Caption(), c.expected) << c.caption;
        EXPECT_EQ(Edit->Text(), c.text) << c.caption;
        // Positions are display positions: x lands at the caret, and the character after it is not
        // bold.
        EXPECT_TRUE(Edit->IsBold(c.caret));
        EXPECT_FALSE(Edit->IsBold(c.caret + 1));
    }
}

// After each action, the shown text must equal the caption with its codes stripped, so no
// character vanishes with a dropped backslash.
TEST_F(CaptionEditTest, ABackslashThePainterDropsNeverHidesText) {
    struct Case {
        std::string name;
        std::string caption;
        std::function<void()> act;
        std::string text;
    };
    // Moves the caret to the end before typing.
    const auto end = [&] { SimulateKeyStroke(VK_END); };
    const std::vector<Case> cases{
        {"typed after a trailing backslash", "a\\", [&] { end(), SimulateTyping("b"); }, "ab"},
        {"code typed after a trailing backslash", "\\", [&] { end(), SimulateTyping("i"); }, "i"},
        {"delete the character after it", "\\qb", [&] { SimulateKeyStroke(VK_DELETE); }, "b"},
        {"backspace over the character after it", "\\qb", [&] { SimulateKeyStroke(VK_RIGHT), SimulateKeyPress(8); },
         "b"},
        {"overwrite the character after it", "\\qb",
         [&] { Edit->SetInsertMode(false), SimulateTyping("u"), Edit->SetInsertMode(true); }, "ub"},
        {"pasted text ending in one", "ab",
         [&] {
             // The pasted text ends in a backslash; both x and b must still show.
             Clipboard()->SetAsText("x\\");
             SimulateKeyStroke(VK_RIGHT);
             SimulateKeyStroke('V', {ssCtrl});
         },
         "axb"},
    };
    for (const Case& c : cases) {
        Start(c.caption, 0);
        c.act();
        EXPECT_EQ(Edit->Text(), c.text) << c.name << ": " << Edit->Caption();
        // GetStrippedString applied to the caption must give exactly the text the edit shows.
        EXPECT_EQ(Edit->Text(), GetStrippedString(Edit->Caption())) << c.name;
    }
}

TEST_F(CaptionEditTest, AChangedCaptionOrSelectionEndsThePendingPosition) {
    SimulateTyping("a");
    Alt('i');
    // Ctrl+A selects all, so this Alt('i') acts on the selection instead of adding to the pending
    // code.
    SimulateKeyStroke('A', {ssCtrl});
    Alt('i');  // rebuilt: the pending code after the text is gone
    Alt('o');
    // Both bounds lie past the two-character text. The expected caption shows the typed a added at
    // the end, inside the \i\o already there.
    Edit->SetSel(29, 14);
    SimulateTyping("a");
    EXPECT_EQ(Edit->Caption(), "\\i\\oaa");
    EXPECT_EQ(Edit->Text(), "aa");
    // After SetSel the caret no longer waits for the code put there.
    Start("abc", 1);
    Alt('b');
    // Moving the caret with SetSel drops the pending bold, so x at position 1 comes out plain.
    Edit->SetSel(2, 2);
    SimulateTyping("x");
    EXPECT_EQ(Edit->Text(), "axbc");
    EXPECT_FALSE(Edit->IsBold(1));
}

TEST_F(CaptionEditTest, AtTheEndAnAttributeCodeGoesInOnce) {
    // At the end of the text a single \i goes in, and the typed text follows it with no closing
    // code.
    Start("ab", 2);
    Alt('i');
    SimulateTyping("cd");
    EXPECT_EQ(Edit->Caption(), "ab\\icd");
    EXPECT_FALSE(Edit->IsItalic(1));
    EXPECT_TRUE(Edit->IsItalic(3));
}

TEST_F(CaptionEditTest, APendingAttributeTogglesAndTheCaretReportSaysWhatTypingGets) {
    Start("\\bab", 1);
    Reports.clear();
    Alt('b');
    ASSERT_FALSE(Reports.empty());
    EXPECT_FALSE(Reports.back().Bold);  // the text typed here will be plain
    Alt('b');
    EXPECT_TRUE(Reports.back().Bold);  // switched twice: bold again
    // Underline joins the pending bold. x gets both, while b after it keeps only its own bold.
    Alt('u');
    EXPECT_TRUE(Reports.back().Underline);
    SimulateTyping("x");
    EXPECT_EQ(Edit->Text(), "axb");
    EXPECT_TRUE(Edit->IsBold(1));
    EXPECT_TRUE(Edit->IsUnderline(1));
    EXPECT_TRUE(Edit->IsBold(2));
    EXPECT_FALSE(Edit->IsUnderline(2));
}

TEST_F(CaptionEditTest, AShiftAtTheCaretLeavesTheOtherShiftOfTheFollowingText) {
    struct Case {
        std::string caption;
        int caret;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"x\\+2\\+", 1, "x\\-y\\-\\+2\\+"},          // 2 keeps its superscript
        {"x\\+23\\+", 2, "x\\+2\\+\\-y\\-\\+3\\+"},  // closed for y, open again for 3
    };
    for (const Case& c : cases) {
        Start(c.caption, c.caret);
        Alt('-');
        SimulateTyping("y");
        EXPECT_EQ(Edit->Caption(), c.expected) << c.caption;
        // y sits at the caret's display position, and the character that followed it is at y + 1.
        const int y = c.caret;
        EXPECT_TRUE(Edit->IsSubscript(y));
        EXPECT_FALSE(Edit->IsSuperscript(y));
        EXPECT_TRUE(Edit->IsSuperscript(y + 1));
        EXPECT_FALSE(Edit->IsSubscript(y + 1));
    }
}

// Four changes, SetText, the typed c, the Alt code and the backspace, each fire OnChange once.
TEST_F(CaptionEditTest, EveryChangeOfTheCaptionFiresOnChange) {
    Changes = 0;
    Edit->SetText("ab");
    SimulateTyping("c");
    Alt('b');
    SimulateKeyPress(8);
    EXPECT_EQ(Changes, 4);
    // While designing, the edit answers the dialog-code query with DLGC_STATIC.
    Edit->SetDesigning(true);
    EXPECT_EQ(Edit->GetDlgCode(), DLGC_STATIC);
}

TEST_F(CaptionEditTest, NoTypedBlankIsLost) {
    struct Case {
        std::string name;
        std::function<void()> act;
        std::string text;
    };
    const std::vector<Case> cases{
        {"after an attribute at the caret",
         [&] {
             Start("ab", 1);
             Alt('b');
             SimulateTyping(" ");
         },
         "a b"},
        {"after a literal backslash", [&] { Start("", 0), SimulateTyping("\\ x"); }, "\\ x"},
        {"before a shown blank, code at the caret", [&] { Start("a c", 1), Alt('i'), SimulateTyping("b"); }, "ab c"},
        {"bold blank rebuilt", [&] { Start("a b", 0), Select(1, 3), Alt('b'); }, "a b"},
        {"backspace puts a code before a blank", [&] { Start("a\\bb c", 2), SimulateKeyPress(8); }, "a c"},
        {"delete leaves a code before a blank", [&] { Start("\\bx y", 0), SimulateKeyStroke(VK_DELETE); }, " y"},
    };
    // The cases run one after another on the same edit; each sets its own caption through Start.
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(Edit->Text(), c.text) << c.name << ": " << Edit->Caption();
    }
}

TEST_F(CaptionEditTest, AttributeCommandsOnASelection) {
    struct Case {
        std::string caption;
        int from, to;
        char32_t command;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"\\ba\\bb", 0, 2, U'b', "ab"},    // the first character's state decides: both plain
        {"abc", 1, 2, U'b', "a\\bb\\bc"},  // the text after keeps its state
        {"abc", 0, 3, U'i', "\\iabc"},     // codes after the last character are dropped
        {"a\\ubc", 0, 1, U'u', "\\uabc"},  // a gets underline, b and c keep it
        {"x2", 1, 2, U'-', "x\\-2"},
        {"x\\-2\\-y", 1, 2, U'+', "x\\+2\\+y"},     // superscript replaces subscript
        {"x\\+23\\+", 1, 2, U'-', "x\\-2\\-\\+3"},  // the rest keeps its superscript
        {"\\sab", 0, 1, U's', "a\\sb"},
        {"a\\\\b", 0, 3, U'o', "\\oa\\\\b"},  // a literal backslash is rebuilt as a pair
    };
    // The command acts on the selection, and the selection must survive it unchanged.
    for (const Case& c : cases) {
        Edit->SetText(c.caption);
        Select(c.from, c.to);
        Alt(c.command);
        EXPECT_EQ(Edit->Caption(), c.expected) << c.caption << " " << c.from << ".." << c.to;
        EXPECT_EQ(Edit->SelStart(), c.from);
        EXPECT_EQ(Edit->SelEnd(), c.to);
    }
}

TEST_F(CaptionEditTest, BackspaceKeepsTheStateOfTheFollowingText) {
    // Caret 2 sits after the 2. Backspace removes it, 3 stays superscript, and the caret moves to
    // 1.
    Start("x\\+23\\+", 2);
    SimulateKeyPress(8);
    EXPECT_EQ(Edit->Caption(), "x\\+3\\+");
    EXPECT_TRUE(Edit->IsSuperscript(1));
    EXPECT_EQ(Edit->CaretPos(), 1);
}

TEST_F(CaptionEditTest, ALiteralBackslashIsOneCharacter) {
    // A typed backslash is doubled in the caption but is one display character, so the caret is at
    // 3 after a, backslash, b.
    SimulateTyping("a\\b");
    EXPECT_EQ(Edit->Caption(), "a\\\\b");
    EXPECT_EQ(Edit->Text(), "a\\b");
    EXPECT_EQ(Edit->CaretPos(), 3);
    SimulateKeyStroke(VK_LEFT);
    // Backspace from after the backslash removes the whole pair.
    SimulateKeyPress(8);
    EXPECT_EQ(Edit->Caption(), "ab");
    SimulateTyping("\\");
    SimulateKeyStroke(VK_LEFT);
    // Typed again and removed with DELETE from its left; the caret stays at 1.
    SimulateKeyStroke(VK_DELETE);
    EXPECT_EQ(Edit->Caption(), "ab");
    EXPECT_EQ(Edit->CaretPos(), 1);
}

TEST_F(CaptionEditTest, PositionsAreFreshAfterACodeAtTheCaret) {
    Start("abc", 1);
    Alt('b');
    SimulateKeyStroke(VK_DELETE);  // deletes the b, not half of the new code
    EXPECT_EQ(Edit->Text(), "ac");
    Start("abc", 1);
    Alt('b');
    // Ctrl+Delete removes "bc" to the end of the word, starting after the new code.
    SimulateKeyStroke(VK_DELETE, {ssCtrl});
    EXPECT_EQ(Edit->Text(), "a");
    Start("abc", 2);
    Alt('i');
    // Backspace at caret 2 removes the b before the code, and the code stays.
    SimulateKeyPress(8);
    EXPECT_EQ(Edit->Text(), "ac");
}

TEST_F(CaptionEditTest, ASelectionEndingOnALiteralBackslashKeepsThePair) {
    Start("ab\\\\c", 0);
    // Positions 0 to 2 end just before the doubled backslash, so the pair stays whole in both the
    // selection and the deletion.
    Select(0, 2);
    EXPECT_EQ(Edit->GetSelText(), "ab");
    EXPECT_EQ(Edit->GetSelLength(), 2);
    SimulateKeyStroke(VK_DELETE);
    EXPECT_EQ(Edit->Caption(), "\\\\c");
    EXPECT_EQ(Edit->Text(), "\\c");
}

TEST_F(CaptionEditTest, OverwriteModeReplacesTheCharacterAtTheCaret) {
    Edit->SetInsertMode(false);
    Start("a\\\\c", 1);
    // In overwrite mode, the b replaces the one-character backslash pair. Then x replaces c, and y
    // and z are added at the end.
    SimulateTyping("b");
    EXPECT_EQ(Edit->Caption(), "abc");
    SimulateTyping("xyz");
    EXPECT_EQ(Edit->Caption(), "abxyz");
    SimulateKeyStroke(VK_HOME);
    EXPECT_EQ(Caret().Width, Edit->CaptionRec().XPos[0]);  // a block over the character
    EXPECT_EQ(Caret().Pos.X, 2);
}

TEST_F(CaptionEditTest, ANewShorterCaptionClampsCaretAndSelection) {
    Start("a long caption", 10);
    Select(3, 12);
    Edit->SetText("ab");
    // A new caption clears the selection (SelStart -1) and clamps caret 12 to the new length, 2.
    EXPECT_EQ(Edit->SelStart(), -1);
    EXPECT_EQ(Edit->CaretPos(), 2);
    // End 40 is clamped to the text length, 2.
    Edit->SetSel(1, 40);
    EXPECT_EQ(Edit->SelEnd(), 2);
    // Pending messages are processed before reading back the selected text.
    Application()->ProcessMessages();
    EXPECT_EQ(Edit->GetSelText(), "b");
    Edit->ClearSelection();
    EXPECT_EQ(Edit->Caption(), "a");
}

TEST_F(CaptionEditTest, AMalformedCaptionIsEditedAsItIsShown) {
    const std::string replacement = "\xEF\xBF\xBD";
    // Two stray bytes that would form one character once the g between them is gone.
    Start("mu\xCDg\x83", 3);
    EXPECT_EQ(Edit->Caption(), "mu" + replacement + "g" + replacement);
    SimulateKeyStroke(VK_DELETE);
    EXPECT_EQ(Edit->Text(), "mu" + replacement + replacement);
    EXPECT_EQ(Edit->CaretPos(), 3);
}

TEST_F(CaptionEditTest, InsertedMalformedTextIsRepairedAsTypedTextIs) {
    const std::string replacement = "\xEF\xBF\xBD";
    // Two stray bytes that would form the one character "\xC3\xA9" once the x between them is gone.
    const std::string stray = "\xC3x\xA9";
    // Both insertion paths must repair the stray bytes the same way.
    const std::function<void()> inserts[] = {[&] { Edit->Insert(stray); }, [&] { Edit->SetSelText(stray); }};
    for (const auto& insert : inserts) {
        Start("ab", 1);
        insert();
        EXPECT_EQ(Edit->Caption(), "a" + replacement + "x" + replacement + "b");
        // Two Left keys from after the inserted text reach the x, and DELETE removes it.
        SimulateKeyStroke(VK_LEFT);
        SimulateKeyStroke(VK_LEFT);
        SimulateKeyStroke(VK_DELETE);
        EXPECT_EQ(Edit->Text(), "a" + replacement + replacement + "b");
        EXPECT_EQ(Edit->CaretPos(), 2);
    }
}

TEST_F(CaptionEditTest, AMouseSelectionStaysInTextShortenedWhileTheButtonIsDown) {
    Start("abcdef", 6);
    Application()->ProcessMessages();
    // x 200 in form coordinates lies past the last character of the edit at 10, 200 wide, so the
    // anchor is at the end.
    SimulateMouseDown(Form.get(), mbLeft, {}, 10 + 190, 20);  // anchored at the end
    // Three backspaces shorten "abcdef" to "abc" while the button is still down; the anchor must
    // follow into the shorter text.
    SimulateKeyPress(8);
    SimulateKeyPress(8);
    SimulateKeyPress(8);
    SimulateMouseMove(Form.get(), {}, 10 + MiddleOf(0) - 2, 20);
    EXPECT_EQ(Edit->SelStart(), 0);
    EXPECT_EQ(Edit->SelEnd(), 3);
    SimulateMouseUp(Form.get(), mbLeft, {}, 10 + MiddleOf(0) - 2, 20);
    EXPECT_EQ(Edit->GetSelText(), "abc");
}

TEST_F(CaptionEditTest, UndoGoesBackToTheCaptionAtFocusEntry) {
    Edit->SetText("start");
    Form->SetActiveControl(nullptr);
    Form->SetActiveControl(Edit);  // focus entry takes the undo point
    SimulateKeyStroke(VK_END);
    SimulateTyping(" more");
    // Escape restores the caption from focus entry and puts the caret at 0.
    SimulateKeyStroke(VK_ESCAPE);
    EXPECT_EQ(Edit->Caption(), "start");
    EXPECT_EQ(Edit->CaretPos(), 0);
    SimulateTyping("x");
    // Ctrl+Z returns to the same caption.
    SimulateKeyStroke('Z', {ssCtrl});
    EXPECT_EQ(Edit->Caption(), "start");
}

TEST_F(CaptionEditTest, ClipboardCarriesTheCodes) {
    Start("a\\bbc\\bd", 0);
    Select(1, 3);
    SimulateKeyStroke('C', {ssCtrl});
    // From the first selected character to the next one after the selection: the codes that
    // switch the text after the selection go with it.
    EXPECT_EQ(Clipboard()->AsText(), "bc\\b");
    // Cut removes b and c. The \b that starts before d stays, so d keeps its bold.
    SimulateKeyStroke('X', {ssCtrl});
    EXPECT_EQ(Edit->Caption(), "a\\bd");
    SimulateKeyStroke(VK_END);
    SimulateKeyStroke('V', {ssCtrl});
    EXPECT_EQ(Edit->Caption(), "a\\bdbc\\b");
    EXPECT_EQ(Edit->CaretPos(), 4);  // moved by the two display characters pasted
    // CR, LF, tab and NUL are dropped on paste, leaving x, y and z.
    Clipboard()->SetAsText(std::string("x\r\n\ty") + '\0' + "z");
    Edit->SetText("");
    SimulateKeyStroke('V', {ssCtrl});
    EXPECT_EQ(Edit->Caption(), "xyz");
}

TEST_F(CaptionEditTest, KeysMoveAndSelect) {
    Start("one two", 0);
    // Ctrl+Left at 0 stays at 0. Ctrl+Right goes to 4, the start of "two".
    SimulateKeyStroke(VK_LEFT, {ssCtrl});
    EXPECT_EQ(Edit->CaretPos(), 0);
    SimulateKeyStroke(VK_RIGHT, {ssCtrl});
    EXPECT_EQ(Edit->CaretPos(), 4);
    SimulateKeyStroke(VK_RIGHT, {ssShift, ssCtrl});
    EXPECT_EQ(Edit->SelStart(), 4);
    EXPECT_EQ(Edit->SelEnd(), 7);
    SimulateKeyStroke(VK_RIGHT, {ssShift});  // at the end: nothing
    EXPECT_EQ(Edit->SelEnd(), 7);
    SimulateKeyStroke(VK_HOME, {ssShift});
    EXPECT_EQ(Edit->SelStart(), 0);
    EXPECT_EQ(Edit->SelEnd(), 4);
    SimulateKeyStroke(VK_END);
    // Shift+Left then Shift+Right at the end leaves an empty selection.
    SimulateKeyStroke(VK_LEFT, {ssShift});
    SimulateKeyStroke(VK_RIGHT, {ssShift});
    EXPECT_EQ(Edit->SelStart(), Edit->SelEnd());
    SimulateKeyStroke(VK_UP, {ssShift});  // not in the table: nothing
    EXPECT_EQ(Edit->CaretPos(), 7);
    SimulateKeyStroke('A', {ssCtrl});
    EXPECT_EQ(Edit->GetSelText(), "one two");
}

TEST_F(CaptionEditTest, TheMouseSetsTheCaretAndSelects) {
    Edit->SetText("one two");
    Application()->ProcessMessages();
    SimulateClick(Form.get(), 10 + MiddleOf(1) + 2, 20);
    EXPECT_EQ(Edit->CaretPos(), 2);  // right half of the n: after it
    SimulateClick(Form.get(), 10 + 190, 20);
    EXPECT_EQ(Edit->CaretPos(), 7);
    // Pressed at x 1 (position 0) and released in the right half of the e, so the selection is 0
    // to 3.
    SimulateMouseDown(Form.get(), mbLeft, {}, 10 + 1, 20);
    SimulateMouseMove(Form.get(), {}, 10 + MiddleOf(2) + 3, 20);
    SimulateMouseUp(Form.get(), mbLeft, {}, 10 + MiddleOf(2) + 3, 20);
    EXPECT_EQ(Edit->SelStart(), 0);
    EXPECT_EQ(Edit->SelEnd(), 3);
    // A double-click on the n selects the word with its trailing blank and puts the caret after
    // it.
    SimulateDblClick(Form.get(), 10 + MiddleOf(1), 20);
    EXPECT_EQ(Edit->GetSelText(), "one ");
    EXPECT_EQ(Edit->CaretPos(), 4);
    Edit->SetText("");
    // On empty text, a double-click selects nothing and leaves the caret at 0.
    SimulateDblClick(Form.get(), 10 + 50, 20);
    EXPECT_EQ(Edit->SelStart(), Edit->SelEnd());
    EXPECT_EQ(Edit->CaretPos(), 0);
}

TEST_F(CaptionEditTest, LongTextScrollsAndHomeScrollsBack) {
    SimulateTyping("a caption far longer than the edit is wide, and more");
    EXPECT_GT(Edit->ScrollOffset(), 0);
    const CaretInfo caret = Caret();
    EXPECT_EQ(caret.Owner, Edit);
    EXPECT_TRUE(caret.Visible);
    // After scrolling, the caret still lies inside the edit's width.
    EXPECT_LE(caret.Pos.X, Edit->Width());
    SimulateKeyStroke(VK_HOME);
    EXPECT_EQ(Edit->ScrollOffset(), 0);
    EXPECT_EQ(Caret().Pos.X, 1);
}

TEST_F(CaptionEditTest, DisablingGreysTheTextAndEnablingRestoresItsColour) {
    Edit->Font()->SetColor(clNavy);
    Edit->SetEnabled(false);
    // Disabling shows clGrayText, and enabling brings back the colour set before.
    EXPECT_EQ(Edit->Font()->Color(), clGrayText);
    Edit->SetEnabled(true);
    EXPECT_EQ(Edit->Font()->Color(), clNavy);
}

TEST_F(CaptionEditTest, OtherAltCharactersAndControlCharactersLeaveTheCaption) {
    Edit->SetText("ab");
    // Alt+x is no attribute command and a tab is a control character; neither may change the
    // caption.
    Alt('x');
    SimulateKeyPress(U'\t');
    EXPECT_EQ(Edit->Caption(), "ab");
}

}  // namespace
