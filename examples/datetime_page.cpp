// The date-time page: time series over a week, a year and a second, each on an axis that ticks
// and labels by the calendar units its span calls for.

#include <cmath>
#include <random>
#include <string>

#include "core/ZyVector.h"
#include "examples/page_tools.h"
#include "examples/pages.h"
#include "platform/classes/application.h"
#include "platform/rtl/datetime.h"
#include "platform/widgets/form.h"
#include "plot/ZyAxis.h"
#include "plot/ZyDataSeries.h"
#include "plot/ZyGraph2D.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// This holds one graph together with the time and value vectors that feed its line. The caller
// fills Time and Value in step.
struct TimeSeries {
    TZy2DGraph* Graph;
    TZyLiveVector* Time;
    TZyLiveVector* Value;
};

// Makes a 980 by 290 graph at Top with a date-time X axis and a captioned Y axis. It also makes
// two vectors named from Name, and a line in Color drawn from them on the graph's primary axes.
TimeSeries NewTimeGraph(TForm* Form, const std::string& Name, int Top, const std::string& Title,
                        const std::string& YCaption, TColor Color) {
    TimeSeries s;
    s.Graph = NewGraph(Form, Name + "Graph", {10, Top, 990, Top + 290}, Title);
    s.Graph->SetDataColor(clWhite);
    s.Graph->PrimaryXAxis()->SetScaling(AxDateTime);
    CaptionAxis(s.Graph->PrimaryYAxis(), YCaption);
    s.Time = NewVector(Form, Name + "Time");
    s.Value = NewVector(Form, Name + "Value");
    TZyLineSeries* line = NewLine(Form, s.Time, s.Value, Color);
    line->LineStyle()->SetWidth(1);
    line->SetXAxis(s.Graph->PrimaryXAxis());
    line->SetYAxis(s.Graph->PrimaryYAxis());
    return s;
}

}  // namespace

bool RunDateTimePage(const std::string& Out) {
    ComponentPtr<TForm> form{new TForm(nullptr)};
    form->SetBounds(0, 0, 1000, 910);
    form->SetColor(clWhite);
    // A fixed seed makes the noise, and so every picture, the same on each run.
    std::mt19937 generator(11);
    std::normal_distribution<double> noise(0.0, 0.4);

    TimeSeries week = NewTimeGraph(form.get(), "Week", 10, "A week of hourly air temperatures", "T / °C", clRed);
    const TDateTime monday = EncodeDate(2026, 3, 2);
    // The loop runs h = 0..168, giving 169 hourly samples with both Mondays included. The sine
    // peaks when (h - 9) / 24 = 0.25, at 15:00 each day, and the term 0.2 * h / 24 adds a drift of
    // 0.2 °C per day.
    for (int h = 0; h <= 7 * 24; ++h) {
        week.Time->Add(IncHour(monday, h));
        week.Value->Add(8.0 + 5.0 * std::sin(2.0 * kPi * (h - 9) / 24.0) + 0.2 * h / 24.0 + noise(generator));
    }

    TimeSeries year = NewTimeGraph(form.get(), "Year", 310, "A year of daily river levels", "Level / m", clNavy);
    double level = 2.0;
    for (int d = 0; d < 365; ++d) {
        const TDateTime day = IncDay(EncodeDate(2025, 1, 1), d);
        // Each day the level moves 20% of the way toward 2 + cos(...). That target peaks at 3 m on
        // day 60 and drops to 1 m around day 242.
        level += 0.2 * (2.0 + std::cos(2.0 * kPi * (d - 60) / 365.0) - level) + 0.1 * noise(generator);
        year.Time->Add(day);
        year.Value->Add(level);
    }

    TimeSeries second = NewTimeGraph(form.get(), "Second", 610, "A second of millisecond samples", "U / V", clGreen);
    const TDateTime start = EncodeDateTime(2026, 3, 2, 10, 30, 0, 0);
    // The loop produces 1001 samples from 0 to 1000 ms: a 5 Hz sine, five cycles in all, decaying
    // with a 600 ms time constant.
    for (int ms = 0; ms <= 1000; ++ms) {
        second.Time->Add(IncMilliSecond(start, ms));
        second.Value->Add(std::sin(2.0 * kPi * 5.0 * ms / 1000.0) * std::exp(-ms / 600.0) + 0.05 * noise(generator));
    }

    form->Show();
    SavePage(form.get(), Out + "datetime");
    // Each span must pick its own calendar unit: hour ticks for the week, month labels for the
    // year, and millisecond ticks with at least one label for the second.
    return week.Graph->PrimaryXAxis()->TickRegion() == rgHour && year.Graph->PrimaryXAxis()->LabelRegion() == rgMonth &&
           second.Graph->PrimaryXAxis()->TickRegion() == rgMilliSecond &&
           !second.Graph->PrimaryXAxis()->ScaleLabels().empty();
}
