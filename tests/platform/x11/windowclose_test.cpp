// A window closed the way a window manager closes it ends the program's loop: the main form's, or
// where there is no main form (the README's window program), the last shown form's.
//
// Each program runs in a child process: Run ends with Terminate, which a nested loop of a later
// test would see, and a program that never ends must not take the test program with it.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>

#include "platform/classes/application.h"
#include "platform/widgets/form.h"
#include "platform/widgets/timer.h"
#include "platform/x11/host.h"
#include "tests/platform/x11/child_process.h"
// Xlib last: its macros would rename the widget layer's names.
#include "platform/x11/xlib.h"

namespace {

enum ProgramEnd { EndedByClose = 0, EndedByGuard = 3, EndedWithTheFormShown = 4, Failed = 5 };

// Ends a loop that the close did not end, so that the child always comes back.
struct Guard : TObject {
    bool Fired = false;
    void Fire(TObject*) {
        Fired = true;
        Application()->Terminate();
    }
};

// The window program: shows a form, writes its X window to Report and runs the loop.
[[noreturn]] void RunWindowProgram(bool WithMainForm, int Report) {
    try {
        X11Host host;
        ComponentPtr<TForm> form{new TForm(WithMainForm ? Application() : nullptr)};
        form->SetBounds(0, 0, 200, 100);
        form->Show();
        Application()->ProcessMessages();
        Guard guard;
        TTimer timer(nullptr);
        timer.SetInterval(5000);
        timer.OnTimer = TNotifyEvent(&guard, &Guard::Fire);
        const unsigned long id = host.XWindowOf(form.get());
        if (write(Report, &id, sizeof id) != sizeof id) _exit(Failed);
        Application()->Run();
        _exit(guard.Fired ? EndedByGuard : form->Visible() ? EndedWithTheFormShown : EndedByClose);
    } catch (...) {
        _exit(Failed);
    }
}

// What a window manager sends when the user clicks the window's close button.
void AskToClose(unsigned long Id) {
    Display* dpy = XOpenDisplay(nullptr);
    ASSERT_NE(dpy, nullptr);
    XClientMessageEvent message{};
    message.type = ClientMessage;
    message.window = Id;
    message.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    message.format = 32;
    message.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    message.data.l[1] = CurrentTime;
    XSendEvent(dpy, Id, False, NoEventMask, reinterpret_cast<XEvent*>(&message));
    XCloseDisplay(dpy);
}

}  // namespace

TEST(X11WindowCloseTest, TheWindowManagersCloseEndsRun) {
    struct Case {
        const char* Name;
        bool WithMainForm;
    };
    const Case cases[] = {{"a form without an owner, no main form", false}, {"the main form", true}};
    for (const Case& c : cases) {
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(report[0]);
            RunWindowProgram(c.WithMainForm, report[1]);
        }
        close(report[1]);
        unsigned long id = 0;
        const bool shown = read(report[0], &id, sizeof id) == sizeof id && id != 0;
        close(report[0]);
        if (shown) AskToClose(id);
        int status = WaitForExit(child, std::chrono::seconds(30));
        if (status < 0) {
            kill(child, SIGKILL);
            status = WaitForExit(child, std::chrono::seconds(5));
        }
        EXPECT_TRUE(shown) << c.Name;
        EXPECT_EQ(status, EndedByClose) << c.Name;
    }
}
