// The caption side of TZyCaptionEdit: how display positions map to the caption, the attribute
// queries, and every operation that changes the caption.

#include <algorithm>
#include <cctype>

#include "controls/ZyCaptionEdit.h"
#include "platform/rtl/utf8.h"
#include "platform/widgets/clipboard.h"

namespace {

using CaptionChars = std::vector<std::string>;

const char* const CodeOf[] = {"\\b", "\\i", "\\u", "\\o", "\\-", "\\+", "\\s"};

bool IsCodeLetter(const std::string& c) {
    if (c.size() != 1) return false;
    switch (std::tolower(static_cast<unsigned char>(c[0]))) {
        case 's':
        case 'b':
        case 'i':
        case 'u':
        case 'o':
        case '+':
        case '-':
        case '\\': return true;
        default: return false;
    }
}

// What the painter makes of each caption character.
enum class Role {
    Shown,
    CodeStart,  // the backslash of a recognised code
    CodeEnd,    // its letter, or the second backslash of a literal one
    Swallowed,  // the blank a code removes
    Dropped     // a backslash that forms no code: the last character, or before a plain character
};

std::vector<Role> RolesOf(const CaptionChars& c) {
    std::vector<Role> roles(c.size(), Role::Shown);
    std::size_t i = 0;
    while (i < c.size()) {
        if (c[i] != "\\") {
            ++i;
            continue;
        }
        if (i + 1 >= c.size() || !IsCodeLetter(c[i + 1])) {
            roles[i] = Role::Dropped;
            i += 2;  // the character after it is plain text
            continue;
        }
        roles[i] = Role::CodeStart;
        roles[i + 1] = Role::CodeEnd;
        i += 2;
        if (i < c.size() && c[i] == " ") roles[i++] = Role::Swallowed;
    }
    return roles;
}

bool HasRole(const CaptionChars& c, std::size_t j, Role r) { return j < c.size() && RolesOf(c)[j] == r; }

// Whether a code the painter recognises (the doubled backslash included) ends just before index j,
// so that a blank at j would be swallowed with it.
bool CodeEndsAt(const CaptionChars& c, std::size_t j) { return j > 0 && HasRole(c, j - 1, Role::CodeEnd); }

bool SwallowedBlankAt(const CaptionChars& c, std::size_t j) { return HasRole(c, j, Role::Swallowed); }

std::string Join(const CaptionChars& c) {
    std::string s;
    for (const std::string& ch : c) s += ch;
    return s;
}

// Inserts S at index At, never between a code and the blank it swallows, and adds a blank wherever
// a code would otherwise swallow a shown one. Returns the index just after S.
std::size_t InsertChars(CaptionChars& c, std::size_t At, const std::string& S) {
    At = std::min(At, c.size());
    if (SwallowedBlankAt(c, At)) ++At;
    CaptionChars s = SplitUtf8Characters(S);
    // A backslash the painter drops shows nothing, but would form a code with the text put after it.
    if (!s.empty() && RolesOf(s).back() == Role::Dropped) s.pop_back();
    if (s.empty()) return At;
    if (At > 0 && HasRole(c, At - 1, Role::Dropped)) c.erase(c.begin() + static_cast<std::ptrdiff_t>(--At));
    if (s.front() == " " && CodeEndsAt(c, At)) s.insert(s.begin(), " ");
    c.insert(c.begin() + static_cast<std::ptrdiff_t>(At), s.begin(), s.end());
    const std::size_t after = At + s.size();
    if (after < c.size() && c[after] == " " && CodeEndsAt(c, after))
        c.insert(c.begin() + static_cast<std::ptrdiff_t>(after), " ");
    return after;
}

// Erases Count characters from At. The blank a removed code swallowed goes with it, a blank that
// a kept code swallows stays, and a shown blank that comes to follow a code keeps showing. A dropped
// backslash goes with the character after it, which it would otherwise turn into a code.
void EraseChars(CaptionChars& c, std::size_t At, std::size_t Count) {
    std::size_t a = std::min(At, c.size());
    std::size_t b = std::min(a + Count, c.size());
    if (a < b && SwallowedBlankAt(c, a)) ++a;
    if (a < b && a > 0 && HasRole(c, a - 1, Role::Dropped)) --a;
    if (b >= a + 2 && SwallowedBlankAt(c, b)) ++b;
    if (a >= b) return;
    const bool blankFollows = b < c.size() && c[b] == " ";
    c.erase(c.begin() + static_cast<std::ptrdiff_t>(a), c.begin() + static_cast<std::ptrdiff_t>(b));
    if (blankFollows && CodeEndsAt(c, a)) c.insert(c.begin() + static_cast<std::ptrdiff_t>(a), " ");
}

// Clipboard text as typing would give it: no control characters.
std::string TypableText(const std::string& Text) {
    std::string result;
    for (const std::string& ch : SplitUtf8Characters(ValidUtf8(Text)))
        if (ch.size() > 1 || static_cast<unsigned char>(ch[0]) >= 32) result += ch;
    return result;
}

}  // namespace

// ---- positions ----

bool TZyCaptionEdit::IsDisplayBackslash(int i) const {
    return i >= 0 && i < DisplayLength() && FDisplay[static_cast<std::size_t>(i)] == "\\";
}

int TZyCaptionEdit::CaptionAfter(int i) const {
    if (i < 0 || DisplayLength() == 0) return 0;
    return FCaptionRec.PosMap[static_cast<std::size_t>(std::min(i, DisplayLength() - 1))];
}

int TZyCaptionEdit::CaptionStartOf(int i) const {
    if (i >= DisplayLength()) return CaptionLength();
    return CaptionAfter(i) - (IsDisplayBackslash(i) ? 2 : 1);
}

int TZyCaptionEdit::CaptionLength() const { return static_cast<int>(SplitUtf8Characters(FCaption).size()); }

// ---- attribute queries ----

std::vector<bool>& TZyCaptionEdit::Codes(Attribute A) {
    switch (A) {
        case aBold: return FCaptionRec.BoldCodes;
        case aItalic: return FCaptionRec.ItalicCodes;
        case aUnderline: return FCaptionRec.UnderlineCodes;
        case aStrikeOut: return FCaptionRec.StrikeOutCodes;
        case aSubscript: return FCaptionRec.SubscriptCodes;
        case aSuperscript: return FCaptionRec.SuperscriptCodes;
        default: return FCaptionRec.SymbolCodes;
    }
}

const std::vector<bool>& TZyCaptionEdit::Codes(Attribute A) const {
    return const_cast<TZyCaptionEdit*>(this)->Codes(A);
}

bool TZyCaptionEdit::StartState(Attribute A) const {
    const TFontStyles style = Font()->Style();
    switch (A) {
        case aBold: return style.Contains(fsBold);
        case aItalic: return style.Contains(fsItalic);
        case aUnderline: return style.Contains(fsUnderline);
        case aStrikeOut: return style.Contains(fsStrikeOut);
        default: return false;
    }
}

bool TZyCaptionEdit::IsAttribute(Attribute A, int i) const {
    bool on = StartState(A);
    const std::vector<bool>& codes = Codes(A);
    for (int k = 0; k <= i && k < static_cast<int>(codes.size()); ++k)
        if (codes[static_cast<std::size_t>(k)]) on = !on;
    // The codes just put at the caret stand in the caption on both sides of the pending position;
    // the flag says whether the text typed there gets the attribute switched.
    if (FPendingPos > -1 && !HasSelection() && i == Caret() - 1 && FPending[A]) on = !on;
    return on;
}

bool TZyCaptionEdit::IsBold(int i) const { return IsAttribute(aBold, i); }
bool TZyCaptionEdit::IsItalic(int i) const { return IsAttribute(aItalic, i); }
bool TZyCaptionEdit::IsUnderline(int i) const { return IsAttribute(aUnderline, i); }
bool TZyCaptionEdit::IsStrikeout(int i) const { return IsAttribute(aStrikeOut, i); }
bool TZyCaptionEdit::IsSuperscript(int i) const { return IsAttribute(aSuperscript, i); }
bool TZyCaptionEdit::IsSubscript(int i) const { return IsAttribute(aSubscript, i); }
bool TZyCaptionEdit::IsSymbolFont(int i) const { return IsAttribute(aSymbol, i); }

// ---- the record ----

void TZyCaptionEdit::Measure() {
    FEditCanvas->SetFont(Font());
    FCaptionRec.Canvas = FEditCanvas.get();
    FCaptionRec.Caption = FCaption;
    FCaptionRec.DoPaint = false;
    RichPaintTo(FCaptionRec);
    FText = FCaptionRec.Text;
    FDisplay = SplitUtf8Characters(FText);
    ClampCaretAndSelection();
}

void TZyCaptionEdit::ClampCaretAndSelection() {
    const int length = DisplayLength();
    if (FCaretPos > length) FCaretPos = length;
    int& start = FCaptionRec.SelStart;
    int& end = FCaptionRec.SelEnd;
    if (start < 0 || end < 0) {
        start = end = -1;
        return;
    }
    start = std::min(start, length);
    end = std::min(end, length);
}

void TZyCaptionEdit::InsertCaptionText(int At, const std::string& S) {
    CaptionChars c = SplitUtf8Characters(FCaption);
    InsertChars(c, static_cast<std::size_t>(std::max(At, 0)), S);
    FCaption = Join(c);
}

void TZyCaptionEdit::EraseCaptionText(int At, int Count) {
    if (Count <= 0) return;
    CaptionChars c = SplitUtf8Characters(FCaption);
    EraseChars(c, static_cast<std::size_t>(std::max(At, 0)), static_cast<std::size_t>(Count));
    FCaption = Join(c);
}

void TZyCaptionEdit::CaptionEdited() {
    FCaptionChanged = true;
    Measure();
}

// ---- caption changes ----

void TZyCaptionEdit::SetText(const TZyCaption& Value) {
    // Stray bytes are shown as replacement characters; stored as such, two of them can never join
    // into one character when the text between them is deleted.
    FCaption = ValidUtf8(Value);
    FCaptionChanged = true;
    NoSelection();
    Measure();
    Change();
    Redraw();
}

void TZyCaptionEdit::NoSelection() {
    FCaptionRec.SelStart = -1;
    FCaptionRec.SelEnd = -1;
    FPendingPos = -1;
    FPending.fill(false);
}

void TZyCaptionEdit::SelectAll() {
    FCaptionRec.SelStart = 0;
    FCaptionRec.SelEnd = DisplayLength();
    Redraw();
}

void TZyCaptionEdit::SetSel(int Start, int End) {
    if (Start == 0 && End == -1) {
        SelectAll();
        return;
    }
    // A selection set from outside ends what waited at the caret, as every caret movement does.
    NoSelection();
    FCaptionRec.SelStart = Start;
    FCaptionRec.SelEnd = End;
    ClampCaretAndSelection();
}

int TZyCaptionEdit::Caret() const {
    return std::clamp(FCaretPos < 0 ? DisplayLength() : FCaretPos, 0, DisplayLength());
}

void TZyCaptionEdit::Insert(const std::string& S) {
    FCaptionChanged = true;
    SelectionCleared();
    const int caret = Caret();
    if (!FInsertMode && caret < DisplayLength()) {
        EraseCaptionText(CaptionStartOf(caret), CaptionAfter(caret) - CaptionStartOf(caret));
        Measure();
    }
    const int before = DisplayLength();
    int at = caret == 0 ? 0 : CaptionAfter(caret - 1);
    if (caret == DisplayLength()) at = CaptionLength();
    if (FPendingPos > -1) at = FPendingPos;
    // Repaired as typed and pasted text is: stray bytes stored as they are could join with others
    // into one character when the text between them goes.
    InsertCaptionText(at, ValidUtf8(S));
    Measure();
    FCaretPos = caret + (DisplayLength() - before);
    NoSelection();
    Redraw();
    Change();
}

bool TZyCaptionEdit::SelectionCleared() {
    if (!HasSelection()) return false;
    FCaptionChanged = true;
    const int start = FCaptionRec.SelStart;
    const int from = CaptionStartOf(start);
    const int to = FCaptionRec.SelEnd < DisplayLength() ? CaptionStartOf(FCaptionRec.SelEnd) : CaptionLength();
    EraseCaptionText(from, to - from);
    FCaretPos = start;
    NoSelection();
    Measure();
    Redraw();
    Change();
    return true;
}

void TZyCaptionEdit::DoBackspace() {
    if (SelectionCleared()) return;
    const int c = Caret();
    if (c <= 0) return;
    FCaptionChanged = true;
    const int length = DisplayLength();
    // The codes that stood before the removed character, to put back for the text after it.
    std::array<bool, AttributeCount> before{};
    for (int a = 0; a < AttributeCount; ++a)
        before[static_cast<std::size_t>(a)] = Codes(static_cast<Attribute>(a))[static_cast<std::size_t>(c - 1)];
    const int from = c > 1 ? CaptionAfter(c - 2) : (length == 1 ? 0 : CaptionStartOf(0));
    const int to = (c == length) ? CaptionLength() : CaptionAfter(c - 1);
    EraseCaptionText(from, to - from);
    if (c > 1 && c < length) {
        for (Attribute a : {aSuperscript, aSubscript, aBold, aItalic, aUnderline, aStrikeOut, aSymbol})
            if (before[a]) InsertCaptionText(from, CodeOf[a]);
    }
    FCaretPos = c - 1;
    NoSelection();
    Measure();
    Redraw();
    Change();
}

void TZyCaptionEdit::DeleteAtCaret() {
    const int caret = Caret();
    const int length = DisplayLength();
    if (caret < length - 1) EraseCaptionText(CaptionStartOf(caret), CaptionAfter(caret) - CaptionStartOf(caret));
    else if (caret == length - 1) EraseCaptionText(CaptionAfter(caret - 1), CaptionLength());
    FCaptionChanged = true;
    NoSelection();
    Measure();
    Redraw();
    Change();
}

void TZyCaptionEdit::DeleteToEnd() {
    FCaptionChanged = true;
    const int caret = Caret();
    if (caret < DisplayLength()) EraseCaptionText(CaptionStartOf(caret), CaptionLength());
    NoSelection();
    Measure();
    Redraw();
    Change();
}

void TZyCaptionEdit::Undo() {
    if (!FCaptionChanged) return;
    FCaption = FUndoCaption;
    NoSelection();
    FCaretPos = 0;
    Measure();
    Change();
    Redraw();
}

void TZyCaptionEdit::RebuildText() {
    CaptionChars built;
    bool codeLast = false;
    const auto code = [&](const char* c) {
        built.push_back("\\");
        built.push_back(std::string(1, c[1]));
        codeLast = true;
    };
    bool sub = false;
    bool super = false;
    const auto at = [this](Attribute a, int i) { return Codes(a)[static_cast<std::size_t>(i)]; };
    for (int i = 0; i < DisplayLength(); ++i) {
        const bool subFirst = sub && !super;
        for (Attribute shift : subFirst ? std::array{aSubscript, aSuperscript} : std::array{aSuperscript, aSubscript}) {
            if (!at(shift, i)) continue;
            code(CodeOf[shift]);
            (shift == aSubscript ? sub : super) = !(shift == aSubscript ? sub : super);
        }
        for (Attribute a : {aSymbol, aBold, aItalic, aUnderline, aStrikeOut})
            if (at(a, i)) code(CodeOf[a]);
        const std::string& ch = FDisplay[static_cast<std::size_t>(i)];
        if (ch == "\\") {
            code("\\\\");
            continue;
        }
        if (ch == " " && codeLast) built.push_back(" ");  // the blank the code swallows
        built.push_back(ch);
        codeLast = false;
    }
    FCaption = Join(built);
    FCaptionChanged = true;
    // The codes a pending position stood between are gone with the old caption.
    FPendingPos = -1;
    FPending.fill(false);
    Measure();
}

// ---- attribute commands ----

void TZyCaptionEdit::AttributeCommand(Attribute A) {
    if (!HasSelection()) ToggleAtCaret(A);
    else if (A == aSubscript) ShiftOnSelection(aSubscript, aSuperscript);
    else if (A == aSuperscript) ShiftOnSelection(aSuperscript, aSubscript);
    else ToggleOnSelection(A);
}

void TZyCaptionEdit::ToggleAtCaret(Attribute A) {
    FCaptionChanged = true;
    const int caret = Caret();
    const bool atEnd = caret == DisplayLength();
    int p = FPendingPos > -1 ? FPendingPos : (caret == 0 ? 0 : CaptionAfter(caret - 1));
    // A shift closes the other one for the typed text, and in the middle of the text opens it again
    // after it, so the following text keeps its state.
    const Attribute other = A == aSubscript ? aSuperscript : aSubscript;
    const bool closeOther = (A == aSubscript || A == aSuperscript) && IsAttribute(other, caret - 1);
    // The codes before the pending position and the ones after it go in as one piece: a blank that
    // a code would swallow is added after the last of them, never between them and the typed text.
    std::string opening = CodeOf[A];
    std::string closing;
    if (closeOther) {
        opening = CodeOf[other] + opening;
        FPending[other] = !FPending[other];
    }
    FPending[A] = !FPending[A];
    if (FInsertMode && !atEnd) closing = CodeOf[A] + std::string(closeOther ? CodeOf[other] : "");
    CaptionChars c = SplitUtf8Characters(FCaption);
    const std::size_t after = InsertChars(c, static_cast<std::size_t>(p), opening + closing);
    FCaption = Join(c);
    Measure();
    FPendingPos = static_cast<int>(after - closing.size());
    Invalidate();
    DoCaret();
    Change();
}

void TZyCaptionEdit::ToggleOnSelection(Attribute A) {
    FCaptionChanged = true;
    const int start = FCaptionRec.SelStart;
    const int end = FCaptionRec.SelEnd;
    const bool first = IsAttribute(A, start);
    const bool after = IsAttribute(A, end);
    std::vector<bool>& codes = Codes(A);
    for (int k = start + 1; k <= end; ++k) codes[static_cast<std::size_t>(k)] = false;
    codes[static_cast<std::size_t>(start)] = !codes[static_cast<std::size_t>(start)];
    codes[static_cast<std::size_t>(end)] = !first != after;
    RebuildText();
    Redraw();
    Change();
}

void TZyCaptionEdit::ShiftOnSelection(Attribute A, Attribute Other) {
    FCaptionChanged = true;
    const int start = FCaptionRec.SelStart;
    const int end = FCaptionRec.SelEnd;
    const bool otherBefore = IsAttribute(Other, start - 1);
    const bool otherAfter = IsAttribute(Other, end);
    const bool first = IsAttribute(A, start);
    const bool after = IsAttribute(A, end);
    std::vector<bool>& codes = Codes(A);
    std::vector<bool>& others = Codes(Other);
    for (int k = start + 1; k <= end; ++k) codes[static_cast<std::size_t>(k)] = false;
    for (int k = start; k <= end; ++k) others[static_cast<std::size_t>(k)] = false;
    others[static_cast<std::size_t>(start)] = otherBefore;
    others[static_cast<std::size_t>(end)] = otherAfter;
    codes[static_cast<std::size_t>(start)] = !codes[static_cast<std::size_t>(start)];
    codes[static_cast<std::size_t>(end)] = !first != after;
    RebuildText();
    Redraw();
    Change();
}

void TZyCaptionEdit::BoldAtrribute() { AttributeCommand(aBold); }
void TZyCaptionEdit::ItalicAtrribute() { AttributeCommand(aItalic); }
void TZyCaptionEdit::UnderlineAtrribute() { AttributeCommand(aUnderline); }
void TZyCaptionEdit::StrikeoutAtrribute() { AttributeCommand(aStrikeOut); }
void TZyCaptionEdit::SymbolAtrribute() { AttributeCommand(aSymbol); }
void TZyCaptionEdit::SubscriptAtrribute() { AttributeCommand(aSubscript); }
void TZyCaptionEdit::SuperscriptAtrribute() { AttributeCommand(aSuperscript); }

// ---- selection in caption terms and the clipboard ----

int TZyCaptionEdit::GetSelStart() const {
    if (!HasSelection()) return Caret();
    return CaptionStartOf(FCaptionRec.SelStart) + 1;
}

int TZyCaptionEdit::GetSelLength() const {
    if (!HasSelection() || FCaptionRec.SelStart >= DisplayLength()) return 0;
    const int from = CaptionStartOf(FCaptionRec.SelStart);
    const int to = FCaptionRec.SelEnd < DisplayLength() ? CaptionStartOf(FCaptionRec.SelEnd) : CaptionLength();
    return to - from;
}

std::string TZyCaptionEdit::GetSelText() const {
    const int length = GetSelLength();
    if (length <= 0) return {};
    const CaptionChars c = SplitUtf8Characters(FCaption);
    const auto from = c.begin() + CaptionStartOf(FCaptionRec.SelStart);
    return Join(CaptionChars(from, from + length));
}

void TZyCaptionEdit::CopyToClipBoard() {
    if (HasSelection()) Clipboard()->SetAsText(GetSelText());
}

void TZyCaptionEdit::CutToClipBoard() {
    CopyToClipBoard();
    SelectionCleared();
}

void TZyCaptionEdit::PasteFromClipBoard() {
    const std::string text = TypableText(Clipboard()->AsText());
    if (!text.empty()) Insert(text);
}
