/*
 * Implements TControl's geometry, parent link, inherited colour and font, z-order and mouse
 * events, and registers the properties a stream stores. Every change to Left, Top, Width or Height
 * ends in SetBounds, which repaints, tells WidgetHost, fires Resize and asks an aligned control's
 * parent to realign. Colour and font follow the parent through ParentColorChanged and
 * ParentFontChanged. While a parent's font is being copied in, FAdoptingFont is set, so the font's
 * change callback can tell that copy apart from a direct edit. Repaints are only requests through
 * Invalidate, which needs a parent and a visible control.
 */
#include "platform/widgets/control.h"

#include <algorithm>

#include "platform/classes/typeinfo.h"
#include "platform/rtl/exceptions.h"
#include "platform/widgets/form.h"
#include "platform/widgets/hostimpl.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/state.h"
#include "platform/widgets/wincontrol.h"

namespace {

const TClassInfo* const controlClass = RegisterClass<TControl, TComponent>([](auto& c) {
    c.Property("Left", &TControl::Left, &TControl::SetLeft);
    c.Property("Top", &TControl::Top, &TControl::SetTop);
    c.Property("Width", &TControl::Width, &TControl::SetWidth);
    c.Property("Height", &TControl::Height, &TControl::SetHeight);
    // Stored predicates keep inherited values out of the stream: Parent is written only when set,
    // and Color and Font only when they no longer follow the parent.
    c.Property("Parent", &TControl::Parent, &TControl::SetParent).Stored([](const TControl& o) {
        return o.Parent() != nullptr;
    });
    c.Enum("Align", &TControl::Align, &TControl::SetAlign,
           {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"})
        .Default(alNone);
    c.Property("Color", &TControl::Color, &TControl::SetColor).Stored([](const TControl& o) {
        return !o.ParentColor();
    });
    c.Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(true);
    c.Object("Font", &TControl::Font).Stored([](const TControl& o) { return !o.ParentFont(); });
    c.Property("ParentFont", &TControl::ParentFont, &TControl::SetParentFont).Default(true);
    c.Property("Visible", &TControl::Visible, &TControl::SetVisible).Default(true);
    c.Property("Enabled", &TControl::Enabled, &TControl::SetEnabled).Default(true);
    c.Property("Cursor", &TControl::Cursor, &TControl::SetCursor).Default(crDefault);
    c.Property("Hint", &TControl::Hint, &TControl::SetHint).Default("");
    c.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Default(false);
    c.Event("OnClick", &TControl::OnClick);
    c.Event("OnDblClick", &TControl::OnDblClick);
    c.Event("OnMouseDown", &TControl::OnMouseDown);
    c.Event("OnMouseMove", &TControl::OnMouseMove);
    c.Event("OnMouseUp", &TControl::OnMouseUp);
});

}  // namespace

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
    // Any edit made through Font() reaches FontObjectChanged, which detaches the control from its
    // parent's font unless that font is being adopted.
    FFont->OnChange = TNotifyEvent(this, &TControl::FontObjectChanged);
}

TControl::~TControl() {
    // Called first so that IsDestroying holds for everything below, and Invalidate ignores any
    // repaint request raised while the control leaves its parent.
    Destroying();
    ForgetControl(this);
    if (FParent != nullptr) FParent->RemoveControl(this);
    // The font member outlives this body, so its callback is cleared to keep it from reaching a
    // half-destroyed control.
    FFont->OnChange = nullptr;
}

void TControl::SetParent(TWinControl* AParent) {
    if (AParent == FParent) return;
    // Rejects cycles: a parent that is this control or lies inside it would make the parent chain
    // loop.
    if (AParent != nullptr && IsSameOrInside(AParent, this))
        throw EInvalidOperation("A control cannot have itself or a child as its parent");
    if (FParent != nullptr) {
        ReleaseControl(this);
        FParent->RemoveControl(this);
    }
    if (AParent != nullptr) AParent->InsertControl(this);
    // Colour and font first: a window created for the new parent starts with them.
    ParentColorChanged();
    ParentFontChanged();
    // Runs after the colour and font are adopted; the following Invalidate does nothing when the
    // control was only detached.
    WidgetHost::ParentChanged(this);
    Invalidate();
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // Example: SetWidth(-5) on a 10x10 control becomes SetBounds(L, T, 0, 10), so resized is true
    // and Resize fires.
    AWidth = std::max(AWidth, 0);
    AHeight = std::max(AHeight, 0);
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
    const bool resized = AWidth != FWidth || AHeight != FHeight;
    // A graphic control repaints its old and new place in the parent; a window keeps its picture
    // when it moves and gets a new one only when its size changes.
    auto* window = dynamic_cast<TWinControl*>(this);
    // Called non-virtually so only the parent area is marked. The old rectangle is marked before
    // the fields change and the new one after.
    if (window == nullptr) TControl::Invalidate();
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    if (window == nullptr) TControl::Invalidate();
    // A window that only moves gets no SizeChanged and no Resize; only the two notices below run.
    if (window != nullptr && resized) WidgetHost::SizeChanged(window);
    WidgetHost::BindOutsidePaint(this);
    WidgetHost::TopLevelChanged(this);
    if (resized) Resize();
    // Any change to the bounds of an aligned control asks the parent to lay its children out
    // again.
    if (FAlign != alNone) RequestParentAlign();
}

TPoint TControl::ClientOrigin() const {
    // Adds each ancestor's Left/Top; the top-level form's are screen coordinates. Example: a
    // button at (10,20) in a panel at (5,5) on a form at (100,200) gives (115,225).
    TPoint origin{FLeft, FTop};
    for (const TControl* p = FParent; p != nullptr; p = p->FParent) {
        origin.X += p->FLeft;
        origin.Y += p->FTop;
    }
    return origin;
}

TPoint TControl::ClientToScreen(TPoint Point) const {
    const TPoint origin = ClientOrigin();
    return {Point.X + origin.X, Point.Y + origin.Y};
}

TPoint TControl::ScreenToClient(TPoint Point) const {
    const TPoint origin = ClientOrigin();
    return {Point.X - origin.X, Point.Y - origin.Y};
}

void TControl::SetVisible(bool Value) {
    if (Value == FVisible) return;
    if (!Value) Invalidate();  // while still visible, so the parent repaints the place
    FVisible = Value;
    VisibleChanged();
}

bool TControl::IsVisibleInParents() const {
    // Checks the control's own flag and every ancestor's flag; any one hidden gives false.
    for (const TControl* c = this; c != nullptr; c = c->FParent)
        if (!c->FVisible) return false;
    return true;
}

void TControl::SetEnabled(bool Value) {
    if (Value == FEnabled) return;
    FEnabled = Value;
    EnabledChanged();
}

void TControl::SetColor(TColor Value) {
    // Cleared even when the value is unchanged, so assigning the current colour still stops the
    // control following its parent.
    FParentColor = false;
    if (Value == FColor) return;
    FColor = Value;
    ColorChanged();
}

void TControl::SetParentColor(bool Value) {
    if (Value == FParentColor) return;
    FParentColor = Value;
    ParentColorChanged();
}

void TControl::SetFont(const TFont* Value) {
    FParentFont = false;
    FFont->Assign(Value);
}

void TControl::SetParentFont(bool Value) {
    if (Value == FParentFont) return;
    FParentFont = Value;
    ParentFontChanged();
}

void TControl::FontObjectChanged(TObject*) {
    // A direct font edit detaches the control from the parent's font; a copy made by
    // ParentFontChanged does not.
    if (!FAdoptingFont) FParentFont = false;
    FontChanged();
}

void TControl::ParentColorChanged() {
    // Returns early when the control does not follow its parent, has no parent, or already has the
    // parent's colour, so ColorChanged is not called for nothing.
    if (!FParentColor || FParent == nullptr || FParent->FColor == FColor) return;
    FColor = FParent->FColor;
    ColorChanged();
}

void TControl::ParentFontChanged() {
    if (!FParentFont || FParent == nullptr) return;
    // Set around the copy so FontObjectChanged keeps ParentFont true. It is reset on both paths so
    // that later edits still detach.
    FAdoptingFont = true;
    try {
        FFont->Assign(FParent->Font());
    } catch (...) {
        FAdoptingFont = false;
        throw;
    }
    FAdoptingFont = false;
}

void TControl::SetText(const std::string& Value) {
    if (Value == FText) return;
    FText = Value;
    WidgetHost::TopLevelChanged(this);
    TextChanged();
}

void TControl::SetAutoSize(bool Value) {
    if (Value == FAutoSize) return;
    FAutoSize = Value;
    // Only switching AutoSize on refits the control; switching it off keeps the current bounds.
    if (Value) AdjustSize();
}

void TControl::SetAlign(TAlign Value) {
    if (Value == FAlign) return;
    FAlign = Value;
    RequestParentAlign();
}

void TControl::RequestParentAlign() {
    // Without a parent an alignment change does nothing until the control is inserted somewhere.
    if (FParent != nullptr) FParent->Realign();
}

void TControl::Invalidate() {
    if (IsDestroying() || FParent == nullptr || !FVisible) return;
    // BoundsRect is in the parent's client coordinates, so the mark is made on the parent's area.
    WidgetHost::InvalidateRect(FParent, BoundsRect());
}

void TControl::Update() {
    if (FParent != nullptr) FParent->Update();
}

void TControl::BringToFront() {
    if (FParent == nullptr) return;
    // FControls order is the z-order: HitTest scans it from the back, so the last entry is hit
    // first.
    auto& siblings = FParent->FControls;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    siblings.push_back(this);
    Invalidate();
}

void TControl::SendToBack() {
    if (FParent == nullptr) return;
    auto& siblings = FParent->FControls;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    siblings.insert(siblings.begin(), this);
    Invalidate();
}

// Each input handler fires its event only when a handler is assigned.
void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
    if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::FontChanged() { Invalidate(); }

void TControl::ColorChanged() { Invalidate(); }

void TControl::TextChanged() { Invalidate(); }

void TControl::VisibleChanged() {
    // A hidden control is released first, then its old place is repainted, and an aligned sibling
    // layout is redone without it.
    if (!FVisible) ReleaseControl(this);
    Invalidate();
    if (FAlign != alNone) RequestParentAlign();
}

void TControl::EnabledChanged() {
    if (!FEnabled) ReleaseControl(this);
    Invalidate();
}

void TControl::Resize() {
    if (OnResize) OnResize(this);
}

void TControl::SetPopupMenu(TPopupMenu* Value) {
    if (Value == FPopupMenu) return;
    if (FPopupMenu != nullptr) FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = Value;
    // With a free notification, Notification clears FPopupMenu when the menu is destroyed, so the
    // pointer never outlives the menu.
    if (Value != nullptr) Value->FreeNotification(this);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

void TControl::DoContextPopup(TPoint MousePos, bool& Handled) {
    if (OnContextPopup) OnContextPopup(this, MousePos, Handled);
    // A handler that sets Handled, or a control without a menu, stops here.
    if (Handled || FPopupMenu == nullptr) return;
    Handled = true;
    FPopupMenu->SetPopupComponent(this);
    // MousePos is in client coordinates; Popup takes screen coordinates.
    const TPoint screen = ClientToScreen(MousePos);
    FPopupMenu->Popup(screen.X, screen.Y);
}
