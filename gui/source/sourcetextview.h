// SourceTextView: the canvas that shows one source file with syntax colours,
// optional line numbers, inactive (preprocessor-skipped) lines on their own
// background, a marked line, the selection and the find highlight, with two
// scroll bars and a strip above the text naming the file. File Browsers,
// Hyper Grep windows, drawing windows and the class browser embed it.
//
// Only the visible lines (plus one) are tokenized and kept, and of a very
// long line only its first SOURCE_LINE_SHOWN bytes, with a mark saying how
// much more there is (find, selection and copy see what is shown); a scroll by
// fewer rows than the window holds tokenizes only the lines that came into
// view. Whether a line starts inside a block comment comes from one scan of
// the file that is made once, as far down as the view has been, so no paint
// and no scroll re-tokenizes the text above the window.
//
// Lines come from the main window's source file cache; the view holds them
// by a shared pointer, so they stay valid while it shows them. Owners call
// LayoutBars when their size changes, OpenFile and then GoToLine or
// ShowFromLine to show a file. The view releases its file in the cache when
// it shows another one or is cleared; the owner releases it (Release with
// the view's fileName) when it closes or replaces the view.
//
// Mouse: a press starts a selection and looks the word under the pointer up
// as an entity of the open database (the popup entity); a drag extends the
// selection (scrolling at the edges); a release after a press that armed the
// Sync makes the Sync-checked windows follow the entity. A right press opens
// the entity popup (its views, class browsing, View Source File, Hyper Grep,
// the user tools, Copy) or, for a word that is no entity, the generic popup.
// Each view keeps the entity and word of its own last popup, and its popup
// commands act on those.
#ifndef KENWISE_GUI_SOURCE_SOURCETEXTVIEW_H
#define KENWISE_GUI_SOURCE_SOURCETEXTVIEW_H

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <wx/font.h>
#include <wx/window.h>

#include "gui/main/engine.h"
#include "gui/main/sourcefilecache.h"
#include "gui/main/sourcetoken.h"

class SourceViewPanel;
class wxCheckBox;
class wxMenu;
class wxPanel;
class wxScrollBar;

// Menu ids of the popups.
enum {
    SOURCE_POPUP_VIEW_BASE = 1000,  // + view number
    SOURCE_POPUP_COPY = 3000,
    SOURCE_POPUP_TOOL_BASE = 3000,  // + tool number
    SOURCE_POPUP_VIEW_SOURCE = 8000,
    SOURCE_POPUP_HYPER_GREP = 8003,
    SOURCE_POPUP_BROWSE_CLASS = 8020,
    SOURCE_POPUP_BROWSE_PARENT = 8021,
};

class SourceTextView : public wxWindow {
public:
    SourceTextView(wxWindow* parent, int x, int y, int width, int height);
    ~SourceTextView() override;

    // Shows a file: found as given or through the main window's search
    // (LocateFile); a file that opens neither way gives the warning "Could not
    // Open File:%s" and leaves the view as it was. The file entity (for the
    // inactive lines) is the database's file of exactly that path, none when
    // the database has no such file. The view then shows from line 1; the
    // caller positions it. False when nothing could be opened. With
    // `failure`, nothing is asked (no warning, no search for the file): the
    // reason goes there and the view, emptied, shows it in its name line.
    bool OpenFile(const std::string& path, std::string* failure = nullptr);
    // Shows nothing.
    void Clear();
    // Places the strip and the bars for the client size and sets the ranges.
    void LayoutBars();
    // Shows line n (1-based) at the top; a top beyond the last page is kept on it.
    void ShowFromLine(long n);
    // Puts the line at about the middle of the window.
    void ScrollToLine(long line);
    void GoToLine(long line, bool mark);
    // Highlights the first token of the line equal to name.
    void SelectName(long line, const std::string& name);
    // Re-reads "SOURCEFILE" linenumbers and tabspace and the font size, and
    // rebuilds the visible lines with the palette's current colours.
    void ApplyPreferences();
    void RedrawAll();

    // ---- selection, copy, find -------------------------------------------
    wxString GetSelectedText();
    void CopySelection();
    void ClearSelection();
    // Forgets the magenta highlight of a Sync click and repaints.
    void ClearHighlightedToken();
    // 1 after a new search (the first match is highlighted when there is one),
    // 0 when text and file are those of the last search.
    int Search(const std::string& text);
    // The next (or previous) occurrence, wrapping around; 0 without a search.
    int FindNext(bool forward);

    // ---- popups --------------------------------------------------------------
    // The menus a right press shows, for the word at (line, token index); the
    // caller owns the menu. Built here so that tests can look at them.
    wxMenu* BuildEntityPopup(int viewCount, const std::vector<std::string>& texts, const std::vector<char>& enabled,
                             const std::vector<int>& views);
    wxMenu* BuildGenericPopup(bool tokenSelected);
    wxMenu* BuildStripPopup();
    // Runs an item of this view's last popup.
    void PopupCommand(int id);
    // The entity of this view's last press or popup, and its word.
    EntityHandle PopupEntity() const { return popupEntity_; }
    const std::string& PopupWord() const { return popupWord_; }

    // ---- state the owners and tests read -------------------------------------
    long TopLine() const { return topLine_; }
    long LineCount() const { return lines_ ? static_cast<long>(lines_->size()) : 0; }
    int VisibleRows() const { return visibleRows_; }
    int CharHeight() const { return charH_; }
    int CharWidth() const { return charW_; }
    int TextTop() const;
    int TextLeft() const;  // x of a line's first character with no horizontal scroll
    long MarkedLine() const { return markedLine_; }
    // The tokenized line of a row of the window, null beyond them.
    const SourceTokenLine* RowLine(int row) const;
    // The mark painted after a row's shown part when its line is longer
    // than a view keeps (sourceCutMark); empty for a line shown whole.
    wxString RowCutMark(int row) const;
    int RowCount() const { return static_cast<int>(rows_.size()); }
    // Lines tokenized since the file was opened.
    long TokenizedLines() const { return tokenized_; }
    bool LineNumbersOn() const { return lineNumbers_; }
    int TabSize() const { return tabSize_; }
    // The find highlight: line, first token (1-based), token count, offsets.
    long HighlightLine() const { return hLine_; }
    int HighlightToken() const { return hToken_; }
    int HighlightCount() const { return hCount_; }
    int HighlightStart() const { return hStart_; }
    int HighlightEnd() const { return hEnd_; }
    long ClickedLine() const { return clickedLine_; }
    int ClickedColumn() const { return clickedColumn_; }
    long SelectionStartLine() const { return selStartLine_; }
    long SelectionEndLine() const { return selEndLine_; }
    int SelectionStartColumn() const { return selStartCol_; }
    int SelectionEndColumn() const { return selEndCol_; }
    const std::vector<uint32_t>& MatchLines() const { return matchLines_; }
    bool IsLineActive(long line) const;
    // The bytes the view holds for its file: the text with its line index
    // (shared with the cache), the comment state of the lines scanned so far
    // and the find's match lines; a few bytes a line over the file's size.
    size_t StorageBytes() const;

    // Fields the owning windows read and set.
    std::string fileName;
    std::shared_ptr<const SourceLines> lines() const { return lines_; }
    EntityHandle fileEntity = -1;
    int widest = 0;
    int ownSync = 0;
    bool hasSyncBox = false;
    wxCheckBox* syncBox = nullptr;
    wxPanel* horizontalHolder = nullptr;
    wxScrollBar* verticalBar = nullptr;
    wxScrollBar* horizontalBar = nullptr;
    int matchCount = 0;
    int ignoreCase = 1;

private:
    struct Hit {
        int row = -1;
        long line = 0;
        SourceToken* token = nullptr;
        int index = -1;        // 1-based token index, -1 for none
        int columnBefore = 0;  // display column where the token starts
        int charIndex = 0;     // character under the pointer
        int charEnd = 0;       // just after it: where a drag ends
        int column = 0;        // display column just after the token (or line length)
    };

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    // The view entries of an entity's popup.
    struct PopupViews {
        int count = 0;
        std::vector<std::string> texts;
        std::vector<char> enabled;
        std::vector<int> views;
    };

    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnLeftDoubleClick(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnKey(wxKeyEvent& event);
    void OnVerticalScroll(wxScrollEvent& event);
    void OnHorizontalScroll(wxScrollEvent& event);
    void OnPopupMenu(wxCommandEvent& event);

    void ReadPreferences();
    void MakeFont();
    SourceTokenLine* Tokenize(long line);
    bool StartState(long line);
    void DropRows();
    // Forgets what belonged to the lines shown: comment states, the marked
    // line and the find state.
    void ForgetFileState();
    void PaintRow(wxDC& dc, int row);
    void TokenSelection(long line, int index, const SourceToken* t, bool* selected, int* start, int* end) const;
    Hit HitTest(int px, int py) const;
    // The hit under the pointer, and the clicked place set from it; false
    // (and any drag over) when the pointer is above or below the file's lines.
    bool PointedLine(const wxMouseEvent& event, Hit* h);
    // Looks the word under the pointer up as an entity at its place in this
    // file; it becomes the popup's word and, when found, the popup's entity
    // with its view entries. False when the generic popup serves instead: no
    // word there, or (right press on a selection) a selection of more than one
    // line or other than the word, or no entity at that place.
    bool LookUpPointedEntity(const Hit& h, bool rightPress, PopupViews* views, bool* tokenSelected);
    wxString LineText(long line) const;
    void SetBarPosition(long top);
    void ShowPopup(wxMenu* menu, int x, int y);
    bool FindInTokens(const SourceTokenLine& line, int startIndex, const std::string& text, bool forward);
    void AppendTools(wxMenu* menu, bool genericPopup, bool stripPopup);
    // The highlight and the selection become one whole token of a line.
    void HighlightWholeToken(long line, int index, int column, int length);

    SourceViewPanel* panel_ = nullptr;
    std::shared_ptr<const SourceLines> lines_;
    std::deque<std::unique_ptr<SourceTokenLine>> rows_;
    std::vector<bool> endsInComment_;  // line i + 1 ends inside a block comment
    long tokenized_ = 0;
    long topLine_ = 1;
    long markedLine_ = -1;
    int visibleRows_ = 1;
    int visibleColumns_ = 1;
    int charH_ = 12, charW_ = 7;
    bool monospaceRuns_ = false;  // runs of characters land on whole columns
    int barThickness_ = 16;
    int stripHeight_ = 20;
    double hOffset_ = 0;
    bool lineNumbers_ = true;
    int tabSize_ = 2;
    wxFont font_;

    // Selection: lines 1-based (-1 none), token indexes 1-based (-1 none),
    // characters within the end tokens, display columns from the line start.
    long selStartLine_ = -1, selEndLine_ = -1;
    int selStartToken_ = -1, selEndToken_ = -1;
    int selStartChar_ = 0, selEndChar_ = 0;
    int selStartCol_ = 0, selEndCol_ = 0;
    // Find or name highlight, and the magenta token of a Sync click.
    long hLine_ = -1;
    int hToken_ = -1, hCount_ = 0, hStart_ = 0, hEnd_ = 0;
    long syncTokenLine_ = -1;
    int syncTokenIndex_ = -1;
    // Find state.
    std::string searchText_, searchFile_;
    int searchIgnoreCase_ = 1;
    std::vector<uint32_t> matchLines_;
    int currentMatch_ = -1;

    long clickedLine_ = 0;
    int clickedColumn_ = 0;
    int dragRowTop_ = -1;
    int syncDisarmed_ = 1;
    bool dragging_ = false;
    wxString selectedText_;
    // The entity and word of the last press or popup; the word is unset when
    // the popup offers a plain Hyper Grep search.
    EntityHandle popupEntity_ = 0;
    std::string popupWord_;
    bool popupWordSet_ = false;
};

// The source file cache views use: the main window's, or one of the
// process's own (capacity 25) when there is no main window.
SourceFileCache* sourceViewCache();

#endif
