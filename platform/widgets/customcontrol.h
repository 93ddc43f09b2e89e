#pragma once
// TCustomControl: a windowed control with its own persistent Canvas and a virtual Paint. The
// background is erased with Color before Paint runs. Outside a paint the canvas draws on the
// control's backing surface (origin at the client corner, clip at the client area); pen, brush and
// font survive paints.

#include <memory>

#include "platform/graphics/canvas.h"
#include "platform/widgets/wincontrol.h"

class TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* AOwner);
    ~TCustomControl() override;

    TCanvas* Canvas() const { return FCanvas.get(); }

protected:
    virtual void Paint() {}
    void PaintWindow(cairo_surface_t* Surface, const TRect& Clip) override;

private:
    friend class WidgetHost;
    std::unique_ptr<TCanvas> FCanvas = std::make_unique<TCanvas>();
};
