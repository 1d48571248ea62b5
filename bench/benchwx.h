// What the benchmarks that open windows on the X display share: an
// application object that does nothing at start, a stopwatch and a pump
// that lets the toolkit lay out and paint.
#ifndef KENWISE_BENCH_BENCHWX_H
#define KENWISE_BENCH_BENCHWX_H

#include <wx/app.h>
#include <wx/utils.h>

#include <chrono>

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// Seconds since a.
inline double seconds(std::chrono::steady_clock::time_point a)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
}

// About 100 ms of the toolkit's pending events.
inline void pump()
{
    for (int i = 0; i < 20; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
}

#endif
