/*
 * Moves a window's backing pixels by (Dx, Dy) inside its client area. The pixels are copied to a
 * scratch image and painted back at the offset. The strips this leaves uncovered are then added to
 * the window's pending area so the next paint fills them.
 */
#include "platform/widgets/scroll.h"

#include <cairo.h>

#include <algorithm>

#include "platform/widgets/host.h"
#include "platform/widgets/hostimpl.h"
#include "platform/widgets/wincontrol.h"

namespace {

// The parts of the client rectangle that the moved picture no longer covers.
void InvalidateUncovered(TWinControl* window, const TRect& client, int dx, int dy) {
    // Example: on a client 100 wide, dx = 10 uncovers the strip from Left to Left + 10, and dx =
    // -10 uncovers Right - 10 to Right. Each axis adds its own strip, so a diagonal scroll
    // invalidates two.
    if (dx > 0) WidgetHost::InvalidateRect(window, {client.Left, client.Top, client.Left + dx, client.Bottom});
    if (dx < 0) WidgetHost::InvalidateRect(window, {client.Right + dx, client.Top, client.Right, client.Bottom});
    if (dy > 0) WidgetHost::InvalidateRect(window, {client.Left, client.Top, client.Right, client.Top + dy});
    if (dy < 0) WidgetHost::InvalidateRect(window, {client.Left, client.Bottom + dy, client.Right, client.Bottom});
}

}  // namespace

void ScrollWindow(TWinControl* Window, int Dx, int Dy) {
    cairo_surface_t* surface = Window != nullptr ? BackingSurface(Window) : nullptr;
    if (surface == nullptr || (Dx == 0 && Dy == 0)) return;
    const TRect client = Window->ClientRect();
    // Flushing before the pixels are read and marking the surface dirty after they are written
    // keeps cairo and direct pixel access in agreement.
    cairo_surface_flush(surface);
    // Cairo cannot paint a surface onto itself: move a copy.
    SurfacePtr copy(cairo_surface_create_similar_image(surface, CAIRO_FORMAT_RGB24, std::max(client.Width(), 1),
                                                       std::max(client.Height(), 1)));
    cairo_t* cr = cairo_create(copy.get());
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cr = cairo_create(surface);
    cairo_rectangle(cr, client.Left, client.Top, client.Width(), client.Height());
    cairo_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, copy.get(), Dx, Dy);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_mark_dirty(surface);
    InvalidateUncovered(Window, client, Dx, Dy);
}
