/*
 * Implements TFont's setters, its point and pixel conversion and Assign, and registers the
 * properties form files read and write. Each setter stores only a differing value and then calls
 * Changed. Changed bumps the change count and fires OnChange. Assign copies every field together
 * and signals a single change, and canvases compare ChangeCount to know when to rebuild their font
 * instance.
 */
#include "platform/graphics/font.h"

#include <algorithm>

#include "platform/classes/typeinfo.h"
#include "platform/graphics/screen.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/floatops.h"

namespace {

using StyleSet = EnumSet<TFontStyle>;

// Form files read and write a control's font through these, as Font.Name, Font.Height ...
const TClassInfo* const fontClass = RegisterClass<TFont, TPersistent>([](auto& c) {
    c.Property("Charset", &TFont::Charset, &TFont::SetCharset);
    c.Property("Color", &TFont::Color, &TFont::SetColor);
    // A form file is outside input: a wild height must not ask for a giant glyph cache.
    c.Property("Height", &TFont::Height, [](TFont& f, int value) { f.SetHeight(std::clamp(value, -4096, 4096)); });
    c.Property("Name", &TFont::Name, &TFont::SetName);
    c.Property("Orientation", &TFont::Orientation, &TFont::SetOrientation).Default(0);
    c.Enum("Pitch", &TFont::Pitch, &TFont::SetPitch, {"fpDefault", "fpVariable", "fpFixed"}).Default(fpDefault);
    // Style is read from the raw bits. On write it is rebuilt by testing the four known styles, so
    // any other bits are dropped.
    c.Set(
        "Style", [](const TFont& f) { return StyleSet::FromBits(f.Style().Bits()); },
        [](TFont& f, StyleSet value) {
            TFontStyles style;
            for (TFontStyle s : {fsBold, fsItalic, fsUnderline, fsStrikeOut})
                if (value.Contains(s)) style.Include(s);
            f.SetStyle(style);
        },
        {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"});
});

}  // namespace

void TFont::SetName(const std::string& Value) {
    // No face is named with a NUL, and every text store would cut the name there.
    if (Value.find('\0') != std::string::npos) throw EConvertError("A font name cannot contain NUL");
    if (Value == FName) return;
    FName = Value;
    Changed();
}

// Size is derived from the pixel Height; at 96 pixels per inch, Height -11 gives -Round(-8.25) = 8
// points.
int TFont::Size() const { return -Round(static_cast<double>(FHeight) * 72.0 / ScreenPixelsPerInch); }

// SetSize(8) gives Height -Round(10.67) = -11 and goes through SetHeight, so it signals a change
// only when the height differs.
void TFont::SetSize(int Value) { SetHeight(-Round(static_cast<double>(Value) * ScreenPixelsPerInch / 72.0)); }

void TFont::SetHeight(int Value) {
    // An equal value leaves the change count untouched and fires no event.
    if (Value == FHeight) return;
    FHeight = Value;
    Changed();
}

void TFont::SetStyle(TFontStyles Value) {
    if (Value == FStyle) return;
    FStyle = Value;
    Changed();
}

void TFont::SetColor(TColor Value) {
    if (Value == FColor) return;
    FColor = Value;
    Changed();
}

void TFont::SetCharset(TFontCharset Value) {
    if (Value == FCharset) return;
    FCharset = Value;
    Changed();
}

void TFont::SetPitch(TFontPitch Value) {
    if (Value == FPitch) return;
    FPitch = Value;
    Changed();
}

void TFont::SetOrientation(int Value) {
    if (Value == FOrientation) return;
    FOrientation = Value;
    Changed();
}

int TFont::PixelsPerInch() const { return ScreenPixelsPerInch; }

bool TFont::SameAs(const TFont& other) const {
    return FName == other.FName && FHeight == other.FHeight && FStyle == other.FStyle && FColor == other.FColor &&
           FCharset == other.FCharset && FPitch == other.FPitch && FOrientation == other.FOrientation;
}

void TFont::Assign(const TPersistent* Source) {
    const auto* font = dynamic_cast<const TFont*>(Source);
    if (font == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    // An identical font causes no event. Otherwise all seven fields are copied before one Changed,
    // so a listener never sees a half-copied font.
    if (SameAs(*font)) return;
    FName = font->FName;
    FHeight = font->FHeight;
    FStyle = font->FStyle;
    FColor = font->FColor;
    FCharset = font->FCharset;
    FPitch = font->FPitch;
    FOrientation = font->FOrientation;
    Changed();
}

void TFont::Changed() {
    ++FChangeCount;
    if (OnChange) OnChange(this);
}
