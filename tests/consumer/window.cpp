// A user's program that shows a graph in a real window on the X display ($DISPLAY).
#include <iostream>

#include "platform/classes/application.h"
#include "platform/widgets/form.h"
#include "platform/x11/host.h"
#include "plot/ZyGraph2D.h"

int main() {
    X11Host host;  // before the forms, gone after them
    ComponentPtr<TForm> form{new TForm(nullptr)};
    form->SetBounds(0, 0, 400, 300);
    auto* graph = new TZy2DGraph(form.get());
    graph->SetParent(form.get());
    graph->SetAlign(alClient);
    form->Show();
    Application()->ProcessMessages();
    const bool shown = host.XWindowOf(form.get()) != 0;
    std::cout << "window: " << (shown ? "shown on the display" : "missing") << "\n";
    return shown ? 0 : 1;
}
