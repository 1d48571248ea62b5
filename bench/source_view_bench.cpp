// Source view benchmark, two cases:
//
//   source_view_bench [lines]            a generated source file of N lines
//                                        (default 100,000): open, jump to the
//                                        end, page through it one Page Down at
//                                        a time, painting after every step
//   source_view_bench newlines [bytes]   a file of nothing but line ends
//                                        (default 64 MiB, the largest file a
//                                        view holds): open, jump to the end,
//                                        close the view and forget the file
//   source_view_bench longline [bytes]   a file that is one line of C
//                                        (default 60 MB): open and paint,
//                                        scroll to the line's shown end,
//                                        close the view and forget the file
//
// Prints the time of each phase, the lines tokenized, and the process's
// resident memory after each phase and at its peak.
#include "gui/guipch.h"

#include "bench/benchwx.h"
#include "gui/main/colourpalette.h"
#include "gui/source/sourcetextview.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

void key(SourceTextView* view, int code, bool ctrl = false)
{
    wxKeyEvent e(wxEVT_KEY_DOWN);
    e.m_keyCode = code;
    e.m_controlDown = ctrl;
    view->GetEventHandler()->ProcessEvent(e);
    view->Update();
}

// Resident memory now and at its peak, in MB.
double residentMb()
{
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    in >> pages >> resident;
    return resident * double(sysconf(_SC_PAGESIZE)) / 1e6;
}

// The peak since the last resetPeak (VmHWM), so that the benchmark's own
// making of the file does not count.
double peakMb()
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, 6, "VmHWM:") == 0) return std::atol(line.c_str() + 6) / 1e3;
    struct rusage u;
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1e3;
}

void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

std::string tempFile(const std::string& text)
{
    const char* dir = std::getenv("TMPDIR");
    std::string path = std::string(dir && *dir ? dir : "/tmp") + "/kwbenchXXXXXX";
    int fd = mkstemp(&path[0]);
    if (fd < 0) return "";
    bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    if (!ok) {
        unlink(path.c_str());
        return "";
    }
    return path;
}

}  // namespace

int main(int argc, char** argv)
{
    bool newlines = argc > 1 && std::strcmp(argv[1], "newlines") == 0;
    bool longline = argc > 1 && std::strcmp(argv[1], "longline") == 0;
    std::string text;
    if (newlines) {
        long long bytes = argc > 2 ? std::atoll(argv[2]) : (64ll << 20);
        text.assign(static_cast<size_t>(bytes), '\n');
    } else if (longline) {
        // Generated code on one line: words, operators, strings and comments,
        // so every kind of token is there many millions of times.
        size_t bytes = argc > 2 ? static_cast<size_t>(std::atoll(argv[2])) : 60000000;
        const std::string piece = "x = f(a[1], \"s\") + 2; /* c */ ";
        text.reserve(bytes + 1);
        while (text.size() + piece.size() <= bytes) text += piece;
        text.append(bytes - text.size(), ' ');
        text += '\n';
    } else {
        long lines = argc > 1 ? std::atol(argv[1]) : 100000;
        for (long i = 1; i <= lines; ++i) {
            if (i % 50 == 1) text += "/* A block comment that spans\n   two lines */\n", ++i;
            text += "static int value_" + std::to_string(i) + " = compute(\"text\", " + std::to_string(i) +
                    "); // a comment\n";
        }
    }
    std::string path = tempFile(text);
    if (path.empty()) return 1;
    size_t bytes = text.size();
    std::string().swap(text);  // the benchmark's own copy is not the view's memory

    if (!benchWxStart(argv)) return 2;
    colourPalette = new ColourPalette;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(900, 700));
    auto* view = new SourceTextView(frame, 0, 0, 900, 700);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(view, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Show();
    pump();
    view->LayoutBars();
    resetPeak();
    double base = residentMb();

    auto t0 = std::chrono::steady_clock::now();
    view->OpenFile(path);
    view->Update();
    double open = seconds(t0);
    double afterOpen = residentMb();
    auto t1 = std::chrono::steady_clock::now();
    key(view, WXK_END, true);
    double toEnd = seconds(t1);
    double openAndEnd = seconds(t0);
    long top = view->TopLine();
    std::printf("file: %ld lines, %zu bytes; window %d rows\n", view->LineCount(), bytes, view->VisibleRows());
    std::printf("open and first paint:        %.3f s\n", open);
    std::printf("jump to the end and paint:   %.3f s (top line %ld)\n", toEnd, top);
    std::printf("open + end together:         %.3f s\n", openAndEnd);

    if (longline) {
        // To the end of what the line shows, as the horizontal bar's End.
        auto t2 = std::chrono::steady_clock::now();
        view->horizontalBar->SetThumbPosition(view->horizontalBar->GetRange());
        wxScrollEvent e(wxEVT_SCROLL_THUMBRELEASE, view->horizontalBar->GetId(),
                        view->horizontalBar->GetThumbPosition(), wxHORIZONTAL);
        e.SetEventObject(view->horizontalBar);
        view->horizontalBar->GetEventHandler()->ProcessEvent(e);
        view->Update();
        std::printf("scroll to the line's end:    %.3f s\n", seconds(t2));
    }
    if (!newlines && !longline) {
        view->ShowFromLine(1);
        view->Update();
        long before = view->TokenizedLines();
        auto t2 = std::chrono::steady_clock::now();
        long pages = 0;
        while (view->TopLine() + view->VisibleRows() <= view->LineCount()) {
            key(view, WXK_PAGEDOWN);
            ++pages;
        }
        double paging = seconds(t2);
        std::printf("page down through the file:  %.3f s (%ld pages, %.3f ms a page, %ld lines tokenized)\n", paging,
                    pages, pages ? paging * 1000 / pages : 0.0, view->TokenizedLines() - before);
    }
    auto t3 = std::chrono::steady_clock::now();
    view->Clear();
    sourceViewCache()->Clear();
    double close = seconds(t3);
    std::printf("close and forget the file:   %.3f s\n", close);
    std::printf("resident memory: %.1f MB before, %.1f MB with the file open, %.1f MB after closing; peak %.1f MB"
                " from opening to closing\n",
                base, afterOpen, residentMb(), peakMb());
    frame->Destroy();
    pump();
    unlink(path.c_str());
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
