#pragma once
// The parts (fill, outline) of the canvas' shapes in device coordinates. Internal to the canvas.

#include <cstddef>

#include "platform/graphics/painter.h"

// Device boxes beyond which coordinates are cut before they reach Cairo.
TRect ExpandedClip(const TRect& clip, int margin);

ShapeJob WideLinesJob(const DevicePoint* points, std::size_t count, bool closed, int width, const TRect& clip);
ShapeJob PolygonJob(const DevicePoint* points, std::size_t count, int penWidth, const TRect& clip);
// L < R and T < B.
ShapeJob RectangleJob(const DevicePoint& topLeft, const DevicePoint& bottomRight, const TPen& pen, const TRect& clip);
ShapeJob EllipseJob(const DevicePoint& topLeft, const DevicePoint& bottomRight, const TPen& pen, const TRect& clip);

// Rectangle drawn with a raster operation straight on the pixels, for a solid or clear brush and a
// solid one-pixel or clear pen; false when those do not hold and the general path must draw it.
bool RectangleFast(CanvasTarget& target, const TRect& clip, const DevicePoint& topLeft, const DevicePoint& bottomRight,
                   const TPen& pen, const TBrush& brush);
