/*
 * Holds the single widget state and clears its references to controls that go away or lose input.
 * Both entry points drop mouse capture, hover and a pending click for anything inside the control.
 * ForgetControl also destroys a caret owned there and clears matching active controls in every
 * form. ReleaseControl calls Exit on the leaving control when its form was active.
 */
#include "platform/widgets/state.h"

#include <algorithm>

#include "platform/widgets/form.h"
#include "platform/widgets/hostimpl.h"

WidgetState& State() {
    static WidgetState* state = new WidgetState;
    return *state;
}

bool IsSameOrInside(const TControl* Control, const TControl* Ancestor) {
    // Walks up the Parent chain, so a null Control gives false.
    for (const TControl* c = Control; c != nullptr; c = c->Parent())
        if (c == Ancestor) return true;
    return false;
}

namespace {

void ReleaseMouse(TControl* Control) {
    WidgetState& s = State();
    if (IsSameOrInside(s.Capture, Control)) s.Capture = nullptr;
    if (IsSameOrInside(s.MouseControl, Control)) s.MouseControl = nullptr;
    if (IsSameOrInside(s.ClickPending, Control)) s.ClickPending = nullptr;
}

// The form whose active control lies inside Control, if any.
TForm* FormWithActiveControlIn(const TControl* Control) {
    for (TForm* form : State().Forms)
        if (form->ActiveControl() != nullptr && IsSameOrInside(form->ActiveControl(), Control)) return form;
    return nullptr;
}

}  // namespace

void ForgetControl(TControl* Control) {
    WidgetState& s = State();
    ReleaseMouse(Control);
    if (IsSameOrInside(s.Caret.Owner, Control)) DestroyCaret();
    for (TForm* form : s.Forms)
        if (form->ActiveControl() != nullptr && IsSameOrInside(form->ActiveControl(), Control))
            form->ForgetActiveControl();
}

void ReleaseControl(TControl* Control) {
    ReleaseMouse(Control);
    TForm* form = FormWithActiveControlIn(Control);
    if (form == nullptr || form == Control) return;  // a hidden form keeps its active control
    TWinControl* leaving = form->ActiveControl();
    const bool hadFocus = form->Active();
    form->ForgetActiveControl();
    // leaving is read before ForgetActiveControl clears it, and Exit runs only when the form held
    // focus.
    if (hadFocus) WidgetHost::Exit(leaving);
}
