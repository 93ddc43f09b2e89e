/*
 * Keeps the single caret's owner, position, size and visibility in the shared widget state. Every
 * function reads or writes that one record.
 */
#include "platform/widgets/caret.h"

#include "platform/widgets/state.h"

namespace {

bool Owns(const TWinControl* Control) { return Control != nullptr && State().Caret.Owner == Control; }

}  // namespace

void CreateCaret(TWinControl* Owner, int Width, int Height) {
    WidgetState& s = State();
    // A new caret starts hidden, with its show count reset to 0.
    s.Caret = CaretInfo{Owner, {}, Width, Height, false};
    s.CaretShowCount = 0;
}

void DestroyCaret() {
    State().Caret = CaretInfo{};
    State().CaretShowCount = 0;
}

bool SetCaretPos(int X, int Y) {
    if (State().Caret.Owner == nullptr) return false;
    State().Caret.Pos = {X, Y};
    return true;
}

bool ShowCaret(TWinControl* Control) {
    // A null control never owns the caret, so this returns false without touching the count.
    if (!Owns(Control)) return false;
    WidgetState& s = State();
    ++s.CaretShowCount;
    // Example: Hide then Show leaves the count at 0, so the caret stays hidden.
    s.Caret.Visible = s.CaretShowCount > 0;
    return true;
}

bool HideCaret(TWinControl* Control) {
    if (!Owns(Control)) return false;
    WidgetState& s = State();
    --s.CaretShowCount;
    s.Caret.Visible = s.CaretShowCount > 0;
    return true;
}

TPoint GetCaretPos() { return State().Caret.Pos; }

CaretInfo Caret() { return State().Caret; }
