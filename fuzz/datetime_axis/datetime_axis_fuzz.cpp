// Date-time axes: the input gives the ends, the axis length, the direction and the locale's date
// and time patterns. The scaling's ticks and labels must all lie on the axis line, the end ticks at
// its two ends, in drawing order; the same axis as a control on a graph is calculated and painted,
// its ticks must lie on its line too, and paths back to the same request (chosen by the input)
// must keep the picture of the first calculation.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/ZyLargeIni.h"
#include "fuzz/support/FuzzApplication.h"
#include "fuzz/support/FuzzInput.h"
#include "platform/classes/application.h"
#include "platform/classes/streaming.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/formatsettings.h"
#include "platform/widgets/form.h"
#include "platform/widgets/host.h"
#include "plot/AxisDateTime.h"
#include "plot/AxisScaling.h"
#include "plot/ZyAxis.h"
#include "plot/ZyGraph2D.h"

namespace {

constexpr int kMaxLength = 4000;

const char* const kShortDates[] = {"M/d/yyyy", "dd.MM.yyyy", "yyyy-MM-dd", "d/M/yy", "MMM d, yyyy", "dddd d MMMM yyyy"};
const char* const kLongTimes[] = {"h:nn:ss AMPM", "hh:nn:ss", "h:nn:ss.zzz", "", "'at' h"};
const char kSeparators[] = {'/', '.', '-', ' ', ':'};

double End(fuzz::Input& In) {
    switch (In.IntIn(0, 3)) {
        case 0: return In.RawDouble();
        case 1: return In.IntIn(-700000, 3000000) + In.IntIn(0, 1000000) / 1E6;
        case 2: return In.IntIn(-1000, 60000) + In.IntIn(0, 86400000) / 86400000.0;
        default: return In.IntIn(36000, 37000);
    }
}

void SetLocale(fuzz::Input& In) {
    TFormatSettings& s = FormatSettings();
    s.ShortDateFormat = In.Pick(kShortDates);
    s.LongTimeFormat = In.Pick(kLongTimes);
    s.ShortTimeFormat = In.Pick(kLongTimes);
    s.DateSeparator = In.Pick(kSeparators);
    s.TimeSeparator = In.Pick(kSeparators);
}

std::string Describe(const AxisTickDivision& D, AxisEnds Ends, const AxisTickOptions& O) {
    char ends[80];
    std::snprintf(ends, sizeof ends, "%.17g .. %.17g", Ends.Start, Ends.Stop);
    std::string text = std::string(ends) + ", length " + std::to_string(O.AxisLength) +
                       (O.Orientation == AxVertical ? " vertical" : " horizontal") + (O.Twisted ? " twisted" : "") +
                       ", ticks";
    for (int p : D.TickPositions) text += " " + std::to_string(p);
    return text;
}

void CheckDivision(const AxisTickDivision& D, AxisEnds GivenEnds, AxisEnds Ends, const AxisTickOptions& O) {
    char givenText[80];
    std::snprintf(givenText, sizeof givenText, "given %.17g .. %.17g, ", GivenEnds.Start, GivenEnds.Stop);
    const std::string given = givenText;
    const int length = O.AxisLength;
    fuzz::Check(D.TickPositions.size() == D.MajorTickFlags.size(), "a major flag per tick");
    fuzz::Check(!D.TickPositions.empty(), "an axis has ticks");
    for (int p : D.TickPositions) fuzz::Check(p >= 0 && p <= length, "tick " + std::to_string(p) + " on the line");
    for (const AxisTickLabel& l : D.Labels)
        fuzz::Check(l.Offset >= 0 && l.Offset <= length, "label '" + l.Text + "' at " + std::to_string(l.Offset));
    // Labels moved into the middle of their intervals keep their middle on the line (a label wider
    // than its interval may still reach past an end).
    if (D.LabelsCentred)
        for (const AxisTickLabel& l : D.Labels) {
            const LabelExtent e = O.MeasureLabel(l.Text);
            const int middle = l.Offset + e.Left + e.Width / 2;
            fuzz::Check(middle >= -1 && middle <= length + 1, "centred label '" + l.Text + "' at " +
                                                                  std::to_string(l.Offset) + " on the line: " + given +
                                                                  Describe(D, Ends, O));
        }
    fuzz::Check(D.TickPositions.front() == 0 && D.TickPositions.back() == length,
                "the end ticks at the ends: " + given + Describe(D, Ends, O));
    for (std::size_t i = 1; i < D.TickPositions.size(); ++i)
        fuzz::Check(D.TickPositions[i - 1] <= D.TickPositions[i],
                    "ticks in drawing order: " + given + Describe(D, Ends, O));
}

void CheckScaling(AxisEnds Ends, int Length, TZyAxisOrientation Orientation, bool Twisted, bool Zoomed) {
    AxisScaleState state;
    state.Scaling = AxDateTime;
    state.StartEnd = AxFixed;
    state.StopEnd = AxFixed;
    const std::unique_ptr<AxisScaling> scaling = MakeAxisScaling(AxDateTime);
    const AxisEnds ends = scaling->CalculateEnds(state, Ends, Zoomed);
    fuzz::Check(std::isfinite(ends.Start) && std::isfinite(ends.Stop) && ends.Start <= ends.Stop,
                "usable ends after the calculation");
    AxisTickOptions options;
    options.AxisLength = Length;
    options.Orientation = Orientation;
    options.Twisted = Twisted;
    options.MeasureLabel = [](const std::string& text) {
        const int width = 6 * static_cast<int>(text.size());
        return LabelExtent{-width / 2, width};
    };
    CheckDivision(scaling->BuildTicks(state, ends, options), Ends, ends, options);
}

// What an axis shows: its ends, calendar steps and tick count.
std::string PictureOf(const TZyAxis* Axis) {
    char ends[80];
    std::snprintf(ends, sizeof ends, "%.17g .. %.17g ", Axis->Start(), Axis->Stop());
    return ends + std::to_string(Axis->TickRegion()) + "/" + std::to_string(Axis->DTTickStep()) + "," +
           std::to_string(Axis->DTMajorStep()) + "," + std::to_string(Axis->DTLabelStep()) + " " +
           std::to_string(Axis->TickCount());
}

// The paths back to the same request that a program takes: calculating again, writing the ends
// asked for, settings and form text read back, another scaling and back.
void TakePathBack(int Path, TForm* Form, TZyAxis* Axis, AxisEnds Asked) {
    switch (Path) {
        case 0: Axis->CalculateEnds(); break;
        case 1:
            Axis->SetStart(Asked.Start);
            Axis->SetStop(Asked.Stop);
            break;
        case 2: {
            TZyIniList ini;
            Axis->SaveOutfit("Axis", &ini);
            Axis->LoadOutfit("Axis", &ini);
            break;
        }
        case 3: TextToObject(ObjectToText(Form), Form); break;
        default:
            Axis->SetScaling(AxNormal);
            Axis->SetScaling(AxDateTime);
            break;
    }
}

void CheckControl(fuzz::Input& In, AxisEnds Ends, int Width, int Height, bool Twisted) {
    fuzz::FailOnReportedExceptions();
    ComponentPtr<TForm> form(new TForm(nullptr));
    form->SetName("PlotForm");
    form->SetBounds(0, 0, Width + 20, Height + 20);
    auto* graph = new TZy2DGraph(form.get());
    graph->SetName("Graph1");
    graph->SetParent(form.get());
    graph->SetBounds(0, 0, Width, Height);
    graph->HandleNeeded();  // makes the primary axes
    for (TZyAxis* axis : {graph->PrimaryXAxis(), graph->PrimaryYAxis()}) {
        axis->SetScaling(AxDateTime);
        axis->SetStartEnd(AxFixed);
        axis->SetStopEnd(AxFixed);
        axis->SetStart(Ends.Start);
        axis->SetStop(Ends.Stop);
        axis->SetTwisted(Twisted);
    }
    graph->Calculate();
    form->Show();
    Application()->ProcessMessages();
    std::string pictures[2];
    for (int k = 0; k < 2; ++k) {
        const TZyAxis* axis = k == 0 ? graph->PrimaryXAxis() : graph->PrimaryYAxis();
        const int length = axis->AxisLength();
        fuzz::Check(length >= 0, "no negative axis length: " + std::to_string(length));
        for (int p : axis->TickPositions())
            fuzz::Check(p >= 0 && p <= length, "control tick " + std::to_string(p) + " on its line");
        pictures[k] = PictureOf(axis);
    }
    // Every path back to the request keeps the picture of the first calculation.
    for (int step = In.IntIn(1, 4); step > 0; --step) {
        const int path = In.IntIn(0, 4);
        TZyAxis* axis = In.Bool() ? graph->PrimaryXAxis() : graph->PrimaryYAxis();
        TakePathBack(path, form.get(), axis, Ends);
        Application()->ProcessMessages();
        for (int k = 0; k < 2; ++k) {
            const TZyAxis* shown = k == 0 ? graph->PrimaryXAxis() : graph->PrimaryYAxis();
            fuzz::Check(PictureOf(shown) == pictures[k], "path " + std::to_string(path) + " keeps the picture " +
                                                             pictures[k] + ", not " + PictureOf(shown));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    fuzz::Input in(Data, Size);
    TFormatSettingsGuard keepLocale;
    SetLocale(in);
    double a = End(in);
    double b = End(in);
    const int length = in.IntIn(0, kMaxLength);
    const bool vertical = in.Bool();
    const bool twisted = in.Bool();
    const bool zoomed = in.Bool();
    const bool control = in.Bool();
    if (a > b) std::swap(a, b);
    CheckScaling({a, b}, length, vertical ? AxVertical : AxHorizontal, twisted, zoomed);
    if (control && std::isfinite(a) && std::isfinite(b))
        CheckControl(in, {a, b}, 40 + length % 800, 40 + (length / 7) % 600, twisted);
    return 0;
}
