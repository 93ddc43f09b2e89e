#pragma once
// TWinControl: a control with a window of its own. It holds child controls, can take the keyboard
// focus, and paints into a persistent backing surface of its client size.
//
// Windows are created lazily: the first time the control is needed on a host (its form is shown or
// rendered, or it joins a parent whose window exists while it is visible), CreateHandle runs the
// virtual CreateWnd, then creates the windows of its visible windowed children. A subclass's
// CreateWnd does its own work and calls the base, which allocates the window (HandleAllocated turns
// true there). RecreateWnd destroys and creates the window again, running CreateWnd again.
//
// Children: Controls(i) lists them in z-order (first painted first). A windowed control that is
// destroyed does not destroy the children it does not own: it removes them, and they lose their
// parent (their own SetParent runs, so a control that carries companions along can follow).
//
// Paint order in one window: the background is erased with Color (EraseBackground), then the
// control's own Paint (TCustomControl), then the graphic children in z-order, each with its origin
// at its corner and clipped to its bounds. Child windows paint into their own surfaces, which lie
// on top of the parent's: they clip the parent's drawing, also drawing done outside a paint.

#include <cairo.h>

#include <memory>
#include <vector>

#include "platform/widgets/control.h"

class TCanvas;
class WindowSurface;

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    int ControlCount() const { return static_cast<int>(FControls.size()); }
    // Child Index in z-order; EListError outside 0..ControlCount-1.
    TControl* Controls(int Index) const;
    // Whether Control is a child of this control, directly or further down.
    bool ContainsControl(const TControl* Control) const;

    // Realigning the children waits while the count is above 0; the last EnableAlign catches up.
    void DisableAlign() { ++FAlignDisabled; }
    void EnableAlign();
    bool AlignDisabled() const { return FAlignDisabled > 0; }
    // Arranges the aligned children (alTop, alBottom, alLeft, alRight, alClient) in the client area.
    void Realign();

    bool HandleAllocated() const { return FHandleAllocated; }
    // Creates the window (and the parents' windows first) if it does not exist yet.
    void HandleNeeded();
    // Destroys the window and creates it again when the parent has one (or it is a top-level one).
    void RecreateWnd();

    // Focus: the control can take it when it and all its parents are visible and enabled and its
    // form is shown. SetFocus raises EInvalidOperation "Cannot focus a disabled or invisible window"
    // otherwise.
    virtual bool CanFocus() const;
    virtual void SetFocus();
    bool Focused() const;
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool Value) { FTabStop = Value; }
    // The next (or previous) focusable child after CurControl in child order, wrapping around;
    // with CheckTabStop only those with TabStop. nullptr when there is none.
    TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop) const;
    // Moves the focus to FindNextControl's result.
    void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);

    // Draws the control and its visible children (graphic and windowed, in the paint order above)
    // on ACanvas with the control's top-left corner at logical (X, Y). Creates the window first.
    void PaintTo(TCanvas* ACanvas, int X, int Y);

    void Invalidate() override;
    void Update() override;

    // The dialog code (DLGC_ flags, input.h): which of the dialog keys the control keeps for itself.
    virtual int GetDlgCode() const { return 0; }
    // A dialog key that the focused control did not want, offered to this control and the windowed
    // controls inside it; true when one of them used it (a Cancel button takes Esc).
    virtual bool DialogKey(Word Key, TShiftState Shift);

    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

protected:
    // Allocates the window; overrides do their work and call it.
    virtual void CreateWnd();
    // Frees the window; overrides call it last.
    virtual void DestroyWnd();
    void CreateHandle();
    void DestroyHandle();

    // Fills the client area of the window with DC's brush, which the host has set to Color.
    // An override may change the brush first, or skip erasing.
    virtual void EraseBackground(TCanvas* DC);
    // Paints the control's own content on Surface within the device rectangle Clip; the base has
    // nothing to paint (TCustomControl binds its canvas and calls Paint).
    virtual void PaintWindow(cairo_surface_t* Surface, const TRect& Clip);

    // Keyboard handlers; the base fires the matching event.
    virtual void KeyDown(Word& Key, TShiftState Shift);
    virtual void KeyPress(char32_t& Key);
    virtual void KeyUp(Word& Key, TShiftState Shift);
    // A character typed with Alt held; a handler that uses it sets Key to 0.
    virtual void SysKeyPress(char32_t& Key) { (void)Key; }
    // The control got or lost the focus: fire OnEnter / OnExit.
    virtual void DoEnter();
    virtual void DoExit();

    // Lays out the aligned children in Rect (the client area).
    virtual void AlignControls(TControl* AControl, TRect& Rect);

    void FontChanged() override;
    void ColorChanged() override;
    void VisibleChanged() override;
    void Resize() override;

private:
    friend class TControl;
    friend class WidgetHost;
    void InsertControl(TControl* AControl);
    void RemoveControl(TControl* AControl);
    void ReleaseChildren();

    std::vector<TControl*> FControls;
    std::unique_ptr<WindowSurface> FWindow;
    bool FHandleAllocated = false;
    bool FCreatingHandle = false;
    int FAlignDisabled = 0;
    bool FAlignPending = false;
    bool FAligning = false;
    bool FTabStop = false;
};
