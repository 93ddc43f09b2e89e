#pragma once
// The window system under the widget layer. The base class is the headless one: windows are only
// backing surfaces, input comes through the Simulate... calls, dialogs ask the dialog hook and the
// clipboard stays in the process. A host for a real display derives from it and installs itself
// for its lifetime; the widget layer tells it about its top-level windows and asks it for outside
// events, so nothing above the platform layer knows which host runs.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/widgets/dialogs.h"

class TForm;
class TWinControl;

class WindowSystem {
public:
    WindowSystem() = default;
    virtual ~WindowSystem() = default;
    WindowSystem(const WindowSystem&) = delete;
    WindowSystem& operator=(const WindowSystem&) = delete;

    // A top-level window got its backing surface, or is about to lose it.
    virtual void WindowCreated(TWinControl*) {}
    virtual void WindowDestroyed(TWinControl*) {}
    // A top-level window's visibility, bounds or caption changed.
    virtual void WindowChanged(TWinControl*) {}
    // A window (top-level or child) has painted part of its surface.
    virtual void WindowPainted(TWinControl*) {}

    // Whether events come from outside the program (a display); the headless host has none, so its
    // message loop stops when nothing is queued or timed.
    virtual bool HasOutsideEvents() const { return false; }
    // Delivers the outside events that have arrived, waiting up to Milliseconds for the first one
    // (-1: as long as it takes). Returns whether any was delivered.
    virtual bool DeliverEvents(std::int64_t) { return false; }
    // Shows what the windows have painted since the last call.
    virtual void Present() {}

    // A modal form or a message box without a dialog hook: headless, they answer mrCancel at once.
    virtual TModalResult RunModal(TForm*) { return mrCancel; }
    virtual TModalResult MessageBox(const DialogRequest&) { return mrCancel; }

    // The text clipboard shared with other programs. The in-process clipboard tells the host what
    // it holds now (nullopt: no text); the host answers the text another program holds, or
    // nullopt when the in-process clipboard has the latest one.
    virtual void ClipboardTextChanged(const std::optional<std::string>&) {}
    virtual std::optional<std::string> OutsideClipboardText() { return std::nullopt; }
};

// The host now running; the headless one unless another is installed.
WindowSystem& CurrentWindowSystem();
// Installs System (nullptr: the headless host again). The caller keeps ownership.
void InstallWindowSystem(WindowSystem* System);
