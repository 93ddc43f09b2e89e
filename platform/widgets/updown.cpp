/*
 * Implements a small control split into an upper and a lower half. A left press on the upper half
 * steps Position up, and one on the lower half steps it down, through the virtual
 * Click(TUDBtnType), which then fires OnClick. Position is clamped to the range between Min and
 * Max in whichever order they are given.
 */
#include "platform/widgets/updown.h"

#include <algorithm>

#include "platform/classes/typeinfo.h"
#include "platform/widgets/arrowbutton.h"

namespace {

const TClassInfo* const upDownClass = RegisterClass<TUpDown, TCustomControl>([](auto& c) {
    c.Property("Min", &TUpDown::Min, &TUpDown::SetMin).Default(0);
    c.Property("Max", &TUpDown::Max, &TUpDown::SetMax).Default(100);
    c.Property("Position", &TUpDown::Position, &TUpDown::SetPosition).Default(0);
});

}  // namespace

TUpDown::TUpDown(TComponent* AOwner) : TCustomControl(AOwner) {
    SetControlStyle(ControlStyle() + TControlStyle{csOpaque});
    SetControlStyle(ControlStyle() - TControlStyle{csDoubleClicks});
    SetBounds(0, 0, 15, 21);
}

void TUpDown::SetPosition(int Value) {
    // Taking min and max first makes reversed bounds work. Example: Min 10, Max 0, and a value of
    // 15 becomes 10.
    Value = std::clamp(Value, std::min(FMin, FMax), std::max(FMin, FMax));
    if (Value == FPosition) return;
    FPosition = Value;
}

void TUpDown::Click(TUDBtnType Button) {
    // At the range's end the position stays the same, but OnClick still fires.
    SetPosition(Button == btNext ? (FPosition < FMax ? FPosition + 1 : FPosition)
                                 : (FPosition > FMin ? FPosition - 1 : FPosition));
    if (OnClick) OnClick(this, Button);
}

void TUpDown::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseDown(Button, Shift, X, Y);
    // Example: height 21 gives a half of 10; Y from 0 to 9 steps up and Y from 10 to 20 steps
    // down, matching the halves that Paint draws.
    if (Button == mbLeft) Click(Y < Height() / 2 ? btNext : btPrev);
}

void TUpDown::Paint() {
    TCanvas* canvas = Canvas();
    const int half = Height() / 2;
    DrawArrowButton(canvas, {0, 0, Width(), half}, true);
    DrawArrowButton(canvas, {0, half, Width(), Height()}, false);
}
