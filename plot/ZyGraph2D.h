#pragma once
// The graph control, its plot area and the list type of series.
//
// A graph owns its plot area, title label, metafile and five line styles; axes, series and legends
// are separate components that refer to it. All work is lazy: setters mark (Modified, the update
// bracket), the next paint calculates (Calculate) and draws.
//
// References between components always ask for the removal notice, so a graph, its plot area, its
// axes, series and legends may be destroyed in any order and across owners.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/ZyDraw.h"
#include "platform/classes/list.h"
#include "platform/graphics/metafile.h"
#include "platform/widgets/graphiccontrol.h"
#include "platform/widgets/panel.h"
#include "plot/ZyAxis.h"
#include "plot/ZyGraph2DSeriesList.h"

class TZy2DGraph;
class TZyIniList;
class TZyLabel;
class TZySeries;

// What the graph and the axis layout need of a legend. A legend control implements it and
// registers with its graph through TZy2DGraph::AddLegend.
class IZyGraphLegend {
public:
    // The legend as a control (its bounds, parent and visibility).
    virtual TControl* LegendControl() = 0;
    // The entries must be rebuilt at the next paint.
    virtual void ItemsModified() = 0;
    // Where the legend docks in its parent, and the room it keeps around itself there.
    virtual TZyAxisPos InGraphPosition() const = 0;
    virtual int OutsideGap() const = 0;

protected:
    IZyGraphLegend() = default;
    ~IZyGraphLegend() = default;
};

// The plot area: a graphic child of the graph over its whole client area. It lists the top-level
// series, paints them clipped to DataRect with the origin at its top-left corner, and takes the
// mouse: clicks and mouse events pass on to the graph, a drag zooms (AutoZoom), and two vertical
// markers can be shown and dragged.
class TZyDrawingWorld : public TGraphicControl {
public:
    // Raises EExternalException "Component must be owned by TZy2DGraph" for any other owner.
    explicit TZyDrawingWorld(TComponent* AOwner);
    ~TZyDrawingWorld() override;

    TZy2DGraph* Graph() const { return FGraph; }
    TZySeriesList* SeriesList() const { return FSeriesList.get(); }
    // Appends Series (once) / takes it off; both keep the removal notice in step.
    void AddSeries(TZySeries* Series);
    void RemoveSeries(TZySeries* Series);

    const TRect& DataRect() const { return FDataRect; }
    // A new size moves every pixel of the series: they recompute their points.
    void SetDataRect(const TRect& Value);

    bool AutoZoom() const { return FAutoZoom; }
    void SetAutoZoom(bool Value) { FAutoZoom = Value; }
    bool Zooming() const { return FZooming; }

    bool MarkersShown() const { return FMarkersShown; }
    int StartMarker() const { return FStartMarker; }
    int StopMarker() const { return FStopMarker; }
    void SetStartMarker(int Value) { FStartMarker = Value; }
    void SetStopMarker(int Value) { FStopMarker = Value; }
    void ShowStartStopMarkers();
    void HideStartStopMarkers();
    void PaintMarker(int X);
    bool NearStart(int X) const { return FStartMarker - 1 <= X && X <= FStartMarker + 1; }
    bool NearStop(int X) const { return FStopMarker - 1 <= X && X <= FStopMarker + 1; }

    // Groups each list by owner (groups in order of first appearance), each group in component
    // order: the top-level list and every top-level series' children.
    void ReorderSeriesList();

protected:
    void Paint() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Click() override;
    void DblClick() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    void PaintSeriesTree(const TZySeriesList& List);
    void DrawZoomRect();
    void RedrawMarkers();

    TZy2DGraph* FGraph = nullptr;
    std::unique_ptr<TZySeriesList> FSeriesList = std::make_unique<TZySeriesList>();
    bool FMarkersShown = false;
    bool FMovingStop = false;
    bool FMovingStart = false;
    bool FZooming = false;
    bool FAutoZoom = false;
    TPoint FZoomAnchor;
    TPoint FZoomCorner;
    int FStartMarker = 0;
    int FStopMarker = 0;
    TRect FDataRect;
};

// The graph control.
class TZy2DGraph : public TCustomPanel, public IZyStyleOwner {
public:
    explicit TZy2DGraph(TComponent* AOwner);
    ~TZy2DGraph() override;

    // The plot area; nullptr after the application freed it.
    TZyDrawingWorld* DrawingWorld() const { return FDrawingWorld; }
    // The plot area's series, or an empty list once the plot area is gone.
    TZySeriesList* GetSeriesList() const {
        return FDrawingWorld != nullptr ? FDrawingWorld->SeriesList() : FNoSeries.get();
    }

    TZyAxis* PrimaryXAxis() const { return FPrimaryXAxis; }
    TZyAxis* PrimaryYAxis() const { return FPrimaryYAxis; }
    void SetPrimaryXAxis(TZyAxis* Value);
    void SetPrimaryYAxis(TZyAxis* Value);

    TZyLineStyle* FrameLine() const { return FFrameLine.get(); }
    TZyLineStyle* MajorGridX() const { return FMajorGridX.get(); }
    TZyLineStyle* MajorGridY() const { return FMajorGridY.get(); }
    TZyLineStyle* MinorGridX() const { return FMinorGridX.get(); }
    TZyLineStyle* MinorGridY() const { return FMinorGridY.get(); }
    void SetFrameLine(const TZyLineStyle* Value);
    void SetMajorGridX(const TZyLineStyle* Value);
    void SetMajorGridY(const TZyLineStyle* Value);
    void SetMinorGridX(const TZyLineStyle* Value);
    void SetMinorGridY(const TZyLineStyle* Value);

    TColor DataColor() const { return FDataColor; }
    void SetDataColor(TColor Value);
    bool ZeroOrigin() const { return FZeroOrigin; }
    void SetZeroOrigin(bool Value) { FZeroOrigin = Value; }
    bool ShowTitle() const { return FShowTitle; }
    void SetShowTitle(bool Value);
    // The title label; nullptr after the application freed it (the title is then not shown).
    TZyLabel* TitleLabel() const { return FTitleLabel; }
    // The title label's font; nullptr without the label.
    TFont* GetTitleFont() const;
    void SetTitleFont(const TFont* Value);
    // The control's text (codes included); SetCaption is the control's, the title follows it.
    const TZyCaption& GetCaption() const { return Caption(); }
    bool GetAutoZoom() const { return FDrawingWorld != nullptr && FDrawingWorld->AutoZoom(); }
    void SetAutoZoom(bool Value) {
        if (FDrawingWorld != nullptr) FDrawingWorld->SetAutoZoom(Value);
    }

    TMetafile* Metafile() const { return FMetafile.get(); }
    bool PaintingToMetafile() const { return FPaintingToMetafile; }
    // Records the graph and its child controls into Metafile, on a transparent background.
    void PaintToMetafile();
    // PaintToMetafile, then the metafile, which stays the graph's.
    TMetafile* GetMetafile();
    // Puts the graph on the clipboard in the old (non-enhanced) metafile format.
    void CopyToClipboard();

    // The graph's keys in Section, each of its axes in Section + "." + the axis' name and the
    // top-level series in Section + ".Series(n)" (see ZyGraph2DSettings.cpp).
    void SaveOutfit(const std::string& Section, TZyIniList* List) const;
    // Reads what SaveOutfit wrote; missing entries keep the current values, and no component is
    // created or destroyed.
    void LoadOutfit(const std::string& Section, TZyIniList* List);

    // The update bracket: painting of plot area, series and legends waits while it is open.
    int UpdateCount() const { return FUpdateCount; }
    void BeginUpdate() { ++FUpdateCount; }
    // Repaints when the outermost bracket closes with a calculation pending that can run.
    void EndUpdate();
    bool NotUpdating() const { return FUpdateCount == 0; }
    bool NeedsCalculate() const { return FNeedsCalculate; }
    // The layout must be recomputed: marks and repaints.
    void Modified();

    // The legends bound to this graph, in order of binding.
    const std::vector<IZyGraphLegend*>& Legends() const { return FLegends; }
    void AddLegend(IZyGraphLegend* Legend);
    void RemoveLegend(IZyGraphLegend* Legend);

    // Orders the series, hands out the caption, lays out the axes and recomputes the series' points.
    void Calculate();
    // Zooms every axis of the graph to the values under the pixel rectangle (client coordinates).
    void ZoomTo(const TRect& Rect);

    // The last axis among the owner's components at Position, whatever its parent; nullptr if none.
    TZyAxis* FindAxisAtPosition(TZyAxisPos Position) const;
    // Base + "1", Base + "2", ...: the first name no component of the owner has.
    std::string MakeUniqueAxisName(const std::string& Base) const;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void CreateWnd() override;
    void Paint() override;
    void EraseBackground(TCanvas* DC) override;
    void FontChanged() override;
    void TextChanged() override;
    void StyleChanged() override { Modified(); }

public:
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

private:
    friend class TZyDrawingWorld;
    // The component that holds the graph's axes: its owner, or the graph itself without one.
    TComponent* AxisHome() const;
    // The axes whose parent is this graph, in the component order of their home, each with the
    // section its settings go to below Section.
    std::vector<std::pair<TZyAxis*, std::string>> AxisSections(const std::string& Section) const;
    TZyAxis* CreatePrimaryAxis(TZyAxisPos Position, const std::string& BaseName);
    void AssignGrid(TZyLineStyle* Own, const TZyLineStyle* Value);
    void PaintGrid(TZyAxis* Axis, const TZyLineStyle* Major, const TZyLineStyle* Minor, bool Vertical);
    void ForgetReference(TComponent* AComponent);
    // The plot area's data rectangle; empty without a plot area.
    TRect DataRect() const { return FDrawingWorld != nullptr ? FDrawingWorld->DataRect() : TRect{}; }
    // The plot area passes the mouse on to the graph's own handlers.
    void GraphClick() { Click(); }
    void GraphDblClick() { DblClick(); }
    void GraphMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) { MouseDown(Button, Shift, X, Y); }
    void GraphMouseMove(TShiftState Shift, int X, int Y) { MouseMove(Shift, X, Y); }
    void GraphMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) { MouseUp(Button, Shift, X, Y); }

    TZyDrawingWorld* FDrawingWorld = nullptr;  // owned as a component
    std::unique_ptr<TZySeriesList> FNoSeries = std::make_unique<TZySeriesList>();
    TZyAxis* FPrimaryXAxis = nullptr;
    TZyAxis* FPrimaryYAxis = nullptr;
    std::unique_ptr<TZyLineStyle> FFrameLine;
    std::unique_ptr<TZyLineStyle> FMajorGridX;
    std::unique_ptr<TZyLineStyle> FMajorGridY;
    std::unique_ptr<TZyLineStyle> FMinorGridX;
    std::unique_ptr<TZyLineStyle> FMinorGridY;
    std::unique_ptr<TMetafile> FMetafile = std::make_unique<TMetafile>();
    TColor FDataColor = clBtnFace;
    bool FNeedsCalculate = true;
    bool FZeroOrigin = false;
    bool FShowTitle = false;
    TZyLabel* FTitleLabel = nullptr;  // owned as a component
    bool FPaintingToMetafile = false;
    int FUpdateCount = 0;
    std::vector<IZyGraphLegend*> FLegends;
    // The same legends as controls: a removal notice is matched by address only.
    std::vector<TControl*> FLegendControls;
};

// Keeps a graph's update bracket open for a scope; closes it also when an exception passes.
class GraphUpdateScope {
public:
    explicit GraphUpdateScope(TZy2DGraph* Graph) : FGraph(Graph) {
        if (FGraph != nullptr) FGraph->BeginUpdate();
    }
    ~GraphUpdateScope() {
        if (FGraph != nullptr) FGraph->EndUpdate();
    }
    GraphUpdateScope(const GraphUpdateScope&) = delete;
    GraphUpdateScope& operator=(const GraphUpdateScope&) = delete;

private:
    TZy2DGraph* FGraph;
};

// The graph whose child Control is, or nullptr.
TZy2DGraph* ParentGraph(const TControl* Control);
