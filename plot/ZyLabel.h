#pragma once
// Rich captions and the labels that show them.
//
// A rich caption is UTF-8 text in which a backslash and the character after it form a code:
//   \s Symbol font   \b bold   \i italic   \u underline   \o strike-out
//   \+ superscript   \- subscript   \\ one literal backslash
// Letters match in either case; every code toggles; one blank right after a code belongs to it.
// A backslash before any other character is dropped and that character shown; a backslash at the
// very end is dropped. Positions count characters (code points), not bytes.

#include <string>
#include <vector>

#include "platform/graphics/canvas.h"
#include "platform/graphics/font.h"
#include "platform/widgets/label.h"

using TZyCaption = std::string;

// What RichPaintTo paints or measures, and what it reports back.
struct TZyCaptionRec {
    TZyCaption Caption;          // in
    TCanvas* Canvas = nullptr;   // in: its font is the base font
    int X = 0;                   // in: top-left corner of the first character cell, rotated with the text
    int Y = 0;                   // in
    int Angle = 0;               // in: tenths of a degree, counter-clockwise
    int Width = 0;               // out: advance of all display characters
    int SelStart = -1;           // in: first selected display character, -1 for none
    int SelEnd = -1;             // in: display character after the selection, -1 for none
    bool DoPaint = false;        // in: false measures only
    bool ShowSelection = false;  // in: selected characters in the highlighted-text colour
    std::string Text;            // out: the display characters, codes removed, a stray byte as U+FFFD
    // Out, one entry per caption character plus one; entries past the display text stay 0/false.
    std::vector<int> XPos;    // Width after display character i
    std::vector<int> PosMap;  // 1-based caption position display character i comes from
    // True when an odd number of codes of that kind stands just before display character i
    // (index Length(Text): after the last one).
    std::vector<bool> SymbolCodes;
    std::vector<bool> BoldCodes;
    std::vector<bool> ItalicCodes;
    std::vector<bool> UnderlineCodes;
    std::vector<bool> StrikeOutCodes;
    std::vector<bool> SuperscriptCodes;
    std::vector<bool> SubscriptCodes;
};

// Paints (DoPaint) or only measures Rec.Caption on Rec.Canvas and fills the output fields. Draws no
// background and leaves the brush alone; the canvas font is as it was on entry afterwards.
// Raises EInvalidOperation without a canvas.
void RichPaintTo(TZyCaptionRec& Rec);

// Turns Font to Angle (tenths of a degree) the way a rotated logical font would be made from it:
// the same height and style, the default character set, at most 31 characters of the name.
void RotateFont(TFont* Font, int Angle);

// The caption without its codes.
std::string GetStrippedString(const TZyCaption& S);

// A label showing a rich caption at any angle. With AutoSize it is the bounding box of the turned
// text cell, and it hangs from XPosition (in the parent's coordinates) by Alignment: at angle 0 the
// left edge, right edge or centre lies there; at any other angle the left edge. It measures on its
// own canvas, which needs no window.
class TZyCustomLabel : public TCustomLabel {
public:
    explicit TZyCustomLabel(TComponent* AOwner);

    // Declared anew: the label anchors itself by it rather than aligning text in its box.
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    // Tenths of a degree, counter-clockwise, kept in 0..3599.
    int Angle() const { return FAngle; }
    void SetAngle(int Value);
    int XPosition() const { return FXPosition; }
    void SetXPosition(int Value);
    const TZyCaption& GetCaption() const { return Caption(); }
    void SetCaption(const TZyCaption& Value) { SetText(Value); }

    // Where the text starts inside the control, and the caption's measured cell.
    int TextOriginX() const { return FTextOriginX; }
    int TextOriginY() const { return FTextOriginY; }
    int TextHeight() const { return FTextHeight; }
    int TextWidth() const { return FTextWidth; }
    long double CosAngle() const { return FCosAngle; }
    long double SinAngle() const { return FSinAngle; }

    // XPosition follows the new bounds.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

protected:
    // Runs on text, font, AutoSize and angle changes and after loading (through the base class).
    void AdjustBounds() override;
    void Paint() override;

private:
    // The left edge that puts the anchor of a Width wide label at Value.
    int LeftFor(int Value, int Width) const;

    TAlignment FAlignment = taLeftJustify;
    int FAngle = 0;
    int FTextOriginX = 0;
    int FTextOriginY = 0;
    int FTextHeight = 0;
    int FTextWidth = 0;
    int FXPosition = 0;
    long double FCosAngle = 1;
    long double FSinAngle = 0;
};

// The label component with its published properties.
class TZyLabel : public TZyCustomLabel {
public:
    using TZyCustomLabel::TZyCustomLabel;
};
