/*
 * Top-level forms kept in a shared WidgetState holding the list of forms, the main form, the
 * active form and an activation order with the most recent form last. Show and Hide change
 * Visible, and VisibleChanged (or Loaded, for forms read from a file) runs ShowOrHide, which
 * places the form, creates its window, activates it and focuses its ActiveControl, or undoes
 * these. Activate and Deactivate keep the order so that hiding or destroying the active form hands
 * activation back to the one before. Close asks CloseQuery and OnClose and ends the application
 * when the main form, or with no main form the last shown form, closes. ShowModal runs the modal
 * hook and tolerates the form being freed during it.
 */
#include "platform/widgets/form.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/classes/application.h"
#include "platform/classes/typeinfo.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/fonts.h"
#include "platform/graphics/metafile.h"
#include "platform/graphics/pngfile.h"
#include "platform/graphics/screen.h"
#include "platform/rtl/exceptions.h"
#include "platform/widgets/host.h"
#include "platform/widgets/hostimpl.h"
#include "platform/widgets/state.h"

namespace {

const TClassInfo* const formClass = RegisterClass<TForm, TCustomControl>([](auto& c) {
    c.Property("Caption", &TForm::Caption, &TForm::SetCaption).Default("");
    c.Enum("WindowState", &TForm::WindowState, &TForm::SetWindowState, {"wsNormal", "wsMinimized", "wsMaximized"})
        .Default(wsNormal);
    c.Enum("Position", &TForm::Position, &TForm::SetPosition,
           {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly", "poScreenCenter", "poDesktopCenter",
            "poMainFormCenter", "poOwnerFormCenter"})
        .Default(poDesigned);
    c.Property("KeyPreview", &TForm::KeyPreview, &TForm::SetKeyPreview).Default(false);
    c.Property("ActiveControl", &TForm::ActiveControl, &TForm::SetActiveControl);
    c.Event("OnShow", &TForm::OnShow);
    c.Event("OnHide", &TForm::OnHide);
    c.Event("OnActivate", &TForm::OnActivate);
    c.Event("OnDeactivate", &TForm::OnDeactivate);
    c.Event("OnPaint", &TForm::OnPaint);
    c.Event("OnClose", &TForm::OnClose);
    c.Event("OnCloseQuery", &TForm::OnCloseQuery);
});

void Notify(const TNotifyEvent& event, TObject* sender) {
    // An unassigned event is skipped.
    if (event) event(sender);
}

// Makes form the active one (most recent in the activation order).
void Activate(TForm* form) {
    WidgetState& s = State();
    TForm* old = s.ActiveForm;
    // The form moves to the end even when it is already active, keeping the order by recency. The
    // old form's OnDeactivate fires before the new one's OnActivate, and neither fires when the
    // form was already active.
    std::erase(s.ActivationOrder, form);
    s.ActivationOrder.push_back(form);
    if (old == form) return;
    s.ActiveForm = form;
    if (old != nullptr) Notify(old->OnDeactivate, old);
    Notify(form->OnActivate, form);
}

// Takes a hidden or destroyed form out of the activation order; the previous one becomes active.
void Deactivate(TForm* form, bool notify) {
    WidgetState& s = State();
    std::erase(s.ActivationOrder, form);
    // Removing a form that is not active fires no event.
    if (s.ActiveForm != form) return;
    s.ActiveForm = s.ActivationOrder.empty() ? nullptr : s.ActivationOrder.back();
    // The destructor passes false, so the dying form's OnDeactivate does not run, but the next
    // form's OnActivate still does.
    if (notify) Notify(form->OnDeactivate, form);
    if (s.ActiveForm != nullptr) Notify(s.ActiveForm->OnActivate, s.ActiveForm);
}

// A form a user can close: top level and not a popup.
bool ShownWindow(const TForm* form) { return form->Visible() && form->Parent() == nullptr && !form->PopupWindow(); }

// Without a main form the program lives as long as one of its forms is shown. The check waits for
// the queue, so that a handler which closes one form and shows the next keeps the program running.
void EndWhenNoFormIsShown() {
    Application()->PostMessage([] {
        const std::vector<TForm*>& forms = State().Forms;
        // Child forms and popup windows do not count as shown forms.
        if (State().MainForm == nullptr && std::none_of(forms.begin(), forms.end(), ShownWindow))
            Application()->Terminate();
    });
}

// Forms the Application still owns at exit go before the graphics layer's font caches: build them
// first, then register the cleanup (exit handlers run before the destructors of statics built
// earlier).
void FreeApplicationFormsFirstAtExit() {
    // The initializer runs only once, for the first form the Application owns.
    static const bool registered = [] {
        PrepareFonts();
        std::atexit([] { Application()->DestroyComponents(); });
        return true;
    }();
    (void)registered;
}

}  // namespace

TForm* GetParentForm(const TControl* Control) {
    // Returns the first form met walking up the parents, Control itself included.
    for (const TControl* c = Control; c != nullptr; c = c->Parent())
        if (auto* form = dynamic_cast<const TForm*>(c)) return const_cast<TForm*>(form);
    return nullptr;
}

TForm::TForm(TComponent* AOwner) : TCustomControl(AOwner) {
    // Set directly, so creating the form runs no show logic. It stays hidden until Show or Loaded.
    FVisible = false;
    SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls, csOpaque});
    SetColor(clBtnFace);
    SetBounds(0, 0, 320, 240);
    WidgetState& s = State();
    s.Forms.push_back(this);
    // Only forms the Application owns can become the main form, and the first one created does.
    if (AOwner != Application()) return;
    if (s.MainForm == nullptr) s.MainForm = this;
    FreeApplicationFormsFirstAtExit();
}

TForm::~TForm() {
    Destroying();
    WidgetState& s = State();
    std::erase(s.Forms, this);
    Deactivate(this, false);
    // Once the main form goes, closing the others falls back to EndWhenNoFormIsShown.
    if (s.MainForm == this) s.MainForm = nullptr;
    FActiveControl = nullptr;
}

void TForm::Show() {
    SetVisible(true);
    // Calling this again is harmless: Activate returns without events when the form is already
    // active.
    if (Parent() == nullptr) Activate(this);
}

void TForm::Hide() { SetVisible(false); }

void TForm::VisibleChanged() {
    TCustomControl::VisibleChanged();
    if (Parent() != nullptr) return;  // placed inside another control: an ordinary child
    // While loading, Loaded shows the form after all its properties are read.
    if (ComponentState().Contains(csLoading)) return;
    ShowOrHide();
}

void TForm::Loaded() {
    TCustomControl::Loaded();
    if (Visible() && Parent() == nullptr) ShowOrHide();
}

void TForm::ShowOrHide() {
    // The active control has the focus exactly while its form is the active one.
    if (Visible()) {
        PlaceOnShow();
        HandleNeeded();
        // Read before Activate so focus enters the ActiveControl only when the form becomes
        // active.
        const bool wasActive = Active();
        Activate(this);
        if (!wasActive && FActiveControl != nullptr) WidgetHost::Enter(FActiveControl);
        DoShow();
    } else {
        DoHide();
        // Focus leaves while the form still counts as active, after OnHide and before Deactivate.
        if (Active() && FActiveControl != nullptr) WidgetHost::Exit(FActiveControl);
        Deactivate(this, true);
    }
}

void TForm::DoShow() { Notify(OnShow, this); }

void TForm::DoHide() { Notify(OnHide, this); }

void TForm::PlaceOnShow() {
    // Placement happens on the first show only, so later moves by the user or code stick.
    if (FPlaced) return;
    FPlaced = true;
    const TControl* around = nullptr;
    if (FPosition == poMainFormCenter && State().MainForm != this) around = State().MainForm;
    if (FPosition == poOwnerFormCenter) around = dynamic_cast<const TForm*>(Owner());
    // The main-form position has no reference for the main form itself, and the owner position has
    // none when the owner is not a form; both then centre on the screen. Example: screen 1024×768
    // with a 320×240 form gives left 352 and top 264.
    if (around != nullptr) {
        SetBounds(around->Left() + (around->Width() - Width()) / 2, around->Top() + (around->Height() - Height()) / 2,
                  Width(), Height());
    } else if (FPosition == poScreenCenter || FPosition == poDesktopCenter || FPosition == poMainFormCenter ||
               FPosition == poOwnerFormCenter) {
        SetBounds((Screen().Width() - Width()) / 2, (Screen().Height() - Height()) / 2, Width(), Height());
    }
}

bool TForm::Active() const { return State().ActiveForm == this; }

void TForm::SetActiveControl(TWinControl* Value) {
    if (Value == FActiveControl) return;
    if (Value != nullptr && (Value == this || GetParentForm(Value) != this))
        throw EInvalidOperation("Invalid active control");
    if (Value != nullptr && Visible() && !Value->CanFocus())
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    TWinControl* old = FActiveControl;
    FActiveControl = Value;
    // An inactive or loading form only stores the control; ShowOrHide focuses it when the form
    // becomes active.
    if (!Active() || ComponentState().Contains(csLoading)) return;
    if (old != nullptr) WidgetHost::Exit(old);
    // Checked again because Exit(old) can run handlers that change FActiveControl.
    if (Value != nullptr && FActiveControl == Value) WidgetHost::Enter(Value);
}

TModalResult TForm::ShowModal() {
    if (Visible()) throw EInvalidOperation("Cannot make a visible window modal");
    FModal = true;
    FModalResult = mrNone;
    // The watch tells whether a handler freed the form during the modal run. If it did, nothing on
    // it is touched afterwards.
    AliveWatch watch;
    watch.Watch(this);
    TModalResult result = mrCancel;
    try {
        Show();
        result = RunModalHook(this);
    } catch (...) {
        // On an exception a living form leaves the modal state and is hidden before the exception
        // goes on.
        if (watch.Alive(this)) {
            FModal = false;
            Hide();
        }
        throw;
    }
    if (!watch.Alive(this)) return result;
    FModalResult = result;
    FModal = false;
    Hide();
    return result;
}

bool TForm::CloseQuery() {
    bool canClose = true;
    // The close is allowed unless a handler clears canClose.
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TForm::Close() {
    if (!CloseQuery()) return;
    // A modal form stays shown; ShowModal hides it once the hook returns.
    if (FModal) {
        FModalResult = mrCancel;
        return;
    }
    TCloseAction action = caHide;
    if (OnClose) OnClose(this, action);
    if (action == caNone) return;
    // Terminate does not stop the rest: the form is still hidden, freed or minimized below.
    if (State().MainForm == this) Application()->Terminate();
    if (State().MainForm == nullptr && !PopupWindow()) EndWhenNoFormIsShown();
    switch (action) {
        case caMinimize: SetWindowState(wsMinimized); break;
        case caFree:
            Hide();
            // The form is hidden now and freed later from the queue, so the handler that called
            // Close can return first.
            Application()->PostMessage([this] { Free(); }, this);
            break;
        default: Hide(); break;
    }
}

void TForm::SetWindowState(TWindowState Value) {
    if (Value == FWindowState) return;
    // Bounds are saved only when leaving wsNormal, so going from maximized to minimized keeps the
    // normal bounds. Minimizing leaves the bounds as they are.
    if (FWindowState == wsNormal) FRestoredBounds = BoundsRect();
    FWindowState = Value;
    if (Value == wsMaximized) SetBounds(0, 0, Screen().Width(), Screen().Height());
    if (Value == wsNormal) SetBoundsRect(FRestoredBounds);
}

void TForm::Paint() { Notify(OnPaint, this); }

void TForm::SaveToPng(const std::string& FileName) {
    SurfacePtr image = WindowPicture(this);
    // The last argument is the message used when the file cannot be written.
    SavePngFile(image.get(), FileName, Format("Cannot write the picture file %s", {FileName}));
}

void TForm::RenderToMetafile(TMetafile* AMetafile) {
    AMetafile->SetWidth(Width());
    AMetafile->SetHeight(Height());
    TMetafileCanvas canvas(AMetafile);
    PaintTo(&canvas, 0, 0);
}

TColor TForm::PixelAt(int X, int Y) { return WindowPixel(this, X, Y); }
