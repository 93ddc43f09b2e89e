#pragma once
// The host's internals, shared by the widget units: backing surfaces, painting, canvas binding and
// the calls into the controls' protected handlers.

#include <cairo.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/rtl/geometry.h"
#include "platform/widgets/input.h"

class TCanvas;
class TComponent;
class TControl;
class TForm;
class TGraphicControl;
class TWinControl;

// Rounds of paints in one pass of the message loop or before a picture is taken: enough for a
// paint that schedules one more (a window that resizes and makes its neighbours lay out again),
// few enough that a paint which always invalidates returns control.
inline constexpr int MaxPaintRounds = 8;

// A window's backing surface (RGB24, client size) and the area waiting for a paint.
class WindowSurface {
public:
    WindowSurface(int Width, int Height);
    ~WindowSurface();
    WindowSurface(const WindowSurface&) = delete;
    WindowSurface& operator=(const WindowSurface&) = delete;

    cairo_surface_t* Surface() const { return FSurface; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // Why the surface of the window's size could not be made (then Surface is a 1 x 1 stand-in that
    // takes the paints); empty when it was.
    const std::string& Failure() const { return FFailure; }

    std::optional<TRect> Pending;

private:
    cairo_surface_t* FSurface = nullptr;
    int FWidth = 0;
    int FHeight = 0;
    std::string FFailure;
};

class WidgetHost {
public:
    // Windows.
    static void CreateSurface(TWinControl* Window);
    static void DestroySurface(TWinControl* Window);
    static void SizeChanged(TWinControl* Window);
    // A top-level window's bounds, visibility or caption changed: the window system follows.
    static void TopLevelChanged(TControl* Control);
    static void InvalidateRect(TWinControl* Window, const TRect& Rect);
    // Paints Window's pending area now.
    static void UpdateWindow(TWinControl* Window);
    // Paints every pending window of the tree under Window (hidden ones too), round after round
    // while a paint leaves more pending, as the message loop would for a shown window.
    static void UpdateTree(TWinControl* Window);
    // Paints the pending windows of the visible top-level windows once; true when any was painted.
    static bool PaintRound();
    static void PaintTo(TWinControl* Window, TCanvas* Target, int X, int Y);
    // Raises when Window has no surface of its size (only a stand-in).
    static void RaiseSurfaceFailure(const TWinControl* Window);
    // Raises when a shown window of the tree under Window has no surface of its size: its picture
    // would be wrong.
    static void CheckSurfaces(const TWinControl* Window);
    // Composes Window's picture with its client (0, 0) at (X, Y), cut to Clip.
    static void Compose(cairo_t* Cr, TWinControl* Window, int X, int Y, const TRect& Clip);
    // The backing surface that alone makes that picture (exactly Clip's size and place), or nullptr.
    static cairo_surface_t* SoleSurface(TWinControl* Window, int X, int Y, const TRect& Clip);
    static void CallErase(TWinControl* Window, TCanvas* DC);
    static cairo_surface_t* SurfaceOf(const TWinControl* Window);
    // The last visible child window that covers Clip (nothing below it shows), or the child count.
    static std::size_t FirstComposedChild(const TWinControl* Window, int X, int Y, const TRect& Clip);
    static bool HasPending(const TWinControl* Window);

    // Canvases outside a paint: a graphic control draws on its parent's surface at its bounds, a
    // custom control on its own surface.
    static void BindOutsidePaint(TControl* Control);
    static void BindChildren(TWinControl* Window);
    // A control moved to a new parent (or none): windows follow, canvases rebind.
    static void ParentChanged(TControl* Control);

    // Input.
    static TControl* HitTest(TWinControl* Window, TPoint Point);
    static void MouseDown(TControl* Target, TMouseButton Button, TShiftState Shift, TPoint Screen);
    static void MouseMove(TControl* Target, TShiftState Shift, TPoint Screen);
    static void MouseUp(TControl* Target, TMouseButton Button, TShiftState Shift, TPoint Screen);
    static void KeyDown(TWinControl* Target, Word& Key, TShiftState Shift);
    static void KeyPress(TWinControl* Target, char32_t& Key);
    static void KeyUp(TWinControl* Target, Word& Key, TShiftState Shift);
    static void SysKeyPress(TWinControl* Target, char32_t& Key);
    static void Enter(TWinControl* Target);
    static void Exit(TWinControl* Target);

private:
    static void PaintWindowArea(TWinControl* Window, cairo_surface_t* Surface, const TRect& Clip);
    static void PaintGraphicChildren(TWinControl* Window, cairo_surface_t* Surface, const TRect& Clip);
    static void PaintTreeTo(TWinControl* Window, TCanvas* Target, int X, int Y);
    static void CollectPending(TWinControl* Window, bool VisibleOnly, std::vector<TWinControl*>& Out);
};

// Keeps track of which components are still alive while a handler runs that might free them.
class AliveWatch {
public:
    AliveWatch();
    ~AliveWatch();
    AliveWatch(const AliveWatch&) = delete;
    AliveWatch& operator=(const AliveWatch&) = delete;
    void Watch(TComponent* Component);
    bool Alive(TComponent* Component) const;

private:
    class Watcher;
    Watcher* FWatcher = nullptr;
};
