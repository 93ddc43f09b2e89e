// Backing surfaces: creation with the window, resizing, update areas, and the binding of control
// canvases to them outside a paint.

#include <algorithm>

#include "platform/graphics/canvas.h"
#include "platform/graphics/imagesurface.h"
#include "platform/rtl/exceptions.h"
#include "platform/widgets/customcontrol.h"
#include "platform/widgets/graphiccontrol.h"
#include "platform/widgets/hostimpl.h"
#include "platform/widgets/state.h"
#include "platform/widgets/windowsystem.h"

namespace {

// White until the first paint, like a fresh bitmap; never 0 pixels, so it always has a context.
cairo_surface_t* NewWindowSurface(int Width, int Height, std::string& Failure) {
    try {
        return NewDeferredWhiteSurface(std::max(Width, 1), std::max(Height, 1));
    } catch (const Exception& e) {
        Failure = e.Message();
        return NewDeferredWhiteSurface(1, 1);
    }
}

}  // namespace

WindowSurface::WindowSurface(int Width, int Height) : FWidth(std::max(Width, 0)), FHeight(std::max(Height, 0)) {
    FSurface = NewWindowSurface(Width, Height, FFailure);
}

WindowSurface::~WindowSurface() { cairo_surface_destroy(FSurface); }

void WidgetHost::RaiseSurfaceFailure(const TWinControl* Window) {
    if (!Window->FWindow || Window->FWindow->Failure().empty()) return;
    const std::string name = Window->Name().empty() ? Window->ClassName() : Window->Name();
    throw EInvalidOperation(Window->FWindow->Failure() + " for the window " + name);
}

void WidgetHost::CreateSurface(TWinControl* Window) {
    Window->FWindow = std::make_unique<WindowSurface>(Window->ClientWidth(), Window->ClientHeight());
    if (Window->Parent() == nullptr) State().TopLevelWindows.push_back(Window);
    InvalidateRect(Window, Window->ClientRect());
    BindChildren(Window);
    if (Window->Parent() == nullptr) CurrentWindowSystem().WindowCreated(Window);
    // A window left with a stand-in surface tells whoever made or resized it.
    RaiseSurfaceFailure(Window);
}

void WidgetHost::DestroySurface(TWinControl* Window) {
    CurrentWindowSystem().WindowDestroyed(Window);
    auto& tops = State().TopLevelWindows;
    tops.erase(std::remove(tops.begin(), tops.end(), Window), tops.end());
    Window->FWindow.reset();
    BindChildren(Window);
}

void WidgetHost::SizeChanged(TWinControl* Window) {
    if (!Window->FWindow) return;
    Window->FWindow = std::make_unique<WindowSurface>(Window->ClientWidth(), Window->ClientHeight());
    InvalidateRect(Window, Window->ClientRect());
    BindChildren(Window);
    RaiseSurfaceFailure(Window);
}

void WidgetHost::TopLevelChanged(TControl* Control) {
    auto* window = dynamic_cast<TWinControl*>(Control);
    if (window != nullptr && window->Parent() == nullptr && window->FWindow)
        CurrentWindowSystem().WindowChanged(window);
}

void WidgetHost::InvalidateRect(TWinControl* Window, const TRect& Rect) {
    if (Window == nullptr || !Window->FWindow || Window->IsDestroying()) return;
    const TRect area = IntersectRects(Rect, Window->ClientRect());
    if (EmptyRect(area)) return;
    std::optional<TRect>& pending = Window->FWindow->Pending;
    pending = pending ? UnionRects(*pending, area) : area;
}

namespace {

// Points a canvas at Surface with logical (0, 0) at device Origin, clipped to the device rectangle
// Clip; the application clip is dropped. Pen, brush and font stay.
void BindCanvas(TCanvas* Canvas, cairo_surface_t* Surface, TPoint Origin, const TRect& Clip) {
    Canvas->SetSurface(Surface);
    Canvas->SetWindowOrg(-Origin.X, -Origin.Y);
    Canvas->SelectClipRect(nullptr);
    Canvas->SetSystemClip(&Clip);
}

void Unbind(TCanvas* Canvas, TPoint Origin) {
    Canvas->SetSurface(nullptr);
    Canvas->SetWindowOrg(-Origin.X, -Origin.Y);
    Canvas->SelectClipRect(nullptr);
    Canvas->SetSystemClip(nullptr);
}

}  // namespace

void WidgetHost::BindOutsidePaint(TControl* Control) {
    if (auto* graphic = dynamic_cast<TGraphicControl*>(Control)) {
        TWinControl* parent = graphic->Parent();
        const TPoint origin{graphic->Left(), graphic->Top()};
        if (parent == nullptr || !parent->FWindow || graphic->IsDestroying()) {
            Unbind(graphic->Canvas(), {0, 0});
            return;
        }
        const TRect clip = IntersectRects(graphic->BoundsRect(), parent->ClientRect());
        BindCanvas(graphic->Canvas(), parent->FWindow->Surface(), origin, clip);
    } else if (auto* custom = dynamic_cast<TCustomControl*>(Control)) {
        if (!custom->FWindow || custom->IsDestroying()) {
            Unbind(custom->Canvas(), {0, 0});
            return;
        }
        BindCanvas(custom->Canvas(), custom->FWindow->Surface(), {0, 0}, custom->ClientRect());
    }
}

void WidgetHost::BindChildren(TWinControl* Window) {
    BindOutsidePaint(Window);
    for (TControl* c : Window->FControls)
        if (dynamic_cast<TGraphicControl*>(c) != nullptr) BindOutsidePaint(c);
}

void WidgetHost::ParentChanged(TControl* Control) {
    auto* window = dynamic_cast<TWinControl*>(Control);
    if (window == nullptr) {
        BindOutsidePaint(Control);
        return;
    }
    TWinControl* parent = window->Parent();
    auto& tops = State().TopLevelWindows;
    // A top-level window that joins a parent is no longer one of the window system's.
    if (std::find(tops.begin(), tops.end(), window) != tops.end()) CurrentWindowSystem().WindowDestroyed(window);
    tops.erase(std::remove(tops.begin(), tops.end(), window), tops.end());
    if (window->HandleAllocated()) {
        // A child window needs a parent window; a window taken out of its parent goes.
        if (parent == nullptr || !parent->HandleAllocated()) window->DestroyHandle();
    } else if (parent != nullptr && parent->HandleAllocated() && window->Visible() && !window->IsDestroying()) {
        window->CreateHandle();
    }
}
