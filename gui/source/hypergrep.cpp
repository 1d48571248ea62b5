// Hyper Grep's search engine.
#include "gui/source/hypergrep.h"

#include "gui/source/fsys.h"
#include "gui/source/sourcetoken.h"
#include "gui/source/textmatch.h"

#include <cctype>
#include <cstring>
#include <fstream>
#include <utility>

#include <sys/stat.h>

namespace {

bool isSearchDelimiter(unsigned char c)
{
    static const char delimiters[] = "(){}\t;:><\"'\n\r*/#.-+=,&![]|\\ ";
    return c != 0 && std::strchr(delimiters, c) != nullptr;
}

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

}  // namespace

std::vector<std::string> hypergrepSplitTokens(const std::string& text)
{
    std::vector<std::string> out;
    size_t i = 0, n = text.size();
    while (i < n) {
        if (isSearchDelimiter(static_cast<unsigned char>(text[i]))) {
            out.emplace_back(1, text[i]);
            ++i;
            continue;
        }
        size_t j = i;
        while (j < n && !isSearchDelimiter(static_cast<unsigned char>(text[j]))) ++j;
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
    std::vector<std::string> patterns = hypergrepSplitPatterns(request.patterns);
    std::vector<std::string> files;
    for (std::string& d : hypergrepGatherFolders(request, progress)) fsysListFiles(d, files, patterns);
    return files;
}

std::string hypergrepHitText(const std::string& file, unsigned long line, const std::string& raw, bool fullNames)
{
    std::string name = file;
    if (!fullNames) {
        size_t slash = file.rfind('/');
        if (slash != std::string::npos) name = file.substr(slash + 1);
    }
    std::string text = name + " (" + std::to_string(line) + "): " + raw;
    for (char& c : text)
        if (c == '\t') c = ' ';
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
    return sourceLineEndsInComment(text, length, startsInComment);
}

// ---- matcher ------------------------------------------------------------------

HyperGrepMatcher::HyperGrepMatcher() = default;
HyperGrepMatcher::~HyperGrepMatcher() = default;

bool HyperGrepMatcher::Compile(const HyperGrepRequest& request, std::string* error)
{
    tokens_.clear();
    regexPattern_.reset();
    regex_ = request.regularExpression;
    wholeWords_ = request.wholeWords;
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
    std::vector<std::string> parts = hypergrepSplitTokens(request.searchText);
    for (size_t i = 0; i < parts.size(); ++i) {
        std::unique_ptr<TextPattern> p(new TextPattern);
        p->CompileText(parts[i].c_str(), request.matchCase ? 0 : 1, tokenPosition(i, parts.size()),
                       request.wholeWords ? 1 : 0);
        tokens_.push_back(std::move(p));
    }
    return !tokens_.empty();
}

int HyperGrepMatcher::MatchLine(const char* text, size_t length) const
{
    if (regex_) {
        if (!regexPattern_) return 0;
        // One hit for each position at which a non-empty match begins; the
        // search skips the positions where none can start.
        int hits = 0;
        for (size_t pos = 0; pos <= length;) {
            long at = regexPattern_->SearchFrom(text, length, pos);
            if (at < 0) break;
            if (regexPattern_->MatchAt(text, length, size_t(at)) > 0) ++hits;
            pos = size_t(at) + 1;
        }
        return hits;
    }
    size_t n = tokens_.size();
    if (n == 0) return 0;
    size_t k = 0;  // search tokens matched so far
    size_t i = 0;
    int whole = wholeWords_ ? 1 : 0;
    while (i < length) {
        size_t j = i + 1;
        if (!isSearchDelimiter(static_cast<unsigned char>(text[i])))
            while (j < length && !isSearchDelimiter(static_cast<unsigned char>(text[j]))) ++j;
        if (tokens_[k]->Test(text + i, j - i, whole)) {
            if (++k == n) return 1;
        } else {
            // The token that broke a run is not tried again as the first.
            k = 0;
        }
        i = j;
    }
    return 0;
}

HyperGrepFileResult hypergrepSearchFile(const std::string& path, const HyperGrepMatcher& matcher,
                                        const std::function<bool(const HyperGrepHit&)>& onHit,
                                        const std::function<bool()>& every1000)
{
    // Only regular files: opening a FIFO or a device could block for ever.
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return HYPERGREP_FILE_UNREADABLE;
    std::ifstream in(path, std::ios::binary);
    if (!in) return HYPERGREP_FILE_UNREADABLE;
    HyperGrepHit hit;
    hit.file = path;
    bool inComment = false, stop = false;
    unsigned long lineNumber = 0;
    std::string line;
    // getline reads a whole line of any length, NUL bytes included.
    while (!stop && std::getline(in, line)) {
        ++lineNumber;
        size_t len = line.size();
        if (len > 0 && line[len - 1] == '\r') --len;
        int hits = matcher.MatchLine(line.data(), len);
        if (hits > 0) {
            hit.line = lineNumber;
            hit.raw.assign(line.data(), len);
            hit.inComment = inComment;
            for (int h = 0; h < hits && !stop; ++h) stop = !onHit(hit);
        }
        inComment = hypergrepCommentStateAfter(line.data(), len, inComment);
        if (!stop && lineNumber % 1000 == 0 && every1000) stop = !every1000();
    }
    return HYPERGREP_FILE_READ;
}

// ---- filter ----------------------------------------------------------------------

bool hypergrepHitShown(const HyperGrepHit& hit, const HyperGrepFilter& filter,
                       const std::function<bool(const std::string&, unsigned long)>& isActive)
{
    if (filter.statementsOn && filter.commentsOn && filter.stringsOn && filter.inactiveOn) return true;
    if (filter.searchText.empty()) return false;
    std::string line = filter.matchCase ? hit.raw : lowered(hit.raw);
    std::string text = filter.matchCase ? filter.searchText : lowered(filter.searchText);
    bool active = true;
    if (filter.statementsOn != filter.inactiveOn && isActive) active = isActive(hit.file, hit.line);
    SourceTokenLine tokens(nullptr, hit.raw.data(), hit.raw.size(), hit.inComment);
    for (size_t at = line.find(text); at != std::string::npos; at = line.find(text, at + 1)) {
        size_t column = at + 1, sum = 0;
        const SourceToken* t = tokens.firstToken;
        for (; t; t = t->next) {
            sum += t->text.size();
            if (sum >= column) break;
        }
        // Tokens that end before the occurrence: the rest of the line is code.
        bool comment = t && (t->kind == SourceTokenKind::Comment || t->inComment);
        bool literal = t && !comment && (t->kind == SourceTokenKind::Literal || t->inLiteral);
        bool code = !comment && !literal;
        if ((filter.commentsOn && comment) || (filter.stringsOn && literal) || (filter.inactiveOn && !active && code) ||
            (filter.statementsOn && active && code))
            return true;
    }
    return false;
}
