// The graph's calculation pass, its own painting (background, frame, plot fill, grid) and zoom.

#include <algorithm>

#include "plot/ZyDataSeries.h"
#include "plot/ZyGraph2D.h"

// The series list is reordered before anything else, so titles, legends and point calculation all
// see the grouped order. Each series' children calculate their points before the series itself
// does.
void TZy2DGraph::Calculate() {
    if (FDrawingWorld != nullptr) FDrawingWorld->ReorderSeriesList();
    const std::vector<TZySeries*> series = GetSeriesList()->Snapshot();
    for (TZySeries* s : series) s->Results()->WriteString("Graph", "Title", Caption());
    // This walks a copy of FLegends, so a legend's ItemsModified can change the list without
    // breaking the loop.
    for (IZyGraphLegend* legend : std::vector<IZyGraphLegend*>(FLegends)) legend->ItemsModified();
    if (FPrimaryXAxis != nullptr) FPrimaryXAxis->Calculate();
    for (TZySeries* s : GetSeriesList()->Snapshot()) {
        for (TZySeries* child : s->Childs()->Snapshot()) child->CalculatePoints();
        s->CalculatePoints();
    }
    // Last: a Modified raised by a series' rescan above is absorbed; its repaint still comes.
    FNeedsCalculate = false;
}

void TZy2DGraph::EraseBackground(TCanvas* DC) {
    // When a metafile is being painted and the colour is the button face, the background is left
    // unpainted. PaintToMetafile marks the metafile transparent, so those pixels stay clear.
    if (FPaintingToMetafile && Color() == clBtnFace) return;
    TCustomPanel::EraseBackground(DC);
}

void TZy2DGraph::Paint() {
    // Calculation runs here only when the graph is not updating, both primary axes exist and a
    // calculation is pending. The update scope and the hourglass cursor end with the block, right
    // after Calculate returns.
    if (NotUpdating() && FPrimaryXAxis != nullptr && FPrimaryYAxis != nullptr && FNeedsCalculate) {
        GraphUpdateScope bracket(this);
        TCursorGuard hourglass(crHourGlass);
        Calculate();
    }
    TCanvas* canvas = Canvas();
    canvas->Pen()->SetMode(pmCopy);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    // This follows the same metafile rule as EraseBackground.
    if (!(FPaintingToMetafile && Color() == clBtnFace)) canvas->FillRect(ClientRect());
    if (FFrameLine->Visible()) {
        // Half of the doubled pen lies outside the control.
        canvas->Pen()->SetColor(FFrameLine->Color());
        canvas->Pen()->SetStyle(FFrameLine->Style());
        // For example, a frame width of 1 becomes a 2-pixel pen, so 1 pixel shows inside the
        // control.
        canvas->Pen()->SetWidth(2 * FFrameLine->Width());
        DrawFrame(0, 0, Width(), Height(), canvas);
    }
    const TRect data = DataRect();
    // When the data colour equals the control colour, the client fill above already covers the
    // data area.
    if (FDataColor != Color()) {
        canvas->Brush()->SetColor(FDataColor);
        canvas->FillRect(data);
    }
    // Clipping to the data rectangle and shifting the window origin make the grid's coordinates
    // relative to the data area. For example, with data.Left = 40, x = 0 lands on control pixel
    // 40.
    const TPoint origin = canvas->WindowOrg();
    canvas->IntersectClipRect(data.Left, data.Top, data.Right, data.Bottom);
    canvas->SetWindowOrg(origin.X - data.Left, origin.Y - data.Top);
    canvas->Brush()->SetStyle(bsClear);
    canvas->Pen()->SetMode(pmCopy);
    // The X axis ticks produce vertical grid lines and the Y axis ticks produce horizontal ones.
    if (FPrimaryXAxis != nullptr) PaintGrid(FPrimaryXAxis, FMajorGridX.get(), FMinorGridX.get(), true);
    if (FPrimaryYAxis != nullptr) PaintGrid(FPrimaryYAxis, FMajorGridY.get(), FMinorGridY.get(), false);
}

void TZy2DGraph::PaintGrid(TZyAxis* Axis, const TZyLineStyle* Major, const TZyLineStyle* Minor, bool Vertical) {
    const TZyIntegerArray& positions = Axis->TickPositions();
    const TZyBooleanArray& majors = Axis->MajorTickFlags();
    // Only as many ticks as both arrays cover are used. With no ticks, last is negative and the
    // loop draws nothing.
    const int count = static_cast<int>(std::min(positions.size(), majors.size()));
    const int first = Axis->DrawFirstTick() ? 0 : 1;
    // For example, with 6 ticks and neither end tick drawn, i runs from 1 to 4.
    const int last = count - 1 - (Axis->DrawLastTick() ? 0 : 1);
    TCanvas* canvas = Canvas();
    // The first pass draws major ticks and the second draws minor ones. A tick belongs to
    // whichever pass its flag matches.
    for (const bool majorPass : {true, false}) {
        const TZyLineStyle* style = majorPass ? Major : Minor;
        if (!style->Visible()) continue;
        canvas->Pen()->SetColor(style->Color());
        canvas->Pen()->SetWidth(style->Width());
        canvas->Pen()->SetStyle(style->Style());
        for (int i = first; i <= last; ++i) {
            if (majors[static_cast<std::size_t>(i)] != majorPass) continue;
            const int p = positions[static_cast<std::size_t>(i)];
            // The line spans the whole control size; the clip set in Paint keeps it inside the
            // data area.
            if (Vertical) DrawLine(p, 0, p, Height(), canvas);
            else DrawLine(0, p, Width(), p, canvas);
        }
    }
}

// Rect is in drawing-area pixels; subtracting the data rectangle's origin gives axis-relative
// positions. For example, Rect.Left = 100 with data.Left = 40 asks the axis about position 60.
void TZy2DGraph::ZoomTo(const TRect& Rect) {
    struct Zoom {
        TZyAxis* Axis;
        double Low;
        double High;
    };
    const TRect data = DataRect();
    TComponent* home = AxisHome();
    // Every new range is computed before any axis changes, so a failing conversion zooms none.
    std::vector<Zoom> zooms;
    for (int i = 0; i < home->ComponentCount(); ++i) {
        auto* axis = dynamic_cast<TZyAxis*>(home->Components(i));
        // Only axes among AxisHome's components that are parented to this graph are zoomed.
        if (axis == nullptr || axis->Parent() != this) continue;
        const bool horizontal = axis->Orientation() == AxHorizontal;
        const double p = horizontal ? axis->IntToRealPosition(Rect.Left - data.Left)
                                    : axis->IntToRealPosition(Rect.Bottom - data.Top);
        const double q =
            horizontal ? axis->IntToRealPosition(Rect.Right - data.Left) : axis->IntToRealPosition(Rect.Top - data.Top);
        // min and max order each pair, so the vertical axis's reversed pixel direction does not
        // matter.
        zooms.push_back({axis, std::min(p, q), std::max(p, q)});
    }
    for (const Zoom& z : zooms) z.Axis->ZoomIn(z.Low, z.High);
    // Every series is marked modified so that it recalculates against the new ranges.
    for (TZySeries* s : GetSeriesList()->Snapshot()) s->Modified();
}
