#include "platform/widgets/panel.h"

#include <algorithm>

#include "platform/classes/typeinfo.h"

namespace {

const TClassInfo* const panelClass = RegisterClass<TCustomPanel, TCustomControl>();
const TClassInfo* const publishedPanelClass = RegisterClass<TPanel, TCustomPanel>([](auto& c) {
    c.Property("Caption", &TPanel::Caption, &TPanel::SetCaption).Default("");
    c.Enum("Alignment", &TPanel::Alignment, &TPanel::SetAlignment, {"taLeftJustify", "taRightJustify", "taCenter"})
        .Default(taCenter);
    const std::vector<std::string> bevels{"bvNone", "bvLowered", "bvRaised", "bvSpace"};
    c.Enum("BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter, bevels).Default(bvRaised);
    c.Enum("BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner, bevels).Default(bvNone);
    c.Property("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth).Default(1);
});

// One bevel ring of Width pixels: light on the top and left, dark on the bottom and right.
void DrawBevel(TCanvas* canvas, TRect& r, TBevelCut cut, int width) {
    if (cut == bvNone) return;
    const TColor light = cut == bvLowered ? clBtnShadow : clBtnHighlight;
    const TColor dark = cut == bvLowered ? clBtnHighlight : clBtnShadow;
    for (int i = 0; i < width && r.Width() > 1 && r.Height() > 1; ++i) {
        if (cut != bvSpace) {
            canvas->Brush()->SetColor(light);
            canvas->FillRect({r.Left, r.Top, r.Right, r.Top + 1});
            canvas->FillRect({r.Left, r.Top, r.Left + 1, r.Bottom});
            canvas->Brush()->SetColor(dark);
            canvas->FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom});
            canvas->FillRect({r.Right - 1, r.Top, r.Right, r.Bottom});
        }
        r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    }
}

}  // namespace

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
    SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls, csOpaque});
    SetColor(clBtnFace);
    SetBounds(0, 0, 185, 41);
}

void TCustomPanel::SetAlignment(TAlignment Value) {
    if (Value == FAlignment) return;
    FAlignment = Value;
    Invalidate();
}

void TCustomPanel::SetBevelOuter(TBevelCut Value) {
    if (Value == FBevelOuter) return;
    FBevelOuter = Value;
    Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut Value) {
    if (Value == FBevelInner) return;
    FBevelInner = Value;
    Invalidate();
}

void TCustomPanel::SetBevelWidth(int Value) {
    Value = std::max(Value, 1);
    if (Value == FBevelWidth) return;
    FBevelWidth = Value;
    Invalidate();
}

void TCustomPanel::Paint() {
    TCanvas* canvas = Canvas();
    TRect r = ClientRect();
    canvas->Brush()->SetStyle(bsSolid);
    DrawBevel(canvas, r, FBevelOuter, FBevelWidth);
    DrawBevel(canvas, r, FBevelInner, FBevelWidth);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(r);
    if (Caption().empty()) return;
    canvas->Font()->Assign(Font());
    canvas->Brush()->SetStyle(bsClear);
    const int textWidth = canvas->TextWidth(Caption());
    const int y = r.Top + (r.Height() - canvas->TextHeight(Caption())) / 2;
    int x = r.Left + (r.Width() - textWidth) / 2;
    if (FAlignment == taLeftJustify) x = r.Left;
    if (FAlignment == taRightJustify) x = r.Right - textWidth;
    canvas->TextOut(x, y, Caption());
}
