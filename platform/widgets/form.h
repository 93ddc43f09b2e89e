#pragma once
// TForm: a top-level window owned (usually) by the Application. A form has no frame: its client
// area is its whole extent and Left/Top are screen coordinates. Showing a form creates its window
// (CreateWnd of it and its visible windowed children), makes it the active form and gives the
// keyboard focus to its ActiveControl. Every form is listed in Screen().Forms.
//
// The form's picture is its backing surface with the child windows' surfaces on top; SaveToPng
// paints what is pending and writes that picture, RenderToMetafile records PaintTo.

#include <string>

#include "platform/widgets/customcontrol.h"
#include "platform/widgets/dialogs.h"

class TMetafile;

enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TPosition {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};
enum TCloseAction { caNone, caHide, caFree, caMinimize };

using TCloseEvent = TDelegate<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = TDelegate<void(TObject* Sender, bool& CanClose)>;

class TForm : public TCustomControl {
public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    // Makes the form visible and active (Visible := true).
    void Show();
    void Hide();
    // Shows the form modally: asks the dialog hook (see dialogs.h), hides the form again and
    // returns the result; mrCancel without a hook. Raises EInvalidOperation "Cannot make a visible
    // window modal" for a form that is already visible.
    TModalResult ShowModal();
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult Value) { FModalResult = Value; }
    bool Modal() const { return FModal; }
    // Asks OnCloseQuery, then OnClose decides: hide (the default), free (later, from the message
    // queue), minimize or nothing. A modal form's Close sets ModalResult to mrCancel instead.
    // Closing the main form terminates the application; where there is none, closing the last
    // shown form does (once the messages queued so far have run). Hiding a form is not closing it.
    void Close();

    TWindowState WindowState() const { return FWindowState; }
    // wsMaximized covers the screen and wsNormal puts the earlier bounds back.
    void SetWindowState(TWindowState Value);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition Value) { FPosition = Value; }

    // The control that has (or gets, when the form becomes active) the keyboard focus. Raises
    // EInvalidOperation "Invalid active control" for a control outside the form.
    TWinControl* ActiveControl() const { return FActiveControl; }
    void SetActiveControl(TWinControl* Value);
    bool Active() const;
    bool KeyPreview() const { return FKeyPreview; }
    // A borderless window above the others that the window manager leaves alone (a drop-down list,
    // a palette); ordinary forms answer false.
    virtual bool PopupWindow() const { return false; }
    void SetKeyPreview(bool Value) { FKeyPreview = Value; }

    // Paints what is pending and writes the form's picture (with its child windows) to a PNG file.
    // Raises EInOutError when the file cannot be written, and then what was there stays.
    void SaveToPng(const std::string& FileName);
    // Records the form and its visible children with PaintTo into AMetafile (sized to the form).
    void RenderToMetafile(TMetafile* AMetafile);
    // The colour of the form's picture at a client point (paints what is pending first); -1 outside.
    TColor PixelAt(int X, int Y);

    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnPaint;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

protected:
    // Fires OnPaint.
    void Paint() override;
    void VisibleChanged() override;
    // A form read from a form file with Visible = True shows once the reading is done.
    void Loaded() override;
    virtual void DoShow();
    virtual void DoHide();
    virtual bool CloseQuery();

private:
    friend class WidgetHost;
    friend void ForgetControl(TControl* Control);
    friend void ReleaseControl(TControl* Control);
    void PlaceOnShow();
    void ShowOrHide();
    void ForgetActiveControl() { FActiveControl = nullptr; }

    TModalResult FModalResult = mrNone;
    bool FModal = false;
    TWindowState FWindowState = wsNormal;
    TRect FRestoredBounds;
    TPosition FPosition = poDesigned;
    TWinControl* FActiveControl = nullptr;
    bool FKeyPreview = false;
    bool FPlaced = false;
};

// The form a control sits on (its top parent when that is a form), or nullptr.
TForm* GetParentForm(const TControl* Control);
