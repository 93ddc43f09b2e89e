// Graph and axis settings: the input is a settings file given to a graph's LoadOutfit (its own
// keys, its axes' and its series') and to a lone axis' LoadOutfit. The graph is then calculated
// and painted, and its settings saved. A fresh graph that loads them must save the same text.

#include <cstdint>
#include <string>

#include "core/ZyLargeIni.h"
#include "core/ZyVector.h"
#include "fuzz/support/FuzzApplication.h"
#include "fuzz/support/FuzzInput.h"
#include "platform/classes/application.h"
#include "platform/rtl/exceptions.h"
#include "platform/widgets/form.h"
#include "platform/widgets/host.h"
#include "plot/ZyAxis.h"
#include "plot/ZyDataSeries.h"
#include "plot/ZyDataSeriesSymbols.h"
#include "plot/ZyGraph2D.h"

namespace {

constexpr std::size_t kMaxInput = 16384;

// A graph with a secondary axis, a line series and a data series over 20 points, and an axis of
// its own on the form.
struct Scene {
    ComponentPtr<TForm> Form{new TForm(nullptr)};
    TZy2DGraph* Graph = nullptr;
    TZyAxis* Lone = nullptr;

    Scene() {
        Form->SetName("Outfit");
        Form->SetBounds(0, 0, 400, 300);
        Graph = new TZy2DGraph(Form.get());
        Graph->SetName("Graph1");
        Graph->SetParent(Form.get());
        Graph->SetBounds(0, 0, 360, 260);
        Graph->HandleNeeded();  // makes the primary axes
        auto* secondary = new TZyAxis(Form.get());
        secondary->SetName("SecondaryAxis1");
        secondary->SetParent(Graph);
        secondary->SetPosition(AxRightPos);
        auto* x = new TZyLiveVector(Form.get());
        auto* y = new TZyLiveVector(Form.get());
        for (int i = 1; i <= 20; ++i) {
            x->Add(i * 0.5);
            y->Add(3.0 + i * 0.25);
        }
        auto* line = new TZyLineSeries(Form.get());
        line->SetName("Line1");
        line->SetXData(x);
        line->SetYData(y);
        auto* points = new TZyDataSeries(Form.get());
        points->SetName("Points1");
        points->SetXData(x);
        points->SetYData(y);
        points->SetYAxis(secondary);
        Lone = new TZyAxis(Form.get());
        Lone->SetName("LoneAxis");
        Lone->SetParent(Form.get());
        Lone->SetPosition(AxBottomPos);
    }

    void Load(TZyIniList& Ini) {
        Graph->LoadOutfit("G", &Ini);
        Lone->LoadOutfit("A", &Ini);
    }
    std::string Save() const {
        TZyIniList ini;
        Graph->SaveOutfit("G", &ini);
        Lone->SaveOutfit("A", &ini);
        return ini.Text();
    }
    void CalculateAndPaint() {
        fuzz::FailOnReportedExceptions();
        Graph->Calculate();
        Lone->Calculate();
        Form->Show();
        Application()->ProcessMessages();
        ComposeWindowImage(Form.get());
        Graph->PaintToMetafile();
        Form->Hide();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    if (Size > kMaxInput) return 0;
    TZyIniList input;
    input.SetText(std::string(reinterpret_cast<const char*>(Data), Size));
    std::string saved;
    {
        Scene scene;
        scene.Load(input);
        scene.CalculateAndPaint();
        saved = scene.Save();
    }
    Scene fresh;
    TZyIniList stored;
    stored.SetText(saved);
    fresh.Load(stored);
    // Under AutoTicks the step parts follow the range: the fresh graph has them after its own
    // calculation.
    fresh.CalculateAndPaint();
    const std::string again = fresh.Save();
    fuzz::Check(again == saved, "save, load, save gives the same text:\n" + saved + "\n----\n" + again);
    return 0;
}
