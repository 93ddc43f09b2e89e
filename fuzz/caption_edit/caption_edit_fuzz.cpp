// Key, character, Alt+character and mouse sequences into the rich-caption edit on a shown form.
//
// After every event: the shown text is the stripped caption, the caret and the selection lie in
// the text. Typing, Backspace and Delete change the shown text exactly as the user sees it; typed
// text gets the attributes the caret reported, and text the edit did not touch keeps its own; an
// attribute command leaves the shown text alone and gives a selection the opposite of its first
// character's state.
//
// Input: one byte of options, a start caption (a length byte, then its bytes; put in with
// SetSelText instead of SetText when option 8 is set), then events of an operation byte and its
// argument bytes. At most 200 events, and a caption of at most 300 bytes.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "controls/ZyCaptionEdit.h"
#include "fuzz/support/FuzzApplication.h"
#include "fuzz/support/FuzzInput.h"
#include "platform/classes/application.h"
#include "platform/rtl/utf8.h"
#include "platform/widgets/clipboard.h"
#include "platform/widgets/customcontrol.h"
#include "platform/widgets/form.h"
#include "platform/widgets/host.h"
#include "platform/widgets/input.h"
#include "plot/ZyLabel.h"

namespace {

constexpr int MaxEvents = 200;
constexpr std::size_t MaxCaptionBytes = 300;
constexpr int EditLeft = 10;
constexpr int EditTop = 10;

using fuzz::Fail;

constexpr int AttributeCount = 7;
using Attributes = std::array<bool, AttributeCount>;  // bold, italic, underline, strike-out, sub, super, symbol

Attributes AttributesAt(const TZyCaptionEdit& e, int i) {
    return {e.IsBold(i),      e.IsItalic(i),      e.IsUnderline(i), e.IsStrikeout(i),
            e.IsSubscript(i), e.IsSuperscript(i), e.IsSymbolFont(i)};
}

// What the edit looked like before an event.
struct Snapshot {
    std::vector<std::string> text;
    std::vector<Attributes> attributes;  // per display character
    Attributes atCaret{};                // what the caret reports: typed text gets this
    bool caretReportHolds = true;
    int caret = 0;
    int selStart = -1;
    int selEnd = -1;
    bool insertMode = true;
    bool focused = false;

    bool HasSelection() const { return selStart < selEnd; }
    int Length() const { return static_cast<int>(text.size()); }
};

// The display characters as the painter counts them: the caption character each one shows.
std::vector<std::string> DisplayOf(const TZyCaptionEdit& e) {
    const std::vector<std::string> caption = SplitUtf8Characters(e.Caption());
    std::vector<std::string> shown;
    for (int pos : e.CaptionRec().PosMap) {
        if (pos <= 0) break;
        shown.push_back(caption[static_cast<std::size_t>(pos - 1)]);
    }
    return shown;
}

Snapshot Take(const TZyCaptionEdit& e) {
    Snapshot s;
    s.text = DisplayOf(e);
    s.caret = e.CaretPos() < 0 ? s.Length() : e.CaretPos();
    s.selStart = e.SelStart();
    s.selEnd = e.SelEnd();
    s.insertMode = e.InsertMode();
    s.focused = FocusedControl() == &e;
    for (int i = 0; i < s.Length(); ++i) s.attributes.push_back(AttributesAt(e, i));
    s.atCaret = AttributesAt(e, s.caret - 1);
    // At the end, typing lands after codes that follow the last character, which the caret's report
    // (the state of that character) leaves out unless they are pending.
    const int last = s.Length() == 0 ? 0 : e.CaptionRec().PosMap[static_cast<std::size_t>(s.Length() - 1)];
    s.caretReportHolds = s.caret < s.Length() || last == static_cast<int>(SplitUtf8Characters(e.Caption()).size());
    return s;
}

std::string Join(const std::vector<std::string>& chars, int from = 0, int to = -1) {
    std::string s;
    if (to < 0) to = static_cast<int>(chars.size());
    for (int i = from; i < to; ++i) s += chars[static_cast<std::size_t>(i)];
    return s;
}

// Removes the selection from the model; true when there was one.
bool ClearSelection(Snapshot& s) {
    if (!s.HasSelection()) return false;
    s.text.erase(s.text.begin() + s.selStart, s.text.begin() + s.selEnd);
    s.caret = s.selStart;
    return true;
}

class Session {
public:
    Session() {
        Form->SetBounds(0, 0, 300, 80);
        Edit->SetParent(Form.get());
        Edit->SetBounds(EditLeft, EditTop, 200, 25);
        Other->SetParent(Form.get());
        Other->SetBounds(10, 45, 50, 20);
        Other->SetTabStop(true);
        // An exception escaping an event handler is a fault of the edit.
        fuzz::FailOnReportedExceptions();
        Clipboard()->SetAsText("");
        Form->Show();
        Form->SetActiveControl(Edit);
        Application()->ProcessMessages();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void Run(fuzz::Input& in) {
        const uint8_t options = in.Byte();
        Edit->SetInsertMode((options & 1) == 0);
        if (options & 2) Edit->Font()->SetStyle({fsBold});
        if (options & 4) Edit->Font()->SetStyle({fsItalic, fsUnderline});
        const std::string start = in.TextOfLength(in.Byte(), 24);
        if (options & 8) {
            Edit->SetText("");
            Edit->SetSelText(start);
        } else {
            Edit->SetText(start);
        }
        Application()->ProcessMessages();
        CheckInvariants("start");
        for (int n = 0; n < MaxEvents && in.Left() > 0 && Edit->Caption().size() <= MaxCaptionBytes; ++n) {
            Event(in);
            Application()->ProcessMessages();
            CheckInvariants("event");
        }
    }

private:
    void Event(fuzz::Input& in) {
        const uint8_t op = in.Byte();
        // Arguments are read first: the order in which a call evaluates its arguments is the
        // compiler's, and an input must mean the same under every compiler.
        const uint8_t a = in.Byte();
        const uint8_t b = op % 12 == 3 || op % 12 == 5 || op % 12 == 6 || op % 12 == 11 ? in.Byte() : 0;
        switch (op % 12) {
            case 0:
            case 1:
            case 2: Type(CharacterOf(a)); break;
            case 3: KeyStroke(a, b); break;
            case 4: AltCharacter(a); break;
            case 5: Mouse(a, b); break;
            case 6: Edit->SetSel(static_cast<int8_t>(a), static_cast<int8_t>(b)); break;
            case 7: Edit->SetText(in.TextOfLength(a, 24)); break;
            case 8: Clipboard()->SetAsText(in.TextOfLength(a, 16)); break;
            case 9: Edit->SetInsertMode(!Edit->InsertMode()); break;
            case 10:
                if (FocusedControl() == Edit) Other->SetFocus();
                else Edit->SetFocus();
                break;
            default:
                Type(CharacterOf(a));
                Type(CharacterOf(b));
                break;
        }
    }

    static char32_t CharacterOf(uint8_t b) {
        static constexpr char32_t extra[] = {8, 8, 8, U'\t', 13, 0x7F, 0xE4, 0x3B1, 0x20AC, U'\\', U'\\', U' '};
        const unsigned k = b % (95 + std::size(extra));
        return k < 95 ? static_cast<char32_t>(32 + k) : extra[k - 95];
    }

    void Type(char32_t c) {
        Snapshot before = Take(*Edit);
        SimulateKeyPress(c);
        if (!before.focused || (c < 32 && c != 8)) return Unchanged(before, "control character");
        if (c == 8) return Backspace(before);
        const bool replaced = ClearSelection(before);
        const std::string shown = EncodeUtf8(std::u32string(1, c));
        const int caret = before.caret;
        if (!before.insertMode && caret < before.Length()) before.text[static_cast<std::size_t>(caret)] = shown;
        else before.text.insert(before.text.begin() + caret, shown);
        Expect(before.text, caret + 1, "typing");
        if (replaced || !before.insertMode) return;
        // The typed character has what the caret reported; the rest keeps its attributes.
        if (before.caretReportHolds && AttributesAt(*Edit, caret) != before.atCaret)
            Fail("typed text lost the reported attributes", Edit->Caption());
        KeepsAttributes(before, 0, caret - 1, 0);
        KeepsAttributes(before, caret, before.Length() - 1, 1);
    }

    void Backspace(Snapshot& before) {
        if (ClearSelection(before)) return Expect(before.text, before.caret, "backspace over a selection");
        const int c = before.caret;
        if (c == 0) return Unchanged(before, "backspace at the start");
        const Snapshot old = before;
        before.text.erase(before.text.begin() + (c - 1));
        Expect(before.text, c - 1, "backspace");
        // In the middle the codes before the removed character come back for the text after it.
        if (c > 1 && c < old.Length()) {
            KeepsAttributes(old, 0, c - 1, 0);
            KeepsAttributes(old, c, old.Length(), -1);
        }
    }

    void KeyStroke(uint8_t keyByte, uint8_t shiftByte) {
        static constexpr Word keys[] = {VK_LEFT,   VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END, VK_DELETE, VK_DELETE,
                                        VK_ESCAPE, 'C',      'X',   'V',     'Z',     'A',    'Q',       VK_INSERT};
        const Word key = keys[keyByte % std::size(keys)];
        TShiftState shift;
        if (shiftByte & 1) shift.Include(ssShift);
        if (shiftByte & 2) shift.Include(ssCtrl);
        if (shiftByte & 4) shift.Include(ssAlt);
        Snapshot before = Take(*Edit);
        SimulateKeyStroke(key, shift);
        if (!before.focused) return;
        const bool none = shift.Empty();
        const bool ctrl = shift == TShiftState{ssCtrl};
        if (key == VK_DELETE) {
            if (ClearSelection(before)) return Expect(before.text, before.caret, "delete a selection");
            const int c = before.caret;
            if (none && c < before.Length()) before.text.erase(before.text.begin() + c);
            if (shift == TShiftState{ssShift}) return Backspace(before);
            if (ctrl) before.text.resize(static_cast<std::size_t>(c));
            return Expect(before.text, c, "delete");
        }
        const bool changesText = (key == 'X' || key == 'V' || key == 'Z') && ctrl;
        if (!changesText && key != VK_ESCAPE) Unchanged(before, "keys that move or select");
    }

    void AltCharacter(uint8_t b) {
        static constexpr char32_t characters[] = {U'b', U'i', U'u', U'o', U's', U'B', U'I',
                                                  U'U', U'O', U'S', U'+', U'-', U'x', U'1'};
        static constexpr int attributeOf[] = {0, 1, 2, 3, 6, 0, 1, 2, 3, 6, 5, 4, -1, -1};
        const std::size_t k = b % std::size(characters);
        const Snapshot before = Take(*Edit);
        const char32_t c = characters[k];
        if (c >= U'a' && c <= U'z') SimulateKeyDown(static_cast<Word>(c - U'a' + U'A'), {ssAlt});
        else if (c >= U'A' && c <= U'Z') SimulateKeyDown(static_cast<Word>(c), {ssAlt});
        SimulateSysKeyPress(c);
        if (!before.focused) return;
        Unchanged(before, "attribute command", false);
        if (attributeOf[k] < 0) return;
        if (!before.HasSelection()) {
            // Only in insert mode does the text after the caret keep its state.
            if (!before.insertMode) return;
            KeepsAttributes(before, 0, before.caret - 1, 0);
            KeepsAttributes(before, before.caret, before.Length(), 0);
            return;
        }
        SelectionAttributes(before, attributeOf[k]);
    }

    // The selection takes the opposite of its first character's state; a shift also ends the other
    // shift there. The text before and after it keeps its attributes.
    void SelectionAttributes(const Snapshot& before, int a) {
        const int s = before.selStart;
        const int e = before.selEnd;
        const bool target = !before.attributes[static_cast<std::size_t>(s)][static_cast<std::size_t>(a)];
        const int other = a == 4 ? 5 : a == 5 ? 4 : -1;
        for (int i = s; i < e; ++i) {
            const Attributes now = AttributesAt(*Edit, i);
            if (now[static_cast<std::size_t>(a)] != target) Fail("selection attribute", Edit->Caption());
            if (other >= 0 && now[static_cast<std::size_t>(other)])
                Fail("selection kept the other shift", Edit->Caption());
        }
        KeepsAttributes(before, 0, s, 0);
        KeepsAttributes(before, e, before.Length(), 0);
    }

    void Mouse(uint8_t kind, uint8_t xByte) {
        const int x = EditLeft - 20 + xByte;
        const int y = EditTop + 10;
        const Snapshot before = Take(*Edit);
        switch (kind % 5) {
            case 0: SimulateClick(Form.get(), x, y); break;
            case 1: SimulateMouseDown(Form.get(), mbLeft, {}, x, y); break;
            case 2: SimulateMouseMove(Form.get(), {}, x, y); break;
            case 3: SimulateMouseUp(Form.get(), mbLeft, {}, x, y); break;
            default: SimulateDblClick(Form.get(), x, y); break;
        }
        Unchanged(before, "mouse", false);
    }

    // Display characters from..to-1 of Before sit at index + shift now with the same attributes.
    void KeepsAttributes(const Snapshot& before, int from, int to, int shift) const {
        to = std::min(to, before.Length());
        for (int i = std::max(from, 0); i < to; ++i) {
            // The character left of the caret answers with what typing there gets.
            if (i == before.caret - 1) continue;
            if (AttributesAt(*Edit, i + shift) != before.attributes[static_cast<std::size_t>(i)])
                Fail("attributes of untouched text changed", Edit->Caption() + " at " + std::to_string(i));
        }
    }

    void Expect(const std::vector<std::string>& text, int caret, const char* what) const {
        if (Edit->Text() != Join(text))
            Fail(what, "shows '" + Edit->Text() + "', expected '" + Join(text) + "' from " + Edit->Caption());
        if (Edit->CaretPos() != caret)
            Fail(what, "caret " + std::to_string(Edit->CaretPos()) + ", expected " + std::to_string(caret));
    }

    void Unchanged(const Snapshot& before, const char* what, bool caretToo = false) const {
        if (Edit->Text() != Join(before.text))
            Fail(what, "changed the text to '" + Edit->Text() + "' in " + Edit->Caption());
        if (caretToo && Edit->CaretPos() != before.caret) Fail(what, "moved the caret");
    }

    void CheckInvariants(const char* when) const {
        if (Edit->Text() != GetStrippedString(Edit->Caption()))
            Fail(when, "shown '" + Edit->Text() + "' is not the stripped caption " + Edit->Caption());
        const int length = static_cast<int>(DisplayOf(*Edit).size());
        if (Edit->CaretPos() < 0 || Edit->CaretPos() > length) Fail(when, "caret out of the text");
        for (int end : {Edit->SelStart(), Edit->SelEnd()})
            if (end < -1 || end > length)
                Fail(when, "selection " + std::to_string(Edit->SelStart()) + ".." + std::to_string(Edit->SelEnd()) +
                               " out of '" + Edit->Text() + "'");
        if ((Edit->SelStart() < 0) != (Edit->SelEnd() < 0)) Fail(when, "half a selection");
    }

    ComponentPtr<TForm> Form{new TForm(nullptr)};
    TZyCaptionEdit* Edit = new TZyCaptionEdit(Form.get());
    TCustomControl* Other = new TCustomControl(Form.get());
};

// Every face and size the edit can ask for, measured and painted once before any input counts:
// fontconfig keeps what a first lookup finds until the process ends, which the leak check would
// otherwise report at random, in whichever input first asked for a font.
void WarmUpFonts() {
    const fuzz::LeakCheckPause pause;
    const ComponentPtr<TForm> form(new TForm(nullptr));
    form->SetBounds(0, 0, 300, 80);
    auto* edit = new TZyCaptionEdit(form.get());
    edit->SetParent(form.get());
    edit->SetBounds(EditLeft, EditTop, 200, 25);
    form->Show();
    for (const TFontStyles& style : {TFontStyles{}, TFontStyles{fsBold}, TFontStyles{fsItalic, fsUnderline}}) {
        edit->Font()->SetStyle(style);
        for (const char* weight : {"", "\\b", "\\i", "\\b\\i"})
            for (const char* shift : {"", "\\+", "\\-"})
                for (const char* symbol : {"", "\\s"}) {
                    edit->SetText(std::string(weight) + shift + symbol + "a\\u\\oa");
                    Application()->ProcessMessages();
                }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    static const bool warm = (WarmUpFonts(), true);
    (void)warm;
    fuzz::Input in(Data, Size);
    Session session;
    session.Run(in);
    return 0;
}
