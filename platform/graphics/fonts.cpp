/*
 * Turns a TFont into a sized Cairo font. FontInstanceFor keys each request by face attributes and
 * height and returns a cached instance when it has one. Otherwise it resolves the face through the
 * process-wide FaceCache, which loads fontconfig on first use, and builds an instance whose em
 * size comes from the face's design metrics. The cache holds one reference per resolved face, and
 * each instance takes its own face reference and scaled font. LiveFontInstances counts instances
 * still alive, so FcFini runs at cache destruction only when none remain.
 */
#include "platform/graphics/fonts.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <map>
#include <tuple>

#include "platform/graphics/symbolfont.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/floatops.h"

namespace {

// Incremented and decremented by the FontInstance constructor and destructor. It is a
// function-local static so it exists before the first instance.
int& LiveFontInstances() {
    static int live = 0;
    return live;
}

// The defaulted ordering lets keys sit in std::map. For symbol fonts, Name already holds the
// substitute family.
struct FaceKey {
    std::string Name;
    bool Bold = false;
    bool Italic = false;
    bool Fixed = false;
    friend auto operator<=>(const FaceKey&, const FaceKey&) = default;
};

struct ResolvedFace {
    std::string Family;
    cairo_font_face_t* Face = nullptr;
};

class FaceCache {
public:
    FaceCache() = default;
    FaceCache(const FaceCache&) = delete;
    FaceCache& operator=(const FaceCache&) = delete;
    ~FaceCache() {
        // Dropping the instances first destroys those held only by the cache, lowering the live
        // count before it is checked.
        FInstances.clear();
        for (auto& [key, face] : FFaces) cairo_font_face_destroy(face.Face);
        // fontconfig keeps its configuration until FcFini: release it when no font of ours is
        // left, so leak checkers stay quiet. Cairo's own caches are only ever released at exit.
        if (FLoaded && LiveFontInstances() == 0) FcFini();
    }

    // A key is resolved once and kept for the process. The returned reference stays valid because
    // std::map nodes do not move on insertion.
    const ResolvedFace& Face(const FaceKey& key) {
        auto found = FFaces.find(key);
        if (found == FFaces.end()) {
            Load();
            found = FFaces.emplace(key, Resolve(key)).first;
        }
        return found->second;
    }

    std::map<std::tuple<FaceKey, int>, std::shared_ptr<const FontInstance>>& Instances() { return FInstances; }

private:
    // fontconfig reads its whole configuration (dozens of XML files, several milliseconds) before
    // it resolves the first name: only when a name is first resolved.
    void Load() {
        if (FLoaded) return;
        if (!FcInit()) throw EInvalidOperation("Cannot initialise fontconfig");
        FLoaded = true;
    }

    // Applies configuration and default substitutions to the request, then takes fontconfig's best
    // match. The family is read from the match, so it can differ from the requested name and stays
    // empty if the match has none.
    static ResolvedFace Resolve(const FaceKey& key) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(key.Name.c_str()));
        FcPatternAddInteger(pattern, FC_WEIGHT, key.Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, key.Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        if (key.Fixed) FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcPatternDestroy(pattern);
        if (match == nullptr) throw EInvalidOperation("No font installed");
        ResolvedFace resolved;
        FcChar8* family = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch)
            resolved.Family = reinterpret_cast<const char*>(family);
        resolved.Face = cairo_ft_font_face_create_for_pattern(match);
        FcPatternDestroy(match);
        return resolved;
    }

    bool FLoaded = false;
    std::map<FaceKey, ResolvedFace> FFaces;
    std::map<std::tuple<FaceKey, int>, std::shared_ptr<const FontInstance>> FInstances;
};

FaceCache& Cache() {
    static FaceCache cache;
    return cache;
}

FaceKey KeyOf(const TFont& font) {
    const TFontStyles style = font.Style();
    // Only fpFixed asks fontconfig for a monospace face.
    const std::string name = IsSymbolFontName(font.Name()) ? SymbolSubstituteFamily : font.Name();
    return {name, style.Contains(fsBold), style.Contains(fsItalic), font.Pitch() == fpFixed};
}

// The em size is used on both axes with an identity device matrix, so metrics are unrotated, and
// the options are the same ones used for drawing.
cairo_scaled_font_t* CreateScaled(cairo_font_face_t* face, double em) {
    cairo_matrix_t fontMatrix;
    cairo_matrix_t identity;
    cairo_matrix_init_scale(&fontMatrix, em, em);
    cairo_matrix_init_identity(&identity);
    return cairo_scaled_font_create(face, &fontMatrix, &identity, TextFontOptions());
}

// These defaults stand when no FreeType face is available or it reports no units per em.
struct FaceDesign {
    double UnitsPerEm = 2048;
    double CellUnits = 2048;  // ascender - descender
    double UnderlinePosition = -200;
    double UnderlineThickness = 100;
    double StrikeOutPosition = 500;
    double StrikeOutSize = 100;
};

FaceDesign ReadDesign(cairo_scaled_font_t* scaled) {
    FaceDesign design;
    FT_Face face = cairo_ft_scaled_font_lock_face(scaled);
    if (face == nullptr) return design;
    if (face->units_per_EM > 0) {
        design.UnitsPerEm = face->units_per_EM;
        // Descender is negative, so this is the full cell in design units. The floor of 1 keeps
        // EmPixelsFor from dividing by zero.
        design.CellUnits = std::max(1, face->ascender - face->descender);
        design.UnderlinePosition = face->underline_position;
        design.UnderlineThickness = face->underline_thickness;
        // Without an OS/2 table, strike-out sits at 0.26 em with the underline's thickness.
        design.StrikeOutPosition = design.UnitsPerEm * 0.26;
        design.StrikeOutSize = design.UnderlineThickness;
        if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 != nullptr) {
            design.StrikeOutPosition = os2->yStrikeoutPosition;
            design.StrikeOutSize = os2->yStrikeoutSize;
        }
    }
    cairo_ft_scaled_font_unlock_face(scaled);
    return design;
}

double EmPixelsFor(int height, const FaceDesign& design) {
    // A negative height is the em size itself. A positive height is a cell height scaled by em
    // over cell: 16 with 2048 units per em and a 2355-unit cell gives 16 * 2048 / 2355, about
    // 13.9. Any result below MinimumFontPixels is raised to it, so height 0 gives 1.
    double em = height < 0 ? -static_cast<double>(height) : height * design.UnitsPerEm / design.CellUnits;
    return std::max(em, static_cast<double>(MinimumFontPixels));
}

std::shared_ptr<const FontInstance> CreateInstance(const ResolvedFace& face, int height) {
    auto instance = std::make_shared<FontInstance>();
    instance->Family = face.Family;
    instance->Face = cairo_font_face_reference(face.Face);
    // Design units do not depend on size, so any size serves for reading them.
    cairo_scaled_font_t* probe = CreateScaled(face.Face, 16.0);
    const FaceDesign design = ReadDesign(probe);
    cairo_scaled_font_destroy(probe);
    instance->EmPixels = EmPixelsFor(height, design);
    instance->Scaled = CreateScaled(face.Face, instance->EmPixels);
    // On failure the instance's destructor releases what it already holds.
    if (cairo_scaled_font_status(instance->Scaled) != CAIRO_STATUS_SUCCESS)
        throw EInvalidOperation("Cannot load font " + face.Family);
    cairo_font_extents_t extents;
    cairo_scaled_font_extents(instance->Scaled, &extents);
    instance->Ascent = RoundClamped(extents.ascent);
    instance->Descent = RoundClamped(extents.descent);
    const double scale = instance->EmPixels / design.UnitsPerEm;
    // UnderlinePosition is negative below the baseline, so negating it gives a downward pixel
    // offset. For example, -200 of 2048 units at 11 px gives about 1.07.
    instance->UnderlineOffset = -design.UnderlinePosition * scale;
    instance->UnderlineThickness = std::max(1.0, design.UnderlineThickness * scale);
    instance->StrikeOutOffset = design.StrikeOutPosition * scale;
    instance->StrikeOutThickness = std::max(1.0, design.StrikeOutSize * scale);
    return instance;
}

}  // namespace

FontInstance::FontInstance() { ++LiveFontInstances(); }

FontInstance::~FontInstance() {
    --LiveFontInstances();
    if (Scaled != nullptr) cairo_scaled_font_destroy(Scaled);
    if (Face != nullptr) cairo_font_face_destroy(Face);
}

std::shared_ptr<const FontInstance> FontInstanceFor(const TFont& font) {
    FaceCache& cache = Cache();
    const FaceKey key = KeyOf(font);
    auto& instances = cache.Instances();
    const auto index = std::make_tuple(key, font.Height());
    auto found = instances.find(index);
    if (found != instances.end()) return found->second;
    // A program that keeps asking for new sizes must not grow the cache without bound; canvases
    // hold their instance by shared pointer, so dropping the cache is safe.
    if (instances.size() >= 1024) instances.clear();
    // The returned instance stays alive in every canvas holding it even after a later clear of the
    // cache.
    auto instance = CreateInstance(cache.Face(key), font.Height());
    instances.emplace(index, instance);
    return instance;
}

void PrepareFonts() { Cache(); }

// Resolves the plain face: not bold, not italic and not fixed pitch.
std::string ResolveFontFamily(const std::string& name) { return Cache().Face({name, false, false, false}).Family; }

const cairo_font_options_t* TextFontOptions() {
    // Built once on first call and shared by every caller for the rest of the process.
    static const cairo_font_options_t* options = [] {
        cairo_font_options_t* o = cairo_font_options_create();
        cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_SLIGHT);
        cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_ON);
        cairo_font_options_set_subpixel_order(o, CAIRO_SUBPIXEL_ORDER_DEFAULT);
        return o;
    }();
    return options;
}
