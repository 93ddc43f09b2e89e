#pragma once
// The brush a canvas fills with: solid, clear (nothing) or one of six hatches. Hatch lines are
// drawn in the brush colour on an 8-pixel grid fixed to the surface; their gaps stay transparent.

#include "platform/graphics/color.h"
#include "platform/rtl/delegate.h"
#include "platform/rtl/object.h"

enum TBrushStyle : int { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

class TBrush : public TPersistent {
public:
    TColor Color() const { return FColor; }
    // A clear brush given a colour becomes solid.
    void SetColor(TColor Value);
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle Value);

    void Assign(const TPersistent* Source) override;

    TNotifyEvent OnChange;

private:
    void Changed();

    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
};
