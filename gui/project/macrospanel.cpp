// The Macros tab of the Project Configuration window.
#include "gui/guipch.h"

#include "gui/project/macrospanel.h"

#include "gui/main/guiplatform.h"
#include "gui/main/projectobject.h"
#include "gui/main/colourpalette.h"
#include "project/cpars.h"

#include <algorithm>
#include <numeric>

namespace {

std::string macroName(const std::string& definition) { return definition.substr(0, definition.find('=')); }

// Splits at the first "=", so "A=1=2" gives "1=2". A bare "A" and "A=" both give an empty text and
// look the same in the list.
std::string macroValue(const std::string& definition)
{
    size_t eq = definition.find('=');
    return eq == std::string::npos ? std::string() : definition.substr(eq + 1);
}

// Blanks and tabs go from both ends: for " A " start and the last non-blank are both 1, so the
// length is 1. The early return keeps npos out of substr, which would throw.
std::string trimmed(const std::string& text)
{
    size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos) return std::string();
    return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

// The shared palette's entries, with the same colours when there is no
// palette (a panel shown without the main window).
wxPen palettePen(int n, const wxColour& fallback)
{
    const wxPen* p = colourPalette ? colourPalette->Pen(n) : nullptr;
    return p ? *p : wxPen(fallback);
}

// The fallback serves both a null palette and a palette that answers null for entry n.
wxBrush paletteBrush(int n, const wxBrush& fallback)
{
    const wxBrush* b = colourPalette ? colourPalette->Brush(n) : nullptr;
    return b ? *b : fallback;
}

wxColour paletteColour(int n, const wxColour& fallback)
{
    const wxColour* c = colourPalette ? colourPalette->Colour(n) : nullptr;
    return c ? *c : fallback;
}

}  // namespace

// names_ and definitions_ run in parallel: row i of one belongs to row i of the other, so adding,
// removing and sorting must change both. The list has no control of its own; a spacer in the sizer
// reserves its place, and OnPaint and OnMouse work from the rectangles Place derives from that
// spacer.
MacrosPanel::MacrosPanel(wxWindow* parent, ProjectObject& project)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxFULL_REPAINT_ON_RESIZE),
      definitions_(project.defines)
{
    // The font is set first because lineHeight_ is measured with it. The lower limit of 1 matters,
    // as Place and OnMouse divide by lineHeight_.
    SetFont(wxFont(12, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    // wxAutoBufferedPaintDC requires this style; OnPaint then has to fill the background itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    lineHeight_ = std::max(1, GetTextExtent("Definition: ").GetHeight());
    for (const std::string& d : definitions_) names_.push_back(macroName(d));

    addButton_ = new wxButton(this, wxID_ANY, "Add", wxDefaultPosition, wxSize(70, -1));
    removeButton_ = new wxButton(this, wxID_ANY, "Remove", wxDefaultPosition, wxSize(70, -1));
    macroField_ = new wxTextCtrl(this, wxID_ANY);
    definitionField_ = new wxTextCtrl(this, wxID_ANY);
    scrollBar_ = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxSize(20, -1), wxSB_VERTICAL);

    auto* list = new wxBoxSizer(wxHORIZONTAL);
    listArea_ = list->Add(100, 150, 1, wxEXPAND);
    // The top margin equals the header height used in Place and OnPaint, so the bar starts level
    // with the first row. Change these together.
    list->Add(scrollBar_, 0, wxEXPAND | wxTOP, lineHeight_ + 2);
    auto* fields = new wxFlexGridSizer(2, 10, 5);
    fields->AddGrowableCol(1);
    fields->Add(new wxStaticText(this, wxID_ANY, "Macro:"), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(macroField_, 1, wxEXPAND);
    fields->Add(new wxStaticText(this, wxID_ANY, "Definition:"), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(definitionField_, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(addButton_, 0, wxRIGHT, 5);
    buttons->Add(removeButton_, 0);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(list, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    column->Add(fields, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    column->Add(buttons, 0, wxEXPAND | wxALL, 5);
    SetSizer(column);

    addButton_->Bind(wxEVT_BUTTON, &MacrosPanel::OnMacroAdd, this);
    removeButton_->Bind(wxEVT_BUTTON, &MacrosPanel::OnMacroRemove, this);
    scrollBar_->Bind(wxEVT_SCROLL_CHANGED, &MacrosPanel::OnMacroScroll, this);
    scrollBar_->Bind(wxEVT_SCROLL_THUMBTRACK, &MacrosPanel::OnMacroScroll, this);
    scrollBar_->Bind(wxEVT_SCROLL_LINEUP, &MacrosPanel::OnMacroScroll, this);
    scrollBar_->Bind(wxEVT_SCROLL_LINEDOWN, &MacrosPanel::OnMacroScroll, this);
    scrollBar_->Bind(wxEVT_SCROLL_PAGEUP, &MacrosPanel::OnMacroScroll, this);
    scrollBar_->Bind(wxEVT_SCROLL_PAGEDOWN, &MacrosPanel::OnMacroScroll, this);
    Bind(wxEVT_PAINT, &MacrosPanel::OnPaint, this);
    Bind(wxEVT_SIZE, &MacrosPanel::OnSize, this);
    Bind(wxEVT_LEFT_DOWN, &MacrosPanel::OnMouse, this);
    Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& e) {
        // One event moves one row, whatever the amount of rotation; a positive rotation goes
        // towards the top.
        int step = e.GetWheelRotation() > 0 ? -1 : 1;
        scrollBar_->SetThumbPosition(std::max(0, scrollBar_->GetThumbPosition() + step));
        Refresh();
    });
    Place();
}

void MacrosPanel::Place()
{
    // The spacer has its current rectangle only after the sizer has run, so this precedes reading
    // listArea_.
    Layout();
    // The header row lies above both columns; the columns share one border
    // and split the list's width one third to two thirds.
    wxRect area = listArea_->GetRect();
    // With rows 18 high and an area 150 high, the header takes 20 and the remaining 130 holds 7
    // whole rows.
    int header = lineHeight_ + 2;
    int height = std::max(lineHeight_, area.height - header);
    // With a width of 300 the name column is 100 wide; the other starts at 99 and is 201 wide.
    // They overlap by the one pixel of the shared border and still end at 300.
    int nameWidth = area.width / 3;
    nameColumn_ = wxRect(area.x, area.y + header, nameWidth, height);
    definitionColumn_ = wxRect(area.x + nameWidth - 1, area.y + header, area.width - nameWidth + 1, height);
    visibleRows_ = height / lineHeight_;
    UpdateScrollBar();
}

void MacrosPanel::OnSize(wxSizeEvent&)
{
    Place();
    Refresh();
}

void MacrosPanel::UpdateScrollBar()
{
    // With 10 definitions and 4 visible rows the page is 4 and the position at most 6, which puts
    // the last row at the bottom. After removals this pulls the thumb back. An empty list counts
    // as 1, so range and page stay positive.
    int count = std::max(1, int(definitions_.size()));
    int page = std::min(std::max(1, visibleRows_), count);
    int position = std::min(scrollBar_->GetThumbPosition(), count - page);
    scrollBar_->SetScrollbar(std::max(0, position), page, count, page);
}

bool MacrosPanel::Store(ProjectObject& project)
{
    project.defines = definitions_;
    // The pointers borrow from definitions_: the array lives until this method returns, the
    // strings until the list is next edited.
    std::vector<const char*> texts;
    for (const std::string& d : definitions_) texts.push_back(d.c_str());
    cparsDefinelistSet(texts.data(), int(texts.size()));
    return true;
}

// Call this once definitions_ has its new size, since the scroll bar's range is taken from it.
void MacrosPanel::Changed()
{
    macroField_->Clear();
    definitionField_->Clear();
    UpdateScrollBar();
    Refresh();
}

void MacrosPanel::OnMacroAdd(wxCommandEvent&)
{
    std::string name = trimmed(std::string(macroField_->GetValue().utf8_str()));
    if (name.empty()) return;
    // The "=" is added even when the definition field is empty, so "A" alone is stored as "A=".
    std::string entry = name + "=" + std::string(definitionField_->GetValue().utf8_str());
    // The name is what a reload of the project would take: the text before
    // the first "=", so "A=B" typed as a name defines A.
    name = macroName(entry);
    auto found = std::find(names_.begin(), names_.end(), name);
    if (found != names_.end()) {
        // The definition goes first, because its index is computed from found, and erasing from
        // names_ invalidates that iterator.
        definitions_.erase(definitions_.begin() + (found - names_.begin()));
        names_.erase(found);
    }
    names_.push_back(name);
    definitions_.push_back(entry);
    // Names and definitions are sorted as pairs, by the definition: sorted
    // apart, "A1=.." would come before "A=.." but "A" before "A1", and a
    // later removal would take a name from the wrong definition.
    std::vector<size_t> order(definitions_.size());
    // Sorting a list of indexes gives one order that is then applied to both vectors. For "B=1",
    // "A=2" the order becomes 1, 0, and names and definitions are copied out in that sequence.
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return definitions_[a] < definitions_[b]; });
    std::vector<std::string> names, definitions;
    for (size_t i : order) {
        names.push_back(names_[i]);
        definitions.push_back(definitions_[i]);
    }
    names_.swap(names);
    definitions_.swap(definitions);
    // Sorting can move any row, so an old row number might now point at another macro.
    selectedRow_ = -1;
    Changed();
}

void MacrosPanel::OnMacroRemove(wxCommandEvent&)
{
    // The selection moves to the row above, so removing row 3 selects row 2; removing row 0 keeps
    // row 0 while entries remain. Without a valid selection nothing is removed, but Changed still
    // clears the fields.
    if (selectedRow_ >= 0 && size_t(selectedRow_) < definitions_.size()) {
        definitions_.erase(definitions_.begin() + selectedRow_);
        names_.erase(names_.begin() + selectedRow_);
        if (definitions_.empty())
            selectedRow_ = -1;
        else if (selectedRow_ > 0)
            --selectedRow_;
    }
    Changed();
}

void MacrosPanel::OnMacroScroll(wxScrollEvent&) { Refresh(); }

void MacrosPanel::OnMouse(wxMouseEvent& event)
{
    wxRect list = nameColumn_.Union(definitionColumn_);
    if (!event.LeftDown() || !list.Contains(event.GetPosition())) return;
    // The thumb position is the index of the top row: with the thumb at 5 and rows 18 high, a
    // press 40 below the list's top gives 5 + 2 = 7.
    int row = scrollBar_->GetThumbPosition() + (event.GetY() - list.y) / lineHeight_;
    if (row >= 0 && size_t(row) < definitions_.size()) {
        selectedRow_ = row;
        macroField_->SetValue(guiString(names_[row]));
        definitionField_->SetValue(guiString(macroValue(definitions_[row])));
    } else {
        selectedRow_ = -1;
        macroField_->Clear();
        definitionField_->Clear();
    }
    Refresh();
}

void MacrosPanel::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    dc.SetFont(GetFont());
    wxRect list = nameColumn_.Union(definitionColumn_);
    dc.SetPen(palettePen(ColourPalette::PEN_BLACK, *wxBLACK));
    dc.SetBrush(paletteBrush(52, *wxWHITE_BRUSH));
    dc.DrawRectangle(list);

    int top = scrollBar_->GetThumbPosition();
    // The bar is drawn before the texts, which would otherwise be covered; a selection scrolled
    // out of view is skipped.
    if (selectedRow_ >= top && selectedRow_ < top + visibleRows_) {
        dc.SetPen(palettePen(46, wxColour(0, 0, 128)));
        dc.SetBrush(paletteBrush(62, wxBrush(wxColour(0, 0, 128))));
        dc.DrawRectangle(list.x, (selectedRow_ - top) * lineHeight_ + list.y + 1, list.width, lineHeight_);
    }

    int charWidth = std::max(1, dc.GetCharWidth());
    // The average character width makes this an estimate. A column 102 wide with characters of 8
    // allows 12; a longer name keeps 9 and gets "..". The clipping below catches what is still too
    // wide.
    int nameChars = (nameColumn_.width - 2) / charWidth;
    wxColour text = paletteColour(4, *wxBLACK), selectedText = paletteColour(10, *wxWHITE);
    for (int i = 0; i < visibleRows_ && size_t(top + i) < definitions_.size(); ++i) {
        int row = top + i;
        int y = list.y + 2 + i * lineHeight_;
        dc.SetTextForeground(row == selectedRow_ ? selectedText : text);
        wxString name = guiString(names_[row]);
        if (int(name.length()) > nameChars) name = name.Left(std::max(0, nameChars - 3)) + "..";
        {
            // The inner block ends this clipper before the next one starts. wxDC intersects
            // clipping regions, so with both alive the definition could show only in the one-pixel
            // overlap of the columns.
            wxDCClipper clip(dc, nameColumn_);
            dc.DrawText(name, nameColumn_.x + 2, y);
        }
        wxDCClipper clip(dc, definitionColumn_);
        dc.DrawText(guiString(macroValue(definitions_[row])), definitionColumn_.x + 2, y);
    }

    int header = lineHeight_ + 2;
    dc.SetPen(palettePen(ColourPalette::PEN_BLACK, *wxBLACK));
    dc.SetBrush(paletteBrush(56, *wxTRANSPARENT_BRUSH));
    dc.SetTextForeground(text);
    // The extra pixel of height makes the header's lower edge fall on the list's top border.
    dc.DrawRectangle(nameColumn_.x, nameColumn_.y - header, nameColumn_.width, header + 1);
    dc.DrawRectangle(definitionColumn_.x, definitionColumn_.y - header, definitionColumn_.width, header + 1);
    dc.DrawText("Macro", nameColumn_.x + 2, nameColumn_.y - header + 1);
    dc.DrawText("Definition", definitionColumn_.x + 2, definitionColumn_.y - header + 1);
    dc.SetPen(palettePen(33, *wxWHITE));
    dc.DrawLine(definitionColumn_.x - 1, definitionColumn_.y - header + 1, definitionColumn_.x - 1,
                definitionColumn_.y);
}
