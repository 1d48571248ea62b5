// Shared helpers of the PostScript tests: documents rendered by ghostscript
// (which must accept every page without an error) into grey-scale pictures
// whose ink is counted, colour pictures kept under <build>/screens/ for
// anyone to look at, and golden documents compared with a fixed date.
#ifndef KENWISE_TESTS_DIAGRAMS_PSRENDER_H
#define KENWISE_TESTS_DIAGRAMS_PSRENDER_H

#include <string>
#include <vector>

namespace psrender {

// Runs a program found on PATH with its output (standard output and error
// together) in *out; answers its exit status, -1 when it did not exit.
int runTool(const std::vector<std::string>& args, const std::string& logDir, std::string* out);

// A grey-scale picture of a page at 72 dots per inch: one pixel per point.
struct Pgm {
    int width = 0;
    int height = 0;
    std::string pixels;
    // Ink: pixels darker than mid-grey. Box in PostScript points (y upwards).
    int ink = 0;
    int left = 0, bottom = 0, right = 0, top = 0;
};

// Renders every page of the document at path (pictures beside it) and
// answers them in page order; a ghostscript error fails the calling test.
std::vector<Pgm> render(const std::string& path);

// Keeps a colour picture of one page under <build>/screens/picture.
void screen(const std::string& path, const std::string& picture, int page = 1);

// The document with its creation date (which changes every day) fixed.
std::string fixedDate(const std::string& doc);

// Compares a document with tests/diagrams/data/<golden>, its date fixed;
// KENWISE_GOLDEN_UPDATE set in the environment rewrites the golden file.
void expectGolden(const std::string& doc, const std::string& golden);

// The number of times needle occurs in hay.
int count(const std::string& hay, const std::string& needle);

}  // namespace psrender

#endif
