#pragma once
// TControl: a component with a place on the screen. It sits inside a parent windowed control
// (TWinControl) at Left/Top in the parent's client coordinates, shows a text, a colour and a font
// that it can take from its parent, and receives the mouse.
//
// Geometry: every setter of Left, Top, Width and Height goes through the virtual SetBounds. A
// headless control has no border: its client area is its whole extent, ClientRect is
// (0, 0, Width, Height). A top-level form's Left/Top are screen coordinates.
//
// Parent and owner are separate: the owner destroys the control, the parent shows it. A control
// that is destroyed leaves its parent; a windowed control that is destroyed first lets go of its
// children (they lose their parent, see TWinControl). The parent stays set while the removal notices
// of a Free() go out, so a receiver can still ask "is this removed control one of mine?".
//
// Colour and font follow the parent while ParentColor / ParentFont are set (the default);
// assigning a colour or a font (or changing the font object) breaks the link, and a parent's
// change reaches the children that still follow it. Each change runs a virtual notice
// (ColorChanged, FontChanged, TextChanged, VisibleChanged, EnabledChanged) that subclasses extend.
//
// Painting is deferred: Invalidate marks the control's area for the next paint of its window
// (Application()->ProcessMessages); it does nothing before the control has a host window or while
// it is being destroyed.

#include <memory>
#include <string>

#include "platform/classes/component.h"
#include "platform/graphics/color.h"
#include "platform/graphics/font.h"
#include "platform/rtl/delegate.h"
#include "platform/rtl/enumset.h"
#include "platform/rtl/geometry.h"
#include "platform/widgets/cursor.h"
#include "platform/widgets/input.h"

class TWinControl;
class TPopupMenu;
class WidgetHost;

// Handled := true keeps the control's PopupMenu from showing. MousePos is in client coordinates.
using TContextPopupEvent = TDelegate<void(TObject* Sender, TPoint MousePos, bool& Handled)>;

// How a text lines up in its box.
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };

// csOpaque: the control covers its bounds completely (a parent need not show through).
// csClickEvents: a left button released over the control is a Click.
// csCaptureMouse: the control keeps the mouse from a button press to the release.
enum TControlStyleItem { csAcceptsControls, csCaptureMouse, csClickEvents, csOpaque, csDoubleClicks };
using TControlStyle = EnumSet<TControlStyleItem>;

class TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    TWinControl* Parent() const { return FParent; }
    // Moves the control into AParent's children (on top of them), or out of any parent with nullptr.
    // Raises EInvalidOperation when AParent is the control itself or one of its children.
    virtual void SetParent(TWinControl* AParent);

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
    void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
    void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
    void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }
    // The one place where the bounds change. A negative width or height is taken as 0.
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    TRect BoundsRect() const { return {FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }
    void SetBoundsRect(const TRect& Value) { SetBounds(Value.Left, Value.Top, Value.Width(), Value.Height()); }

    virtual TRect ClientRect() const { return {0, 0, FWidth, FHeight}; }
    int ClientWidth() const { return ClientRect().Width(); }
    int ClientHeight() const { return ClientRect().Height(); }
    void SetClientWidth(int Value) { SetWidth(Value); }
    void SetClientHeight(int Value) { SetHeight(Value); }
    // Screen position of the client area's top-left corner.
    TPoint ClientOrigin() const;
    TPoint ClientToScreen(TPoint Point) const;
    TPoint ScreenToClient(TPoint Point) const;

    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible, and so is every parent up to the top (which need not be shown itself).
    bool IsVisibleInParents() const;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool Value);

    TFont* Font() const { return FFont.get(); }
    // Copies Value into the control's font; the control then no longer follows its parent's font.
    void SetFont(const TFont* Value);
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool Value);

    // The control's text in UTF-8; Caption is the same text under the name labels and forms use.
    const std::string& Text() const { return FText; }
    void SetText(const std::string& Value);
    const std::string& Caption() const { return FText; }
    void SetCaption(const std::string& Value) { SetText(Value); }

    bool AutoSize() const { return FAutoSize; }
    virtual void SetAutoSize(bool Value);

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign Value);

    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor Value) { FCursor = Value; }
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& Value) { FHint = Value; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value) { FShowHint = Value; }

    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle Value) { FControlStyle = Value; }

    // Marks the control's area for the next paint of its window.
    virtual void Invalidate();
    // Paints what is marked in the control's window now.
    virtual void Update();
    void Repaint() {
        Invalidate();
        Update();
    }
    void Refresh() { Repaint(); }

    // Z-order among the siblings: last painted and first hit, or first painted and last hit.
    void BringToFront();
    void SendToBack();

    // The menu shown when the right button is released over the control.
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* Value);
    TContextPopupEvent OnContextPopup;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnResize;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;

protected:
    // Input handlers; the base fires the matching event. X and Y are client coordinates.
    virtual void Click();
    virtual void DblClick();
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    // The right button was released at MousePos: fires OnContextPopup, then shows PopupMenu at the
    // mouse unless a handler set Handled.
    virtual void DoContextPopup(TPoint MousePos, bool& Handled);
    void Notification(TComponent* AComponent, TOperation Operation) override;

    // Change notices. The base repaints the control (FontChanged and ColorChanged also pass the
    // change on to the children that follow the parent).
    virtual void FontChanged();
    virtual void ColorChanged();
    virtual void TextChanged();
    virtual void VisibleChanged();
    virtual void EnabledChanged();
    // The size changed: fires OnResize.
    virtual void Resize();
    // Called when AutoSize is switched on; an auto-sizing control fits its bounds to its content.
    virtual void AdjustSize() {}

    // The parent's colour or font changed, or the control has a new parent: follow it when
    // ParentColor / ParentFont is set.
    void ParentColorChanged();
    void ParentFontChanged();

    // True from the start of a Free() or delete; the control then ignores repaint requests.
    bool IsDestroying() const { return ComponentState().Contains(csDestroying); }

private:
    friend class TWinControl;
    friend class TForm;
    friend class WidgetHost;
    void FontObjectChanged(TObject* Sender);
    void RequestParentAlign();

    TWinControl* FParent = nullptr;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    bool FVisible = true;
    bool FEnabled = true;
    TColor FColor = clWindow;
    bool FParentColor = true;
    std::unique_ptr<TFont> FFont = std::make_unique<TFont>();
    bool FParentFont = true;
    bool FAdoptingFont = false;  // a parent's font is being copied in: keeps ParentFont set
    std::string FText;
    bool FAutoSize = false;
    TAlign FAlign = alNone;
    TCursor FCursor = crDefault;
    std::string FHint;
    bool FShowHint = false;
    TControlStyle FControlStyle{csCaptureMouse, csClickEvents, csDoubleClicks};
    TPopupMenu* FPopupMenu = nullptr;
};
