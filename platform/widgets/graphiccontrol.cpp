#include "platform/widgets/graphiccontrol.h"

#include "platform/classes/typeinfo.h"
#include "platform/widgets/hostimpl.h"

namespace {

const TClassInfo* const graphicControlClass = RegisterClass<TGraphicControl, TControl>();

}  // namespace

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {}

TGraphicControl::~TGraphicControl() {
    Destroying();
    // Off the parent's surface before the canvas goes.
    FCanvas->SetSurface(nullptr);
}
