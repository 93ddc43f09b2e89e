#pragma once
// TGraphicControl: a control without a window of its own. It is not opaque: it paints into its
// parent's window, during the parent's paint after the parent's own Paint, in z-order, with the
// canvas origin moved to its top-left corner and the clip cut to its bounds.
//
// Its Canvas is one persistent object for the control's whole life. It measures text at any time,
// even before the control has a parent. Outside a paint it draws on the parent window's backing
// surface with the same origin and clip (this is how a zoom rectangle or a marker is drawn with
// exclusive-or at mouse time and erased by drawing it again); without a host window drawing raises
// EInvalidOperation. Pen, brush and font survive paints: a paint only rebinds the target, the
// origin and the clip.

#include <memory>

#include "platform/graphics/canvas.h"
#include "platform/widgets/control.h"

class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* AOwner);
    ~TGraphicControl() override;

    TCanvas* Canvas() const { return FCanvas.get(); }

protected:
    // Draws the control on Canvas; (0, 0) is the control's top-left corner.
    virtual void Paint() {}

private:
    friend class WidgetHost;
    std::unique_ptr<TCanvas> FCanvas = std::make_unique<TCanvas>();
};
