#pragma once
// TZyLegendItem: one entry of a legend. The legend fills what every entry has (the series, its
// visibility and caption) and lays the entries out; the series fills the sample of how it is
// drawn (TZySeries::FillLegendSample), so that the legend needs to know no kind of series.

#include "core/ZyDraw.h"
#include "plot/ZyLabel.h"

class TZySeries;

struct TZyLegendItem {
    bool Visible = false;    // the series' IncludeInLegend
    bool HasSymbol = false;  // a data series: draw its point symbol
    bool IsArrow = false;
    bool HasArea = false;  // draw an area sample under the line
    bool IsFlatBar = false;
    bool Is3DBar = false;
    int Width = 0;                      // caption width + LineLength + LineGap
    int X = 0;                          // left of the sample
    int Y = 0;                          // top of the entry's row
    TZyCaptionRec Caption;              // the rich caption and where it is painted
    TZyLineStyle* LineStyle = nullptr;  // the series' styles, not owned
    TZyPointStyle* PointStyle = nullptr;
    TZyAreaStyle* AreaStyle = nullptr;
    int TipLength = 0;
    int TipWidth = 0;
    TZySeries* Series = nullptr;  // the series shown
};
