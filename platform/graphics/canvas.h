#pragma once
// TCanvas: a persistent drawing object (its pen, brush and font live on) whose target is rebound:
// an image surface, a recording surface, or nothing (text can still be measured).
//
// Pixel rules, exact on every target:
// - Lines and shapes are not antialiased; text is (grey).
// - A line from the pen position to (X, Y) leaves out its end pixel; a pen of width 0 or 1 is the
//   one-pixel pen, one pixel per step along the major axis; wider pens are centred on the path
//   with round ends; dash styles apply to the one-pixel pen, whose gaps take the brush colour while
//   the brush is solid and stay transparent otherwise.
// - Rectangle and Ellipse cover Left..Right-1 x Top..Bottom-1: the outline with the pen, the inside
//   with the brush; with a clear pen the filled area loses its last column and row. Polygon fills
//   even-odd and outlines every edge including the closing one.
// - Coordinates are logical: device = logical - WindowOrg. The clip is the intersection of the
//   surface, the system clip (set by the host, e.g. a control's bounds) and the application clip.
//   Far-out coordinates (any int) are cut in double before they reach Cairo.
// - With a pen mode other than pmCopy, strokes and brush fills of lines, Polyline, Polygon,
//   Rectangle and Ellipse combine their colour bitwise with the destination (pmXor twice restores
//   every pixel). FillRect, FrameRect, text and Draw always copy. A recording surface cannot
//   combine bits: it records the plain colour, and nothing for pmNop or DrawFocusRect.
// - Text: TextOut(X, Y) puts the top-left corner of the character cell at (X, Y), turned by
//   Font.Orientation (tenths of a degree, counter-clockwise) about that corner; the cell is filled
//   with the brush colour when the brush is solid. TextWidth is the unrotated advance and
//   TextHeight the cell height (ascent + descent). Text is UTF-8; one character is one code point.
//   With the font name "Symbol", code points below 256 draw as their Symbol-encoding characters.

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/brush.h"
#include "platform/graphics/font.h"
#include "platform/graphics/pen.h"
#include "platform/rtl/geometry.h"
#include "platform/rtl/object.h"

class TGraphic;
class CanvasTarget;
struct FontInstance;

// The origin and clips of a canvas, saved around code that may change them (a control's paint).
struct CanvasClipState {
    TPoint WindowOrg;
    std::optional<TRect> AppClip;
    std::optional<TRect> SystemClip;
};

class TCanvas : public TPersistent {
public:
    TCanvas();
    ~TCanvas() override;

    TPen* Pen() const { return FPen.get(); }
    void SetPen(const TPen* Value) { FPen->Assign(Value); }
    TBrush* Brush() const { return FBrush.get(); }
    void SetBrush(const TBrush* Value) { FBrush->Assign(Value); }
    TFont* Font() const { return FFont.get(); }
    void SetFont(const TFont* Value) { FFont->Assign(Value); }

    // The drawing target; nullptr unbinds. The canvas holds a reference while bound. Image surfaces
    // (RGB24 or ARGB32) are drawn to pixel by pixel; other surfaces receive the same pixels as
    // Cairo fills. Binding keeps pen, brush, font, origin and clips. Drawing while unbound raises
    // EInvalidOperation.
    void SetSurface(cairo_surface_t* Surface);
    cairo_surface_t* Surface() const;
    bool HasSurface() const { return FTarget != nullptr; }
    // The whole target in device pixels (empty when unbound).
    TRect DeviceBounds() const;

    TPoint PenPos() const { return FPenPos; }
    void SetPenPos(TPoint Value) { FPenPos = Value; }
    void MoveTo(int X, int Y) { FPenPos = {X, Y}; }
    void LineTo(int X, int Y);
    // Strokes Count - 1 segments straight from the array; the pen position is not used or moved.
    void Polyline(const TPoint* Points, int Count);
    void Polygon(const TPoint* Points, int Count);
    void Rectangle(int X1, int Y1, int X2, int Y2);
    void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
    void Ellipse(int X1, int Y1, int X2, int Y2);
    void Ellipse(const TRect& R) { Ellipse(R.Left, R.Top, R.Right, R.Bottom); }
    // The brush over Left..Right-1 x Top..Bottom-1 (nothing for a clear brush or an empty rect).
    void FillRect(const TRect& R);
    // A one-pixel frame in the brush colour around Left..Right-1 x Top..Bottom-1.
    void FrameRect(const TRect& R);
    // A dotted frame inverting every other pixel of the frame; drawing it again erases it.
    void DrawFocusRect(const TRect& R);
    // The colour at a logical point; -1 outside the clip or without pixels to read.
    TColor Pixels(int X, int Y) const;
    void SetPixels(int X, int Y, TColor Value);

    void TextOut(int X, int Y, const std::string& Text);
    int TextWidth(const std::string& Text) const;
    int TextHeight(const std::string& Text) const;
    TSize TextExtent(const std::string& Text) const;

    // Paints a bitmap or replays a metafile with its top-left corner at (X, Y).
    void Draw(int X, int Y, const TGraphic* Graphic);
    // Paints a Cairo surface (device pixels, unscaled) with its top-left corner at logical (X, Y).
    void DrawSurface(int X, int Y, cairo_surface_t* Source);
    // For writers of exact pixels, on a target drawn to pixel by pixel (else false, and nothing is
    // called): PutRow(Row, From, To, Pixels) for each row of the logical rectangle R that shows,
    // with the columns From .. To - 1 of R that show there (relative to R), Pixels at column From.
    bool WriteRows(const TRect& R, const std::function<void(int Row, int From, int To, std::uint32_t* Pixels)>& PutRow);

    // Logical (X, Y) maps to device (0, 0); SetWindowOrg(-L, -T) puts logical (0, 0) at device (L, T).
    void SetWindowOrg(int X, int Y) { FWindowOrg = {X, Y}; }
    TPoint WindowOrg() const { return FWindowOrg; }
    // The bounding box of the visible area, in logical coordinates.
    TRect ClipRect() const;
    // Narrows the application clip to a logical rectangle.
    void IntersectClipRect(int X1, int Y1, int X2, int Y2);
    // Replaces the application clip by a device rectangle; nullptr removes it (the system clip stays).
    void SelectClipRect(const TRect* DeviceRect);
    // The host's clip in device coordinates (a control's bounds, a paint's update area); nullptr: none.
    void SetSystemClip(const TRect* DeviceRect);
    // Removes the application and the system clip: the whole surface is visible again.
    void ResetClip();
    CanvasClipState SaveClipState() const { return {FWindowOrg, FAppClip, FSystemClip}; }
    void RestoreClipState(const CanvasClipState& State);

private:
    friend class CanvasPainter;
    CanvasTarget& Target() const;
    TRect DeviceClip() const;
    std::int64_t DeviceX(int X) const { return static_cast<std::int64_t>(X) - FWindowOrg.X; }
    std::int64_t DeviceY(int Y) const { return static_cast<std::int64_t>(Y) - FWindowOrg.Y; }
    const FontInstance& CurrentFont() const;
    // The text as drawn: valid UTF-8, Symbol codes turned into their characters.
    std::string DrawnText(const std::string& Text) const;

    std::unique_ptr<TPen> FPen = std::make_unique<TPen>();
    std::unique_ptr<TBrush> FBrush = std::make_unique<TBrush>();
    std::unique_ptr<TFont> FFont = std::make_unique<TFont>();
    std::unique_ptr<CanvasTarget> FTarget;
    TPoint FPenPos;
    TPoint FWindowOrg;
    std::optional<TRect> FAppClip;     // device coordinates
    std::optional<TRect> FSystemClip;  // device coordinates
    mutable std::shared_ptr<const FontInstance> FFontInstance;
    mutable std::uint64_t FFontChangeCount = 0;
};
