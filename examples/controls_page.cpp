// The input controls on one form: integer, spin and float edits, the three style combos dropped
// down, and the colour palette open below its combo. The drop-down windows are separate top-level
// windows, so the page puts their pictures over the form's at their screen places.

#include <cairo.h>

#include <algorithm>
#include <iostream>
#include <vector>

#include "controls/ZyColorPicker.h"
#include "controls/ZyFloatEdit.h"
#include "controls/ZyIntegerEdit.h"
#include "controls/ZySelectBrushStyle.h"
#include "controls/ZySelectLine.h"
#include "controls/ZySelectPoints.h"
#include "examples/pages.h"
#include "platform/classes/application.h"
#include "platform/widgets/form.h"
#include "platform/widgets/host.h"
#include "platform/widgets/label.h"

namespace {

template <class C>
C* Place(TForm* Form, C* Control, int Left, int Top, int Width, int Height) {
    Control->SetParent(Form);
    Control->SetBounds(Left, Top, Width, Height);
    return Control;
}

void Caption(TForm* Form, const char* Text, int Left, int Top) {
    auto* label = new TLabel(Form);
    label->SetParent(Form);
    label->SetCaption(Text);
    label->SetLeft(Left);
    label->SetTop(Top);
}

// Drops the combo down and keeps its list open while the next window opens.
void KeepDropped(TCustomComboBox* Combo) {
    Combo->SetDroppedDown(true);
    Combo->DropList()->SetHideOnDeactivate(false);
}

// The form's picture with the given windows over it, each at its place relative to the form.
bool SaveComposed(TForm* Form, const std::vector<TForm*>& Popups, const std::string& FileName) {
    Application()->ProcessMessages();
    TRect area = Form->BoundsRect();
    for (TForm* p : Popups)
        area = {area.Left, area.Top, std::max(area.Right, p->BoundsRect().Right),
                std::max(area.Bottom, p->BoundsRect().Bottom)};
    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_RGB24, area.Width(), area.Height());
    cairo_t* cr = cairo_create(page);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    std::vector<TForm*> windows{Form};
    windows.insert(windows.end(), Popups.begin(), Popups.end());
    for (TForm* w : windows) {
        SurfacePtr picture = ComposeWindowImage(w);
        if (!picture) continue;
        cairo_set_source_surface(cr, picture.get(), w->Left() - area.Left, w->Top() - area.Top);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(page, FileName.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(page);
    std::cout << (ok ? "wrote " : "could not write ") << FileName << "\n";
    return ok;
}

}  // namespace

bool RunControlsPage(const std::string& Out) {
    ComponentPtr<TForm> form(new TForm(nullptr));
    form->SetBounds(0, 0, 720, 260);
    form->SetColor(clBtnFace);

    Caption(form.get(), "Integer (10..500)", 10, 14);
    auto* integer = Place(form.get(), new TZyIntegerEdit(form.get()), 130, 10, 100, 21);
    integer->SetMinValue(10);
    integer->SetMaxValue(500);
    integer->SetValue(250);
    Caption(form.get(), "Spin, step 5", 10, 42);
    auto* spin = Place(form.get(), new TZySpinIntegerEdit(form.get()), 130, 38, 100, 21);
    spin->SetIncrement(5);
    spin->SetValue(35);
    Caption(form.get(), "Float, 6 digits", 10, 70);
    auto* real = Place(form.get(), new TZyFloatEdit(form.get()), 130, 66, 100, 21);
    real->SetDigits(6);
    real->SetValue(3.14159265);

    Caption(form.get(), "Pen style", 10, 100);
    auto* lines = Place(form.get(), new TZyLineStylesCombo(form.get()), 10, 118, 120, 22);
    Caption(form.get(), "Point symbol", 150, 100);
    auto* points = Place(form.get(), new TZyPointSymbolsCombo(form.get()), 150, 118, 89, 22);
    Caption(form.get(), "Brush style", 260, 100);
    auto* brushes = Place(form.get(), new TZyBrushStylesCombo(form.get()), 260, 118, 120, 22);
    Caption(form.get(), "Colour", 440, 14);
    auto* color = Place(form.get(), new TZyColorPickCombo(form.get()), 440, 30, 0, 22);
    color->SetActiveColor(0x4080FF);

    form->Show();
    lines->SetPenStyle(psDash);
    points->SetPointSymbol(SyDiamondFilled);
    brushes->SetBrushStyle(bsCross);
    KeepDropped(lines);
    KeepDropped(points);
    KeepDropped(brushes);
    SimulateClick(form.get(), 445, 35);  // the colour combo opens the palette

    const std::vector<TForm*> popups{lines->DropList(), points->DropList(), brushes->DropList(), ZyColorPickerForm};
    const bool ok = ZyColorPickerForm != nullptr && ZyColorPickerForm->Visible() &&
                    SaveComposed(form.get(), popups, Out + "controls.png");
    if (ZyColorPickerForm != nullptr) ZyColorPickerForm->Hide();
    return ok;
}
