// Settings values that belong to the component tree: form bounds and component references.

#include <algorithm>
#include <cstdint>

#include "core/ZyLargeIni.h"
#include "platform/classes/application.h"
#include "platform/graphics/screen.h"
#include "platform/widgets/form.h"

namespace {

std::string Key(std::string_view ident, std::string_view field) {
    std::string key(ident);
    key.append(".").append(field);
    return key;
}

// The headless screen has no task bar: its work area is the whole screen.
TRect WorkArea() { return {0, 0, Screen().Width(), Screen().Height()}; }

// A width or height read: values that differ from the current one are held to the work area.
int ReadExtent(int value, int current, int available) {
    if (value == current) return value;
    return std::clamp(value, MinFormExtent, std::max(MinFormExtent, available));
}

// Forms whose bounds would leave them off the work area are centred on the screen.
void CheckOnScreen(TForm& form) {
    const TRect area = WorkArea();
    const std::int64_t top = form.Top(), left = form.Left();
    const bool onScreen =
        top <= area.Bottom && left <= area.Right && top + form.Height() >= area.Top && left + form.Width() >= area.Left;
    if (onScreen) return;
    form.SetPosition(poScreenCenter);
    // A form already shown is placed now; one not shown yet is placed again, alike, on showing.
    form.SetBounds(area.Left + (area.Width() - form.Width()) / 2, area.Top + (area.Height() - form.Height()) / 2,
                   form.Width(), form.Height());
}

void ReadPosition(const TZyIniList& list, std::string_view section, std::string_view ident, TForm& form) {
    form.SetTop(list.ReadInteger(section, Key(ident, "Top"), form.Top()));
    form.SetLeft(list.ReadInteger(section, Key(ident, "Left"), form.Left()));
}

}  // namespace

// ---- form bounds -------------------------------------------------------------------------------

void TZyIniList::WriteFormPrms(std::string_view Section, std::string_view Ident, TForm& Form) {
    const TWindowState state = Form.WindowState();
    WriteInteger(Section, Key(Ident, "State"), state);
    // Switching to the normal state brings the normal bounds back at once; no need to show the form.
    Form.SetWindowState(wsNormal);
    WriteInteger(Section, Key(Ident, "Top"), Form.Top());
    WriteInteger(Section, Key(Ident, "Left"), Form.Left());
    WriteInteger(Section, Key(Ident, "Height"), Form.Height());
    WriteInteger(Section, Key(Ident, "Width"), Form.Width());
    Form.SetWindowState(state);
}

void TZyIniList::ReadFormPrms(std::string_view Section, std::string_view Ident, TForm& Form) const {
    const int stored = ReadInteger(Section, Key(Ident, "State"), Form.WindowState());
    const TWindowState state =
        stored >= wsNormal && stored <= wsMaximized ? static_cast<TWindowState>(stored) : Form.WindowState();
    Form.SetWindowState(wsNormal);
    ReadPosition(*this, Section, Ident, Form);
    const TRect area = WorkArea();
    Form.SetHeight(ReadExtent(ReadInteger(Section, Key(Ident, "Height"), Form.Height()), Form.Height(), area.Height()));
    Form.SetWidth(ReadExtent(ReadInteger(Section, Key(Ident, "Width"), Form.Width()), Form.Width(), area.Width()));
    CheckOnScreen(Form);
    Form.SetWindowState(state);
}

void TZyIniList::ReadFormPos(std::string_view Section, std::string_view Ident, TForm& Form) const {
    ReadPosition(*this, Section, Ident, Form);
    CheckOnScreen(Form);
}

// ---- component references ----------------------------------------------------------------------

void TZyIniList::WriteComponentRef(std::string_view Section, std::string_view Ident, const TComponent* C) {
    std::string path;
    if (C != nullptr && !C->Name().empty()) {
        path = C->Name();
        for (const TComponent* owner = C->Owner(); owner != nullptr; owner = owner->Owner()) {
            path.insert(0, 1, '.');
            path.insert(0, owner->Name());
        }
        // The topmost owner, the Application, has no name.
        if (path.front() == '.') path.erase(0, 1);
    }
    WriteString(Section, Ident, path);
}

TComponent* TZyIniList::ResolveComponentRef(std::string_view Section, std::string_view Ident) const {
    const std::string path = ReadString(Section, Ident, "");
    if (path.empty()) return nullptr;
    TComponent* found = Application();
    std::string_view rest = path;
    while (found != nullptr) {
        const std::size_t dot = rest.find('.');
        const std::string_view name = rest.substr(0, dot);
        // An empty part would match an unnamed component.
        found = name.empty() ? nullptr : found->FindComponent(name);
        if (dot == std::string_view::npos) break;
        rest.remove_prefix(dot + 1);
    }
    return found;
}
