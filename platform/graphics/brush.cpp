/*
 * TBrush keeps a colour and a style. OnChange fires only when a setter or Assign actually changes
 * one of them.
 */
#include "platform/graphics/brush.h"

void TBrush::SetColor(TColor Value) {
    // The same colour on a clear brush still continues, because the style becomes solid.
    if (Value == FColor && FStyle != bsClear) return;
    FColor = Value;
    if (FStyle == bsClear) FStyle = bsSolid;
    Changed();
}

void TBrush::SetStyle(TBrushStyle Value) {
    if (Value == FStyle) return;
    FStyle = Value;
    Changed();
}

void TBrush::Assign(const TPersistent* Source) {
    const auto* brush = dynamic_cast<const TBrush*>(Source);
    if (brush == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    const bool same = brush->FColor == FColor && brush->FStyle == FStyle;
    FColor = brush->FColor;
    FStyle = brush->FStyle;
    if (!same) Changed();
}

void TBrush::Changed() {
    if (OnChange) OnChange(this);
}
