// A user's program that shows a graph in a real window on the X display ($DISPLAY) and runs until
// the window closes. Nobody sits at a virtual display, so it asks its own window to close the way a
// window manager does when the user clicks the close button.
#include <iostream>

#include "platform/classes/application.h"
#include "platform/widgets/form.h"
#include "platform/widgets/timer.h"
#include "platform/x11/host.h"
#include "plot/ZyGraph2D.h"
// Xlib last: its Screen type would hide the library's Screen().
#define Screen XScreen
#include <X11/Xlib.h>
#undef Screen

namespace {

// The window manager's close message: WM_DELETE_WINDOW in a WM_PROTOCOLS client message.
void AskToClose(Display* dpy, Window id) {
    XClientMessageEvent message{};
    message.type = ClientMessage;
    message.window = id;
    message.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    message.format = 32;
    message.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    message.data.l[1] = CurrentTime;
    XSendEvent(dpy, id, False, NoEventMask, reinterpret_cast<XEvent*>(&message));
    XFlush(dpy);
}

// Ends the loop should the close not end it, so that a fault shows as a failure, not a hang.
struct Guard : TObject {
    bool Fired = false;
    void Fire(TObject*) {
        Fired = true;
        Application()->Terminate();
    }
};

}  // namespace

int main() {
    X11Host host;  // before the forms, gone after them
    ComponentPtr<TForm> form{new TForm(nullptr)};
    form->SetBounds(0, 0, 400, 300);
    auto* graph = new TZy2DGraph(form.get());
    graph->SetParent(form.get());
    graph->SetAlign(alClient);
    form->Show();
    Application()->ProcessMessages();
    const Window window = host.XWindowOf(form.get());
    std::cout << "window: " << (window != 0 ? "shown on the display" : "missing") << "\n";
    if (window == 0) return 1;

    AskToClose(host.XDisplay(), window);
    Guard guard;
    TTimer timer(nullptr);
    timer.SetInterval(10000);
    timer.OnTimer = TNotifyEvent(&guard, &Guard::Fire);
    Application()->Run();  // until the form closes
    std::cout << "window: " << (guard.Fired ? "still open after the close message" : "closed, the loop ended") << "\n";
    return guard.Fired ? 1 : 0;
}
