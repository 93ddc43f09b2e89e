// The single-line editor driven through keys, characters, the mouse and the clipboard.

#include "platform/widgets/edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/widgets/beep.h"
#include "platform/widgets/caret.h"
#include "platform/widgets/clipboard.h"
#include "tests/support/widget_fixture.h"

namespace {

// Records the editor's text at each OnChange, so a test sees both how many changes happened and
// the text after each one.
class ChangeLog : public TObject {
public:
    void Changed(TObject* sender) { texts.push_back(static_cast<TCustomEdit*>(sender)->Text()); }
    std::vector<std::string> texts;
};

class EditTest : public WidgetTest {
protected:
    // Focus comes after the form is shown and painted, and the caret test expects this edit to own
    // the caret from the start.
    EditTest() {
        Edit->SetParent(Form.get());
        Edit->SetBounds(10, 10, 120, 21);
        Edit->OnChange = TNotifyEvent(&Log, &ChangeLog::Changed);
        ShowAndPaint();
        Edit->SetFocus();
    }
    // The caret is reached through the free function Caret(), not through an edit. Destroying it
    // here keeps the next test from starting with a caret owned by this test's edit.
    ~EditTest() override { DestroyCaret(); }

    // Types Keys, where "<" is Left, ">" Right, "#" Backspace and "~" Delete.
    void Play(const std::string& keys) {
        // Left, Right and Delete go as keystrokes. Backspace and text go as character presses,
        // Backspace as '\b'.
        for (char k : keys) {
            if (k == '<') SimulateKeyStroke(VK_LEFT);
            else if (k == '>') SimulateKeyStroke(VK_RIGHT);
            else if (k == '~') SimulateKeyStroke(VK_DELETE);
            else if (k == '#') SimulateKeyPress(U'\b');
            else SimulateKeyPress(static_cast<char32_t>(k));
        }
    }

    ChangeLog Log;
    TEdit* Edit = new TEdit(Form.get());
};

TEST_F(EditTest, TypingAndDeletingKeysGiveTheText) {
    struct Case {
        std::string keys;
        std::string text;
        int caret;
    };
    // Example: "abc<<x" moves the caret from 3 to 1 and inserts x there, giving "axbc" with the
    // caret at 2. "abc##" removes c and then b, leaving the caret at 1.
    const std::vector<Case> cases = {
        {"abc", "abc", 3},     {"abc<<x", "axbc", 2}, {"abc##", "a", 1},
        {"abc<<~", "ac", 1},   {"ab<<#", "ab", 0},  // Backspace at the start does nothing
        {"ab~", "ab", 2},                           // Delete at the end does nothing
        {"ab>>>c", "abc", 3},                       // Right stops at the end
        {"a\tb\x01z", "z", 1},                      // Tab is not typed; Ctrl+A selects all, typing replaces it
    };
    for (const Case& c : cases) {
        // Emptying the text clamps the previous case's caret to 0, so each case starts from the
        // same state.
        Edit->SetText("");
        Play(c.keys);
        EXPECT_EQ(Edit->Text(), c.text) << c.keys;
        EXPECT_EQ(Edit->SelStart(), c.caret) << c.keys;
        EXPECT_EQ(Edit->SelLength(), 0) << c.keys;
    }
}

TEST_F(EditTest, ChangeFiresOncePerRealChangeOnly) {
    Edit->SetText("x");
    Edit->SetSelStart(1);
    Log.texts.clear();
    Play("ab#");
    Edit->SetText("xa");  // the same text: nothing
    Play("<<#");          // Backspace at the start: nothing
    // Three changes: 'a' gives "xa", 'b' gives "xab", and Backspace gives "xa" again.
    EXPECT_EQ(Log.texts, (std::vector<std::string>{"xa", "xab", "xa"}));
}

TEST_F(EditTest, ShiftedMovesSelectAndTypingReplacesTheSelection) {
    Edit->SetText("hello world");
    Edit->SetSelStart(11);
    // Shift+Ctrl+Left from 11 selects back to the start of the word at 6, which is "world".
    SimulateKeyStroke(VK_LEFT, {ssShift, ssCtrl});
    EXPECT_EQ(Edit->SelText(), "world");
    Play("there");
    EXPECT_EQ(Edit->Text(), "hello there");
    SimulateKeyStroke(VK_HOME, {ssShift});
    EXPECT_EQ(Edit->SelStart(), 0);
    EXPECT_EQ(Edit->SelLength(), 11);
    SimulateKeyStroke(VK_RIGHT);  // collapses to the end of the selection
    EXPECT_EQ(Edit->SelStart(), 11);
    EXPECT_EQ(Edit->SelLength(), 0);
}

TEST_F(EditTest, CharactersBeyondAsciiCountAsOne) {
    // Positions count characters, not UTF-8 bytes: three characters make six bytes here. "<#" then
    // steps before the euro sign and deletes the e-acute.
    SimulateTyping("a\xC3\xA9\xE2\x82\xAC");  // a, e-acute, euro sign
    EXPECT_EQ(Edit->SelStart(), 3);
    Play("<#");
    EXPECT_EQ(Edit->Text(), "a\xE2\x82\xAC");
    Edit->SetSelStart(1);
    Edit->SetSelLength(5);  // clamped to the text
    // From position 1 only one character is left, so the length of 5 is clamped to 1.
    EXPECT_EQ(Edit->SelText(), "\xE2\x82\xAC");
}

TEST_F(EditTest, ClipboardCopyCutAndPaste) {
    Edit->SetText("one two");
    Edit->SetSelStart(4);
    Edit->SetSelLength(3);
    // Character 3 is Ctrl+C. It copies the selection and leaves the text alone.
    SimulateKeyPress(3);  // Ctrl+C
    EXPECT_EQ(Clipboard()->AsText(), "two");
    SimulateKeyStroke(VK_DELETE, {ssShift});  // cut
    EXPECT_EQ(Edit->Text(), "one ");
    Edit->SetSelStart(0);
    SimulateKeyStroke(VK_INSERT, {ssShift});  // paste
    EXPECT_EQ(Edit->Text(), "twoone ");
    Clipboard()->SetAsText("a\r\nb\x01");
    // After the paste at 0 the caret is at 3. The "\r\n" and "\x01" are dropped, so only "ab" is
    // inserted there.
    SimulateKeyPress(22);  // Ctrl+V: control characters are dropped
    EXPECT_EQ(Edit->Text(), "twoabone ");
}

TEST_F(EditTest, MaxLengthAndReadOnlyBeepAndKeepTheText) {
    BeepCounter beeps;
    // MaxLength limits typing: only 4 of the 6 characters fit. The paste replaces one selected
    // character, so only 'x' of "xyz" fits.
    Edit->SetMaxLength(4);
    Play("abcdef");
    EXPECT_EQ(Edit->Text(), "abcd");
    Clipboard()->SetAsText("xyz");
    Edit->SetSelStart(1);
    Edit->SetSelLength(1);
    Edit->PasteFromClipboard();  // one character fits in place of the selected one
    EXPECT_EQ(Edit->Text(), "axcd");
    Edit->SetReadOnly(true);
    Play("q#~");
    EXPECT_EQ(Edit->Text(), "axcd");
    EXPECT_EQ(beeps.Count(), 6);           // e, f, the paste, and the three keys while read-only
    Edit->SetText("set in code, longer");  // code is not limited
    EXPECT_EQ(Edit->Text(), "set in code, longer");
}

TEST_F(EditTest, SettingAShorterTextClampsTheSelection) {
    Edit->SetText("abcdef");
    Edit->SetSelStart(2);
    Edit->SetSelLength(4);
    Edit->SetText("ab");
    // The old SelStart of 2 equals the new length and stays. The length is clamped to the 0
    // characters that are left.
    EXPECT_EQ(Edit->SelStart(), 2);
    EXPECT_EQ(Edit->SelLength(), 0);
    EXPECT_EQ(Edit->SelText(), "");
}

TEST_F(EditTest, MouseClickPlacesTheCaretAndDragSelects) {
    Edit->SetText("abcdefgh");
    // The test takes the text to start 3 pixels inside the edit at x 10, so this click is 2 pixels
    // past the last of the 8 characters.
    const int right = 10 + 3 + Edit->Canvas()->TextWidth("abcdefgh") + 2;
    SimulateClick(Form.get(), right, 20);
    EXPECT_EQ(Edit->SelStart(), 8);
    SimulateMouseDown(Form.get(), mbLeft, {}, 10 + 1, 20);
    // Dragging from the edit's left edge to 1 pixel past "abc" selects those three characters,
    // with SelStart at the start of the drag.
    SimulateMouseMove(Form.get(), {}, 10 + 3 + Edit->Canvas()->TextWidth("abc") + 1, 20);
    SimulateMouseUp(Form.get(), mbLeft, {}, 10 + 3 + Edit->Canvas()->TextWidth("abc") + 1, 20);
    EXPECT_EQ(Edit->SelStart(), 0);
    EXPECT_EQ(Edit->SelText(), "abc");
}

TEST_F(EditTest, DoubleClickSelectsAWordWithTheBlanksAfterIt) {
    Edit->SetText("alpha beta");
    // A double click inside "alpha" selects the word and its trailing blank, 6 characters.
    SimulateDblClick(Form.get(), 10 + 3 + Edit->Canvas()->TextWidth("al"), 20);
    EXPECT_EQ(Edit->SelText(), "alpha ");
}

TEST_F(EditTest, TheCaretFollowsTheFocusAndScrollsLongText) {
    EXPECT_EQ(Caret().Owner, Edit);
    EXPECT_TRUE(Caret().Visible);
    // Sixty m's are wider than the 120-pixel edit, so the text scrolls to keep the caret inside.
    Play(std::string(60, 'm'));
    const TPoint p = GetCaretPos();
    EXPECT_GT(p.X, 100);
    EXPECT_LT(p.X, 120);  // scrolled: the caret stays inside the edit
    auto* other = new TEdit(Form.get());
    other->SetParent(Form.get());
    other->SetTop(50);
    other->SetText("x");
    // Focusing another edit moves the one caret to it, and with AutoSelect its whole text becomes
    // selected.
    other->SetFocus();
    EXPECT_EQ(Caret().Owner, other);
    EXPECT_EQ(other->SelText(), "x");  // AutoSelect
}

TEST_F(EditTest, KeyEventsComeFirstAndMaySwallowTheKey) {
    class Swallow : public TObject {
    public:
        void Key(TObject*, char32_t& k) {
            // OnKeyPress runs before the edit inserts anything, so zeroing k drops the 'x'.
            if (k == U'x') k = 0;
        }
    } swallow;
    Edit->OnKeyPress = TKeyPressEvent(&swallow, &Swallow::Key);
    Play("axb");
    EXPECT_EQ(Edit->Text(), "ab");
}

}  // namespace
