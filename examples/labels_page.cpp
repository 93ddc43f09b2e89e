// A form of labels: rich captions with scripts, Symbol-font Greek and font styles, upright and
// turned, next to the drawing primitives every graph uses.

#include <string>

#include "core/ZyDraw.h"
#include "examples/page_tools.h"
#include "examples/pages.h"
#include "platform/widgets/form.h"
#include "platform/widgets/graphiccontrol.h"
#include "plot/ZyLabel.h"

namespace {

// Paints the sixteen point symbols in a row, an arrow and a 3-D bar.
class PrimitivesPanel : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;

protected:
    // The symbols are numbered from 0 to LastPtSymbol and laid out eight per row at 36-pixel
    // spacing, with s / 8 choosing the row. Sixteen symbols give two rows at y = 20 and 56. The
    // pen alternates navy and maroon on even and odd symbols.
    void Paint() override {
        TCanvas* canvas = Canvas();
        for (int s = 0; s <= LastPtSymbol; ++s) {
            canvas->Pen()->SetColor(s % 2 == 0 ? clNavy : clMaroon);
            canvas->Pen()->SetWidth(1);
            DrawPointSymbol(20 + 36 * (s % 8), 20 + 36 * (s / 8), 8, static_cast<TZyPointSymbol>(s), canvas);
        }
        canvas->Pen()->SetColor(clGreen);
        // The green pen set here is used for the arrow from (20, 110) to (150, 90).
        DrawArrow(20, 110, 150, 90, 14, 5, canvas);
        // The bar is given its outline and three face colours as explicit RGB values.
        Draw3DBar(330, 40, 370, 120, 12, 8, clBlack, RGB(0x4F, 0x81, 0xBD), RGB(0x95, 0xB3, 0xD7),
                  RGB(0x38, 0x5D, 0x8A), canvas);
    }
};

// The font and angle are set before the caption. Only Left and Top are placed, so the label's size
// comes from its caption.
TZyLabel* AddLabel(TForm* Form, const std::string& Caption, int Left, int Top, int Angle, int Size) {
    auto* label = new TZyLabel(Form);
    label->SetParent(Form);
    label->Font()->SetName("Arial");
    label->Font()->SetSize(Size);
    label->SetAngle(Angle);
    label->SetCaption(Caption);
    label->SetLeft(Left);
    label->SetTop(Top);
    return label;
}

}  // namespace

// The form is held by a raw pointer and released by Free after saving, instead of by a
// ComponentPtr. The page always reports success.
bool RunLabelsPage(const std::string& Out) {
    auto* form = new TForm(nullptr);
    form->SetBounds(0, 0, 640, 360);
    form->SetColor(clWhite);

    AddLabel(form, "Rich captions", 20, 12, 0, 18);
    AddLabel(form, "E = mc\\+2\\+  and H\\-2\\-O", 20, 56, 0, 14);
    AddLabel(form, "\\s a b g\\s  = 0.5 \\s p\\s  rad, \\s D\\s t \\s ±\\s  3 ms", 20, 92, 0, 14);
    AddLabel(form, "\\b bold\\b , \\i italic\\i , \\u underlined\\u , \\o struck\\o ", 20, 128, 0, 14);
    AddLabel(form, "x\\-i\\-\\+2\\+  \\\\  a literal back-slash", 20, 164, 0, 14);
    AddLabel(form, "Voltage U\\-out\\-  / mV", 590, 40, 900, 14);
    AddLabel(form, "\\s l\\s  / nm", 550, 40, 900, 12);

    auto* primitives = new PrimitivesPanel(form);
    primitives->SetParent(form);
    primitives->SetBounds(20, 200, 420, 150);

    form->Show();
    SavePage(form, Out + "labels");
    form->Free();
    return true;
}
