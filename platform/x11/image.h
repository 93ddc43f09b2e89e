#pragma once
// Pictures onto X windows: an RGB24 image surface copied into a window's top-left corner.

#include <cairo.h>
#include "platform/x11/xlib.h"

#include "platform/rtl/geometry.h"

// Copies Image to the window. A visual that stores pixels as cairo does (32 bits, 8 bits per
// channel, red highest) takes the data as it is; another true-colour visual gets each pixel
// converted through its channel masks.
void PutImage(Display* Dpy, Window Id, GC Gc, Visual* Vis, int Depth, cairo_surface_t* Image);
// Inverts the image's pixels inside Rect (clipped to the image).
void InvertRect(cairo_surface_t* Image, const TRect& Rect);
