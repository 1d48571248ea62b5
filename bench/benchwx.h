// What the benchmarks that open windows on the X display share: the toolkit
// started with an application object that does nothing at start, a
// stopwatch and a pump that lets the toolkit lay out and paint.
#ifndef KENWISE_BENCH_BENCHWX_H
#define KENWISE_BENCH_BENCHWX_H

#include <wx/app.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdio>

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// Starts the toolkit on the X display; false, said on standard error, when
// it cannot.
inline bool benchWxStart(char** argv)
{
    wxApp::SetInstance(new BenchApp);
    static int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "cannot start wxWidgets (is DISPLAY set?)\n");
        return false;
    }
    return true;
}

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
