// Published properties of TFont, so that a control's Font is written to form files and read back.
// Declared here because the widget layer is the first that streams fonts.

#include "platform/classes/typeinfo.h"
#include "platform/graphics/font.h"

namespace {

TPropInfo StyleProperty() {
    TPropInfo style;
    style.Name = "Style";
    style.Kind = PropKind::Set;
    style.Names = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
    style.Get = [](const TPersistent& o) {
        return PropValue(static_cast<std::int64_t>(static_cast<const TFont&>(o).Style().Bits()));
    };
    style.Set = [](TPersistent& o, const PropValue& v) {
        TFontStyles styles;
        const auto bits = static_cast<std::uint64_t>(std::get<std::int64_t>(v));
        for (TFontStyle s : {fsBold, fsItalic, fsUnderline, fsStrikeOut})
            if ((bits >> static_cast<unsigned>(s)) & 1u) styles.Include(s);
        static_cast<TFont&>(o).SetStyle(styles);
    };
    style.Default = PropValue(std::int64_t{0});
    return style;
}

const TClassInfo* RegisterFont() {
    const TClassInfo* info = RegisterClass<TFont, TPersistent>([](auto& c) {
        c.Property("Name", &TFont::Name, &TFont::SetName);
        c.Property("Height", &TFont::Height, &TFont::SetHeight);
        c.Property("Color", &TFont::Color, &TFont::SetColor);
        c.Property("Charset", &TFont::Charset, &TFont::SetCharset).Default(DEFAULT_CHARSET);
        c.Enum("Pitch", &TFont::Pitch, &TFont::SetPitch, {"fpDefault", "fpVariable", "fpFixed"}).Default(fpDefault);
        c.Property("Orientation", &TFont::Orientation, &TFont::SetOrientation).Default(0);
    });
    if (info->FindProperty("Style") == nullptr) const_cast<TClassInfo*>(info)->AddProperty(StyleProperty());
    return info;
}

}  // namespace

// Called by the control unit's registration, so the font's is linked wherever controls are.
const TClassInfo* FontClassInfo() {
    static const TClassInfo* const info = RegisterFont();
    return info;
}
