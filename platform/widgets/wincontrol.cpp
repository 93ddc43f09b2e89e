/*
 * Implements a windowed control that owns an ordered list of child controls. It lays out its
 * aligned children, creates and destroys a host surface for itself and its windowed children, and
 * passes focus moves, dialog keys and font and colour changes on to its children. InsertControl
 * and RemoveControl keep each child's FParent in step with the list. Handles are created parents
 * first and then down to visible windowed children, and destroyed children first. Realign can be
 * put off by a disable counter with a pending flag and does not run again while it is already
 * running. Loops that call into children run over a copy of FControls, because handlers may change
 * the list.
 */
#include "platform/widgets/wincontrol.h"

#include <algorithm>

#include "platform/classes/typeinfo.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/exceptions.h"
#include "platform/widgets/form.h"
#include "platform/widgets/host.h"
#include "platform/widgets/hostimpl.h"
#include "platform/widgets/state.h"

namespace {

const TClassInfo* const winControlClass = RegisterClass<TWinControl, TControl>([](auto& c) {
    c.Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(false);
    c.Event("OnEnter", &TWinControl::OnEnter);
    c.Event("OnExit", &TWinControl::OnExit);
    c.Event("OnKeyDown", &TWinControl::OnKeyDown);
    c.Event("OnKeyPress", &TWinControl::OnKeyPress);
    c.Event("OnKeyUp", &TWinControl::OnKeyUp);
});

}  // namespace

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
    Destroying();
    // Destroying is set first, so RemoveControl skips realigning and Invalidate does nothing while
    // the children are released.
    ForgetControl(this);
    ReleaseChildren();
    DestroyHandle();
}

void TWinControl::ReleaseChildren() {
    while (!FControls.empty()) {
        // Children are released from the back. A child's SetParent(nullptr) normally removes it
        // from this list, which ends each pass of the loop.
        TControl* child = FControls.back();
        child->SetParent(nullptr);
        // An override that kept its parent still has to go.
        if (!FControls.empty() && FControls.back() == child) {
            FControls.pop_back();
            child->FParent = nullptr;
            // The host is told directly because the child's own SetParent did not detach it.
            WidgetHost::ParentChanged(child);
        }
    }
}

TControl* TWinControl::Controls(int Index) const {
    if (Index < 0 || Index >= ControlCount()) throw EListError(Format("List index out of bounds (%d)", {Index}));
    return FControls[static_cast<std::size_t>(Index)];
}

bool TWinControl::ContainsControl(const TControl* Control) const {
    // A control does not count as inside itself, and nullptr is never inside.
    return Control != nullptr && Control != this && IsSameOrInside(Control, this);
}

void TWinControl::InsertControl(TControl* AControl) {
    FControls.push_back(AControl);
    AControl->FParent = this;
    // Only an aligned child triggers a layout; a child with alNone keeps its bounds.
    if (AControl->Align() != alNone) Realign();
}

void TWinControl::RemoveControl(TControl* AControl) {
    const auto found = std::find(FControls.begin(), FControls.end(), AControl);
    if (found == FControls.end()) return;
    // The place it leaves; a control on its way out no longer invalidates itself.
    if (AControl->Visible()) WidgetHost::InvalidateRect(this, AControl->BoundsRect());
    FControls.erase(found);
    AControl->FParent = nullptr;
    // A parent being destroyed does not lay out its remaining children.
    if (AControl->Align() != alNone && !IsDestroying()) Realign();
}

void TWinControl::EnableAlign() {
    // The counter stops at 0, so an extra EnableAlign has no effect. Any realign that was put off
    // runs once when the counter reaches 0.
    if (FAlignDisabled > 0) --FAlignDisabled;
    if (FAlignDisabled == 0 && FAlignPending) Realign();
}

void TWinControl::Realign() {
    if (FAlignDisabled > 0) {
        FAlignPending = true;
        return;
    }
    // FAligning stops the recursion that occurs when a child's SetBounds makes the parent realign.
    // When the parent is being destroyed, the pending flag stays as it was.
    if (FAligning || IsDestroying()) return;
    FAlignPending = false;
    FAligning = true;
    // The flag is reset before rethrowing, so a throwing child does not block every later realign.
    try {
        TRect area = ClientRect();
        AlignControls(nullptr, area);
    } catch (...) {
        FAligning = false;
        throw;
    }
    FAligning = false;
}

void TWinControl::AlignControls(TControl*, TRect& Rect) {
    // All top children are placed first, then bottom, left and right; alClient children take what
    // is left, and several of them overlap. Example: a 200×100 client with a top bar of height 29,
    // a bottom bar of 20 and a left panel of width 50 gives the top bar y 0 to 29, the bottom bar
    // y 80 to 100, the left panel x 0, y 29, 50×51 and a client child x 50, y 29, 150×51. The min
    // and max calls keep Rect from turning inside out when the children do not fit.
    for (TAlign kind : {alTop, alBottom, alLeft, alRight, alClient}) {
        // Bounds changes can reorder nothing, but a handler might; iterate over a copy.
        const std::vector<TControl*> children = FControls;
        for (TControl* c : children) {
            if (c->Align() != kind || !c->Visible()) continue;
            switch (kind) {
                case alTop:
                    c->SetBounds(Rect.Left, Rect.Top, Rect.Width(), c->Height());
                    Rect.Top = std::min(Rect.Bottom, Rect.Top + c->Height());
                    break;
                case alBottom:
                    c->SetBounds(Rect.Left, Rect.Bottom - c->Height(), Rect.Width(), c->Height());
                    Rect.Bottom = std::max(Rect.Top, Rect.Bottom - c->Height());
                    break;
                case alLeft:
                    c->SetBounds(Rect.Left, Rect.Top, c->Width(), Rect.Height());
                    Rect.Left = std::min(Rect.Right, Rect.Left + c->Width());
                    break;
                case alRight:
                    c->SetBounds(Rect.Right - c->Width(), Rect.Top, c->Width(), Rect.Height());
                    Rect.Right = std::max(Rect.Left, Rect.Right - c->Width());
                    break;
                default: c->SetBounds(Rect.Left, Rect.Top, Rect.Width(), Rect.Height()); break;
            }
        }
    }
}

void TWinControl::HandleNeeded() {
    if (FHandleAllocated) return;
    // The parent chain gets its handles first, from the top down.
    if (Parent() != nullptr) Parent()->HandleNeeded();
    CreateHandle();
}

void TWinControl::CreateHandle() {
    // FCreatingHandle stops a CreateWnd override from re-entering here.
    if (FHandleAllocated || FCreatingHandle) return;
    FCreatingHandle = true;
    try {
        CreateWnd();
        // If an override did not reach the base CreateWnd, the base runs anyway, so the flag and
        // the surface exist afterwards.
        if (!FHandleAllocated) TWinControl::CreateWnd();
    } catch (...) {
        FCreatingHandle = false;
        throw;
    }
    FCreatingHandle = false;
    // Children created by CreateWnd itself are in the list by now.
    for (std::size_t i = 0; i < FControls.size(); ++i) {
        auto* child = dynamic_cast<TWinControl*>(FControls[i]);
        if (child != nullptr && child->Visible()) child->CreateHandle();
    }
}

void TWinControl::CreateWnd() {
    if (FHandleAllocated) return;
    FHandleAllocated = true;
    WidgetHost::CreateSurface(this);
}

void TWinControl::DestroyHandle() {
    if (!FHandleAllocated) return;
    // Children lose their handles before the parent's surface goes.
    for (TControl* c : FControls)
        if (auto* child = dynamic_cast<TWinControl*>(c)) child->DestroyHandle();
    DestroyWnd();
    // As in CreateHandle, the base DestroyWnd runs if an override did not clear the flag.
    if (FHandleAllocated) TWinControl::DestroyWnd();
}

void TWinControl::DestroyWnd() {
    if (!FHandleAllocated) return;
    FHandleAllocated = false;
    WidgetHost::DestroySurface(this);
}

void TWinControl::RecreateWnd() {
    // A control that has no handle stays without one.
    if (!FHandleAllocated) return;
    DestroyHandle();
    CreateHandle();
}

bool TWinControl::CanFocus() const {
    // A control can take focus only inside a form, and only if it and every ancestor are visible
    // and enabled.
    const TForm* form = GetParentForm(this);
    if (form == nullptr) return false;
    for (const TControl* c = this; c != nullptr; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

void TWinControl::SetFocus() {
    if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    TForm* form = GetParentForm(this);
    // A form being focused itself is not set as its own active control; in both cases the form is
    // shown.
    if (form != this) form->SetActiveControl(this);
    form->Show();
}

bool TWinControl::Focused() const { return FocusedControl() == this; }

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop) const {
    // Only windowed children take part, in list order, reversed when going backward.
    std::vector<TWinControl*> order;
    for (TControl* c : FControls)
        if (auto* w = dynamic_cast<TWinControl*>(c)) order.push_back(w);
    if (order.empty()) return nullptr;
    if (!GoForward) std::reverse(order.begin(), order.end());
    const auto current = std::find(order.begin(), order.end(), CurControl);
    const std::size_t start =
        current == order.end() ? order.size() - 1 : static_cast<std::size_t>(current - order.begin());
    for (std::size_t step = 1; step <= order.size(); ++step) {
        TWinControl* candidate = order[(start + step) % order.size()];
        if (candidate == CurControl && step < order.size()) continue;
        if (candidate->CanFocus() && (!CheckTabStop || candidate->TabStop())) return candidate;
    }
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
    TWinControl* next = FindNextControl(CurControl, GoForward, CheckTabStop);
    // Nothing happens when no candidate qualifies.
    if (next != nullptr) next->SetFocus();
}

void TWinControl::PaintTo(TCanvas* ACanvas, int X, int Y) { WidgetHost::PaintTo(this, ACanvas, X, Y); }

void TWinControl::Invalidate() {
    // Without a handle there is no surface to mark, so nothing happens.
    if (IsDestroying() || !FHandleAllocated) return;
    WidgetHost::InvalidateRect(this, ClientRect());
}

void TWinControl::Update() {
    if (FHandleAllocated) WidgetHost::UpdateWindow(this);
}

bool TWinControl::DialogKey(Word Key, TShiftState Shift) {
    // The search is depth first: the first visible windowed child, or one of its descendants, that
    // handles the key stops it. Children that are not windowed are skipped.
    const std::vector<TControl*> children = FControls;
    for (TControl* c : children) {
        auto* child = dynamic_cast<TWinControl*>(c);
        if (child != nullptr && child->Visible() && child->DialogKey(Key, Shift)) return true;
    }
    return false;
}

// The fill uses the canvas's current brush.
void TWinControl::EraseBackground(TCanvas* DC) { DC->FillRect(ClientRect()); }

void TWinControl::PaintWindow(cairo_surface_t*, const TRect&) {}

void TWinControl::KeyDown(Word& Key, TShiftState Shift) {
    if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyPress(char32_t& Key) {
    if (OnKeyPress) OnKeyPress(this, Key);
}

void TWinControl::KeyUp(Word& Key, TShiftState Shift) {
    if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

void TWinControl::DoEnter() {
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit) OnExit(this);
}

void TWinControl::FontChanged() {
    TControl::FontChanged();
    const std::vector<TControl*> children = FControls;
    // Each child decides for itself whether to follow the parent's font; ColorChanged below does
    // the same for colour.
    for (TControl* c : children) c->ParentFontChanged();
}

void TWinControl::ColorChanged() {
    TControl::ColorChanged();
    const std::vector<TControl*> children = FControls;
    for (TControl* c : children) c->ParentColorChanged();
}

void TWinControl::VisibleChanged() {
    TControl::VisibleChanged();
    // A control that becomes visible gets a handle only if its parent already has one. The host is
    // told about the change whether or not a handle was created.
    if (Visible() && Parent() != nullptr && Parent()->HandleAllocated()) CreateHandle();
    WidgetHost::TopLevelChanged(this);
}

void TWinControl::Resize() {
    // Children are laid out before the inherited resize handling runs.
    Realign();
    TControl::Resize();
}
