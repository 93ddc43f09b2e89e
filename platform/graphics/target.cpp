/*
 * Wraps a Cairo surface for the canvas. The constructor checks the surface, keeps a reference,
 * records whether it can be written pixel by pixel and how far it reaches, and creates one context
 * that lasts as long as the target. Prepare runs once, from the first Context or Pixels call.
 * Context re-clips only when the clip changes, and Pixels followed by Touched keeps Cairo in step
 * with direct writes to memory.
 */
#include "platform/graphics/target.h"

#include <algorithm>

#include "platform/graphics/imagesurface.h"
#include "platform/rtl/exceptions.h"

namespace {

// An image surface spans 0,0 to its size. A bounded recording surface gives its extents as
// corners, so x 10, y 5, width 100, height 50 become 10, 5, 110, 55. Anything else counts as
// unbounded.
TRect BoundsOf(cairo_surface_t* surface) {
    if (cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE)
        return {0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)};
    if (cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_RECORDING) {
        cairo_rectangle_t extents;
        if (cairo_recording_surface_get_extents(surface, &extents)) {
            return {static_cast<int>(extents.x), static_cast<int>(extents.y),
                    static_cast<int>(extents.x + extents.width), static_cast<int>(extents.y + extents.height)};
        }
    }
    return {-UnboundedExtent, -UnboundedExtent, UnboundedExtent, UnboundedExtent};
}

bool HasPixels(cairo_surface_t* surface) {
    if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return false;
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    return format == CAIRO_FORMAT_RGB24 || format == CAIRO_FORMAT_ARGB32;
}

}  // namespace

CanvasTarget::CanvasTarget(cairo_surface_t* surface) {
    // The status is checked before a reference is taken, so a throw leaves nothing to release.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) throw EInvalidOperation("Invalid drawing surface");
    FSurface = cairo_surface_reference(surface);
    FRaster = HasPixels(surface);
    FBounds = BoundsOf(surface);
    FContext = cairo_create(surface);
    cairo_set_antialias(FContext, CAIRO_ANTIALIAS_NONE);
}

CanvasTarget::~CanvasTarget() {
    cairo_destroy(FContext);
    cairo_surface_destroy(FSurface);
}

void CanvasTarget::Prepare() {
    if (FPrepared) return;
    PrepareSurface(FSurface);
    FPrepared = true;
}

cairo_t* CanvasTarget::Context(const TRect& clip) {
    Prepare();
    // FClipApplied stops the default FAppliedClip from matching a first clip that happens to equal
    // it.
    if (!FClipApplied || !(clip == FAppliedClip)) {
        cairo_reset_clip(FContext);
        cairo_new_path(FContext);
        // Negative sizes are clamped to 0, so an inverted clip such as Left 10, Right 5 clips
        // everything away instead of reaching leftwards.
        cairo_rectangle(FContext, clip.Left, clip.Top, std::max(0, clip.Width()), std::max(0, clip.Height()));
        cairo_clip(FContext);
        FAppliedClip = clip;
        FClipApplied = true;
    }
    // The path is cleared even when the clip is reused, so the caller always starts with an empty
    // path.
    cairo_new_path(FContext);
    return FContext;
}

PixelBuffer CanvasTarget::Pixels() {
    Prepare();
    // Flushing makes pending Cairo drawing land in memory before the caller reads or writes it.
    cairo_surface_flush(FSurface);
    return {cairo_image_surface_get_data(FSurface), cairo_image_surface_get_stride(FSurface),
            cairo_image_surface_get_width(FSurface), cairo_image_surface_get_height(FSurface)};
}

void CanvasTarget::Touched(const TRect& area) {
    if (EmptyRect(area)) return;
    cairo_surface_mark_dirty_rectangle(FSurface, area.Left, area.Top, area.Width(), area.Height());
}
