#pragma once
// PNG files from Cairo image surfaces, tuned for pictures of graphs: large flat areas and thin
// lines compress well with a cheap filter and the fastest zlib level, several times faster than a
// general-purpose encoder at its defaults and with the same pixels.

#include <cairo.h>

#include <string>

// Writes an ARGB32 or RGB24 image surface; a fully opaque ARGB32 image is stored without alpha,
// other ARGB32 images with straight (unpremultiplied) alpha. The file is replaced as a whole
// (WriteFileAtomic): false when it cannot be written, and then what was there stays, or when the
// surface is not such an image.
[[nodiscard]] bool WritePngFile(cairo_surface_t* Image, const std::string& FileName);

// WritePngFile for the picture saves: raises EInOutError with Message when it fails, followed by
// ". " and the system's reason ("No space left on device") when the file could not be written, as
// the file helpers word their errors.
void SavePngFile(cairo_surface_t* Image, const std::string& FileName, const std::string& Message);
