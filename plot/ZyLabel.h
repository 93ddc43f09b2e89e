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

using TZyCaption = std::string;

// What RichPaintTo paints or measures, and what it reports back.
struct TZyCaptionRec {
    TZyCaption Caption;           // in
    TCanvas* Canvas = nullptr;    // in: its font is the base font
    int X = 0;                    // in: top-left corner of the first character cell, rotated with the text
    int Y = 0;                    // in
    int Angle = 0;                // in: tenths of a degree, counter-clockwise
    int Width = 0;                // out: advance of all display characters
    int SelStart = -1;            // in: first selected display character, -1 for none
    int SelEnd = -1;              // in: display character after the selection, -1 for none
    bool DoPaint = false;         // in: false measures only
    bool ShowSelection = false;   // in: selected characters in the highlighted-text colour
    std::string Text;             // out: the display characters, codes removed
    // Out, one entry per caption character plus one; entries past the display text stay 0/false.
    std::vector<int> XPos;        // Width after display character i
    std::vector<int> PosMap;      // 1-based caption position display character i comes from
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
