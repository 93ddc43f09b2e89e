#pragma once
// Pickers of a point symbol: a list box (four columns) and a combo box whose owner-drawn items show
// each symbol in LineColor. The item index is the symbol.

#include "core/ZyDraw.h"
#include "platform/widgets/combobox.h"
#include "platform/widgets/itempicker.h"

class TZyPointSymbolsList : public TItemPicker<TCustomListBox> {
public:
    explicit TZyPointSymbolsList(TComponent* AOwner);

    TZyPointSymbol GetPointSymbol() const { return static_cast<TZyPointSymbol>(SelectedIndex()); }
    void SetPointSymbol(TZyPointSymbol Value) { SetItemIndex(static_cast<int>(Value) & 127); }
    TColor LineColor() const { return FLineColor; }
    void SetPtColor(TColor Value);
    int LineWidth() const { return FLineWidth; }
    // Takes effect at the next paint.
    void SetLineWidth(int Value) { FLineWidth = Value; }
    int SymbolSize() const { return FSymbolSize; }

protected:
    void CreateWnd() override;
    void DrawItem(int Index, TRect Rect, TOwnerDrawState State) override;

private:
    TColor FLineColor = clRed;
    int FSymbolSize = 0;
    int FLineWidth = 1;
};

class TZyPointSymbolsCombo : public TItemPicker<TCustomComboBox> {
public:
    explicit TZyPointSymbolsCombo(TComponent* AOwner);

    TZyPointSymbol GetPointSymbol() const { return static_cast<TZyPointSymbol>(SelectedIndex()); }
    void SetPointSymbol(TZyPointSymbol Value) { SetItemIndex(static_cast<int>(Value) & 127); }
    TColor LineColor() const { return FLineColor; }
    void SetPtColor(TColor Value);
    int LineWidth() const { return FLineWidth; }
    void SetLineWidth(int Value) { FLineWidth = Value; }
    int SymbolSize() const { return FSymbolSize; }

protected:
    void CreateWnd() override;
    void DrawItem(int Index, TRect Rect, TOwnerDrawState State) override;

private:
    TColor FLineColor = clRed;
    int FSymbolSize = 0;
    int FLineWidth = 1;
};

// Symbol Index in the middle of Rect, as both pickers draw it (after the item was filled).
void DrawPointSymbolItem(TCanvas* Canvas, int Index, const TRect& Rect, int ItemHeight, int SymbolSize,
                         TColor LineColor, int LineWidth);
