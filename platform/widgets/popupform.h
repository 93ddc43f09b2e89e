#pragma once
// TPopupForm: a borderless top-level window that stays on top of the other forms, for drop-down
// lists, palettes and menus. Popup shows it at a screen point, kept on the screen: moved left to end
// at the right screen edge, and opened above AboveY when it would reach past the bottom. A popup
// with HideOnDeactivate set hides itself when another form becomes active.

#include "platform/widgets/form.h"

class TPopupForm : public TForm {
public:
    explicit TPopupForm(TComponent* AOwner);

    bool StayOnTop() const { return FStayOnTop; }
    void SetStayOnTop(bool Value) { FStayOnTop = Value; }
    bool HideOnDeactivate() const { return FHideOnDeactivate; }
    void SetHideOnDeactivate(bool Value) { FHideOnDeactivate = Value; }

    // Shows the window with its top-left corner at the screen point P; when the window would reach
    // below the screen, its bottom goes to AboveY instead.
    void Popup(TPoint P, int AboveY);
    // Where Popup would put the window.
    TPoint PopupPlace(TPoint P, int AboveY) const;

private:
    void Deactivated(TObject* Sender);

    bool FStayOnTop = true;
    bool FHideOnDeactivate = false;
};
