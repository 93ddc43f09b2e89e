// The whole job as a user times it: n points of data in, a 1200 x 800 PNG of their graph out,
// through the public API only. The user's data (a damped oscillation, x in steps of 1/1024) is
// ready in two std::vectors before the clock starts, as data read from a file or an instrument
// would be; it is made by a rotation recurrence, two multiplies a point. Timed, in milliseconds:
// building the form, graph, axes and series; filling the library's vectors from the user's
// (SetCapacity, then Add); calculating and painting; saving the PNG; freeing it all. Also printed:
// their sum and the process' peak memory.
//
//   helvora_wholejob <n> [picture.png]

#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/graphform.h"
#include "platform/classes/application.h"

namespace {

using Clock = std::chrono::steady_clock;

class PhaseTimer {
public:
    void Lap(const char* phase) {
        const Clock::time_point now = Clock::now();
        const double ms = std::chrono::duration<double, std::milli>(now - FLast).count();
        std::printf("%-34s %9.2f ms\n", phase, ms);
        FTotal += ms;
        FLast = now;
    }
    double Total() const { return FTotal; }

private:
    Clock::time_point FLast = Clock::now();
    double FTotal = 0;
};

long PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

struct UserData {
    std::vector<double> X, Y;
};

// y = sin(t) exp(-t / 4096) at t = i / 1024: y[i+1] = 2 r cos(w) y[i] - r^2 y[i-1].
UserData DampedOscillation(int n) {
    UserData data{std::vector<double>(static_cast<std::size_t>(n)), std::vector<double>(static_cast<std::size_t>(n))};
    const double step = 1.0 / 1024;
    const double r = std::exp(-step / 4096);
    const double a = 2 * r * std::cos(step);
    const double b = r * r;
    double previous = -r * std::sin(step);  // the value at i = -1
    double current = 0;
    for (int i = 0; i < n; ++i) {
        data.X[static_cast<std::size_t>(i)] = i * step;
        data.Y[static_cast<std::size_t>(i)] = current;
        const double next = a * current - b * previous;
        previous = current;
        current = next;
    }
    return data;
}

}  // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const std::string picture = argc > 2 ? argv[2] : "/tmp/helvora_wholejob.png";
    const UserData data = DampedOscillation(n);
    PhaseTimer timer;

    const GraphForm g = BuildGraphForm();
    timer.Lap("build form, graph, axes, series");

    g.X->SetCapacity(n);
    g.Y->SetCapacity(n);
    for (int i = 0; i < n; ++i) {
        g.X->Add(data.X[static_cast<std::size_t>(i)]);
        g.Y->Add(data.Y[static_cast<std::size_t>(i)]);
    }
    timer.Lap("fill the vectors");

    g.Series->SetXData(g.X);
    g.Series->SetYData(g.Y);
    Application()->ProcessMessages();
    timer.Lap("calculate and paint");

    g.Form->SaveToPng(picture);
    timer.Lap("PNG");
    delete g.Form;
    timer.Lap("free");
    std::printf("%-34s %9.2f ms\n%-34s %9ld MB\n", "whole job (the phases above)", timer.Total(), "peak memory",
                PeakMegabytes());
    return 0;
}
