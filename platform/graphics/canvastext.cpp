/*
 * Measures and draws single-line text on a TCanvas through Cairo. Measuring and drawing both pass
 * the text through DrawnText and use the instance cached by CurrentFont, so TextWidth gives the
 * same width that TextOut paints. CurrentFont rebuilds that instance only when the font's change
 * count moves. TextOut advances the pen, skips drawing when the text cannot reach the device clip,
 * and then rotates text space about the start point. It then fills the background cell for a solid
 * brush, shows the glyphs with Y as the cell's top, and adds underline and strike-out bands.
 */
#include <cmath>
#include <numbers>
#include <string>

#include "platform/graphics/canvas.h"
#include "platform/graphics/fonts.h"
#include "platform/graphics/symbolfont.h"
#include "platform/graphics/target.h"
#include "platform/rtl/floatops.h"
#include "platform/rtl/utf8.h"

namespace {

// Owns the glyph array Cairo allocates for a string laid out from origin (0, 0). Copying is
// deleted so the array is freed exactly once, by the destructor.
struct Glyphs {
    cairo_glyph_t* Items = nullptr;
    int Count = 0;
    Glyphs(const Glyphs&) = delete;
    Glyphs& operator=(const Glyphs&) = delete;
    Glyphs(const FontInstance& font, const std::string& text) {
        cairo_scaled_font_text_to_glyphs(font.Scaled, 0, 0, text.data(), static_cast<int>(text.size()), &Items, &Count,
                                         nullptr, nullptr, nullptr);
    }
    ~Glyphs() { cairo_glyph_free(Items); }
};

// Whole-pixel width of the glyph run, taken from the x_advance of its extents. Empty text is 0 and
// is never shaped.
int AdvanceOf(const FontInstance& font, const std::string& text) {
    if (text.empty()) return 0;
    const Glyphs glyphs(font, text);
    cairo_text_extents_t extents;
    cairo_scaled_font_glyph_extents(font.Scaled, glyphs.Items, glyphs.Count, &extents);
    return RoundClamped(extents.x_advance);
}

// System colours are resolved by ColorToRGB first; the 0..255 channels are then scaled to Cairo's
// 0..1.
void SetSourceColor(cairo_t* cr, TColor color) {
    const TColor rgb = ColorToRGB(color);
    cairo_set_source_rgb(cr, GetRValue(rgb) / 255.0, GetGValue(rgb) / 255.0, GetBValue(rgb) / 255.0);
}

// Fills a band centred on top that is at least one pixel high and snapped to whole pixels. For
// example, thickness 1.4 at top 10.2 gives height 1 and y = round(9.7) = 10.
void FillBand(cairo_t* cr, double width, double top, double thickness) {
    const double height = std::max(1.0, std::round(thickness));
    cairo_rectangle(cr, 0, std::round(top - height / 2), width, height);
    cairo_fill(cr);
}

// Text space (x along the text, y down through the cell) to device space, for a counter-clockwise
// angle in tenths of a degree; exact for the right angles, so cells stay on whole pixels.
cairo_matrix_t TextTurn(int tenths) {
    double c = 0, s = 0;
    // Folds any angle into 0..3599 so the exact cases match; for example -900 becomes 2700.
    switch (((tenths % 3600) + 3600) % 3600) {
        case 0: c = 1; break;
        case 900: s = 1; break;
        case 1800: c = -1; break;
        case 2700: s = -1; break;
        default: c = std::cos(tenths * std::numbers::pi / 1800.0); s = std::sin(tenths * std::numbers::pi / 1800.0);
    }
    cairo_matrix_t m;
    // Maps x to (c, -s) and y to (s, c). At 900 the text direction (1, 0) becomes (0, -1), which
    // points up on a y-down device: counter-clockwise.
    cairo_matrix_init(&m, c, -s, s, c, 0, 0);
    return m;
}

}  // namespace

// Rebuilds when no instance is held yet or when the font's ChangeCount differs from the count seen
// at the last build.
const FontInstance& TCanvas::CurrentFont() const {
    if (!FFontInstance || FFontChangeCount != FFont->ChangeCount()) {
        FFontInstance = FontInstanceFor(*FFont);
        FFontChangeCount = FFont->ChangeCount();
    }
    return *FFontInstance;
}

// Invalid UTF-8 is repaired first. Text in a symbol-named font is remapped, matching the
// substitute family the font cache looks up for such names.
std::string TCanvas::DrawnText(const std::string& Text) const {
    std::string text = ValidUtf8(Text);
    return IsSymbolFontName(FFont->Name()) ? SymbolToUnicode(text) : text;
}

int TCanvas::TextWidth(const std::string& Text) const { return AdvanceOf(CurrentFont(), DrawnText(Text)); }

// The text is ignored: every string has the font's cell height, ascent plus descent.
int TCanvas::TextHeight(const std::string&) const {
    const FontInstance& font = CurrentFont();
    return font.Ascent + font.Descent;
}

TSize TCanvas::TextExtent(const std::string& Text) const { return {TextWidth(Text), TextHeight(Text)}; }

void TCanvas::TextOut(int X, int Y, const std::string& Text) {
    CanvasTarget& target = Target();
    const std::string text = DrawnText(Text);
    const FontInstance& font = CurrentFont();
    const int width = AdvanceOf(font, text);
    // The pen moves by the unrotated width even for rotated text, and even when nothing is drawn.
    FPenPos = {X + width, Y};
    const int cell = font.Ascent + font.Descent;
    const TRect clip = DeviceClip();
    const double x = double(DeviceX(X)), y = double(DeviceY(Y));
    const double reach = width + cell + font.EmPixels;  // the text lies within this distance of (x, y)
    // The test uses a square of half-side reach around the start point, so it holds for any
    // orientation.
    if (text.empty() || EmptyRect(clip) || x + reach < clip.Left || x - reach > clip.Right || y + reach < clip.Top ||
        y - reach > clip.Bottom)
        return;
    cairo_t* cr = target.Context(clip);
    cairo_save(cr);
    // The turn is translated to the device start point so text space starts there. cairo_save and
    // cairo_restore keep this transformation off later drawing.
    cairo_matrix_t turn = TextTurn(FFont->Orientation());
    turn.x0 = x;
    turn.y0 = y;
    cairo_transform(cr, &turn);
    if (FBrush->Style() == bsSolid) {
        SetSourceColor(cr, FBrush->Color());
        // The background cell is drawn in text space, so it rotates with the text.
        cairo_rectangle(cr, 0, 0, width, cell);
        cairo_fill(cr);
    }
    SetSourceColor(cr, FFont->Color());
    Glyphs glyphs(font, text);
    // Glyph origins lie on the baseline at y 0; adding Ascent makes Y the top of the cell.
    for (int i = 0; i < glyphs.Count; ++i) glyphs.Items[i].y += font.Ascent;
    // Face and em size are set on the context so its rotation applies to the glyphs, while their
    // positions come from the unrotated measuring instance.
    cairo_set_font_face(cr, font.Face);
    cairo_set_font_size(cr, font.EmPixels);
    cairo_set_font_options(cr, TextFontOptions());
    cairo_show_glyphs(cr, glyphs.Items, glyphs.Count);
    // Both bands are placed relative to the baseline at Ascent: the underline offset lies below it
    // and the strike-out offset above it.
    if (FFont->Style().Contains(fsUnderline))
        FillBand(cr, width, font.Ascent + font.UnderlineOffset, font.UnderlineThickness);
    if (FFont->Style().Contains(fsStrikeOut))
        FillBand(cr, width, font.Ascent - font.StrikeOutOffset, font.StrikeOutThickness);
    cairo_restore(cr);
}
