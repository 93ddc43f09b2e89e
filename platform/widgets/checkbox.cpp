/*
 * Implements the check box. A click, the space bar or SetChecked changes Checked, and Paint draws
 * the box, tick and caption. FToggling lets Click and SetChecked share the state change while
 * OnClick fires once per toggle.
 */
#include "platform/widgets/checkbox.h"

#include "platform/classes/typeinfo.h"

namespace {

const TClassInfo* const checkBoxClass = RegisterClass<TCheckBox, TCustomControl>([](auto& c) {
    c.Property("Caption", &TCheckBox::Caption, &TCheckBox::SetCaption).Default("");
    c.Property("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked).Default(false);
});

constexpr int BoxSize = 13;

}  // namespace

TCheckBox::TCheckBox(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, 97, 17);
    SetTabStop(true);
}

void TCheckBox::SetChecked(bool Value) {
    if (Value == FChecked) return;
    FChecked = Value;
    Invalidate();
    // A change made in code fires OnClick here. During Click the flag holds this back, so Click
    // fires it itself.
    if (!FToggling) TCustomControl::Click();
}

void TCheckBox::Click() {
    // A user's click: the toggle itself fires OnClick once.
    FToggling = true;
    SetChecked(!FChecked);
    FToggling = false;
    TCustomControl::Click();
}

void TCheckBox::KeyPress(char32_t& Key) {
    // The base runs first so an OnKeyPress handler can change or swallow the key. A handled space
    // is set to 0 so it goes no further.
    TCustomControl::KeyPress(Key);
    if (Key == U' ') {
        Click();
        Key = 0;
    }
}

void TCheckBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // A press also takes the focus when the box can take it.
    if (CanFocus() && !Focused()) SetFocus();
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCheckBox::Paint() {
    TCanvas* canvas = Canvas();
    // Example: a box 17 pixels high puts the 13-pixel square at top (17-13)/2 = 2. The caption
    // starts 4 pixels past the square, at x = 17.
    const int top = (Height() - BoxSize) / 2;
    canvas->Pen()->SetColor(clBtnShadow);
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetWidth(1);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Enabled() ? clWindow : clBtnFace);
    canvas->Rectangle(0, top, BoxSize, top + BoxSize);
    if (FChecked) {
        canvas->Pen()->SetColor(clWindowText);
        canvas->Pen()->SetWidth(2);
        canvas->MoveTo(3, top + 6);
        canvas->LineTo(5, top + 9);
        canvas->LineTo(10, top + 3);
        canvas->Pen()->SetWidth(1);
    }
    canvas->Font()->Assign(Font());
    if (!Enabled()) canvas->Font()->SetColor(clGrayText);
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextOut(BoxSize + 4, (Height() - canvas->TextHeight(Caption())) / 2, Caption());
}
