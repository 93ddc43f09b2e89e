#pragma once
// A form on the test's X display (the wrapper scripts/with-xvfb starts a private Xvfb), a
// screenshot of an X window and synthetic input through the XTest extension.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/classes/application.h"
#include "platform/widgets/form.h"
#include "platform/widgets/host.h"
#include "platform/x11/host.h"
// Xlib last: its macros would rename the widget layer's names. The tests' controls override
// KeyPress, which Xlib names an event type.
#include "platform/x11/xlib.h"
#define Screen XScreen
#include <X11/extensions/XTest.h>
#undef Screen
#undef KeyPress
#undef KeyRelease

class X11Test : public ::testing::Test {
protected:
    X11Test() {
        Form->SetBounds(0, 0, 320, 200);
        Form->SetColor(clWhite);
    }
    ~X11Test() override { Application()->OnException = nullptr; }

    ::Display* Dpy() const { return Host.XDisplay(); }
    ::Window WindowOf(TWinControl* control) const { return Host.XWindowOf(control); }

    // Lets the server and the message loop catch up with each other.
    void Settle() {
        for (int i = 0; i < 4; ++i) {
            XSync(Dpy(), False);
            Application()->ProcessMessages();
        }
    }
    void ShowAndSettle() {
        Form->Show();
        Settle();
    }

    // The window's pixels as 0xRRGGBB words, row by row.
    std::vector<std::uint32_t> Screenshot(TWinControl* control) {
        XImage* image = XGetImage(Dpy(), WindowOf(control), 0, 0, static_cast<unsigned>(control->Width()),
                                  static_cast<unsigned>(control->Height()), AllPlanes, ZPixmap);
        std::vector<std::uint32_t> pixels;
        if (image == nullptr) return pixels;
        for (int y = 0; y < control->Height(); ++y)
            for (int x = 0; x < control->Width(); ++x)
                pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
        XDestroyImage(image);
        return pixels;
    }

    // Synthetic input at screen points; each step is delivered before the next.
    void MoveMouse(int x, int y) {
        XTestFakeMotionEvent(Dpy(), DefaultScreen(Dpy()), x, y, CurrentTime);
        Settle();
    }
    void Button(unsigned button, bool down) {
        XTestFakeButtonEvent(Dpy(), button, down ? True : False, CurrentTime);
        Settle();
    }
    void Key(KeySym symbol, bool down) {
        XTestFakeKeyEvent(Dpy(), XKeysymToKeycode(Dpy(), symbol), down ? True : False, CurrentTime);
        Settle();
    }
    void Stroke(KeySym symbol, bool shifted = false) {
        if (shifted) Key(XK_Shift_L, true);
        Key(symbol, true);
        Key(symbol, false);
        if (shifted) Key(XK_Shift_L, false);
    }

    X11Host Host;
    ComponentPtr<TForm> Form{new TForm(nullptr)};
};
