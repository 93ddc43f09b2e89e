/*
 * Connects to an X display and mirrors each top-level window of the widget layer as an X window.
 * The constructor opens the display, refuses visuals that are not true-colour, sets up a GC, an
 * unmapped utility window and the atoms, resizes Screen to the display and installs itself; the
 * destructor undoes these steps. WindowCreated, WindowChanged and WindowDestroyed keep
 * Connection::Windows in step with the controls. Paints and delivered events mark entries Dirty,
 * and Present composes each mapped, dirty window, inverts the caret into the picture and copies it
 * out. RunModal pushes the form onto ModalForms and loops on ProcessMessages and DeliverEvents
 * until the form is done.
 */
#include "platform/x11/host.h"

#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/classes/application.h"
#include "platform/graphics/screen.h"
#include "platform/widgets/caret.h"
#include "platform/widgets/form.h"
#include "platform/widgets/host.h"
#include "platform/widgets/hostimpl.h"
#include "platform/widgets/state.h"
#include "platform/widgets/timer.h"
#include "platform/x11/connection.h"
#include "platform/x11/image.h"
#include "platform/x11/latin1.h"

namespace {

// The connection that Xlib's fatal error handler reports on; set while a host lives.
std::string& LiveDisplayName() {
    // A function-local static, so the handler can read it at any time; it stays empty while no
    // host lives.
    static std::string name;
    return name;
}

// Xlib calls this when the connection breaks; it must not return. The program cannot go on
// without its windows, so it ends with a clear message instead of waiting on a dead socket.
int ConnectionLost(Display*) {
    std::fprintf(stderr, "The connection to the X display %s was lost; the application ends.\n",
                 LiveDisplayName().c_str());
    std::fflush(stderr);
    // Xlib requires that this handler not return; _Exit ends the process without running atexit
    // handlers or static destructors, which could touch the dead connection.
    std::_Exit(1);
}

// Requests on windows that went away meanwhile (a race with the server) are harmless.
int ProtocolError(Display*, XErrorEvent*) { return 0; }

// A control without a parent is top-level; nullptr is not.
bool IsTopLevel(const TWinControl* Control) { return Control != nullptr && Control->Parent() == nullptr; }

// A top-level control's bounds are taken as screen coordinates unchanged.
TRect ScreenBounds(const TWinControl* Control) { return Control->BoundsRect(); }

}  // namespace

// Follows Parent links up to the outermost control; nullptr in gives nullptr out.
TWinControl* TopLevelOf(TWinControl* Control) {
    while (Control != nullptr && Control->Parent() != nullptr) Control = Control->Parent();
    return Control;
}

// Linear search. The returned pointer points into the Windows vector, so any push_back or erase
// invalidates it; callers find the entry again after anything that may add or remove windows.
HostWindow* X11Host::Connection::Find(Window Id) {
    for (HostWindow& w : Windows)
        if (w.Id == Id) return &w;
    return nullptr;
}

HostWindow* X11Host::Connection::Find(const TWinControl* Control) {
    for (HostWindow& w : Windows)
        if (w.Control == Control) return &w;
    return nullptr;
}

X11Host::X11Host(const std::string& DisplayName) : FConnection(std::make_unique<Connection>()) {
    Connection& c = *FConnection;
    // An empty name passes nullptr, so Xlib takes the display from $DISPLAY.
    c.Dpy = XOpenDisplay(DisplayName.empty() ? nullptr : DisplayName.c_str());
    // Used only for the error message; "(none)" when DISPLAY is unset as well.
    const char* shown = DisplayName.empty() ? std::getenv("DISPLAY") : DisplayName.c_str();
    if (c.Dpy == nullptr)
        throw EX11Error(Format("Cannot open the X display %s", {std::string(shown != nullptr ? shown : "(none)")}));
    // DisplayString gives the name Xlib actually connected to, which the IO error handler prints.
    LiveDisplayName() = DisplayString(c.Dpy);
    // Both handlers are process-wide and are set only once the display is open.
    XSetIOErrorHandler(ConnectionLost);
    XSetErrorHandler(ProtocolError);
    c.ScreenNumber = DefaultScreen(c.Dpy);
    c.Root = RootWindow(c.Dpy, c.ScreenNumber);
    c.Vis = DefaultVisual(c.Dpy, c.ScreenNumber);
    c.Depth = DefaultDepth(c.Dpy, c.ScreenNumber);
    // PutImage can only convert through the red, green and blue masks, so other visual classes and
    // depths below 15 are refused. The display is closed before throwing because a constructor
    // that throws gets no destructor run.
    if (c.Vis->c_class != TrueColor || c.Depth < 15) {
        XCloseDisplay(c.Dpy);
        throw EX11Error(Format("The X display %s has no true-colour visual", {LiveDisplayName()}));
    }
    c.Gc = XCreateGC(c.Dpy, c.Root, 0, nullptr);
    // A 1×1 window placed off the screen and never mapped; it gets PropertyChangeMask so property
    // changes on it, such as selection replies written to Transfer, are reported.
    c.Utility = XCreateSimpleWindow(c.Dpy, c.Root, -10, -10, 1, 1, 0, 0, 0);
    XSelectInput(c.Dpy, c.Utility, PropertyChangeMask);
    c.WmProtocols = XInternAtom(c.Dpy, "WM_PROTOCOLS", False);
    c.WmDeleteWindow = XInternAtom(c.Dpy, "WM_DELETE_WINDOW", False);
    c.NetWmName = XInternAtom(c.Dpy, "_NET_WM_NAME", False);
    c.Utf8String = XInternAtom(c.Dpy, "UTF8_STRING", False);
    c.Clipboard = XInternAtom(c.Dpy, "CLIPBOARD", False);
    c.Targets = XInternAtom(c.Dpy, "TARGETS", False);
    c.Text = XInternAtom(c.Dpy, "TEXT", False);
    c.Transfer = XInternAtom(c.Dpy, "HELVORA_TRANSFER", False);

    // Saved so that the destructor can give Screen its earlier size back.
    c.SavedScreenWidth = Screen().Width();
    c.SavedScreenHeight = Screen().Height();
    Screen().SetSize(DisplayWidth(c.Dpy, c.ScreenNumber), DisplayHeight(c.Dpy, c.ScreenNumber));
    // From here on, windows created by the widget layer are reported to this host.
    InstallWindowSystem(this);
    // Forms that already have their windows get X windows too.
    for (TWinControl* w : State().TopLevelWindows) WindowCreated(w);
    // Nothing waits for events yet, so queued requests are sent now.
    XFlush(c.Dpy);
}

X11Host::~X11Host() {
    Connection& c = *FConnection;
    // Only uninstalls itself when it is still the current host, so a host installed later is left
    // in place.
    if (&CurrentWindowSystem() == this) InstallWindowSystem(nullptr);
    Screen().SetSize(c.SavedScreenWidth, c.SavedScreenHeight);
    for (auto& [shape, cursor] : c.Cursors) XFreeCursor(c.Dpy, cursor);
    // Only the X windows go; the widget layer's controls stay untouched.
    for (HostWindow& w : c.Windows) XDestroyWindow(c.Dpy, w.Id);
    XDestroyWindow(c.Dpy, c.Utility);
    XFreeGC(c.Dpy, c.Gc);
    XCloseDisplay(c.Dpy);
    LiveDisplayName().clear();
}

_XDisplay* X11Host::XDisplay() const { return FConnection->Dpy; }

// Gives 0 for a child control and for a top-level window that was never reported to this host.
unsigned long X11Host::XWindowOf(const TWinControl* Window) const {
    const HostWindow* w = FConnection->Find(Window);
    return w != nullptr ? w->Id : 0;
}

namespace {

void SetTitle(Display* dpy, const X11Host::Connection& c, HostWindow& w) {
    // The caption is cached in Title, so WindowChanged rewrites both properties only when the
    // caption differs.
    const std::string& title = w.Control->Caption();
    w.Title = title;
    // WM_NAME is Latin-1; window managers that know _NET_WM_NAME show the whole UTF-8 title.
    const std::string latin1 = Utf8ToLatin1(title);
    // Format 8 and an explicit byte length, so no terminating zero is stored.
    XChangeProperty(dpy, w.Id, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(latin1.c_str()), static_cast<int>(latin1.size()));
    XChangeProperty(dpy, w.Id, c.NetWmName, c.Utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.c_str()), static_cast<int>(title.size()));
}

// The window manager should put the window where the form says.
void SetPlacementHints(Display* dpy, Window id, const TRect& bounds) {
    // Value-initialised, so every field the flags do not cover is zero.
    XSizeHints hints{};
    // The US flags mark position and size as chosen by the user, which window managers follow more
    // readily than program-chosen ones.
    hints.flags = USPosition | USSize;
    hints.x = bounds.Left;
    hints.y = bounds.Top;
    // An X window cannot be 0 wide or high; an empty 0×0 form gets 1×1 hints.
    hints.width = std::max(bounds.Width(), 1);
    hints.height = std::max(bounds.Height(), 1);
    XSetWMNormalHints(dpy, id, &hints);
}

// Only a TForm can be a popup; any other control gives false.
bool IsPopup(const TWinControl* control) {
    const auto* form = dynamic_cast<const TForm*>(control);
    return form != nullptr && form->PopupWindow();
}

}  // namespace

void X11Host::WindowCreated(TWinControl* Window) {
    Connection& c = *FConnection;
    // Ignores child windows and repeated reports, such as the constructor's loop meeting a window
    // already registered.
    if (!IsTopLevel(Window) || c.Find(Window) != nullptr) return;
    HostWindow w;
    w.Control = Window;
    w.Bounds = ScreenBounds(Window);
    XSetWindowAttributes attributes{};
    // With no background, the server does not clear exposed areas, so the old picture stays until
    // Present copies the new one.
    attributes.background_pixmap = None;  // the picture comes from the backing surface
    // Override-redirect windows bypass the window manager: no frame and no repositioning.
    attributes.override_redirect = IsPopup(Window) ? True : False;
    // StructureNotifyMask brings the ConfigureNotify and ReparentNotify events that Dispatch
    // handles.
    attributes.event_mask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                            PointerMotionMask | FocusChangeMask | StructureNotifyMask;
    w.Id =
        XCreateWindow(c.Dpy, c.Root, w.Bounds.Left, w.Bounds.Top, static_cast<unsigned>(std::max(w.Bounds.Width(), 1)),
                      static_cast<unsigned>(std::max(w.Bounds.Height(), 1)), 0, c.Depth, InputOutput, c.Vis,
                      CWBackPixmap | CWOverrideRedirect | CWEventMask, &attributes);
    // With WM_DELETE_WINDOW, the window manager's close button sends a ClientMessage instead of
    // killing the client; Dispatch turns it into the form's Close.
    XSetWMProtocols(c.Dpy, w.Id, &c.WmDeleteWindow, 1);
    SetPlacementHints(c.Dpy, w.Id, w.Bounds);
    XClassHint classHint{const_cast<char*>("helvora"), const_cast<char*>("Helvora")};
    XSetClassHint(c.Dpy, w.Id, &classHint);
    SetTitle(c.Dpy, c, w);
    // The entry starts with Mapped false, so the WindowChanged call below maps it when the control
    // is visible; bounds and title already match, so only the visibility step acts.
    c.Windows.push_back(w);
    WindowChanged(Window);
}

// find_if instead of Find, because erase needs an iterator; a control that was never registered is
// ignored.
void X11Host::WindowDestroyed(TWinControl* Window) {
    Connection& c = *FConnection;
    const auto found =
        std::find_if(c.Windows.begin(), c.Windows.end(), [&](const HostWindow& w) { return w.Control == Window; });
    if (found == c.Windows.end()) return;
    XDestroyWindow(c.Dpy, found->Id);
    c.Windows.erase(found);
    XFlush(c.Dpy);
}

void X11Host::WindowChanged(TWinControl* Window) {
    Connection& c = *FConnection;
    HostWindow* w = c.Find(Window);
    if (w == nullptr) return;
    const TRect bounds = ScreenBounds(Window);
    // Configure stores the bounds the window manager reported before calling SetBounds, so the
    // WindowChanged that follows finds them equal and does not send them back.
    if (bounds != w->Bounds) {
        w->Bounds = bounds;
        SetPlacementHints(c.Dpy, w->Id, bounds);
        XMoveResizeWindow(c.Dpy, w->Id, bounds.Left, bounds.Top, static_cast<unsigned>(std::max(bounds.Width(), 1)),
                          static_cast<unsigned>(std::max(bounds.Height(), 1)));
        // A new size needs a whole new picture.
        w->Dirty = true;
    }
    if (Window->Caption() != w->Title) SetTitle(c.Dpy, c, *w);
    if (Window->Visible() != w->Mapped) {
        w->Mapped = Window->Visible();
        if (w->Mapped) {
            // A modal form stays above the window it was opened from.
            if (!c.ModalForms.empty() || IsPopup(Window)) XRaiseWindow(c.Dpy, w->Id);
            XMapRaised(c.Dpy, w->Id);
            w->Dirty = true;
        } else {
            // An unmapped window keeps its Dirty flag, and Present skips it until it is mapped
            // again.
            XUnmapWindow(c.Dpy, w->Id);
        }
    }
    // Sent at once so that the change shows without waiting for the next event wait.
    XFlush(c.Dpy);
}

void X11Host::WindowPainted(TWinControl* Window) {
    // Only top-level windows have X windows, so a child's paint marks its top-level; a control
    // outside every registered window is ignored.
    if (HostWindow* w = FConnection->Find(TopLevelOf(Window))) w->Dirty = true;
}

namespace {

// The caret is not part of any backing surface: it is inverted into the picture that goes out.
void DrawCaret(cairo_surface_t* image, TWinControl* top) {
    // Draws nothing when the caret is hidden, has no owner, or its owner lies in another top-level
    // window.
    const CaretInfo caret = Caret();
    if (!caret.Visible || caret.Owner == nullptr || TopLevelOf(caret.Owner) != top) return;
    // The caret position goes from the owner's client coordinates through screen coordinates into
    // the top-level's client coordinates.
    const TPoint at = top->ScreenToClient(caret.Owner->ClientToScreen(caret.Pos));
    // The width is at least 1, so a zero-width caret still shows: Pos (10, 4), Width 0 and Height
    // 14 invert x 10 and y 4 to 17.
    InvertRect(image, TRect{at.X, at.Y, at.X + std::max(caret.Width, 1), at.Y + caret.Height});
}

}  // namespace

void X11Host::Present() {
    Connection& c = *FConnection;
    // Composing may paint, and a paint may create or destroy windows: walk a copy of the list.
    std::vector<TWinControl*> dirty;
    for (const HostWindow& w : c.Windows)
        if (w.Mapped && w.Dirty) dirty.push_back(w.Control);
    for (TWinControl* control : dirty) {
        // Composing may paint, so the entry is looked up again afterwards.
        SurfacePtr image = ComposeWindowImage(control);
        HostWindow* w = c.Find(control);
        // Skipped when the window went away meanwhile or no image came back; in the latter case it
        // stays Dirty and is tried on the next Present.
        if (w == nullptr || !image) continue;
        // Cleared before the copy is sent, so a paint that marks the window again afterwards is
        // not lost.
        w->Dirty = false;
        DrawCaret(image.get(), control);
        PutImage(c.Dpy, w->Id, c.Gc, c.Vis, c.Depth, image.get());
    }
    // Flushes only when at least one picture went out.
    if (!dirty.empty()) XFlush(c.Dpy);
}

bool X11Host::DeliverEvents(std::int64_t Milliseconds) {
    Connection& c = *FConnection;
    // Waits only when nothing is queued already; with 0 milliseconds it just drains what has
    // arrived.
    if (XPending(c.Dpy) == 0 && Milliseconds != 0) {
        pollfd fd{ConnectionNumber(c.Dpy), POLLIN, 0};
        // A negative value becomes poll's -1 (no limit); longer waits are capped at 2^30 ms to fit
        // in an int, and 5000 stays 5000.
        const int timeout = Milliseconds < 0 ? -1 : static_cast<int>(std::min<std::int64_t>(Milliseconds, 1 << 30));
        // The result of poll is not used: XPending below decides what is read.
        poll(&fd, 1, timeout);
    }
    bool delivered = false;
    // Reads everything queued, including events that arrive while earlier ones are being handled.
    while (XPending(c.Dpy) > 0) {
        XEvent event;
        XNextEvent(c.Dpy, &event);
        c.Dispatch(event);
        delivered = true;
    }
    // Handlers may have drawn on the surfaces outside a paint (a zoom frame): show that too.
    if (delivered)
        for (HostWindow& w : c.Windows) w.Dirty = true;
    // True when at least one event was handed to Dispatch.
    return delivered;
}

TModalResult X11Host::RunModal(TForm* Form) {
    Connection& c = *FConnection;
    // Pushed before anything else happens, so from the first event on, BlockedByModal blocks input
    // to the other windows.
    c.ModalForms.push_back(Form);
    if (HostWindow* w = c.Find(Form)) {
        if (TForm* main = Application()->MainForm(); main != nullptr && main != Form)
            if (HostWindow* owner = c.Find(main)) XSetTransientForHint(c.Dpy, w->Id, owner->Id);
        XRaiseWindow(c.Dpy, w->Id);
    }
    // Tells whether Form was destroyed during the loop; after that it is only compared, never
    // used.
    AliveWatch watch;
    watch.Watch(Form);
    const auto running = [&] {
        // The loop ends when the form is destroyed, hidden or given a modal result, or when the
        // application terminates.
        return watch.Alive(Form) && Form->Visible() && Form->ModalResult() == mrNone && !Application()->Terminated();
    };
    while (running()) {
        Application()->ProcessMessages();
        // Checked again after ProcessMessages, so a form closed there does not wait for an event;
        // the wait lasts until the next timer is due, or has no limit when ManualClock() is true.
        if (running()) DeliverEvents(ManualClock() ? -1 : NextTimerDelay());
    }
    // std::erase removes every entry equal to Form.
    std::erase(c.ModalForms, Form);
    // A destroyed form, or one hidden without a modal result, gives mrCancel.
    if (!watch.Alive(Form) || Form->ModalResult() == mrNone) return mrCancel;
    return Form->ModalResult();
}
