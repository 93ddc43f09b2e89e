#pragma once
// Pickers of a pen style: a list box and a combo box whose five owner-drawn items show a line of
// each style (solid to dash-dot-dot) in LineColor. The item index is the style.

#include "platform/graphics/pen.h"
#include "platform/widgets/combobox.h"
#include "platform/widgets/itempicker.h"

class TZyLineStylesList : public TItemPicker<TCustomListBox> {
public:
    explicit TZyLineStylesList(TComponent* AOwner);

    // Reading with no selection selects psSolid first.
    TPenStyle GetPenStyle() const { return static_cast<TPenStyle>(SelectedIndex()); }
    void SetPenStyle(TPenStyle Value) { SetItemIndex(static_cast<int>(Value) & 127); }
    TColor LineColor() const { return FLineColor; }
    void SetLineColor(TColor Value);

protected:
    void DrawItem(int Index, TRect Rect, TOwnerDrawState State) override;

private:
    TColor FLineColor = clRed;
};

class TZyLineStylesCombo : public TItemPicker<TCustomComboBox> {
public:
    explicit TZyLineStylesCombo(TComponent* AOwner);

    TPenStyle GetPenStyle() const { return static_cast<TPenStyle>(SelectedIndex()); }
    void SetPenStyle(TPenStyle Value) { SetItemIndex(static_cast<int>(Value) & 127); }
    TColor LineColor() const { return FLineColor; }
    void SetLineColor(TColor Value);

protected:
    void DrawItem(int Index, TRect Rect, TOwnerDrawState State) override;

private:
    TColor FLineColor = clRed;
};

// A line of style Index across Rect, as both pickers draw it (after the item was filled).
void DrawLineStyleItem(TCanvas* Canvas, int Index, const TRect& Rect, int ItemHeight, TColor LineColor);
