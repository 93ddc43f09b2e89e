// The whole job as a user times it: n points in, a 1200 x 800 PNG of their graph out, through the
// public API only. Prints the time of each phase in milliseconds and the process' peak memory.
//
//   helvora_wholejob <n> [picture.png]

#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/ZyVector.h"
#include "platform/classes/application.h"
#include "platform/widgets/form.h"
#include "plot/ZyDataSeries.h"
#include "plot/ZyGraph2D.h"

namespace {

using Clock = std::chrono::steady_clock;

class PhaseTimer {
public:
    void Lap(const char* phase) {
        const Clock::time_point now = Clock::now();
        std::printf("%-34s %9.2f ms\n", phase, std::chrono::duration<double, std::milli>(now - FLast).count());
        FLast = now;
    }

private:
    Clock::time_point FLast = Clock::now();
};

long PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point start = Clock::now();
    const int n = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const std::string picture = argc > 2 ? argv[2] : "/tmp/helvora_wholejob.png";
    PhaseTimer timer;

    auto* form = new TForm(nullptr);
    form->SetBounds(0, 0, 1200, 800);
    auto* graph = new TZy2DGraph(form);
    graph->SetParent(form);
    graph->SetBounds(0, 0, 1200, 800);
    graph->HandleNeeded();  // makes the axes that the series binds to
    auto* x = new TZyRealVector(form);
    auto* y = new TZyRealVector(form);
    auto* series = new TZyLineSeries(form);
    form->Show();
    timer.Lap("build form, graph, axes, series");

    x->SetCapacity(n);
    y->SetCapacity(n);
    for (int i = 0; i < n; ++i) {
        const double t = i * (1.0 / 1024);
        x->Add(t);
        y->Add(std::sin(t) * std::exp(-t / 4096));
    }
    timer.Lap("fill the vectors");

    series->SetXData(x);
    series->SetYData(y);
    Application()->ProcessMessages();
    timer.Lap("calculate and paint");

    form->SaveToPng(picture);
    timer.Lap("PNG");
    delete form;
    timer.Lap("free");
    std::printf("%-34s %9.2f ms\n%-34s %9ld MB\n", "whole job",
                std::chrono::duration<double, std::milli>(Clock::now() - start).count(), "peak memory", PeakMegabytes());
    return 0;
}
