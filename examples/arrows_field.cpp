// The flow around a vortex in a uniform stream, as an arrow series on a graph.

#include "examples/arrows_field.h"

#include <algorithm>
#include <cmath>

#include "core/ZyVector.h"
#include "plot/ZyArrowSeries.h"
#include "plot/ZyGraph2D.h"

namespace {

constexpr double kStreamSpeed = 0.4;

struct Flow {
    double U;
    double V;
};

// A point vortex (circulation around the centre) in a stream along X; the core is smoothed so
// the speed stays finite at the centre.
Flow FlowAt(double X, double Y, double CX, double CY, double Scale) {
    const double dx = (X - CX) / Scale;
    const double dy = (Y - CY) / Scale;
    const double r2 = dx * dx + dy * dy + 0.05;
    return {kStreamSpeed - dy / r2, dx / r2};
}

TZyLiveVector* NewVector(TComponent* Owner) { return new TZyLiveVector(Owner); }

}  // namespace

TZyArrowSeries* AddVectorField(TZy2DGraph* Graph, const FieldGrid& Grid) {
    TComponent* owner = Graph->Owner();
    TZyLiveVector* x = NewVector(owner);
    TZyLiveVector* y = NewVector(owner);
    TZyLiveVector* u = NewVector(owner);
    TZyLiveVector* v = NewVector(owner);
    const double cx = 0.5 * (Grid.XStart + Grid.XStop);
    const double cy = 0.5 * (Grid.YStart + Grid.YStop);
    const double cellX = (Grid.XStop - Grid.XStart) / std::max(Grid.Columns - 1, 1);
    const double cellY = (Grid.YStop - Grid.YStart) / std::max(Grid.Rows - 1, 1);
    const double scale = 0.25 * std::min(Grid.XStop - Grid.XStart, Grid.YStop - Grid.YStart);
    for (int r = 0; r < Grid.Rows; ++r)
        for (int c = 0; c < Grid.Columns; ++c) {
            const double px = Grid.XStart + c * cellX;
            const double py = Grid.YStart + r * cellY;
            const Flow f = FlowAt(px, py, cx, cy, scale);
            // The stream far out spans 0.6 of a cell; the fast core is capped at one cell.
            const double speed = std::hypot(f.U, f.V);
            const double cells = std::min(speed / kStreamSpeed * 0.6, 1.0);
            const double k = speed > 0.0 ? cells / speed : 0.0;
            x->Add(px);
            y->Add(py);
            u->Add(f.U * k * cellX);
            v->Add(f.V * k * cellY);
        }
    auto* field = new TZyArrowSeries(owner);
    field->SetXAxis(Graph->PrimaryXAxis());
    field->SetYAxis(Graph->PrimaryYAxis());
    field->SetXData(x);
    field->SetYData(y);
    field->SetDX(u);
    field->SetDY(v);
    field->SetTipLength(8);
    field->SetTipWidth(3);
    field->LineStyle()->SetColor(clNavy);
    return field;
}
