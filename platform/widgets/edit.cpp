/*
 * A single-line text editor that stores its text as UTF-8 but edits it by code points: Chars
 * decodes Text on every call, and FCaret and FAnchor are indices into that decoded string, with
 * the selection running from the lower index to the higher. Keys go KeyDown→EditKey and
 * KeyPress→EditChar, and mouse input goes through MouseDown, MouseMove and DblClick. All of them
 * end in MoveCaret, which clamps, scrolls, places the caret and repaints, or in
 * TypeText/ReplaceSelection, which rebuild the string and call SetText. TextChanged then clamps
 * the selection and fires Change. Pixel positions come from TextX, which measures text prefixes in
 * the control's font, and FScroll shifts drawing left so the caret stays inside EditRect.
 */
#include "platform/widgets/edit.h"

#include <algorithm>

#include "platform/classes/typeinfo.h"
#include "platform/rtl/utf8.h"
#include "platform/widgets/beep.h"
#include "platform/widgets/caret.h"
#include "platform/widgets/clipboard.h"
#include "platform/widgets/host.h"
#include "platform/widgets/state.h"

namespace {

// Every edit publishes these; TEdit adds its text.
const TClassInfo* const customEditClass = RegisterClass<TCustomEdit, TCustomControl>([](auto& c) {
    // MaxLength 0 means no limit, because TypeText only applies the limit when it is above zero.
    c.Property("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength).Default(0);
    c.Property("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly).Default(false);
    c.Property("AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect).Default(true);
    c.Event("OnChange", &TCustomEdit::OnChange);
});
const TClassInfo* const editClass =
    RegisterClass<TEdit, TCustomEdit>([](auto& c) { c.Property("Text", &TEdit::Text, &TEdit::SetText).Default(""); });

// Ctrl+letter reaches KeyPress as the letter's position in the alphabet, so these are Ctrl+A, C, V
// and X.
constexpr char32_t CtrlA = 1;
constexpr char32_t CtrlC = 3;
constexpr char32_t CtrlV = 22;
constexpr char32_t CtrlX = 24;

// Drops C0 controls and DEL. Every code point from U+0080 up counts as typeable.
bool Typeable(char32_t c) { return c >= 0x20 && c != 0x7F; }

// Only space and tab end a word, so punctuation belongs to the word around it.
bool IsWordChar(char32_t c) { return c != U' ' && c != U'\t'; }

// Filters typed and pasted text: pasting "a\nb" inserts "ab", joining the lines.
std::u32string TypeableOnly(const std::u32string& text) {
    std::u32string out;
    std::copy_if(text.begin(), text.end(), std::back_inserter(out), Typeable);
    return out;
}

}  // namespace

// Default look: an opaque, window-coloured box with an I-beam cursor that takes part in tab order.
TCustomEdit::TCustomEdit(TComponent* AOwner) : TCustomControl(AOwner) {
    SetControlStyle(ControlStyle() + TControlStyle{csOpaque});
    SetParentColor(false);
    SetColor(clWindow);
    SetCursor(crIBeam);
    SetTabStop(true);
    SetBounds(0, 0, 121, 21);
}

TCustomEdit::~TCustomEdit() { Destroying(); }

// Decodes on every call, so loops hold a local copy instead of calling this per character.
std::u32string TCustomEdit::Chars() const { return DecodeUtf8(Text()); }

// Example: caret 2 and anchor 5 give start 2 and length 3, whichever end moved.
int TCustomEdit::GetSelStart() const { return std::min(FCaret, FAnchor); }

int TCustomEdit::GetSelLength() const { return std::abs(FCaret - FAnchor); }

// The indices are in code points. MoveCaret and ClampSelection keep both ends within the text's
// length, which keeps substr in range.
std::string TCustomEdit::GetSelText() const {
    return EncodeUtf8(
        Chars().substr(static_cast<std::size_t>(GetSelStart()), static_cast<std::size_t>(GetSelLength())));
}

void TCustomEdit::SetSelStart(int Value) { MoveCaret(Value, false); }

// Anchors at the current start and puts the caret after it, so the caret ends on the right. A
// negative Value counts as 0. Example: selection 4..7 with SetSelLength(2) gives anchor 4 and
// caret 6.
void TCustomEdit::SetSelLength(int Value) {
    const int start = GetSelStart();
    FAnchor = start;
    MoveCaret(start + std::max(Value, 0), true);
}

void TCustomEdit::SetSelText(const std::string& Value) { ReplaceSelection(DecodeUtf8(Value)); }

// Anchor at 0 and caret at the end, so Shift+Left shrinks the selection from the right.
void TCustomEdit::SelectAll() {
    FAnchor = 0;
    MoveCaret(static_cast<int>(Chars().size()), true);
}

// With nothing selected the clipboard keeps its previous content.
void TCustomEdit::CopyToClipboard() {
    if (GetSelLength() > 0) Clipboard()->SetAsText(GetSelText());
}

// A read-only edit copies nothing here, unlike CopyToClipboard.
void TCustomEdit::CutToClipboard() {
    if (FReadOnly || GetSelLength() == 0) return;
    CopyToClipboard();
    ReplaceSelection({});
}

// Pasting goes through TypeText, so read-only, control-character filtering and MaxLength all
// apply.
void TCustomEdit::PasteFromClipboard() { TypeText(DecodeUtf8(Clipboard()->AsText())); }

void TCustomEdit::TypeText(const std::u32string& Text) {
    if (FReadOnly) {
        Beep();
        return;
    }
    std::u32string typed = TypeableOnly(Text);
    // Room is counted against the text that survives the replacement. Example: MaxLength 10, 8
    // characters with 2 selected gives kept 6 and room 4, so a 6-character paste keeps its first 4
    // and beeps. If code set a longer text, room is 0.
    if (FMaxLength > 0) {
        const int kept = static_cast<int>(Chars().size()) - GetSelLength();
        const int room = std::max(FMaxLength - kept, 0);
        if (static_cast<int>(typed.size()) > room) {
            typed.resize(static_cast<std::size_t>(room));
            Beep();
        }
    }
    // Nothing to insert and nothing to delete: SetText is not reached, so Change does not fire.
    if (typed.empty() && GetSelLength() == 0) return;
    ReplaceSelection(typed);
}

void TCustomEdit::ReplaceSelection(const std::u32string& With) {
    std::u32string chars = Chars();
    const int start = GetSelStart();
    chars.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(GetSelLength()), With);
    // Caret and anchor are set before SetText because TextChanged clamps and scrolls using them.
    // Example: "hello" with 1..3 selected, replaced by "XY", gives "hXYlo" with the caret at 3.
    FCaret = FAnchor = start + static_cast<int>(With.size());
    // Change may set another text; the caret then stays where that text allows.
    SetText(EncodeUtf8(chars));
    MoveCaret(FCaret, false);
}

// Needed when code sets a shorter text. Otherwise Chars().substr and TextX would get indices past
// the end.
void TCustomEdit::ClampSelection() {
    const int length = static_cast<int>(Chars().size());
    FCaret = std::clamp(FCaret, 0, length);
    FAnchor = std::clamp(FAnchor, 0, length);
}

void TCustomEdit::MoveCaret(int Pos, bool Extend) {
    // Clamping lets callers pass FCaret-1 or FCaret+1 at either end without checks.
    FCaret = std::clamp(Pos, 0, static_cast<int>(Chars().size()));
    if (!Extend) FAnchor = FCaret;
    // Scrolling must come before UpdateCaret, because the caret's position subtracts FScroll.
    ScrollToCaret();
    UpdateCaret();
    Invalidate();
}

void TCustomEdit::TextChanged() {
    TCustomControl::TextChanged();
    // Clamping comes first because ScrollToCaret measures the first FCaret characters. OnChange
    // then sees a selection that fits the new text.
    ClampSelection();
    ScrollToCaret();
    Change();
}

void TCustomEdit::Change() {
    if (OnChange) OnChange(this);
}

// Skips blanks to the left, then the word. Example: "ab  cd" from 4 goes back over the spaces to
// 2, then over "ab" to 0.
int TCustomEdit::WordStart(int Pos) const {
    const std::u32string chars = Chars();
    while (Pos > 0 && !IsWordChar(chars[static_cast<std::size_t>(Pos - 1)])) --Pos;
    while (Pos > 0 && IsWordChar(chars[static_cast<std::size_t>(Pos - 1)])) --Pos;
    return Pos;
}

// Skips the rest of the word, then the blanks after it, landing on the next word's start. Example:
// "ab  cd" from 0 gives 4.
int TCustomEdit::WordEnd(int Pos) const {
    const std::u32string chars = Chars();
    const int length = static_cast<int>(chars.size());
    while (Pos < length && IsWordChar(chars[static_cast<std::size_t>(Pos)])) ++Pos;
    while (Pos < length && !IsWordChar(chars[static_cast<std::size_t>(Pos)])) ++Pos;
    return Pos;
}

void TCustomEdit::KeyDown(Word& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    // A Key of 0 after the base call means a handler consumed it.
    if (Key != 0) EditKey(Key, Shift);
}

void TCustomEdit::KeyPress(char32_t& Key) {
    TCustomControl::KeyPress(Key);
    if (Key != 0) EditChar(Key);
}

void TCustomEdit::EditKey(Word& Key, TShiftState Shift) {
    const bool shift = Shift.Contains(ssShift);
    const bool ctrl = Shift.Contains(ssCtrl);
    const int length = static_cast<int>(Chars().size());
    switch (Key) {
        case VK_LEFT:
            // Plain Left with a selection collapses to the selection's left end instead of
            // stepping past it.
            if (!shift && GetSelLength() > 0 && !ctrl) MoveCaret(GetSelStart(), false);
            else MoveCaret(ctrl ? WordStart(FCaret) : FCaret - 1, shift);
            break;
        case VK_RIGHT:
            // Likewise, plain Right collapses to the selection's right end.
            if (!shift && GetSelLength() > 0 && !ctrl) MoveCaret(GetSelStart() + GetSelLength(), false);
            else MoveCaret(ctrl ? WordEnd(FCaret) : FCaret + 1, shift);
            break;
        case VK_HOME: MoveCaret(0, shift); break;
        case VK_END: MoveCaret(length, shift); break;
        case VK_DELETE:
            if (shift) {
                CutToClipboard();
            } else if (FReadOnly) {
                Beep();
            } else {
                // An empty selection is first extended one character, or with Ctrl to the next
                // word start, so ReplaceSelection deletes it. At the end of the text the clamp
                // leaves it empty.
                if (GetSelLength() == 0) MoveCaret(ctrl ? WordEnd(FCaret) : FCaret + 1, true);
                ReplaceSelection({});
            }
            break;
        case VK_INSERT:
            // With both Ctrl and Shift held, copy runs first and then paste.
            if (ctrl) CopyToClipboard();
            if (shift) PasteFromClipboard();
            break;
        default: break;
    }
}

void TCustomEdit::EditChar(char32_t& Key) {
    switch (Key) {
        // The Ctrl codes are checked before Typeable, which would reject them anyway since they
        // are below 0x20.
        case CtrlA: SelectAll(); return;
        case CtrlC: CopyToClipboard(); return;
        case CtrlV: PasteFromClipboard(); return;
        case CtrlX: CutToClipboard(); return;
        case U'\b':
            if (FReadOnly) {
                Beep();
                return;
            }
            // Extends one character left. At position 0 the clamp leaves the selection empty, so
            // nothing is removed.
            if (GetSelLength() == 0) MoveCaret(FCaret - 1, true);
            ReplaceSelection({});
            return;
        default:
            // Other control characters, such as Enter, Tab and Escape, are ignored without a beep.
            if (Typeable(Key)) TypeText(std::u32string(1, Key));
    }
}

void TCustomEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // The second press of a double-click is skipped so the caret stays where the first press put
    // it, for DblClick to use. Shift+click extends from the anchor.
    if (Button == mbLeft && !Shift.Contains(ssDouble)) {
        if (!Focused() && CanFocus()) SetFocus();
        MoveCaret(CharAtX(X), Shift.Contains(ssShift));
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomEdit::MouseMove(TShiftState Shift, int X, int Y) {
    // Drags only while this edit holds the mouse capture with the left button down.
    if (Shift.Contains(ssLeft) && GetCaptureControl() == this) MoveCaret(CharAtX(X), true);
    TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomEdit::DblClick() {
    const std::u32string chars = Chars();
    int start = FCaret;
    while (start > 0 && IsWordChar(chars[static_cast<std::size_t>(start - 1)])) --start;
    FAnchor = start;
    MoveCaret(WordEnd(FCaret), true);
    TCustomControl::DblClick();
}

void TCustomEdit::DoEnter() {
    // Focus arriving from a left-button click does not select all; the click places the caret
    // instead.
    if (FAutoSelect && !State().ButtonsHeld[mbLeft]) SelectAll();
    UpdateCaret();
    TCustomControl::DoEnter();
}

void TCustomEdit::DoExit() {
    // The caret is shared, so it is destroyed only when this edit owns it. Invalidate follows
    // because Paint shows the selection only while focused.
    if (Caret().Owner == this) DestroyCaret();
    Invalidate();
    TCustomControl::DoExit();
}

void TCustomEdit::FontChanged() {
    TCustomControl::FontChanged();
    // The caret's height comes from the font, so it is rebuilt at the new size.
    if (Caret().Owner == this) DestroyCaret();
    UpdateCaret();
}

void TCustomEdit::EnabledChanged() {
    TCustomControl::EnabledChanged();
    Invalidate();
}

// Copying the font before measuring keeps the measured widths equal to the drawn ones.
void TCustomEdit::PrepareFont() { Canvas()->Font()->Assign(Font()); }

int TCustomEdit::TextX(const std::u32string& chars, int Count) {
    PrepareFont();
    return Canvas()->TextWidth(EncodeUtf8(chars.substr(0, static_cast<std::size_t>(Count))));
}

// Converts to text coordinates and picks the gap nearest the point. Example: characters 10 px wide
// with x 14: the first midpoint is 5 (not passed), the second is 15 (passed), so the result is 1.
// A point beyond the last midpoint gives the text length.
int TCustomEdit::CharAtX(int X) {
    const std::u32string chars = Chars();
    const int x = X - EditRect().Left + FScroll;
    int left = 0;
    for (int i = 0; i < static_cast<int>(chars.size()); ++i) {
        const int right = TextX(chars, i + 1);
        if (x < (left + right) / 2) return i;
        left = right;
    }
    return static_cast<int>(chars.size());
}

void TCustomEdit::ScrollToCaret() {
    const std::u32string chars = Chars();
    // One pixel is kept back so the 1-pixel caret fits at the right edge.
    const int room = std::max(EditRect().Width() - 1, 0);
    const int caretX = TextX(chars, FCaret);
    const int textWidth = TextX(chars, static_cast<int>(chars.size()));
    // Example: room 100 with the caret at 150 and scroll 0 gives scroll 50. The final clamp pulls
    // text back into view when it gets shorter, leaving no empty space after its end.
    if (caretX - FScroll > room) FScroll = caretX - room;
    if (caretX < FScroll) FScroll = caretX;
    FScroll = std::clamp(FScroll, 0, std::max(textWidth - room, 0));
}

// Insets 3 px on the left and right and 1 px on the top and bottom, inside the 1-pixel frame Paint
// draws.
TRect TCustomEdit::EditRect() const { return {3, 1, Width() - 3, Height() - 1}; }

void TCustomEdit::UpdateCaret() {
    if (!Focused()) return;
    PrepareFont();
    const TRect r = EditRect();
    // The height of "W" sets the caret's height and its vertical centring, the same as Paint uses.
    const int height = Canvas()->TextHeight("W");
    if (Caret().Owner != this) {
        CreateCaret(this, 1, height);
        ShowCaret(this);
    }
    const int top = r.Top + std::max((r.Height() - height) / 2, 0);
    SetCaretPos(r.Left + TextX(Chars(), FCaret) - FScroll, top);
}

void TCustomEdit::Paint() {
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(clBtnShadow);
    canvas->FrameRect(ClientRect());
    const TRect r = EditRect();
    const CanvasClipState saved = canvas->SaveClipState();
    canvas->IntersectClipRect(r.Left, r.Top, r.Right, r.Bottom);
    PrepareFont();
    // Greys only the unselected text; a focused selection is drawn in highlight colours.
    if (!Enabled()) canvas->Font()->SetColor(clGrayText);
    const std::u32string chars = Chars();
    const int top = r.Top + std::max((r.Height() - canvas->TextHeight("W")) / 2, 0);
    const int left = r.Left - FScroll;
    canvas->Brush()->SetStyle(bsClear);
    // The whole text is drawn with a clear brush, and then the selected part is drawn again over
    // it on a solid highlight band, starting at the width of the text before it.
    canvas->TextOut(left, top, Text());
    if (GetSelLength() > 0 && Focused()) {
        const int x1 = left + TextX(chars, GetSelStart());
        const std::u32string selected =
            chars.substr(static_cast<std::size_t>(GetSelStart()), static_cast<std::size_t>(GetSelLength()));
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(clHighlight);
        canvas->Font()->SetColor(clHighlightText);
        canvas->TextOut(x1, top, EncodeUtf8(selected));
    }
    // Restoring the clip keeps later painting on this canvas from being clipped to EditRect.
    canvas->RestoreClipState(saved);
}
