// Hyper Grep benchmark: searches a source tree for an identifier as whole
// words (match case), once with the search engine alone and once in a Hyper
// Grep window on the X display, and prints the times and hit counts.
//
//   hypergrep_bench <directory> <identifier> [patterns]
//
// The engine run gathers the files (sub-directories included) and reads
// them with the matcher, as the window does, but keeps only a count.
#include "gui/guipch.h"

#include "bench/benchwx.h"
#include "gui/main/colourpalette.h"
#include "gui/source/hypergrep.h"
#include "gui/source/hypergrepframe.h"
#include "gui/source/hypergreppanel.h"

#include <chrono>
#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: hypergrep_bench <directory> <identifier> [patterns]\n");
        return 2;
    }
    std::string dir = argv[1], word = argv[2];
    std::string patterns = argc > 3 ? argv[3] : "*.c, *.h";

    HyperGrepRequest request;
    request.searchText = word;
    request.matchCase = true;
    request.wholeWords = true;
    request.directory = dir;
    request.patterns = patterns;
    request.subdirectories = true;
    auto t0 = std::chrono::steady_clock::now();
    HyperGrepMatcher matcher;
    std::string error;
    if (!matcher.Compile(request, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    std::vector<std::string> files = hypergrepGatherFiles(request);
    double gather = seconds(t0);
    size_t hits = 0, unreadable = 0;
    for (const std::string& f : files)
        if (hypergrepSearchFile(
                f, matcher,
                [&](const HyperGrepHit&) {
                    ++hits;
                    return true;
                },
                nullptr) != HYPERGREP_FILE_READ)
            ++unreadable;
    double engine = seconds(t0);
    std::printf("files: %zu (%zu unreadable)\n", files.size(), unreadable);
    std::printf("engine: %.3f s (gathering %.3f s), %zu hits\n", engine, gather, hits);

    if (!benchWxStart(argv)) return 2;
    colourPalette = new ColourPalette;
    HyperGrepFrame* frame = hyperGrepOpenForFiles(dir, patterns, word, false);
    HyperGrepPanel* panel = frame->Panel();
    panel->subdirBox->SetValue(true);
    panel->matchCaseBox->SetValue(true);
    panel->wholeWordsBox->SetValue(true);
    frame->Show();
    pump();
    auto t1 = std::chrono::steady_clock::now();
    panel->Search();
    double window = seconds(t1);
    std::printf("window: %.3f s, %zu hits listed, status \"%s\"\n", window, panel->OccurrenceCount(),
                static_cast<const char*>(frame->GetStatusBar()->GetStatusText().utf8_str()));
    frame->Destroy();
    pump();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return hits == panel->OccurrenceCount() ? 0 : 1;
}
