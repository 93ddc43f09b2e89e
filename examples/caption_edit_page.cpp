// The caption dialog with a caption being edited: typed with attribute keys and the character
// grid, part of it selected, the caret at the end of the selection.

#include <cairo.h>

#include <cstdio>
#include <string>

#include "design/ZyCaptionEditor.h"
#include "examples/pages.h"
#include "platform/classes/application.h"
#include "platform/widgets/caret.h"
#include "platform/widgets/host.h"

namespace {

void Alt(char32_t c) {
    SimulateKeyDown(static_cast<Word>(c), {ssAlt});
    SimulateSysKeyPress(c);
}

// Types a caption as a user would: text, Alt+attribute keys and a Greek letter from the grid.
void TypeCaption(TZyCaptionEditForm* Form) {
    SimulateTyping("U");
    Alt('-');
    SimulateTyping("out");
    Alt('-');
    SimulateTyping(" = 2");
    Alt('s');
    Form->CharGrid->SetRow(6);  // code 112, a pi in the Symbol font

    Form->CharGrid->SetCol(7);
    Form->CharGridDblClick(Form->CharGrid);
    Alt('s');
    SimulateTyping(" f ");
    Alt('b');
    SimulateTyping("sin");
    Alt('b');
    SimulateTyping(" t");
}

// The form's picture with the caret drawn in, as the screen would show it.
bool WriteWithCaret(TForm* Form, const std::string& FileName) {
    SurfacePtr image = ComposeWindowImage(Form);
    const CaretInfo caret = Caret();
    if (caret.Owner != nullptr && caret.Visible) {
        const TPoint origin = Form->ScreenToClient(caret.Owner->ClientToScreen(caret.Pos));
        cairo_t* cr = cairo_create(image.get());
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_rectangle(cr, origin.X, origin.Y, caret.Width, caret.Height);
        cairo_fill(cr);
        cairo_destroy(cr);
    }
    const bool ok = cairo_surface_write_to_png(image.get(), FileName.c_str()) == CAIRO_STATUS_SUCCESS;
    std::printf("%s\n", FileName.c_str());
    return ok;
}

}  // namespace

bool RunCaptionEditPage(const std::string& Out) {
    auto* form = new TZyCaptionEditForm(nullptr);
    form->Show();
    Application()->ProcessMessages();
    TypeCaption(form);
    // Select "sin" with the keyboard: the caret ends at the right end of the selection.
    for (int i = 0; i < 5; ++i) SimulateKeyStroke(VK_LEFT);
    for (int i = 0; i < 3; ++i) SimulateKeyStroke(VK_RIGHT, {ssShift});
    Application()->ProcessMessages();
    const std::string caption = form->SciStringEdit->Caption();
    std::printf("caption being edited: %s\n", caption.c_str());
    const bool ok = WriteWithCaret(form, Out + "caption-edit.png");
    form->Free();
    return ok && caption == "U\\-out\\-  = 2\\sp\\s  f \\bsin\\b  t";
}
