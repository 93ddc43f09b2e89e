#include "plot/ZyLabel.h"

#include <cctype>
#include <cmath>
#include <numbers>

#include "platform/classes/typeinfo.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/floatops.h"
#include "platform/rtl/utf8.h"

namespace {

// Puts the canvas font back as it was, also when drawing fails half-way.
class CanvasFontRestorer {
public:
    CanvasFontRestorer(TCanvas& canvas, const TFont& saved) : FCanvas(canvas), FSaved(saved) {}
    ~CanvasFontRestorer() { FCanvas.SetFont(&FSaved); }
    CanvasFontRestorer(const CanvasFontRestorer&) = delete;
    CanvasFontRestorer& operator=(const CanvasFontRestorer&) = delete;

private:
    TCanvas& FCanvas;
    const TFont& FSaved;
};

long double Radians(int tenths) { return tenths / 10.0L * std::numbers::pi_v<long double> / 180.0L; }

// One run of RichPaintTo: its state and the local routines that share it.
class CaptionPainter {
public:
    explicit CaptionPainter(TZyCaptionRec& rec) : FRec(rec), FChars(SplitUtf8Characters(rec.Caption)) {
        FCos = std::cos(Radians(rec.Angle));
        FSin = std::sin(Radians(rec.Angle));
        FBase.Assign(rec.Canvas->Font());
        FWork.Assign(rec.Canvas->Font());
        FWork.SetOrientation(0);  // the direction comes from Angle alone
        FX = rec.X;
        FY = rec.Y;
    }

    void Run() {
        ResetOutput();
        const CanvasFontRestorer restorer(*FRec.Canvas, FBase);
        for (std::size_t p = FindBackslash(FConsumed); p < FChars.size(); p = FindBackslash(FConsumed)) {
            PaintCaptionRun(FConsumed, p);
            FConsumed = p + 1;
            ApplyCode();
        }
        PaintCaptionRun(FConsumed, FChars.size());
    }

private:
    void ResetOutput() {
        const std::size_t n = FChars.size() + 1;
        FRec.Width = 0;
        FRec.Text.clear();
        FRec.XPos.assign(n, 0);
        FRec.PosMap.assign(n, 0);
        for (std::vector<bool>* codes : {&FRec.SymbolCodes, &FRec.BoldCodes, &FRec.ItalicCodes, &FRec.UnderlineCodes,
                                         &FRec.StrikeOutCodes, &FRec.SuperscriptCodes, &FRec.SubscriptCodes})
            codes->assign(n, false);
    }

    std::size_t FindBackslash(std::size_t from) const {
        while (from < FChars.size() && FChars[from] != "\\") ++from;
        return from;
    }

    bool MatchCaptionCode(char letter) {
        if (FConsumed >= FChars.size() || FChars[FConsumed].size() != 1) return false;
        const char head = static_cast<char>(std::tolower(static_cast<unsigned char>(FChars[FConsumed][0])));
        if (head != letter) return false;
        ++FConsumed;
        if (FConsumed < FChars.size() && FChars[FConsumed] == " ") ++FConsumed;
        return true;
    }

    void ApplyCode() {
        const std::size_t codeAt = FConsumed;  // 0-based index of the character after the backslash
        const auto flip = [this](std::vector<bool>& codes) { codes[FIndex] = !codes[FIndex]; };
        if (MatchCaptionCode('s')) {
            flip(FRec.SymbolCodes);
            FSymbol = !FSymbol;
            FWork.SetName(FSymbol ? "Symbol" : FBase.Name());
        } else if (MatchCaptionCode('b')) {
            ToggleStyle(FRec.BoldCodes, fsBold);
        } else if (MatchCaptionCode('i')) {
            ToggleStyle(FRec.ItalicCodes, fsItalic);
        } else if (MatchCaptionCode('u')) {
            ToggleStyle(FRec.UnderlineCodes, fsUnderline);
        } else if (MatchCaptionCode('o')) {
            ToggleStyle(FRec.StrikeOutCodes, fsStrikeOut);
        } else if (MatchCaptionCode('+')) {
            flip(FRec.SuperscriptCodes);
            FSuperscript = !FSuperscript;
            ToggleShiftedSize(FSuperscript, ScriptShift(11));
        } else if (MatchCaptionCode('-')) {
            flip(FRec.SubscriptCodes);
            FSubscript = !FSubscript;
            ToggleShiftedSize(FSubscript, -ScriptShift(34));
        } else if (MatchCaptionCode('\\')) {
            PaintCaptionRun(codeAt, codeAt + 1);
        }
    }

    void ToggleStyle(std::vector<bool>& codes, TFontStyle style) {
        codes[FIndex] = !codes[FIndex];
        TFontStyles styles = FWork.Style();
        if (styles.Contains(style)) styles.Exclude(style);
        else styles.Include(style);
        FWork.SetStyle(styles);
    }

    // Baseline shift of a script in pixels: base size / 72 * factor, by magnitude.
    int ScriptShift(int factor) const { return Round(std::fabs(static_cast<double>(FBase.Size()) / 72.0 * factor)); }

    // Turning on moves the baseline first and then shrinks; turning off restores, then moves back.
    void ToggleShiftedSize(bool on, int shift) {
        if (on) {
            ShiftBaseline(shift);
            SetReducedSize();
        } else {
            RestoreBaseSize();
            ShiftBaseline(-shift);
        }
    }

    // The base height itself, not a size converted back from points, so no pixel is lost.
    void RestoreBaseSize() { FWork.SetHeight(FBase.Height()); }
    void SetReducedSize() { FWork.SetSize(FBase.Size() * 2 / 3); }

    // Perpendicular to the text direction, upwards for positive D.
    void ShiftBaseline(int D) {
        if (FRec.Angle == 0) {
            FY -= D;
        } else if (FRec.Angle == 900) {
            FX -= D;
        } else {
            FX -= RoundLong(D * FSin);
            FY -= RoundLong(D * FCos);
        }
    }

    void Advance(int w) {
        if (FRec.Angle == 0) {
            FX += w;
        } else if (FRec.Angle == 900) {
            FY -= w;
        } else {
            FX += RoundLong(w * FCos);
            FY -= RoundLong(w * FSin);
        }
    }

    static int RoundLong(long double x) { return Round(static_cast<double>(x)); }

    // Characters first..last-1 of the caption, each measured and drawn by itself.
    void PaintCaptionRun(std::size_t first, std::size_t last) {
        TCanvas& canvas = *FRec.Canvas;
        canvas.SetFont(&FWork);
        if (FRec.Angle != 0) RotateFont(canvas.Font(), FRec.Angle);
        for (std::size_t k = first; k < last; ++k) {
            const std::string& c = FChars[k];
            const int w = canvas.TextWidth(c);
            if (FRec.DoPaint) {
                SelectionColour(canvas);
                canvas.TextOut(FX, FY, c);
                Advance(w);
            }
            FRec.Width += w;
            FRec.XPos[FIndex] = FRec.Width;
            FRec.PosMap[FIndex] = static_cast<int>(k) + 1;
            // Repaired on its own, as the canvas draws it: stray bytes on both sides of a code
            // must not join into one character here.
            FRec.Text += ValidUtf8(c);
            ++FIndex;
        }
    }

    void SelectionColour(TCanvas& canvas) const {
        const int i = static_cast<int>(FIndex);
        if (FRec.ShowSelection && FRec.SelStart < FRec.SelEnd && FRec.SelStart <= i && i < FRec.SelEnd)
            canvas.Font()->SetColor(clHighlightText);
        if (FRec.SelEnd > FRec.SelStart && i == FRec.SelEnd) canvas.Font()->SetColor(FBase.Color());
    }

    TZyCaptionRec& FRec;
    const std::vector<std::string> FChars;
    long double FCos = 1;
    long double FSin = 0;
    TFont FBase;
    TFont FWork;
    int FX = 0;
    int FY = 0;
    std::size_t FConsumed = 0;  // caption characters used up
    std::size_t FIndex = 0;     // display characters so far
    bool FSymbol = false;
    bool FSuperscript = false;
    bool FSubscript = false;
};

// The bounding box of a w x h text cell turned by angle about its top-left corner, and where that
// corner (the text's start point) lies inside the box.
struct TurnedBox {
    int OriginX = 0;
    int OriginY = 0;
    int Width = 0;
    int Height = 0;
};

TurnedBox TurnedBoxOf(int angle, int w, int h, long double c, long double s) {
    const auto R = [](long double x) { return Round(static_cast<double>(x)); };
    switch (angle) {
        case 0: return {0, 0, w, h};
        case 900: return {0, w, h, w};
        case 1800: return {w, h, w, h};
        case 2700: return {h, 0, h, w};
        default: break;
    }
    if (angle < 900) return {0, R(w * s), R(w * c + h * s), R(w * s + h * c)};
    if (angle < 1800) return {R(-w * c), R(w * s - h * c), R(-w * c + h * s), R(w * s - h * c)};
    if (angle < 2700) return {R(-w * c - h * s), R(-h * c), R(-w * c - h * s), R(-w * s - h * c)};
    return {R(-h * s), 0, R(w * c - h * s), R(-w * s + h * c)};
}

const TClassInfo* const zyCustomLabelClass = RegisterClass<TZyCustomLabel, TCustomLabel>();
const TClassInfo* const zyLabelClass = RegisterClass<TZyLabel, TZyCustomLabel>([](auto& c) {
    c.Enum("Alignment", &TZyLabel::Alignment, &TZyLabel::SetAlignment, {"taLeftJustify", "taRightJustify", "taCenter"})
        .Default(taLeftJustify);
    c.Property("Angle", &TZyLabel::Angle, &TZyLabel::SetAngle).Default(0);
    c.Property("AutoSize", &TZyLabel::AutoSize, &TZyLabel::SetAutoSize).Default(true);
    c.Property("Caption", &TZyLabel::GetCaption, &TZyLabel::SetCaption).TypeName("TZyCaption");
    c.Property("XPosition", &TZyLabel::XPosition, &TZyLabel::SetXPosition);
    c.Property("Transparent", &TZyLabel::Transparent, &TZyLabel::SetTransparent).Default(false);
});

}  // namespace

void RichPaintTo(TZyCaptionRec& Rec) {
    if (Rec.Canvas == nullptr) throw EInvalidOperation("Caption has no canvas");
    CaptionPainter(Rec).Run();
}

void RotateFont(TFont* Font, int Angle) {
    const std::vector<std::string> name = SplitUtf8Characters(Font->Name());
    if (name.size() > 31) {
        std::string face;
        for (std::size_t k = 0; k < 31; ++k) face += name[k];
        Font->SetName(face);
    }
    Font->SetCharset(DEFAULT_CHARSET);
    Font->SetOrientation(Angle);
}

std::string GetStrippedString(const TZyCaption& S) {
    TCanvas measuring;  // unbound: measuring needs no window
    TZyCaptionRec rec;
    rec.Caption = S;
    rec.Canvas = &measuring;
    rec.DoPaint = false;
    RichPaintTo(rec);
    return rec.Text;
}

// ---- the label ---------------------------------------------------------------------------------

// Naming the face gives the label a font of its own: it does not follow its parent's.
TZyCustomLabel::TZyCustomLabel(TComponent* AOwner) : TCustomLabel(AOwner) {
    Font()->SetName("Arial");
    SetParentFont(false);
}

void TZyCustomLabel::SetAlignment(TAlignment Value) {
    FAlignment = Value;
    SetXPosition(FXPosition);
}

void TZyCustomLabel::SetAngle(int Value) {
    FAngle = Value % 3600;
    if (FAngle < 0) FAngle += 3600;
    AdjustBounds();
    Invalidate();
}

// The actual width, not the last measured one: a label that is not auto-sized keeps its own width,
// and anchoring it by a stale measurement would move it on every call.
void TZyCustomLabel::SetXPosition(int Value) {
    FXPosition = Value;
    SetLeft(LeftFor(Value, Width()));
}

int TZyCustomLabel::LeftFor(int Value, int Width) const {
    if (FAngle != 0 || FAlignment == taLeftJustify) return Value;
    return FAlignment == taRightJustify ? Value - Width : Value - Width / 2;
}

void TZyCustomLabel::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    FXPosition = ALeft;
    if (FAngle == 0 && FAlignment == taRightJustify) FXPosition = ALeft + AWidth;
    if (FAngle == 0 && FAlignment == taCenter) FXPosition = ALeft + AWidth / 2;
    TCustomLabel::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TZyCustomLabel::AdjustBounds() {
    FTextOriginX = 0;
    FTextOriginY = 0;
    FCosAngle = std::cos(Radians(FAngle));
    FSinAngle = std::sin(Radians(FAngle));
    // A label read from a form file is sized once, after loading.
    if (!AutoSize() || ComponentState().Contains(csLoading)) return;
    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(Font());
    FTextHeight = canvas->TextHeight(Caption());
    TZyCaptionRec rec;
    rec.Caption = Caption();
    rec.Canvas = canvas;
    rec.Angle = FAngle;
    RichPaintTo(rec);
    FTextWidth = rec.Width;
    const TurnedBox box = TurnedBoxOf(FAngle, FTextWidth, FTextHeight, FCosAngle, FSinAngle);
    FTextOriginX = box.OriginX;
    FTextOriginY = box.OriginY;
    SetBounds(LeftFor(FXPosition, box.Width), Top(), box.Width, box.Height);
}

void TZyCustomLabel::Paint() {
    TCanvas* canvas = Canvas();
    if (!Transparent()) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(Color());
        canvas->FillRect(ClientRect());
    }
    canvas->Brush()->SetStyle(bsClear);
    canvas->Font()->Assign(Font());
    TZyCaptionRec rec;
    rec.Caption = Caption();
    rec.Canvas = canvas;
    rec.X = FTextOriginX;
    rec.Y = FTextOriginY;
    rec.Angle = FAngle;
    rec.DoPaint = true;
    RichPaintTo(rec);
}
