#include "controls/ZySelectLine.h"

#include "core/ZyDraw.h"
#include "platform/classes/typeinfo.h"

namespace {

constexpr int LineStyleCount = 5;

const TClassInfo* const lineStylesListClass = RegisterClass<TZyLineStylesList, TCustomListBox>([](auto& c) {
    c.Enum("PenStyle", &TZyLineStylesList::GetPenStyle, &TZyLineStylesList::SetPenStyle, PenStyleNames());
    c.Property("LineColor", &TZyLineStylesList::LineColor, &TZyLineStylesList::SetLineColor).Default(clRed);
});
const TClassInfo* const lineStylesComboClass = RegisterClass<TZyLineStylesCombo, TCustomComboBox>([](auto& c) {
    c.Enum("PenStyle", &TZyLineStylesCombo::GetPenStyle, &TZyLineStylesCombo::SetPenStyle, PenStyleNames());
    c.Property("LineColor", &TZyLineStylesCombo::LineColor, &TZyLineStylesCombo::SetLineColor).Default(clRed);
});

}  // namespace

void DrawLineStyleItem(TCanvas* Canvas, int Index, const TRect& Rect, int ItemHeight, TColor LineColor) {
    Canvas->FillRect(Rect);
    Canvas->Pen()->SetColor(LineColor);
    Canvas->Pen()->SetWidth(1);
    Canvas->Pen()->SetMode(pmCopy);
    Canvas->Pen()->SetStyle(static_cast<TPenStyle>(Index));
    const int y = Rect.Top + ItemHeight / 2;
    DrawLine(Rect.Left + 2, y, Rect.Right - 2, y, Canvas);
}

TZyLineStylesList::TZyLineStylesList(TComponent* AOwner) : TItemPicker(AOwner, LineStyleCount) {
    SetStyle(lbOwnerDrawFixed);
}

void TZyLineStylesList::SetLineColor(TColor Value) {
    FLineColor = Value;
    Invalidate();
}

void TZyLineStylesList::DrawItem(int Index, TRect Rect, TOwnerDrawState) {
    DrawLineStyleItem(Canvas(), Index, Rect, ItemHeight(), FLineColor);
}

TZyLineStylesCombo::TZyLineStylesCombo(TComponent* AOwner) : TItemPicker(AOwner, LineStyleCount) {
    SetStyle(csOwnerDrawFixed);
}

void TZyLineStylesCombo::SetLineColor(TColor Value) {
    FLineColor = Value;
    Invalidate();
}

void TZyLineStylesCombo::DrawItem(int Index, TRect Rect, TOwnerDrawState) {
    DrawLineStyleItem(Canvas(), Index, Rect, ItemHeight(), FLineColor);
}
