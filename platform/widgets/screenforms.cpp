// The widget layer's part of the screen: cursor, active form and the list of forms.

#include "platform/graphics/screen.h"
#include "platform/rtl/exceptions.h"
#include "platform/widgets/cursor.h"
#include "platform/widgets/form.h"
#include "platform/widgets/state.h"

int TScreen::Cursor() const { return State().ScreenCursor; }

void TScreen::SetCursor(int Value) { State().ScreenCursor = Value; }

TForm* TScreen::ActiveForm() const { return State().ActiveForm; }

int TScreen::FormCount() const { return static_cast<int>(State().Forms.size()); }

TForm* TScreen::Forms(int Index) const {
    // Index runs from 0 to FormCount - 1 in creation order. Anything else throws EListError naming
    // the index before the vector is read.
    if (Index < 0 || Index >= FormCount()) throw EListError(Format("List index out of bounds (%d)", {Index}));
    return State().Forms[static_cast<std::size_t>(Index)];
}

// The current screen cursor is saved before Cursor is set, and the destructor restores it. Nested
// guards therefore unwind in reverse order back to the first cursor.
TCursorGuard::TCursorGuard(TCursor Cursor) : FSaved(Screen().Cursor()) { Screen().SetCursor(Cursor); }

TCursorGuard::~TCursorGuard() { Screen().SetCursor(FSaved); }
