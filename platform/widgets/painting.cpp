// Painting: a window's pending area in the paint order (erase, own Paint, graphic children), the
// rounds of the message loop, PaintTo onto any canvas, and the composed picture of a window.

#include <algorithm>

#include "platform/classes/application.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/imagesurface.h"
#include "platform/rtl/exceptions.h"
#include "platform/widgets/customcontrol.h"
#include "platform/widgets/graphiccontrol.h"
#include "platform/widgets/host.h"
#include "platform/widgets/hostimpl.h"
#include "platform/widgets/state.h"
#include "platform/widgets/windowsystem.h"

namespace {

// Runs a paint step; an exception goes to the application's handler instead of ending the loop.
template <class F>
void Guarded(TObject* Sender, F step) {
    try {
        step();
    } catch (...) {
        Application()->HandleException(Sender);
    }
}

// Painting of one window: a scratch or backing surface, where its client (0, 0) lies on it, and
// the part to paint, in device coordinates.
void Erase(TWinControl* Window, cairo_surface_t* Surface, const TRect& Clip) {
    TCanvas dc;
    dc.SetSurface(Surface);
    dc.SetSystemClip(&Clip);
    dc.Brush()->SetStyle(bsSolid);
    dc.Brush()->SetColor(Window->Color());
    dc.Pen()->SetStyle(psClear);
    dc.Font()->Assign(Window->Font());
    WidgetHost::CallErase(Window, &dc);
}

}  // namespace

void WidgetHost::CallErase(TWinControl* Window, TCanvas* DC) { Window->EraseBackground(DC); }

void WidgetHost::PaintWindowArea(TWinControl* Window, cairo_surface_t* Surface, const TRect& Clip) {
    // A paint that resizes its own window replaces the surface: keep this one until the end.
    const SurfacePtr hold(cairo_surface_reference(Surface));
    AliveWatch watch;
    watch.Watch(Window);
    Guarded(Window, [&] { Erase(Window, Surface, Clip); });
    if (!watch.Alive(Window)) return;
    Guarded(Window, [&] { Window->PaintWindow(Surface, Clip); });
    if (!watch.Alive(Window)) return;
    PaintGraphicChildren(Window, Surface, Clip);
}

void WidgetHost::PaintGraphicChildren(TWinControl* Window, cairo_surface_t* Surface, const TRect& Clip) {
    AliveWatch watch;
    watch.Watch(Window);
    const std::vector<TControl*> children = Window->FControls;
    for (TControl* c : children) watch.Watch(c);
    for (TControl* c : children) {
        if (!watch.Alive(Window)) return;
        auto* graphic = dynamic_cast<TGraphicControl*>(c);
        if (graphic == nullptr || !watch.Alive(c) || !graphic->Visible() || graphic->Parent() != Window) continue;
        const TRect area = IntersectRects(graphic->BoundsRect(), Clip);
        if (EmptyRect(area)) continue;
        TCanvas* canvas = graphic->Canvas();
        canvas->SetSurface(Surface);
        canvas->SetWindowOrg(-graphic->Left(), -graphic->Top());
        canvas->SelectClipRect(nullptr);
        canvas->SetSystemClip(&area);
        Guarded(graphic, [&] { graphic->Paint(); });
        if (watch.Alive(c)) BindOutsidePaint(graphic);
    }
}

void WidgetHost::UpdateWindow(TWinControl* Window) {
    if (!Window->FWindow || !Window->FWindow->Pending) return;
    const TRect area = *Window->FWindow->Pending;
    Window->FWindow->Pending.reset();
    CurrentWindowSystem().WindowPainted(Window);
    PaintWindowArea(Window, Window->FWindow->Surface(), area);
}

void WidgetHost::CollectPending(TWinControl* Window, bool VisibleOnly, std::vector<TWinControl*>& Out) {
    if (!Window->FWindow || (VisibleOnly && !Window->Visible())) return;
    if (Window->FWindow->Pending) Out.push_back(Window);
    for (TControl* c : Window->FControls)
        if (auto* child = dynamic_cast<TWinControl*>(c)) CollectPending(child, true, Out);
}

namespace {

// Paints the collected windows in tree order; a window that a handler destroyed or already painted
// is skipped.
bool PaintCollected(const std::vector<TWinControl*>& windows) {
    AliveWatch watch;
    for (TWinControl* w : windows) watch.Watch(w);
    bool painted = false;
    for (TWinControl* w : windows) {
        if (!watch.Alive(w) || !PaintPending(w)) continue;
        w->Update();
        painted = true;
    }
    return painted;
}

}  // namespace

void WidgetHost::UpdateTree(TWinControl* Window) {
    // A legend that sizes itself in its first paint makes its graph lay out again: the picture of
    // a form never shown must be the one a shown form settles on.
    for (int round = 0; round < MaxPaintRounds; ++round) {
        std::vector<TWinControl*> pending;
        CollectPending(Window, false, pending);
        if (!PaintCollected(pending)) return;
    }
}

bool WidgetHost::PaintRound() {
    std::vector<TWinControl*> pending;
    const std::vector<TWinControl*> tops = State().TopLevelWindows;
    for (TWinControl* w : tops) CollectPending(w, true, pending);
    return PaintCollected(pending);
}

namespace {

// A surface to paint one window on for PaintTo: pixels for a pixel target (exclusive-or works
// there), a recording for a recording target (the drawing stays vector drawing).
SurfacePtr ScratchSurface(cairo_surface_t* target, int width, int height) {
    if (target != nullptr && cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) {
        const cairo_rectangle_t extents{0, 0, static_cast<double>(width), static_cast<double>(height)};
        return SurfacePtr(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents));
    }
    return SurfacePtr(NewCheckedImageSurface(CAIRO_FORMAT_ARGB32, std::max(width, 1), std::max(height, 1)));
}

}  // namespace

void WidgetHost::PaintTo(TWinControl* Window, TCanvas* Target, int X, int Y) {
    Window->HandleNeeded();
    PaintTreeTo(Window, Target, X, Y);
}

void WidgetHost::PaintTreeTo(TWinControl* Window, TCanvas* Target, int X, int Y) {
    // Each window paints on a surface of its own, so its origin and clip are its own, then lands on
    // the target at its place, cut to its bounds.
    const TRect client = Window->ClientRect();
    SurfacePtr scratch = ScratchSurface(Target->Surface(), client.Width(), client.Height());
    AliveWatch watch;
    watch.Watch(Window);
    PaintWindowArea(Window, scratch.get(), client);
    if (!watch.Alive(Window)) return;
    BindOutsidePaint(Window);
    Target->DrawSurface(X, Y, scratch.get());
    const std::vector<TControl*> children = Window->FControls;
    for (TControl* c : children) watch.Watch(c);
    for (TControl* c : children) {
        auto* child = dynamic_cast<TWinControl*>(c);
        if (child == nullptr || !watch.Alive(c) || !child->Visible()) continue;
        child->HandleNeeded();
        PaintTreeTo(child, Target, X + child->Left(), Y + child->Top());
    }
}

namespace {

// Where a child window's picture lands in its parent's composed image.
TRect PlaceOf(const TWinControl* Child, int X, int Y) {
    return OffsetRect(Child->ClientRect(), X + Child->Left(), Y + Child->Top());
}

bool Covers(const TRect& Outer, const TRect& Inner) {
    return Outer.Left <= Inner.Left && Outer.Top <= Inner.Top && Outer.Right >= Inner.Right &&
           Outer.Bottom >= Inner.Bottom;
}

}  // namespace

std::size_t WidgetHost::FirstComposedChild(const TWinControl* Window, int X, int Y, const TRect& Clip) {
    const std::vector<TControl*>& children = Window->FControls;
    for (std::size_t i = children.size(); i-- > 0;) {
        const auto* child = dynamic_cast<const TWinControl*>(children[i]);
        if (child != nullptr && child->Visible() && child->FWindow && Covers(PlaceOf(child, X, Y), Clip)) return i;
    }
    return children.size();
}

void WidgetHost::Compose(cairo_t* Cr, TWinControl* Window, int X, int Y, const TRect& Clip) {
    if (!Window->FWindow || EmptyRect(Clip)) return;
    // A child window that covers the whole area hides the window and the children below it.
    std::size_t first = FirstComposedChild(Window, X, Y, Clip);
    if (first == Window->FControls.size()) {
        first = 0;
        PrepareSurface(Window->FWindow->Surface());
        cairo_save(Cr);
        cairo_rectangle(Cr, Clip.Left, Clip.Top, Clip.Width(), Clip.Height());
        cairo_clip(Cr);
        cairo_set_operator(Cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(Cr, Window->FWindow->Surface(), X, Y);
        cairo_paint(Cr);
        cairo_restore(Cr);
    }
    for (std::size_t i = first; i < Window->FControls.size(); ++i) {
        auto* child = dynamic_cast<TWinControl*>(Window->FControls[i]);
        if (child == nullptr || !child->Visible()) continue;
        const int cx = X + child->Left();
        const int cy = Y + child->Top();
        Compose(Cr, child, cx, cy, IntersectRects(Clip, PlaceOf(child, X, Y)));
    }
}

cairo_surface_t* WidgetHost::SoleSurface(TWinControl* Window, int X, int Y, const TRect& Clip) {
    if (!Window->FWindow) return nullptr;
    const std::size_t first = FirstComposedChild(Window, X, Y, Clip);
    const std::vector<TControl*>& children = Window->FControls;
    for (std::size_t i = first == children.size() ? 0 : first + 1; i < children.size(); ++i) {
        const auto* child = dynamic_cast<const TWinControl*>(children[i]);
        if (child != nullptr && child->Visible() && child->FWindow &&
            !EmptyRect(IntersectRects(Clip, PlaceOf(child, X, Y))))
            return nullptr;
    }
    if (first < children.size()) {
        auto* child = static_cast<TWinControl*>(children[first]);
        return SoleSurface(child, X + child->Left(), Y + child->Top(), Clip);
    }
    cairo_surface_t* surface = Window->FWindow->Surface();
    const bool exact = X == Clip.Left && Y == Clip.Top && cairo_image_surface_get_width(surface) == Clip.Width() &&
                       cairo_image_surface_get_height(surface) == Clip.Height();
    return exact ? surface : nullptr;
}

void WidgetHost::CheckSurfaces(const TWinControl* Window) {
    if (!Window->FWindow) return;
    RaiseSurfaceFailure(Window);
    for (const TControl* c : Window->FControls)
        if (const auto* child = dynamic_cast<const TWinControl*>(c); child != nullptr && child->Visible())
            CheckSurfaces(child);
}

SurfacePtr ComposeWindowImage(TWinControl* Window) {
    if (Window == nullptr) return nullptr;
    Window->HandleNeeded();
    WidgetHost::UpdateTree(Window);
    WidgetHost::CheckSurfaces(Window);
    const TRect client = Window->ClientRect();
    SurfacePtr image(
        NewCheckedImageSurface(CAIRO_FORMAT_RGB24, std::max(client.Width(), 1), std::max(client.Height(), 1)));
    cairo_t* cr = cairo_create(image.get());
    WidgetHost::Compose(cr, Window, 0, 0, client);
    cairo_destroy(cr);
    cairo_surface_flush(image.get());
    return image;
}

SurfacePtr WindowPicture(TWinControl* Window) {
    if (Window == nullptr) return nullptr;
    Window->HandleNeeded();
    WidgetHost::UpdateTree(Window);
    WidgetHost::CheckSurfaces(Window);
    const TRect client = Window->ClientRect();
    if (!EmptyRect(client)) {
        if (cairo_surface_t* sole = WidgetHost::SoleSurface(Window, 0, 0, client)) {
            PrepareSurface(sole);
            cairo_surface_flush(sole);
            return SurfacePtr(cairo_surface_reference(sole));
        }
    }
    return ComposeWindowImage(Window);
}

TColor WindowPixel(TWinControl* Window, int X, int Y) {
    if (Window == nullptr || !PtInRect(Window->ClientRect(), {X, Y})) return -1;
    SurfacePtr image = WindowPicture(Window);
    const unsigned char* row = cairo_image_surface_get_data(image.get()) +
                               static_cast<std::ptrdiff_t>(Y) * cairo_image_surface_get_stride(image.get());
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(row);
    return PixelToColor(pixels[X]);
}

cairo_surface_t* WidgetHost::SurfaceOf(const TWinControl* Window) {
    if (Window == nullptr || !Window->FWindow) return nullptr;
    PrepareSurface(Window->FWindow->Surface());
    return Window->FWindow->Surface();
}

bool WidgetHost::HasPending(const TWinControl* Window) {
    return Window != nullptr && Window->FWindow && Window->FWindow->Pending.has_value();
}

cairo_surface_t* BackingSurface(const TWinControl* Window) { return WidgetHost::SurfaceOf(Window); }

bool PaintPending(const TWinControl* Window) { return WidgetHost::HasPending(Window); }
