// The plot area: the series list and its order, painting the series, zoom drag and markers.

#include <algorithm>
#include <map>

#include "plot/ZyDataSeries.h"
#include "plot/ZyGraph2D.h"

namespace {

// This check runs before the base constructor, so a wrong owner throws before anything is built.
// It also makes the static_cast in the constructor valid.
TComponent* RequireGraphOwner(TComponent* AOwner) {
    if (dynamic_cast<TZy2DGraph*>(AOwner) == nullptr) throw EExternalException("Component must be owned by TZy2DGraph");
    return AOwner;
}

// Any two corners are normalised; for example, (50,80) and (10,20) give left 10, top 20, right 50,
// bottom 80.
TRect OrderedRect(TPoint A, TPoint B) {
    return {std::min(A.X, B.X), std::min(A.Y, B.Y), std::max(A.X, B.X), std::max(A.Y, B.Y)};
}

// Groups by owner in order of first appearance, each group in component order (stable).
void ReorderOneList(TZySeriesList& List) {
    std::vector<TZySeries*> items = List.Snapshot();
    std::map<const TComponent*, int> groupOf;
    // emplace keeps an owner's first number, and size is read before the insertion. So owners B,
    // A, B give B = 0 and A = 1, and B's series sort first.
    for (TZySeries* s : items) groupOf.emplace(s->Owner(), static_cast<int>(groupOf.size()));
    std::stable_sort(items.begin(), items.end(), [&groupOf](const TZySeries* a, const TZySeries* b) {
        const int ga = groupOf.at(a->Owner());
        const int gb = groupOf.at(b->Owner());
        if (ga != gb) return ga < gb;
        return a->ComponentIndex() < b->ComponentIndex();
    });
    // The sorted items are written back by position; the count never changes.
    for (int i = 0; i < List.Count(); ++i) List.SetItems(i, items[static_cast<std::size_t>(i)]);
}

}  // namespace

TZyDrawingWorld::TZyDrawingWorld(TComponent* AOwner)
    : TGraphicControl(RequireGraphOwner(AOwner)), FGraph(static_cast<TZy2DGraph*>(AOwner)) {
    // Parenting the control to the graph makes it paint inside the graph.
    SetParent(FGraph);
}

TZyDrawingWorld::~TZyDrawingWorld() { TearDown(); }

void TZyDrawingWorld::SetDataRect(const TRect& Value) {
    // Only a change of size marks the series modified. Painting shifts the window origin by
    // FDataRect, so a move alone needs no recalculation.
    const bool resized = Value.Width() != FDataRect.Width() || Value.Height() != FDataRect.Height();
    FDataRect = Value;
    if (!resized) return;
    for (TZySeries* s : FSeriesList->Snapshot()) s->Modified();
}

void TZyDrawingWorld::AddSeries(TZySeries* Series) {
    // A series already in the list is ignored. FreeNotification makes Notification receive
    // opRemove when that series is freed.
    if (FSeriesList->IndexOf(Series) >= 0) return;
    FSeriesList->Add(Series);
    FreeNotification(Series);
}

void TZyDrawingWorld::RemoveSeries(TZySeries* Series) {
    // Every occurrence is removed, not just the first.
    while (FSeriesList->Remove(Series) >= 0) {}
}

void TZyDrawingWorld::Notification(TComponent* AComponent, TOperation Operation) {
    TGraphicControl::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    // Walking backwards keeps Delete from skipping the entry that slides into the freed slot.
    for (int i = FSeriesList->Count() - 1; i >= 0; --i)
        if (static_cast<TComponent*>(FSeriesList->Items(i)) == AComponent) FSeriesList->Delete(i);
}

void TZyDrawingWorld::ReorderSeriesList() {
    // Only the top-level list and each top-level series' direct children are regrouped.
    if (FSeriesList->Count() > 1) ReorderOneList(*FSeriesList);
    for (TZySeries* series : FSeriesList->Snapshot())
        if (series->Childs()->Count() > 1) ReorderOneList(*series->Childs());
}

// ---- painting -------------------------------------------------------------------------------------

void TZyDrawingWorld::Paint() {
    // Series paint only after a completed calculation with both primary axes present. Markers are
    // redrawn in either case.
    const bool ready = FGraph->PrimaryXAxis() != nullptr && FGraph->PrimaryYAxis() != nullptr &&
                       FGraph->NotUpdating() && !FGraph->NeedsCalculate();
    if (ready) {
        TCanvas* canvas = Canvas();
        const CanvasClipState saved = canvas->SaveClipState();
        canvas->Pen()->SetMode(pmCopy);
        canvas->IntersectClipRect(FDataRect.Left, FDataRect.Top, FDataRect.Right, FDataRect.Bottom);
        canvas->SetWindowOrg(saved.WindowOrg.X - FDataRect.Left, saved.WindowOrg.Y - FDataRect.Top);
        PaintSeriesTree(*FSeriesList);
        // The window origin is put back so that RedrawMarkers draws in control coordinates.
        canvas->SetWindowOrg(saved.WindowOrg.X, saved.WindowOrg.Y);
    }
    RedrawMarkers();
}

void TZyDrawingWorld::PaintSeriesTree(const TZySeriesList& List) {
    // In a metafile with the button-face colour, series are drawn on a white brush instead.
    const bool whiteBrush = FGraph->PaintingToMetafile() && Color() == clBtnFace;
    for (TZySeries* series : List.Snapshot()) {
        if (List.IndexOf(series) < 0) continue;  // freed by a handler earlier in this paint
        // A calculation's error handler may free the series; that waits until it is painted.
        FreeGuard busy(series);
        Canvas()->Brush()->SetStyle(bsSolid);
        Canvas()->Brush()->SetColor(whiteBrush ? clWhite : Color());
        // Each series draws its line before its points, and its children are drawn over it.
        series->DrawLine();
        series->DrawPoints();
        if (series->Childs()->Count() > 0) PaintSeriesTree(*series->Childs());
    }
}

// A paint leaves each shown marker on screen once, and the exclusive-or pen as the canvas pen, so
// that the next mouse move can erase it.
void TZyDrawingWorld::RedrawMarkers() {
    if (!FMarkersShown) return;
    TCanvas* canvas = Canvas();
    const CanvasClipState saved = canvas->SaveClipState();
    // With the clip removed, markers span the whole control height.
    canvas->SelectClipRect(nullptr);
    canvas->Pen()->SetColor(Color());
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetWidth(3);
    // Drawing twice with the XOR pen in the control's colour restores the pixels underneath; Hide
    // and MouseMove erase markers this way.
    canvas->Pen()->SetMode(pmXor);
    PaintMarker(FStartMarker);
    PaintMarker(FStopMarker);
    canvas->RestoreClipState(saved);
}

// ---- markers --------------------------------------------------------------------------------------

void TZyDrawingWorld::ShowStartStopMarkers() {
    FMarkersShown = true;
    Canvas()->Pen()->SetColor(Color());
    Canvas()->Pen()->SetStyle(psSolid);
    Canvas()->Pen()->SetWidth(3);
    Canvas()->Pen()->SetMode(pmXor);
    PaintMarker(FStartMarker);
    PaintMarker(FStopMarker);
}

void TZyDrawingWorld::HideStartStopMarkers() {
    if (FMarkersShown) {
        // A second XOR draw over a shown marker erases it.
        PaintMarker(FStartMarker);
        PaintMarker(FStopMarker);
    }
    FMarkersShown = false;
}

void TZyDrawingWorld::PaintMarker(int X) {
    Canvas()->MoveTo(X, 0);
    Canvas()->LineTo(X, Height());
}

// ---- mouse ----------------------------------------------------------------------------------------

void TZyDrawingWorld::DrawZoomRect() { Canvas()->DrawFocusRect(OrderedRect(FZoomAnchor, FZoomCorner)); }

void TZyDrawingWorld::Click() {
    // The graph's handler runs first, then the inherited one.
    FGraph->GraphClick();
    TGraphicControl::Click();
}

void TZyDrawingWorld::DblClick() {
    FGraph->GraphDblClick();
    TGraphicControl::DblClick();
}

void TZyDrawingWorld::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (FMarkersShown) {
        // When the pointer is near both markers, the start marker is grabbed.
        if (NearStart(X)) FMovingStart = true;
        else if (NearStop(X)) FMovingStop = true;
    } else if (FAutoZoom) {
        FZooming = true;
        FZoomAnchor = FZoomCorner = {X, Y};
        Canvas()->Pen()->SetColor(clBlack);
        Canvas()->Brush()->SetColor(clWhite);
        // DrawFocusRect inverts pixels, so drawing the same rectangle again erases it.
        DrawZoomRect();
    }
    FGraph->GraphMouseDown(Button, Shift, X, Y);
    TGraphicControl::MouseDown(Button, Shift, X, Y);
}

void TZyDrawingWorld::MouseMove(TShiftState Shift, int X, int Y) {
    FGraph->GraphMouseMove(Shift, X, Y);
    if (FMarkersShown) {
        SetCursor(NearStart(X) || NearStop(X) ? crSizeWE : crDefault);
        // Markers follow the mouse only while X lies within the data rectangle horizontally. The
        // old line is erased before the new one is drawn.
        const bool inside = FDataRect.Left <= X && X <= FDataRect.Right;
        if (FMovingStart && inside) {
            PaintMarker(FStartMarker);
            FStartMarker = X;
            PaintMarker(X);
        } else if (FMovingStop && inside) {
            PaintMarker(FStopMarker);
            FStopMarker = X;
            PaintMarker(X);
        }
    } else if (FZooming && (X != FZoomCorner.X || Y != FZoomCorner.Y)) {
        DrawZoomRect();
        FZoomCorner = {X, Y};
        DrawZoomRect();
    }
    TGraphicControl::MouseMove(Shift, X, Y);
}

void TZyDrawingWorld::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (FZooming) {
        FZooming = false;
        // This erases the last rectangle. A click without a drag leaves anchor equal to corner, so
        // no zoom happens; a drag with zero width or height does not zoom either.
        DrawZoomRect();
        if (FZoomAnchor.X != FZoomCorner.X && FZoomAnchor.Y != FZoomCorner.Y)
            FGraph->ZoomTo(OrderedRect(FZoomAnchor, FZoomCorner));
    }
    // Marker dragging ends on any button release.
    FMovingStart = false;
    FMovingStop = false;
    FGraph->GraphMouseUp(Button, Shift, X, Y);
    TGraphicControl::MouseUp(Button, Shift, X, Y);
}
