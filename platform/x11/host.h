#pragma once
// The X11 host: forms in real windows on an X display. Create one at start-up (before or after the
// forms) and keep it while the program runs; it installs itself as the window system and puts the
// headless one back when it goes.
//
// Each top-level window of the widget layer maps to an X window at the form's screen bounds (a
// popup form to an override-redirect window the window manager leaves alone). What the windows
// paint into their backing surfaces is copied to the X windows whole, so the window shows exactly
// the picture the headless host composes. X input becomes the layer's own mouse, key, char, focus
// and size messages; a modal form runs a nested loop, and the text clipboard is the CLIPBOARD
// selection shared with other programs.
//
// A display that goes away ends the program: the message "The connection to the X display ... was
// lost" on standard error and exit status 1, never a hang.

#include <memory>
#include <string>

#include "platform/rtl/exceptions.h"
#include "platform/widgets/windowsystem.h"

struct _XDisplay;
class TWinControl;

// The display cannot be opened or does not offer what the host needs.
class EX11Error : public Exception {
public:
    using Exception::Exception;
};

class X11Host : public WindowSystem {
public:
    // Connects to DisplayName (empty: $DISPLAY); raises EX11Error when that fails.
    explicit X11Host(const std::string& DisplayName = "");
    ~X11Host() override;

    _XDisplay* XDisplay() const;
    // The X window of a top-level window, or 0 when it has none (yet).
    unsigned long XWindowOf(const TWinControl* Window) const;

    void WindowCreated(TWinControl* Window) override;
    void WindowDestroyed(TWinControl* Window) override;
    void WindowChanged(TWinControl* Window) override;
    void WindowPainted(TWinControl* Window) override;
    bool HasOutsideEvents() const override { return true; }
    bool DeliverEvents(std::int64_t Milliseconds) override;
    void Present() override;
    TModalResult RunModal(TForm* Form) override;
    TModalResult MessageBox(const DialogRequest& Request) override;
    void ClipboardTextChanged(const std::optional<std::string>& Text) override;
    std::optional<std::string> OutsideClipboardText() override;

    struct Connection;

private:
    std::unique_ptr<Connection> FConnection;
};
