// Source view benchmark: opens a generated source file of N lines (default
// 100,000) in a source text view on the X display, jumps to its end, and then
// pages through the whole file one Page Down at a time, painting after every
// step. Prints the time of each phase and the lines tokenized.
#include "gui/guipch.h"

#include "bench/benchwx.h"
#include "gui/main/colourpalette.h"
#include "gui/source/sourcetextview.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

void key(SourceTextView* view, int code, bool ctrl = false)
{
    wxKeyEvent e(wxEVT_KEY_DOWN);
    e.m_keyCode = code;
    e.m_controlDown = ctrl;
    view->GetEventHandler()->ProcessEvent(e);
    view->Update();
}

}  // namespace

int main(int argc, char** argv)
{
    long lines = argc > 1 ? std::atol(argv[1]) : 100000;
    char tmpl[] = "/tmp/kwbenchXXXXXX";
    int fd = mkstemp(tmpl);
    if (fd < 0) return 1;
    std::string text;
    for (long i = 1; i <= lines; ++i) {
        if (i % 50 == 1) text += "/* A block comment that spans\n   two lines */\n", ++i;
        text +=
            "static int value_" + std::to_string(i) + " = compute(\"text\", " + std::to_string(i) + "); // a comment\n";
    }
    if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return 1;
    close(fd);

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

    auto t0 = std::chrono::steady_clock::now();
    view->OpenFile(tmpl);
    view->Update();
    double open = seconds(t0);
    auto t1 = std::chrono::steady_clock::now();
    key(view, WXK_END, true);
    double toEnd = seconds(t1);
    double openAndEnd = seconds(t0);
    long top = view->TopLine();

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
    std::printf("file: %ld lines, %zu bytes; window %d rows\n", view->LineCount(), text.size(), view->VisibleRows());
    std::printf("open and first paint:        %.3f s\n", open);
    std::printf("jump to the end and paint:   %.3f s (top line %ld)\n", toEnd, top);
    std::printf("open + end together:         %.3f s\n", openAndEnd);
    std::printf("page down through the file:  %.3f s (%ld pages, %.3f ms a page, %ld lines tokenized)\n", paging, pages,
                pages ? paging * 1000 / pages : 0.0, view->TokenizedLines() - before);
    frame->Destroy();
    pump();
    unlink(tmpl);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
