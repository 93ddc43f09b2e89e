#include "controls/ZySelectPoints.h"

#include "platform/classes/typeinfo.h"
#include "platform/graphics/canvas.h"

namespace {

constexpr int SymbolCount = LastPtSymbol + 1;

const TClassInfo* const pointSymbolsListClass = RegisterClass<TZyPointSymbolsList, TCustomListBox>([](auto& c) {
    c.Enum("PointSymbol", &TZyPointSymbolsList::GetPointSymbol, &TZyPointSymbolsList::SetPointSymbol,
           PointSymbolNames());
    c.Property("LineColor", &TZyPointSymbolsList::LineColor, &TZyPointSymbolsList::SetPtColor).Default(clRed);
    c.Property("LineWidth", &TZyPointSymbolsList::LineWidth, &TZyPointSymbolsList::SetLineWidth).Default(1);
});
const TClassInfo* const pointSymbolsComboClass = RegisterClass<TZyPointSymbolsCombo, TCustomComboBox>([](auto& c) {
    c.Enum("PointSymbol", &TZyPointSymbolsCombo::GetPointSymbol, &TZyPointSymbolsCombo::SetPointSymbol,
           PointSymbolNames());
    c.Property("LineColor", &TZyPointSymbolsCombo::LineColor, &TZyPointSymbolsCombo::SetPtColor).Default(clRed);
    c.Property("LineWidth", &TZyPointSymbolsCombo::LineWidth, &TZyPointSymbolsCombo::SetLineWidth).Default(1);
});

// Room for five columns and three rows of items.
template <class Picker>
void SizeForSymbols(Picker* picker) {
    const int cell = picker->ItemHeight() + 1;
    picker->SetBounds(picker->Left(), picker->Top(), cell * 5 + 4, cell * 3 + 4);
}

}  // namespace

void DrawPointSymbolItem(TCanvas* Canvas, int Index, const TRect& Rect, int ItemHeight, int SymbolSize,
                         TColor LineColor, int LineWidth) {
    Canvas->FillRect(Rect);
    Canvas->Pen()->SetColor(LineColor);
    Canvas->Pen()->SetWidth(LineWidth);
    Canvas->Pen()->SetMode(pmCopy);
    Canvas->Pen()->SetStyle(psSolid);
    DrawPointSymbol(Rect.Left + (Rect.Right - Rect.Left) / 2 - 1, Rect.Top + ItemHeight / 2, SymbolSize,
                    static_cast<TZyPointSymbol>(Index), Canvas);
}

TZyPointSymbolsList::TZyPointSymbolsList(TComponent* AOwner) : TItemPicker(AOwner, SymbolCount) {
    SetStyle(lbOwnerDrawFixed);
    SizeForSymbols(this);
    SetColumns(4);
    FSymbolSize = ItemHeight() / 3;
}

void TZyPointSymbolsList::SetPtColor(TColor Value) {
    FLineColor = Value;
    Invalidate();
}

void TZyPointSymbolsList::CreateWnd() {
    TItemPicker::CreateWnd();
    FSymbolSize = ItemHeight() / 3;
}

void TZyPointSymbolsList::DrawItem(int Index, TRect Rect, TOwnerDrawState) {
    DrawPointSymbolItem(Canvas(), Index, Rect, ItemHeight(), FSymbolSize, FLineColor, FLineWidth);
}

TZyPointSymbolsCombo::TZyPointSymbolsCombo(TComponent* AOwner) : TItemPicker(AOwner, SymbolCount) {
    SetStyle(csOwnerDrawFixed);
    SizeForSymbols(this);
    FSymbolSize = ItemHeight() / 3;
}

void TZyPointSymbolsCombo::SetPtColor(TColor Value) {
    FLineColor = Value;
    Invalidate();
}

void TZyPointSymbolsCombo::CreateWnd() {
    TItemPicker::CreateWnd();
    FSymbolSize = ItemHeight() / 3;
}

void TZyPointSymbolsCombo::DrawItem(int Index, TRect Rect, TOwnerDrawState) {
    DrawPointSymbolItem(Canvas(), Index, Rect, ItemHeight(), FSymbolSize, FLineColor, FLineWidth);
}
