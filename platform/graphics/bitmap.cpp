/*
 * Implements TBitmap as a Cairo image surface that the bitmap owns, with its canvas bound to it.
 * Resizing, loading and assigning all follow one path: build a new white surface, paint the old,
 * loaded or source image onto it at (0, 0), then hand it to Replace. Replace unbinds the canvas,
 * releases the previous surface, caches the new width and height, and binds the canvas again.
 * Saving and drawing flush the surface first, so that drawing done through the canvas is in the
 * pixel data before it is read.
 */
#include "platform/graphics/bitmap.h"

#include <algorithm>

#include "platform/graphics/imagesurface.h"
#include "platform/graphics/pngfile.h"
#include "platform/rtl/exceptions.h"

cairo_surface_t* NewWhiteImageSurface(int Width, int Height) {
    // Negative sizes are raised to 0 before the surface is made; for example, (-5, 10) gives a 0 x
    // 10 surface.
    cairo_surface_t* surface = NewDeferredWhiteSurface(std::max(Width, 0), std::max(Height, 0));
    PrepareSurface(surface);
    return surface;
}

TBitmap::TBitmap() : TBitmap(0, 0) {}

TBitmap::TBitmap(int AWidth, int AHeight) { Replace(NewWhiteImageSurface(AWidth, AHeight)); }

TBitmap::~TBitmap() {
    // Unbinding first makes the canvas drop its reference while the bitmap still holds its own.
    FCanvas->SetSurface(nullptr);
    cairo_surface_destroy(FSurface);
}

// Takes over the caller's reference to surface. FSurface is null only on the first call, which
// comes from the constructor.
void TBitmap::Replace(cairo_surface_t* surface) {
    FCanvas->SetSurface(nullptr);
    if (FSurface != nullptr) cairo_surface_destroy(FSurface);
    FSurface = surface;
    FWidth = cairo_image_surface_get_width(surface);
    FHeight = cairo_image_surface_get_height(surface);
    FCanvas->SetSurface(surface);
}

void TBitmap::SetSize(int AWidth, int AHeight) {
    AWidth = std::max(AWidth, 0);
    AHeight = std::max(AHeight, 0);
    // Returning early keeps the pixels untouched when nothing changes. Otherwise, for example,
    // 100x50 resized to 80x80 copies columns 0..79 of rows 0..49, and rows 50..79 stay white.
    if (AWidth == FWidth && AHeight == FHeight) return;
    cairo_surface_t* surface = NewWhiteImageSurface(AWidth, AHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_surface(cr, FSurface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    Replace(surface);
}

void TBitmap::SaveToFile(const std::string& FileName) const {
    // Raises before the file is opened, so an empty bitmap never replaces an existing file.
    if (FWidth == 0 || FHeight == 0) throw EInOutError("Cannot save an empty bitmap: " + FileName);
    cairo_surface_flush(FSurface);
    SavePngFile(FSurface, FileName, "Cannot write " + FileName);
}

void TBitmap::LoadFromFile(const std::string& FileName) {
    cairo_surface_t* loaded = cairo_image_surface_create_from_png(FileName.c_str());
    // On failure Cairo returns an error surface rather than null, and that surface still has to be
    // destroyed.
    if (cairo_surface_status(loaded) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(loaded);
        throw EInOutError("Cannot read " + FileName);
    }
    // Over white, so transparent parts of the file read as white.
    cairo_surface_t* surface =
        NewWhiteImageSurface(cairo_image_surface_get_width(loaded), cairo_image_surface_get_height(loaded));
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_surface(cr, loaded, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(loaded);
    Replace(surface);
}

void TBitmap::Assign(const TPersistent* Source) {
    const auto* bitmap = dynamic_cast<const TBitmap*>(Source);
    // Sources that are not bitmaps go to the base class.
    if (bitmap == nullptr) {
        TGraphic::Assign(Source);
        return;
    }
    // Assigning a bitmap to itself changes nothing.
    if (bitmap == this) return;
    cairo_surface_t* surface = NewWhiteImageSurface(bitmap->FWidth, bitmap->FHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_surface(cr, bitmap->FSurface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    Replace(surface);
}

void TBitmap::DrawTo(TCanvas& ACanvas, int X, int Y) const {
    cairo_surface_flush(FSurface);
    ACanvas.DrawSurface(X, Y, FSurface);
}
