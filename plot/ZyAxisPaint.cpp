// Axis painting and the placing of its caption label.

#include <optional>

#include "plot/AxisLayout.h"
#include "plot/ZyAxis.h"
#include "plot/ZyGraph2D.h"
#include "plot/ZyLabel.h"

// FCaptionWidth and FCaptionHeight feed LayoutBox, so they are zeroed when no caption shows and
// the layout then reserves no room for it.
void TZyAxis::PlaceCaptionLabel() {
    // The application may have freed the label: the axis then lays out without a caption.
    if (!FShowCaption || FCaptionLabel == nullptr) {
        FCaptionHeight = 0;
        FCaptionWidth = 0;
        return;
    }
    TZyLabel* label = FCaptionLabel;
    label->SetFont(FCaptionFont.get());
    label->SetAngle(FOrientation == AxHorizontal ? 0 : 900);
    label->SetVisible(true);
    label->SetTransparent(true);
    label->SetAlignment(taCenter);
    // The height of the sample text "10" stands for one row of scale labels; without labels the
    // row counts as 0.
    const int row = FShowScaleLabels ? Canvas()->TextHeight("10") : 0;
    const AxisCaption caption = PlaceCaption(LayoutBox(), {label->Width(), label->Height()}, row, ZeroLabelCrossed());
    FCaptionWidth = caption.Width;
    FCaptionHeight = caption.Height;
    // When the caption is not placed, its extent is still kept but the label keeps its old
    // position.
    if (!caption.Placed) return;
    if (caption.RightJustified) label->SetAlignment(taRightJustify);
    label->SetXPosition(caption.At.X);
    label->SetTop(caption.At.Y);
}

void TZyAxis::Paint() {
    if (!Visible()) return;
    {
        TZy2DGraph* graph = ParentGraph(this);
        // The bracket closes also when the layout raises, so the graph keeps painting.
        std::optional<GraphUpdateScope> bracket;
        // The bracket opens only when NotUpdating holds for the parent graph, and it closes before
        // painting starts.
        if (graph != nullptr && graph->NotUpdating()) bracket.emplace(graph);
        if (FNeedsCalculate) Calculate();
        if (FNeedsTicks) CalculateTicks();
    }
    // The flag is cleared even when Calculate returned early for lack of a parent, so Paint does
    // not try again each time.
    FNeedsCalculate = false;
    TCanvas* canvas = Canvas();
    canvas->Pen()->SetMode(pmCopy);
    canvas->Pen()->SetStyle(psSolid);
    if (!Transparent()) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(Color());
        canvas->FillRect(ClientRect());
    }
    // Ticks are painted before the axis line, so the line lies over their inner ends.
    PaintTicks(canvas);
    canvas->Pen()->SetColor(FAxisColor);
    canvas->Pen()->SetWidth(FAxisThicknes);
    if (FOrientation == AxHorizontal)
        DrawLine(FAxisOriginX, FAxisOriginY, FAxisOriginX + FAxisLength + 1, FAxisOriginY, canvas);
    else DrawLine(FAxisOriginX, FAxisOriginY + FAxisLength, FAxisOriginX, FAxisOriginY, canvas);
    canvas->Brush()->SetStyle(bsClear);
    for (const TZyCaptionRec& label : FScaleLabels) {
        TZyCaptionRec rec = label;
        rec.Canvas = canvas;
        rec.DoPaint = true;
        RichPaintTo(rec);
    }
}

void TZyAxis::PaintTicks(TCanvas* Canvas) {
    // With count 1, last is 0 and nothing is drawn. With count 3 and both end ticks left out,
    // first and last are both 1 and only the middle tick is drawn.
    const int count = static_cast<int>(std::min(FTickPositions.size(), FMajorTickFlags.size()));
    const int first = FDrawFirstTick ? 0 : 1;
    const int last = count - 1 - (FDrawLastTick ? 0 : 1);
    if (last <= 0) return;
    // Major ticks are drawn in one pass and minor ticks in a second, each with its own pen, so
    // each kind sets the pen only once.
    for (const bool majorPass : {true, false}) {
        Canvas->Pen()->SetColor(majorPass ? FMajorTickColor : FTickColor);
        Canvas->Pen()->SetWidth(majorPass ? FMajorTickThicknes : FTickThicknes);
        const int length = majorPass ? FMajorTickLength : FTickLength;
        for (int i = first; i <= last; ++i) {
            if (FMajorTickFlags[static_cast<std::size_t>(i)] != majorPass) continue;
            const int p = FTickPositions[static_cast<std::size_t>(i)];
            if (FOrientation == AxHorizontal)
                DrawLine(FAxisOriginX + p, FAxisOriginY, FAxisOriginX + p, FAxisOriginY + length, Canvas);
            else DrawLine(FAxisOriginX, FAxisOriginY + p, FAxisOriginX + length, FAxisOriginY + p, Canvas);
        }
    }
}
