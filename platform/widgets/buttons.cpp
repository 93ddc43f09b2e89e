/*
 * Implements the push button and the speed button, and registers their published properties with
 * defaults. TButton hands its ModalResult to the parent form on each click, and answers Esc or
 * Enter through DialogKey when it is marked Cancel or Default. TSpeedButton keeps its Down state
 * in step with siblings that share its parent and GroupIndex, through RaiseOthersOfGroup, which
 * SetDown, SetGroupIndex and Click call. Each setter that changes what Paint shows invalidates the
 * control, and both Paint methods share DrawCentredText for the caption.
 */
#include "platform/widgets/buttons.h"

#include "platform/classes/typeinfo.h"
#include "platform/widgets/bevel.h"
#include "platform/widgets/form.h"

namespace {

const TClassInfo* const buttonClass = RegisterClass<TButton, TCustomControl>([](auto& c) {
    c.Property("Caption", &TButton::Caption, &TButton::SetCaption).Default("");
    c.Property("ModalResult", &TButton::ModalResult, &TButton::SetModalResult).Default(mrNone);
    c.Property("Cancel", &TButton::Cancel, &TButton::SetCancel).Default(false);
    c.Property("Default", &TButton::Default, &TButton::SetDefault).Default(false);
});

const TClassInfo* const speedButtonClass = RegisterClass<TSpeedButton, TGraphicControl>([](auto& c) {
    c.Property("Caption", &TSpeedButton::Caption, &TSpeedButton::SetCaption).Default("");
    c.Property("Down", &TSpeedButton::Down, &TSpeedButton::SetDown).Default(false);
    c.Property("GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex).Default(0);
    c.Property("AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp).Default(false);
    c.Property("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat).Default(false);
    c.Property("Margin", &TSpeedButton::Margin, &TSpeedButton::SetMargin).Default(-1);
});

// The caption centred in R.
void DrawCentredText(TCanvas* canvas, const TRect& r, const std::string& text) {
    if (text.empty()) return;
    // A clear brush keeps the text from painting a background over the bevel beneath it.
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextOut(r.Left + (r.Width() - canvas->TextWidth(text)) / 2,
                    r.Top + (r.Height() - canvas->TextHeight(text)) / 2, text);
}

}  // namespace

TButton::TButton(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, 75, 25);
    SetColor(clBtnFace);
    SetTabStop(true);
}

void TButton::SetDefault(bool Value) {
    if (Value == FDefault) return;
    FDefault = Value;
    Invalidate();
}

void TButton::Click() {
    // The modal result goes to the form before the base Click, so OnClick handlers already see it.
    if (TForm* form = GetParentForm(this)) form->SetModalResult(FModalResult);
    TCustomControl::Click();
}

bool TButton::DialogKey(Word Key, TShiftState Shift) {
    const bool mine = (Key == VK_ESCAPE && FCancel) || (Key == VK_RETURN && FDefault);
    // Any other key, a key with a shift state, or a disabled or hidden button goes to the base
    // handling. So only a plain Esc or Enter on an enabled, visible button clicks it.
    if (!mine || !Shift.Empty() || !Enabled() || !IsVisibleInParents()) return TCustomControl::DialogKey(Key, Shift);
    Click();
    return true;
}

void TButton::DoEnter() {
    // Paint draws the frame and focus rectangle according to Focused, so gaining or losing the
    // focus needs a repaint.
    Invalidate();
    TCustomControl::DoEnter();
}

void TButton::DoExit() {
    Invalidate();
    TCustomControl::DoExit();
}

void TButton::Paint() {
    TCanvas* canvas = Canvas();
    TRect r = ClientRect();
    canvas->Brush()->SetStyle(bsSolid);
    // A default or focused button gets a one-pixel frame, and its bevel moves in by one pixel.
    // Example: a 75 by 25 button bevels {1,1,74,24}, and its focus rectangle is {3,3,72,22}.
    if (FDefault || Focused()) {
        canvas->Brush()->SetColor(clWindowFrame);
        canvas->FrameRect(r);
        r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    }
    DrawBevel(canvas, r, bvRaised, 1);
    canvas->Font()->Assign(Font());
    if (!Enabled()) canvas->Font()->SetColor(clGrayText);
    DrawCentredText(canvas, r, Caption());
    if (Focused()) canvas->DrawFocusRect({r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2});
}

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetBounds(0, 0, 23, 22);
    SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csDoubleClicks});
}

void TSpeedButton::SetDown(bool Value) {
    // An ungrouped button can never go down, so any request becomes false.
    if (FGroupIndex == 0) Value = false;
    if (Value == FDown) return;
    // With AllowAllUp off, the down button of a group cannot be raised directly; only putting
    // another button down raises it.
    if (FDown && !FAllowAllUp) return;  // a group keeps one button down
    FDown = Value;
    if (Value) RaiseOthersOfGroup();
    Invalidate();
}

void TSpeedButton::SetGroupIndex(int Value) {
    if (Value == FGroupIndex) return;
    FGroupIndex = Value;
    // Leaving every group raises the button; joining a group while down raises that group's other
    // down buttons.
    if (Value == 0) FDown = false;
    else if (FDown) RaiseOthersOfGroup();
    Invalidate();
}

void TSpeedButton::SetFlat(bool Value) {
    if (Value == FFlat) return;
    FFlat = Value;
    Invalidate();
}

void TSpeedButton::SetGlyph(const TBitmap* Value) {
    FGlyph->Assign(Value);
    Invalidate();
}

void TSpeedButton::SetMargin(int Value) {
    if (Value == FMargin) return;
    FMargin = Value;
    Invalidate();
}

void TSpeedButton::RaiseOthersOfGroup() {
    TWinControl* parent = Parent();
    if (parent == nullptr) return;
    // Only TSpeedButtons on the same parent with the same GroupIndex are touched. Their FDown is
    // set directly, without going through SetDown and its group rules.
    for (int i = 0; i < parent->ControlCount(); ++i) {
        auto* other = dynamic_cast<TSpeedButton*>(parent->Controls(i));
        if (other == nullptr || other == this || other->FGroupIndex != FGroupIndex || !other->FDown) continue;
        other->FDown = false;
        other->Invalidate();
    }
}

void TSpeedButton::Click() {
    // Example: in a group, a click on an up button puts it down and raises the others. A click on
    // a down button raises it only with AllowAllUp. An ungrouped button changes no state, but
    // OnClick still fires.
    if (FGroupIndex != 0) {
        if (!FDown) {
            FDown = true;
            RaiseOthersOfGroup();
            Invalidate();
        } else if (FAllowAllUp) {
            FDown = false;
            Invalidate();
        }
    }
    TGraphicControl::Click();
}

void TSpeedButton::Paint() {
    TCanvas* canvas = Canvas();
    TRect r = ClientRect();
    canvas->Brush()->SetStyle(bsSolid);
    // A flat down button is filled with clBtnHighlight, and a flat up button gets no bevel at all.
    canvas->Brush()->SetColor(FDown && FFlat ? clBtnHighlight : clBtnFace);
    canvas->FillRect(r);
    if (FDown || !FFlat) DrawBevel(canvas, r, FDown ? bvLowered : bvRaised, 1);
    // A down button draws its glyph and caption one pixel right and down.
    const int shift = FDown ? 1 : 0;
    const bool hasGlyph = FGlyph->Width() > 0 && FGlyph->Height() > 0;
    int textLeft = r.Left;
    if (hasGlyph) {
        // Example: a 23-pixel-wide button with a 16-pixel glyph and Margin -1 draws the glyph at x
        // = 3. With Margin 4 the glyph is at 4, and the caption is centred between 20 and the
        // right edge.
        const int x = FMargin >= 0 ? FMargin : (Width() - FGlyph->Width()) / 2;
        canvas->Draw(x + shift, (Height() - FGlyph->Height()) / 2 + shift, FGlyph.get());
        if (FMargin >= 0) textLeft = x + FGlyph->Width();
    }
    if (Caption().empty()) return;
    canvas->Font()->Assign(Font());
    if (!Enabled()) canvas->Font()->SetColor(clGrayText);
    DrawCentredText(canvas, {textLeft + shift, r.Top + shift, r.Right + shift, r.Bottom + shift}, Caption());
}
