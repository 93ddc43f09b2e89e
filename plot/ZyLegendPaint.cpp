// Painting the legend: background, frame, and for every visible entry its sample and caption.

#include <algorithm>

#include "plot/ZyLegend.h"

bool TZyLegend::WhiteInMetafile() const {
    const auto* graph = dynamic_cast<const TZy2DGraph*>(Parent());
    // A legend in the button-face colour is painted white while its graph paints to a metafile.
    return graph != nullptr && graph->PaintingToMetafile() && Color() == clBtnFace;
}

void TZyLegend::EraseBackground(TCanvas* DC) {
    // Uses the same choice as Paint, so the erased area matches the colour under the symbols.
    DC->Brush()->SetColor(WhiteInMetafile() ? clWhite : Color());
    TCustomControl::EraseBackground(DC);
}

void TZyLegend::Paint() {
    // Never lay out entries of series that are being recalculated.
    if (const auto* graph = dynamic_cast<const TZy2DGraph*>(Parent()); graph != nullptr && !graph->NotUpdating())
        return;
    // Entries are laid out lazily here, on the first paint after something marked them.
    if (FNeedsCalculate) Calculate();
    TCanvas* canvas = Canvas();
    const TColor background = WhiteInMetafile() ? clWhite : Color();
    canvas->Pen()->SetMode(pmCopy);
    canvas->Brush()->SetStyle(bsSolid);
    // Leaves a solid brush in the background colour for the frame.
    canvas->Brush()->SetColor(background);
    PaintFrame(canvas);
    for (TZyLegendItem& item : FItems)
        if (item.Visible) PaintItem(canvas, item, background);
}

void TZyLegend::PaintFrame(TCanvas* Canvas) const {
    if (!FFrame->Visible()) return;
    Canvas->Pen()->SetStyle(FFrame->Style());
    Canvas->Pen()->SetColor(FFrame->Color());
    if (FFrame->Width() <= 1) {
        // A pen of width 0 draws a one-pixel line, and Width() - 1 keeps the right and bottom
        // edges inside the control.
        Canvas->Pen()->SetWidth(0);
        DrawFrame(0, 0, Width() - 1, Height() - 1, Canvas);
    } else {
        // Half of the doubled pen lies outside the control.
        Canvas->Pen()->SetWidth(2 * FFrame->Width());
        DrawFrame(0, 0, Width(), Height(), Canvas);
    }
}

void TZyLegend::PaintItem(TCanvas* Canvas, TZyLegendItem& Item, TColor Background) const {
    const int x = Item.X;
    const int y = Item.Y;
    // With an item height of 15, h is 7: the line runs at y + 7 and the area sample fills y + 7 to
    // y + 14.
    const int h = FItemHeight / 2;
    if (Item.HasArea) {
        Canvas->Pen()->SetStyle(psClear);
        Canvas->Brush()->SetStyle(Item.AreaStyle->Style());
        Canvas->Brush()->SetColor(Item.AreaStyle->Color());
        Canvas->Rectangle(x, y + h, x + FLineLength + 1, y + 2 * h);
    }
    const TZyLineStyle& line = *Item.LineStyle;
    Canvas->Pen()->SetStyle(line.Style());
    Canvas->Pen()->SetWidth(line.Width());
    Canvas->Pen()->SetColor(line.Color());
    // Arrows and plain lines use the series' pen; bar entries draw no line.
    if (Item.IsArrow) DrawArrow(x, y + h, x + FLineLength, y + h, Item.TipLength, Item.TipWidth, Canvas);
    else if (!Item.IsFlatBar && !Item.Is3DBar) DrawLine(x, y + h, x + FLineLength, y + h, Canvas);
    if (Item.IsFlatBar) {
        Canvas->Brush()->SetStyle(Item.AreaStyle->Style());
        Canvas->Brush()->SetColor(Item.AreaStyle->Color());
        Canvas->Rectangle(x, y, x + FLineLength + 1, y + 2 * h);
    }
    if (Item.Is3DBar) {
        const TColor area = Item.AreaStyle->Color();
        // The depth and the shift of the 3-D face come from h, so the bar scales with the font.
        Draw3DBar(x, y + h / 2 - 1, x + FLineLength - h / 2, y + 2 * h, h / 2, h / 3, line.Color(), area,
                  Bar3DShade(area, 13), Bar3DShade(area, 6), Canvas);
    }
    if (Item.HasSymbol) {
        // The symbol is filled with the legend's background colour.
        Canvas->Brush()->SetColor(Background);
        Canvas->Pen()->SetColor(Item.PointStyle->Color());
        Canvas->Pen()->SetStyle(psSolid);
        Canvas->Pen()->SetWidth(Item.PointStyle->Width());
        DrawPointSymbol(x + FLineLength / 2, y + h, Item.PointStyle->Size(), Item.PointStyle->Style(), Canvas);
    }
    // RichPaintTo leaves the brush alone, so a clear brush keeps the caption from painting a box
    // behind its text.
    Canvas->Brush()->SetStyle(bsClear);
    RichPaintTo(Item.Caption);
}
