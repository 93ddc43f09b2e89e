#pragma once
// A logical font: family name, size, style, colour and rotation. Size is in points and Height in
// pixels at 96 dots per inch: a negative Height is the character (em) height, a positive one the
// cell height (ascent + descent). Setting one sets the other: Height = -Round(Size * 96 / 72).

#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/graphics/color.h"
#include "platform/rtl/delegate.h"
#include "platform/rtl/object.h"

enum TFontStyle : int { fsBold, fsItalic, fsUnderline, fsStrikeOut };

// A set of font styles.
class TFontStyles {
public:
    TFontStyles() = default;
    TFontStyles(std::initializer_list<TFontStyle> styles) {
        for (TFontStyle s : styles) Include(s);
    }
    bool Contains(TFontStyle s) const { return (FBits & Bit(s)) != 0; }
    void Include(TFontStyle s) { FBits |= Bit(s); }
    void Exclude(TFontStyle s) { FBits &= ~Bit(s); }
    bool Empty() const { return FBits == 0; }
    unsigned Bits() const { return FBits; }
    friend TFontStyles operator+(TFontStyles a, TFontStyles b) { return FromBits(a.FBits | b.FBits); }
    friend TFontStyles operator-(TFontStyles a, TFontStyles b) { return FromBits(a.FBits & ~b.FBits); }
    friend TFontStyles operator*(TFontStyles a, TFontStyles b) { return FromBits(a.FBits & b.FBits); }
    friend bool operator==(TFontStyles, TFontStyles) = default;

private:
    static unsigned Bit(TFontStyle s) { return 1u << static_cast<unsigned>(s); }
    static TFontStyles FromBits(unsigned bits) {
        TFontStyles result;
        result.FBits = bits;
        return result;
    }
    unsigned FBits = 0;
};

enum TFontPitch : int { fpDefault, fpVariable, fpFixed };
using TFontCharset = std::uint8_t;
inline constexpr TFontCharset DEFAULT_CHARSET = 1;

class TFont : public TPersistent {
public:
    const std::string& Name() const { return FName; }
    // Raises EConvertError for a name holding NUL.
    void SetName(const std::string& Value);
    // Points; derived from Height.
    int Size() const;
    void SetSize(int Value);
    int Height() const { return FHeight; }
    void SetHeight(int Value);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TFontCharset Charset() const { return FCharset; }
    void SetCharset(TFontCharset Value);
    TFontPitch Pitch() const { return FPitch; }
    void SetPitch(TFontPitch Value);
    // Text direction in tenths of a degree, counter-clockwise.
    int Orientation() const { return FOrientation; }
    void SetOrientation(int Value);
    int PixelsPerInch() const;

    void Assign(const TPersistent* Source) override;

    // Counts every real change; lets a canvas notice a changed font without taking OnChange.
    std::uint64_t ChangeCount() const { return FChangeCount; }

    TNotifyEvent OnChange;

private:
    void Changed();
    bool SameAs(const TFont& other) const;

    std::string FName = "Arial";
    int FHeight = -11;  // 8 points
    TFontStyles FStyle;
    TColor FColor = clWindowText;
    TFontCharset FCharset = DEFAULT_CHARSET;
    TFontPitch FPitch = fpDefault;
    int FOrientation = 0;
    std::uint64_t FChangeCount = 0;
};
