#pragma once
// The widget layer's process-wide state, shared by its units only. It is created on first use and
// never destroyed, so forms that the Application frees at program exit still find it.

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/rtl/geometry.h"
#include "platform/widgets/beep.h"
#include "platform/widgets/caret.h"
#include "platform/widgets/cursor.h"
#include "platform/widgets/dialogs.h"

class TComponent;
class TControl;
class TForm;
class TTimer;
class TWinControl;

struct PostedMessage {
    std::function<void()> Run;
    TComponent* Target = nullptr;
};

struct WidgetState {
    // Forms in creation order; top-level windows with a backing surface, in creation order.
    std::vector<TForm*> Forms;
    std::vector<TWinControl*> TopLevelWindows;
    TForm* MainForm = nullptr;
    TForm* ActiveForm = nullptr;
    // Shown forms, most recently activated last (the next active one when a form hides).
    std::vector<TForm*> ActivationOrder;

    // Mouse: the capturing control, the control under the mouse, the screen point, the buttons held.
    TControl* Capture = nullptr;
    TControl* MouseControl = nullptr;
    TControl* ClickPending = nullptr;  // pressed the left button; a release over it is a Click
    TPoint MousePos;
    bool ButtonsHeld[3] = {false, false, false};
    TCursor ScreenCursor = crDefault;

    CaretInfo Caret;
    int CaretShowCount = 0;

    std::deque<PostedMessage> Messages;
    bool Terminated = false;

    std::vector<TTimer*> Timers;
    bool ManualClock = false;
    std::int64_t ManualNow = 0;
    std::uint64_t TimerSequence = 0;

    BeepHook Beep;
    DialogHook Dialog;
};

WidgetState& State();

// Forgets every reference the host holds to Control and to the controls inside it (capture, mouse,
// caret, focus and active controls). Called when a control is destroyed or leaves its parent.
void ForgetControl(TControl* Control);
// The control is hidden, disabled or leaves its parent: the mouse lets go of it and of the controls
// inside it, and a focus inside it leaves (with DoExit).
void ReleaseControl(TControl* Control);
// Whether Control is Ancestor or lies inside it.
bool IsSameOrInside(const TControl* Control, const TControl* Ancestor);
