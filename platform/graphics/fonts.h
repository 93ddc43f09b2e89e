#pragma once
// Font resolution through fontconfig and the FreeType faces Cairo draws with. Faces and sized
// instances are cached for the process; a canvas of any target measures with the same instance,
// so screen, bitmap and metafile canvases agree on every text metric.

#include <cairo.h>

#include <memory>
#include <string>

#include "platform/graphics/font.h"

// Smallest character height in pixels a font is drawn with (a size that rounds to 0 points, such
// as a reduced-size superscript of a tiny font, still shows).
inline constexpr int MinimumFontPixels = 1;

// A font at one pixel size, measured with unrotated, hinted metrics (whole-pixel advances).
struct FontInstance {
    std::string Family;                     // the family fontconfig resolved the name to
    cairo_font_face_t* Face = nullptr;      // owned by the cache
    cairo_scaled_font_t* Scaled = nullptr;  // measuring instance, identity transformation
    double EmPixels = 0;
    int Ascent = 0;
    int Descent = 0;
    double UnderlineOffset = 0;  // below the baseline
    double UnderlineThickness = 1;
    double StrikeOutOffset = 0;  // above the baseline
    double StrikeOutThickness = 1;
    FontInstance();
    FontInstance(const FontInstance&) = delete;
    FontInstance& operator=(const FontInstance&) = delete;
    ~FontInstance();
};

// Builds the process' font caches, so that statics made later are destroyed before them; the font
// configuration itself is read when the first text is measured.
void PrepareFonts();

// The cached instance for the font's name, height, bold, italic and pitch.
std::shared_ptr<const FontInstance> FontInstanceFor(const TFont& font);

// The family a font name resolves to ("Arial" -> "Liberation Sans"; unknown names to a sans font).
std::string ResolveFontFamily(const std::string& name);

// The options every text drawing and measurement uses: grey antialiasing, hinted metrics.
const cairo_font_options_t* TextFontOptions();
