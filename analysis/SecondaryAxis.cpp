/*
 * Picks the Y axis for a line whose values have other units than its parent's. On a zero-origin 2D
 * graph it takes the parent's own Y axis. Otherwise it takes an existing vertical axis of the same
 * graph. Failing that, it creates a new axis on the right, named uniquely within its owner.
 */
#include "analysis/SecondaryAxis.h"

#include "plot/ZyAxis.h"
#include "plot/ZyGraph2D.h"

std::string MakeSecondaryAxisName(const TComponent* Owner) {
    for (int n = 1;; ++n) {
        std::string name = "SecondaryAxis" + std::to_string(n);
        // With a null owner nothing is looked up, and the first name, "SecondaryAxis1", is
        // returned.
        if (Owner == nullptr || Owner->FindComponent(name) == nullptr) return name;
    }
}

namespace {

// The last vertical axis of SearchOwner on Graph other than Except; every one found is shown.
TZyAxis* ShowVerticalAxes(const TComponent* SearchOwner, const TWinControl* Graph, const TZyAxis* Except) {
    TZyAxis* found = nullptr;
    if (SearchOwner == nullptr) return found;
    for (int i = 0; i < SearchOwner->ComponentCount(); ++i) {
        auto* axis = dynamic_cast<TZyAxis*>(SearchOwner->Components(i));
        // Only axes whose parent is the same graph control count. The parent's Y axis is skipped
        // and its visibility is left as it is.
        if (axis == nullptr || axis->Parent() != Graph || axis->Orientation() != AxVertical || axis == Except) continue;
        axis->SetVisible(true);
        found = axis;
    }
    return found;
}

}  // namespace

TZyAxis* ChooseSecondaryAxis(const TZyNotCalculatedSeries* Parent, const TComponent* SearchOwner,
                             TComponent* NewOwner) {
    const TZyAxis* parentX = Parent != nullptr ? Parent->XAxis() : nullptr;
    TWinControl* graph = parentX != nullptr ? parentX->Parent() : nullptr;
    // The graph is the control that the parent's X axis stands on; without it, neither an existing
    // axis can be matched nor a new one placed.
    if (graph == nullptr) return nullptr;
    if (const auto* g = dynamic_cast<const TZy2DGraph*>(graph); g != nullptr && g->ZeroOrigin()) return Parent->YAxis();
    if (TZyAxis* axis = ShowVerticalAxes(SearchOwner, graph, Parent->YAxis())) return axis;
    // With no owner for a new axis the line stays without one; it is not created ownerless.
    if (NewOwner == nullptr) return nullptr;
    auto* axis = new TZyAxis(NewOwner);
    axis->SetParent(graph);
    axis->SetPosition(AxRightPos);
    axis->SetName(MakeSecondaryAxisName(NewOwner));
    return axis;
}
