#pragma once
// The X11 host's connection and windows, shared by its units (host, input, selection).

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/rtl/geometry.h"
#include "platform/widgets/cursor.h"
#include "platform/x11/host.h"
#include "platform/x11/xlib.h"

class TForm;

// One top-level window of the widget layer and the X window that shows it.
struct HostWindow {
    TWinControl* Control = nullptr;
    Window Id = 0;
    TRect Bounds;  // the bounds last given to (or reported by) the X server
    std::string Title;
    bool Mapped = false;
    bool Dirty = true;        // the picture on the screen may be out of date
    bool Reparented = false;  // inside a window manager's frame: its positions are not screen ones
    TCursor Cursor = crDefault;
};

// The last button press, for telling double clicks.
struct LastPress {
    Window Id = 0;
    unsigned Button = 0;
    Time At = 0;
    int X = 0;
    int Y = 0;
    bool WasDouble = false;
};

struct X11Host::Connection {
    ::Display* Dpy = nullptr;
    int ScreenNumber = 0;
    Window Root = 0;
    Visual* Vis = nullptr;
    int Depth = 0;
    GC Gc = nullptr;
    // An unmapped window that owns the clipboard selection and receives selection replies.
    Window Utility = 0;
    int SavedScreenWidth = 0;
    int SavedScreenHeight = 0;

    Atom WmProtocols = 0;
    Atom WmDeleteWindow = 0;
    Atom NetWmName = 0;
    Atom Utf8String = 0;
    Atom Clipboard = 0;
    Atom Targets = 0;
    Atom Text = 0;
    Atom Transfer = 0;  // the property selection replies are written to

    std::vector<HostWindow> Windows;
    std::vector<TForm*> ModalForms;          // running modal loops, innermost last
    std::optional<std::string> OfferedText;  // what this program offers on the clipboard
    LastPress LastButtonPress;
    std::map<TCursor, Cursor> Cursors;

    HostWindow* Find(Window Id);
    HostWindow* Find(const TWinControl* Control);

    // Input (input.cpp).
    void Dispatch(XEvent& Event);
    // Whether input to this window waits for a modal form that runs above it.
    bool BlockedByModal(const HostWindow& Window) const;
    void ShowCursor(HostWindow& Window);

    // Clipboard (selection.cpp).
    void AnswerSelectionRequest(const XSelectionRequestEvent& Request);
    void SelectionLost();
    std::optional<std::string> ReadOutsideText();
};

// The top-level window a control lies in.
TWinControl* TopLevelOf(TWinControl* Control);
