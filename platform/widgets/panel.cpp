/*
 * Registers the panel classes with their published properties and implements the panel's setters
 * and painting. Each setter stores a changed value and invalidates, so the new look shows at the
 * next paint. Paint draws the outer bevel, then the inner one, fills the rest with the panel
 * colour, and places the caption on top with a clear brush.
 */
#include "platform/widgets/panel.h"

#include <algorithm>

#include "platform/classes/typeinfo.h"
#include "platform/widgets/bevel.h"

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
    // Widths below 1 become 1, so a zero or negative width still draws one-pixel bevels. The clamp
    // runs before the equality check, so SetBevelWidth(0) on a width of 1 changes nothing and does
    // not invalidate.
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
    // Example: r is 185 by 41 and the caption measures 60 by 13. The text then starts 62 pixels
    // from r's left ((185 - 60) / 2) and 14 from its top ((41 - 13) / 2). Left and right alignment
    // replace only x, with r.Left or r.Right - 60.
    const int y = r.Top + (r.Height() - canvas->TextHeight(Caption())) / 2;
    int x = r.Left + (r.Width() - textWidth) / 2;
    if (FAlignment == taLeftJustify) x = r.Left;
    if (FAlignment == taRightJustify) x = r.Right - textWidth;
    canvas->TextOut(x, y, Caption());
}
