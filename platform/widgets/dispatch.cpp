// Delivery of simulated mouse and keyboard input: hit testing, capture, clicks, focus and keys.

#include <string>

#include "platform/classes/application.h"
#include "platform/graphics/screen.h"
#include "platform/rtl/utf8.h"
#include "platform/widgets/actions.h"
#include "platform/widgets/form.h"
#include "platform/widgets/host.h"
#include "platform/widgets/hostimpl.h"
#include "platform/widgets/state.h"

namespace {

// Adds a shift flag for each button held, so handlers see the pressed button in Shift during a
// drag.
TShiftState WithButtonsHeld(TShiftState shift) {
    const WidgetState& s = State();
    if (s.ButtonsHeld[mbLeft]) shift.Include(ssLeft);
    if (s.ButtonsHeld[mbRight]) shift.Include(ssRight);
    if (s.ButtonsHeld[mbMiddle]) shift.Include(ssMiddle);
    return shift;
}

// Lets SimulateMouseUp end capture only once the last held button is released.
bool AnyButtonHeld() {
    const WidgetState& s = State();
    return s.ButtonsHeld[0] || s.ButtonsHeld[1] || s.ButtonsHeld[2];
}

// The receiver of a mouse event at a client point of window: the capturing control, else the
// control under the point. Also remembers the control under the mouse for the cursor.
TControl* MouseTarget(TWinControl* window, int x, int y) {
    WidgetState& s = State();
    // MousePos is kept in screen coordinates; the Widgethost handlers convert it back to the
    // target's client coordinates.
    s.MousePos = window->ClientToScreen({x, y});
    TControl* hit = ControlAtPoint(window, x, y);
    // ShownCursor starts from MouseControl. During capture, that is the capturing control, not the
    // control under the mouse.
    s.MouseControl = s.Capture != nullptr ? s.Capture : hit;
    return s.Capture != nullptr ? s.Capture : hit;
}

}  // namespace

TControl* WidgetHost::HitTest(TWinControl* Window, TPoint Point) {
    // Two passes, each topmost first. Windowed children are checked before graphic ones, so a
    // windowed child wins over a graphic sibling above it. Example: point (30,40) inside a child
    // panel at (10,10) recurses into the panel with (20,30). Hidden or disabled controls are
    // skipped, and with no hit the window itself answers.
    const auto& children = Window->FControls;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* child = dynamic_cast<TWinControl*>(*it);
        if (child != nullptr && child->Visible() && child->Enabled() && PtInRect(child->BoundsRect(), Point))
            return HitTest(child, {Point.X - child->Left(), Point.Y - child->Top()});
    }
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        TControl* c = *it;
        if (dynamic_cast<TWinControl*>(c) == nullptr && c->Visible() && c->Enabled() &&
            PtInRect(c->BoundsRect(), Point))
            return c;
    }
    return Window;
}

TControl* ControlAtPoint(TWinControl* Window, int X, int Y) {
    // A point outside the window's client area gives no target, so the event is dropped.
    if (Window == nullptr || !PtInRect(Window->ClientRect(), {X, Y})) return nullptr;
    return WidgetHost::HitTest(Window, {X, Y});
}

void WidgetHost::MouseDown(TControl* Target, TMouseButton Button, TShiftState Shift, TPoint Screen) {
    const TPoint p = Target->ScreenToClient(Screen);
    // A press carrying ssDouble goes only to DblClick and leaves no pending click; a plain left
    // press marks the target for Click on release.
    if (Shift.Contains(ssDouble)) {
        if (Target->ControlStyle().Contains(csDoubleClicks)) Target->DblClick();
    } else if (Button == mbLeft && Target->ControlStyle().Contains(csClickEvents)) {
        State().ClickPending = Target;
    }
    Target->MouseDown(Button, Shift, p.X, p.Y);
}

void WidgetHost::MouseMove(TControl* Target, TShiftState Shift, TPoint Screen) {
    const TPoint p = Target->ScreenToClient(Screen);
    Target->MouseMove(Shift, p.X, p.Y);
}

void WidgetHost::MouseUp(TControl* Target, TMouseButton Button, TShiftState Shift, TPoint Screen) {
    const TPoint p = Target->ScreenToClient(Screen);
    // Click before the release event, and only for a press and release over the same control.
    if (Button == mbLeft && State().ClickPending == Target) {
        State().ClickPending = nullptr;
        // The release must also fall inside the target's client area for a Click.
        if (PtInRect(Target->ClientRect(), p)) Target->Click();
    }
    AliveWatch watch;
    // The MouseUp handler may destroy the target, and the context popup runs only on a control
    // that is still alive after a right button release.
    watch.Watch(Target);
    Target->MouseUp(Button, Shift, p.X, p.Y);
    if (Button != mbRight || !watch.Alive(Target)) return;
    bool handled = false;
    Target->DoContextPopup(p, handled);
}

void SimulateMouseDown(TWinControl* Window, TMouseButton Button, TShiftState Shift, int X, int Y) {
    WidgetState& s = State();
    // Marked before the lookup so WithButtonsHeld includes the button just pressed.
    s.ButtonsHeld[Button] = true;
    TControl* target = MouseTarget(Window, X, Y);
    if (target == nullptr) return;
    // Only the first capturing control of a press sequence takes capture; a second button keeps
    // the first target.
    if (s.Capture == nullptr && target->ControlStyle().Contains(csCaptureMouse)) s.Capture = target;
    const TPoint screen = s.MousePos;
    HandleExceptions(target, [&] { WidgetHost::MouseDown(target, Button, WithButtonsHeld(Shift), screen); });
}

void SimulateMouseMove(TWinControl* Window, TShiftState Shift, int X, int Y) {
    TControl* target = MouseTarget(Window, X, Y);
    if (target == nullptr) return;
    const TPoint screen = State().MousePos;
    HandleExceptions(target, [&] { WidgetHost::MouseMove(target, WithButtonsHeld(Shift), screen); });
}

void SimulateMouseUp(TWinControl* Window, TMouseButton Button, TShiftState Shift, int X, int Y) {
    WidgetState& s = State();
    s.ButtonsHeld[Button] = false;
    TControl* target = MouseTarget(Window, X, Y);
    // The target is looked up while capture is still set, so the release goes to the capturing
    // control even off its bounds.
    if (!AnyButtonHeld()) s.Capture = nullptr;
    if (target == nullptr) return;
    const TPoint screen = s.MousePos;
    HandleExceptions(target, [&] { WidgetHost::MouseUp(target, Button, WithButtonsHeld(Shift), screen); });
    // Drops a click still pending on this target after any release, so a later release cannot turn
    // it into a Click.
    if (State().ClickPending == target) State().ClickPending = nullptr;
}

void SimulateClick(TWinControl* Window, int X, int Y) {
    SimulateMouseDown(Window, mbLeft, {}, X, Y);
    SimulateMouseUp(Window, mbLeft, {}, X, Y);
}

void SimulateDblClick(TWinControl* Window, int X, int Y) {
    // Sends a full click and then a press flagged ssDouble, giving Click followed by DblClick and
    // no second Click.
    SimulateClick(Window, X, Y);
    SimulateMouseDown(Window, mbLeft, {ssDouble}, X, Y);
    SimulateMouseUp(Window, mbLeft, {}, X, Y);
}

TControl* GetCaptureControl() { return State().Capture; }

void SetCaptureControl(TControl* Control) { State().Capture = Control; }

TCursor ShownCursor() {
    // A screen-wide cursor wins. Otherwise the first non-default cursor walking up from the
    // control under the mouse is used.
    if (Screen().Cursor() != crDefault) return Screen().Cursor();
    for (const TControl* c = State().MouseControl; c != nullptr; c = c->Parent())
        if (c->Cursor() != crDefault) return c->Cursor();
    return crDefault;
}

TWinControl* FocusedControl() {
    TForm* form = State().ActiveForm;
    if (form == nullptr) return nullptr;
    // Falls back to the form itself when the form has no active control.
    return form->ActiveControl() != nullptr ? form->ActiveControl() : form;
}

void WidgetHost::KeyDown(TWinControl* Target, Word& Key, TShiftState Shift) { Target->KeyDown(Key, Shift); }

void WidgetHost::KeyPress(TWinControl* Target, char32_t& Key) { Target->KeyPress(Key); }

void WidgetHost::KeyUp(TWinControl* Target, Word& Key, TShiftState Shift) { Target->KeyUp(Key, Shift); }

void WidgetHost::SysKeyPress(TWinControl* Target, char32_t& Key) { Target->SysKeyPress(Key); }

void WidgetHost::Enter(TWinControl* Target) { Target->DoEnter(); }

void WidgetHost::Exit(TWinControl* Target) { Target->DoExit(); }

namespace {

// Runs a key event on the form first (with KeyPreview), then on the focused control while the key
// is not swallowed. Returns the key left over and the control it reached.
template <class Key, class Send>
Key SendKey(Key key, Send send) {
    TWinControl* target = FocusedControl();
    if (target == nullptr) return key;
    TForm* form = GetParentForm(target);
    AliveWatch watch;
    watch.Watch(target);
    HandleExceptions(target, [&] {
        // With KeyPreview the form sees the key first. A key zeroed there, or a target destroyed
        // there, stops delivery to the target.
        if (form != nullptr && form != target && form->KeyPreview()) {
            send(form, key);
            if (key == 0 || !watch.Alive(target)) return;
        }
        send(target, key);
    });
    return key;
}

}  // namespace

namespace {

// The dialog-code flag that keeps Key with the focused control; 0 for an ordinary key.
int DialogKeyMask(Word key) {
    switch (key) {
        case VK_TAB: return DLGC_WANTTAB;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: return DLGC_WANTARROWS;
        case VK_RETURN:
        case VK_ESCAPE: return DLGC_WANTALLKEYS;
        default: return 0;
    }
}

// Before the focused control sees a key: the form's shortcuts, then the dialog keys the control
// does not want. True when the key was used there.
bool KeyUsedByForm(TWinControl* focused, Word key, TShiftState shift) {
    TForm* form = GetParentForm(focused);
    if (form == nullptr) return false;
    bool used = false;
    HandleExceptions(form, [&] {
        if (ExecuteShortCut(form, key, shift)) {
            used = true;
            return;
        }
        const int mask = DialogKeyMask(key);
        // Example: Tab while the focused control's dialog code lacks DLGC_WANTTAB goes to
        // form->DialogKey; a control that wants Tab gets it instead.
        used = mask != 0 && (focused->GetDlgCode() & mask) == 0 && form->DialogKey(key, shift);
    });
    return used;
}

}  // namespace

void SimulateKeyDown(Word Key, TShiftState Shift) {
    TWinControl* before = FocusedControl();
    if (before != nullptr && KeyUsedByForm(before, Key, Shift)) return;
    const Word left = SendKey(Key, [Shift](TWinControl* c, Word& k) { WidgetHost::KeyDown(c, k, Shift); });
    // Tab moves focus only when no handler consumed or changed it and focus did not already move.
    if (left != VK_TAB || before == nullptr || FocusedControl() != before) return;
    TForm* form = GetParentForm(before);
    if (form == nullptr) return;
    // When the form itself has focus, SelectNext starts from no control in the form. Shift
    // reverses the direction.
    TWinControl* current = before == form ? nullptr : before;
    HandleExceptions(form, [&] {
        TWinControl* container = current != nullptr ? current->Parent() : form;
        container->SelectNext(current, !Shift.Contains(ssShift), true);
    });
}

void SimulateKeyUp(Word Key, TShiftState Shift) {
    SendKey(Key, [Shift](TWinControl* c, Word& k) { WidgetHost::KeyUp(c, k, Shift); });
}

void SimulateKeyPress(char32_t Key) {
    SendKey(Key, [](TWinControl* c, char32_t& k) { WidgetHost::KeyPress(c, k); });
}

void SimulateSysKeyPress(char32_t Key) {
    SendKey(Key, [](TWinControl* c, char32_t& k) { WidgetHost::SysKeyPress(c, k); });
}

void SimulateKeyStroke(Word Key, TShiftState Shift) {
    SimulateKeyDown(Key, Shift);
    SimulateKeyUp(Key, Shift);
}

void SimulateTyping(const std::string& Text) {
    // The text is decoded into code points, and each code point is sent as one KeyPress.
    for (char32_t c : DecodeUtf8(Text)) SimulateKeyPress(c);
}
