/*
 * Implements a tool bar that keeps its buttons in FButtons, in the order they joined, and lines
 * them up from the left. The buttons draw themselves using the bar's image list and Flat setting.
 * A button joins or leaves the list only through its SetParent and its destructor, which call the
 * bar's private AddButton and RemoveButton; each change runs ArrangeButtons. A button linked to an
 * action is both a client of the action and a free-notification target, so changes to the action
 * are copied into the button's hint, image, enabled and down state, and a freed action is dropped.
 * The bar drops a freed image list in the same way.
 */
#include "platform/widgets/toolbar.h"

#include <algorithm>

#include "platform/classes/typeinfo.h"
#include "platform/rtl/exceptions.h"
#include "platform/widgets/imagelist.h"

namespace {

// TToolButton is registered without published properties.
const TClassInfo* const toolButtonClass = RegisterClass<TToolButton, TGraphicControl>();
const TClassInfo* const toolBarClass = RegisterClass<TToolBar, TCustomControl>([](auto& c) {
    c.Property("ButtonWidth", &TToolBar::ButtonWidth, &TToolBar::SetButtonWidth).Default(23);
    c.Property("ButtonHeight", &TToolBar::ButtonHeight, &TToolBar::SetButtonHeight).Default(22);
    c.Property("Flat", &TToolBar::Flat, &TToolBar::SetFlat).Default(false);
    c.Property("BorderWidth", &TToolBar::BorderWidth, &TToolBar::SetBorderWidth).Default(0);
});

// Width of an edge line: an etched groove of two pixels.
constexpr int EdgeWidth = 2;

// Buttons of either separator style cannot be clicked, draw no picture and keep their own width on
// the bar.
bool IsSeparator(TToolButtonStyle style) { return style == tbsSeparator || style == tbsDivider; }

}  // namespace

// The default size matches the bar's default ButtonWidth and ButtonHeight.
TToolButton::TToolButton(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(0, 0, 23, 22); }

TToolButton::~TToolButton() {
    Destroying();
    // Unlinking first removes this button from the action's clients, so the action no longer calls
    // ActionChanged on it.
    SetAction(nullptr);
    // RemoveButton skips rearranging when the bar itself is being destroyed.
    if (TToolBar* bar = Bar()) bar->RemoveButton(this);
}

TToolBar* TToolButton::Bar() const { return dynamic_cast<TToolBar*>(Parent()); }

void TToolButton::SetParent(TWinControl* AParent) {
    // The old bar is read before the base call changes the parent. Giving the button the bar it is
    // already on neither removes nor re-adds it, so it keeps its place.
    TToolBar* old = Bar();
    TGraphicControl::SetParent(AParent);
    if (old != nullptr && old != Bar()) old->RemoveButton(this);
    if (TToolBar* bar = Bar(); bar != nullptr && bar != old) bar->AddButton(this);
}

void TToolButton::SetStyle(TToolButtonStyle Value) {
    if (Value == FStyle) return;
    FStyle = Value;
    // The width of 8 survives arranging because separators keep their own width. A button switched
    // back to a normal style gets ButtonWidth from the bar.
    if (IsSeparator(Value)) SetWidth(8);
    if (TToolBar* bar = Bar()) bar->ArrangeButtons();
    Invalidate();
}

void TToolButton::SetImageIndex(int Value) {
    if (Value == FImageIndex) return;
    FImageIndex = Value;
    Invalidate();
}

void TToolButton::SetDown(bool Value) {
    if (Value == FDown) return;
    FDown = Value;
    Invalidate();
}

void TToolButton::SetAction(TAction* Value) {
    if (Value == FAction) return;
    if (FAction != nullptr) {
        FAction->RemoveClient(TNotifyEvent(this, &TToolButton::ActionChanged));
        RemoveFreeNotification(FAction);
    }
    FAction = Value;
    // Unlinking leaves the hint, image, enabled and down state as the last action set them.
    if (Value == nullptr) return;
    FreeNotification(Value);
    Value->AddClient(TNotifyEvent(this, &TToolButton::ActionChanged));
    ActionChanged(Value);
}

void TToolButton::ActionChanged(TObject*) {
    // The button can be notified after FAction has been cleared, so the guard is needed.
    if (FAction == nullptr) return;
    SetHint(FAction->Hint());
    SetImageIndex(FAction->ImageIndex());
    SetEnabled(FAction->Enabled());
    // The action's Checked drives Down. Each setter returns early on an unchanged value, so a
    // repeated notification repaints nothing.
    SetDown(FAction->Checked());
}

void TToolButton::Notification(TComponent* AComponent, TOperation Operation) {
    TGraphicControl::Notification(AComponent, Operation);
    // A freed action is forgotten without RemoveClient, because the action no longer exists.
    if (Operation == opRemove && AComponent == FAction) FAction = nullptr;
}

void TToolButton::Click() {
    if (IsSeparator(FStyle)) return;
    // A check-style button toggles itself only without an action; with an action, Down is left to
    // the action.
    if (FStyle == tbsCheck && FAction == nullptr) SetDown(!FDown);
    if (FAction != nullptr) FAction->Execute();
    // The inherited click runs last, after the toggle and the action.
    TGraphicControl::Click();
}

void TToolButton::Paint() {
    TCanvas* canvas = Canvas();
    TRect r = ClientRect();
    if (IsSeparator(FStyle)) {
        if (FStyle == tbsDivider)
            DrawBevel(canvas, r = {r.Width() / 2 - 1, 0, r.Width() / 2 + 1, r.Height()}, bvLowered, 1);
        return;
    }
    TToolBar* bar = Bar();
    canvas->Brush()->SetStyle(bsSolid);
    // A pressed button is filled and sunk whatever Flat is. Flat only suppresses the raised edge
    // of an unpressed button, and an unpressed button is never filled.
    if (FDown) {
        canvas->Brush()->SetColor(clBtnHighlight);
        canvas->FillRect(r);
        DrawBevel(canvas, r, bvLowered, 1);
    } else if (bar == nullptr || !bar->Flat()) {
        DrawBevel(canvas, r, bvRaised, 1);
    }
    TCustomImageList* images = bar != nullptr ? bar->Images() : nullptr;
    if (images == nullptr) return;
    // The picture is centred and moves one pixel down and right when pressed. Example: width 23
    // with 16-pixel images gives x 3, or 4 when Down.
    const int shift = FDown ? 1 : 0;
    images->Draw(canvas, (Width() - images->Width()) / 2 + shift, (Height() - images->Height()) / 2 + shift,
                 FImageIndex, Enabled());
}

TToolBar::TToolBar(TComponent* AOwner) : TCustomControl(AOwner) {
    SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls});
    SetColor(clBtnFace);
    SetBounds(0, 0, 150, 29);
    // Aligning to the top lets the parent stretch the bar to its full width; 150×29 is only the
    // starting size.
    SetAlign(alTop);
}

TToolBar::~TToolBar() {
    Destroying();
    // Buttons that outlive the bar forget it.
    FButtons.clear();
}

void TToolBar::SetButtonWidth(int Value) {
    // Zero or negative sizes are ignored rather than clamped.
    if (Value == FButtonWidth || Value <= 0) return;
    FButtonWidth = Value;
    ArrangeButtons();
}

void TToolBar::SetButtonHeight(int Value) {
    if (Value == FButtonHeight || Value <= 0) return;
    FButtonHeight = Value;
    ArrangeButtons();
}

void TToolBar::SetFlat(bool Value) {
    if (Value == FFlat) return;
    FFlat = Value;
    Invalidate();
}

void TToolBar::SetImages(TCustomImageList* Value) {
    if (Value == FImages) return;
    if (FImages != nullptr) RemoveFreeNotification(FImages);
    FImages = Value;
    // A free notification lets Notification clear FImages when the list is freed.
    if (Value != nullptr) FreeNotification(Value);
    Invalidate();
}

void TToolBar::SetEdgeBorders(TEdgeBorders Value) {
    if (Value == FEdgeBorders) return;
    FEdgeBorders = Value;
    ArrangeButtons();
    Invalidate();
}

void TToolBar::SetBorderWidth(int Value) {
    Value = std::max(Value, 0);
    if (Value == FBorderWidth) return;
    FBorderWidth = Value;
    ArrangeButtons();
    Invalidate();
}

TToolButton* TToolBar::Buttons(int Index) const {
    if (Index < 0 || Index >= ButtonCount()) throw EListError(Format("List index out of bounds (%d)", {Index}));
    return FButtons[static_cast<std::size_t>(Index)];
}

void TToolBar::AddButton(TToolButton* Button) {
    FButtons.push_back(Button);
    ArrangeButtons();
}

void TToolBar::RemoveButton(TToolButton* Button) {
    std::erase(FButtons, Button);
    // A bar being destroyed does not arrange the buttons that remain.
    if (!IsDestroying()) ArrangeButtons();
}

void TToolBar::ArrangeButtons() {
    // Example: BorderWidth 2 with the default EdgeBorders {ebTop} gives x 2 and y 4. A button,
    // then a separator of width 8, then a button are placed at x 2, 25 and 33.
    int x = FBorderWidth + (FEdgeBorders.Contains(ebLeft) ? EdgeWidth : 0);
    const int y = FBorderWidth + (FEdgeBorders.Contains(ebTop) ? EdgeWidth : 0);
    for (TToolButton* button : FButtons) {
        // Every button gets ButtonHeight; only separators keep their own width.
        const int width = IsSeparator(button->Style()) ? button->Width() : FButtonWidth;
        button->SetBounds(x, y, width, FButtonHeight);
        x += width;
    }
}

void TToolBar::Resize() {
    // The buttons are placed again before the inherited resize handling runs.
    ArrangeButtons();
    TCustomControl::Resize();
}

void TToolBar::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FImages) FImages = nullptr;
}

void TToolBar::Paint() {
    TCanvas* canvas = Canvas();
    const TRect client = ClientRect();
    canvas->Brush()->SetStyle(bsSolid);
    // Each groove is a one-pixel shadow line followed by a one-pixel highlight line, which fills
    // the two-pixel strip of EdgeWidth.
    const auto groove = [canvas](const TRect& line, bool horizontal) {
        canvas->Brush()->SetColor(clBtnShadow);
        canvas->FillRect(horizontal ? TRect{line.Left, line.Top, line.Right, line.Top + 1}
                                    : TRect{line.Left, line.Top, line.Left + 1, line.Bottom});
        canvas->Brush()->SetColor(clBtnHighlight);
        canvas->FillRect(horizontal ? TRect{line.Left, line.Top + 1, line.Right, line.Top + 2}
                                    : TRect{line.Left + 1, line.Top, line.Left + 2, line.Bottom});
    };
    // Where two edges meet, the groove drawn later covers the corner of the earlier one.
    if (FEdgeBorders.Contains(ebTop)) groove({client.Left, client.Top, client.Right, client.Top + EdgeWidth}, true);
    if (FEdgeBorders.Contains(ebBottom))
        groove({client.Left, client.Bottom - EdgeWidth, client.Right, client.Bottom}, true);
    if (FEdgeBorders.Contains(ebLeft)) groove({client.Left, client.Top, client.Left + EdgeWidth, client.Bottom}, false);
    if (FEdgeBorders.Contains(ebRight))
        groove({client.Right - EdgeWidth, client.Top, client.Right, client.Bottom}, false);
}
