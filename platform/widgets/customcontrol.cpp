/*
 * Paints a TCustomControl: the persistent canvas is pointed at the host surface with its origin
 * reset, its own clip cleared and the paint clip as system clip. Paint then runs, and afterwards
 * the canvas is bound back to the backing surface, even when Paint throws.
 */
#include "platform/widgets/customcontrol.h"

#include "platform/classes/typeinfo.h"
#include "platform/widgets/hostimpl.h"

namespace {

const TClassInfo* const customControlClass = RegisterClass<TCustomControl, TWinControl>();

}  // namespace

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {}

TCustomControl::~TCustomControl() {
    Destroying();
    // Detaches the canvas from any surface before the control goes away.
    FCanvas->SetSurface(nullptr);
}

void TCustomControl::PaintWindow(cairo_surface_t* Surface, const TRect& Clip) {
    FCanvas->SetSurface(Surface);
    FCanvas->SetWindowOrg(0, 0);
    FCanvas->SelectClipRect(nullptr);
    FCanvas->SetSystemClip(&Clip);
    try {
        Paint();
    } catch (...) {
        WidgetHost::BindOutsidePaint(this);
        throw;
    }
    WidgetHost::BindOutsidePaint(this);
}
