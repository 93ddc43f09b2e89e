#pragma once
// Drawing styles and primitives: the line, area and point styles that graphs, legends and series
// publish, the point symbols, and the few drawing routines all painting code goes through.
//
// A style tells its owner when one of its properties really changes:
// - an owner that implements IZyStyleOwner (series and graphs) gets StyleChanged;
// - any other windowed control is repainted (Invalidate);
// - any other owner, or none, hears nothing.
//
// The primitives change the canvas' pen and brush and do not restore them: callers set what they
// need before each call.

#include <string>
#include <vector>

#include "platform/classes/component.h"
#include "platform/graphics/brush.h"
#include "platform/graphics/color.h"
#include "platform/graphics/pen.h"

class TCanvas;

enum TZyPointSymbol : int {
    SyPoint,
    SyCross,
    SyX,
    SyStar,
    Sy5Star,
    Sy5StarFilled,
    SyCircle,
    SyCircleFilled,
    SySquare,
    SySquareFilled,
    SyDiamond,
    SyDiamondFilled,
    SyDelta,
    SyDeltaFilled,
    SyNabla,
    SyNablaFilled
};

// The last point symbol; lists of symbols have LastPtSymbol + 1 entries.
inline constexpr TZyPointSymbol LastPtSymbol = SyNablaFilled;

// The identifiers of the pen styles, brush styles and point symbols, by ordinal (form files).
const std::vector<std::string>& PenStyleNames();
const std::vector<std::string>& BrushStyleNames();
const std::vector<std::string>& PointSymbolNames();

// Widths and sizes beyond these are taken as these (from code, settings or form files): nothing
// on a screen needs more, and the pixel arithmetic stays far from overflow.
inline constexpr int MaxStylePenWidth = 100;
inline constexpr int MaxPointSymbolSize = 1000;

// What a series or a graph implements to hear of changes of the styles it owns.
//
// A style created in its owner's constructor notifies while the owner is incomplete. Notices are
// therefore held back until the owner calls OpenStyleNotices at the end of its constructor; if any
// came before, the owner then gets one StyleChanged. Once open, notices arrive at once, also those
// of styles that a derived class creates in its own constructor: an override of StyleChanged must
// then only touch what is already built.
class IZyStyleOwner {
public:
    IZyStyleOwner(const IZyStyleOwner&) = delete;
    IZyStyleOwner& operator=(const IZyStyleOwner&) = delete;

    bool StyleNoticesOpen() const { return FStyleNoticesOpen; }
    // Delivers StyleChanged now, or remembers it while the notices are not open yet.
    void TakeStyleNotice();

protected:
    IZyStyleOwner() = default;
    virtual ~IZyStyleOwner() = default;

    // A style of this owner has really changed (a series or graph marks itself modified).
    virtual void StyleChanged() = 0;
    // Called once the owner can take notices; delivers one notice for those held back.
    void OpenStyleNotices();

private:
    bool FStyleNoticesOpen = false;
    bool FStyleNoticeHeld = false;
};

// Tells Owner that one of its styles really changed (see the top of this file).
void NotifyStyleOwner(TComponent* Owner);

// The common part of the three styles: the owner and the Visible flag.
class StyleBase : public TPersistent {
public:
    TComponent* GetOwner() const { return FOwner; }

protected:
    explicit StyleBase(TComponent* Owner) : FOwner(Owner) {}
    void Changed() { NotifyStyleOwner(FOwner); }
    // Stores Value and notifies when it differs from Field.
    template <class V>
    void Store(V& Field, V Value) {
        if (Field == Value) return;
        Field = Value;
        Changed();
    }

private:
    TComponent* FOwner = nullptr;
};

class TZyLineStyle : public StyleBase {
public:
    // Red, solid, width 1, visible; three notices to the owner (the solid style is no change).
    explicit TZyLineStyle(TComponent* Owner);

    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { Store(FVisible, Value); }
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { Store(FColor, Value); }
    TPenStyle Style() const { return FStyle; }
    // A value outside the pen styles is ignored.
    void SetStyle(TPenStyle Value);
    int Width() const { return FWidth; }
    // Stored within 0..MaxStylePenWidth; notifies whenever the value as passed differs from the
    // stored one (so -1 on a width of 0 notifies and stores 0 again).
    void SetWidth(int Value);

    // Takes Visible, Color, Style and Width of another line style through the setters; any other
    // source raises EConvertError.
    void Assign(const TPersistent* Source) override;

private:
    // Zero before the constructor sets the values through the setters.
    bool FVisible = false;
    TColor FColor = 0;
    TPenStyle FStyle = psSolid;
    int FWidth = 0;
};

class TZyAreaStyle : public StyleBase {
public:
    // Grey, solid, visible, drawn XORed; three notices to the owner.
    explicit TZyAreaStyle(TComponent* Owner);

    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { Store(FVisible, Value); }
    bool DrawXOred() const { return FDrawXOred; }
    void SetDrawXOred(bool Value) { Store(FDrawXOred, Value); }
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { Store(FColor, Value); }
    TBrushStyle Style() const { return FStyle; }
    // A value outside the brush styles is ignored.
    void SetStyle(TBrushStyle Value);

private:
    bool FVisible = false;
    bool FDrawXOred = false;
    TColor FColor = 0;
    TBrushStyle FStyle = bsSolid;
};

class TZyPointStyle : public StyleBase {
public:
    // Blue circles of size 5 and width 1, visible; five notices to the owner.
    explicit TZyPointStyle(TComponent* Owner);

    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { Store(FVisible, Value); }
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { Store(FColor, Value); }
    TZyPointSymbol Style() const { return FStyle; }
    // A value outside the point symbols is ignored.
    void SetStyle(TZyPointSymbol Value);
    int Size() const { return FSize; }
    // A negative size is stored as 5, one above MaxPointSymbolSize as that; notifies whenever the
    // value as passed differs from the stored one.
    void SetSize(int Value);
    int Width() const { return FWidth; }
    // As TZyLineStyle::SetWidth.
    void SetWidth(int Value);

private:
    bool FVisible = false;
    TColor FColor = 0;
    TZyPointSymbol FStyle = SyPoint;
    int FSize = 0;
    int FWidth = 0;
};

// A line from (X1, Y1) to (X2, Y2) without its end pixel. A pen of width 1 is set to width 0 first
// (and stays so): both are the one-pixel pen, 0 keeps it one pixel on every target.
void DrawLine(int X1, int Y1, int X2, int Y2, TCanvas* Canvas);
// The closed outline through the corners (X1, Y1), (X1, Y2), (X2, Y2), (X2, Y1); pen width 1
// becomes 0 as in DrawLine.
void DrawFrame(int X1, int Y1, int X2, int Y2, TCanvas* Canvas);
// Symbol centred on (X, Y) reaching Size pixels out, with the pen as the caller set it; the brush
// and pen become solid, and the filled symbols take the pen colour as brush colour.
void DrawPointSymbol(int X, int Y, int Size, TZyPointSymbol Symbol, TCanvas* Canvas);
// A line to the tip (X2, Y2) with a filled head A pixels long and 2 * B wide; A = 0 draws no head,
// a zero-length arrow one pixel. Afterwards the brush is solid in the pen colour (clear after a
// one-pixel arrow).
void DrawArrow(int X1, int Y1, int X2, int Y2, int A, int B, TCanvas* Canvas);
// A pseudo-3-D bar: the front face X1..X2 x Y1..Y2 in C2 outlined in C1, a top face in C3 and a
// right face in C4 with a depth of |DX| to the right and |DY| up.
void Draw3DBar(int X1, int Y1, int X2, int Y2, int DX, int DY, TColor C1, TColor C2, TColor C3, TColor C4,
               TCanvas* Canvas);
// A face shade of a 3-D bar in Color: each channel becomes (c div 10) * Factor, at most 255 (13 for
// the lit top face, 6 for the dark side face).
TColor Bar3DShade(TColor Color, int Factor);
