// Shared helpers of the PostScript tests. See psrender.h.
#include "diagrams/support/psrender.h"

#include "common/testfs.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <regex>

namespace psrender {

namespace {

const std::string kData = std::string(KENWISE_SOURCE_DIR) + "/tests/diagrams/data/";
const std::string kScreens = std::string(KENWISE_BUILD_DIR) + "/screens/";

// Header words of a PNM file, skipping "#" comments; answers the offset of
// the byte after the last word's single white-space byte.
size_t pnmWords(const std::string& data, int n, std::vector<std::string>* words)
{
    // A word ends only at white space, so "#" starts a comment only where a new word could begin.
    size_t at = 0;
    while ((int)words->size() < n && at < data.size()) {
        char ch = data[at];
        if (ch == '#') {
            while (at < data.size() && data[at] != '\n') at++;
        } else if (std::isspace((unsigned char)ch)) {
            at++;
        } else {
            size_t end = at;
            while (end < data.size() && !std::isspace((unsigned char)data[end])) end++;
            words->push_back(data.substr(at, end - at));
            at = end;
        }
    }
    // For "P5\n2 1\n255\n" the fourth word ends at offset 10 and the answer is 11, the first pixel
    // byte. If the data runs out first, the answer is past its end, which pgmRead refuses.
    return at + 1;
}

bool pgmRead(const std::string& path, Pgm* pgm)
{
    std::string data = testfs::readFile(path);
    std::vector<std::string> words;
    size_t start = pnmWords(data, 4, &words);
    if (words.size() != 4 || words[0] != "P5" || start > data.size()) return false;
    pgm->width = std::atoi(words[1].c_str());
    pgm->height = std::atoi(words[2].c_str());
    pgm->pixels = data.substr(start);
    // A cut-off picture is refused here, so the loops below cannot index past the pixels.
    if ((int)pgm->pixels.size() < pgm->width * pgm->height) return false;
    // The box starts inside out, so the first ink pixel sets all four sides. A blank page keeps
    // left at the width and right at -1, with ink 0.
    pgm->left = pgm->width;
    pgm->bottom = pgm->height;
    pgm->right = pgm->top = -1;
    for (int row = 0; row < pgm->height; row++)
        for (int col = 0; col < pgm->width; col++) {
            // Without the cast, white (255) would be -1 where char is signed and would count as
            // ink.
            if ((unsigned char)pgm->pixels[row * pgm->width + col] >= 128) continue;
            pgm->ink++;
            // Rows run from the top down but y runs upwards: with a height of 792, row 0 is y 791
            // and row 791 is y 0.
            int y = pgm->height - 1 - row;
            pgm->left = std::min(pgm->left, col);
            pgm->right = std::max(pgm->right, col);
            pgm->bottom = std::min(pgm->bottom, y);
            pgm->top = std::max(pgm->top, y);
        }
    return true;
}

}  // namespace

int runTool(const std::vector<std::string>& args, const std::string& logDir, std::string* out)
{
    return testfs::runCommand(args, logDir, out);
}

std::vector<Pgm> render(const std::string& path)
{
    std::string out;
    std::string dir = path.substr(0, path.rfind('/'));
    // Page 1 of "a.ps" is written to "a.ps-1.pgm". The path needs a folder part, since the text
    // before its last slash is taken as the folder.
    std::string prefix = path + "-";
    int rc = runTool({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pgmraw", "-r72",
                      "-sOutputFile=" + prefix + "%d.pgm", path},
                     dir, &out);
    EXPECT_EQ(rc, 0) << out;
    EXPECT_EQ(out.find("Error"), std::string::npos) << out;
    std::vector<Pgm> pages;
    // The page count is not known beforehand, so reading goes on until a numbered picture cannot
    // be read.
    for (int i = 1;; i++) {
        Pgm p;
        if (!pgmRead(prefix + std::to_string(i) + ".pgm", &p)) break;
        pages.push_back(p);
    }
    return pages;
}

void screen(const std::string& path, const std::string& picture, int page)
{
    mkdir(kScreens.c_str(), 0755);
    std::string out;
    std::string dir = path.substr(0, path.rfind('/'));
    int rc = runTool({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=png16m", "-r72",
                      "-dFirstPage=" + std::to_string(page), "-dLastPage=" + std::to_string(page),
                      "-sOutputFile=" + kScreens + picture, path},
                     dir, &out);
    EXPECT_EQ(rc, 0) << out;
    EXPECT_GT(testfs::readFile(kScreens + picture).size(), 100u);
}

std::string fixedDate(const std::string& doc)
{
    // The match stops before the line feed, so the lines after the date keep their places.
    return std::regex_replace(doc, std::regex("%%CreationDate: [^\n]*"), "%%CreationDate: 01 January 2000");
}

void expectGolden(const std::string& doc, const std::string& golden)
{
    // The date is fixed before the text is either stored or compared, so a rewritten golden file
    // does not depend on the day.
    std::string got = fixedDate(doc);
    if (getenv("KENWISE_GOLDEN_UPDATE")) testfs::writeFile(kData + golden, got);
    std::string want = testfs::readFile(kData + golden);
    ASSERT_FALSE(want.empty()) << "missing golden file " << golden;
    EXPECT_EQ(got, want) << "golden " << golden;
}

int count(const std::string& hay, const std::string& needle)
{
    int n = 0;
    // The search moves on by one character, so overlapping matches count: "aa" occurs twice in
    // "aaa".
    for (size_t at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + 1)) n++;
    return n;
}

}  // namespace psrender
