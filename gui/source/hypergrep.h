// Hyper Grep's search engine, without any window: which files a search
// reads, how a line is matched, how a hit is written and whether a hit is
// listed under the "Search In" choices. The Hyper Grep panel drives it and
// keeps the hits; tests call it directly.
//
// A search text is either a regular expression (GNU syntax, case always
// significant; every character position of a line at which it matches a
// non-empty text is one hit) or a literal, which is cut into tokens and
// matched as a run of consecutive tokens of the line (at most one hit a
// line): the first search token may carry extra characters in front, the
// last extra characters behind, those between must be equal; one token alone
// may stand anywhere inside a line token; with whole words every token must
// be equal. "*" is a token of its own matching any one line token, "?" any
// one character inside a token.
//
// Lines are read whole, whatever their length, so a hit's line number is
// the line an editor shows; "\n" and a "\r" before it are not part of the
// line.
#ifndef KENWISE_GUI_SOURCE_HYPERGREP_H
#define KENWISE_GUI_SOURCE_HYPERGREP_H

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TextPattern;

// What a search reads from the panel's controls when it starts.
struct HyperGrepRequest {
    std::string searchText;
    bool matchCase = false;
    bool wholeWords = false;
    bool regularExpression = false;
    // The "Search In" boxes.
    bool statementsOn = true;
    bool commentsOn = true;
    bool stringsOn = true;
    bool inactiveOn = true;
    // The file set: the analysed files, or a directory's files by patterns.
    bool analysedMode = false;
    std::vector<std::string> analysedFiles;
    std::string directory;
    std::string patterns;  // the "File(s):" text, pieces cut at ","
    bool subdirectories = false;
};

// One hit as the panel stores it.
struct HyperGrepHit {
    std::string file;  // the path as searched
    unsigned long line = 0;
    std::string raw;         // the line without its line end
    bool inComment = false;  // a block comment was open at the line's start
};

// Splits a text into search tokens: each delimiter character ("(){};:><",
// quotes, line end characters, tab, "*/#.-+=,&![]|", backslash, blank) is a
// token by itself, each maximal run of other characters one token.
std::vector<std::string> hypergrepSplitTokens(const std::string& text);

// The wildcard patterns of a "File(s):" text: leading blanks skipped, cut at
// each ","; the first piece as it is, every later one without its leading
// blanks and only when not empty. Trailing blanks stay.
std::vector<std::string> hypergrepSplitPatterns(const std::string& text);

// The folders a directory search reads: the directory and, with
// subdirectories, every folder below it, depth first (each child, then
// everything below it, then the next child), each folder once however many
// links lead to it. progress(folders so far) is asked after each folder is
// listed and answers false to stop the walk (what was found is kept).
std::vector<std::string> hypergrepGatherFolders(const HyperGrepRequest& request,
                                                const std::function<bool(size_t)>& progress = nullptr);

// The files a search reads, in order: the analysed files, or the files of
// those folders matching each pattern in turn.
std::vector<std::string> hypergrepGatherFiles(const HyperGrepRequest& request,
                                              const std::function<bool(size_t)>& progress = nullptr);

// The listed form of a hit: the file (full path, or the part after the last
// "/"), " (", the line number, "): " and the line with each tab as one blank.
std::string hypergrepHitText(const std::string& file, unsigned long line, const std::string& raw, bool fullNames);

// The block-comment state after a line that starts in the given state.
bool hypergrepCommentStateAfter(const char* text, size_t length, bool startsInComment);

// The compiled search of one request.
class HyperGrepMatcher {
public:
    HyperGrepMatcher();
    ~HyperGrepMatcher();
    HyperGrepMatcher(const HyperGrepMatcher&) = delete;
    HyperGrepMatcher& operator=(const HyperGrepMatcher&) = delete;

    // Compiles the request's search text. False for an empty text, and for a
    // regular expression that does not compile, with a message for the user
    // in *error.
    bool Compile(const HyperGrepRequest& request, std::string* error);
    // The number of hits on one line (no line end): 0 or 1 for a literal,
    // one per matching position for a regular expression.
    int MatchLine(const char* text, size_t length) const;

private:
    bool regex_ = false;
    bool wholeWords_ = false;
    std::vector<std::unique_ptr<TextPattern>> tokens_;  // one per search token
    std::unique_ptr<TextPattern> regexPattern_;
};

enum HyperGrepFileResult { HYPERGREP_FILE_READ = 0, HYPERGREP_FILE_UNREADABLE = 1 };

// Searches one file line by line: onHit for every hit (several for one line
// in regular-expression mode), every1000 after each 1000 lines. Either
// callback answers false to stop reading the file at once.
HyperGrepFileResult hypergrepSearchFile(const std::string& path, const HyperGrepMatcher& matcher,
                                        const std::function<bool(const HyperGrepHit&)>& onHit,
                                        const std::function<bool()>& every1000);

// The "Search In" choices a hit is judged by.
struct HyperGrepFilter {
    bool statementsOn = true, commentsOn = true, stringsOn = true, inactiveOn = true;
    bool matchCase = false;
    std::string searchText;
};

// Whether a hit is listed: always when all four choices are on; else when
// some literal occurrence of the search text in the line stands in a
// chosen kind of text (comment, string, code of an active line, code of an
// inactive line). isActive(file, line) is asked only when exactly one of
// statements and inactive is on.
bool hypergrepHitShown(const HyperGrepHit& hit, const HyperGrepFilter& filter,
                       const std::function<bool(const std::string&, unsigned long)>& isActive);

#endif
