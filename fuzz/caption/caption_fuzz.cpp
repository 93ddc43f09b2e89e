// Rich captions: the input gives a caption, a selection and a base font. The caption is measured
// and painted at several angles and stripped; every call must agree on the display text, painting
// must measure what measuring does, and the per-character tables must describe that text.

#include <cstdint>
#include <string>

#include "fuzz/support/FuzzInput.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/utf8.h"
#include "platform/rtl/exceptions.h"
#include "plot/ZyLabel.h"

namespace {

constexpr std::size_t kMaxCaption = 256;
constexpr int kAngles[] = {0, 900, 1800, 2700, 450, -300, 3599};
const char* const kFontNames[] = {"Liberation Sans", "DejaVu Sans", "Liberation Serif", "Symbol", "no such font"};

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

void CheckTables(const TZyCaptionRec& Rec, std::size_t CaptionLength) {
    const std::size_t shown = DecodeUtf8(Rec.Text).size();
    const std::size_t entries = CaptionLength + 1;
    for (const auto* codes : {&Rec.SymbolCodes, &Rec.BoldCodes, &Rec.ItalicCodes, &Rec.UnderlineCodes,
                              &Rec.StrikeOutCodes, &Rec.SuperscriptCodes, &Rec.SubscriptCodes})
        fuzz::Check(codes->size() == entries, "a code table per caption character plus one");
    fuzz::Check(Rec.XPos.size() == entries && Rec.PosMap.size() == entries, "position tables per caption character");
    fuzz::Check(shown <= CaptionLength, "no more display characters than caption characters");
    int previousPos = 0;
    for (std::size_t i = 0; i < shown; ++i) {
        fuzz::Check(Rec.PosMap[i] > previousPos && Rec.PosMap[i] <= static_cast<int>(CaptionLength),
                    "display characters come from rising caption positions");
        previousPos = Rec.PosMap[i];
    }
    if (shown > 0) fuzz::Check(Rec.XPos[shown - 1] == Rec.Width, "the last right edge is the width");
    for (std::size_t i = shown; i < entries; ++i)
        fuzz::Check(Rec.XPos[i] == 0 && Rec.PosMap[i] == 0, "entries past the display text stay zero");
}

// Every font of the run looked up once, before any input counts.
void WarmUpFonts(TCanvas* Canvas) {
    const fuzz::LeakCheckPause pause;
    for (const char* name : kFontNames) {
        TFont font;
        font.SetName(name);
        Canvas->SetFont(&font);
        Run("a\\sa\\b\\ia", Canvas, 450, true, 0, 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    fuzz::Input in(Data, Size);
    const std::string fontName = in.Pick(kFontNames);
    const int fontSize = in.IntIn(-40, 72);
    const int selStart = in.IntIn(-1, 40);
    const int selEnd = in.IntIn(-1, 40);
    const bool bold = in.Bool();
    const std::string caption = in.Rest(kMaxCaption);
    const std::size_t length = DecodeUtf8(caption).size();

    static TBitmap bitmap(200, 200);
    TCanvas* canvas = bitmap.Canvas();
    static const bool warm = (WarmUpFonts(canvas), true);
    (void)warm;
    TFont base;
    base.SetName(fontName);
    base.SetSize(fontSize);
    base.SetStyle(bold ? TFontStyles{fsBold} : TFontStyles{});
    canvas->SetFont(&base);

    const std::string stripped = GetStrippedString(caption);
    for (int angle : kAngles) {
        const TZyCaptionRec measured = Run(caption, canvas, angle, false, selStart, selEnd);
        const TZyCaptionRec painted = Run(caption, canvas, angle, true, selStart, selEnd);
        fuzz::Check(measured.Text == stripped, "the display text is the stripped caption");
        fuzz::Check(painted.Text == measured.Text, "painting shows what measuring found");
        fuzz::Check(painted.Width == measured.Width && painted.XPos == measured.XPos, "painting measures alike");
        CheckTables(measured, length);
        fuzz::Check(canvas->Font()->Name() == base.Name() && canvas->Font()->Size() == base.Size() &&
                        canvas->Font()->Style() == base.Style(),
                    "the canvas font is given back");
    }
    return 0;
}
