#pragma once
// The ends an axis was asked for, beside the ends its last calculation showed for them.
//
// A date-time axis shows its ends snapped outwards to whole calendar units; snapped once more they
// may select coarser steps. So it snaps from the ends asked for, and those travel wherever the view
// goes (form files, settings files, slave axes, a switch of scaling and back). Each end keeps its
// own request: an end written since the calculation is its own request; an end that still shows
// what the calculation put there stands for what was asked.

#include <optional>

#include "plot/AxisScaleState.h"

class AxisRequest {
public:
    // The ends asked for, given the ends the range holds now.
    AxisEnds Of(AxisEnds Range) const {
        if (!FShown) return Range;
        return {Range.Start == FShown->Start ? FAsked.Start : Range.Start,
                Range.Stop == FShown->Stop ? FAsked.Stop : Range.Stop};
    }
    // An end written through the axis: the value is that end's request, also where it equals the
    // end shown (a range written from outside is told by its ends alone).
    void AskStart(double Value) { FAsked.Start = Value; }
    void AskStop(double Value) { FAsked.Stop = Value; }
    // A calculation asked for Asked showed Shown.
    void Showed(AxisEnds Asked, AxisEnds Shown) {
        FAsked = Asked;
        FShown = Shown;
    }
    // The ends shown are their own request from now on.
    void Forget() { FShown.reset(); }

private:
    AxisEnds FAsked;
    std::optional<AxisEnds> FShown;
};
