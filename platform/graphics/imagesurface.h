#pragma once
// Image surfaces for window-sized pictures. The first touch of fresh memory costs a page fault per
// 4 KiB page, which for a 1200 x 800 picture can outweigh painting it; large pictures therefore
// lie in 2 MiB pages where the system offers them. A window's surface also waits with its white
// fill until something first draws on it or reads it, so a window never painted or composed never
// touches its pixels.

#include <cairo.h>

// A new image surface with every pixel 0, like cairo_image_surface_create (including the error
// surface it gives for impossible sizes). The caller owns the reference.
cairo_surface_t* NewImageSurface(cairo_format_t Format, int Width, int Height);

// The largest width or height of an image surface (Cairo's limit).
inline constexpr int MaxImageExtent = 32767;

// As NewImageSurface, but raises EInvalidOperation ("Cannot create a bitmap of W x H pixels")
// instead of answering an error surface.
cairo_surface_t* NewCheckedImageSurface(cairo_format_t Format, int Width, int Height);

// A new RGB24 surface that turns white in PrepareSurface, which canvases and the window host call
// before they draw on it or read it; raises EInvalidOperation when Cairo cannot make it. The
// caller owns the reference.
cairo_surface_t* NewDeferredWhiteSurface(int Width, int Height);

// Gives a surface of NewDeferredWhiteSurface its white pixels if it has not got them yet; nothing
// for any other surface.
void PrepareSurface(cairo_surface_t* Surface);
