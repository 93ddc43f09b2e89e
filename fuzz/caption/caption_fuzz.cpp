// Rich captions: the input gives a caption, a selection and a base font. The caption is measured
// and painted at several angles and stripped; every call must agree on the display text, painting
// must measure what measuring does, and the per-character tables must describe that text.

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/support/FuzzInput.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/utf8.h"
#include "plot/ZyLabel.h"

namespace {

// This is the most caption bytes one input can supply.
constexpr std::size_t kMaxCaption = 256;
// These are rotations in tenths of a degree (900 is a right angle). They cover the four right
// angles plus in-between, negative and just-under-full-turn cases.
constexpr int kAngles[] = {0, 900, 1800, 2700, 450, -300, 3599};
// A font name that resolves to nothing sends the measuring through whatever fallback the canvas
// uses.
const char* const kFontNames[] = {"Liberation Sans", "DejaVu Sans", "Liberation Serif", "Symbol", "no such font"};

// The caption is laid out at a fixed origin of 100,100, and the selection is drawn only when
// painting. The returned record holds what RichPaintTo filled in: the display text, the width, the
// right edges, the position map and the attribute tables.
TZyCaptionRec Run(const std::string& Caption, TCanvas* Canvas, int Angle, bool Paint, int SelStart, int SelEnd) {
    TZyCaptionRec rec;
    rec.Caption = Caption;
    rec.Canvas = Canvas;
    rec.X = 100;
    rec.Y = 100;
    rec.Angle = Angle;
    rec.DoPaint = Paint;
    rec.ShowSelection = Paint;
    rec.SelStart = SelStart;
    rec.SelEnd = SelEnd;
    RichPaintTo(rec);
    return rec;
}

// Bytes below 0x20 and from 0x7F up are printed as \xNN so failure messages stay readable; for
// example, byte 0xC3 becomes "\xC3".
std::string Escaped(const std::string& Text) {
    std::string out;
    for (unsigned char c : Text) {
        char hex[8];
        std::snprintf(hex, sizeof hex, c < 0x20 || c >= 0x7F ? "\\x%02X" : "%c", c);
        out += hex;
    }
    return out;
}

// Lists each right edge with the caption position it belongs to, such as " 7@1 14@2", for failure
// messages.
std::string Edges(const TZyCaptionRec& Rec) {
    std::string text;
    for (std::size_t i = 0; i < Rec.XPos.size(); ++i)
        text += " " + std::to_string(Rec.XPos[i]) + "@" + std::to_string(Rec.PosMap[i]);
    return text;
}

// Text holds exactly the display characters the position map names, each repaired on its own.
void CheckTables(const TZyCaptionRec& Rec, const std::vector<std::string>& CaptionChars) {
    // Every table has one entry per caption character plus one more, so a 5-character caption
    // gives 6 entries.
    const std::size_t entries = CaptionChars.size() + 1;
    for (const auto* codes : {&Rec.SymbolCodes, &Rec.BoldCodes, &Rec.ItalicCodes, &Rec.UnderlineCodes,
                              &Rec.StrikeOutCodes, &Rec.SuperscriptCodes, &Rec.SubscriptCodes})
        fuzz::Check(codes->size() == entries, "a code table per caption character plus one");
    fuzz::Check(Rec.XPos.size() == entries && Rec.PosMap.size() == entries, "position tables per caption character");
    std::size_t shown = 0;
    while (shown < entries && Rec.PosMap[shown] != 0) ++shown;
    std::string rebuilt;
    int previousPos = 0;
    // Map entries are 1-based caption positions, so an entry of 3 names CaptionChars[2]; they must
    // rise strictly, so no caption character is shown twice.
    for (std::size_t i = 0; i < shown; ++i) {
        fuzz::Check(Rec.PosMap[i] > previousPos && Rec.PosMap[i] <= static_cast<int>(CaptionChars.size()),
                    "display characters come from rising caption positions");
        previousPos = Rec.PosMap[i];
        rebuilt += ValidUtf8(CaptionChars[static_cast<std::size_t>(Rec.PosMap[i] - 1)]);
    }
    fuzz::Check(rebuilt == Rec.Text, "the display text is made of the characters the position map names");
    fuzz::Check(SplitUtf8Characters(Rec.Text).size() == shown && ValidUtf8(Rec.Text) == Rec.Text,
                "the display text holds one well-formed character per display character");
    // The right edge of the last display character must equal the width the caption reports.
    if (shown > 0)
        fuzz::Check(Rec.XPos[shown - 1] == Rec.Width, "the last right edge " + std::to_string(Rec.XPos[shown - 1]) +
                                                          " is the width " + std::to_string(Rec.Width) + " of '" +
                                                          Escaped(Rec.Text) + "' at " + std::to_string(Rec.Angle) +
                                                          ", right edges" + Edges(Rec));
    if (shown == 0) fuzz::Check(Rec.Width == 0, "nothing shown is no width");
    for (std::size_t i = 1; i < shown; ++i) fuzz::Check(Rec.XPos[i - 1] <= Rec.XPos[i], "right edges in order");
    // Every entry after the display text must be zero in both tables.
    for (std::size_t i = shown; i < entries; ++i)
        fuzz::Check(Rec.XPos[i] == 0 && Rec.PosMap[i] == 0, "entries past the display text stay zero");
}

// Every font of the run looked up once, before any input counts.
void WarmUpFonts(TCanvas* Canvas) {
    // Allocations made while the pause is alive are kept out of the leak check; the pause ends
    // when the warm-up returns.
    const fuzz::LeakCheckPause pause;
    for (const char* name : kFontNames) {
        TFont font;
        font.SetName(name);
        Canvas->SetFont(&font);
        // For each font, a short caption with escape codes is measured and painted, rotated and
        // with a selection.
        Run("a\\sa\\b\\ia", Canvas, 450, true, 0, 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    fuzz::Input in(Data, Size);
    // The input is read in a fixed order, so a given byte sequence always gives the same font,
    // size, selection, weight and caption.
    const std::string fontName = in.Pick(kFontNames);
    // The size range includes zero and negative sizes.
    const int fontSize = in.IntIn(-40, 72);
    // A value of -1 stands for no selection; the ends may also come reversed or lie past the text.
    const int selStart = in.IntIn(-1, 40);
    const int selEnd = in.IntIn(-1, 40);
    const bool bold = in.Bool();
    const std::string caption = in.Rest(kMaxCaption);
    const std::vector<std::string> captionChars = SplitUtf8Characters(caption);

    // One bitmap serves every input. A caption drawn at 100,100 on it can run past its edge.
    static TBitmap bitmap(200, 200);
    TCanvas* canvas = bitmap.Canvas();
    // The static initialiser runs the warm-up only once, on the first input, after the canvas
    // exists.
    static const bool warm = (WarmUpFonts(canvas), true);
    (void)warm;
    TFont base;
    base.SetName(fontName);
    base.SetSize(fontSize);
    base.SetStyle(bold ? TFontStyles{fsBold} : TFontStyles{});
    canvas->SetFont(&base);

    // The stripped caption is computed once and is the expected display text at every angle.
    const std::string stripped = GetStrippedString(caption);
    for (int angle : kAngles) {
        // The same caption is run twice per angle, once only measured and once painted, so the two
        // results can be compared.
        const TZyCaptionRec measured = Run(caption, canvas, angle, false, selStart, selEnd);
        const TZyCaptionRec painted = Run(caption, canvas, angle, true, selStart, selEnd);
        fuzz::Check(measured.Text == stripped, "the display text is the stripped caption");
        fuzz::Check(painted.Text == measured.Text, "painting shows what measuring found");
        fuzz::Check(painted.Width == measured.Width && painted.XPos == measured.XPos, "painting measures alike");
        // The tables are checked on the measured run only; the painted run was just compared with
        // it.
        CheckTables(measured, captionChars);
        // Every run must hand the canvas back with the base font's name, size and style.
        fuzz::Check(canvas->Font()->Name() == base.Name() && canvas->Font()->Size() == base.Size() &&
                        canvas->Font()->Style() == base.Style(),
                    "the canvas font is given back");
    }
    return 0;
}
