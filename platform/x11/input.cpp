// X events as the widget layer's messages: mouse, keys and characters, focus, size, close, repaint.

#include <X11/cursorfont.h>

#include <cstdlib>

#include "platform/classes/application.h"
#include "platform/widgets/form.h"
#include "platform/widgets/host.h"
#include "platform/x11/connection.h"
#include "platform/x11/keys.h"

namespace {

// Two presses of one button within this time and distance are a double click.
constexpr Time DoubleClickTime = 500;
// The distance is checked on each axis on its own, 4 pixels in x and 4 in y.
constexpr int DoubleClickDistance = 4;

// Mod1 is taken as Alt; any other modifier bits are dropped.
TShiftState ShiftOf(unsigned state) {
    TShiftState shift;
    if ((state & ShiftMask) != 0) shift.Include(ssShift);
    if ((state & ControlMask) != 0) shift.Include(ssCtrl);
    if ((state & Mod1Mask) != 0) shift.Include(ssAlt);
    return shift;
}

// Buttons 4 to 7 are wheel steps, which the layer has no message for.
bool MouseButtonOf(unsigned button, TMouseButton& out) {
    // Only buttons 1 to 3 map to a mouse button; every other button gives false and is ignored.
    switch (button) {
        case Button1: out = mbLeft; return true;
        case Button2: out = mbMiddle; return true;
        case Button3: out = mbRight; return true;
        default: return false;
    }
}

// The form becomes the active one, as a click or the window manager's focus makes it.
void Activate(TWinControl* control) {
    auto* form = dynamic_cast<TForm*>(control);
    // Only a visible form that is not active yet is shown; exceptions from its handlers go through
    // HandleExceptions instead of unwinding into the event loop.
    if (form != nullptr && form->Visible() && !form->Active()) HandleExceptions(form, [form] { form->Show(); });
}

// Maps a cursor shape to a glyph of X's cursor font; several shapes share one glyph.
unsigned FontCursorOf(TCursor shape) {
    switch (shape) {
        case crCross: return XC_crosshair;
        case crIBeam: return XC_xterm;
        case crSizeNESW: return XC_bottom_left_corner;
        case crSizeNWSE: return XC_bottom_right_corner;
        case crSizeNS:
        case crVSplit: return XC_sb_v_double_arrow;
        case crSizeWE:
        case crHSplit: return XC_sb_h_double_arrow;
        case crUpArrow: return XC_sb_up_arrow;
        case crHourGlass:
        case crSQLWait:
        case crAppStart: return XC_watch;
        case crDrag:
        case crMultiDrag: return XC_hand1;
        case crNo:
        case crNoDrop: return XC_X_cursor;
        case crHelp: return XC_question_arrow;
        case crHandPoint: return XC_hand2;
        case crSizeAll: return XC_fleur;
        // Any shape not listed shows the plain arrow.
        default: return XC_left_ptr;
    }
}

}  // namespace

// Nothing is blocked while no modal loop runs; otherwise every window except the innermost modal
// form is blocked, popups excepted.
bool X11Host::Connection::BlockedByModal(const HostWindow& Window) const {
    if (ModalForms.empty()) return false;
    const auto* form = dynamic_cast<const TForm*>(Window.Control);
    // Popups opened from the modal form (its drop-down lists) stay usable.
    return Window.Control != ModalForms.back() && (form == nullptr || !form->PopupWindow());
}

// Each shape's X cursor is created once and kept in Cursors until the host frees them.
void X11Host::Connection::ShowCursor(HostWindow& Window) {
    const TCursor shape = ShownCursor();
    // Nothing is sent while the shape stays the same, which is the common case for each motion
    // event.
    if (shape == Window.Cursor) return;
    Window.Cursor = shape;
    auto found = Cursors.find(shape);
    if (found == Cursors.end()) found = Cursors.emplace(shape, XCreateFontCursor(Dpy, FontCursorOf(shape))).first;
    XDefineCursor(Dpy, Window.Id, found->second);
}

namespace {

void Press(X11Host::Connection& c, HostWindow& w, const XButtonEvent& e) {
    TMouseButton button;
    if (!MouseButtonOf(e.button, button)) return;
    TWinControl* control = w.Control;
    Activate(control);  // its handlers may add or remove windows: w is not used after this
    // Activation may have removed the window; then no mouse-down is sent.
    if (c.Find(control) == nullptr) return;
    LastPress& last = c.LastButtonPress;
    // A press right after a double click is never a double, so clicks at 0, 300 and 600 ms give
    // single, double, single.
    const bool isDouble = !last.WasDouble && last.Id == e.window && last.Button == e.button &&
                          e.time - last.At <= DoubleClickTime && std::abs(e.x - last.X) <= DoubleClickDistance &&
                          std::abs(e.y - last.Y) <= DoubleClickDistance;
    // Recorded for every press, so the next press is compared with this one.
    last = LastPress{e.window, e.button, e.time, e.x, e.y, isDouble};
    TShiftState shift = ShiftOf(e.state);
    if (isDouble) shift.Include(ssDouble);
    SimulateMouseDown(control, button, shift, e.x, e.y);
}

// A release neither activates the form nor counts toward double clicks.
void Release(HostWindow& w, const XButtonEvent& e) {
    TMouseButton button;
    if (MouseButtonOf(e.button, button)) SimulateMouseUp(w.Control, button, ShiftOf(e.state), e.x, e.y);
}

void Motion(X11Host::Connection& c, HostWindow& w, XMotionEvent e) {
    // Only the latest position of a burst matters.
    XEvent later;
    while (XCheckTypedWindowEvent(c.Dpy, e.window, MotionNotify, &later)) e = later.xmotion;
    // The position comes from the last queued motion event for this window.
    SimulateMouseMove(w.Control, ShiftOf(e.state), e.x, e.y);
    // Looked up again, because the mouse handler may have removed the window.
    if (HostWindow* still = c.Find(e.window)) c.ShowCursor(*still);
}

// A release sends only KeyUp; a press sends KeyDown when there is a virtual key, then KeyPress
// when a character was typed, so a key without a virtual key can still type.
void Key(XKeyEvent& e, bool down) {
    char text[16] = {};
    KeySym symbol = NoSymbol;
    // The text and the keysym both come from XLookupString.
    const int length = XLookupString(&e, text, sizeof text, &symbol, nullptr);
    const TShiftState shift = ShiftOf(e.state);
    const Word key = VirtualKeyOf(symbol);
    if (!down) {
        if (key != 0) SimulateKeyUp(key, shift);
        return;
    }
    if (key != 0) SimulateKeyDown(key, shift);
    if (const char32_t typed = TypedCharOf(symbol, text, length); typed != 0) SimulateKeyPress(typed);
}

// The window manager or the user resized (or, outside a frame, moved) the window.
void Configure(HostWindow& w, const XConfigureEvent& e) {
    // Inside a frame, a real ConfigureNotify gives a position relative to the frame, so the last
    // known position is kept; a synthetic one (send_event) or an unframed window gives a screen
    // position.
    const bool screenPosition = e.send_event || !w.Reparented;
    const int left = screenPosition ? e.x : w.Bounds.Left;
    const int top = screenPosition ? e.y : w.Bounds.Top;
    // e.width 300 and e.height 200 at left 50 give a right edge of 350 and a bottom edge of top +
    // 200.
    const TRect bounds{left, top, left + e.width, top + e.height};
    if (bounds == w.Bounds) return;
    // Stored before SetBounds, so the WindowChanged it causes finds the bounds unchanged.
    w.Bounds = bounds;
    TWinControl* control = w.Control;
    HandleExceptions(control, [&] { control->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height()); });
}

}  // namespace

void X11Host::Connection::Dispatch(XEvent& Event) {
    // The keyboard mapping changed; refreshing it keeps XLookupString up to date.
    if (Event.type == MappingNotify) {
        XRefreshKeyboardMapping(&Event.xmapping);
        return;
    }
    // Selection events are handled before Find, since they come for the utility window, which is
    // not in Windows.
    if (Event.type == SelectionRequest) {
        AnswerSelectionRequest(Event.xselectionrequest);
        return;
    }
    if (Event.type == SelectionClear) {
        SelectionLost();
        return;
    }
    HostWindow* w = Find(Event.xany.window);
    // Events for windows not in Windows are dropped.
    if (w == nullptr) return;
    switch (Event.type) {
        // Expose only marks the window; the next Present sends the whole picture.
        case Expose: w->Dirty = true; break;
        case ConfigureNotify: Configure(*w, Event.xconfigure); break;
        // A parent other than the root means the window sits in a window manager's frame.
        case ReparentNotify: w->Reparented = Event.xreparent.parent != Root; break;
        case FocusIn:
            // Focus events with detail NotifyPointer do not activate the form.
            if (Event.xfocus.detail != NotifyPointer && !BlockedByModal(*w)) Activate(w->Control);
            break;
        case ClientMessage:
            if (Event.xclient.message_type == WmProtocols &&
                static_cast<Atom>(Event.xclient.data.l[0]) == WmDeleteWindow && !BlockedByModal(*w)) {
                auto* form = dynamic_cast<TForm*>(w->Control);
                if (form != nullptr) HandleExceptions(form, [form] { form->Close(); });
            }
            break;
        case ButtonPress:
            if (!BlockedByModal(*w)) Press(*this, *w, Event.xbutton);
            break;
        case ButtonRelease:
            if (!BlockedByModal(*w)) Release(*w, Event.xbutton);
            break;
        case MotionNotify:
            if (!BlockedByModal(*w)) Motion(*this, *w, Event.xmotion);
            break;
        // Key does not use w: the keys go to the focused control of the active form.
        case KeyPress:
        case KeyRelease:
            // Keys go to the active form's focused control, as the layer's keyboard does.
            if (!BlockedByModal(*w)) Key(Event.xkey, Event.type == KeyPress);
            break;
        default: break;
    }
}
