// A self-contained source file chooser.
#include "gui/guipch.h"

#include "gui/project/sourcefilespanel.h"

#include "gui/main/guiplatform.h"
#include "gui/main/prompt.h"
#include "gui/main/fsys.h"

#include <algorithm>
#include <numeric>

namespace {

// The first string gives the size, 16 by 16 pixels in 2 colours at one character per pixel; two
// colour lines and 16 pixel rows must follow it, or the data no longer matches its header.
const char* const addArrowXpm[] = {"16 16 2 1",        ". c None",         "# c #206020",      "................",
                                   "......#.........", "......##........", "......###.......", "......####......",
                                   "#############...", "##############..", "###############.", "###############.",
                                   "##############..", "#############...", "......####......", "......###.......",
                                   "......##........", "......#.........", "................"};

// "/a/b.c" gives "/a", "/b.c" gives "/" because cutting at 0 would leave nothing, and a bare "b.c"
// gives an empty string, which the constructor takes as no folder.
std::string folderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return std::string();
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Sorts the names in byte order, keeping the paths parallel.
void sortByName(std::vector<std::string>& names, std::vector<std::string>& paths)
{
    // Indexes are sorted instead of the names, so that one order serves both vectors: names
    // {"b.c", "a.c"} give order {1, 0}. The stable sort leaves files of equal name from different
    // folders in the order they had.
    std::vector<size_t> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return names[a] < names[b]; });
    std::vector<std::string> n, p;
    for (size_t i : order) {
        n.push_back(names[i]);
        p.push_back(paths[i]);
    }
    names = n;
    paths = p;
}

bool directoryExists(const std::string& dir)
{
    std::string d = dir;
    return fsysDirExists(d) != 0;
}

}  // namespace

// The controls are made first and filled last, since Refill() and SetBrowseDirectory() write to
// the list, the labels and the scroll bar. The window tree owns the controls; the member pointers
// only give access to them.
SourceFilesPanel::SourceFilesPanel(wxWindow* parent, const std::vector<std::string>& projectFiles)
    : wxPanel(parent, wxID_ANY)
{
    for (const std::string& p : projectFiles) {
        names_.push_back(nameOf(p));
        paths_.push_back(p);
    }
    // Refill() appends the names in this order, so a list row is also the index into names_ and
    // paths_.
    sortByName(names_, paths_);

    browseLabel_ = new wxStaticText(this, wxID_ANY, "New File Directory: ", wxDefaultPosition, wxDefaultSize,
                                    wxST_ELLIPSIZE_START);
    list_ = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(215, 170), 0, nullptr, wxLB_SINGLE);
    sourceDirLabel_ = new wxStaticText(this, wxID_ANY, "Source File Directory: ", wxDefaultPosition, wxDefaultSize,
                                       wxST_ELLIPSIZE_START);
    auto* remove = new wxButton(this, wxID_ANY, "Remove From Project");
    auto* add = new wxBitmapButton(this, wxID_ANY, wxBitmap(addArrowXpm), wxDefaultPosition, wxSize(35, -1));
    display_ = new wxWindow(this, wxID_ANY, wxDefaultPosition, wxSize(195, 130), wxBORDER_SUNKEN);
    // wxAutoBufferedPaintDC in OnPaintDisplay() needs this style, and the paint handler must then
    // fill the background itself.
    display_->SetBackgroundStyle(wxBG_STYLE_PAINT);
    scroll_ = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
    wxString choices[] = {"Source (*.c)", "All Files (*.*)"};
    filterChoice_ = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 2, choices);
    filterChoice_->SetSelection(0);
    auto* browse = new wxButton(this, wxID_ANY, "Browse for Directory");

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(this, wxID_ANY, "Current Source Files"), 0, wxBOTTOM, 4);
    left->Add(list_, 1, wxEXPAND);
    left->Add(sourceDirLabel_, 0, wxEXPAND | wxTOP, 4);
    left->Add(remove, 0, wxEXPAND | wxTOP, 8);
    auto* shown = new wxBoxSizer(wxHORIZONTAL);
    shown->Add(display_, 1, wxEXPAND);
    shown->Add(scroll_, 0, wxEXPAND);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(new wxStaticText(this, wxID_ANY, "Select Files To Add"), 0, wxBOTTOM, 4);
    right->Add(shown, 1, wxEXPAND);
    right->Add(filterChoice_, 0, wxEXPAND | wxTOP, 4);
    right->Add(browse, 0, wxEXPAND | wxTOP, 8);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    columns->Add(left, 1, wxEXPAND);
    columns->Add(add, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    columns->Add(right, 1, wxEXPAND);
    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(browseLabel_, 0, wxEXPAND | wxBOTTOM, 6);
    box->Add(columns, 1, wxEXPAND);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(box, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP | wxBOTTOM, 10);
    SetSizer(outer);

    add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddPicked(); });
    remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveSelected(); });
    browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Browse(); });
    filterChoice_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { SetFilter(filterChoice_->GetSelection()); });
    list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { ShowSelectedDirectory(); });
    list_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { RemoveSelected(); });
    display_->Bind(wxEVT_PAINT, &SourceFilesPanel::OnPaintDisplay, this);
    display_->Bind(wxEVT_LEFT_DOWN, &SourceFilesPanel::OnMouseDisplay, this);
    // The second press of a double click arrives as this event and not as another wxEVT_LEFT_DOWN,
    // so ClickLine() would miss it without the binding.
    display_->Bind(wxEVT_LEFT_DCLICK, &SourceFilesPanel::OnMouseDisplay, this);
    // A new height changes how many lines fit, so page and thumb are worked out again. Skip() lets
    // the default size handling go on.
    display_->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        UpdateScrollBar();
        e.Skip();
    });
    // OnPaintDisplay() reads the thumb position itself, so a repaint is all that scrolling takes.
    scroll_->Bind(wxEVT_SCROLL_CHANGED, [this](wxScrollEvent&) { display_->Refresh(); });
    scroll_->Bind(wxEVT_SCROLL_THUMBTRACK, [this](wxScrollEvent&) { display_->Refresh(); });
    scroll_->Bind(wxEVT_SCROLL_LINEUP, [this](wxScrollEvent&) { display_->Refresh(); });
    scroll_->Bind(wxEVT_SCROLL_LINEDOWN, [this](wxScrollEvent&) { display_->Refresh(); });

    Refill(paths_.empty() ? -1 : 0);
    // Browsing starts in the folder of the first file in name order; with no files, a bare file
    // name or a folder that does not exist, it starts in the current directory.
    std::string start = paths_.empty() ? std::string() : folderOf(paths_[0]);
    SetBrowseDirectory(!start.empty() && directoryExists(start) ? start : guiCurrentDirectory());
}

std::vector<std::string> SourceFilesPanel::Files() const { return paths_; }

bool SourceFilesPanel::InProject(const std::string& path) const
{
    // The path text is compared exactly, so a file counts as the project's only when paths_ and
    // the given path spell it alike.
    return std::find(paths_.begin(), paths_.end(), path) != paths_.end();
}

wxString SourceFilesPanel::ShownSourceDirectory() const
{
    // This text must stay equal to the prefix set in ShowSelectedDirectory(), as its length
    // decides where the folder begins.
    return sourceDirLabel_->GetLabel().Mid(wxString("Source File Directory: ").size());
}

void SourceFilesPanel::SetBrowseDirectory(const std::string& dir)
{
    browseDir_ = dir;
    browseLabel_->SetLabel("New File Directory: " + wxString::FromUTF8(dir));
    // Picks and anchor are indexes into dirFiles_, which Relist() replaces; if kept, they would
    // point at other files or past the end.
    picked_.clear();
    anchor_ = -1;
    Relist();
}

void SourceFilesPanel::SetFilter(int choice)
{
    // A value other than 1 means filter 0, even the -1 of an empty selection. Setting the choice
    // from code sends no event, so the handler does not run again.
    filter_ = choice == 1 ? 1 : 0;
    if (filterChoice_->GetSelection() != filter_) filterChoice_->SetSelection(filter_);
    picked_.clear();
    anchor_ = -1;
    Relist();
}

void SourceFilesPanel::Relist()
{
    dirFiles_.clear();
    std::string dir = browseDir_;
    fsysListFiles(dir, dirFiles_, {filter_ == 1 ? "*.*" : "*.c"});
    std::sort(dirFiles_.begin(), dirFiles_.end());
    UpdateScrollBar();
    display_->Refresh();
}

void SourceFilesPanel::UpdateScrollBar()
{
    int lineHeight = std::max(display_->GetCharHeight(), 1);
    int page = std::max(display_->GetClientSize().y / lineHeight, 1);
    int range = std::max(int(dirFiles_.size()), 1);
    page = std::min(page, range);
    // The thumb stays where it was as far as the new range allows. With 30 files and 8 lines to a
    // page the last position is 22, so 25 becomes 22; with 5 files the page shrinks to 5 and the
    // position to 0.
    int position = std::min(scroll_->GetThumbPosition(), std::max(range - page, 0));
    scroll_->SetScrollbar(position, page, range, page);
}

void SourceFilesPanel::Refill(int select)
{
    list_->Clear();
    for (const std::string& n : names_) list_->Append(wxString::FromUTF8(n));
    // A select value outside the list, such as -1, leaves nothing selected. SetSelection() sends
    // no event, so the directory label is updated by hand below.
    if (select >= 0 && select < int(names_.size())) list_->SetSelection(select);
    ShowSelectedDirectory();
}

void SourceFilesPanel::ShowSelectedDirectory()
{
    int sel = list_->GetSelection();
    wxString dir = sel == wxNOT_FOUND ? wxString() : wxString::FromUTF8(folderOf(paths_[size_t(sel)]));
    sourceDirLabel_->SetLabel("Source File Directory: " + dir);
}

void SourceFilesPanel::ClickLine(int line, bool shift, bool ctrl, bool doubleClick)
{
    if (line < 0 || line >= int(dirFiles_.size())) return;
    if (shift && anchor_ >= 0) {
        picked_.clear();
        for (int i = std::min(anchor_, line); i <= std::max(anchor_, line); ++i)
            if (!InProject(dirFiles_[size_t(i)])) picked_.push_back(i);
    } else {
        // A plain double click comes through here twice: the first press picks the line, the
        // second clears the picks and picks it again, so AddPicked() still finds it.
        if (!ctrl) picked_.clear();
        auto it = std::find(picked_.begin(), picked_.end(), line);
        if (it != picked_.end())
            picked_.erase(it);
        else if (!InProject(dirFiles_[size_t(line)]))
            picked_.push_back(line);
    }
    anchor_ = line;
    display_->Refresh();
    if (doubleClick) AddPicked();
}

void SourceFilesPanel::AddPicked()
{
    // Picks are in click order; sorted, files of equal name join in path order, which the stable
    // sort in sortByName() keeps.
    std::vector<int> picks = picked_;
    std::sort(picks.begin(), picks.end());
    for (int i : picks) {
        const std::string& path = dirFiles_[size_t(i)];
        // This test keeps paths_ free of a second copy of the same path.
        if (InProject(path)) continue;
        names_.push_back(nameOf(path));
        paths_.push_back(path);
    }
    sortByName(names_, paths_);
    // The new files shift the rows, so the old selection is dropped.
    Refill(-1);
    picked_.clear();
    display_->Refresh();
}

void SourceFilesPanel::RemoveSelected()
{
    int sel = list_->GetSelection();
    if (sel == wxNOT_FOUND) return;
    names_.erase(names_.begin() + sel);
    paths_.erase(paths_.begin() + sel);
    // The row above the removed one is selected: removing row 3 selects 2, and removing row 0
    // selects the new row 0.
    Refill(names_.empty() ? -1 : std::max(sel - 1, 0));
    // The removed file may be among the browsed ones, where its colour changes and it can be
    // picked again.
    display_->Refresh();
}

void SourceFilesPanel::Browse()
{
    wxString chosen =
        promptDirSelector("Select a Source File Directory", wxString::FromUTF8(browseDir_), wxGetTopLevelParent(this));
    SetBrowseDirectory(chosen.empty() ? guiCurrentDirectory() : std::string(chosen.utf8_str()));
}

void SourceFilesPanel::OnPaintDisplay(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(display_);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetFont(GetFont());
    int lineHeight = std::max(display_->GetCharHeight(), 1);
    int width = display_->GetClientSize().x;
    int first = scroll_->GetThumbPosition();
    // The loop tests where a line starts, so a last line that fits only in part is drawn too.
    for (int i = first, y = 0; i < int(dirFiles_.size()) && y < display_->GetClientSize().y; ++i, y += lineHeight) {
        bool picked = std::find(picked_.begin(), picked_.end(), i) != picked_.end();
        if (picked) {
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
            dc.DrawRectangle(0, y, width, lineHeight);
        }
        dc.SetTextForeground(picked                            ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT)
                             : InProject(dirFiles_[size_t(i)]) ? wxColour(0, 110, 160)
                                                               : *wxBLACK);
        // A name too wide for the display is cut and ended with "..".
        wxString name = wxString::FromUTF8(nameOf(dirFiles_[size_t(i)]));
        // Text starts 4 pixels in, which leaves 20 free at the right. The name is measured
        // together with its "..", and the loop also ends when no letters are left.
        int limit = width - 24;
        if (dc.GetTextExtent(name).x > limit) {
            while (!name.empty() && dc.GetTextExtent(name + "..").x > limit) name.RemoveLast();
            name += "..";
        }
        dc.DrawText(name, 4, y);
    }
}

void SourceFilesPanel::OnMouseDisplay(wxMouseEvent& event)
{
    int lineHeight = std::max(display_->GetCharHeight(), 1);
    int line = event.GetY() / lineHeight + scroll_->GetThumbPosition();
    ClickLine(line, event.ShiftDown(), event.ControlDown(), event.GetEventType() == wxEVT_LEFT_DCLICK);
}
