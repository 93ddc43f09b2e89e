#pragma once
// TZyLegend: a windowed control that lists the series of one graph, each top-level series followed
// by its calculated children, with a small sample of how the series is drawn (line, filled area,
// arrow, flat or 3-D bar, point symbol) and its rich caption. Entries fill columns or rows.
//
// A legend floats anywhere on its parent, where the user moves it with a plain mouse drag (it stays
// inside its parent, and a legend that was put elsewhere returns into the first parent it had), or
// it is docked at an edge of its graph, where the axis layout reserves room for it and places it.
//
// Entries are rebuilt lazily: the graph and the series call ItemsModified, the next paint rebuilds
// and lays them out. The entries refer to the styles of their series; a series that goes away
// takes its entries along at once (the legend hears of its removal).

#include <memory>
#include <string>
#include <vector>

#include "core/ZyDraw.h"
#include "platform/widgets/customcontrol.h"
#include "plot/ZyGraph2D.h"
#include "plot/ZyLabel.h"
#include "plot/ZyLegendItem.h"

class TZyIniList;
class TZySeries;

// Whether a mouse drag moves the control.
enum TDragMode { dmManual, dmAutomatic };

class TZyLegend : public TCustomControl, public IZyGraphLegend {
public:
    // Binds to the last graph among the owner's components.
    explicit TZyLegend(TComponent* AOwner);
    ~TZyLegend() override;

    // ---- published ----
    int Rows() const { return FRows; }
    // Only a changed value is taken; below 1 counts as 1.
    void SetRows(int Value);
    int Columns() const { return FColumns; }
    void SetColumns(int Value);
    TZy2DGraph* AssignedGraph() const { return FAssignedGraph; }
    void SetAssignedGraph(TZy2DGraph* Value);
    // The legend keeps this flag itself: with it, its size is that of its content.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value) override;
    int LineLength() const { return FLineLength; }
    void SetLineLength(int Value);
    int LineGap() const { return FLineGap; }
    void SetLineGap(int Value);
    int BorderGap() const { return FBorderGap; }
    void SetBorderGap(int Value);
    int HorizontalGap() const { return FHorizontalGap; }
    void SetHorizontalGap(int Value);
    int VerticalGap() const { return FVerticalGap; }
    void SetVerticalGap(int Value);
    int OutsideGap() const override { return FOutsideGap; }
    void SetOutsideGap(int Value);
    bool Horizontal() const { return FHorizontal; }
    void SetHorizontal(bool Value);
    TZyLineStyle* Frame() const { return FFrame.get(); }
    TZyAxisPos InGraphPosition() const override { return FInGraphPosition; }
    // Docked in its graph the legend cannot be dragged; floating (or elsewhere) it can.
    void SetPosition(TZyAxisPos Value);

    // ---- public ----
    TDragMode DragMode() const { return FDragMode; }
    TWinControl* HomeParent() const { return FHomeParent; }
    bool NeedsCalculate() const { return FNeedsCalculate; }
    bool ItemsChanged() const { return FItemsChanged; }
    int ContentWidth() const { return FContentWidth; }
    int ContentHeight() const { return FContentHeight; }
    int ItemHeight() const { return FItemHeight; }
    const std::vector<TZyLegendItem>& Items() const { return FItems; }

    // The series changed: rebuild the entries at the next paint.
    void ItemsModified() override;
    // Rebuilds the entries when marked, measures and lays them out, sizes the legend.
    void Calculate();
    // A docked legend in its graph has the graph lay out again.
    void CheckReposition();

    // Visible, Frame, Background, Position, Horizontal, Rows, Columns, the six gaps and lengths,
    // Left, Top and Font. Loading puts Position, Horizontal, Rows, Columns and the gaps straight
    // into the fields; a Position outside the axis positions keeps the current one.
    void SaveOutfit(const std::string& Section, TZyIniList* List) const;
    void LoadOutfit(const std::string& Section, TZyIniList* List);

    TControl* LegendControl() override { return this; }
    // The first parent ever given becomes the home parent.
    void SetParent(TWinControl* AParent) override;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Paint() override;
    void FontChanged() override;
    void EraseBackground(TCanvas* DC) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    // After a drag: a legend outside its home parent goes back into it where it was dropped.
    void EndDock();

private:
    void MarkLayout();
    void NewItems();
    void AppendItem(TZySeries* Series);
    void ForgetItems();
    void DoItemWidth();
    void SetItemPositions();
    void AutoBorders();
    // The legend's parent is a graph that is painting to its metafile and the legend is clBtnFace.
    bool WhiteInMetafile() const;
    bool DockedInGraph() const;
    void MoveWithin(TPoint TopLeft);
    void PaintFrame(TCanvas* Canvas) const;
    void PaintItem(TCanvas* Canvas, TZyLegendItem& Item, TColor Background) const;

    TZy2DGraph* FAssignedGraph = nullptr;
    bool FNeedsCalculate = true;
    bool FItemsChanged = true;
    bool FAutoSize = true;
    bool FHorizontal = false;
    int FLineLength = 80;
    int FLineGap = 4;
    int FBorderGap = 6;
    int FHorizontalGap = 10;
    int FVerticalGap = 3;
    int FOutsideGap = 10;
    int FColumns = 1;
    int FRows = 1;
    int FContentWidth = 0;
    int FContentHeight = 0;
    int FItemHeight = 0;
    std::vector<TZyLegendItem> FItems;
    std::unique_ptr<TZyLineStyle> FFrame;
    TZyAxisPos FInGraphPosition = AxFreeFloating;
    TWinControl* FHomeParent = nullptr;
    TDragMode FDragMode = dmAutomatic;
    bool FDragging = false;
    TPoint FDragStartMouse;  // screen
    TPoint FDragStartPlace;  // Left, Top when the drag began
};
