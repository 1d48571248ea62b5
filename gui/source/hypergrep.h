// Hyper Grep's search engine, without any window: which files a search
// reads, how a line is matched, how a hit is written and whether a hit is
// listed under the "Search In" choices. The Hyper Grep panel drives it and
// keeps the hits; tests call it directly.
//
// A search text is either a regular expression (GNU syntax, case always
// significant) or a literal, which is cut into tokens and matched as a run
// of consecutive tokens of the line, wherever the run starts: the first
// search token may carry extra characters in front, the last extra
// characters behind, those between must be equal; one token alone may stand
// anywhere inside a line token; with whole words every token must be equal,
// and line and search text are cut at every character that cannot stand in
// an identifier (as grep -w sees words).
// "*" is a token of its own matching any one line token, "?" any one
// character inside a token. Either way a line holding one or more matches is
// one hit, as grep counts them.
//
// Lines are read whole, whatever their length, so a hit's line number is
// the line an editor shows; "\n" and a "\r" before it are not part of the
// line. A file is read in large blocks, and only the lines that can hold a
// match (a literal's longest fixed piece occurs in them) are matched token by
// token; the block-comment state is carried past the other lines by looking
// for comment markers alone.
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
    // The "File(s):" text is one file's name, taken literally (no wildcards,
    // no commas): the file of that name in each folder searched.
    bool exactFileName = false;
};

// Kinds of text a match can begin in, as a set of bits.
enum { HYPERGREP_IN_CODE = 1, HYPERGREP_IN_COMMENT = 2, HYPERGREP_IN_STRING = 4 };

// One hit as the panel stores it: a matching line, or a file that could not
// be read (error set, line 0, raw empty).
struct HyperGrepHit {
    std::string file;  // the path as searched
    unsigned long line = 0;
    // The line without its line end, as far as a source view shows it
    // (sourceShownLength): a longer line keeps its first part, and
    // hiddenBytes says how much of it is not kept.
    std::string raw;
    size_t hiddenBytes = 0;
    bool inComment = false;  // a block comment was open at the line's start
    // The kinds of text the line's matches begin in (HYPERGREP_IN_*), found
    // on the whole line when it is not kept whole; -1: judged from raw.
    int kinds = -1;
    std::string error;  // why the file could not be read
    bool IsError() const { return !error.empty(); }
};

// Splits a text into search tokens: each delimiter character ("(){};:><",
// quotes, line end characters, tab, "*/#.-+=,&![]|", backslash, blank) is a
// token by itself, each maximal run of other characters one token. With
// words set (Match Whole Words) every character that cannot stand in an
// identifier is such a token, except the "?" wildcard.
std::vector<std::string> hypergrepSplitTokens(const std::string& text, bool words = false);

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
// The listed form of any hit: a line not kept whole ends in its cut mark
// (sourceCutMark); a file that could not be read reads
// "<file>: Could not Open File (<reason>)" with the file's full path (a
// relative one taken from the current folder), whatever fullNames says.
std::string hypergrepHitText(const HyperGrepHit& hit, bool fullNames);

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
    // Whether the line (no line end) holds a match.
    bool MatchLine(const char* text, size_t length) const;
    // Calls found(start, length) for each match of the line, first to last,
    // until it answers false: for a regular expression every position at
    // which a non-empty match begins, for a literal every run of line tokens
    // that matches (start is the run's first token).
    void ForEachMatch(const char* text, size_t length, const std::function<bool(size_t, size_t)>& found) const;
    // The first offset from `from` on in text[0, length) that may lie in a
    // matching line; length when no line from there can match. Lines before
    // the line of the answer hold no match.
    size_t NextCandidate(const char* text, size_t length, size_t from) const;

    // The first match that begins at or after `from`: its start, and its
    // length in *matched; -1 for none. Costs no more than a pass over the
    // rest of the line for a literal, whatever the line's length.
    long NextMatch(const char* text, size_t length, size_t from, size_t* matched) const;

private:
    // The bytes of the run of line tokens from the token that starts at
    // `first` that the search tokens match; 0 for none.
    size_t RunAt(const char* text, size_t length, size_t first) const;
    bool regex_ = false;
    bool wholeWords_ = false;
    bool ignoreCase_ = false;
    std::string needle_;  // a piece every matching line holds (lower case when ignoring case)
    size_t needleToken_ = 0;                            // the search token the needle is a piece of
    std::vector<std::unique_ptr<TextPattern>> tokens_;  // one per search token
    std::unique_ptr<TextPattern> regexPattern_;
};

enum HyperGrepFileResult { HYPERGREP_FILE_READ = 0, HYPERGREP_FILE_UNREADABLE = 1, HYPERGREP_FILE_MISSING = 2 };

// Searches one file: onHit for every matching line, progress after every
// block read (a few hundred kilobytes). Either callback answers false to
// stop reading the file at once. A file that is not a regular file, or that
// can't be opened or read, answers HYPERGREP_FILE_UNREADABLE with the reason
// in *reason (hits found before a read error have been reported); one that
// does not exist answers HYPERGREP_FILE_MISSING, with its reason too.
HyperGrepFileResult hypergrepSearchFile(const std::string& path, const HyperGrepMatcher& matcher,
                                        const std::function<bool(const HyperGrepHit&)>& onHit,
                                        const std::function<bool()>& progress, std::string* reason = nullptr);

// The "Search In" choices a hit is judged by.
struct HyperGrepFilter {
    bool statementsOn = true, commentsOn = true, stringsOn = true, inactiveOn = true;
};

// The kinds of text (HYPERGREP_IN_*) that the matches of the line begin in,
// given the block-comment state at its start; the scan stops once all three
// are found. A pass over the line, whatever its length.
int hypergrepMatchKinds(const char* text, size_t length, bool inComment, const HyperGrepMatcher& matcher);

// Whether a hit is listed: always when all four choices are on, and always
// for a file that could not be read; else when some match of the matcher
// that found it begins in a chosen kind of text (comment, string, code of an
// active line, code of an inactive line). isActive(file, line) is asked only
// when exactly one of statements and inactive is on.
bool hypergrepHitShown(const HyperGrepHit& hit, const HyperGrepFilter& filter, const HyperGrepMatcher& matcher,
                       const std::function<bool(const std::string&, unsigned long)>& isActive);

#endif
