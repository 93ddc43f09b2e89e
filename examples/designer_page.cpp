// The design-time side: the two palette pages with their pictures, and what the object inspector
// shows for a graph's axis, as a two-column table.

#include <iostream>
#include <string>

#include "examples/pages.h"
#include "package/RegisterTessaplot.h"
#include "platform/classes/application.h"
#include "platform/classes/typeinfo.h"
#include "platform/designer/inspector.h"
#include "platform/designer/palette.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/asciitext.h"
#include "platform/widgets/form.h"
#include "plot/ZyAxis.h"
#include "plot/ZyGraph2D.h"

namespace {

// This is the palette row pitch before the 4-pixel gap, so each class row advances 30 pixels.
// RunDesignerPage sizes the bitmap from the same figure.
constexpr int RowHeight = 26;

// Draws Text in bold navy at 14 pixels. It then resets the font to plain black at 12 pixels, so
// later TextOut calls by the callers use that.
void Heading(TCanvas* Canvas, int X, int Y, const std::string& Text) {
    Canvas->Font()->SetName("Arial");
    Canvas->Font()->SetHeight(-14);
    Canvas->Font()->SetStyle({fsBold});
    Canvas->Font()->SetColor(clNavy);
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->TextOut(X, Y, Text);
    Canvas->Font()->SetStyle({});
    Canvas->Font()->SetHeight(-12);
    Canvas->Font()->SetColor(clBlack);
}

// One palette page: each class's picture on a button face with its name beside it.
void DrawPage(TCanvas* Canvas, int X, int Y, const std::string& Page) {
    Heading(Canvas, X, Y, Page);
    int y = Y + 24;
    // The picture resource is looked up by the class name in upper case. It is drawn 2 pixels
    // inside a 28 by 28 button face, with the name 36 pixels to the right.
    for (const TClassInfo* cls : PaletteClasses(Page)) {
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->Brush()->SetColor(clBtnFace);
        Canvas->FillRect({X, y, X + 28, y + 28});
        const auto picture = LoadBitmapResource(UpperCaseAscii(cls->Name()));
        Canvas->Draw(X + 2, y + 2, picture.get());
        Canvas->Brush()->SetStyle(bsClear);
        Canvas->TextOut(X + 36, y + 6, cls->Name());
        y += RowHeight + 4;
    }
}

// The inspector's rows of Axis, sub-properties indented.
void DrawInspector(TCanvas* Canvas, int X, int Y, TObjectInspector& Inspector) {
    Heading(Canvas, X, Y, "Object inspector: XAxis");
    const int nameWidth = 170;
    const int valueWidth = 150;
    int y = Y + 24;
    Canvas->Pen()->SetColor(clGray);
    // Rows advance by 16 pixels, but each box is 17 high, so neighbouring rows share a border
    // line. The name box is likewise one pixel wider, so that it overlaps the value box.
    for (const auto& [name, value] : Inspector.Rows(true)) {
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->Brush()->SetColor(clBtnFace);
        Canvas->Rectangle(X, y, X + nameWidth + 1, y + 17);
        Canvas->Brush()->SetColor(clWindow);
        Canvas->Rectangle(X + nameWidth, y, X + nameWidth + valueWidth, y + 17);
        Canvas->Brush()->SetStyle(bsClear);
        Canvas->TextOut(X + 3, y + 2, name);
        Canvas->TextOut(X + nameWidth + 3, y + 2, value);
        y += 16;
    }
}

}  // namespace

bool RunDesignerPage(const std::string& Out) {
    // Register runs before any palette page is read or any inspector row is built.
    Register();
    ComponentPtr<TForm> form(new TForm(nullptr));
    form->SetBounds(0, 0, 400, 300);
    auto* graph = new TZy2DGraph(form.get());
    graph->SetName("Graph1");
    graph->SetParent(form.get());
    // The axis is owned by the form but parented to the graph. Its name XAxis matches the heading
    // that DrawInspector writes.
    auto* axis = new TZyAxis(form.get());
    axis->SetName("XAxis");
    axis->SetParent(graph);
    axis->SetPosition(AxBottomPos);
    axis->SetCaption("Time t / s");
    TFormDesigner designer(form.get());
    TObjectInspector inspector(&designer);
    inspector.Select({axis});

    // Rows(true) is read once here to size the bitmap, and again inside DrawInspector to draw it.
    const int rows = static_cast<int>(inspector.Rows(true).size());
    // The height is the larger of 30 + 19 * 30 = 600 pixels, room for 19 palette rows, and 40
    // pixels plus 16 for each inspector row.
    TBitmap page(880, std::max(30 + 19 * (RowHeight + 4), 40 + 16 * rows));
    TCanvas* canvas = page.Canvas();
    canvas->Brush()->SetColor(clWhite);
    canvas->FillRect({0, 0, page.Width(), page.Height()});
    DrawPage(canvas, 10, 8, "Zy-General");
    DrawPage(canvas, 230, 8, "Zy-Graph2D");
    DrawInspector(canvas, 480, 8, inspector);
    // SaveToFile reports a failure by throwing Exception. The message goes to stderr and the page
    // fails without rethrowing.
    try {
        page.SaveToFile(Out + "designer.png");
    } catch (const Exception& e) {
        std::cerr << "designer page: " << e.Message() << "\n";
        return false;
    }
    // The page passes only if the Zy-General palette page lists exactly 12 classes.
    return PaletteClasses("Zy-General").size() == 12;
}
