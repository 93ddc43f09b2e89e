// The fixed costs of a fresh process, which a benchmark loop cannot see because it pays them once:
// building a form with a graph, its two axes and a series, and the first text measurement. Prints
// the time of each phase in milliseconds; time the whole process from outside with farm-bench.
//
//   helvora_firstuse [picture.png]     with a file name, also paints and saves the empty graph

#include <chrono>
#include <cstdio>

#include "bench/graphform.h"
#include "platform/classes/application.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point start = Clock::now();
    const GraphForm g = BuildGraphForm();
    g.Series->SetXData(g.X);
    g.Series->SetYData(g.Y);
    const double built = MillisecondsSince(start);
    const int width = g.Graph->Canvas()->TextWidth("-1.25E-3");
    const double measured = MillisecondsSince(start);
    std::printf("%-34s %9.2f ms\n%-34s %9.2f ms (width %d)\n%-34s %9.2f ms\n", "build form, graph, axes, series", built,
                "first text measurement", measured - built, width, "both", measured);
    if (argc > 1) {
        Application()->ProcessMessages();
        const double painted = MillisecondsSince(start);
        g.Form->SaveToPng(argv[1]);
        std::printf("%-34s %9.2f ms\n%-34s %9.2f ms\n", "calculate and paint", painted - measured, "PNG",
                    MillisecondsSince(start) - painted);
    }
    delete g.Form;
    std::printf("%-34s %9.2f ms\n", "all", MillisecondsSince(start));
    return 0;
}
