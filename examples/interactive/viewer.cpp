// The interactive example: the gallery's line-series graphs in a real window on the X display.
//
//   drag with the left button   zooms the graph under the mouse
//   Backspace                   zooms the graphs back one step
//   Ctrl+C                      copies the visible range of the oscillation to the clipboard
//   Ctrl+V                      shows the clipboard's text in the status line
//   F1                          opens a message box; Escape asks before closing
//
// Run it from a desktop session (DISPLAY set): build/release/examples/helvora_viewer

#include <cstdio>
#include <string>

#include "examples/pages.h"
#include "platform/classes/application.h"
#include "platform/rtl/numtext.h"
#include "platform/widgets/clipboard.h"
#include "platform/widgets/form.h"
#include "platform/widgets/label.h"
#include "platform/x11/host.h"
#include "plot/ZyAxis.h"
#include "plot/ZyGraph2D.h"

namespace {

class Viewer : public TObject {
public:
    explicit Viewer(TForm* Form) : FForm(Form) {
        FForm->SetBounds(40, 40, 1000, 490);
        FForm->SetCaption("Helvora viewer");
        FForm->SetKeyPreview(true);
        FForm->OnKeyDown = TKeyEvent(this, &Viewer::KeyDown);
        FStatus = new TLabel(FForm);
        FStatus->SetParent(FForm);
        FStatus->SetBounds(10, 464, 980, 20);
        for (const char* name : {"LinearGraph", "LogGraph"}) {
            auto* graph = static_cast<TZy2DGraph*>(FForm->FindComponent(name));
            graph->SetAutoZoom(true);
            FGraphs.push_back(graph);
        }
        GrowOscillation(FForm, 600);
        Say("Drag to zoom, Backspace zooms back, Ctrl+C copies the range, Ctrl+V pastes, F1 about, Esc closes.");
    }

private:
    void Say(const std::string& Text) { FStatus->SetCaption(Text); }

    TZyAxis* TimeAxis() const { return FGraphs.front()->PrimaryXAxis(); }

    void KeyDown(TObject*, Word& Key, TShiftState Shift) {
        if (Key == VK_BACK) {
            for (TZy2DGraph* graph : FGraphs)
                for (TZyAxis* axis : {graph->PrimaryXAxis(), graph->PrimaryYAxis()})
                    if (axis->CanZoomBack()) axis->ZoomBack();
        } else if (Key == 'C' && Shift.Contains(ssCtrl)) {
            const std::string range = FloatToStr(TimeAxis()->GetStart()) + " .. " + FloatToStr(TimeAxis()->GetStop()) + " ms";
            Clipboard()->SetAsText(range);
            Say("Copied: " + range);
        } else if (Key == 'V' && Shift.Contains(ssCtrl)) {
            Say("Clipboard: " + Clipboard()->AsText());
        } else if (Key == VK_F1) {
            ShowMessage("Helvora: graphs of the gallery in a window of their own.");
        } else if (Key == VK_ESCAPE) {
            if (MessageDlg("Close the viewer?", mtConfirmation, {mbYes, mbNo}) == mrYes) FForm->Close();
        } else {
            return;
        }
        Key = 0;
    }

    TForm* FForm;
    TLabel* FStatus = nullptr;
    std::vector<TZy2DGraph*> FGraphs;
};

}  // namespace

int main() {
    try {
        X11Host host;
        TForm* form = NewSeriesForm(Application());
        Viewer viewer(form);
        form->Show();
        Application()->Run();
        Application()->DestroyComponents();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "helvora_viewer: %s\n", e.what());
        return 1;
    }
}
