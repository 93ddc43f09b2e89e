// The text clipboard as the CLIPBOARD selection: this program offers what the in-process clipboard
// holds, and reads what another program offers.

#include <poll.h>

#include <chrono>

#include "platform/x11/connection.h"
#include "platform/x11/latin1.h"

namespace {

// How long another program may take to hand over its text before the clipboard counts as empty.
constexpr std::chrono::milliseconds ReplyTimeout{2000};

}  // namespace

void X11Host::ClipboardTextChanged(const std::optional<std::string>& Text) {
    Connection& c = *FConnection;
    c.OfferedText = Text;
    if (Text) {
        XSetSelectionOwner(c.Dpy, c.Clipboard, c.Utility, CurrentTime);
        // Asking back (a round trip) confirms the ownership before anyone else asks for the text.
        if (XGetSelectionOwner(c.Dpy, c.Clipboard) != c.Utility) c.OfferedText.reset();
    } else if (XGetSelectionOwner(c.Dpy, c.Clipboard) == c.Utility) {
        XSetSelectionOwner(c.Dpy, c.Clipboard, None, CurrentTime);
    }
    XFlush(c.Dpy);
}

std::optional<std::string> X11Host::OutsideClipboardText() {
    Connection& c = *FConnection;
    const Window owner = XGetSelectionOwner(c.Dpy, c.Clipboard);
    if (owner == c.Utility) return std::nullopt;  // ours: the in-process clipboard has it
    if (owner == None) return std::string();
    return c.ReadOutsideText();
}

void X11Host::Connection::SelectionLost() {
    // The notice may come after this program took the clipboard back.
    if (XGetSelectionOwner(Dpy, Clipboard) != Utility) OfferedText.reset();
}

void X11Host::Connection::AnswerSelectionRequest(const XSelectionRequestEvent& Request) {
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = Request.display;
    reply.requestor = Request.requestor;
    reply.selection = Request.selection;
    reply.target = Request.target;
    reply.time = Request.time;
    // Old clients name no property: the target's name serves.
    const Atom property = Request.property != None ? Request.property : Request.target;
    reply.property = None;
    const long maxBytes = XMaxRequestSize(Dpy) * 4 - 100;
    if (Request.selection == Clipboard && OfferedText) {
        if (Request.target == Targets) {
            const Atom targets[] = {Targets, Utf8String, Text, XA_STRING};
            XChangeProperty(Dpy, Request.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(targets), 4);
            reply.property = property;
        } else if (Request.target == Utf8String || Request.target == Text || Request.target == XA_STRING) {
            const bool latin1 = Request.target == XA_STRING;
            const std::string data = latin1 ? Utf8ToLatin1(*OfferedText) : *OfferedText;
            // Texts beyond one request would need the incremental protocol; they are refused.
            if (static_cast<long>(data.size()) <= maxBytes) {
                XChangeProperty(Dpy, Request.requestor, property, latin1 ? XA_STRING : Utf8String, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
                reply.property = property;
            }
        }
    }
    XSendEvent(Dpy, Request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    XFlush(Dpy);
}

std::optional<std::string> X11Host::Connection::ReadOutsideText() {
    XDeleteProperty(Dpy, Utility, Transfer);
    XConvertSelection(Dpy, Clipboard, Utf8String, Transfer, Utility, CurrentTime);
    XFlush(Dpy);
    // Wait for the owner's answer; other events stay queued for the message loop.
    const auto deadline = std::chrono::steady_clock::now() + ReplyTimeout;
    XEvent event;
    while (!XCheckTypedWindowEvent(Dpy, Utility, SelectionNotify, &event)) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::string();
        pollfd fd{ConnectionNumber(Dpy), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left.count()));
        XEventsQueued(Dpy, QueuedAfterReading);
    }
    if (event.xselection.property == None) return std::string();
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(Dpy, Utility, Transfer, 0, 0x1000000, True, AnyPropertyType, &type, &format,
                                          &count, &after, &data);
    std::string text;
    if (status == Success && data != nullptr && format == 8) {
        text.assign(reinterpret_cast<const char*>(data), count);
        if (type == XA_STRING) text = Latin1ToUtf8(text);
    }
    if (data != nullptr) XFree(data);
    return text;
}
