#pragma once
// The graph pages of the example program.

#include <string>

// Writes axes.png/.svg (two scalings, grids, title, secondary axis) and series.png/.svg (line
// series on linear and logarithmic axes, a filled area, live vectors that grew after the first
// paint) into the folder Out (with its trailing delimiter).
void RenderGraphGallery(const std::string& Out);
