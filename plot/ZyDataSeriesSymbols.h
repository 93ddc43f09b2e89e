#pragma once
// The series of unit ZyDataSeries that marks its points: TZyDataSeries draws a point symbol on
// every data pair. Its error-bar descendant is in ZyDataSeriesErrors.h.

#include <memory>
#include <string>

#include "plot/ZyDataSeries.h"

class TZyDataSeries : public TZyLineSeries {
public:
    explicit TZyDataSeries(TComponent* AOwner);
    ~TZyDataSeries() override;

    TZyPointStyle* PointStyle() const { return FPointStyle.get(); }

    // Symbols on every point, after the line. Inside the plot clip only when both axes are zoomed
    // in; otherwise a symbol on the edge of the plot rectangle is drawn whole.
    void DrawPoints() override;
    // The line sample with the point symbol on it.
    void FillLegendSample(TZyLegendItem& Item) const override;

    void WriteToIni(TZyIniList* List, const std::string& Section) override;
    void ReadFromIni(TZyIniList* List, const std::string& Section) override;

protected:
    // Both axes and a plot area, a graph that is not updating and visible symbols; then the points
    // are brought up to date and the brush takes the plot-area colour, so that open symbols hide
    // the line behind them. False when nothing is to be drawn.
    bool PrepareToDrawPoints();
    bool DrawsEveryPoint() const override;
    // Whether the symbols stay inside the plot clip: only when both axes are zoomed in.
    bool KeepsPlotClip() const;
    // Paints point i at P (its pixel in the plot area); the data series draws its symbol.
    virtual void DrawPointAt(TCanvas* Canvas, int i, TPoint P);
    // The symbol at P with the point style's pen.
    void DrawSymbol(TCanvas* Canvas, TPoint P) const;

private:
    std::unique_ptr<TZyPointStyle> FPointStyle;
};
