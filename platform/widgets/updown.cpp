#include "platform/widgets/updown.h"

#include <algorithm>

#include "platform/classes/typeinfo.h"

namespace {

const TClassInfo* const upDownClass = RegisterClass<TUpDown, TCustomControl>([](auto& c) {
    c.Property("Min", &TUpDown::Min, &TUpDown::SetMin).Default(0);
    c.Property("Max", &TUpDown::Max, &TUpDown::SetMax).Default(100);
    c.Property("Position", &TUpDown::Position, &TUpDown::SetPosition).Default(0);
});

// A small filled triangle pointing up or down, centred in r.
void DrawArrow(TCanvas* canvas, const TRect& r, bool up) {
    const int cx = (r.Left + r.Right) / 2;
    const int cy = (r.Top + r.Bottom) / 2;
    for (int row = 0; row < 3; ++row) {
        const int y = up ? cy - 1 + row : cy + 1 - row;
        canvas->FillRect({cx - row, y, cx + row + 1, y + 1});
    }
}

void DrawButton(TCanvas* canvas, const TRect& r, bool up) {
    canvas->Brush()->SetColor(clBtnFace);
    canvas->FillRect(r);
    canvas->Brush()->SetColor(clBtnShadow);
    canvas->FrameRect(r);
    canvas->Brush()->SetColor(clBtnText);
    DrawArrow(canvas, r, up);
}

}  // namespace

TUpDown::TUpDown(TComponent* AOwner) : TCustomControl(AOwner) {
    SetControlStyle(ControlStyle() + TControlStyle{csOpaque});
    SetControlStyle(ControlStyle() - TControlStyle{csDoubleClicks});
    SetBounds(0, 0, 15, 21);
}

void TUpDown::SetPosition(int Value) {
    Value = std::clamp(Value, std::min(FMin, FMax), std::max(FMin, FMax));
    if (Value == FPosition) return;
    FPosition = Value;
}

void TUpDown::Click(TUDBtnType Button) {
    SetPosition(Button == btNext ? (FPosition < FMax ? FPosition + 1 : FPosition) : (FPosition > FMin ? FPosition - 1 : FPosition));
    if (OnClick) OnClick(this, Button);
}

void TUpDown::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button == mbLeft) Click(Y < Height() / 2 ? btNext : btPrev);
}

void TUpDown::Paint() {
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    const int half = Height() / 2;
    DrawButton(canvas, {0, 0, Width(), half}, true);
    DrawButton(canvas, {0, half, Width(), Height()}, false);
}
