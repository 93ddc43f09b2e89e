/*
 * Draws a button with a picture on top of the plain push button. SetKind fills in a standard
 * kind's caption, modal result, default or cancel role and a generated glyph. SetGlyph instead
 * takes a copy of any bitmap, and both repaint. Paint draws the plain button first, then the
 * glyph's pixels over it.
 */
#include "platform/widgets/bitbtn.h"

#include "platform/classes/typeinfo.h"

namespace {

const TClassInfo* const bitBtnClass = RegisterClass<TBitBtn, TButton>();

// The kinds' pictures: a green tick and a red cross on a clOlive mask.
std::unique_ptr<TBitmap> KindGlyph(TBitBtnKind Kind) {
    // The bitmap is filled with clOlive first. Paint treats the bottom-left pixel's colour as the
    // mask, so it leaves that background out and draws only the lines.
    auto glyph = std::make_unique<TBitmap>(16, 16);
    TCanvas* canvas = glyph->Canvas();
    canvas->Brush()->SetColor(clOlive);
    canvas->FillRect({0, 0, 16, 16});
    canvas->Pen()->SetWidth(2);
    if (Kind == bkOK) {
        canvas->Pen()->SetColor(clGreen);
        canvas->MoveTo(2, 8);
        canvas->LineTo(6, 12);
        canvas->LineTo(14, 3);
    } else {
        canvas->Pen()->SetColor(clRed);
        canvas->MoveTo(3, 3);
        canvas->LineTo(13, 13);
        canvas->MoveTo(13, 3);
        canvas->LineTo(3, 13);
    }
    return glyph;
}

}  // namespace

TBitBtn::TBitBtn(TComponent* AOwner) : TButton(AOwner) {}

void TBitBtn::SetKind(TBitBtnKind Value) {
    FKind = Value;
    // A custom kind only records the kind; caption, result, role and glyph stay as they were.
    if (Value == bkCustom) return;
    SetCaption(Value == bkOK ? "OK" : "Cancel");
    SetModalResult(Value == bkOK ? mrOk : mrCancel);
    if (Value == bkOK) SetDefault(true);
    else SetCancel(true);
    FGlyph = KindGlyph(Value);
    Invalidate();
}

void TBitBtn::SetGlyph(const TBitmap* Value) {
    // A null bitmap leaves a 0 by 0 glyph, which Paint skips.
    FGlyph = std::make_unique<TBitmap>(Value != nullptr ? Value->Width() : 0, Value != nullptr ? Value->Height() : 0);
    if (Value != nullptr) FGlyph->Canvas()->Draw(0, 0, Value);
    Invalidate();
}

void TBitBtn::Paint() {
    TButton::Paint();
    const int w = FGlyph->Width();
    const int h = FGlyph->Height();
    if (w == 0 || h == 0) return;
    // The bottom-left pixel's colour is the glyph's background, left out.
    TCanvas* glyph = FGlyph->Canvas();
    const TColor mask = glyph->Pixels(0, h - 1);
    // Example: a 75 by 25 button with no caption and a 16-pixel glyph gives left (75-16)/2 = 29
    // and top (25-16)/2 = 4. With a caption, the glyph sits 6 pixels from the left.
    const int left = Caption().empty() ? (Width() - w) / 2 : 6;
    const int top = (Height() - h) / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const TColor pixel = glyph->Pixels(x, y);
            // A disabled button draws every non-mask pixel in clGrayText, which gives a flat grey
            // shape.
            if (pixel != mask) Canvas()->SetPixels(left + x, top + y, Enabled() ? pixel : clGrayText);
        }
}
