#pragma once
// A vector field drawn with an arrow series, for any page that wants one on its graph.

class TZy2DGraph;
class TZyArrowSeries;

// The region of data units the field covers, and its grid of arrows.
struct FieldGrid {
    double XStart = 0.0;
    double XStop = 10.0;
    double YStart = 0.0;
    double YStop = 10.0;
    int Columns = 12;
    int Rows = 9;
};

// Adds to Graph (through its primary axes) the flow around a vortex at the centre of Grid: one
// arrow per grid point, the slow stream far out 0.6 of a cell long, the fast core one cell. The series and its four
// vectors belong to the graph's owner; returns the series.
TZyArrowSeries* AddVectorField(TZy2DGraph* Graph, const FieldGrid& Grid);
