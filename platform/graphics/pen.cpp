/*
 * Each setter stores a pen property and fires OnChange only when the value really differs; a
 * negative width is ignored.
 */
#include "platform/graphics/pen.h"

void TPen::SetColor(TColor Value) {
    if (Value == FColor) return;
    FColor = Value;
    Changed();
}

void TPen::SetWidth(int Value) {
    if (Value < 0 || Value == FWidth) return;
    FWidth = Value;
    Changed();
}

void TPen::SetStyle(TPenStyle Value) {
    if (Value == FStyle) return;
    FStyle = Value;
    Changed();
}

void TPen::SetMode(TPenMode Value) {
    if (Value == FMode) return;
    FMode = Value;
    Changed();
}

void TPen::Assign(const TPersistent* Source) {
    const auto* pen = dynamic_cast<const TPen*>(Source);
    if (pen == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    // All four fields are compared before copying, so assigning an equal pen fires nothing and a
    // differing one fires once, not once per field.
    const bool same = pen->FColor == FColor && pen->FWidth == FWidth && pen->FStyle == FStyle && pen->FMode == FMode;
    FColor = pen->FColor;
    FWidth = pen->FWidth;
    FStyle = pen->FStyle;
    FMode = pen->FMode;
    if (!same) Changed();
}

void TPen::Changed() {
    if (OnChange) OnChange(this);
}
