// Hyper Grep's search engine.
#include "gui/source/hypergrep.h"

#include "foundation/fil.h"
#include "gui/main/fsys.h"
#include "gui/main/sourcefilecache.h"
#include "gui/main/sourcetoken.h"
#include "gui/source/textmatch.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isSearchDelimiter(unsigned char c)
{
    static const char delimiters[] = "(){}\t;:><\"'\n\r*/#.-+=,&![]|\\ ";
    return c != 0 && std::strchr(delimiters, c) != nullptr;
}

// A byte that can stand in an identifier. Bytes of multi-byte UTF-8
// characters count: the compiler takes UTF-8 letters in identifiers, and a
// whole word must not start in the middle of one.
bool isWordByte(unsigned char c) { return std::isalnum(c) || c == '_' || c >= 0x80; }

// Where line tokens break. Whole words break at every character that cannot
// be part of an identifier, as grep -w does: a backtick, "$", "@" or "%"
// before a word must not glue itself to it the way the search set would.
bool isBoundary(unsigned char c, bool words) { return words ? !isWordByte(c) : isSearchDelimiter(c); }

// Position of search token i of n, as the literal matcher compiles it.
int tokenPosition(size_t i, size_t n)
{
    if (n == 1) return TEXTMATCH_ONLY;
    if (i == 0) return TEXTMATCH_FIRST;
    if (i == n - 1) return TEXTMATCH_LAST;
    return TEXTMATCH_MIDDLE;
}

std::string lowered(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The first occurrence of needle in text[from, length), or length.
size_t findExact(const char* text, size_t length, size_t from, const std::string& needle)
{
    if (from >= length || needle.size() > length - from) return length;
    const void* at = memmem(text + from, length - from, needle.data(), needle.size());
    return at ? size_t(static_cast<const char*>(at) - text) : length;
}

// The same ignoring ASCII case; needle is in lower case.
size_t findNoCase(const char* text, size_t length, size_t from, const std::string& needle)
{
    unsigned char lo = static_cast<unsigned char>(needle[0]);
    unsigned char up = static_cast<unsigned char>(std::toupper(lo));
    size_t n = needle.size();
    // The next place of each form of the first character, found by memchr.
    auto next = [&](unsigned char c, size_t at) -> size_t {
        if (at >= length) return length;
        const void* p = std::memchr(text + at, c, length - at);
        return p ? size_t(static_cast<const char*>(p) - text) : length;
    };
    size_t a = next(lo, from), b = lo == up ? length : next(up, from);
    while (true) {
        size_t at = std::min(a, b);
        if (at >= length || n > length - at) return length;
        size_t k = 1;
        while (k < n && std::tolower(static_cast<unsigned char>(text[at + k])) == static_cast<unsigned char>(needle[k])) ++k;
        if (k == n) return at;
        if (at == a) a = next(lo, at + 1);
        if (at == b) b = next(up, at + 1);
    }
}

// Line tokens found where they stand, without cutting the whole line: a
// delimiter is a token of its own, a maximal run of other characters one
// token. Whether a position starts a token is seen from it and the byte
// before it.
bool startsToken(const char* text, size_t at, bool words)
{
    return at == 0 || isBoundary(static_cast<unsigned char>(text[at]), words) ||
           isBoundary(static_cast<unsigned char>(text[at - 1]), words);
}

// The end of the token that starts at `at`.
size_t tokenEnd(const char* text, size_t length, size_t at, bool words)
{
    if (at >= length) return length;
    size_t j = at + 1;
    if (!isBoundary(static_cast<unsigned char>(text[at]), words))
        while (j < length && !isBoundary(static_cast<unsigned char>(text[j]), words)) ++j;
    return j;
}

// The start of the token that holds offset `at`.
size_t tokenStart(const char* text, size_t at, bool words)
{
    while (!startsToken(text, at, words)) --at;
    return at;
}

// The start of the line holding offset at (the offset after the last line
// feed before it, not before from).
size_t lineStart(const char* text, size_t from, size_t at)
{
    if (at <= from) return from;
    const void* p = memrchr(text + from, '\n', at - from);
    return p ? size_t(static_cast<const char*>(p) - text) + 1 : from;
}

size_t countLines(const char* text, size_t from, size_t to)
{
    size_t n = 0;
    while (from < to) {
        const void* p = std::memchr(text + from, '\n', to - from);
        if (!p) break;
        ++n;
        from = size_t(static_cast<const char*>(p) - text) + 1;
    }
    return n;
}

}  // namespace

std::vector<std::string> hypergrepSplitTokens(const std::string& text, bool words)
{
    // "?" stands for a character inside a word, so it never cuts one.
    auto cuts = [words](unsigned char c) { return words ? c != '?' && isBoundary(c, true) : isSearchDelimiter(c); };
    std::vector<std::string> out;
    size_t i = 0, n = text.size();
    while (i < n) {
        if (cuts(static_cast<unsigned char>(text[i]))) {
            out.emplace_back(1, text[i]);
            ++i;
            continue;
        }
        size_t j = i;
        while (j < n && !cuts(static_cast<unsigned char>(text[j]))) ++j;
        out.push_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

std::vector<std::string> hypergrepSplitPatterns(const std::string& text)
{
    std::vector<std::string> out;
    size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) return out;
    std::string rest = text.substr(start);
    size_t pos = 0;
    bool first = true;
    for (;;) {
        size_t comma = rest.find(',', pos);
        std::string piece = rest.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        if (first) {
            out.push_back(piece);
            first = false;
        } else {
            size_t b = piece.find_first_not_of(' ');
            if (b != std::string::npos) out.push_back(piece.substr(b));
        }
        if (comma == std::string::npos) break;
        pos = comma + 1;
    }
    return out;
}

std::vector<std::string> hypergrepGatherFolders(const HyperGrepRequest& request,
                                                const std::function<bool(size_t)>& progress)
{
    std::vector<std::string> folders{request.directory};
    if (!request.subdirectories || (progress && !progress(folders.size()))) return folders;
    // A folder reached again through a link (one that loops back up, or two
    // links to one place) is read once, or its hits would be listed twice.
    fsysWalkSubdirs(request.directory, [&](const std::string& dir, bool first) {
        if (!first) return true;
        folders.push_back(dir);
        return !progress || progress(folders.size());
    });
    return folders;
}

std::vector<std::string> hypergrepGatherFiles(const HyperGrepRequest& request,
                                              const std::function<bool(size_t)>& progress)
{
    if (request.analysedMode) return request.analysedFiles;
    std::vector<std::string> files;
    if (request.exactFileName) {
        // One name taken as it is: ",", "[" or "*" in it are part of the name.
        if (request.patterns.empty() || request.patterns.find('/') != std::string::npos) return files;
        for (std::string& d : hypergrepGatherFolders(request, progress)) {
            std::string path = (!d.empty() && d.back() == '/' ? d : d + "/") + request.patterns;
            struct stat st;
            if (stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) files.push_back(path);
        }
        return files;
    }
    std::vector<std::string> patterns = hypergrepSplitPatterns(request.patterns);
    for (std::string& d : hypergrepGatherFolders(request, progress)) fsysListFiles(d, files, patterns);
    return files;
}

namespace {

std::string shownName(const std::string& file, bool fullNames)
{
    if (fullNames) return file;
    size_t slash = file.rfind('/');
    return slash == std::string::npos ? file : file.substr(slash + 1);
}

}  // namespace

std::string hypergrepHitText(const std::string& file, unsigned long line, const std::string& raw, bool fullNames)
{
    std::string text = shownName(file, fullNames) + " (" + std::to_string(line) + "): " + raw;
    for (char& c : text)
        if (c == '\t') c = ' ';
    return text;
}

std::string hypergrepHitText(const HyperGrepHit& hit, bool fullNames)
{
    // A failure names the file in full whatever the list shows: the name
    // alone may not say which file it was.
    if (hit.IsError()) return filNameAbsolute(hit.file.c_str(), 1) + ": Could not Open File (" + hit.error + ")";
    std::string text = hypergrepHitText(hit.file, hit.line, hit.raw, fullNames);
    if (hit.hiddenBytes > 0) text += sourceCutMark(hit.hiddenBytes);
    return text;
}

bool hypergrepCommentStateAfter(const char* text, size_t length, bool startsInComment)
{
    // Most lines hold no comment opener: they need no tokenizing.
    if (!startsInComment) {
        bool opener = false;
        for (size_t i = 0; i + 1 < length && !opener; ++i) opener = text[i] == '/' && text[i + 1] == '*';
        if (!opener) return false;
    }
    // Without quotes, backslashes or a preprocessor line (where <...> is a
    // name) nothing but the markers themselves can open or close a comment:
    // a plain scan gives the tokenizer's answer at a fraction of its cost (a
    // search passes many comment lines).
    if (!std::memchr(text, '"', length) && !std::memchr(text, '\'', length) && !std::memchr(text, '\\', length) &&
        !std::memchr(text, '#', length)) {
        bool in = startsInComment;
        for (size_t i = 0; i + 1 < length;) {
            if (in && text[i] == '*' && text[i + 1] == '/') {
                in = false;
                i += 2;
            } else if (!in && text[i] == '/' && text[i + 1] == '/') {
                return false;
            } else if (!in && text[i] == '/' && text[i + 1] == '*') {
                in = true;
                i += 2;
            } else {
                ++i;
            }
        }
        return in;
    }
    return sourceLineEndsInComment(text, length, startsInComment);
}

// ---- matcher ------------------------------------------------------------------

HyperGrepMatcher::HyperGrepMatcher() = default;
HyperGrepMatcher::~HyperGrepMatcher() = default;

bool HyperGrepMatcher::Compile(const HyperGrepRequest& request, std::string* error)
{
    tokens_.clear();
    regexPattern_.reset();
    needle_.clear();
    needleToken_ = 0;
    regex_ = request.regularExpression;
    wholeWords_ = request.wholeWords;
    ignoreCase_ = !request.matchCase;
    if (error) error->clear();
    if (request.searchText.empty()) return false;
    if (regex_) {
        regexPattern_.reset(new TextPattern);
        if (!regexPattern_->CompileRegex(request.searchText.c_str())) {
            regexPattern_.reset();
            if (error) *error = "The regular expression \"" + request.searchText + "\" is not valid";
            return false;
        }
        return true;
    }
    std::vector<std::string> parts = hypergrepSplitTokens(request.searchText, wholeWords_);
    for (size_t i = 0; i < parts.size(); ++i) {
        std::unique_ptr<TextPattern> p(new TextPattern);
        p->CompileText(parts[i].c_str(), ignoreCase_ ? 1 : 0, tokenPosition(i, parts.size()), wholeWords_ ? 1 : 0);
        tokens_.push_back(std::move(p));
        // Every matching line holds each fixed piece of each token: the
        // longest one picks out the lines worth matching.
        size_t from = 0;
        const std::string& t = parts[i];
        while (from <= t.size()) {
            size_t stop = t.find_first_of("*?", from);
            if (stop == std::string::npos) stop = t.size();
            if (stop - from > needle_.size()) {
                needle_ = t.substr(from, stop - from);
                needleToken_ = i;
            }
            from = stop + 1;
        }
    }
    if (ignoreCase_) needle_ = lowered(needle_);
    return !tokens_.empty();
}

size_t HyperGrepMatcher::RunAt(const char* text, size_t length, size_t first) const
{
    int whole = wholeWords_ ? 1 : 0;
    size_t b = first;
    for (size_t k = 0; k < tokens_.size(); ++k) {
        if (b >= length) return 0;
        size_t e = tokenEnd(text, length, b, wholeWords_);
        if (!tokens_[k]->Test(text + b, e - b, whole)) return 0;
        b = e;
    }
    return b - first;
}

long HyperGrepMatcher::NextMatch(const char* text, size_t length, size_t from, size_t* matched) const
{
    if (regex_) {
        if (!regexPattern_) return -1;
        // The search skips the positions where no match can start; an empty
        // match is no match.
        for (size_t pos = from; pos <= length;) {
            long at = regexPattern_->SearchFrom(text, length, pos);
            if (at < 0) return -1;
            int len = regexPattern_->MatchAt(text, length, size_t(at));
            if (len > 0) {
                *matched = size_t(len);
                return at;
            }
            pos = size_t(at) + 1;
        }
        return -1;
    }
    if (tokens_.empty() || from >= length) return -1;
    if (needle_.empty()) {
        // Nothing fixed to look for: every token from `from` on may start a run.
        const bool w = wholeWords_;
        for (size_t t = startsToken(text, from, w) ? from : tokenEnd(text, length, tokenStart(text, from, w), w);
             t < length; t = tokenEnd(text, length, t, w)) {
            if (size_t n = RunAt(text, length, t)) {
                *matched = n;
                return long(t);
            }
        }
        return -1;
    }
    // Every matching run holds the needle in its token number needleToken_:
    // only the runs around the needle's places are tried, each token that
    // holds it once, so a line of any length costs a pass over it.
    size_t pos = from;
    while (pos < length) {
        size_t at = NextCandidate(text, length, pos);
        if (at >= length) return -1;
        size_t holder = tokenStart(text, at, wholeWords_);
        size_t first = holder;
        bool whole = true;
        for (size_t k = 0; k < needleToken_ && whole; ++k) {
            if (first == 0)
                whole = false;
            else
                first = tokenStart(text, first - 1, wholeWords_);
        }
        if (whole && first >= from) {
            if (size_t n = RunAt(text, length, first)) {
                *matched = n;
                return long(first);
            }
        }
        pos = tokenEnd(text, length, holder, wholeWords_);
    }
    return -1;
}

void HyperGrepMatcher::ForEachMatch(const char* text, size_t length,
                                    const std::function<bool(size_t, size_t)>& found) const
{
    size_t matched = 0;
    for (long at = NextMatch(text, length, 0, &matched); at >= 0;
         at = NextMatch(text, length, size_t(at) + 1, &matched))
        if (!found(size_t(at), matched)) return;
}

bool HyperGrepMatcher::MatchLine(const char* text, size_t length) const
{
    size_t matched = 0;
    return NextMatch(text, length, 0, &matched) >= 0;
}

size_t HyperGrepMatcher::NextCandidate(const char* text, size_t length, size_t from) const
{
    if (regex_ || needle_.empty()) return from < length ? from : length;
    return ignoreCase_ ? findNoCase(text, length, from, needle_) : findExact(text, length, from, needle_);
}

// ---- reading a file ---------------------------------------------------------------

namespace {

// Walks the lines of one file's blocks: line numbers, the block-comment
// state at each line's start, and the hits.
struct FileScan {
    const HyperGrepMatcher& matcher;
    const std::function<bool(const HyperGrepHit&)>& onHit;
    HyperGrepHit hit;
    bool inComment = false;
    unsigned long lineNumber = 0;  // lines before the current one

    // Carries the comment state and the line count over text[from, to) (whole
    // lines, no match among them), looking at a line only where a comment
    // marker stands in it.
    void Skip(const char* text, size_t from, size_t to)
    {
        static const std::string opener("/*"), closer("*/");
        while (from < to) {
            size_t marker = findExact(text, to, from, inComment ? closer : opener);
            if (marker >= to) {
                lineNumber += countLines(text, from, to);
                return;
            }
            size_t start = lineStart(text, from, marker);
            lineNumber += countLines(text, from, start);
            const void* nl = std::memchr(text + start, '\n', to - start);
            size_t end = nl ? size_t(static_cast<const char*>(nl) - text) : to;
            size_t len = end - start;
            if (len > 0 && text[start + len - 1] == '\r') --len;
            inComment = hypergrepCommentStateAfter(text + start, len, inComment);
            ++lineNumber;
            from = end + 1;
        }
    }

    // One line text[start, end) (no line feed); false to stop.
    bool Line(const char* text, size_t start, size_t end)
    {
        size_t len = end - start;
        if (len > 0 && text[start + len - 1] == '\r') --len;
        ++lineNumber;
        bool go = true;
        if (matcher.MatchLine(text + start, len)) {
            hit.line = lineNumber;
            // A hit keeps what a view shows of its line; what the "Search
            // In" choices need of the rest is found now.
            size_t kept = sourceShownLength(text + start, len);
            hit.raw.assign(text + start, kept);
            hit.hiddenBytes = len - kept;
            hit.inComment = inComment;
            hit.kinds = kept < len ? hypergrepMatchKinds(text + start, len, inComment, matcher) : -1;
            go = onHit(hit);
        }
        inComment = hypergrepCommentStateAfter(text + start, len, inComment);
        return go;
    }

    // The whole lines of text[0, length); false to stop.
    bool Block(const char* text, size_t length)
    {
        size_t pos = 0;
        while (pos < length) {
            size_t candidate = matcher.NextCandidate(text, length, pos);
            size_t start = candidate >= length ? length : lineStart(text, pos, candidate);
            Skip(text, pos, start);
            if (start >= length) return true;
            const void* nl = std::memchr(text + start, '\n', length - start);
            size_t end = nl ? size_t(static_cast<const char*>(nl) - text) : length;
            if (!Line(text, start, end)) return false;
            pos = end + 1;
        }
        return true;
    }
};

std::string errnoText(int e) { return std::strerror(e); }

}  // namespace

HyperGrepFileResult hypergrepSearchFile(const std::string& path, const HyperGrepMatcher& matcher,
                                        const std::function<bool(const HyperGrepHit&)>& onHit,
                                        const std::function<bool()>& progress, std::string* reason)
{
    auto fail = [&](const std::string& why) {
        if (reason) *reason = why;
        return HYPERGREP_FILE_UNREADABLE;
    };
    // Opened without blocking and read only when a regular file: a FIFO or
    // a device could block for ever.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        int e = errno;
        fail(errnoText(e));
        return e == ENOENT ? HYPERGREP_FILE_MISSING : HYPERGREP_FILE_UNREADABLE;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return fail("not a regular file");
    }
    FileScan scan{matcher, onHit, HyperGrepHit(), false, 0};
    scan.hit.file = path;
    // Blocks of whole lines; a line longer than a block makes the buffer
    // grow until it holds it, up to the largest file a source view holds. A
    // line longer still is searched in its first part, as one line, and the
    // rest of it is passed over.
    const size_t block = size_t(1) << 18;
    const size_t longest = size_t(SOURCE_FILE_LIMIT);
    std::string buffer(block, '\0');
    size_t held = 0;  // bytes of an unfinished line kept from the last read
    bool stop = false, eof = false, passing = false;
    int error = 0;
    while (!stop && !eof) {
        if (buffer.size() - held < block / 2)
            buffer.resize(std::min(std::max(buffer.size() * 2, held + block), longest + block));
        ssize_t got = read(fd, &buffer[held], buffer.size() - held);
        if (got < 0) {
            if (errno == EINTR) continue;
            error = errno;
            break;
        }
        eof = got == 0;
        size_t have = held + size_t(got);
        if (passing) {
            // The rest of a line too long to hold: up to its line feed.
            const void* nl = std::memchr(buffer.data(), '\n', have);
            size_t skip = nl ? size_t(static_cast<const char*>(nl) - buffer.data()) + 1 : have;
            std::memmove(&buffer[0], buffer.data() + skip, have - skip);
            have -= skip;
            passing = nl == nullptr;
        }
        size_t whole = have;  // at EOF the last line needs no line end
        if (!eof) {
            const void* nl = memrchr(buffer.data(), '\n', have);
            whole = nl ? size_t(static_cast<const char*>(nl) - buffer.data()) + 1 : 0;
        }
        if (whole == 0 && have >= longest) {
            stop = !scan.Block(buffer.data(), have);
            whole = have;
            passing = true;
        } else if (whole > 0) {
            stop = !scan.Block(buffer.data(), whole);
        }
        if (whole > 0) std::memmove(&buffer[0], buffer.data() + whole, have - whole);
        held = have - whole;
        if (!stop && progress) stop = !progress();
    }
    close(fd);
    if (error) return fail(errnoText(error));
    return HYPERGREP_FILE_READ;
}

// ---- filter ----------------------------------------------------------------------

int hypergrepMatchKinds(const char* text, size_t length, bool inComment, const HyperGrepMatcher& matcher)
{
    const int all = HYPERGREP_IN_CODE | HYPERGREP_IN_COMMENT | HYPERGREP_IN_STRING;
    int kinds = 0;
    size_t matched = 0;
    long next = matcher.NextMatch(text, length, 0, &matched);
    // Matches and tokens both come in the order of the line: each match is
    // judged by the kind of the token its first character stands in.
    sourceScanTokens(text, length, inComment, [&](size_t, size_t end, SourceTokenKind kind) {
        while (next >= 0 && size_t(next) < end) {
            kinds |= kind == SourceTokenKind::Comment   ? HYPERGREP_IN_COMMENT
                     : kind == SourceTokenKind::Literal ? HYPERGREP_IN_STRING
                                                        : HYPERGREP_IN_CODE;
            if (kinds == all) return false;
            next = matcher.NextMatch(text, length, size_t(next) + 1, &matched);
        }
        return next >= 0;
    });
    // A match past the last token (a line end of its own) stands in code.
    if (next >= 0) kinds |= HYPERGREP_IN_CODE;
    return kinds;
}

bool hypergrepHitShown(const HyperGrepHit& hit, const HyperGrepFilter& filter, const HyperGrepMatcher& matcher,
                       const std::function<bool(const std::string&, unsigned long)>& isActive)
{
    if (hit.IsError()) return true;
    if (filter.statementsOn && filter.commentsOn && filter.stringsOn && filter.inactiveOn) return true;
    bool active = true;
    if (filter.statementsOn != filter.inactiveOn && isActive) active = isActive(hit.file, hit.line);
    int kinds =
        hit.kinds >= 0 ? hit.kinds : hypergrepMatchKinds(hit.raw.data(), hit.raw.size(), hit.inComment, matcher);
    bool code = (kinds & HYPERGREP_IN_CODE) != 0;
    return (filter.commentsOn && (kinds & HYPERGREP_IN_COMMENT)) ||
           (filter.stringsOn && (kinds & HYPERGREP_IN_STRING)) || (filter.inactiveOn && !active && code) ||
           (filter.statementsOn && active && code);
}
