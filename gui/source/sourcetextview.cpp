/*
 * Shows one source file as coloured tokens and handles its scrolling, selection, popups and find.
 * The lines are shared with the file cache; just the rows in sight are tokenized, into rows_,
 * whose front is line topLine_. Vertical moves go through ShowFromLine, and painting draws what
 * rows_ holds. Selected text has two forms: a token range set by dragging, and the highlight set
 * by find, SelectName or a popup. Copying uses neither, but the line and display column pairs kept
 * beside them. Lines and tokens count from 1, columns and characters from 0.
 */
#include "gui/guipch.h"

#include "gui/main/guiplatform.h"
#include "gui/source/sourcetextview.h"

#include "gui/main/framelist.h"
#include "gui/main/mainframe.h"
#include "gui/main/mainlogic.h"
#include "gui/main/popupmenu.h"
#include "gui/main/prompt.h"
#include "gui/main/settingsfile.h"
#include "gui/main/colourpalette.h"
#include "gui/main/sourcefilecache.h"
#include "gui/main/windowservices.h"
#include "gui/source/hypergrep.h"
#include "gui/source/sourcetool.h"
#include "gui/source/sourceviewpanel.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>

namespace {

// Menus read an ampersand as the mark of a shortcut letter, so text taken from source code or from
// the settings is escaped before it becomes a label.
wxString menuLabel(const wxString& text) { return wxString::FromUTF8(EscapeMenuLabel(std::string(text.utf8_str()))); }

// Five places for the number, a colon and a blank make 7. TextLeft reserves this many columns, and
// LayoutBars adds them to the horizontal range.
const int kLineNumberColumns = 7;  // "%5ld: "

SettingsFile* settings() { return theMainFrame ? theMainFrame->Settings() : nullptr; }

// Returns a reference, so the fallback is a static: a missing palette or an invalid entry gives
// black without a dangling result.
const wxColour& paletteColour(int n)
{
    static wxColour black(0, 0, 0);
    const wxColour* c = colourPalette ? colourPalette->Colour(n) : nullptr;
    return c && c->IsOk() ? *c : black;
}

wxColour backgroundColour()
{
    const wxColour* c = colourPalette ? colourPalette->Colour(ColourPalette::BACKGROUND) : nullptr;
    return c && c->IsOk() ? *c : *wxWHITE;
}

wxColour inactiveColour()
{
    const wxColour* c = colourPalette ? colourPalette->Colour(ColourPalette::INACTIVE_BACKGROUND) : nullptr;
    return c && c->IsOk() ? *c : wxColour(255, 240, 240);
}

std::string lower(std::string s)
{
    // The cast matters: tolower is undefined for negative values, which bytes above 127 are where
    // char is signed.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Replaces tab tokens by the blanks that reach the next tab stop, counting
// the characters shown before them.
void expandTabs(SourceTokenLine* line, int tabSize)
{
    if (tabSize < 1) tabSize = 1;
    int c = 0;
    for (SourceToken* t = line->firstToken; t; t = t->next) {
        if (!t->text.empty() && t->text[0] == '\t') {
            // With tab size 4 and two characters before the tab, c is 2 and the tab becomes 2
            // blanks, reaching column 4. At a tab stop it becomes a full 4. Both text and shown
            // are changed, so that comparisons and drawing see the same columns.
            int n = tabSize - (c % tabSize);
            t->text = std::string(static_cast<size_t>(n), ' ') + t->text.substr(1);
            t->shown = wxString(static_cast<size_t>(n), ' ') + t->shown.Mid(1);
        }
        c += t->Length();
    }
}

}  // namespace

// The main window's cache is shared between views. Without a main window one static cache serves
// instead, created at the first call and kept until the program ends.
SourceFileCache* sourceViewCache()
{
    if (theMainFrame && theMainFrame->fileCache) return theMainFrame->fileCache;
    static SourceFileCache own(25);
    return &own;
}

SourceTextView::SourceTextView(wxWindow* parent, int x, int y, int width, int height)
    : wxWindow(parent, wxID_ANY, wxPoint(x, y), wxSize(width, height),
               wxBORDER_SIMPLE | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE, "canvas")
{
    // Required by the buffered paint DC; OnPaint fills the background itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // An empty list rather than a null pointer, so layout and painting work before a file has been
    // opened.
    lines_ = std::make_shared<const SourceLines>();
    // Preferences and font come before the layout: LayoutBars divides by charW_ and charH_, which
    // MakeFont sets to at least 1, and uses the strip height and bar thickness worked out below.
    ReadPreferences();
    MakeFont();
    panel_ = new SourceViewPanel(this);
    stripHeight_ = panel_->StripHeight();
    verticalBar = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL, wxDefaultValidator,
                                  "scrollBar");
    horizontalHolder = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel");
    horizontalHolder->SetFont(wxFontInfo(10).Family(wxFONTFAMILY_ROMAN));
    horizontalBar = new wxScrollBar(horizontalHolder, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL,
                                    wxDefaultValidator, "scrollBar");
    int textH = horizontalHolder->GetCharHeight();
    // The thickest of three needs: a line of text in the holder, the vertical bar's natural width
    // and the horizontal bar's natural height. Both bars then share one thickness.
    barThickness_ = std::max({textH + 5, verticalBar->GetBestSize().x + 2, horizontalBar->GetBestSize().y + 2});
    Bind(wxEVT_PAINT, &SourceTextView::OnPaint, this);
    Bind(wxEVT_SIZE, &SourceTextView::OnSize, this);
    Bind(wxEVT_LEFT_DOWN, &SourceTextView::OnLeftDown, this);
    Bind(wxEVT_MOTION, &SourceTextView::OnMotion, this);
    Bind(wxEVT_LEFT_UP, &SourceTextView::OnLeftUp, this);
    Bind(wxEVT_LEFT_DCLICK, &SourceTextView::OnLeftDoubleClick, this);
    Bind(wxEVT_RIGHT_DOWN, &SourceTextView::OnRightDown, this);
    Bind(wxEVT_KEY_DOWN, &SourceTextView::OnKey, this);
    Bind(wxEVT_MENU, &SourceTextView::OnPopupMenu, this);
    // The wheel scrolls the text as in other GTK programs: up and down, with
    // Shift (or a sideways wheel) left and right, the toolkit's line count
    // per notch; the bars follow as if they had been moved.
    Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& e) {
        if (e.GetWheelDelta() == 0) return;
        bool sideways = e.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL;
        // A positive rotation means up, hence the minus: two notches up at 3 lines each give -6.
        // For a sideways wheel positive means right, so the sign is turned back below.
        int steps = -(e.GetWheelRotation() / e.GetWheelDelta()) * std::max(1, e.GetLinesPerAction());
        if (sideways) steps = -steps;
        wxScrollBar* bar = sideways || e.ShiftDown() ? horizontalBar : verticalBar;
        int top = std::max(0, bar->GetRange() - bar->GetThumbSize());
        int position = std::min(top, std::max(0, bar->GetThumbPosition() + steps));
        if (position == bar->GetThumbPosition()) return;
        // Setting the thumb from code sends no scroll event, so the text has to be moved
        // explicitly below.
        bar->SetThumbPosition(position);
        if (bar == verticalBar) {
            ShowFromLine(position + 1);
        } else {
            hOffset_ = static_cast<double>(position) * charW_;
            Refresh(false);
        }
    });
    for (const auto& t :
         {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP,
          wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED}) {
        verticalBar->Bind(t, &SourceTextView::OnVerticalScroll, this);
        horizontalBar->Bind(t, &SourceTextView::OnHorizontalScroll, this);
    }
    LayoutBars();
}

SourceTextView::~SourceTextView()
{
    // The owner releases the file in the cache; the lines stay valid through
    // the shared pointer until this view lets go of them.
    rows_.clear();
}

void SourceTextView::ReadPreferences()
{
    // These starting values hold when there is no settings file to read.
    int numbers = 1, tab = 2;
    if (SettingsFile* s = settings()) {
        s->ReadInt("SOURCEFILE", "linenumbers", &numbers);
        s->ReadInt("SOURCEFILE", "tabspace", &tab);
    }
    lineNumbers_ = numbers != 0;
    // The preference is not checked where it is entered: keep it sane here.
    tabSize_ = std::min(std::max(tab, 1), 64);
}

void SourceTextView::MakeFont()
{
    int size = theMainFrame ? theMainFrame->SourceFontSize() : 10;
    // A size outside 4 to 72 is replaced by 10 rather than clamped to the nearer limit.
    if (size < 4 || size > 72) size = 10;
    font_ = wxFont(wxFontInfo(size).Family(wxFONTFAMILY_TELETYPE));
    SetFont(font_);
    wxClientDC dc(this);
    dc.SetFont(font_);
    wxCoord w = 0, h = 0;
    dc.GetTextExtent("0", &w, &h);
    charW_ = std::max<wxCoord>(1, w);
    charH_ = std::max<wxCoord>(1, h);
    wxCoord w100 = 0;
    dc.GetTextExtent(wxString(100, '0'), &w100, nullptr);
    // A single character's width is a rounded number. If the real advance were 8.4 pixels, 100
    // zeros would measure 840 and not 800, and long texts would drift off their columns. PaintRow
    // then draws token by token instead of joining and cutting texts.
    monospaceRuns_ = w100 == 100 * charW_;
}

int SourceTextView::TextTop() const { return stripHeight_ + 2; }

int SourceTextView::TextLeft() const { return lineNumbers_ ? 10 + kLineNumberColumns * charW_ : 10; }

// Places the strip on top, the vertical bar at the right and the holder of the horizontal bar at
// the bottom, then derives the visible rows and columns and the bar ranges. It must run again
// after a change of window size, font, line count or widest line, as the scrolling code relies on
// these values.
void SourceTextView::LayoutBars()
{
    wxSize sz = GetClientSize();
    int W = sz.x, H = sz.y, B = barThickness_, S = stripHeight_;
    panel_->SetSize(0, 0, std::max(1, W), S);
    verticalBar->SetSize(W - B - 1, S, B, std::max(1, H - 1 - S - B));
    horizontalHolder->SetSize(0, H - B - 1, std::max(1, W - B - 1), B);
    // Leaves 70 pixels free at the left of the horizontal bar for the "Sync" box when there is
    // one.
    int L = hasSyncBox ? 70 : 0;
    horizontalBar->SetSize(L, 0, std::max(1, W - B - 2 - L), B - 1);
    // With H 400, strip and bar 20 each and rows of 16 pixels, X is 400 - 20 - 20 - 1 - 8 = 351.
    // That is 22 rows rounded up, less one: 21. The floor of 1 keeps a tiny window scrollable.
    int X = H - S - B - 1 - charH_ / 2;
    visibleRows_ = std::max(1, (X + charH_ - 1) / charH_ - 1);
    visibleColumns_ = std::max(1, (W - B - 3) / charW_);
    long count = LineCount();
    if (widest == 0 && count == 0) {
        verticalBar->SetScrollbar(0, 1, 1, 1);
        horizontalBar->SetScrollbar(0, 1, 1, 1);
        return;
    }
    // The thumb is no longer than the range, so a file shorter than the window gives a bar that
    // cannot move. An empty file counts as one line.
    int rows = static_cast<int>(std::min<long>(visibleRows_, std::max<long>(count, 1)));
    int pos = static_cast<int>(std::max<long>(0, topLine_ - 1));
    verticalBar->SetScrollbar(pos, rows, static_cast<int>(std::max<long>(count, 1)), rows);
    // The line number column takes up window width too, so it counts as part of the horizontal
    // range.
    int columns = widest + (lineNumbers_ ? kLineNumberColumns : 0);
    int cview = std::min(visibleColumns_, std::max(columns, 1));
    horizontalBar->SetScrollbar(horizontalBar->GetThumbPosition(), cview, std::max(columns, 1), cview);
}

void SourceTextView::OnSize(wxSizeEvent& event)
{
    LayoutBars();
    // A taller window may need more token rows: rebuild in place.
    if (static_cast<long>(rows_.size()) < std::min<long>(visibleRows_ + 1, LineCount() - topLine_ + 1))
        ShowFromLine(topLine_);
    Refresh(false);
    event.Skip();
}

bool SourceTextView::StartState(long line)
{
    if (line < 1 || line > LineCount()) return false;
    // Extend the per-line states as far as asked, once per file: line i + 1
    // starts where line i ends.
    while (static_cast<long>(endsInComment_.size()) < line - 1) {
        size_t i = endsInComment_.size();
        bool start = i > 0 && endsInComment_[i - 1];
        std::string_view text = (*lines_)[i];
        endsInComment_.push_back(sourceLineEndsInComment(text.data(), text.size(), start));
    }
    return line > 1 && endsInComment_[static_cast<size_t>(line - 2)];
}

// Gives a new token line that the caller owns; ShowFromLine puts it straight into rows_. The line
// must lie between 1 and LineCount, which is not checked here.
SourceTokenLine* SourceTextView::Tokenize(long line)
{
    std::string_view text = (*lines_)[line - 1];
    // The view keeps every line's end state itself (StartState).
    auto* l = new SourceTokenLine(nullptr, text.data(), text.size(), StartState(line), tabSize_, false);
    expandTabs(l, tabSize_);
    ++tokenized_;
    return l;
}

// The magenta mark of a synchronised entity goes with the rows; the selection and the find
// highlight stay.
void SourceTextView::DropRows()
{
    rows_.clear();
    syncTokenLine_ = -1;
    syncTokenIndex_ = -1;
}

// Brings line n to the top, or the nearest line that still fills the window, and makes rows_
// match. When the old and new windows overlap, the shared rows are kept and just the new lines are
// tokenized. Asking for the present top line rebuilds the rows in full, which OnSize and
// ApplyPreferences rely on.
void SourceTextView::ShowFromLine(long n)
{
    if (n < 1) return;
    long count = LineCount();
    long lastTop = std::max<long>(1, count - visibleRows_ + 1);
    if (n > lastTop) n = lastTop;
    long delta = n - topLine_;
    // One row beyond the visible ones, for the row the bottom edge cuts, but no more than the file
    // has left from n on.
    long want = std::min<long>(visibleRows_ + 1, std::max<long>(0, count - n + 1));
    if (rows_.empty() || delta == 0 || std::labs(delta) >= visibleRows_) {
        DropRows();
        topLine_ = n;
        for (long i = 0; i < want; ++i) rows_.emplace_back(Tokenize(n + i));
    } else if (delta > 0) {
        // Moving down by 3 drops the first 3 rows; the lines missing at the end follow from n plus
        // the number of rows still held.
        for (long i = 0; i < delta && !rows_.empty(); ++i) rows_.pop_front();
        topLine_ = n;
        while (static_cast<long>(rows_.size()) > want) rows_.pop_back();
        while (static_cast<long>(rows_.size()) < want)
            rows_.emplace_back(Tokenize(n + static_cast<long>(rows_.size())));
    } else {
        topLine_ = n;
        for (long i = -delta; i >= 1; --i) rows_.emplace_front(Tokenize(n + i - 1));
        while (static_cast<long>(rows_.size()) > want) rows_.pop_back();
    }
    // The bar follows last, so that moves by key, drag or find show there as well.
    SetBarPosition(topLine_);
    Refresh(false);
}

void SourceTextView::SetBarPosition(long top)
{
    if (verticalBar->GetThumbPosition() != top - 1) verticalBar->SetThumbPosition(static_cast<int>(top - 1));
}

void SourceTextView::ScrollToLine(long line)
{
    int H = GetClientSize().y;
    long top = line - ((H - charH_ / 2 - 15) / charH_) / 2;
    if (top < 1) top = 1;
    // The range is refreshed before the thumb is set, and the position is then read back from the
    // bar, so that a top line outside the range is corrected by the bar's own limits.
    LayoutBars();
    verticalBar->SetThumbPosition(static_cast<int>(top - 1));
    ShowFromLine(verticalBar->GetThumbPosition() + 1);
}

// Without mark an earlier mark stays where it was; FindNext uses this to scroll without moving the
// triangle.
void SourceTextView::GoToLine(long line, bool mark)
{
    ScrollToLine(line);
    if (mark) {
        markedLine_ = line;
        Refresh(false);
    }
}

// Null for a row that is not loaded. The result belongs to rows_ and is gone once that row scrolls
// out or the rows are dropped.
const SourceTokenLine* SourceTextView::RowLine(int row) const
{
    return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[row].get() : nullptr;
}

size_t SourceTextView::StorageBytes() const
{
    // The comment states are a vector<bool>, counted here as one bit a line and rounded up to
    // whole bytes.
    return (lines_ ? lines_->StorageBytes() : 0) + (endsInComment_.capacity() + 7) / 8 +
           matchLines_.capacity() * sizeof(uint32_t);
}

// A file the database does not hold has no inactive regions to ask for, so its lines count as
// active.
bool SourceTextView::IsLineActive(long line) const { return fileEntity < 1 || engine::lineActive(fileEntity, line); }

bool SourceTextView::OpenFile(const std::string& path, std::string* failure)
{
    DropRows();
    ClearSelection();
    hToken_ = -1;
    hLine_ = -1;
    bool reload = fileName.empty() || fileName != path;
    std::string opened = path;
    // Only a regular file within the size limit is shown: a FIFO, device or
    // folder at the name (or a link to one) is refused without being opened
    // for long or read, and the message says why.
    std::string why;
    if (!sourceFileReadable(path, &why)) {
        std::string found, other;
        // A caller that takes the reason asks nobody anything, not even
        // where the file went.
        bool located = !failure && theMainFrame && theMainFrame->LocateFile(path, &found) && !found.empty() &&
                       sourceFileReadable(found, &other);
        if (!located) {
            // A file that is not there needs no reason; one that is there
            // but cannot be shown says what it is.
            struct stat st;
            wxString message = wxString::Format("Could not Open File:%s", guiString(path));
            // lstat looks at the name itself, so a link whose target is missing still counts as
            // being there and gets its reason. A reason that starts with "is " is made a sentence
            // with "It" in front.
            if (lstat(path.c_str(), &st) == 0)
                message += "\n" + guiString(why.compare(0, 3, "is ") == 0 ? "It " + why + "." : why + ".");
            if (failure) {
                message.Replace("\n", " ");
                *failure = std::string(message.utf8_str());
                // Clear empties the strip's text, so the reason is put there afterwards.
                Clear();
                panel_->SetFileName(*failure);
                return false;
            }
            promptMessage(message, "Warning", wxOK | wxICON_EXCLAMATION, this);
            // The rows were dropped at the start, so the file that stays on view needs them built
            // again.
            if (!fileName.empty() && !lines_->empty()) ShowFromLine(topLine_);
            return false;
        }
        opened = found;
        // The located file may be the very one on view, which then needs no reloading.
        reload = fileName != opened;
    }
    // Strip and entity are set even when the lines are not reloaded; the rows built below ask the
    // entity for inactive lines when painted.
    panel_->SetFileName(opened);
    fileEntity = engine::rememberFilePath(opened);
    if (reload) {
        SourceFileCache* cache = sourceViewCache();
        int w = 0;
        auto newLines = cache->Get(opened, &w);
        // Release the previous file only now that the new one is there.
        if (!fileName.empty()) cache->Release(fileName.c_str());
        lines_ = newLines;
        fileName = opened;
        widest = w;
        tokenized_ = 0;
        ForgetFileState();
    }
    topLine_ = 1;
    LayoutBars();
    ShowFromLine(1);
    return true;
}

void SourceTextView::ForgetFileState()
{
    // Swapping with an empty vector gives the memory back, which clear() alone need not do.
    std::vector<bool>().swap(endsInComment_);
    markedLine_ = -1;
    // The find state belonged to the old lines.
    searchFile_.clear();
    std::vector<uint32_t>().swap(matchLines_);
    currentMatch_ = -1;
    matchCount = 0;
}

void SourceTextView::Clear()
{
    // The release needs the name, so it comes before the name is cleared.
    if (!fileName.empty()) sourceViewCache()->Release(fileName.c_str());
    fileName.clear();
    lines_ = std::make_shared<const SourceLines>();
    ForgetFileState();
    widest = 0;
    fileEntity = -1;
    DropRows();
    ClearSelection();
    hToken_ = -1;
    topLine_ = 1;
    LayoutBars();
    panel_->SetFileName("");
    RedrawAll();
}

void SourceTextView::ApplyPreferences()
{
    ReadPreferences();
    // A new tab size changes the widest line and with it the scroll range.
    if (SourceFileCache* cache = sourceViewCache()) {
        // A file that is no longer in the cache has no slot and keeps the width it was opened
        // with.
        int slot = fileName.empty() ? -1 : cache->SlotOf(fileName);
        if (slot >= 0) widest = cache->Width(slot);
    }
    MakeFont();
    LayoutBars();
    // Tabs are already expanded inside the token rows, so a new tab size shows only after the rows
    // have been built again.
    DropRows();
    ShowFromLine(topLine_);
}

void SourceTextView::RedrawAll() { Refresh(false); }

// ---- painting ----------------------------------------------------------------

void SourceTextView::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    wxSize sz = GetClientSize();
    dc.SetBackground(wxBrush(backgroundColour()));
    dc.SetPen(wxPen(backgroundColour()));
    dc.SetBrush(wxBrush(backgroundColour()));
    dc.DrawRectangle(0, 0, sz.x, sz.y);
    dc.SetFont(font_);
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    wxRegionIterator it(GetUpdateRegion());
    int top = TextTop();
    int lastRow = -1, firstRow = static_cast<int>(rows_.size());
    for (; it; ++it) {
        wxRect r = it.GetRect();
        // Turns a damaged rectangle into rows, rounding the end up. With rows of 16 pixels from y
        // = 22, a rectangle at y 54 with height 32 gives rows 2 to 4. Several rectangles are
        // joined into one span, so rows between them are painted as well.
        int a = std::max(0, (r.y - top) / charH_);
        int b = (r.y + r.height - top + charH_ - 1) / charH_;
        firstRow = std::min(firstRow, a);
        lastRow = std::max(lastRow, b);
    }
    // Never more rows than the window holds, whatever the update region says.
    lastRow = std::min(lastRow, static_cast<int>(rows_.size()) - 1);
    // A row cut by the bottom edge stays above the scroll bar's strip: the
    // "Sync" box there has no background of its own to hide it.
    dc.SetClippingRegion(0, top, std::max(1, sz.x - barThickness_ - 1), std::max(1, sz.y - barThickness_ - 1 - top));
    for (int row = std::max(0, firstRow); row <= lastRow; ++row) PaintRow(dc, row);
    dc.DestroyClippingRegion();
}

// Finds which characters of token index are selected, as a range from start up to but not
// including end. The dragged range is tried first; the highlight of a find or a chosen name comes
// second and replaces its answer. PaintRow uses the result for colouring, LookUpPointedEntity to
// see whether a press fell on the selection.
void SourceTextView::TokenSelection(long line, int index, const SourceToken* t, bool* selected, int* start,
                                    int* end) const
{
    int len = t->Length();
    *selected = false;
    *start = 0;
    *end = 0;
    if (selStartLine_ >= 1 && selStartToken_ >= 0 && selEndToken_ >= 0) {
        long pl = selStartLine_, ql = selEndLine_;
        int pi = selStartToken_, qi = selEndToken_, pc = selStartChar_, qc = selEndChar_;
        // A drag may run upward or leftward. Ordering the two ends by line, then token, then
        // character lets the tests below assume that p comes first.
        if (ql < pl || (ql == pl && qi < pi) || (ql == pl && qi == pi && qc < pc)) {
            std::swap(pl, ql);
            std::swap(pi, qi);
            std::swap(pc, qc);
        }
        auto before = [](long l1, int i1, long l2, int i2) { return l1 < l2 || (l1 == l2 && i1 < i2); };
        bool isP = line == pl && index == pi, isQ = line == ql && index == qi;
        if (isP && isQ) {
            // Equal characters in one token are what a plain click leaves: an empty selection.
            if (pc != qc) {
                *selected = true;
                *start = std::min(pc, qc);
                *end = std::max(pc, qc);
            }
        } else if (isP) {
            *selected = true;
            *start = pc;
            *end = len;
        } else if (isQ) {
            *selected = true;
            *start = 0;
            *end = qc;
        } else if (before(pl, pi, line, index) && before(line, index, ql, qi)) {
            *selected = true;
            *start = 0;
            *end = len;
        }
    }
    // A highlight can span several tokens. Its first runs from hStart_ to its end, those between
    // are whole, and the last stops at hEnd_. An hToken_ of 0 or -1 means there is none.
    if (line == hLine_ && hToken_ >= 1 && hCount_ >= 1) {
        int last = hToken_ + hCount_ - 1;
        if (index == hToken_) {
            *selected = true;
            *start = hStart_;
            *end = hCount_ == 1 ? hEnd_ : len;
        } else if (index > hToken_ && index < last) {
            *selected = true;
            *start = 0;
            *end = len;
        } else if (index == last) {
            *selected = true;
            *start = 0;
            *end = hEnd_;
        }
    }
    *start = std::max(0, std::min(*start, len));
    *end = std::max(*start, std::min(*end, len));
    // A range that ends up empty in a token with characters does not count as selected.
    if (*selected && *start == *end && len > 0) *selected = false;
}

wxString SourceTextView::RowCutMark(int row) const
{
    const SourceTokenLine* tl = RowLine(row);
    return tl && tl->hiddenBytes > 0 ? wxString(sourceCutMark(tl->hiddenBytes)) : wxString();
}

void SourceTextView::PaintRow(wxDC& dc, int row)
{
    const SourceTokenLine* tl = rows_[row].get();
    long line = topLine_ + row;
    int Y = TextTop() + row * charH_;
    int W = GetClientSize().x;
    // The text moves left by the scrolled pixels, while row backgrounds and line numbers stay in
    // place.
    int x = TextLeft() - static_cast<int>(hOffset_);
    wxColour bg = IsLineActive(line) ? backgroundColour() : inactiveColour();
    dc.SetPen(wxPen(bg));
    dc.SetBrush(wxBrush(bg));
    dc.DrawRectangle(0, Y, W, charH_);
    dc.SetTextBackground(bg);
    const wxColour& navy = paletteColour(ColourPalette::SELECTION_BACKGROUND);
    const wxColour& white = paletteColour(ColourPalette::SELECTION_TEXT);
    // Only the characters that fall in the window go to the text renderer,
    // however long the text: where every character takes one column the
    // piece is cut to the window's width.
    auto draw = [&](const wxString& text, int at) {
        if (!monospaceRuns_) {
            dc.DrawText(text, at, Y);
            return;
        }
        long n = static_cast<long>(text.length());
        // For text that starts at -200 with columns of 8 pixels, the first 25 characters are
        // skipped and drawing starts at 0. The extra 1 in last keeps a character cut by the right
        // edge.
        long first = at < 0 ? (-static_cast<long>(at)) / charW_ : 0;
        long last = std::min(n, (static_cast<long>(W) - at) / charW_ + 1);
        if (first >= last) return;
        dc.DrawText(first == 0 && last == n ? text : text.Mid(first, last - first), at + first * charW_, Y);
    };
    // Unselected tokens of one colour are drawn as one text where the font's
    // advance is a whole number of pixels: far fewer calls into the text
    // renderer, and still every character on its column.
    wxString run;
    int runX = 0;
    wxColour runFg;
    auto flush = [&] {
        if (run.empty()) return;
        dc.SetTextForeground(runFg);
        draw(run, runX);
        run.clear();
    };
    int index = 0;
    bool past = false;
    for (SourceToken* t = tl->firstToken; t; t = t->next) {
        // Counted before tokens out of sight are passed over, so the number agrees with the one
        // HitTest and the highlight use.
        ++index;
        int len = t->Length();
        // What follows lies right of the window. Setting past also keeps the cut mark away, since
        // its place has not been reached.
        if (x > W) {
            past = true;
            break;
        }
        if (x + len * charW_ >= 0 && len > 0) {
            bool sel;
            int s, e;
            TokenSelection(line, index, t, &sel, &s, &e);
            wxColour fg = t->colour && t->colour->IsOk() ? *t->colour : paletteColour(ColourPalette::TEXT);
            if (line == syncTokenLine_ && index == syncTokenIndex_) fg = paletteColour(ColourPalette::HIGHLIGHT);
            if (!sel) {
                // A run grows while tokens are adjacent and share a colour. Text that was skipped
                // or selected ends it, so the joined characters still start at runX without a gap.
                if (!monospaceRuns_ || run.empty() || fg != runFg) {
                    flush();
                    runX = x;
                    runFg = fg;
                }
                run += t->shown;
                if (!monospaceRuns_) flush();
            } else {
                // A selected token is drawn in up to three pieces: before, inside and after the
                // selection. The run collected so far has to go out first, as it uses the row's
                // normal colours.
                flush();
                if (s > 0) {
                    dc.SetTextForeground(fg);
                    draw(t->shown.Mid(0, s), x);
                }
                dc.SetTextForeground(white);
                dc.SetTextBackground(navy);
                draw(t->shown.Mid(s, e - s), x + s * charW_);
                // Text is drawn with a solid background, so without this the rest of the row would
                // appear on the selection colour.
                dc.SetTextBackground(bg);
                if (e < len) {
                    dc.SetTextForeground(fg);
                    draw(t->shown.Mid(e), x + e * charW_);
                }
            }
        } else {
            flush();
        }
        x += len * charW_;
    }
    flush();
    // A line too long to be shown whole says so after its shown part.
    if (tl->hiddenBytes > 0 && !past && x <= W) {
        dc.SetTextForeground(paletteColour(ColourPalette::LINENUM));
        draw(RowCutMark(row), x);
    }
    // Painted after the text and over it, so that text scrolled to the left does not show through
    // the number column.
    if (lineNumbers_) {
        dc.SetPen(wxPen(bg));
        dc.SetBrush(wxBrush(bg));
        dc.DrawRectangle(0, Y, TextLeft(), charH_);
        dc.SetTextForeground(paletteColour(ColourPalette::LINENUM));
        dc.DrawText(wxString::Format("%5ld: ", line), 10, Y);
    }
    // The triangle spans x 2 to 7 and so fits in the 10-pixel margin that TextLeft leaves before
    // the numbers or the text.
    if (line == markedLine_) {
        dc.SetPen(wxPen(paletteColour(6)));
        dc.SetBrush(wxBrush(paletteColour(6)));
        wxPoint tri[3] = {wxPoint(2, Y), wxPoint(2, Y + charH_), wxPoint(7, Y + charH_ / 2)};
        dc.DrawPolygon(3, tri);
    }
}

// ---- scrolling and keys --------------------------------------------------------

void SourceTextView::OnVerticalScroll(wxScrollEvent&)
{
    SetFocus();
    long top = verticalBar->GetThumbPosition() + 1;
    // One movement can send several scroll events with the same position. The test saves a full
    // rebuild, which ShowFromLine does for an unchanged top line.
    if (top != topLine_) ShowFromLine(top);
}

void SourceTextView::OnHorizontalScroll(wxScrollEvent&)
{
    SetFocus();
    hOffset_ = static_cast<double>(horizontalBar->GetThumbPosition()) * charW_;
    Refresh(false);
}

void SourceTextView::OnKey(wxKeyEvent& event)
{
    int code = event.GetKeyCode();
    long step = 0;
    switch (code) {
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP: step = -visibleRows_; break;
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN: step = visibleRows_; break;
    case WXK_UP:
    case WXK_NUMPAD_UP: step = -1; break;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN: step = 1; break;
    case WXK_HOME:
    // A step of the whole line count goes beyond either end, and the limits below bring it back to
    // the first or the last top line.
    case WXK_NUMPAD_HOME: step = -LineCount(); break;
    case WXK_END:
    case WXK_NUMPAD_END: step = LineCount(); break;
    case WXK_INSERT:
        if (event.ControlDown()) CopySelection();
        return;
    case 'C':
        if (event.ControlDown()) {
            CopySelection();
            return;
        }
        // A plain C is passed on, so that other handlers still receive the key.
        event.Skip();
        return;
    default: event.Skip(); return;
    }
    long count = LineCount();
    long lastTop = std::max<long>(1, count - visibleRows_ + 1);
    long top = std::min(std::max<long>(1, topLine_ + step), lastTop);
    verticalBar->SetThumbPosition(static_cast<int>(top - 1));
    if (top != topLine_) ShowFromLine(top);
}

// ---- mouse ---------------------------------------------------------------------

SourceTextView::Hit SourceTextView::HitTest(int px, int py) const
{
    Hit h;
    int rel = py - TextTop();
    // Integer division rounds towards zero: with rows of 16 pixels, -5 / 16 would be 0 and so the
    // first row. Taking off a row height gives -21 / 16 = -1.
    if (rel < 0) rel -= charH_;  // above the text: a row before the first
    h.row = rel / charH_;
    h.line = topLine_ + h.row;
    const SourceTokenLine* tl = RowLine(h.row);
    if (!tl) return h;
    int x = TextLeft() - static_cast<int>(hOffset_);
    int col = 0, index = 0;
    for (SourceToken* t = tl->firstToken; t; t = t->next) {
        ++index;
        int len = t->Length();
        if (px < x + len * charW_) {
            h.token = t;
            h.index = index;
            h.columnBefore = col;
            // A point left of the token, such as in the line number column, counts as its first
            // character.
            int c = px >= x ? (px - x) / charW_ : 0;
            h.charIndex = std::max(0, std::min(c, std::max(0, len - 1)));
            h.charEnd = std::min(h.charIndex + 1, len);
            // This is the column at the token's end, not the one pointed at; the latter is
            // columnBefore plus charIndex.
            h.column = col + len;
            return h;
        }
        x += len * charW_;
        col += len;
    }
    h.column = col;
    return h;
}

// The common first step of the mouse handlers. A point on a line of the file becomes the place the
// popups and user tools refer to. A point outside the file ends a drag and leaves that place as it
// was.
bool SourceTextView::PointedLine(const wxMouseEvent& event, Hit* h)
{
    *h = HitTest(event.GetX(), event.GetY());
    if (h->line > LineCount() || h->line < 1) {
        dragging_ = false;
        return false;
    }
    clickedLine_ = h->line;
    clickedColumn_ = h->column;
    return true;
}

// Sets the popup word to the token pressed and looks for an entity of that name at its place. True
// means popupEntity_ and the view entries are filled in. On false popupEntity_ keeps its earlier
// value, so callers must go by the result.
bool SourceTextView::LookUpPointedEntity(const Hit& h, bool rightPress, PopupViews* views, bool* tokenSelected)
{
    *tokenSelected = false;
    if (!h.token) {
        popupWord_.clear();
        popupWordSet_ = false;
        return false;
    }
    bool selected = false;
    int start = 0, end = 0;
    TokenSelection(h.line, h.index, h.token, &selected, &start, &end);
    *tokenSelected = selected;
    // OnLeftDown depends on this: it takes selStartChar_ from here as the start of a new
    // selection. A right press on selected text must not move that start, or the selection would
    // change under the popup.
    if (!(rightPress && selected)) selStartChar_ = h.charIndex;
    popupWord_ = h.token->text;
    popupWordSet_ = true;
    if (rightPress && selected) {
        // A right press on the selection asks about the selected text: only a
        // selection of exactly the word can still name the entity.
        wxString text = GetSelectedText();
        if (text.Find('\n') != wxNOT_FOUND) return false;
        popupWord_ = std::string(text.utf8_str());
        if (popupWord_ != h.token->text) return false;
    }
    // The lookup is given a column that counts from 1, while columnBefore counts from 0.
    EntityHandle found = engine::rememberAt(h.token->text, fileName, h.line, h.columnBefore + 1, false);
    if (!found) return false;
    popupEntity_ = found;
    views->count = engine::viewEntries(popupEntity_, &views->texts, &views->enabled, &views->views);
    return true;
}

void SourceTextView::OnLeftDown(wxMouseEvent& event)
{
    SetFocus();
    hOffset_ = static_cast<double>(horizontalBar->GetThumbPosition()) * charW_;
    ClearSelection();
    hToken_ = -1;
    Hit h;
    if (!PointedLine(event, &h)) return;
    PopupViews views;
    bool tokenSelected = false;
    if (LookUpPointedEntity(h, false, &views, &tokenSelected)) {
        // A press on an entity arms the Sync when other windows follow it;
        // the release then makes them show the entity, unless a drag came
        // between.
        int synced = theMainFrame ? theMainFrame->DrawingWindows().CountSynced() +
                                        theMainFrame->FileBrowsers().CountSynced()
                                  : 0;
        // Zero means armed. OnMotion and OnLeftUp set it back to 1, so one press leads to at most
        // one synchronisation.
        if (!ownSync && synced > 0) syncDisarmed_ = 0;
    }
    // With hToken_ at -1 this makes the next FindNext begin at the pressed line instead of at the
    // last match.
    hLine_ = h.line;
    dragRowTop_ = h.row * charH_ + TextTop();
    selStartLine_ = selEndLine_ = h.line;
    if (h.token) {
        selStartToken_ = selEndToken_ = h.index;
        // The matching selStartChar_ was set by LookUpPointedEntity above, so the lookup must come
        // before this point.
        selStartCol_ = h.columnBefore + h.charIndex;
    } else {
        // Beyond the line's end: the selection starts after its last character.
        const SourceTokenLine* tl = RowLine(h.row);
        // A line without tokens gets -1, which TokenSelection reads as no selection to draw; the
        // line and column values still serve for copying.
        selStartToken_ = selEndToken_ = tl && tl->tokenCount ? tl->tokenCount : -1;
        selStartChar_ = tl && tl->lastToken ? tl->lastToken->Length() : 0;
        selStartCol_ = h.column;
    }
    selEndChar_ = selStartChar_;
    selEndCol_ = selStartCol_;
    dragging_ = true;
    RedrawAll();
}

void SourceTextView::OnMotion(wxMouseEvent& event)
{
    if (!event.Dragging() || !event.LeftIsDown()) {
        event.Skip();
        return;
    }
    Hit h;
    if (!PointedLine(event, &h) || !dragging_) return;
    // With the mouse captured, moves and the release still arrive when the pointer leaves the
    // window.
    if (!HasCapture()) CaptureMouse();
    // A drag cancels the synchronisation that the press may have armed.
    syncDisarmed_ = 1;
    selEndLine_ = h.line;
    if (h.token) {
        selEndToken_ = h.index;
        // charEnd lies after the character under the pointer, so that character is part of the
        // selection.
        selEndChar_ = h.charEnd;
        selEndCol_ = h.columnBefore + h.charEnd;
    } else {
        const SourceTokenLine* tl = RowLine(h.row);
        selEndToken_ = tl && tl->tokenCount ? tl->tokenCount : -1;
        selEndChar_ = tl && tl->lastToken ? tl->lastToken->Length() : 0;
        selEndCol_ = h.column;
    }
    // Dragging past the bottom or top row scrolls by a line.
    if (h.row > visibleRows_ - 1 && topLine_ + 1 <= LineCount() - visibleRows_ + 1) {
        ShowFromLine(topLine_ + 1);
    } else if (h.row < 0 && topLine_ > 1) {
        ShowFromLine(topLine_ - 1);
    }
    RedrawAll();
}

void SourceTextView::OnLeftUp(wxMouseEvent& event)
{
    Hit h;
    if (!PointedLine(event, &h)) {
        // This early return must give the capture back too, or the window would go on receiving
        // the mouse after the button is up.
        if (HasCapture()) ReleaseMouse();
        return;
    }
    if (syncDisarmed_ == 0) {
        // The press armed the Sync and no drag followed: the Sync-checked
        // windows follow the entity, which shows in magenta here.
        PopupViews views;
        bool tokenSelected = false;
        if (LookUpPointedEntity(h, false, &views, &tokenSelected)) {
            // Done before the new mark is recorded, so that clearing the selections cannot wipe it
            // out.
            if (theMainFrame) theMainFrame->ClearSelections();
            syncTokenLine_ = h.line;
            syncTokenIndex_ = h.index;
            if (windowServices().syncDrawings) windowServices().syncDrawings(popupEntity_);
            if (theMainFrame) theMainFrame->SyncSourceWindows(popupEntity_);
            RedrawAll();
        }
        // The press left an empty selection at the entity. It is removed here, while hLine_ keeps
        // the place for the next find.
        ClearSelection();
        hToken_ = -1;
        hLine_ = clickedLine_;
        syncDisarmed_ = 1;
    } else {
        // A release where the press was leaves an empty selection; elsewhere
        // it ends the selection after the character under the pointer.
        if (dragging_ && selStartLine_ >= 1 && h.token &&
            (h.line != selStartLine_ || h.index != selStartToken_ || h.charIndex != selStartChar_)) {
            selEndLine_ = h.line;
            selEndToken_ = h.index;
            selEndChar_ = h.charEnd;
            selEndCol_ = h.columnBefore + h.charEnd;
        }
        RedrawAll();
    }
    if (HasCapture()) ReleaseMouse();
    dragging_ = false;
}

void SourceTextView::OnLeftDoubleClick(wxMouseEvent& event)
{
    // The presses around a double click do the work; it only moves the place
    // the user tools receive as the current line and column.
    Hit h;
    PointedLine(event, &h);
}

void SourceTextView::OnRightDown(wxMouseEvent& event)
{
    Hit h;
    if (!PointedLine(event, &h)) return;
    PopupViews views;
    bool tokenSelected = false;
    if (LookUpPointedEntity(h, true, &views, &tokenSelected))
        ShowPopup(BuildEntityPopup(views.count, views.texts, views.enabled, views.views), event.GetX(), event.GetY());
    else
        ShowPopup(BuildGenericPopup(tokenSelected), event.GetX(), event.GetY());
}

// Takes over the menu and deletes it. After the popup only the local pointer is used, because a
// chosen command may have closed this view.
void SourceTextView::ShowPopup(wxMenu* menu, int x, int y)
{
    if (!menu) return;
    // No yield before the menu: the popup's own loop runs the pending events,
    // and a nested yield could run a second mouse handler under this one.
    guiPopupMenu(this, *menu, wxPoint(x + 1, y), PopupDelivery::Dispatch);
    delete menu;
}

// Tools are disabled rather than left out. The strip stands for a whole file and has no current
// line or column to pass on, and tools that need a declaration require an entity with a source
// file.
void SourceTextView::AppendTools(wxMenu* menu, bool genericPopup, bool stripPopup)
{
    SettingsFile* s = settings();
    if (!s) return;
    for (const SourceToolItem& tool : sourcePopupTools(*s)) {
        wxMenuItem* item = menu->Append(SOURCE_POPUP_TOOL_BASE + tool.number, menuLabel(guiString(tool.label)));
        bool enable = true;
        if (stripPopup && tool.needsCur) enable = false;
        if (tool.needsDecl) enable = !genericPopup && engine::hasSourceFile(popupEntity_);
        item->Enable(enable);
    }
}

wxMenu* SourceTextView::BuildEntityPopup(int viewCount, const std::vector<std::string>& texts,
                                         const std::vector<char>& enabled, const std::vector<int>& views)
{
    auto* menu = new wxMenu;
    for (int i = 0; i < viewCount && i < static_cast<int>(texts.size()); ++i) {
        wxMenuItem* item = menu->Append(SOURCE_POPUP_VIEW_BASE + views[i], guiString(texts[i]));
        item->Enable(enabled[i] != 0);
    }
    if (viewCount > 0) menu->AppendSeparator();
    if (engine::isClass(popupEntity_)) {
        menu->Append(SOURCE_POPUP_BROWSE_CLASS, "Browse Class")->Enable(engine::isBrowsableClass(popupEntity_));
        menu->AppendSeparator();
    }
    if (engine::isClassMember(popupEntity_)) {
        menu->Append(SOURCE_POPUP_BROWSE_PARENT, "Browse Parent Class")
            ->Enable(engine::hasParentClass(popupEntity_));
        menu->AppendSeparator();
    }
    menu->Append(SOURCE_POPUP_VIEW_SOURCE, "View Source File")->Enable(engine::hasSourceFile(popupEntity_));
    wxString grep = popupWordSet_ ? wxString::Format("Hyper Grep for \"%s\"", guiString(popupWord_))
                                   : wxString("Hyper Grep search");
    menu->Append(SOURCE_POPUP_HYPER_GREP, menuLabel(grep));
    AppendTools(menu, false, false);
    // The word becomes the highlight and the selection.
    if (popupWordSet_ && clickedLine_ >= 1) {
        // Null when the clicked line has been scrolled out of the loaded rows; the loop then does
        // nothing.
        const SourceTokenLine* tl = RowLine(static_cast<int>(clickedLine_ - topLine_));
        int col = 0, index = 0;
        for (const SourceToken* t = tl ? tl->firstToken : nullptr; t; t = t->next) {
            ++index;
            // clickedColumn_ is the column where the clicked token ends. With 10 there, the same
            // word ending at column 4 is passed over and the one ending at 10 is taken.
            if (col + t->Length() >= clickedColumn_ && t->text == popupWord_) {
                ClearSelection();
                HighlightWholeToken(clickedLine_, index, col, t->Length());
                RedrawAll();
                break;
            }
            col += t->Length();
        }
    }
    menu->AppendSeparator();
    menu->Append(SOURCE_POPUP_COPY, "Copy");
    return menu;
}

wxMenu* SourceTextView::BuildGenericPopup(bool tokenSelected)
{
    auto* menu = new wxMenu;
    if (!tokenSelected) {
        // A word that starts with a blank is white space between tokens and makes no search text.
        if (popupWordSet_ && !popupWord_.empty() && popupWord_[0] == ' ') {
            popupWord_.clear();
            popupWordSet_ = false;
        }
        wxString grep = popupWordSet_ ? wxString::Format("Hyper Grep for \"%s\"", guiString(popupWord_))
                                       : wxString("Hyper Grep search");
        menu->Append(SOURCE_POPUP_HYPER_GREP, menuLabel(grep));
    } else {
        wxString t = GetSelectedText();
        if (t.Find('\n') == wxNOT_FOUND) {
            // Long selections are shortened in the label alone: 27 characters and three dots make
            // 30, while popupWord_ below keeps the full text. A selection over several lines gets
            // no search entry.
            wxString shown = t.length() > 30 ? t.Left(27) + "..." : t;
            menu->Append(SOURCE_POPUP_HYPER_GREP, menuLabel(wxString::Format("Hyper Grep for \"%s\"", shown)));
            popupWord_ = std::string(t.utf8_str());
            popupWordSet_ = true;
        }
    }
    AppendTools(menu, true, false);
    // Without a word there is nothing the popup refers to, so an old selection or highlight is
    // taken away.
    if (!popupWordSet_) {
        ClearSelection();
        hToken_ = -1;
    }
    menu->AppendSeparator();
    menu->Append(SOURCE_POPUP_COPY, "Copy");
    RedrawAll();
    return menu;
}

wxMenu* SourceTextView::BuildStripPopup()
{
    // The strip stands for the file shown: the entity this view opened, never
    // one found again by name (two files may share it), and none for a file
    // the database does not hold.
    popupEntity_ = fileEntity > 0 ? fileEntity : EntityHandle();
    std::vector<std::string> texts;
    std::vector<char> enabled;
    std::vector<int> views;
    int count = engine::viewEntries(popupEntity_, &texts, &enabled, &views);
    auto* menu = new wxMenu;
    for (int k = 0; k < count && k < static_cast<int>(texts.size()); ++k)
        menu->Append(SOURCE_POPUP_VIEW_BASE + views[k], guiString(texts[k]))->Enable(enabled[k] != 0);
    if (count > 0) menu->AppendSeparator();
    menu->Append(SOURCE_POPUP_VIEW_SOURCE, "View Source File")->Enable(engine::hasSourceFile(popupEntity_));
    AppendTools(menu, false, true);
    return menu;
}

void SourceTextView::OnPopupMenu(wxCommandEvent& event) { PopupCommand(event.GetId()); }

void SourceTextView::PopupCommand(int id)
{
    // Opening a window can run a nested loop (a message box) in which this
    // view may close: what the command needs is copied first, and the view is
    // not touched once the command has started.
    const EntityHandle entity = popupEntity_;
    const bool hasWord = popupWordSet_;
    const std::string word = popupWord_;
    if (id == SOURCE_POPUP_COPY) {
        // The id ranges decide the command: the view or tool number is the id less its base. The
        // upper limits keep the fixed commands out of those ranges.
        CopySelection();
    } else if (id > SOURCE_POPUP_VIEW_BASE && id < SOURCE_POPUP_VIEW_BASE + 1000) {
        if (windowServices().openDrawing) windowServices().openDrawing(id - SOURCE_POPUP_VIEW_BASE, entity);
    } else if (id == SOURCE_POPUP_BROWSE_CLASS) {
        if (windowServices().browseClassOf) windowServices().browseClassOf(entity);
    } else if (id == SOURCE_POPUP_BROWSE_PARENT) {
        // The parent class is put into the history list to get a handle for it; a zero handle
        // means there is none to show.
        EntityHandle parent = engine::rememberParentClass(entity);
        if (parent && windowServices().browseClassOf) windowServices().browseClassOf(parent);
    } else if (id == SOURCE_POPUP_VIEW_SOURCE) {
        if (windowServices().openEntitySource) windowServices().openEntitySource(entity, nullptr);
    } else if (id == SOURCE_POPUP_HYPER_GREP) {
        if (theMainFrame) theMainFrame->OpenHyperGrep(hasWord ? word.c_str() : nullptr);
    } else if (id > SOURCE_POPUP_TOOL_BASE && id < SOURCE_POPUP_VIEW_SOURCE) {
        SettingsFile* s = settings();
        if (!s) return;
        SourceToolValues v;
        v.declLine = engine::entityFile(entity, &v.declFile);
        v.curFile = fileName;
        v.curLine = clickedLine_;
        v.curCol = clickedColumn_;
        std::string command;
        std::vector<std::string> args;
        if (sourceToolCommand(*s, id - SOURCE_POPUP_TOOL_BASE, v, &command, &args) && theMainFrame)
            theMainFrame->RunTool(command, args);
    }
}

// ---- selection and copy ----------------------------------------------------------

void SourceTextView::ClearSelection()
{
    selStartLine_ = selEndLine_ = -1;
    selStartToken_ = selEndToken_ = -1;
    selStartChar_ = selEndChar_ = 0;
    selStartCol_ = selEndCol_ = 0;
}

// Marks one whole token through the highlight fields and gives copying the same stretch as
// columns. The token ends of the dragged selection are not set, so callers clear that selection
// first.
void SourceTextView::HighlightWholeToken(long line, int index, int column, int length)
{
    hLine_ = line;
    hToken_ = index;
    hCount_ = 1;
    hStart_ = 0;
    hEnd_ = length;
    selStartLine_ = selEndLine_ = line;
    selStartCol_ = column;
    selEndCol_ = column + length;
}

// Removes just the magenta mark of a synchronised entity, not the find highlight or the selection.
void SourceTextView::ClearHighlightedToken()
{
    syncTokenLine_ = -1;
    syncTokenIndex_ = -1;
    Refresh(false);
}

wxString SourceTextView::LineText(long line) const
{
    if (line < 1 || line > LineCount()) return wxString();
    // What the view shows of the line, and its line end: a cut line gives
    // no more than its shown part.
    std::string_view text = (*lines_)[line - 1];
    size_t shown = sourceShownLength(text.data(), text.size());
    std::string piece(text.substr(0, shown));
    // The line feed lies in the part cut away, so it is put back; otherwise a copy over several
    // lines would join this line to the next.
    if (shown < text.size() && text.back() == '\n') piece += '\n';
    return guiString(piece);
}

// Cuts the selection out of the file's lines rather than out of the tokens, so tabs are copied as
// tabs and lines that are not loaded can be included. The result is also kept in selectedText_.
wxString SourceTextView::GetSelectedText()
{
    selectedText_.clear();
    if (selStartLine_ < 1 || selEndLine_ < 1) return selectedText_;
    long l1 = selStartLine_, l2 = selEndLine_;
    int c1 = selStartCol_, c2 = selEndCol_;
    // An upward or leftward drag leaves the ends reversed, so they are put in file order first.
    if (l2 < l1 || (l1 == l2 && c2 < c1)) {
        std::swap(l1, l2);
        std::swap(c1, c2);
    }
    // The position at which the display column (tabs expanded) is reached.
    auto pos = [&](const wxString& text, int column) {
        int c = 0;
        size_t i = 0;
        // With tab size 4, in a text of "a", a tab and "b", the tab covers columns 1 to 3, so
        // column 4 gives position 2. A column inside the tab also gives 2, the place after it.
        for (; i < text.length() && c < column; ++i) c += text[i] == '\t' ? tabSize_ - (c % tabSize_) : 1;
        return i;
    };
    if (l1 == l2) {
        wxString t = LineText(l1);
        size_t a = pos(t, c1), b = pos(t, c2);
        selectedText_ = t.Mid(a, b - a);
        return selectedText_;
    }
    wxString first = LineText(l1);
    selectedText_ = first.Mid(pos(first, c1));
    // Lines in between are taken whole with their line feeds, which keeps the line breaks in the
    // copied text.
    for (long l = l1 + 1; l < l2; ++l) selectedText_ += LineText(l);
    wxString last = LineText(l2);
    selectedText_ += last.Left(pos(last, c2));
    return selectedText_;
}

void SourceTextView::CopySelection()
{
    wxString text = GetSelectedText();
    if (wxTheClipboard->Open()) {
        wxTheClipboard->Clear();
        // The clipboard takes ownership of the data object, so it is not deleted here.
        wxTheClipboard->SetData(new wxTextDataObject(text));
        wxTheClipboard->Close();
    }
}

// Highlights the first token of the line that equals the name exactly. The line is tokenized
// separately because it may not be among the loaded rows. If the name is not found, the old
// selection and highlight are gone all the same.
void SourceTextView::SelectName(long line, const std::string& name)
{
    if (line < 1 || line > LineCount()) return;
    ClearSelection();
    hToken_ = 0;
    std::string_view text = (*lines_)[line - 1];
    SourceTokenLine tl(nullptr, text.data(), text.size(), false, tabSize_, false);
    expandTabs(&tl, tabSize_);
    int index = 0, col = 0;
    for (SourceToken* t = tl.firstToken; t; t = t->next) {
        ++index;
        if (!name.empty() && t->text == name) {
            HighlightWholeToken(line, index, col, t->Length());
            break;
        }
        col += t->Length();
    }
    Refresh(false);
}

// ---- find --------------------------------------------------------------------------

int SourceTextView::Search(const std::string& text)
{
    // Toggling the letter case makes a new search, not a step to the next match.
    if (!searchText_.empty() && !searchFile_.empty() && !fileName.empty() && searchFile_ == fileName &&
        searchText_ == text && searchIgnoreCase_ == ignoreCase)
        return 0;
    wxBusyCursor busy;
    searchText_ = text;
    searchIgnoreCase_ = ignoreCase;
    searchFile_ = fileName;
    matchLines_.clear();
    // The search owns its matcher: nothing another window compiles meanwhile
    // can change what it tests.
    HyperGrepRequest request;
    request.searchText = text;
    request.matchCase = !ignoreCase;
    HyperGrepMatcher matcher;
    // A text that does not compile leaves the list empty and ends like a search without matches.
    if (matcher.Compile(request, nullptr)) {
        for (long i = 1; i <= LineCount(); ++i) {
            // The find sees what the view shows: a match it lists can be
            // highlighted.
            std::string_view line = (*lines_)[i - 1];
            if (matcher.MatchLine(line.data(), sourceShownLength(line.data(), line.size())))
                matchLines_.push_back(static_cast<uint32_t>(i));
        }
    }
    matchLines_.shrink_to_fit();
    if (matchLines_.empty()) {
        hLine_ = -1;
        hToken_ = -1;
        currentMatch_ = -1;
        matchCount = 0;
    } else {
        matchCount = static_cast<int>(matchLines_.size());
        hLine_ = matchLines_[0];
        // Zero tells FindNext that no token is highlighted yet, so it starts with the first token
        // of this line.
        hToken_ = 0;
        currentMatch_ = 0;
        FindNext(true);
    }
    return 1;
}

// Looks for the text from token startIndex on, in either direction, and sets the highlight fields
// when it finds it. If the text splits into "foo", "(" and "bar", the tokens "myfoo", "(" and
// "barrel" match: the first has to end with its part, the last to begin with its part, and those
// between to be equal. On failure the highlight stays unchanged.
bool SourceTextView::FindInTokens(const SourceTokenLine& line, int startIndex, const std::string& text, bool forward)
{
    std::vector<std::string> p = sourceSplitWords(text);
    int n = static_cast<int>(p.size());
    if (n == 0 || line.tokenCount == 0) return false;
    std::vector<std::string> toks;
    for (SourceToken* t = line.firstToken; t; t = t->next) toks.push_back(t->text);
    if (ignoreCase) {
        for (std::string& s : p) s = lower(s);
        for (std::string& s : toks) s = lower(s);
    }
    std::vector<int> lens;
    for (SourceToken* t = line.firstToken; t; t = t->next) lens.push_back(t->Length());
    int count = static_cast<int>(toks.size());
    // Offsets are in bytes of the token text; shown lengths only differ for
    // non-ASCII text, where the match is still placed on the right token.
    auto clampTo = [&](int idx, size_t v) { return std::min<int>(static_cast<int>(v), lens[idx]); };
    auto matchesAt = [&](int first) {
        if (first < 0 || first + n - 1 >= count) return false;
        size_t at = toks[first].find(p[0]);
        if (at == std::string::npos || at + p[0].size() != toks[first].size()) return false;
        for (int k = 1; k < n - 1; ++k)
            if (toks[first + k] != p[k]) return false;
        return toks[first + n - 1].compare(0, p[n - 1].size(), p[n - 1]) == 0;
    };
    int i = startIndex - 1;
    for (; i >= 0 && i < count; i += forward ? 1 : -1) {
        if (n == 1) {
            // One token counts as one match, even if it holds the text twice; the next step goes
            // on with the following token.
            size_t at = toks[i].find(p[0]);
            if (at == std::string::npos) continue;
            hToken_ = i + 1;
            hCount_ = 1;
            hStart_ = clampTo(i, at);
            hEnd_ = clampTo(i, at + p[0].size());
            return true;
        }
        // Backward: the candidate is the match's last token.
        int first = forward ? i : i - (n - 1);
        if (!matchesAt(first)) continue;
        hToken_ = first + 1;
        hCount_ = n;
        hStart_ = clampTo(first, toks[first].size() - p[0].size());
        hEnd_ = clampTo(first + n - 1, p[n - 1].size());
        return true;
    }
    return false;
}

// Moves to the next or previous match. It first goes on within the current line, beside the
// highlighted tokens, and then walks the list of matching lines in a circle. Answers 0 when there
// is no list to walk.
int SourceTextView::FindNext(bool forward)
{
    if (currentMatch_ < 0 || matchLines_.empty()) return 0;
    ClearSelection();
    auto tokenize = [&](long line) {
        std::string_view text = (*lines_)[line - 1];
        auto tl = std::make_unique<SourceTokenLine>(nullptr, text.data(), text.size(), false, tabSize_, false);
        expandTabs(tl.get(), tabSize_);
        return tl;
    };
    bool found = false;
    std::unique_ptr<SourceTokenLine> tl;
    if (hLine_ >= 1 && hLine_ <= LineCount()) {
        tl = tokenize(hLine_);
        int start;
        if (hToken_ >= 1)
            start = forward ? hToken_ + 1 : hToken_ - 1;
        else
            // A new search starts at the start (or, backward, the end) of its line.
            start = forward ? 1 : tl->tokenCount;
        if (start >= 1 && start <= tl->tokenCount) found = FindInTokens(*tl, start, searchText_, forward);
    }
    // One try more than there are lines lets the walk return to the line it began on, and it ends
    // the loop when the listed matches cannot be found in the tokens.
    for (size_t tries = 0; !found && tries < matchLines_.size() + 1; ++tries) {
        int m = static_cast<int>(matchLines_.size());
        // Wraps at both ends: with 5 lines, forward from 4 gives 0, and backward from 0 gives (0 +
        // 4) % 5 = 4.
        currentMatch_ = forward ? (currentMatch_ + 1) % m : (currentMatch_ + m - 1) % m;
        hLine_ = matchLines_[currentMatch_];
        if (hLine_ < 1 || hLine_ > LineCount()) return 0;
        tl = tokenize(hLine_);
        found = FindInTokens(*tl, forward ? 1 : tl->tokenCount, searchText_, forward);
    }
    if (found) {
        int before = 0, index = 0;
        // Adds up the tokens before the highlighted one: for hToken_ 3 the lengths of tokens 1 and
        // 2, which is the column where token 3 starts.
        for (SourceToken* t = tl->firstToken; t && ++index < hToken_; t = t->next) before += t->Length();
        int marked = 0;
        index = 0;
        for (SourceToken* t = tl->firstToken; t; t = t->next) {
            ++index;
            if (index < hToken_ || index > hToken_ + hCount_ - 1) continue;
            int s = index == hToken_ ? hStart_ : 0;
            int e = index == hToken_ + hCount_ - 1 ? hEnd_ : t->Length();
            // The width is the sum of the highlighted pieces. For "foo(bar" found in
            // "myfoo(barrel" they are 3, 1 and 3 characters, so the selection starts 2 columns
            // into the first token and is 7 wide.
            marked += std::max(0, e - s);
        }
        selStartLine_ = selEndLine_ = hLine_;
        selStartCol_ = before + hStart_;
        selEndCol_ = selStartCol_ + marked;
    }
    // Scrolls even when no token matched; the view then shows the last line tried.
    GoToLine(hLine_, false);
    return 1;
}
