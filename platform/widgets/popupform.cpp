/*
 * Builds a hidden popup form that is never the main form. The form is placed on the screen before
 * it is shown, and it hides when deactivated if HideOnDeactivate is set.
 */
#include "platform/widgets/popupform.h"

#include "platform/classes/typeinfo.h"
#include "platform/graphics/screen.h"
#include "platform/widgets/state.h"

namespace {

const TClassInfo* const popupFormClass = RegisterClass<TPopupForm, TForm>();

}  // namespace

TPopupForm::TPopupForm(TComponent* AOwner) : TForm(AOwner) {
    SetVisible(false);
    // A popup never stands for the program: closing it must not end the application.
    if (State().MainForm == this) State().MainForm = nullptr;
    OnDeactivate = TNotifyEvent(this, &TPopupForm::Deactivated);
}

TPoint TPopupForm::PopupPlace(TPoint P, int AboveY) const {
    if (Screen().Width() < Width() + P.X) P.X = Screen().Width() - Width();
    // Example: on a screen 768 high, a popup 200 high at Y 700 would end at 900, so its top moves
    // to AboveY - 200. The horizontal test pulls X left to end at the right edge in the same way.
    if (Screen().Height() < Height() + P.Y) P.Y = AboveY - Height();
    return P;
}

void TPopupForm::Popup(TPoint P, int AboveY) {
    const TPoint place = PopupPlace(P, AboveY);
    SetBounds(place.X, place.Y, Width(), Height());
    Show();
}

void TPopupForm::Deactivated(TObject*) {
    if (FHideOnDeactivate) Hide();
}
