/*
 * Registers the label classes for streaming and implements the label. Every change that can alter
 * the text's extent (caption, font, AutoSize, the end of loading) ends in AdjustBounds, which
 * measures on the label's own canvas. Paint fills the area only when the label is opaque, then
 * writes the caption once at a horizontal offset chosen by Alignment.
 */
#include "platform/widgets/label.h"

#include "platform/classes/typeinfo.h"

namespace {

const TClassInfo* const customLabelClass = RegisterClass<TCustomLabel, TGraphicControl>();
// These defaults match a new label's state: empty caption, left-justified, AutoSize on and not
// transparent.
const TClassInfo* const labelClass = RegisterClass<TLabel, TCustomLabel>([](auto& c) {
    c.Property("Caption", &TLabel::Caption, &TLabel::SetCaption).Default("");
    c.Enum("Alignment", &TLabel::Alignment, &TLabel::SetAlignment, {"taLeftJustify", "taRightJustify", "taCenter"})
        .Default(taLeftJustify);
    c.Property("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize).Default(true);
    c.Property("Transparent", &TLabel::Transparent, &TLabel::SetTransparent).Default(false);
});

}  // namespace

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
    // csOpaque is set because a new label is not Transparent and fills its whole area;
    // SetTransparent keeps this flag in step with FTransparent.
    SetControlStyle(ControlStyle() + TControlStyle{csOpaque});
    SetBounds(0, 0, 65, 17);
    // Switched on without measuring: a new label keeps its size until it has a caption.
    TGraphicControl::SetAutoSize(true);
}

void TCustomLabel::SetAlignment(TAlignment Value) {
    if (Value == FAlignment) return;
    FAlignment = Value;
    Invalidate();
}

void TCustomLabel::SetTransparent(bool Value) {
    if (Value == FTransparent) return;
    FTransparent = Value;
    TControlStyle style = ControlStyle();
    if (Value) style.Exclude(csOpaque);
    else style.Include(csOpaque);
    SetControlStyle(style);
    Invalidate();
}

void TCustomLabel::SetAutoSize(bool Value) {
    if (Value == AutoSize()) return;
    TGraphicControl::SetAutoSize(Value);
    AdjustBounds();
}

void TCustomLabel::AdjustBounds() {
    // While loading, the properties arrive one by one, so measuring waits for Loaded, which calls
    // this again once all of them are set.
    if (!AutoSize() || ComponentState().Contains(csLoading)) return;
    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(Font());
    const int width = canvas->TextWidth(Caption());
    const int height = canvas->TextHeight(Caption());
    // A right-justified label keeps its right edge: with Left 10, Width 65 and text 40 wide, the
    // new Left is 35.
    const int left = Alignment() == taRightJustify ? Left() + Width() - width : Left();
    SetBounds(left, Top(), width, height);
}

void TCustomLabel::Paint() {
    TCanvas* canvas = Canvas();
    if (!FTransparent) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(Color());
        canvas->FillRect(ClientRect());
    }
    canvas->Brush()->SetStyle(bsClear);
    canvas->Font()->Assign(Font());
    const int textWidth = canvas->TextWidth(Caption());
    int x = 0;
    if (FAlignment == taRightJustify) x = Width() - textWidth;
    // Centred text starts at half the spare width: with Width 65 and text 40 wide, x is 12
    // (integer division).
    if (FAlignment == taCenter) x = (Width() - textWidth) / 2;
    canvas->TextOut(x, 0, Caption());
}

void TCustomLabel::TextChanged() {
    TGraphicControl::TextChanged();
    AdjustBounds();
}

void TCustomLabel::FontChanged() {
    TGraphicControl::FontChanged();
    AdjustBounds();
}

void TCustomLabel::Loaded() {
    TGraphicControl::Loaded();
    AdjustBounds();
}
