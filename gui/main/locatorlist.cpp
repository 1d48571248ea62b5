// The entity locator's list logic: matching, filtering, sorting state, the
// entity list file and the printout's pagination.
#include "gui/main/locatorlist.h"

#include "diagrams/lookup.h"
#include "foundation/filrepl.h"
#include "gui/main/engine.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

// ---- matching -----------------------------------------------------------------

namespace {

char foldAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// Whole-text wildcard match: '*' any run, '?' one character. Backtracks only
// to the last '*', so it runs in time proportional to the lengths' product
// at worst and linear in the usual case.
bool globMatch(const char* p, const char* s, bool fold)
{
    const char *star = nullptr, *resume = nullptr;
    while (*s) {
        if (*p == '*') {
            star = p++;
            resume = s;
        } else if (*p && (*p == '?' || (fold ? foldAscii(*p) == foldAscii(*s) : *p == *s))) {
            ++p;
            ++s;
        } else if (star) {
            p = star + 1;
            s = ++resume;
        } else {
            return false;
        }
    }
    while (*p == '*') ++p;
    return *p == '\0';
}

}  // namespace

LocatorMatcher::~LocatorMatcher() { Release(); }

void LocatorMatcher::Release()
{
    if (regexReady_) regfree(&regex_);
    regexReady_ = false;
    regex_ = re_pattern_buffer{};
}

bool LocatorMatcher::Compile(const std::string& pattern, int mode)
{
    Release();
    pattern_ = pattern;
    mode_ = mode;
    ok_ = true;
    if (mode != LOCMATCH_REGEX) return true;
    // The default syntax (every syntax bit clear): \( \) group, \| separates,
    // letter case significant.
    reg_syntax_t old = re_set_syntax(0);
    regex_.fastmap = nullptr;
    regex_.translate = nullptr;
    const char* error = re_compile_pattern(pattern.data(), pattern.size(), &regex_);
    re_set_syntax(old);
    regexReady_ = true;
    if (error) {
        Release();
        ok_ = false;
    } else {
        regex_.newline_anchor = 1;
    }
    return ok_;
}

bool LocatorMatcher::Test(const char* name) const
{
    if (!ok_) return false;
    const char* text = name ? name : "";
    if (mode_ != LOCMATCH_REGEX) return globMatch(pattern_.c_str(), text, mode_ == LOCMATCH_NOCASE);
    regoff_t len = regoff_t(strlen(text));
    regoff_t matched = re_match(const_cast<re_pattern_buffer*>(&regex_), text, len, 0, nullptr);
    return matched == len;
}

// ---- columns -------------------------------------------------------------------

const char* locatorColumnLabel(int id)
{
    static const char* const labels[] = {"Entity", "Kind", "Declared In", "File"};
    return id >= 0 && id < 4 ? labels[id] : "";
}

int LocatorColumns::Count() const { return 1 + (kind > 0) + (declaredIn > 0) + (file > 0); }

int LocatorColumns::IdAt(int position) const
{
    if (position == 0) return LOCCOL_ENTITY;
    if (position < 0) return -1;
    if (kind == position) return LOCCOL_KIND;
    if (declaredIn == position) return LOCCOL_DECLAREDIN;
    if (file == position) return LOCCOL_FILE;
    return -1;
}

int LocatorColumns::PositionOf(int id) const
{
    int p = -1;
    switch (id) {
    case LOCCOL_ENTITY: return 0;
    case LOCCOL_KIND: p = kind; break;
    case LOCCOL_DECLAREDIN: p = declaredIn; break;
    case LOCCOL_FILE: p = file; break;
    default: return -1;
    }
    return p > 0 ? p : -1;
}

bool LocatorColumns::Hide(int id)
{
    int* slot = id == LOCCOL_KIND ? &kind : id == LOCCOL_DECLAREDIN ? &declaredIn : id == LOCCOL_FILE ? &file : nullptr;
    if (!slot || *slot <= 0) return false;
    int gone = *slot;
    for (int* other : {&kind, &declaredIn, &file})
        if (*other > gone) --*other;
    *slot = -1;
    return true;
}

bool LocatorColumns::Show(int id)
{
    int* slot = id == LOCCOL_KIND ? &kind : id == LOCCOL_DECLAREDIN ? &declaredIn : id == LOCCOL_FILE ? &file : nullptr;
    if (!slot || *slot > 0) return false;
    *slot = Count();
    return true;
}

bool locatorPatternIsQualified(const std::string& pattern) { return pattern.find("::") != std::string::npos; }

int locatorSortMode(int id)
{
    switch (id) {
    case LOCCOL_KIND: return 3;
    case LOCCOL_FILE: return 2;
    case LOCCOL_DECLAREDIN: return 0;
    default: return 1;
    }
}

// ---- the list --------------------------------------------------------------------

const char* LocatorList::Text(unsigned row, int id) const
{
    int r = int(row);
    switch (id) {
    case LOCCOL_ENTITY: return engine::locatorRowName(r, fullNames);
    case LOCCOL_KIND: return engine::locatorRowKind(r);
    case LOCCOL_DECLAREDIN: return engine::locatorRowDeclaredIn(r, fullDeclaredNames);
    case LOCCOL_FILE: return engine::locatorRowFile(r, fullPaths);
    default: return nullptr;
    }
}

const char* LocatorList::TextAt(unsigned row, int position) const { return Text(row, columns.IdAt(position)); }

const char* LocatorList::TextInForm(unsigned row, int id, bool longForm) const
{
    int r = int(row);
    switch (id) {
    case LOCCOL_ENTITY: return engine::locatorRowName(r, longForm);
    case LOCCOL_KIND: return engine::locatorRowKind(r);
    case LOCCOL_DECLAREDIN: return engine::locatorRowDeclaredIn(r, longForm);
    case LOCCOL_FILE: return engine::locatorRowFile(r, longForm);
    default: return nullptr;
    }
}

namespace {

// The name style flag that a column follows; null for the Kind column.
const int* styleOf(const LocatorList& list, int id)
{
    switch (id) {
    case LOCCOL_ENTITY: return &list.fullNames;
    case LOCCOL_DECLAREDIN: return &list.fullDeclaredNames;
    case LOCCOL_FILE: return &list.fullPaths;
    default: return nullptr;
    }
}

}  // namespace

void LocatorList::SetSelectionFilter(int id, unsigned row)
{
    const char* shortText = TextInForm(row, id, false);
    const char* longText = TextInForm(row, id, true);
    filterShort = shortText ? shortText : "";
    filterLong = longText ? longText : "";
    filterActive = true;
    filterColumn = id;
    FollowNameStyle(id);
}

void LocatorList::FollowNameStyle(int id)
{
    if (!filterActive || filterColumn != id) return;
    const int* style = styleOf(*this, id);
    filterText = style && *style ? filterLong : filterShort;
}

void LocatorList::ShowAll(unsigned count)
{
    shown.resize(count);
    for (unsigned i = 0; i < count; ++i) shown[i] = i;
}

namespace {

// Whether a qualified pattern matches the name of an entity in scope: the
// full name, or (unless global) one of its tails after a "::" outside the
// parameter list. A class's long name already holds its namespaces.
bool locatorQualifiedMatch(const LocatorMatcher& matcher, const std::string& scope, const char* name, bool global)
{
    std::string own = name;
    size_t paren = own.find('(');
    bool whole = own.substr(0, paren).find("::") != std::string::npos;
    std::string full = whole || scope.empty() ? own : scope + "::" + own;
    if (full.compare(0, 2, "::") == 0) full.erase(0, 2);
    if (global) return matcher.Test(("::" + full).c_str());
    size_t end = full.find('(');
    for (size_t at = 0;;) {
        if (matcher.Test(full.c_str() + at)) return true;
        size_t next = full.find("::", at);
        if (next == std::string::npos || next >= end) return false;
        at = next + 2;
    }
}

}  // namespace

bool LocatorList::Filter(unsigned count, const std::string& pattern)
{
    shown.clear();
    // An operator function's name is matched as C++ writes it, whatever
    // blanks the list or the pattern holds ("Node::operator[]*" finds the
    // row "operator[ ]").
    bool operators = matchMode != LOCMATCH_REGEX && pattern.find("operator") != std::string::npos;
    LocatorMatcher matcher;
    bool ok = matcher.Compile(operators ? lookup_operatorName(pattern) : pattern, matchMode);
    if (!ok) return false;
    bool all = matchMode != LOCMATCH_REGEX && pattern.find_first_not_of('*') == std::string::npos && !pattern.empty();
    // A pattern that names a class or namespace ("Shape::draw*",
    // "app::Shape::paint") is matched against the entity's full name (its
    // namespaces and enclosing classes, "::" and the name the column shows)
    // and against each of its tails after a "::"; one that starts with "::"
    // against the whole full name only.
    bool qualified = locatorPatternIsQualified(pattern);
    bool global = qualified && pattern.compare(0, 2, "::") == 0;
    for (unsigned row = 0; row < count; ++row) {
        if (filterActive) {
            // A cell's text is taken literally: a name such as "operator*"
            // must not turn into a wildcard.
            const char* t = Text(row, filterColumn);
            if (filterText != (t ? t : "")) continue;
        }
        if (all) {
            shown.push_back(row);
            continue;
        }
        const char* name = Text(row, LOCCOL_ENTITY);
        std::string written;
        if (operators && name && strstr(name, "operator")) {
            written = lookup_operatorName(name);
            name = written.c_str();
        }
        if (qualified && name) {
            if (locatorQualifiedMatch(matcher, engine::locatorRowScope(int(row)), name, global)) shown.push_back(row);
            continue;
        }
        if (matcher.Test(name)) shown.push_back(row);
    }
    return true;
}

void LocatorList::Reverse() { std::reverse(shown.begin(), shown.end()); }

std::vector<size_t> LocatorList::TextWidths() const
{
    std::vector<size_t> widths(4, 0);
    int n = columns.Count();
    for (int pos = 0; pos < n && pos < 4; ++pos) {
        int id = columns.IdAt(pos);
        size_t longest = 0;
        bool any = false;
        for (unsigned row : shown) {
            const char* t = Text(row, id);
            if (t && *t) {
                any = true;
                longest = std::max(longest, strlen(t));
            }
        }
        if (any) widths[size_t(pos)] = std::max(longest, strlen(locatorColumnLabel(id))) + 2;
    }
    return widths;
}

std::string LocatorList::SelectionLine(const std::string& listBy, const std::string& set,
                                       const std::string& search) const
{
    std::string line = "Entity List [ " + listBy + ": " + set + "   Filtered by: " + search;
    if (filterActive) line += "," + std::string(locatorColumnLabel(filterColumn)) + ":" + filterText;
    return line + " ]";
}

namespace {

// Appends text padded with blanks to width (nothing is cut).
void padded(std::string& line, const char* text, size_t width)
{
    size_t start = line.size();
    if (text) line += text;
    size_t used = line.size() - start;
    if (used < width) line.append(width - used, ' ');
}

}  // namespace

int LocatorList::WriteEntityList(const std::string& path, const std::string& databaseName, const std::string& selection,
                                 std::string* error) const
{
    // The list replaces the file at the name whole, never through a link.
    FilreplFile* replacing = filreplBegin(path.c_str(), error);
    FILE* f = filreplStream(replacing);
    if (!f) {
        if (replacing && error) *error = strerror(errno);
        filreplDiscard(replacing);
        return 0;
    }
    std::vector<size_t> widths = TextWidths();
    int n = std::min(columns.Count(), 4);
    // One line of columns: each column padded to its width, the last as it is.
    auto columnsLine = [&](auto textOf) {
        std::string line;
        int last = 0;
        for (int pos = 1; pos < n; ++pos)
            if (widths[size_t(pos)]) last = pos;
        for (int pos = 0; pos < n; ++pos) {
            if (pos > 0 && !widths[size_t(pos)]) continue;
            if (pos == last)
                line += textOf(pos) ? textOf(pos) : "";
            else
                padded(line, textOf(pos), widths[size_t(pos)]);
        }
        return line + "\n";
    };
    bool ok = fprintf(f, "Database: %s \n%s\n\n", databaseName.c_str(), selection.c_str()) >= 0;
    ok = ok && fputs(columnsLine([&](int pos) { return locatorColumnLabel(columns.IdAt(pos)); }).c_str(), f) >= 0;
    size_t rule = 0;
    for (size_t w : widths) rule += w;
    ok = ok && fputs((std::string(rule, '-') + "\n").c_str(), f) >= 0;
    for (size_t i = 0; ok && i < shown.size(); ++i) {
        unsigned row = shown[i];
        ok = fputs(columnsLine([&](int pos) { return TextAt(row, pos); }).c_str(), f) >= 0;
    }
    ok = ok && fputs("\n", f) >= 0;
    if (!ok) {
        int saved = errno;
        filreplDiscard(replacing);
        if (error) *error = strerror(saved ? saved : EIO);
        return 0;
    }
    // A full disk often shows only when the buffer is flushed at the end.
    return filreplCommit(replacing, error) ? 1 : 0;
}

// ---- printing ----------------------------------------------------------------------

int locatorPrintLinesPerPage(bool header, bool footer) { return 80 - (header ? 3 : 0) - (footer ? 3 : 0); }

int locatorPrintPageCount(size_t rows, bool header, bool footer)
{
    size_t lines = size_t(locatorPrintLinesPerPage(header, footer));
    return int(rows / lines + (rows % lines ? 1 : 0));
}

std::string locatorDatabaseName(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
