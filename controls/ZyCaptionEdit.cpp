// The window side of TZyCaptionEdit: painting, the caret, scrolling, mouse, keys, focus and the
// enabled state. The caption side is in ZyCaptionEditText.cpp. The edit replaces the built-in
// single-line editor of its base completely: what it passes on goes to the plain control handling.

#include "controls/ZyCaptionEdit.h"

#include <algorithm>

#include "platform/classes/typeinfo.h"
#include "platform/rtl/utf8.h"
#include "platform/widgets/caret.h"
#include "platform/widgets/form.h"
#include "platform/widgets/mouse.h"
#include "platform/widgets/scroll.h"

namespace {

// The registration runs during static initialisation. Caption is published with SetText as its
// writer; Text has no writer (nullptr), so it is read-only.
const TClassInfo* const zyCaptionEditClass = RegisterClass<TZyCaptionEdit, TCustomEdit>([](auto& c) {
    c.Property("Caption", &TZyCaptionEdit::Caption, &TZyCaptionEdit::SetText).Default("").TypeName("TZyCaption");
    c.Property("Text", &TZyCaptionEdit::Text, nullptr);
    c.Event("OnCaretChanged", &TZyCaptionEdit::OnCaretChanged);
});

}  // namespace

// The caption record paints onto FEditCanvas. FEnabledFontColor keeps the starting font colour for
// EnabledChanged to restore, and Measure brings the record up to date before any paint.
TZyCaptionEdit::TZyCaptionEdit(TComponent* AOwner) : TCustomEdit(AOwner) {
    SetBounds(Left(), Top(), 121, 25);
    SetParentColor(false);
    SetTabStop(true);
    SetCursor(crDefault);
    Font()->SetName("Arial");
    Font()->SetSize(12);
    FCaptionRec.Canvas = FEditCanvas.get();
    FCaptionRec.Angle = 0;
    FEnabledFontColor = Font()->Color();
    NoSelection();
    Measure();
}

// The caret is shared by the whole application, so it is destroyed only while this control owns
// it; a caret belonging to another control survives.
TZyCaptionEdit::~TZyCaptionEdit() {
    Destroying();
    if (::Caret().Owner == this) DestroyCaret();
}

void TZyCaptionEdit::SetInsertMode(bool Value) {
    FInsertMode = Value;
    DoCaret();
}

// Outside design time, arrows and characters are requested so the form hands them to KeyDown and
// KeyPress instead of using them to move the focus.
int TZyCaptionEdit::GetDlgCode() const {
    if (ComponentState().Contains(csDesigning)) return DLGC_STATIC;
    return TCustomEdit::GetDlgCode() | DLGC_WANTARROWS | DLGC_WANTCHARS;
}

// ---- painting and the caret ----

void TZyCaptionEdit::Redraw() {
    if (HandleAllocated()) {
        Invalidate();
        Update();
    } else {
        DoCaret();
    }
}

// The canvas is bound to the window surface and clip only while Paint runs, and both are unbound
// again even when Paint throws, so no surface outlives this call.
void TZyCaptionEdit::PaintWindow(cairo_surface_t* Surface, const TRect& Clip) {
    FEditCanvas->SetSurface(Surface);
    FEditCanvas->SetWindowOrg(0, 0);
    FEditCanvas->SelectClipRect(nullptr);
    FEditCanvas->SetSystemClip(&Clip);
    try {
        Paint();
    } catch (...) {
        FEditCanvas->SetSurface(nullptr);
        FEditCanvas->SetSystemClip(nullptr);
        throw;
    }
    FEditCanvas->SetSurface(nullptr);
    FEditCanvas->SetSystemClip(nullptr);
}

void TZyCaptionEdit::Paint() {
    TCanvas* canvas = FEditCanvas.get();
    canvas->SetFont(Font());
    const int start = FCaptionRec.SelStart;
    const int end = FCaptionRec.SelEnd;
    // XPos[i] is the right edge of display character i, so the highlight runs from the edge of
    // character start-1 (0 for start 0) to the edge of end-1, minus the scroll offset. Example:
    // XPos {8,16,24}, selection 1..3, offset 0 gives x 8..24.
    if (FCaptionRec.ShowSelection && start < end && DisplayLength() > 0) {
        const int left = (start == 0 ? 0 : FCaptionRec.XPos[static_cast<std::size_t>(start - 1)]) - FScrollOffset;
        const int right = FCaptionRec.XPos[static_cast<std::size_t>(end - 1)] - FScrollOffset;
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(clHighlight);
        canvas->FillRect({left, 1, right, canvas->TextHeight("W") + 1});
    }
    canvas->Brush()->SetStyle(bsClear);
    FCaptionRec.X = 1 - FScrollOffset;
    FCaptionRec.Y = 1;
    FCaptionRec.Caption = FCaption;
    FCaptionRec.DoPaint = true;
    RichPaintTo(FCaptionRec);
    // The painter produces the display text; splitting it into UTF-8 characters keeps FDisplay,
    // DisplayLength and the caret indices in step with what was drawn.
    FText = FCaptionRec.Text;
    FDisplay = SplitUtf8Characters(FText);
    FPainted = true;
    DoCaret();
}

void TZyCaptionEdit::DoCaret() {
    const int length = DisplayLength();
    // The starting value -1, and any position left behind by a shorter text, snaps to the end of
    // the text.
    if (FCaretPos < 0 || FCaretPos > length) FCaretPos = length;
    if (!FCharMetricsMeasured) {
        FEditCanvas->SetFont(Font());
        FCharWidth = FEditCanvas->TextWidth("W");
        FCharHeight = FEditCanvas->TextHeight("W");
        FCharMetricsMeasured = true;
    }
    const int c = FCaretPos;
    const auto xpos = [this](int i) { return FCaptionRec.XPos[static_cast<std::size_t>(i)]; };
    int x = 1;
    // Worked example: XPos {8,16}. Caret 0 gives x 1 and w 8; caret 1 gives x 8 and w 8; caret 2
    // (the end) gives x 16 and w FCharWidth/2. On empty text the width is 2.
    int w = length > 0 ? xpos(0) : 2;
    if (c > 0) {
        x = xpos(c - 1);
        w = c == length ? FCharWidth / 2 : xpos(c) - x;
    }
    // The caret is rebuilt on every call because its width follows the character under it: a
    // 2-pixel bar in insert mode, otherwise a block one pixel to the right.
    if (FHasFocus) {
        DestroyCaret();
        if (FInsertMode) {
            CreateCaret(this, 2, FCharHeight);
        } else {
            x += 1;
            CreateCaret(this, w, FCharHeight);
        }
        ShowCaret(this);
        // The event is raised only after a paint, because before that the record and FDisplay may
        // not match the caption.
        if (OnCaretChanged && FPainted) ReportCaret();
    }
    ScrollTo(x);
    // Scrolling first means the caret is placed using the new offset.
    if (FHasFocus) SetCaretPos(x - FScrollOffset, 2);
}

void TZyCaptionEdit::ReportCaret() {
    const int i = Caret() - 1;
    OnCaretChanged(IsBold(i), IsItalic(i), IsUnderline(i), IsStrikeout(i), IsSubscript(i), IsSuperscript(i),
                   IsSymbolFont(i));
}

// Keeps x inside the control with one character width to spare.
void TZyCaptionEdit::ScrollTo(int X) {
    int offset = FScrollOffset;
    // Example: Width 100, FCharWidth 10, offset 0 and X 120 give offset 30. With offset 30, X 15
    // gives max(0, 5) = 5. ScrollWindow moves the window contents by the old offset minus the new
    // one.
    if (X > FScrollOffset + Width() - FCharWidth) offset = X - Width() + FCharWidth;
    else if (FScrollOffset > X) offset = std::max(0, X - FCharWidth);
    if (offset == FScrollOffset) return;
    ScrollWindow(this, FScrollOffset - offset, 0);
    FScrollOffset = offset;
}

// ---- mouse ----

int TZyCaptionEdit::PointToCaretPos(int X) const {
    const int length = DisplayLength();
    if (length == 0) return 0;
    const int x = X + FScrollOffset;
    const auto xpos = [this](int i) { return FCaptionRec.XPos[static_cast<std::size_t>(i)]; };
    int result = length;
    for (int i = 0; i < length; ++i) {
        // Example: XPos {10,20,30} with x 12. For i 0 the bound is 15-10 = 5, and 12 is past it.
        // For i 1 the bound is 45/2... in integer terms 45-15 = 30? No: (3*20)/2 - 30/2 = 30-15 =
        // 15, and 12 <= 15, so the result is 1.
        if (x <= (3 * xpos(i)) / 2 - xpos(i + 1) / 2) {
            result = i;
            break;
        }
    }
    // A point within 2 pixels before the last character's right edge, or beyond it, puts the caret
    // after that character.
    if (result == length - 1 && x > xpos(length - 1) - 2) result = length;
    return result;
}

// The client x of the current pointer, used by MouseUp and DblClick instead of the event's
// coordinates.
int TZyCaptionEdit::MouseCaretPos() const { return PointToCaretPos(ScreenToClient(MouseCursorPos()).X); }

void TZyCaptionEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TForm* form = GetParentForm(this);
    // Focus is taken before the press is recorded; DoEnter sees the left button held and skips
    // AutoSelect's SelectAll, so the click's own placement stands.
    if (form != nullptr && form->ActiveControl() != this && CanFocus()) SetFocus();
    // The second press of a double click keeps the word the double click selected.
    if (Button == mbLeft && !Shift.Contains(ssDouble)) {
        FSelecting = true;
        FMouseAnchor = PointToCaretPos(X);
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TZyCaptionEdit::MouseMove(TShiftState Shift, int X, int Y) {
    if (FSelecting) {
        // Keys typed while the button is held may have shortened the text since it went down.
        FMouseAnchor = std::min(FMouseAnchor, DisplayLength());
        const int p = PointToCaretPos(X);
        if (p != FMouseAnchor) {
            FPendingPos = -1;
            FPending.fill(false);
            // The selection spans anchor and pointer in order, and the caret follows the pointer.
            // Pending codes are dropped, as in AfterCaretMove.
            FCaptionRec.SelStart = std::min(FMouseAnchor, p);
            FCaptionRec.SelEnd = std::max(FMouseAnchor, p);
            FCaretPos = p;
            Redraw();
        }
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TZyCaptionEdit::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    const int p = MouseCaretPos();
    // A release at the press position is a plain click: the caret goes there and any selection is
    // cleared.
    if (FSelecting && p == FMouseAnchor) {
        FCaretPos = p;
        NoSelection();
    }
    Redraw();
    FSelecting = false;
    FMouseAnchor = -1;
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TZyCaptionEdit::DblClick() {
    // Example: text "ab cd" with a double click on "b" (position 1). CursorBeginWord goes to 0,
    // then CursorBeginNextWord goes to 2 and past the blank to 3, so the selection is 0..3, "ab ".
    FCaretPos = MouseCaretPos();
    NoSelection();
    CursorBeginWord();
    FCaptionRec.SelStart = FCaretPos;
    CursorBeginNextWord();
    FCaptionRec.SelEnd = FCaretPos;
    Redraw();
    TCustomControl::DblClick();
}

// ---- caret movement and selection ----

void TZyCaptionEdit::CursorBeginWord() {
    if (FCaretPos <= 0) return;
    --FCaretPos;
    while (FCaretPos > 0 && FDisplay[static_cast<std::size_t>(FCaretPos - 1)] != " ") --FCaretPos;
}

void TZyCaptionEdit::CursorBeginNextWord() {
    const int length = DisplayLength();
    if (FCaretPos >= length) return;
    ++FCaretPos;
    while (FCaretPos < length && FDisplay[static_cast<std::size_t>(FCaretPos)] != " ") ++FCaretPos;
    while (FCaretPos < length && FDisplay[static_cast<std::size_t>(FCaretPos)] == " ") ++FCaretPos;
}

void TZyCaptionEdit::AfterCaretMove() {
    // A code put at the caret waits for text typed there; the caret has left.
    FPendingPos = -1;
    FPending.fill(false);
    DoCaret();
    Redraw();
}

void TZyCaptionEdit::CaretLeft() {
    FCaretPos = Caret();
    NoSelection();
    if (FCaretPos > 0) --FCaretPos;
    AfterCaretMove();
}

void TZyCaptionEdit::CaretRight() {
    FCaretPos = Caret();
    NoSelection();
    if (FCaretPos < DisplayLength()) ++FCaretPos;
    AfterCaretMove();
}

void TZyCaptionEdit::CaretWordLeft() {
    FCaretPos = Caret();
    NoSelection();
    CursorBeginWord();
    AfterCaretMove();
}

void TZyCaptionEdit::CaretWordRight() {
    FCaretPos = Caret();
    NoSelection();
    CursorBeginNextWord();
    AfterCaretMove();
}

void TZyCaptionEdit::BeginSelection() {
    // An existing selection is kept, so repeated Shift moves extend it; otherwise an empty
    // selection starts at the caret.
    FCaretPos = Caret();
    if (HasSelection()) return;
    FCaptionRec.SelStart = FCaretPos;
    FCaptionRec.SelEnd = FCaretPos;
}

// Moves the caret to NewCaret and the selection end it was on with it; the ends stay in order.
void TZyCaptionEdit::MoveSelectionEnd(int NewCaret, bool TowardsStart) {
    int& start = FCaptionRec.SelStart;
    int& end = FCaptionRec.SelEnd;
    // Example: selection 2..5, caret 5, Shift+Left: start is not the caret, so end becomes 4
    // (2..4). Jumping from end 3 of 2..3 to 0 gives 2..0, which the swap turns into 0..2.
    if (TowardsStart) (start == FCaretPos ? start : end) = NewCaret;
    else (end == FCaretPos ? end : start) = NewCaret;
    if (start > end) std::swap(start, end);
    FCaretPos = NewCaret;
}

void TZyCaptionEdit::SelectCharLeft() {
    BeginSelection();
    if (FCaretPos > 0) MoveSelectionEnd(FCaretPos - 1, true);
    AfterCaretMove();
}

void TZyCaptionEdit::SelectCharRight() {
    BeginSelection();
    if (FCaretPos < DisplayLength()) MoveSelectionEnd(FCaretPos + 1, false);
    AfterCaretMove();
}

void TZyCaptionEdit::SelectWordLeft() {
    BeginSelection();
    // CursorBeginWord moves FCaretPos, so the target is taken and the caret put back;
    // MoveSelectionEnd needs the old caret to find which end to move.
    const int old = FCaretPos;
    CursorBeginWord();
    const int target = FCaretPos;
    FCaretPos = old;
    MoveSelectionEnd(target, true);
    AfterCaretMove();
}

void TZyCaptionEdit::SelectWordRight() {
    BeginSelection();
    const int old = FCaretPos;
    CursorBeginNextWord();
    const int target = FCaretPos;
    FCaretPos = old;
    MoveSelectionEnd(target, false);
    AfterCaretMove();
}

void TZyCaptionEdit::SelectToStart() {
    BeginSelection();
    MoveSelectionEnd(0, true);
    AfterCaretMove();
}

void TZyCaptionEdit::SelectToEnd() {
    BeginSelection();
    MoveSelectionEnd(DisplayLength(), false);
    AfterCaretMove();
}

void TZyCaptionEdit::MoveCaret(int Pos) {
    FCaretPos = Pos;
    NoSelection();
    AfterCaretMove();
}

// ---- keys ----

void TZyCaptionEdit::DeleteKey(TShiftState Shift) {
    // With a selection, Delete only removes the selection, whatever the shift state.
    if (SelectionCleared()) return;
    if (Shift.Empty()) DeleteAtCaret();
    else if (Shift == TShiftState{ssShift}) DoBackspace();
    else if (Shift == TShiftState{ssCtrl}) DeleteToEnd();
}

// The key table; true for a listed key, whatever its shift state did.
bool TZyCaptionEdit::HandleKey(Word Key, TShiftState Shift) {
    // Only Shift, Ctrl and Alt are matched; other members of the state are masked off. A listed
    // key with an unlisted combination still returns true, so it is consumed without any action.
    const TShiftState keys = Shift * TShiftState{ssShift, ssCtrl, ssAlt};
    const bool none = keys.Empty();
    const bool shift = keys == TShiftState{ssShift};
    const bool ctrl = keys == TShiftState{ssCtrl};
    const bool both = keys == TShiftState{ssShift, ssCtrl};
    switch (Key) {
        case VK_LEFT:
        case VK_RIGHT: {
            const bool left = Key == VK_LEFT;
            if (none) left ? CaretLeft() : CaretRight();
            else if (shift) left ? SelectCharLeft() : SelectCharRight();
            else if (ctrl) left ? CaretWordLeft() : CaretWordRight();
            else if (both) left ? SelectWordLeft() : SelectWordRight();
            return true;
        }
        case VK_UP:
        case VK_DOWN: {
            const bool up = Key == VK_UP;
            // On one line, Up and Down act as Left and Right.
            if (none) up ? CaretLeft() : CaretRight();
            else if (ctrl) up ? CaretWordLeft() : CaretWordRight();
            return true;
        }
        case VK_HOME:
            if (none) MoveCaret(0);
            else if (shift) SelectToStart();
            return true;
        case VK_END:
            // -1 reaches the end through DoCaret, which snaps an out-of-range caret to the text
            // length.
            if (none) MoveCaret(-1);
            else if (shift) SelectToEnd();
            return true;
        case VK_DELETE: DeleteKey(keys); return true;
        case VK_ESCAPE:
            if (none) Undo();
            return true;
        case 'C':
            if (ctrl) CopyToClipBoard();
            return true;
        case 'X':
            if (ctrl) CutToClipBoard();
            return true;
        case 'V':
            if (ctrl) PasteFromClipBoard();
            return true;
        case 'Z':
            if (ctrl) Undo();
            return true;
        case 'A':
            if (ctrl) SelectAll();
            return true;
        default: return false;
    }
}

void TZyCaptionEdit::KeyDown(Word& Key, TShiftState Shift) {
    if (HandleKey(Key, Shift)) return;
    TWinControl::KeyDown(Key, Shift);
}

void TZyCaptionEdit::KeyPress(char32_t& Key) {
    // 8 is Backspace. Other control characters below 32 go to the base class; every other code
    // point is inserted as its UTF-8 encoding.
    if (Key == 8) {
        DoBackspace();
    } else if (Key == U'\\') {
        // One display character; Insert moves the caret behind it.
        Insert("\\\\");
    } else if (Key < 32) {
        TWinControl::KeyPress(Key);
    } else {
        Insert(EncodeUtf8(std::u32string(1, Key)));
    }
}

void TZyCaptionEdit::SysKeyPress(char32_t& Key) {
    // With Alt, these letters and + or - switch the attributes; Key is zeroed after a handled key
    // so the base class does not see it.
    switch (Key) {
        case U'b':
        case U'B': BoldAtrribute(); break;
        case U'i':
        case U'I': ItalicAtrribute(); break;
        case U'u':
        case U'U': UnderlineAtrribute(); break;
        case U'o':
        case U'O': StrikeoutAtrribute(); break;
        case U's':
        case U'S': SymbolAtrribute(); break;
        case U'+': SuperscriptAtrribute(); break;
        case U'-': SubscriptAtrribute(); break;
        default: TWinControl::SysKeyPress(Key); return;
    }
    Key = 0;
}

// ---- focus, font and enabling ----

void TZyCaptionEdit::DoEnter() {
    if (AutoSelect() && !MouseButtonHeld(mbLeft)) SelectAll();
    TWinControl::DoEnter();
    // The caption as it stood when focus arrived is kept in FUndoCaption.
    FUndoCaption = FCaption;
    FHasFocus = true;
    FCaptionRec.ShowSelection = true;
    DoCaret();
    Redraw();
}

void TZyCaptionEdit::DoExit() {
    FCaptionRec.ShowSelection = false;
    FHasFocus = false;
    if (::Caret().Owner == this) DestroyCaret();
    Redraw();
    TWinControl::DoExit();
}

void TZyCaptionEdit::FontChanged() {
    TCustomControl::FontChanged();
    // The colour is remembered only while enabled, because a disabled control's font colour is the
    // clGrayText set by EnabledChanged.
    if (Enabled()) FEnabledFontColor = Font()->Color();
    Measure();
}

void TZyCaptionEdit::EnabledChanged() {
    if (Enabled()) {
        Font()->SetColor(FEnabledFontColor);
    } else {
        Font()->SetColor(clGrayText);
        if (::Caret().Owner == this) DestroyCaret();
    }
    TCustomControl::EnabledChanged();
}
