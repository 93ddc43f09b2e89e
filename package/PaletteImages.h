#pragma once
// The palette pictures: 24 x 24, in the sixteen basic colours, drawn by code as bitmap resources
// named after their classes in upper case (TZY2DGRAPH, TZYAXIS, ...).

#include <string>
#include <vector>

// Registers the 34 pictures as bitmap resources.
void RegisterPaletteImages();
// The class names that have a picture, in the palette's order (and TZyColorBtn last).
const std::vector<std::string>& PaletteImageNames();
