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

#include "controls/ZyColorPicker.h"
#include "controls/ZyIntegerEdit.h"
#include "examples/pages.h"
#include "platform/classes/application.h"
#include "platform/rtl/numtext.h"
#include "platform/widgets/clipboard.h"
#include "platform/widgets/form.h"
#include "platform/widgets/label.h"
#include "platform/x11/host.h"
#include "plot/ZyAxis.h"
#include "plot/ZyDataSeries.h"
#include "plot/ZyGraph2D.h"

namespace {

class Viewer : public TObject {
public:
    explicit Viewer(TForm* Form) : FForm(Form) {
        FForm->SetBounds(40, 40, 1000, 530);
        FForm->SetCaption("Helvora viewer");
        FForm->SetKeyPreview(true);
        FForm->OnKeyDown = TKeyEvent(this, &Viewer::KeyDown);
        FStatus = new TLabel(FForm);
        FStatus->SetParent(FForm);
        FStatus->SetBounds(10, 504, 980, 20);
        AddSignalControls();
        for (const char* name : {"LinearGraph", "LogGraph"}) {
            auto* graph = static_cast<TZy2DGraph*>(FForm->FindComponent(name));
            graph->SetAutoZoom(true);
            FGraphs.push_back(graph);
        }
        GrowOscillation(FForm, 600);
        Say("Drag to zoom, Backspace zooms back, the controls set the signal's width and colour, Ctrl+C copies the "
            "range, Ctrl+V pastes, F1 about, Esc closes.");
    }

private:
    void Say(const std::string& Text) { FStatus->SetCaption(Text); }

    // The damped signal's line width in a spin edit and its colour in a colour picker.
    void AddSignalControls() {
        for (int i = 0; i < FForm->ComponentCount(); ++i) {
            auto* series = dynamic_cast<TZyLineSeries*>(FForm->Components(i));
            if (series != nullptr && series->YData() == FForm->FindComponent("VoltageVector")) FSignal = series;
        }
        if (FSignal == nullptr) return;
        FWidth = new TZySpinIntegerEdit(FForm);
        FWidth->SetParent(FForm);
        FWidth->SetBounds(10, 470, 60, 24);
        FWidth->SetMinValue(1);
        FWidth->SetMaxValue(10);
        FWidth->SetValue(FSignal->LineStyle()->Width());
        FWidth->OnChange = TNotifyEvent(this, &Viewer::WidthChanged);
        FColor = new TZyColorPickCombo(FForm);
        FColor->SetParent(FForm);
        FColor->SetBounds(80, 470, 40, 24);
        FColor->SetActiveColor(FSignal->LineStyle()->Color());
        FColor->OnChanged = TNotifyEvent(this, &Viewer::ColorChanged);
    }

    void WidthChanged(TObject*) { FSignal->LineStyle()->SetWidth(FWidth->Value()); }
    void ColorChanged(TObject*) { FSignal->LineStyle()->SetColor(FColor->ActiveColor()); }

    TZyAxis* TimeAxis() const { return FGraphs.front()->PrimaryXAxis(); }

    void KeyDown(TObject*, Word& Key, TShiftState Shift) {
        if (FWidth != nullptr && FForm->ActiveControl() == FWidth && Key == VK_BACK) return;  // the edit's own
        if (Key == VK_BACK) {
            for (TZy2DGraph* graph : FGraphs)
                for (TZyAxis* axis : {graph->PrimaryXAxis(), graph->PrimaryYAxis()})
                    if (axis->CanZoomBack()) axis->ZoomBack();
        } else if (Key == 'C' && Shift.Contains(ssCtrl)) {
            const std::string range =
                FloatToStr(TimeAxis()->GetStart()) + " .. " + FloatToStr(TimeAxis()->GetStop()) + " ms";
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
    TZyLineSeries* FSignal = nullptr;
    TZySpinIntegerEdit* FWidth = nullptr;
    TZyColorPickCombo* FColor = nullptr;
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
