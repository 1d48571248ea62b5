// LocatorList: what the entity locator decides without a window. It holds
// the shown rows (positions into the engine's locator index, engine.h), the
// column layout, the name styles, the sort state and the selection filter,
// and runs the text filter, the sort, the entity list file and the printout's
// pagination. The panel and its grid only show it; tests drive it directly.
#ifndef KENWISE_GUI_MAIN_LOCATORLIST_H
#define KENWISE_GUI_MAIN_LOCATORLIST_H

#include <regex.h>

#include <string>
#include <vector>

// Column identities; the grid shows them at positions (0 is always the
// entity column).
enum LocatorColumnId { LOCCOL_ENTITY = 0, LOCCOL_KIND = 1, LOCCOL_DECLAREDIN = 2, LOCCOL_FILE = 3 };

// Search option of the match-mode choice.
enum LocatorMatchMode { LOCMATCH_CASE = 0, LOCMATCH_NOCASE = 1, LOCMATCH_REGEX = 2 };

// Label of a column identity: "Entity", "Kind", "Declared In", "File".
const char* locatorColumnLabel(int id);

// A compiled search pattern. Literal modes: '*' stands for any text, '?' for
// one character, everything else for itself (letter case ignored in No
// Case); Regex: GNU regex default syntax, letter case significant. A name
// matches only when the pattern covers all of it; a missing name (an entity
// without a declaring entity or file) matches only a pattern that matches
// the empty text.
class LocatorMatcher {
public:
    LocatorMatcher() = default;
    ~LocatorMatcher();
    LocatorMatcher(const LocatorMatcher&) = delete;
    LocatorMatcher& operator=(const LocatorMatcher&) = delete;
    // False when a regular expression does not compile; the matcher then
    // matches nothing.
    bool Compile(const std::string& pattern, int mode);
    bool Test(const char* name) const;

private:
    void Release();
    std::string pattern_;
    int mode_ = LOCMATCH_CASE;
    bool ok_ = false;
    bool regexReady_ = false;
    re_pattern_buffer regex_{};
};

// Column positions of Kind, Declared In and File; 0 or less means hidden.
struct LocatorColumns {
    int kind = 1, declaredIn = 2, file = 3;

    // Number of grid columns (the entity column and the shown ones).
    int Count() const;
    // The identity at a grid position; -1 for none.
    int IdAt(int position) const;
    // The position of an identity; -1 when hidden.
    int PositionOf(int id) const;
    // Hides a shown column: the columns right of it move one left. Answers
    // whether it was shown.
    bool Hide(int id);
    // Shows a hidden column as the rightmost one. Answers whether it was hidden.
    bool Show(int id);
};

// Whether a search pattern holds "::": it then matches a member by its full
// name, the classes that enclose it first ("Outer::Inner::name", with the
// name in the style the entity column shows), and an entity outside any
// class by its name alone.
bool locatorPatternIsQualified(const std::string& pattern);

// The index sort mode that sorting by a column identity asks for: entity 1,
// kind 3, file 2, declared in 0.
int locatorSortMode(int id);

class LocatorList {
public:
    // Name styles: full paths of files, long entity names, long names of
    // the declaring entities.
    int fullPaths = 0, fullNames = 0, fullDeclaredNames = 0;
    LocatorColumns columns;
    int matchMode = LOCMATCH_CASE;
    // Rows shown, in display order: positions into the locator index.
    std::vector<unsigned> shown;
    // The selection filter: while active, only the index rows whose text in
    // the filter column (an identity) equals the filter text are searched.
    bool filterActive = false;
    int filterColumn = LOCCOL_ENTITY;
    std::string filterText;
    // The filter cell's text in short and in long form (file name and full
    // path, name and long name); filterText is the one the column shows.
    std::string filterShort, filterLong;
    // The grid position the list is sorted by and its direction.
    int sortColumn = 0;
    bool ascending = true;

    // The text of an index row in a column identity, in the name styles;
    // null for none.
    const char* Text(unsigned row, int id) const;
    // The same by grid position.
    const char* TextAt(unsigned row, int position) const;
    // The text of a row in a column identity in short or long form, whatever
    // the name styles.
    const char* TextInForm(unsigned row, int id, bool longForm) const;

    // Starts a selection filter on the cell of an index row: both forms of
    // its text are kept and the column's current style picks the active one.
    void SetSelectionFilter(int id, unsigned row);
    // After a name style changed: a selection filter on that column takes
    // the text in the column's new form.
    void FollowNameStyle(int id);

    // Shows every row of an index of count rows.
    void ShowAll(unsigned count);
    // Filters the index (count rows, in index order) with the search
    // pattern (on full names when it holds "::", locatorPatternIsQualified),
    // within the selection filter's rows while one is active. The
    // selection filter's rows are found afresh from the index at every run,
    // so a run after the index was rebuilt (a sort, a new set) never uses
    // stale positions. False when the pattern does not compile (nothing is
    // shown then).
    bool Filter(unsigned count, const std::string& pattern);
    // Reverses the shown rows in place.
    void Reverse();

    // Column widths for the entity list file: per grid position 0..3 the
    // longest text among the shown rows, or the label when longer, plus 2; 0
    // for a position without any text (not written).
    std::vector<size_t> TextWidths() const;
    // Writes the list as text: the database, the list's selection, the
    // labels, a rule and one line per shown row. 1 when every write and the
    // close succeeded, 0 otherwise (*error then says why).
    int WriteEntityList(const std::string& path, const std::string& databaseName, const std::string& selection,
                        std::string* error = nullptr) const;
    // "Entity List [ listBy: set   Filtered by: search ,label:text ]".
    std::string SelectionLine(const std::string& listBy, const std::string& set, const std::string& search) const;
};

// Lines of list per printed page: 80, 3 fewer with a header banner and 3
// fewer again with a footer banner.
int locatorPrintLinesPerPage(bool header, bool footer);
// Pages for rows: rows / lines per page, one more for a remainder; 0 for none.
int locatorPrintPageCount(size_t rows, bool header, bool footer);
// The file name part of a database path (after the last "/").
std::string locatorDatabaseName(const std::string& path);

#endif
